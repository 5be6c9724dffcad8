#include "platform/ui/WindowFront.h"

#include "platform/ui/VWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

struct State
{
    std::vector<QPointer<VWindow>> requests;
    bool posted = false;
    QPointer<VWindow> activating; // asked to be made active by the last flush
    QElapsedTimer activatingSince;
    WindowFront::Observer observer;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void WindowFront::request(VWindow *window)
{
    State &s = state();
    s.requests.emplace_back(window);
    if (s.posted || !QCoreApplication::instance())
        return;
    s.posted = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { flush(); }, Qt::QueuedConnection);
}

void WindowFront::flush()
{
    State &s = state();
    s.posted = false;
    std::vector<QPointer<VWindow>> requests;
    requests.swap(s.requests);

    // Each window once, where it was asked for last; hidden ones not at all.
    std::vector<VWindow *> order;
    for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
        VWindow *w = it->data();
        if (!w || w->isClosed() || !w->isVisible() || std::find(order.begin(), order.end(), w) != order.end())
            continue;
        order.insert(order.begin(), w);
    }
    if (order.empty())
        return;
    VWindow *active = order.back();
    for (VWindow *w : order) {
        w->raise();
        if (s.observer)
            s.observer(w, w == active);
        // Its activate steps ran at the request; the window system will not
        // activate it, so its next real activation runs them again.
        if (w != active && !w->isActiveWindow())
            w->m_active = false;
    }
    s.activating = active;
    s.activatingSince.start();
    active->activateWindow();
}

bool WindowFront::awaitingActivation(const QWidget *window)
{
    State &s = state();
    for (const auto &r : s.requests)
        if (r.data() == window)
            return true;
    if (!window || s.activating.data() != window)
        return false;
    // A window manager may refuse the activation: then it is not awaited for ever.
    if (window->isActiveWindow() || s.activatingSince.elapsed() > MaxActivationWaitMs) {
        s.activating = nullptr;
        return false;
    }
    return true;
}

void WindowFront::setObserver(Observer observer) { state().observer = std::move(observer); }
