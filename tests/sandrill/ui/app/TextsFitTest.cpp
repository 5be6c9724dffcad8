/*
 * Checks that no text in any program window is cut off at the window's designed size. Start-up
 * runs in a temporary working folder, then a depth column is assigned so the log plot window stays
 * open. Factories are built for every window, plus both model pickers in load and save mode with
 * sample table and well names. TextsCut::inWindowsAtDesignedSize receives the factories and
 * returns one line for each cut text, which the failure prints.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/app/WrongFormat.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/ChoosePDWells.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "tests/support/TextsCut.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <functional>

using namespace sandrill;

namespace {

class TextsFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(folder.isValid());
        // The working folder is switched before the globals are reset and start-up runs, so
        // start-up uses the temporary folder; TearDown restores it last.
        QDir::setCurrent(folder.path());
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
        QDir::setCurrent(previousFolder);
    }
    QTemporaryDir folder;
    QString previousFolder;
};

} // namespace

// Each window as it opens, at its designed size, in the faces the set-up
// installs: every caption, heading, button text, list row and popup menu item
// shows whole.
TEST_F(TextsFitTest, EveryWindowShowsEveryTextWholeAtItsDesignedSize)
{
    Varnex app;
    FailureGuard::run([&] { app.Event_Open(); });
    // The log plot window stays open once a depth curve is assigned.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = 1;
    // The global depth slot and the import window's depth field are both set, as in the start-up
    // tests, so the log plot window stays open to be measured.
    Windows::ref<LASImportWindow>()->TextDepth->setText("1");

    std::vector<std::function<VWindow *()>> windows{
        [] { return Windows::ref<VXLogAnalysis>(); },       [] { return Windows::ref<LASImportWindow>(); },
        [] { return Windows::ref<LogPlotWindow>(); },       [] { return Windows::ref<PreJRWPlotWindow>(); },
        [] { return Windows::ref<JRWPlotWindow>(); },       [] { return Windows::ref<VXRFT_MDT>(); },
        [] { return Windows::ref<ImportWindow>(); },        [] { return Windows::ref<PressureInputWindow>(); },
        [] { return Windows::ref<HelpWindow>(); },          [] { return Windows::ref<PleaseWait>(); },
        [] { return Windows::ref<WrongFormat>(); },
    };
    // The model pickers with stored entries and the new one, whose rows hang
    // below the line (p, y, g).
    const QStringList tables{QStringLiteral("Ridgeback_12"), QStringLiteral("Gypsy_Springs_3")};
    const QStringList wells{QStringLiteral("Ridgeback-12"), QStringLiteral("Gypsy Springs-3")};
    // Each factory captures its mode by value, so both pickers are measured in their load and save
    // layouts.
    for (const ChooseWells::Mode mode : {ChooseWells::Mode::Load, ChooseWells::Mode::Save}) {
        windows.push_back([=]() -> VWindow * {
            auto *picker = Windows::ref<ChooseWells>();
            // Two stored tables and wells are given, and the first well is preselected.
            picker->openFor(mode, tables, wells, QStringLiteral("Ridgeback-12"));
            return picker;
        });
        windows.push_back([=]() -> VWindow * {
            auto *picker = Windows::ref<ChoosePDWells>();
            picker->openFor(mode, tables, wells, QStringLiteral("Ridgeback-12"));
            return picker;
        });
    }
    const QStringList cut = TextsCut::inWindowsAtDesignedSize(windows);
    // The count and every cut text are printed, so one run lists all the texts that do not fit.
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " texts cut:\n" << cut.join('\n').toStdString();
}
