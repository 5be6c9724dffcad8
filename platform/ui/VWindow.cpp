#include "platform/ui/VWindow.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/WindowBackingStore.h"
#include "platform/ui/WindowFront.h"
#include "platform/ui/WindowPlacement.h"
#include "platform/ui/WindowScroller.h"
#include "platform/ui/Windows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

VWindow::VWindow(QWidget *parent) : QWidget(parent), m_scroller(new WindowScroller(this))
{
    setWindowFlag(Qt::Window, true);
}

VWindow::~VWindow() { Windows::forget(this); }

void VWindow::setDesignSize(int w, int h)
{
    m_designSize = QSize(w, h);
    m_scroller->setDesignSize(m_designSize);
    resize(w, h);
}

QSize VWindow::layoutSize() const { return m_scroller->contentsSize(); }

void VWindow::setResizable(bool resizable)
{
    if (resizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        setFixedSize(size());
    }
}

void VWindow::setHasCloseBox(bool closeBox)
{
    Qt::WindowFlags f = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (closeBox)
        f |= Qt::WindowCloseButtonHint;
    setWindowFlags(f);
}

bool VWindow::hasCloseBox() const
{
    // Without the customize hint the window system adds its usual buttons.
    const Qt::WindowFlags f = windowFlags();
    return !f.testFlag(Qt::CustomizeWindowHint) || f.testFlag(Qt::WindowCloseButtonHint);
}

void VWindow::closeWindow()
{
    if (m_closed || m_closing)
        return;
    m_closing = true;
    bool cancelled = false;
    try {
        cancelled = Event_CancelClose();
    } catch (...) {
        m_closing = false;
        throw;
    }
    m_closing = false;
    if (cancelled)
        return;
    finishClose();
}

// Runs the close event and retires the instance; it is retired even when the
// close event fails, since the window asked to close.
void VWindow::finishClose()
{
    m_closed = true;
    Windows::forget(this);
    auto retire = [this] {
        hide();
        deleteLater();
        emit closed();
    };
    try {
        Event_Close();
    } catch (...) {
        retire();
        throw;
    }
    retire();
}

void VWindow::activateFromCode()
{
    if (m_closed)
        return;
    // Counted as activated only where the window system makes it so (it is
    // active, or brought forward by this action): a window whose steps run
    // while another stays active runs them again when it is next activated.
    m_active = m_active || isActiveWindow() || WindowFront::awaitingActivation(this);
    FailureGuard::run([this] { Event_Activate(); });
}

void VWindow::showAndRaise()
{
    if (m_closed)
        return;
    // A minimised window comes back as it was before (maximised stays
    // maximised); without a task bar the engineer could not bring it back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Restacked when the action returns to the event loop (WindowFront).
    WindowFront::request(this);
    activateFromCode();
}

bool VWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (!m_closed && !m_active) {
            const bool r = QWidget::event(e);
            // Raised by the window system: a failure is reported here, never
            // thrown back through Qt's own code.
            FailureGuard::Barrier barrier;
            m_active = true;
            activateFromCode();
            return r;
        }
        break;
    case QEvent::Show:
        // Sent before the window is mapped: the place it opens at fits the
        // screen. A window without a place of its own is placed by the window
        // manager, which may run it off the screen, and a frame not told yet
        // may be larger than guessed: checked when it is placed.
        if (!e->spontaneous()) {
            WindowPlacement::fit(this);
            m_awaitingPlacement = !testAttribute(Qt::WA_Moved) || !WindowPlacement::frameKnown(this);
        }
        break;
    case QEvent::Move:
        if (e->spontaneous() && m_awaitingPlacement) {
            // Until the window system tells the frame, it was a guess: checked
            // again at its next report.
            m_awaitingPlacement = !WindowPlacement::frameKnown(this);
            WindowPlacement::fitWherePlaced(this);
        }
        break;
    case QEvent::Paint:
        // On the screen now, so the window system has told the frame: a place
        // fitted with a guessed frame (no report of where it was put may come)
        // is checked again, outside the paint.
        if (m_awaitingPlacement && !m_placementCheckQueued && WindowPlacement::frameKnown(this)) {
            m_placementCheckQueued = true;
            QTimer::singleShot(0, this, [this] {
                m_placementCheckQueued = false;
                if (!m_awaitingPlacement || !isVisible())
                    return;
                m_awaitingPlacement = !testAttribute(Qt::WA_Moved); // else still awaits the window manager
                WindowPlacement::fitWherePlaced(this);
            });
        }
        // From its first paint on screen the window system keeps its covered pixels.
        if (!m_pixelsKept && windowHandle() && windowHandle()->isExposed()) {
            const bool r = QWidget::event(e);
            m_pixelsKept = true;
            WindowBackingStore::keep(this);
            return r;
        }
        break;
    case QEvent::WindowDeactivate:
        m_active = false;
        break;
    case QEvent::Hide:
        m_active = false;
        m_awaitingPlacement = false;
        if (m_pixelsKept) {
            m_pixelsKept = false;
            WindowBackingStore::keep(this, false);
        }
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void VWindow::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (!m_closed) {
        FailureGuard::Barrier barrier; // delivered by Qt, also for a resize from code
        m_scroller->relayout([this] { FailureGuard::run([this] { Event_Resized(); }); });
    }
}

void VWindow::closeEvent(QCloseEvent *e)
{
    // The close box (or the window system) asks to close.
    FailureGuard::Barrier barrier;
    if (m_closed) {
        e->accept();
        return;
    }
    // Some window managers show a close button whatever the hint says; on a
    // window designed without one their request changes nothing. A close
    // asked for by code (quitting closes every window) still goes on.
    if (e->spontaneous() && !hasCloseBox()) {
        e->ignore();
        return;
    }
    bool cancel = false;
    FailureGuard::run([&] { cancel = Event_CancelClose(); });
    if (cancel) {
        e->ignore();
        return;
    }
    e->accept();
    FailureGuard::run([this] { finishClose(); });
}
