/*
 * Derives specific gravity from a gradient, then API gravity and brine salinity from that SG as
 * already rounded, each result rounded through PressureRounding.
 */
#include "sandrill/core/pressure/FluidProperties.h"

#include "sandrill/core/pressure/PressureRounding.h"

#include <cmath>

namespace sandrill {

double FluidProperties::freshWaterGradient(bool metric) { return metric ? 9.792 : 0.433; }

double FluidProperties::specificGravity(double gradient, bool metric)
{
    // Scaling by 1000 before a whole-number round keeps three decimals: 0.465 psi/ft gives 465000
    // / 0.433 ≈ 1073.903, rounded to 1074, so SG 1.074.
    return PressureRounding::round(gradient * 1000.0 / freshWaterGradient(metric)) / 1000.0;
}

double FluidProperties::apiGravity(double shownSG)
{
    return PressureRounding::round((141.5 / shownSG - 131.5) * 10.0) / 10.0;
}

double FluidProperties::salinityPpm(double shownSG)
{
    constexpr double freshDensity = 62.368; // lb/ft3
    const double rho = shownSG * freshDensity;
    double ppm = 0;
    if (rho > freshDensity)
        ppm = (std::sqrt(0.1734139449 - (freshDensity - rho) * 0.00897932) - 0.41643) * 10000.0 / 0.00448966;
    return PressureRounding::round(ppm);
}

} // namespace sandrill
