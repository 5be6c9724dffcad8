#include "platform/ui/WindowPaint.h"

#include "platform/core/FailureGuard.h"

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
    while (window->isVisible() && window->windowHandle() && !window->windowHandle()->isExposed()
           && waited.elapsed() < MaxExposeWaitMs) {
        QThread::msleep(5);
        settle();
    }
    window->repaint();
    settle();
}
