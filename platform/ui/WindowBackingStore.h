#pragma once

class QWidget;

// Asks the X server to keep the pixels of a window while other windows cover
// it, so that a window raised or uncovered shows what it last drew at once,
// also while the program is busy, instead of the covering window's pixels
// until the program paints it again. Asked once the window has painted on
// screen, and given up when it is hidden: the server would otherwise show a
// window it maps black until its first paint. Nothing on other window systems
// (they keep them themselves, or the platform has no screen).
class WindowBackingStore
{
public:
    static void keep(QWidget *window, bool keep = true);
};
