#pragma once

#include <QString>

#include <functional>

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
    // The estimate as its field shows it: the shortest text that reads back
    // to it where that fits (fits says so), else the estimate rounded to the
    // most significant digits that fit, laid out the same way ("1.13e+41"),
    // so the field never shows only the end of a number; one digit at least.
    static QString text(double k, const std::function<bool(const QString &)> &fits);
};

} // namespace corvinth
