#pragma once

class QWidget;

// Paints a window that has just been shown before long work keeps the event
// loop busy: waits (at most MaxExposeWaitMs) for the window system to put it
// on screen, then paints it and whatever else waits to be drawn (what a
// closed or moved window uncovered). Input events are left for later; the
// handlers of events that arrive meanwhile report their own failures.
class WindowPaint
{
public:
    static constexpr int MaxExposeWaitMs = 500;
    static void now(QWidget *window);
};
