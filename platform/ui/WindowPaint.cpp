/*
 * Processes queued events other than input and socket events, then polls every 2 ms, for at most
 * MaxExposeWaitMs since the start, until the window is exposed and WindowFront no longer awaits
 * it; it then repaints the window at once and processes queued events again.
 */
#include "platform/ui/WindowPaint.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/WindowFront.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

void WindowPaint::now(QWidget *window)
{
    FailureGuard::Barrier barrier;
    const auto settle = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    };
    QElapsedTimer waited;
    waited.start();
    settle();
    if (!window)
        return;
    const auto onScreen = [window] {
        return window->windowHandle()->isExposed() && !WindowFront::awaitingActivation(window);
    };
    // The wait ends as soon as the window is hidden or has no native window, so a closed window
    // costs no waiting.
    while (window->isVisible() && window->windowHandle() && !onScreen() && waited.elapsed() < MaxExposeWaitMs) {
        QThread::msleep(2);
        settle();
    }
    window->repaint();
    settle();
}

void WindowPaint::control(QWidget *control)
{
    if (control && control->isVisible())
        control->repaint();
}
