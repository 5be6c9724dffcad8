/*
 * Plain arithmetic for the two Rw estimates. Each one passes its result through finiteOnly, so an
 * infinity or NaN from pow comes back as none.
 */
#include "sandrill/core/parameters/RwEstimate.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace sandrill {

namespace {

std::optional<double> finiteOnly(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

double RwEstimate::porosityFraction(double typed) { return typed > 1 ? typed / 100 : typed; }

double RwEstimate::temperatureF(double typed, double unitFlag)
{
    return unitFlag == 0 ? typed : 9 * typed / 5 + 32;
}

std::optional<double> RwEstimate::fromLogs(double neutron, double density, double ro, double a, double m)
{
    // Each test is written as !(x > 0), so a NaN input fails too.
    if (!(neutron > 0) || !(density > 0) || !(neutron * density * ro * m * a > 0))
        return std::nullopt;
    // For example, neutron 0.2 and density 0.3 give phi 0.25.
    const double phi = (neutron + density) * 0.5;
    return finiteOnly(std::pow(phi, m) * ro / a);
}

std::optional<double> RwEstimate::fromSalinity(double temperatureF, double salinity)
{
    if (!(temperatureF > 0) || !(salinity > 0))
        return std::nullopt;
    // salinity/1000 makes 400/(T*C/1000) equal to the documented 400000/(T*C).
    return finiteOnly(std::pow(400 / (temperatureF * (salinity / 1000)), 0.88));
}

QString RwEstimate::shown(double rw) { return NumberText::str(std::round(rw * 1000) / 1000); }

} // namespace sandrill
