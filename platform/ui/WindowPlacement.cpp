#include "platform/ui/WindowPlacement.h"

#include "platform/ui/WindowScroller.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {
QRect &injectedArea()
{
    static QRect area;
    return area;
}

bool hasMargins(const QMargins &m) { return m.left() || m.top() || m.right() || m.bottom(); }

// A window not yet mapped has no frame margins yet; those of a shown window
// stand in for them (the window manager gives its windows the same frame).
// Before any is known (the program's first window) a frame as large as the
// common window managers' stands in, so that the title bar is on the screen.
QMargins frameMargins(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle(); handle && hasMargins(handle->frameMargins()))
        return handle->frameMargins();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->windowHandle())
            continue;
        const QMargins m = other->windowHandle()->frameMargins();
        if (hasMargins(m))
            return m;
    }
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    return {4, 40, 4, 4};
}

// The frame fitted to the area. A window cut to the area in one direction
// scrolls that way; where the area has room it grows by the scroll bar in the
// other direction, so that it need not scroll that way too.
QRect fittedFrameOf(const QWidget *window, const QRect &frame, const QRect &area)
{
    const QRect target = WindowPlacement::fittedFrame(frame, area);
    const WindowScroller *scroller = WindowScroller::of(window);
    if (!scroller || target.size() == frame.size())
        return target;
    const QSize size = window->size() - (frame.size() - target.size());
    const QSize room = WindowScroller::roomForBars(size, scroller->designSize(), WindowScroller::barExtents(window));
    if (room.isNull())
        return target;
    return WindowPlacement::fittedFrame(QRect(target.topLeft(), target.size() + room), area);
}

// Resizes and moves the window so that its frame, now at `frame`, becomes `target`.
void place(QWidget *window, const QRect &frame, const QRect &target, bool byGeometry)
{
    QRect geometry = window->geometry();
    if (target.size() != frame.size()) {
        geometry.setSize(geometry.size() - (frame.size() - target.size()));
        // A window of fixed size shrinks as well; its controls scroll.
        window->setMinimumSize(window->minimumSize().boundedTo(geometry.size()));
    }
    const QPoint shift = target.topLeft() - frame.topLeft();
    if (byGeometry) {
        if (shift.isNull() && geometry.size() == window->size())
            return;
        window->setGeometry(geometry.translated(shift));
        return;
    }
    // A window without a place of its own still leaves it to the window
    // manager (and is checked where that puts it).
    const bool ownPlace = window->testAttribute(Qt::WA_Moved);
    if (!WindowPlacement::frameKnown(window)) {
        // The window system would take the place for that of the window
        // itself: it is given as such, inside the frame that stands in.
        if (shift.isNull() && geometry.size() == window->size())
            return;
        const QMargins m = frameMargins(window);
        window->setGeometry(QRect(target.topLeft() + QPoint(m.left(), m.top()), geometry.size()));
        window->setAttribute(Qt::WA_Moved, ownPlace);
        return;
    }
    if (geometry.size() != window->size())
        window->resize(geometry.size());
    if (!shift.isNull()) {
        window->move(window->pos() + shift);
        window->setAttribute(Qt::WA_Moved, ownPlace);
    }
}
} // namespace

QPoint WindowPlacement::fitted(const QRect &frame, const QRect &available)
{
    auto along = [](int start, int length, int areaStart, int areaLength) {
        // Inside the area, and at its start when longer than the area.
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    if (available.isEmpty())
        return frame.topLeft();
    return {along(frame.x(), frame.width(), available.x(), available.width()),
            along(frame.y(), frame.height(), available.y(), available.height())};
}

QRect WindowPlacement::fittedFrame(const QRect &frame, const QRect &available)
{
    if (available.isEmpty())
        return frame;
    const QRect shrunk(frame.topLeft(), frame.size().boundedTo(available.size()));
    return QRect(fitted(shrunk, available), shrunk.size());
}

bool WindowPlacement::frameKnown(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && hasMargins(handle->frameMargins());
}

QRect WindowPlacement::frameOf(const QWidget *window)
{
    // A window's position is that of its frame.
    return QRect(window->pos(), window->size().grownBy(frameMargins(window)));
}

QRect WindowPlacement::availableArea(const QWidget *window)
{
    if (!injectedArea().isNull())
        return injectedArea();
    const QScreen *screen = QGuiApplication::screenAt(frameOf(window).center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void WindowPlacement::setAvailableArea(const QRect &area) { injectedArea() = area; }

void WindowPlacement::fit(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    // A hidden window that was never shown is fitted when it is shown, when
    // its frame can be known.
    if (!window->isVisible() && !window->windowHandle())
        return;
    const QRect frame = frameOf(window);
    place(window, frame, fittedFrameOf(window, frame, availableArea(window)), false);
}

void WindowPlacement::fitWherePlaced(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    // Right after the window system placed it, its own record of the window
    // is the current one (the widget's frame may not be updated yet).
    if (!window->isVisible() || !frameKnown(window)) {
        fit(window);
        return;
    }
    const QRect frame = window->windowHandle()->frameGeometry();
    place(window, frame, fittedFrameOf(window, frame, availableArea(window)), true);
}
