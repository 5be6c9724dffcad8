/*
 * Checks the Windows registry and the behaviour of VWindow built on it. Windows::ref creates a
 * window type's single instance on first use, shows it as designed, and then runs Event_Open. A
 * closed instance leaves the registry, and the next reference builds it anew. Close requests
 * honour the close box and Event_CancelClose. Failures in Event_Open go to FailureGuard. Activate
 * steps run once per activation, and WindowFront brings windows forward in turn after the action
 * returns. WindowPlacement fits frames into the available area. The test windows log their event
 * steps to g_log in order, and SetUp clears the log and resets the switches that steer those
 * events.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/WindowFront.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/Windows.h"
#include "tests/support/WindowManagerClose.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace {
// Each event step appends one line, so tests can compare the full order in which steps ran.
QStringList g_log;
// Switches read by the test windows' events; SetUp resets all of them so that each test starts
// with none set.
bool g_closeInOpen = false;
bool g_failInOpen = false;
bool g_cancelClose = false;

class InnerWindow : public VWindow
{
public:
    InnerWindow()
    {
        setDesignSize(200, 100);
        Caption = new QLabel(QStringLiteral("designed"), this);
        g_log << "construct Inner";
    }
    void Event_Open() override
    {
        // Logs whether the window is already visible, so tests can check that it is shown before
        // its open event runs.
        g_log << QString("open Inner visible=%1").arg(isVisible());
        // The exception leaves Event_Open and so reaches whichever FailureGuard handles it.
        if (g_failInOpen)
            throw std::runtime_error("open failed");
    }
    void Event_Close() override { g_log << "close Inner"; }
    // Returning true stops the close, as the cancel test shows.
    bool Event_CancelClose() override { return g_cancelClose; }
    void Event_Activate() override { g_log << "activate Inner"; }
    QLabel *Caption = nullptr;
};

class OuterWindow : public VWindow
{
public:
    OuterWindow() { g_log << "construct Outer"; }
    void Event_Open() override
    {
        g_log << "open Outer";
        // Nested reference: the inner window is created and opened right here.
        g_log << "outer reads " + Windows::ref<InnerWindow>()->Caption->text();
        if (g_closeInOpen)
            closeWindow();
        g_log << "open Outer done";
    }
    void Event_Close() override { g_log << "close Outer"; }
};

class BoxlessWindow : public VWindow
{
public:
    BoxlessWindow()
    {
        setDesignSize(200, 100);
        // Makes the window ignore the window manager's close request; a close from code still
        // closes it.
        setHasCloseBox(false);
        Caption = new QLabel(QStringLiteral("designed"), this);
    }
    void Event_Close() override { g_log << "close Boxless"; }
    QLabel *Caption = nullptr;
};

class HiddenWindow : public VWindow
{
public:
    // Keeps the window hidden after Windows::ref creates and opens it.
    bool designedVisible() const override { return false; }
};

class SecondWindow : public VWindow
{
public:
    SecondWindow() { setDesignSize(200, 100); }
    void Event_Activate() override { g_log << "activate Second"; }
};

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        g_closeInOpen = g_failInOpen = g_cancelClose = false;
        ui = ScriptedInteraction::installNew();
        // Records the text of each reported exception, so tests can check how many reports were
        // made and what they said.
        FailureGuard::setHandler([this](const std::exception *e) {
            reports << QString::fromUtf8(e->what());
            return true;
        });
    }
    void TearDown() override
    {
        // Closes the windows and then delivers deferred deletes, so closed instances are destroyed
        // before the next test starts; then the handler and the interaction are removed.
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FailureGuard::clearHandler();
        Interaction::install(nullptr);
    }
    // Closed windows are only destroyed once deferred deletes are delivered, as the QPointer check
    // in the close-in-open test shows.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    ScriptedInteraction *ui = nullptr;
    QStringList reports;
};
} // namespace

TEST_F(WindowsTest, SingleInstanceCreatedOnFirstReferenceWithDesignedContentsShownThenOpened)
{
    EXPECT_FALSE(Windows::exists<InnerWindow>());
    EXPECT_EQ(Windows::existing<InnerWindow>(), nullptr);
    InnerWindow *a = Windows::ref<InnerWindow>();
    InnerWindow *b = Windows::ref<InnerWindow>();
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(a->size(), QSize(200, 100));
    // The log shows construction before the open step and the window already visible when it
    // opens; the second reference built nothing.
    EXPECT_EQ(g_log, (QStringList{"construct Inner", "open Inner visible=1"}));

    HiddenWindow *h = Windows::ref<HiddenWindow>();
    EXPECT_FALSE(h->isVisible());
}

TEST_F(WindowsTest, NestedReferenceInsideOpenEvent)
{
    Windows::ref<OuterWindow>();
    // The inner window is constructed and opened completely between "open Outer" and the outer
    // window reading its caption.
    EXPECT_EQ(g_log, (QStringList{"construct Outer", "open Outer", "construct Inner", "open Inner visible=1",
                                  "outer reads designed", "open Outer done"}));
    EXPECT_TRUE(Windows::exists<InnerWindow>());
}

TEST_F(WindowsTest, WindowClosingItselfInItsOpenEventIsReturnedOnceAndCreatedAnewLater)
{
    g_closeInOpen = true;
    OuterWindow *first = Windows::ref<OuterWindow>();
    ASSERT_NE(first, nullptr);
    // Windows::ref returns the instance that closed itself, but the registry no longer holds it.
    EXPECT_TRUE(first->isClosed());
    first->hide(); // harmless on the closed instance
    EXPECT_FALSE(Windows::exists<OuterWindow>());
    EXPECT_TRUE(g_log.contains("close Outer"));

    QPointer<OuterWindow> old(first);
    flushDeletes();
    // After the deferred delete the closed instance is gone, so the next reference must create a
    // new one.
    EXPECT_TRUE(old.isNull());

    g_closeInOpen = false;
    g_log.clear();
    OuterWindow *second = Windows::ref<OuterWindow>();
    EXPECT_FALSE(second->isClosed());
    EXPECT_TRUE(g_log.contains("open Outer"));
}

TEST_F(WindowsTest, ClosedWindowIsCreatedAnewWithItsDesignedContents)
{
    InnerWindow *w = Windows::ref<InnerWindow>();
    w->Caption->setText("changed");
    w->close(); // the close box
    EXPECT_TRUE(w->isClosed());
    EXPECT_FALSE(Windows::exists<InnerWindow>());
    EXPECT_TRUE(g_log.contains("close Inner"));
    flushDeletes();

    g_log.clear();
    InnerWindow *again = Windows::ref<InnerWindow>();
    // The changed caption is not carried over, because the new instance is built from its design.
    EXPECT_EQ(again->Caption->text(), "designed");
    EXPECT_EQ(g_log, (QStringList{"construct Inner", "open Inner visible=1"}));
}

TEST_F(WindowsTest, CloseRequestOfTheWindowManagerClosesOnlyWindowsWithACloseBox)
{
    InnerWindow *boxed = Windows::ref<InnerWindow>();
    BoxlessWindow *boxless = Windows::ref<BoxlessWindow>();
    boxless->Caption->setText("changed");

    // No close box: the request changes nothing at all.
    EXPECT_FALSE(windowManagerClose(boxless));
    // Delivers deferred deletes so that a close started by the ignored request would show up in
    // the checks below.
    flushDeletes();
    EXPECT_FALSE(boxless->isClosed());
    EXPECT_TRUE(boxless->isVisible());
    EXPECT_EQ(Windows::existing<BoxlessWindow>(), boxless);
    EXPECT_EQ(boxless->Caption->text(), "changed");
    EXPECT_FALSE(g_log.contains("close Boxless"));

    // A close box: the close steps run.
    EXPECT_TRUE(windowManagerClose(boxed));
    EXPECT_TRUE(boxed->isClosed());
    EXPECT_TRUE(g_log.contains("close Inner"));

    // Closing from code (quitting closes every window) still closes it.
    EXPECT_TRUE(boxless->close());
    EXPECT_TRUE(boxless->isClosed());
    EXPECT_TRUE(g_log.contains("close Boxless"));
}

TEST_F(WindowsTest, CancelCloseKeepsTheWindow)
{
    InnerWindow *w = Windows::ref<InnerWindow>();
    g_cancelClose = true;
    w->close();
    w->closeWindow();
    // Both close() and closeWindow() honour the cancel, so the instance stays registered and its
    // close step never runs.
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(Windows::existing<InnerWindow>(), w);
    EXPECT_FALSE(g_log.contains("close Inner"));
}

TEST_F(WindowsTest, FailureInOpenEventReachesTheReferencingCodeOrTheHandler)
{
    g_failInOpen = true;
    // Unguarded reference: the failure is reported by the window's own guard.
    Windows::ref<InnerWindow>();
    // With no FailureGuard::run around the reference, the handler installed in SetUp receives the
    // single report.
    EXPECT_EQ(reports, QStringList{"open failed"});
    Windows::closeAll();

    // Inside a handler: the referencing code stops, and one report is made.
    reports.clear();
    bool continued = false;
    FailureGuard::run([&] {
        Windows::ref<OuterWindow>();
        continued = true;
    });
    // The exception leaves Windows::ref, so the lambda stops before setting the flag and the outer
    // open step never finishes; there is one report, not two.
    EXPECT_FALSE(continued);
    EXPECT_EQ(reports, QStringList{"open failed"});
    EXPECT_FALSE(g_log.contains("open Outer done"));
}

TEST_F(WindowsTest, ShowAndRaiseRunsTheActivateStepsBeforeReturningAndOnlyOnce)
{
    InnerWindow *w = Windows::ref<InnerWindow>();
    w->hide();
    g_log.clear();
    w->showAndRaise();
    // The activate step ran before showAndRaise returned.
    EXPECT_EQ(g_log, QStringList{"activate Inner"});
    // The window system's own activation that follows does not repeat them.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    // The window-system activation that follows is taken as the one already handled and runs no
    // step.
    EXPECT_EQ(g_log.size(), 1);
    // Already visible: shown again, the steps run again.
    w->showAndRaise();
    // Showing an already visible window again runs the step again.
    EXPECT_EQ(g_log.size(), 2);
    // After a deactivation, the next activation runs them.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    QCoreApplication::sendEvent(w, &activate);
    // Deactivation resets the state, so the next activation runs the step: three in all.
    EXPECT_EQ(g_log.size(), 3);
}

TEST_F(WindowsTest, StepsRunFromCodeWhileAnotherWindowStaysActiveRunAgainAtTheNextActivation)
{
    InnerWindow *inner = Windows::ref<InnerWindow>();
    SecondWindow *second = Windows::ref<SecondWindow>();
    second->showAndRaise();
    QCoreApplication::processEvents();
    ASSERT_FALSE(inner->isActiveWindow());
    g_log.clear();

    // The steps from code, the window not brought forward (a plot window an
    // edit refreshes): the window system never activates it, so its next
    // activation is a real one and runs them.
    inner->activateFromCode();
    QCoreApplication::processEvents();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(inner, &activate);
    // The first step comes from activateFromCode and the second from the later activation, which
    // counts as a real one because the window system never activated the window for the first.
    EXPECT_EQ(g_log, (QStringList{"activate Inner", "activate Inner"}));
}

TEST_F(WindowsTest, WindowsComeToTheFrontInTurnOnceTheActionReturnsAndAHiddenOneNotAtAll)
{
    InnerWindow *inner = Windows::ref<InnerWindow>();
    SecondWindow *second = Windows::ref<SecondWindow>();
    HiddenWindow *hidden = Windows::ref<HiddenWindow>();
    QStringList raised;
    // Records each window brought forward, adding "active" when it is also activated.
    WindowFront::setObserver([&](QWidget *w, bool activate) {
        raised << QString::fromLatin1(w == inner ? "inner" : w == second ? "second" : "hidden")
                      + (activate ? " active" : "");
    });
    QCoreApplication::processEvents();
    raised.clear();
    g_log.clear();

    // One action: a window hidden again before it ends, the inner window, the
    // second one, the inner one back over it (as a plot window hands the
    // focus back to the main window).
    hidden->showAndRaise();
    hidden->hide();
    inner->showAndRaise();
    second->showAndRaise();
    inner->showAndRaise();
    // The activate steps ran at once; the window system has been asked nothing yet.
    EXPECT_EQ(g_log, (QStringList{"activate Inner", "activate Second", "activate Inner"}));
    EXPECT_TRUE(raised.isEmpty());
    // Before events are processed, nothing has been brought forward and the inner window is still
    // waiting for its activation.
    EXPECT_TRUE(WindowFront::awaitingActivation(inner));

    QCoreApplication::processEvents();
    // The hidden window is skipped, the second is raised without activation, and the inner
    // window's two requests result in a single raise at its last turn, where it is made active.
    EXPECT_EQ(raised, (QStringList{"second", "inner active"}));
    EXPECT_FALSE(hidden->isVisible());

    // The second window was not made active: its next activation runs its steps.
    g_log.clear();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(second, &activate);
    // The second window was raised but never activated, so this activation is its first and runs
    // the step.
    EXPECT_EQ(g_log, QStringList{"activate Second"});
    WindowFront::setObserver(nullptr);
}

TEST_F(WindowsTest, ShowAndRaiseBringsAMinimisedWindowBackInTheStateItHadBefore)
{
    struct Case
    {
        const char *name;
        // Window states before showAndRaise, whether the window is hidden first, and the state
        // expected once it is brought back.
        Qt::WindowStates before;
        bool hiddenFirst;
        Qt::WindowStates after;
    };
    const Case cases[] = {
        {"minimised", Qt::WindowMinimized, false, Qt::WindowNoState},
        {"minimised from maximised", Qt::WindowMinimized | Qt::WindowMaximized, false, Qt::WindowMaximized},
        {"minimised, then hidden", Qt::WindowMinimized, true, Qt::WindowNoState},
        {"normal", Qt::WindowNoState, false, Qt::WindowNoState},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InnerWindow *w = Windows::ref<InnerWindow>();
        w->setWindowState(c.before);
        w->show();
        if (c.hiddenFirst)
            w->hide();
        g_log.clear();
        w->showAndRaise();
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->isMinimized());
        // WindowActive is masked off because it depends on window-system focus rather than on the
        // restored state.
        EXPECT_EQ(w->windowState() & ~Qt::WindowActive, c.after);
        EXPECT_EQ(g_log, QStringList{"activate Inner"});
        // Closes the window and deletes it so that each case starts from a new instance.
        w->closeWindow();
        flushDeletes();
    }
}

namespace {
// A window that gives itself a designed place in its open event, as the
// programs' windows do.
QPoint g_designedPlace;
class PlacedWindow : public VWindow
{
public:
    PlacedWindow() { setDesignSize(600, 400); }
    // Moves the window to the shared designed place, which each test sets before the reference.
    void Event_Open() override { move(g_designedPlace); }
};

class PlacedHiddenWindow : public PlacedWindow
{
public:
    bool designedVisible() const override { return false; }
};

// Runs the test with the given available screen area.
struct AvailableArea
{
    explicit AvailableArea(const QRect &area) { WindowPlacement::setAvailableArea(area); }
    ~AvailableArea() { WindowPlacement::setAvailableArea(QRect()); }
};
} // namespace

// fitted returns the top-left corner at which the frame fits: past the right edge, 500 + 600 =
// 1100 exceeds 1024, so x becomes 1024 - 600 = 424.
TEST(WindowPlacement, AFrameIsMovedUpAndLeftJustEnoughToFit)
{
    const QRect area(0, 0, 1024, 768);
    struct Case
    {
        const char *name;
        QRect frame;
        QPoint expected;
    };
    const Case cases[] = {
        {"fits", {100, 50, 600, 400}, {100, 50}},
        {"fits exactly at the corner", {424, 368, 600, 400}, {424, 368}},
        {"past the right edge", {500, 50, 600, 400}, {424, 50}},
        {"past the bottom", {100, 500, 600, 400}, {100, 368}},
        {"past both", {900, 700, 600, 400}, {424, 368}},
        {"wider than the area", {200, 10, 1300, 400}, {0, 10}},
        {"taller than the area", {10, 200, 600, 900}, {10, 0}},
        // A place left of or above the area comes into it: the title bar is on the screen.
        {"left of the area", {-50, 10, 600, 400}, {0, 10}},
        {"above the area, past the right", {800, -20, 600, 400}, {424, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::fitted(c.frame, area), c.expected) << c.name;
    // An area that does not start at the origin (a panel on the left or at the top).
    EXPECT_EQ(WindowPlacement::fitted({900, 900, 600, 400}, {100, 30, 1024, 768}), QPoint(524, 398));
    // A frame wider than the area goes to the area's left edge at 100, and its y of 50 already
    // fits.
    EXPECT_EQ(WindowPlacement::fitted({50, 50, 2000, 400}, {100, 30, 1024, 768}), QPoint(100, 50));
}

// fittedFrame also shrinks: for the case left of the area, x goes from -39 to 0 and the width from
// 1362 to 1280, and because 200 + 700 = 900 exceeds 800, y moves up to 100.
TEST(WindowPlacement, AFrameLargerThanTheAreaIsShrunkToItInThatDirection)
{
    const QRect area(0, 0, 1280, 800);
    struct Case
    {
        const char *name;
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        {"fits: kept", {100, 100, 1169, 700}, {100, 100, 1169, 700}},
        {"too tall", {57, 100, 1169, 874}, {57, 0, 1169, 800}},
        {"too wide, left of the area", {-39, 200, 1362, 700}, {0, 100, 1280, 700}},
        {"too large both ways", {-163, 200, 1610, 915}, {0, 0, 1280, 800}},
        {"exactly the area", {0, 0, 1280, 800}, {0, 0, 1280, 800}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::fittedFrame(c.frame, area), c.expected) << c.name;
    EXPECT_EQ(WindowPlacement::fittedFrame({0, 0, 2000, 2000}, {100, 30, 1024, 768}), QRect(100, 30, 1024, 768));
    // An empty area leaves the frame unchanged.
    EXPECT_EQ(WindowPlacement::fittedFrame({5, 5, 2000, 2000}, QRect()), QRect(5, 5, 2000, 2000));
}

TEST_F(WindowsTest, AWindowWhoseDesignedPlaceRunsOffASmallScreenIsMovedToFitAndKeepsItsSize)
{
    const AvailableArea small(QRect(0, 0, 1024, 768));
    struct Case
    {
        QPoint designed;
        bool hidden;
    };
    // The cases are: a place past the bottom right, the same place for a window shown only later,
    // and a place that fits.
    for (const Case c : {Case{{700, 500}, false}, Case{{700, 500}, true}, Case{{100, 80}, false}}) {
        g_designedPlace = c.designed;
        VWindow *w = c.hidden ? static_cast<VWindow *>(Windows::ref<PlacedHiddenWindow>())
                              : static_cast<VWindow *>(Windows::ref<PlacedWindow>());
        if (c.hidden)
            w->show(); // shown later, as the programs show their hidden windows
        const QRect frame = w->frameGeometry();
        EXPECT_EQ(w->size(), QSize(600, 400));
        if (c.designed == QPoint(100, 80)) {
            EXPECT_EQ(w->pos(), c.designed); // a place that fits is kept
        } else {
            // A QRect's right() is left + width - 1, so a frame that touches the area's edges has
            // right 1023 and bottom 767.
            EXPECT_EQ(frame.right(), 1023);
            EXPECT_EQ(frame.bottom(), 767);
        }
        w->closeWindow();
        flushDeletes();
    }
}

TEST_F(WindowsTest, AWindowMovedOffTheScreenWhileHiddenFitsWhenShownAgain)
{
    const AvailableArea small(QRect(0, 0, 1024, 768));
    g_designedPlace = QPoint(10, 10);
    PlacedWindow *w = Windows::ref<PlacedWindow>();
    EXPECT_EQ(w->pos(), QPoint(10, 10));
    w->hide();
    // The move is made while the window is hidden, so it is fitted only when showAndRaise shows it
    // again: x = 900 brings the right edge to 1023, and y stays at 10.
    w->move(900, 10);
    w->showAndRaise();
    EXPECT_EQ(w->frameGeometry().right(), 1023);
    EXPECT_EQ(w->y(), 10);
}

TEST_F(WindowsTest, AWindowWithoutAPlaceOfItsOwnIsFittedWhereTheWindowManagerPutsIt)
{
    const AvailableArea small(QRect(0, 0, 1024, 768));
    InnerWindow *w = Windows::ref<InnerWindow>(); // 200 x 100, placed by the window system
    w->hide();
    w->show();
    QCoreApplication::processEvents();
    // The window manager's placement, as it arrives: past the bottom right.
    auto placeAt = [w](const QPoint &p) {
        const QPoint before = w->pos();
        // Clearing WA_Moved marks the position as not set by code, so the move is handled as the
        // window manager's own placement.
        w->setAttribute(Qt::WA_Moved, false);
        w->move(p);
        QMoveEvent moved(p, before);
        // Marked spontaneous so the move event is treated as coming from the window system.
        QSpontaneKeyEvent::setSpontaneous(&moved);
        QApplication::instance()->notify(w, &moved);
    };
    placeAt(QPoint(900, 700));
    EXPECT_EQ(w->frameGeometry().bottomRight(), QPoint(1023, 767));
    EXPECT_EQ(w->size(), QSize(200, 100));
    // Later moves (the engineer dragging it) are left alone.
    placeAt(QPoint(950, 10));
    // Only the first placement is fitted; this later move is kept as given, even though it runs
    // past the right edge.
    EXPECT_EQ(w->pos(), QPoint(950, 10));
}
