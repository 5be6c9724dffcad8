/*
 * Decides which fluid contact can be computed from the shown gradient lines, finds the plot y
 * where two lines cross, and formats that crossing as a depth.
 */
#include "sandrill/core/pressure/FluidContact.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/pressure/PressureRounding.h"

namespace sandrill {

bool FluidContact::available(Kind kind, std::int64_t gasShown, std::int64_t oilShown, std::int64_t waterShown)
{
    switch (kind) {
    case Kind::GasOil:
        // With 0/1 flags, the sum of 2 requires both lines to be shown.
        return gasShown != 0 && oilShown != 0 && gasShown + oilShown == 2;
    case Kind::OilWater:
        return oilShown != 0 && waterShown != 0 && waterShown + oilShown == 2;
    case Kind::GasWater:
        return oilShown != 1 && gasShown != 0 && waterShown != 0 && waterShown + gasShown == 2;
    }
    return false;
}

// The lines are x = xU + gU(yU - y) and x = xL + gL(yL - y). Setting them equal and solving for y
// gives this formula. For example, gU 0.1, xU 100, yU -1000, gL 0.4, xL 400 and yL -2000 give y =
// -400 / 0.3 ≈ -1333.33, where both lines read about 133.33.
double FluidContact::crossingY(double gU, double xU, double yU, double gL, double xL, double yL)
{
    return -(gU * yU + xU - xL - gL * yL) / (gL - gU);
}

QString FluidContact::depthText(double y)
{
    // The depth is scaled by ten, rounded, then scaled back, so -1333.33 reads as 1333.3. A -0
    // result compares equal to 0, and assigning a plain 0 clears its sign.
    double depth = PressureRounding::round(-10.0 * y) / 10.0;
    if (depth == 0)
        depth = 0; // no "-0"
    return NumberText::str(depth);
}

} // namespace sandrill
