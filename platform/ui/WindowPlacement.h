#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Keeps a window on the screen it opens on, title bar included: a window
// whose frame runs past the screen's available area is moved just enough to
// fit, keeping its size; a window larger than the area is made as large as
// the area (its controls scroll, see WindowScroller). A place that fits is kept.
class WindowPlacement
{
public:
    // Where a frame at `frame` goes so that it lies inside `available` (a frame
    // larger than the area goes to the area's start).
    static QPoint fitted(const QRect &frame, const QRect &available);
    // The frame shrunk to the area where it is larger, at its fitted place.
    static QRect fittedFrame(const QRect &frame, const QRect &available);

    // Moves, and shrinks where needed, the window whose frame runs past the
    // available area.
    static void fit(QWidget *window);
    // The same right after the window system has placed a shown window.
    static void fitWherePlaced(QWidget *window);

    // The available area of the screen the window opens on (the screen under
    // the middle of its frame, else its own, else the primary screen), or the
    // area set with setAvailableArea.
    static QRect availableArea(const QWidget *window);

    // Tests: use this area in place of the screen's (a null rect: the screen's again).
    static void setAvailableArea(const QRect &area);

    // The window's frame as the window knows it, also before the window
    // system has told its frame margins (then those of a shown window are taken).
    static QRect frameOf(const QWidget *window);
    // The window system has told the window's frame margins.
    static bool frameKnown(const QWidget *window);
};
