#pragma once

namespace sandrill {

// The scope of an action that hides the log plot, pre-analysis and results
// windows when it ends (a model load): such a window that is not on screen
// when the scope begins is not shown by the action, only given its contents,
// so that it does not appear, get painted and go again. Scopes nest.
class PlotsKeptOffScreen
{
public:
    PlotsKeptOffScreen();
    ~PlotsKeptOffScreen();
    PlotsKeptOffScreen(const PlotsKeptOffScreen &) = delete;
    PlotsKeptOffScreen &operator=(const PlotsKeptOffScreen &) = delete;

    // True inside such a scope: a plot window that is not visible stays so.
    static bool active();
};

} // namespace sandrill
