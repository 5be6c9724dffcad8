/*
 * Holds back a plot window's track build while the window is hidden and PlotsKeptOffScreen is
 * active, and runs it from the window's Show event. request either runs the build at once or
 * stores it in m_due, replacing any earlier one. buildDue and the Show filter take m_due out
 * before running it, so each kept build runs at most once.
 */
#include "sandrill/ui/plots/TracksWhenShown.h"

#include "platform/core/FailureGuard.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace sandrill {

TracksWhenShown::TracksWhenShown(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void TracksWhenShown::request(std::function<void()> build)
{
    // Any new request clears the mark, even one that runs at once.
    m_builtAsShown = false;
    if (!m_window->isVisible() && PlotsKeptOffScreen::active()) {
        m_due = std::move(build);
        return;
    }
    m_due = nullptr;
    ++m_builds;
    build();
}

void TracksWhenShown::drop() { m_due = nullptr; }

void TracksWhenShown::buildDue()
{
    // m_due is emptied before the build runs, so a throwing build is not kept and a request made
    // inside it is not overwritten.
    if (const auto build = std::exchange(m_due, nullptr)) {
        ++m_builds;
        build();
    }
}

bool TracksWhenShown::takeBuiltAsShown() { return std::exchange(m_builtAsShown, false); }

bool TracksWhenShown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Hide) {
        m_builtAsShown = false;
    } else if (event->type() == QEvent::Show && m_due) {
        // Sent before the window is mapped, by whatever shows it; a failure
        // is reported here, never thrown back through Qt's own code.
        m_builtAsShown = true;
        FailureGuard::Barrier barrier;
        FailureGuard::run([this] { buildDue(); });
    }
    return false;
}

} // namespace sandrill
