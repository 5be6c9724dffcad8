#pragma once

namespace corvinth {

// Permeability (md) from the time to interference by the radius-of-
// investigation relation t = 948 phi mu ct r^2 / k, t in hours. Oilfield
// units: r in ft, ct in 1e-6/psi; metric: r in m, ct in 1e-6/kPa. The result
// is rounded to four decimals.
class PermeabilityEstimate
{
public:
    static double estimate(double delayDays, double porosity, double viscosity, double compressibility,
                           double distance, bool metric);
};

} // namespace corvinth
