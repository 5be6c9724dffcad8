#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "tests/support/WindowReach.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace sandrill;

namespace {

class SmallScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        stop();
        WindowPlacement::setAvailableArea(QRect());
        QDir::setCurrent(previousFolder);
    }
    void stop()
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    // Starts the program and shows its large windows as the log road does.
    QList<VWindow *> startAndShowTheLargeWindows()
    {
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
        Varnex app;
        FailureGuard::run([&] { app.Event_Open(); });
        QList<VWindow *> shown{Windows::ref<VXLogAnalysis>()};
        LASImportWindow *import = Windows::ref<LASImportWindow>();
        import->showAndRaise();
        shown << import;
        // The log plot window stays open once a depth curve is assigned.
        GlobalData_LAS.LASData(LASSlot::DepthColumn) = 1;
        import->TextDepth->setText("1");
        shown << Windows::ref<LogPlotWindow>();
        for (VWindow *w : {static_cast<VWindow *>(Windows::ref<PreJRWPlotWindow>()),
                           static_cast<VWindow *>(Windows::ref<JRWPlotWindow>())}) {
            w->showAndRaise();
            shown << w;
        }
        return shown;
    }

    QTemporaryDir folder;
    QString previousFolder;
};

} // namespace

TEST_F(SmallScreenTest, TheLargeWindowsOpenOnTheScreenScrollToEveryControlAndLookAsDesignedAtTheirSize)
{
    std::map<std::string, std::map<std::string, std::string>> designed;
    for (VWindow *w : startAndShowTheLargeWindows()) {
        ASSERT_TRUE(w->isVisible()) << w->metaObject()->className();
        EXPECT_EQ(w->size(), w->designSize()) << w->metaObject()->className();
        designed[w->metaObject()->className()] = WindowReach::layoutOf(w);
    }
    stop();

    for (const QRect area : {QRect(0, 0, 1280, 800), QRect(0, 0, 1024, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()).toStdString());
        WindowPlacement::setAvailableArea(area);
        const QList<VWindow *> shown = startAndShowTheLargeWindows();
        for (VWindow *w : shown) {
            SCOPED_TRACE(w->metaObject()->className());
            ASSERT_TRUE(w->isVisible());
            WindowReach::expectInside(w, area);
            WindowReach::expectEveryControlReachable(w);
        }
        // The main window is too tall for both screens and too wide only for
        // the smaller; on the larger its scroll bar gets room beside the form.
        VWindow *main = shown.front();
        EXPECT_EQ(main->frameGeometry().height(), area.height());
        const WindowScroller::Layout l = WindowScroller::of(main)->layout();
        EXPECT_TRUE(l.vertical);
        EXPECT_EQ(l.horizontal, area.width() < 1280);
        for (VWindow *w : shown) {
            SCOPED_TRACE(w->metaObject()->className());
            w->resize(w->designSize());
            EXPECT_EQ(WindowReach::layoutOf(w), designed[w->metaObject()->className()]);
        }
        // A window that fits opens at its designed size.
        HelpWindow *help = Windows::ref<HelpWindow>();
        help->showAndRaise();
        WindowReach::expectInside(help, area);
        EXPECT_EQ(help->size(), help->designSize());
        stop();
    }
}
