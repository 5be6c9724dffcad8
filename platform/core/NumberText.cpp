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

std::size_t NumberText::toChars(char *out, double value)
{
    auto put = [out](const char *text) {
        std::size_t n = 0;
        while (text[n]) {
            out[n] = text[n];
            ++n;
        }
        return n;
    };
    if (std::isnan(value))
        return put("NaN");
    if (std::isinf(value))
        return put(value > 0 ? "INF" : "-INF");
    if (value == 0.0)
        return put("0"); // also for -0

    // Shortest round-trip digits, then laid out in plain decimal notation for
    // magnitudes from 1e-6 up to 1e21 and in exponent form beyond.
    char sci[40];
    const auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
    const char *end = result.ptr;
    const char *p = sci;
    char *o = out;
    if (*p == '-') {
        *o++ = '-';
        ++p;
    }
    char digits[24];
    int nd = 0;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            digits[nd++] = *p;
    ++p; // 'e'
    bool negExp = false;
    if (*p == '+' || *p == '-') {
        negExp = *p == '-';
        ++p;
    }
    int exponent = 0;
    for (; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negExp)
        exponent = -exponent;

    auto copy = [&o](const char *from, int count) {
        for (int i = 0; i < count; ++i)
            *o++ = from[i];
    };
    if (exponent >= 21 || exponent < -6) {
        *o++ = digits[0];
        if (nd > 1) {
            *o++ = '.';
            copy(digits + 1, nd - 1);
        }
        *o++ = 'e';
        *o++ = exponent < 0 ? '-' : '+';
        const auto e = std::to_chars(o, o + 8, std::abs(exponent));
        o = e.ptr;
    } else if (exponent < 0) {
        *o++ = '0';
        *o++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *o++ = '0';
        copy(digits, nd);
    } else if (nd <= exponent + 1) {
        copy(digits, nd);
        for (int i = nd; i < exponent + 1; ++i)
            *o++ = '0';
    } else {
        copy(digits, exponent + 1);
        *o++ = '.';
        copy(digits + exponent + 1, nd - exponent - 1);
    }
    return static_cast<std::size_t>(o - out);
}

QString NumberText::str(double value)
{
    char buffer[MaxChars];
    const std::size_t n = toChars(buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(n));
}
