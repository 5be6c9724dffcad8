#include "corvinth/core/analysis/PermeabilityEstimate.h"

#include <cmath>

namespace corvinth {

double PermeabilityEstimate::estimate(double t, double phi, double mu, double ct, double r, bool metric)
{
    const double a = phi * 9480000;
    if (!metric) {
        const double b = mu * a;
        const double c = ct * b / 1000000;
        const double e = r * r * c;
        const double f = e / (t * 24);
        return std::round(f) / 10000;
    }
    const double b = mu * a * 6.894756;
    const double c = ct * b / 1000000;
    const double rf = r * 3.281;
    const double e = rf * rf * c;
    const double f = e / (t * 24);
    return std::round(f) / 10000;
}

} // namespace corvinth
