/*
 * Gives each test fresh state: it closes all windows, resets the globals, installs a scripted
 * interaction and a failure handler, then builds a figure of four graphs with two series each.
 * TearDown closes the windows, resets the globals, removes the interaction and the handler, and
 * fails the test if any exception was reported. The helpers show both windows, process pending
 * events and count how often the figure repaints while a call runs.
 */
#pragma once

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace corvinth {

// The settings window beside an analysis figure of two plot groups (four
// graphs), each graph holding two series.
class SettingsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        GlobalData::setPlotDefaults();
        GlobalData_PlotRefs = {};
        ui = ScriptedInteraction::installNew();
        // Each reported exception's text, or "unknown" when none is passed, is collected for
        // TearDown to check.
        FailureGuard::setHandler([this](const std::exception *e) {
            failures << QString::fromUtf8(e ? e->what() : "unknown");
            return true;
        });
        pw = Windows::ref<PlotWindow>();
        dut = pw->DUT;
        dut->Initialize(3);
        for (int k = 0; k < 4; ++k) {
            // Only the first series depends on k. For example, graph 2 gets {20, 12, 15, 22}.
            graph(k)->Plot({0, 1, 2, 3}, {10.0 * k, 12, 15, 20.0 + k});
            graph(k)->Plot({0, 1, 2, 3}, {5, 4, 3, 2});
        }
        mw = Windows::ref<MainWindow>();
    }

    void TearDown() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        GlobalData_PlotRefs = {};
        Interaction::install(nullptr);
        FailureGuard::clearHandler();
        // This check runs after the handler has been removed, so it sees every failure recorded
        // during the test.
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }

    std::shared_ptr<Graph> graph(int k) const { return dut->Graph(k); }

    // Shows both windows so that the figure paints and the fields take the focus.
    void showWindows()
    {
        pw->show();
        mw->show();
        mw->activateWindow();
        QApplication::setActiveWindow(mw);
        ASSERT_TRUE(QTest::qWaitForWindowActive(mw));
        settle();
    }

    static void settle()
    {
        // Events are processed three times so that events posted while handling earlier ones also
        // run.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // The number of times the figure painted anew while fn ran.
    template <class Fn>
    std::int64_t redrawsDuring(Fn &&fn)
    {
        // Settling before the count keeps paints already waiting out of it.
        settle();
        const std::int64_t before = dut->drawCount();
        fn();
        settle();
        return dut->drawCount() - before;
    }

    PlotWindow *pw = nullptr;
    Figure *dut = nullptr;
    MainWindow *mw = nullptr;
    ScriptedInteraction *ui = nullptr;
    QStringList failures;
};

} // namespace corvinth
