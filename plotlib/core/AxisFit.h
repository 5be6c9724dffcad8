#pragma once

// The limits a graph gives an axis when it fits it to its traces, as plain
// numbers, so that code outside a graph (plot building in the core) can tell
// the limits a graph will show without building one.
class AxisFit
{
public:
    struct Range
    {
        double lo = -1;
        double hi = 1;
        bool operator==(const Range &) const = default;
    };

    // Linear axis over finite values min..max (any = false: no value at all):
    // the limits rounded outwards to a tenth of the range's decade; no value
    // gives -1..1, a single value v gives v-1..v+1 before rounding.
    static Range linear(bool any, double min, double max);
    // Decimal log axis over min..max whose smallest positive value is
    // smallestPositive (<= 0: none): whole decades; no value gives 1..10.
    static Range logarithmic(bool any, double max, double smallestPositive);
};
