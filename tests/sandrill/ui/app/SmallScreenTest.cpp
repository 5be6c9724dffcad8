/*
 * Checks that the program's large windows fit and stay usable on small screens. Each test runs in
 * its own temporary working folder, and stop() closes every window and resets shared globals so
 * that a run can start again cleanly. startAndShowTheLargeWindows() opens the program and shows
 * five windows, with the main window first. The first test records each window's layout with no
 * area limit, then for two screen sizes checks fit, reach, scroll bars and a restored layout. The
 * second checks that the main toolbar stays fixed while the form scrolls or takes focus.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "tests/support/WindowReach.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QDir>
#include <QTemporaryDir>

using namespace sandrill;

namespace {

class SmallScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The working folder is switched to the temporary one for the test and restored in
        // TearDown.
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        // Windows close before the area and folder are reset, so nothing still open sees them
        // change.
        stop();
        WindowPlacement::setAvailableArea(QRect());
        QDir::setCurrent(previousFolder);
    }
    void stop()
    {
        Windows::closeAll();
        // Flushes pending deleteLater calls so closed windows are gone before the globals are
        // reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    // Starts the program and shows its large windows as the log road does.
    QList<VWindow *> startAndShowTheLargeWindows()
    {
        // Fresh globals and a new scripted interaction let this run a second time within one test.
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
        Varnex app;
        FailureGuard::run([&] { app.Event_Open(); });
        // The main window comes first; both tests rely on shown.front() being VXLogAnalysis.
        QList<VWindow *> shown{Windows::ref<VXLogAnalysis>()};
        LASImportWindow *import = Windows::ref<LASImportWindow>();
        import->showAndRaise();
        shown << import;
        // The log plot window stays open once a depth curve is assigned.
        GlobalData_LAS.LASData(LASSlot::DepthColumn) = 1;
        import->TextDepth->setText("1");
        shown << Windows::ref<LogPlotWindow>();
        // The casts give the initializer list one element type.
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
    // Keyed by class name, these layouts are taken with no area limit and compared after
    // shrinking.
    std::map<std::string, std::map<std::string, std::string>> designed;
    for (VWindow *w : startAndShowTheLargeWindows()) {
        ASSERT_TRUE(w->isVisible()) << w->metaObject()->className();
        EXPECT_EQ(w->size(), w->designSize()) << w->metaObject()->className();
        designed[w->metaObject()->className()] = WindowReach::layoutOf(w);
    }
    // Closes everything so each screen size below starts the program afresh.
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
        // Being taller than either screen, the main window is capped to the full area height, 800
        // or 768.
        EXPECT_EQ(main->frameGeometry().height(), area.height());
        const WindowScroller::Layout l = WindowScroller::of(main)->layout();
        EXPECT_TRUE(l.vertical);
        // Horizontal scrolling is expected only at 1024 wide and not at 1280.
        EXPECT_EQ(l.horizontal, area.width() < 1280);
        for (VWindow *w : shown) {
            SCOPED_TRACE(w->metaObject()->className());
            // Back at its design size each window must match the layout recorded before any
            // shrinking.
            w->resize(w->designSize());
            EXPECT_EQ(WindowReach::layoutOf(w), designed[w->metaObject()->className()]);
        }
        // A window that fits opens at its designed size.
        HelpWindow *help = Windows::ref<HelpWindow>();
        help->showAndRaise();
        WindowReach::expectInside(help, area);
        EXPECT_EQ(help->size(), help->designSize());
        // Stopping per size keeps windows from one size out of the next.
        stop();
    }
}

TEST_F(SmallScreenTest, TheMainWindowsToolBarStaysInPlaceWhileTheFormScrollsEitherWay)
{
    WindowPlacement::setAvailableArea(QRect(0, 0, 1024, 768));
    startAndShowTheLargeWindows();
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->showAndRaise();
    main->activateWindow();
    // At 800x560 the form overflows both ways, so both scroll bars must exist.
    main->resize(800, 560);
    WindowScroller *scroller = WindowScroller::of(main);
    ASSERT_TRUE(scroller->horizontalBar() && scroller->verticalBar());

    // The engineer's commands lie whole inside the window wherever the form is scrolled to.
    auto expectBarInPlace = [&](const char *when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(main->MainToolbar->pos(), QPoint(0, 0));
        EXPECT_LE(main->MainToolbar->width(), main->width());
        for (const char *name : {"ExitProg", "LoadModel", "LAS_Analysis"}) {
            // item() finds the action by name and widgetForAction() gives its button.
            QWidget *button = main->MainToolbar->widgetForAction(main->MainToolbar->item(QString::fromLatin1(name)));
            ASSERT_TRUE(button) << name;
            EXPECT_TRUE(button->isVisibleTo(main)) << name;
            // The button's rectangle in the main window's coordinates must lie wholly inside the
            // window.
            const QRect r(button->mapTo(main, QPoint(0, 0)), button->size());
            EXPECT_TRUE(main->rect().contains(r)) << name << " at " << r.x() << "," << r.y();
        }
    };
    expectBarInPlace("unscrolled");
    scroller->horizontalBar()->setValue(scroller->horizontalBar()->maximum());
    expectBarInPlace("scrolled right");
    // Half the vertical range scrolls down while keeping the horizontal position at its maximum.
    scroller->verticalBar()->setValue(scroller->verticalBar()->maximum() / 2);
    expectBarInPlace("scrolled right and down");
    main->TextTop1->setFocus();
    QWidget *last = nullptr;
    // Twelve Tabs move focus through the form; the main window stands in when no widget has focus.
    for (int i = 0; i < 12; ++i) {
        last = main->focusWidget() ? main->focusWidget() : main;
        QTest::keyClick(last, Qt::Key_Tab);
    }
    EXPECT_NE(main->focusWidget(), main->TextTop1); // the focus did move on
    expectBarInPlace("after Tab");
    // Back at the designed size the bar is as laid out.
    main->resize(main->designSize());
    // At design size the toolbar spans the full width at the top-left corner.
    EXPECT_EQ(main->MainToolbar->geometry(), QRect(0, 0, main->width(), main->MainToolbar->height()));
}
