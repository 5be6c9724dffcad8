#pragma once

#include <QString>

#include <cstdint>

namespace sandrill {

// The depth where two gradient lines cross, each taken as unbounded: the
// upper line by its anchor, the lower line by its far end, pressures rising
// by the line's gradient per unit of depth (y is minus depth).
class FluidContact
{
public:
    enum class Kind { GasOil, OilWater, GasWater };

    // Whether the contact can be computed with these lines shown (flags 0/1):
    // both of its lines, and for gas-water the oil line hidden.
    static bool available(Kind kind, std::int64_t gasShown, std::int64_t oilShown, std::int64_t waterShown);

    // The plot y of the crossing (infinite or NaN for parallel lines).
    static double crossingY(double upperGradient, double upperX, double upperY, double lowerGradient,
                            double lowerX, double lowerY);

    // The text of the contact field: the crossing's depth (-y) to one decimal;
    // a crossing above depth 0 reads as a negative depth.
    static QString depthText(double crossingY);
};

} // namespace sandrill
