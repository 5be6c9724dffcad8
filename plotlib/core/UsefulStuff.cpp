/*
 * Builds a stepped list of values. The count comes first from (stop - start) / step, then each
 * value is start + i * step.
 */
#include "plotlib/core/UsefulStuff.h"

#include "platform/core/VFailure.h"

#include <cmath>

std::vector<double> UsefulStuff::MakeRange(double start, double stop, double step)
{
    if (step == 0)
        return {start, stop};
    // For 0..1 with step 0.25, q is 4, giving five values; a NaN or negative q gives none.
    const double q = std::floor((stop - start) / step);
    if (std::isnan(q) || q < 0)
        return {};
    if (q >= static_cast<double>(MaxRange))
        throw VFailure(VFailure::Kind::Other, "range of too many values");
    const auto n = static_cast<long long>(q);
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(n + 1));
    for (long long i = 0; i <= n; ++i)
        out.push_back(start + step * static_cast<double>(i));
    return out;
}
