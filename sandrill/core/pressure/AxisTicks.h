#pragma once

#include <optional>
#include <vector>

namespace sandrill {

// Tick marks of the pressure plot's axes from limits and a spacing typed by
// the engineer.
class AxisTicks
{
public:
    // More tick marks than an axis can show.
    static constexpr long long MaxTicks = 1000;

    // MakeRange(minimum, maximum, spacing): minimum + i * spacing while not
    // past maximum; the two limits for a spacing of 0; a negative spacing
    // steps down a reversed axis. Nothing (refused) for limits or a spacing
    // that are not finite or for more than MaxTicks marks.
    static std::optional<std::vector<double>> make(double minimum, double maximum, double spacing);

    // The mean spacing (last - first) / (count - 1); nothing for fewer than
    // two tick marks.
    static std::optional<double> spacing(const std::vector<double> &ticks);
};

} // namespace sandrill
