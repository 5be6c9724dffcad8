#include "platform/ui/WindowPlacement.h"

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
    return {};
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
    if (geometry.size() != window->size())
        window->resize(geometry.size());
    if (!shift.isNull()) {
        // A window without a place of its own still leaves it to the window
        // manager (and is checked where that puts it).
        const bool ownPlace = window->testAttribute(Qt::WA_Moved);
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
    const QRect frame = frameOf(window);
    place(window, frame, fittedFrame(frame, availableArea(window)), false);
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
    place(window, frame, fittedFrame(frame, availableArea(window)), true);
}
