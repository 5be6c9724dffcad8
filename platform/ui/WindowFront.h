#pragma once

#include <functional>

class QWidget;
class VWindow;

// Brings windows to the front on the window system once the action that asked
// for it has returned to the event loop. An action may bring several windows
// forward in turn (a plot window, then the main window back over it): the
// window system then restacks them in that order, each once, when their
// pictures are drawn and the program is free to paint what they uncover, and
// a window hidden meanwhile is not raised at all. The last window asked for is
// made active. The activate steps of each window run at the request, as before.
class WindowFront
{
public:
    static void request(VWindow *window);
    // Does the pending restacking now (also when the event loop is not reached).
    static void flush();
    // Still to be raised, or asked to be made active (within the last
    // MaxActivationWaitMs) and not active yet.
    static constexpr int MaxActivationWaitMs = 1000;
    static bool awaitingActivation(const QWidget *window);

    // Tests: sees each window the flush raises, and whether it is made active.
    using Observer = std::function<void(QWidget *window, bool activate)>;
    static void setObserver(Observer observer);
};
