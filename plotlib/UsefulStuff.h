#pragma once

#include <vector>

// Small helpers shared by the plots.
class UsefulStuff
{
public:
    // start, start + step, ... up to stop; start and stop for a zero step.
    static std::vector<double> MakeRange(double start, double stop, double step);
};
