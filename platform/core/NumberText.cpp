#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <cstdlib>

double NumberText::val(const char *s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const std::size_t start = i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && s[j] >= '0' && s[j] <= '9') {
            while (j < n && s[j] >= '0' && s[j] <= '9')
                ++j;
            end = j;
        }
    }
    (void)start;
    double value = 0.0;
    const auto result = std::from_chars(s + mantissa, s + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow saturates; underflow reads as 0.
        bool big = false;
        for (std::size_t k = mantissa; k < end && s[k] != 'e' && s[k] != 'E'; ++k)
            if (s[k] >= '1' && s[k] <= '9') { big = true; break; }
        const auto e = std::string_view(s + mantissa, end - mantissa).find_first_of("eE");
        const bool negExp = e != std::string_view::npos && e + 1 < end - mantissa && s[mantissa + e + 1] == '-';
        value = (big && !negExp) ? std::numeric_limits<double>::max() : 0.0;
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
