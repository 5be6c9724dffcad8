#pragma once

// Corvinth started in a working folder of its own that holds a copy of the
// example tools database, as the set-up leaves it for the engineer.
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace corvinth {

inline const QString DatabaseName = QStringLiteral("KVZ Tools Database.KVZdb");

class CorvinthExamples : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        ASSERT_TRUE(m_dir.isValid());
        // A copy in a working folder of its own: the build's examples are never written.
        m_original = QStringLiteral(VARNEX_EXAMPLES_DIR "/") + DatabaseName;
        m_copy = QDir(m_dir.path()).filePath(DatabaseName);
        ASSERT_TRUE(QFile::copy(m_original, m_copy));
        m_saved = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        m_varnex = std::make_unique<Varnex>();
        m_varnex->Event_Open();
        pw = Windows::existing<PlotWindow>();
        mw = Windows::existing<MainWindow>();
        ASSERT_TRUE(pw && mw);
    }
    void TearDown() override
    {
        Windows::closeAll();
        m_varnex.reset();
        QDir::setCurrent(m_saved);
        GlobalData::resetAll();
        Interaction::install(nullptr);
    }

    static void type(VTextField *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    ScriptedInteraction *ui = nullptr;
    PlotWindow *pw = nullptr;
    MainWindow *mw = nullptr;
    QString m_original, m_copy;
    QTemporaryDir m_dir;

private:
    QString m_saved;
    std::unique_ptr<Varnex> m_varnex;
};

} // namespace corvinth
