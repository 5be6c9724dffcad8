#pragma once

#include <functional>

namespace sandrill {

// Ends the program once the main window has closed. The action is replaceable
// so that tests can watch for the end without leaving.
class ProgramEnd
{
public:
    static void request();
    // nullptr puts the default (quit the application's event loop) back.
    static void setAction(std::function<void()> action);
};

} // namespace sandrill
