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

// The window system has told the frame of this shown window.
bool frameKnown(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() && hasMargins(handle->frameMargins());
}
} // namespace

QPoint WindowPlacement::fitted(const QRect &frame, const QRect &available)
{
    auto along = [](int start, int length, int areaStart, int areaLength) {
        const int areaEnd = areaStart + areaLength;
        if (start + length <= areaEnd)
            return start;
        // Up or left only, and never past the area's start.
        return std::min(start, std::max(areaStart, areaEnd - length));
    };
    if (available.isEmpty())
        return frame.topLeft();
    return {along(frame.x(), frame.width(), available.x(), available.width()),
            along(frame.y(), frame.height(), available.y(), available.height())};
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
    const QPoint shift = fitted(frame, availableArea(window)) - frame.topLeft();
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

void WindowPlacement::fitWherePlaced(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    // Right after the window system placed it, its own record of the window
    // is the current one (the widget's frame may not be updated yet).
    if (!frameKnown(window)) {
        fit(window);
        return;
    }
    const QRect frame = window->windowHandle()->frameGeometry();
    const QPoint shift = fitted(frame, availableArea(window)) - frame.topLeft();
    if (!shift.isNull())
        window->setGeometry(window->geometry().translated(shift));
}
