/*
 * Checks that the two windows opened at startup fit smaller screens. A first start with no area
 * limit records each window's designed layout as the reference. For 1280x800 and then 1024x768,
 * each window must lie inside the area, take its full height and let every control be scrolled
 * into reach. Resized back to its design size, each window must show the recorded layout again.
 * start() resets globals and runs the open event afresh, and stop() closes and deletes the
 * windows, so each area gets new windows.
 */
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Windows.h"
#include "tests/support/WindowReach.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMenuBar>
#include <QTemporaryDir>

using namespace corvinth;

namespace {

class SmallScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override
    {
        stop();
        // An empty rectangle removes the area override, so later tests see the real screen.
        WindowPlacement::setAvailableArea(QRect());
        QDir::setCurrent(saved);
    }
    QList<VWindow *> start()
    {
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
        Varnex varnex;
        // The windows outlive this local object and are fetched from Windows after the open event.
        varnex.Event_Open();
        return {Windows::existing<MainWindow>(), Windows::existing<PlotWindow>()};
    }
    void stop()
    {
        Windows::closeAll();
        // Deferred deletes are flushed so the closed windows are gone before the next start.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    QTemporaryDir dir;
    QString saved;
};

} // namespace

TEST_F(SmallScreenTest, BothWindowsOpenOnTheScreenScrollToEveryControlAndLookAsDesignedAtTheirSize)
{
    std::map<std::string, std::map<std::string, std::string>> designed;
    for (VWindow *w : start()) {
        ASSERT_TRUE(w && w->isVisible());
        // With no area set, each window opens at its design size, and that layout becomes the
        // reference.
        EXPECT_EQ(w->size(), w->designSize()) << w->metaObject()->className();
        designed[w->metaObject()->className()] = WindowReach::layoutOf(w);
    }
    stop();

    for (const QRect area : {QRect(0, 0, 1280, 800), QRect(0, 0, 1024, 768)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()).toStdString());
        WindowPlacement::setAvailableArea(area);
        const QList<VWindow *> shown = start();
        for (VWindow *w : shown) {
            SCOPED_TRACE(w->metaObject()->className());
            ASSERT_TRUE(w && w->isVisible());
            WindowReach::expectInside(w, area);
            // The frame, not the client area, spans the whole height, for example 768 on the
            // smaller screen.
            EXPECT_EQ(w->frameGeometry().height(), area.height());
            WindowReach::expectEveryControlReachable(w);
        }
        // The settings window's menu stays at the top while its form scrolls.
        MainWindow *settings = Windows::existing<MainWindow>();
        // Scrolling the form down 200 pixels must leave the menu bar at the top.
        WindowScroller::of(settings)->verticalBar()->setValue(200);
        EXPECT_EQ(settings->menuBar1->y(), 0);
        for (VWindow *w : shown) {
            SCOPED_TRACE(w->metaObject()->className());
            // Back at its design size, the scrolled window must match the unconstrained layout.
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
