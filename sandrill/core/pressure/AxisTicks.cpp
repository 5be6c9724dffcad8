/*
 * Builds validated tick positions for the pressure plot axes and recovers a mean spacing from a
 * tick list. make refuses input before calling MakeRange.
 */
#include "sandrill/core/pressure/AxisTicks.h"

#include "plotlib/core/UsefulStuff.h"

#include <cmath>

namespace sandrill {

std::optional<std::vector<double>> AxisTicks::make(double minimum, double maximum, double spacing)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !std::isfinite(spacing))
        return std::nullopt;
    if (spacing != 0) {
        // For example, limits 0..100 with spacing 10 give a count of 10, so 11 marks.
        const double count = std::floor((maximum - minimum) / spacing);
        if (!std::isfinite(count) || count + 1 > static_cast<double>(MaxTicks))
            return std::nullopt;
    }
    return UsefulStuff::MakeRange(minimum, maximum, spacing);
}

std::optional<double> AxisTicks::spacing(const std::vector<double> &ticks)
{
    if (ticks.size() < 2)
        return std::nullopt;
    // For example, ticks 0, 5 and 20 give (20 - 0) / 2 = 10.
    return (ticks.back() - ticks.front()) / static_cast<double>(ticks.size() - 1);
}

} // namespace sandrill
