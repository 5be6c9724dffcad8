#pragma once

namespace sandrill {

// Fluid properties implied by a pressure gradient. Gradients are psi/ft in
// oilfield units and kPa/m in metric units; `metric` follows
// GlobalData_Conv.Oilfield_Metric_Flag (any value other than 0).
class FluidProperties
{
public:
    // Fresh-water gradient: 0.433 psi/ft or 9.792 kPa/m.
    static double freshWaterGradient(bool metric);

    // Specific gravity to three decimals (oil and brine alike).
    static double specificGravity(double gradient, bool metric);

    // API gravity to one decimal from the specific gravity as shown; an SG of
    // 0 gives an infinite value, as the division does.
    static double apiGravity(double shownSG);

    // Brine salinity in ppm, a whole number, from the brine SG as shown: the
    // positive root of rho = 62.368 + 0.41643 S + 0.00224483 S^2 (rho in
    // lb/ft3, S in weight percent); 0 for brine no denser than fresh water.
    static double salinityPpm(double shownSG);
};

} // namespace sandrill
