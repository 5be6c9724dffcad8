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
    const QMargins m = frameMargins(window);
    return QRect(window->pos(), window->size().grownBy(m));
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
    const QPoint place = fitted(frame, availableArea(window));
    if (place != frame.topLeft())
        window->move(place);
}
