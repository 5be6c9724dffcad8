#pragma once

#include "sandrill/core/import/MissingSample.h"

#include <cmath>
#include <limits>

namespace sandrill {

// The formulas the analysis run and the pre-analysis curves share. Where the two
// differ is only which readings count as missing: the caller passes that limit
// (a reading below it gives 0), NoNullRule where every reading counts.
struct LogFormulas
{
    static constexpr double NoNullRule = -std::numeric_limits<double>::infinity();
    static constexpr double GammaRayNullBelow = -90;
    static constexpr double NullBelow = MissingSample::Below;

    // A quotient whose divisor is 0 counts as 0, so no infinity or NaN reaches an
    // array, a sum or the grid.
    static double safeDiv(double a, double b) { return b == 0 ? 0.0 : a / b; }
    // Max(0, x) first, then Min(1, x); a NaN ends as 0.
    static double clamp01(double x)
    {
        if (!(x > 0))
            return 0.0;
        return x < 1 ? x : 1.0;
    }
    static double max0(double x) { return x > 0 ? x : 0.0; }
    static double finite0(double x) { return std::isfinite(x) ? x : 0.0; }

    // Shale index of a gamma-ray or SP reading between its clean and shale values
    // (span: shale minus clean plus 0.0001).
    static double shaleIndex(double raw, double clean, double span, double nullBelow)
    {
        return raw < nullBelow ? 0.0 : clamp01(safeDiv(raw - clean, span));
    }
    // Clavier's correction of a gamma-ray index. The power 0.5 is the correctly
    // rounded square root (the library power can be one unit in the last place off).
    static double clavier(double igr)
    {
        const double t = igr + 0.7;
        return 1.7 - std::sqrt(3.38 - t * t);
    }
    // Shale index from neutron and density porosity (span: neutron shale minus
    // density shale plus 0.0001).
    static double neutronDensityShaleIndex(double phin, double phid, double span)
    {
        return clamp01(safeDiv(phin - phid, span));
    }
    // Density porosity of a bulk density reading (span: matrix minus fluid density).
    static double densityPorosity(double raw, double rhoMatrix, double span, double nullBelow)
    {
        return raw < nullBelow ? 0.0 : finite0(safeDiv(rhoMatrix - raw, span));
    }
    // Neutron porosity moved to the density matrix (shift: neutronShift()).
    static double neutronPorosity(double raw, double shift, double nullBelow)
    {
        return raw < nullBelow ? 0.0 : finite0(shift + raw);
    }
    // Neutron matrix value (2.71 limestone, 2.65 sandstone) less the matrix density
    // in g/cc (a value above 1000 is in kg/m3), times 0.6667.
    static double neutronShift(bool limestone, double rhoMatrix)
    {
        const double M = limestone ? 2.71 : 2.65;
        const double rhoMa = rhoMatrix > 1000 ? rhoMatrix / 1000 : rhoMatrix;
        return (M - rhoMa) * 0.6667;
    }
};

} // namespace sandrill
