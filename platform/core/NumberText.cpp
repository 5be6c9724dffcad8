#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <cstdint>
#include <cstdlib>

double NumberText::val(const char *s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    // Decimal place of the first significant digit (the units place is 0), so
    // that an out-of-range number can be told an overflow or an underflow
    // whatever its digits before and after the point are.
    std::int64_t leading = 0;
    bool significant = false;
    std::int64_t integerDigits = 0;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        if (!significant && s[i] != '0') {
            significant = true;
            integerDigits = 0;
        }
        ++integerDigits;
        ++i;
        ++digits;
    }
    if (significant)
        leading = integerDigits - 1;
    if (i < n && s[i] == '.') {
        ++i;
        std::int64_t place = 0;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            --place;
            if (!significant && s[i] != '0') {
                significant = true;
                leading = place;
            }
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    std::int64_t exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) {
            negativeExponent = s[j] == '-';
            ++j;
        }
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9') {
                // Far beyond any double either way; saturating keeps it finite.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (negativeExponent)
                exponent = -exponent;
            end = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(s + mantissa, s + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range with the first significant digit at the units place or
        // above is too large (read as the largest double); below it, too small
        // even for a subnormal (read as 0).
        value = significant && leading + exponent >= 0 ? std::numeric_limits<double>::max() : 0.0;
    } else if (result.ec != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

double NumberText::val(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return val(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString NumberText::str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0

    // Shortest round-trip digits, then laid out in plain decimal notation for
    // magnitudes from 1e-6 up to 1e21 and in exponent form beyond.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = sci.find('e');
    std::string_view mantissa = sci.substr(0, ePos);
    const int exponent = std::stoi(std::string(sci.substr(ePos + 1)));
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits.push_back(c);

    std::string out = negative ? "-" : "";
    if (exponent >= 21 || exponent < -6) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<int>(digits.size()) <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1) - digits.size(), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "."
               + digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return QString::fromLatin1(out.data(), static_cast<int>(out.size()));
}
