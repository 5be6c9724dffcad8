#pragma once

namespace sandrill {

// Rounding of shown pressure results: to the nearest, halves away from zero,
// so a negative result is the mirror of its positive twin.
class PressureRounding
{
public:
    static double round(double value);                // whole number
    static double round(double value, int decimals);   // Round(x * 10^d) / 10^d
};

} // namespace sandrill
