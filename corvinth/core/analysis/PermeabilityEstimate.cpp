#include "corvinth/core/analysis/PermeabilityEstimate.h"

#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <string>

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

QString PermeabilityEstimate::text(double k, const std::function<bool(const QString &)> &fits)
{
    const QString whole = NumberText::str(k);
    if (fits(whole) || !std::isfinite(k) || k == 0.0)
        return whole;
    // Fewer significant digits until the text fits: as the shortest text
    // lays the rounded number out, or in exponent form, which is shorter for
    // a large whole number ("123456789000" as "1.235e+11").
    QString shown;
    for (int digits = 16; digits >= 1; --digits) {
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, k, std::chars_format::scientific, digits - 1);
        double rounded = k;
        std::from_chars(buffer, written.ptr, rounded);
        shown = NumberText::str(rounded);
        if (fits(shown))
            return shown;
        // The exponent form without the zeros that end its digits.
        std::string sci(buffer, written.ptr);
        const std::size_t e = sci.find('e');
        std::size_t end = e;
        while (end > 0 && sci[end - 1] == '0')
            --end;
        if (end > 0 && sci[end - 1] == '.')
            --end;
        shown = QString::fromStdString(sci.substr(0, end) + sci.substr(e));
        if (fits(shown))
            return shown;
    }
    return shown;
}

} // namespace corvinth
