/*
 * Computes axis limits from summary numbers alone. Linear limits are snapped outwards to a step
 * one decade below the range's rounded order of magnitude. Log limits go to whole decades.
 */
#include "plotlib/core/AxisFit.h"

#include <cmath>

namespace {

double log10of(double v)
{
    return std::log(v) / std::log(10.0);
}

} // namespace

AxisFit::Range AxisFit::linear(bool any, double min, double max)
{
    if (!any)
        return {-1, 1};
    double lo = min, hi = max;
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    // For 3..47 the range 44 has log 1.64, which rounds to 2, so the step is 10 and the limits
    // become 0..50.
    const double r = std::round(log10of(hi - lo));
    const double step = std::pow(10.0, r - 1);
    if (std::isfinite(step) && step > 0) {
        const double nlo = step * std::floor(lo / step);
        const double nhi = step * std::ceil(hi / step);
        if (std::isfinite(nlo) && std::isfinite(nhi)) {
            lo = nlo;
            hi = nhi;
        }
    }
    return {lo, hi};
}

AxisFit::Range AxisFit::logarithmic(bool any, double max, double smallestPositive)
{
    if (!any)
        return {1, 10};
    double s = smallestPositive, hi = max;
    if (s <= 0)
        s = 1;
    if (s >= hi)
        hi = 10 * s;
    // For a smallest positive value of 0.3 and a max of 50, this gives 0.1..100.
    return {std::pow(10.0, std::floor(log10of(s))), std::pow(10.0, std::ceil(log10of(hi)))};
}
