#pragma once

class QWidget;

// Paints a window that has just been shown or brought to the front before
// long work keeps the event loop busy: waits (at most MaxExposeWaitMs) for the
// window system to put it on screen (and, when it was brought to the front,
// to make it active, by which time what it uncovered has been reported), then
// paints it and whatever else waits to be drawn (what a closed or moved window
// uncovered). Input events are left for later; the handlers of events that
// arrive meanwhile report their own failures.
class WindowPaint
{
public:
    static constexpr int MaxExposeWaitMs = 500;
    static void now(QWidget *window);
    // Paints a control now, from its current state: a field the engineer
    // types in shows the typed character before the work its handler starts.
    static void control(QWidget *control);
};
