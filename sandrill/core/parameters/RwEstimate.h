#pragma once

#include <QString>

#include <optional>

namespace sandrill {

// The two formation-water resistivity estimates offered beside the Rw fields:
// from the logs of a water-bearing zone (Archie with the current a and m) and
// from the water's salinity and the interval temperature. An estimate exists
// only for inputs that give a finite, meaningful value.
class RwEstimate
{
public:
    // A porosity typed above 1 is a percentage.
    static double porosityFraction(double typed);

    // The interval temperature in degrees Fahrenheit; unitFlag 0 = oilfield
    // (typed in Fahrenheit), any other value metric (typed in Celsius).
    static double temperatureF(double typed, double unitFlag);

    // phi^m * Ro / a with phi the mean of the neutron and density porosities.
    // Needs both porosities above 0 and Ro * m * a above 0.
    static std::optional<double> fromLogs(double neutron, double density, double ro, double a, double m);

    // (400000 / (T * C))^0.88, T in degrees Fahrenheit, C in ppm NaCl.
    // Needs a temperature and a salinity above 0.
    static std::optional<double> fromSalinity(double temperatureF, double salinity);

    // The result field's text: rounded to 3 decimals.
    static QString shown(double rw);
};

} // namespace sandrill
