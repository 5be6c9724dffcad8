#pragma once

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/ui/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

class VTextField;

#include <functional>
#include <memory>

// Corvinth started in a temporary working folder, with wells put into the
// store and the lists as the well import leaves them.
class AnalysisFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Well w (1-based, in load order) with n samples: days t(s), column c
    // (1..30) value(c, s); start date month/day/year.
    void addWell(const QString &name, std::int64_t n, const std::function<double(std::int64_t)> &days,
                 const std::function<double(int, std::int64_t)> &value, int month = 1, int day = 1,
                 int year = 2000);
    // Two wells of n samples with distinct, rising data.
    void addTwoWells(std::int64_t n = 40);

    // Clicks as the engineer does (the list handlers, not the code paths).
    void clickWell(int list, int row);
    void clickColumn(bool base, int row);
    // Base A, interfering B, base column 0 ("Oil Prod"), interfering column 2 ("Water Prod").
    void choosePair();

    // Two wells of a tools database in the working folder, imported through
    // the picker as the engineer does: "Base" and "Interfering", 40 months each.
    void importBoth();
    static constexpr int BHP = 5; // list row
    // Both wells chosen and the column of list row `row` overlaid on itself.
    void overlay(int row);
    // Both wells chosen and BHP overlaid on BHP in group 1.
    void formGroup();
    // A formed group, Clear Data, and the same wells imported again.
    void formThenClear();
    // Clear Data, both wells imported again and group 1 formed: each case of
    // a table starts from here.
    void formGroupAfresh();
    // Typed as the engineer types: the field's text replaced key by key, then Return.
    static void type(VTextField *field, const QString &text);
    // Corvinth closed and started again in the same working folder, as a
    // fresh program: every window and module value as at start-up.
    void restart();

    corvinth::PlotWindow *pw = nullptr;
    corvinth::MainWindow *mw = nullptr;
    ScriptedInteraction *ui = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_saved;
    std::unique_ptr<corvinth::Varnex> m_varnex;
};
