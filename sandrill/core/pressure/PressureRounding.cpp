/*
 * Rounds with std::round, halves away from zero, either to a whole number or to d decimals by
 * scaling with 10^d.
 */
#include "sandrill/core/pressure/PressureRounding.h"

#include <cmath>

namespace sandrill {

double PressureRounding::round(double value) { return std::round(value); }

double PressureRounding::round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace sandrill
