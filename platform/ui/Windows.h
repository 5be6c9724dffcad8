#pragma once

#include "platform/ui/VWindow.h"

#include <functional>
#include <typeindex>

// The registry of single-instance windows, reached by class.
//
// Windows::ref<W>() is the window of class W: the live one, or a new one that
// is constructed, given its designed contents (buildForm), shown when designed
// visible, and opened (Event_Open, inside the failure guard; it may reference
// other windows, nested). It never returns null. A window that closed itself
// during its own Event_Open is returned this once (inert; hiding it is
// harmless) and the next ref creates it anew.
//
// A failure in the open event propagates to the code that referenced the
// window when that code runs inside a guard, and is reported otherwise.
class Windows
{
public:
    template <class W>
    static W *ref()
    {
        if (W *w = existing<W>())
            return w;
        return static_cast<W *>(create(typeid(W), [] { return static_cast<VWindow *>(new W()); }));
    }

    // The live instance of W, or nullptr; creates nothing.
    template <class W>
    static W *existing()
    {
        return static_cast<W *>(find(typeid(W)));
    }

    // The live instance of W while it is on screen (not closed, visible), or
    // nullptr; creates nothing.
    template <class W>
    static W *shown()
    {
        W *w = existing<W>();
        return w && !w->isClosed() && w->isVisible() ? w : nullptr;
    }

    template <class W>
    static bool exists()
    {
        return find(typeid(W)) != nullptr;
    }

    // Destroys every window at once (tests, between cases; program end).
    static void closeAll();

    // Number of live windows (tests).
    static int count();

private:
    friend class VWindow;
    static VWindow *find(std::type_index type);
    static VWindow *create(std::type_index type, const std::function<VWindow *()> &make);
    static void forget(VWindow *window);
};
