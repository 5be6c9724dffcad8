#pragma once

namespace sandrill {

// A sample a log does not have: the value a reader stores for a cell that holds
// no reading, and the bound below which a reading counts as such a sample. The
// analysis tests its readings against Below in its own loops
// (LogFormulas::NullBelow is this bound); the plots, Continue's depth check and
// the readers call is(), so all of them agree.
struct MissingSample
{
    static constexpr double Value = -999.25;
    static constexpr double Below = -99;
    static constexpr bool is(double v) { return v < Below; }
};

} // namespace sandrill
