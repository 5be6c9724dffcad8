#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "tests/support/WindowManagerClose.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QStringList>

namespace {
QStringList g_log;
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
        g_log << QString("open Inner visible=%1").arg(isVisible());
        if (g_failInOpen)
            throw std::runtime_error("open failed");
    }
    void Event_Close() override { g_log << "close Inner"; }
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
        setHasCloseBox(false);
        Caption = new QLabel(QStringLiteral("designed"), this);
    }
    void Event_Close() override { g_log << "close Boxless"; }
    QLabel *Caption = nullptr;
};

class HiddenWindow : public VWindow
{
public:
    bool designedVisible() const override { return false; }
};

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        g_closeInOpen = g_failInOpen = g_cancelClose = false;
        ui = ScriptedInteraction::installNew();
        FailureGuard::setHandler([this](const std::exception *e) {
            reports << QString::fromUtf8(e->what());
            return true;
        });
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FailureGuard::clearHandler();
        Interaction::install(nullptr);
    }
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
    EXPECT_EQ(g_log, (QStringList{"construct Inner", "open Inner visible=1"}));

    HiddenWindow *h = Windows::ref<HiddenWindow>();
    EXPECT_FALSE(h->isVisible());
}

TEST_F(WindowsTest, NestedReferenceInsideOpenEvent)
{
    Windows::ref<OuterWindow>();
    EXPECT_EQ(g_log, (QStringList{"construct Outer", "open Outer", "construct Inner", "open Inner visible=1",
                                  "outer reads designed", "open Outer done"}));
    EXPECT_TRUE(Windows::exists<InnerWindow>());
}

TEST_F(WindowsTest, WindowClosingItselfInItsOpenEventIsReturnedOnceAndCreatedAnewLater)
{
    g_closeInOpen = true;
    OuterWindow *first = Windows::ref<OuterWindow>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isClosed());
    first->hide(); // harmless on the closed instance
    EXPECT_FALSE(Windows::exists<OuterWindow>());
    EXPECT_TRUE(g_log.contains("close Outer"));

    QPointer<OuterWindow> old(first);
    flushDeletes();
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
    EXPECT_FALSE(w->isClosed());
    EXPECT_EQ(Windows::existing<InnerWindow>(), w);
    EXPECT_FALSE(g_log.contains("close Inner"));
}

TEST_F(WindowsTest, FailureInOpenEventReachesTheReferencingCodeOrTheHandler)
{
    g_failInOpen = true;
    // Unguarded reference: the failure is reported by the window's own guard.
    Windows::ref<InnerWindow>();
    EXPECT_EQ(reports, QStringList{"open failed"});
    Windows::closeAll();

    // Inside a handler: the referencing code stops, and one report is made.
    reports.clear();
    bool continued = false;
    FailureGuard::run([&] {
        Windows::ref<OuterWindow>();
        continued = true;
    });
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
    EXPECT_EQ(g_log, QStringList{"activate Inner"});
    // The window system's own activation that follows does not repeat them.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(g_log.size(), 1);
    // Already visible: shown again, the steps run again.
    w->showAndRaise();
    EXPECT_EQ(g_log.size(), 2);
    // After a deactivation, the next activation runs them.
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(w, &deactivate);
    QCoreApplication::sendEvent(w, &activate);
    EXPECT_EQ(g_log.size(), 3);
}
