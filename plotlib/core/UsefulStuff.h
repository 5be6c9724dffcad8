#pragma once

#include <vector>

// Small helpers shared by the plots.
class UsefulStuff
{
public:
    // start, start + step, start + 2 step, ... while not past stop, each value
    // computed from start; for a zero step the two values start and stop.
    // Empty when stop lies on the other side of start. More than MaxRange
    // values are refused with a VFailure.
    static std::vector<double> MakeRange(double start, double stop, double step);

    static constexpr long long MaxRange = 10000000;
};
