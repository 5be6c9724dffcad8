/*
 * Builds a stepped list of values by repeated addition; a zero step returns just start and stop.
 */
#include "plotlib/UsefulStuff.h"

std::vector<double> UsefulStuff::MakeRange(double start, double stop, double step)
{
    if (step == 0)
        return {start, stop};
    std::vector<double> out;
    for (double v = start; step > 0 ? v <= stop : v >= stop; v += step)
        out.push_back(v);
    return out;
}
