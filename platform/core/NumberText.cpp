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
    std::size_t used = 0;
    return val(s, n, used);
}

double NumberText::val(const char *s, std::size_t n, std::size_t &used)
{
    used = 0;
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
    used = end;
    double value = 0.0;
    const auto result = std::from_chars(s + mantissa, s + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range with the first significant digit at the units place or
        // above is too large (read as the largest double); below it, too small
        // even for a subnormal (read as 0). Either way it is no number to a
        // reader of outside input.
        value = significant && leading + exponent >= 0 ? std::numeric_limits<double>::max() : 0.0;
        used = 0;
    } else if (result.ec != std::errc()) {
        used = 0;
        return 0.0;
    }
    return negative ? -value : value;
}

namespace {

// What may stand around a number in a cell or a field: blanks, tabs and line
// breaks; any other character (a vertical tab, a no-break space) makes the
// text something else than a number.
bool aroundNumber(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

bool NumberText::readsWholeAsNumber(const char *text, std::size_t length, double &value)
{
    while (length > 0 && aroundNumber(static_cast<unsigned char>(*text))) {
        ++text;
        --length;
    }
    while (length > 0 && aroundNumber(static_cast<unsigned char>(text[length - 1])))
        --length;
    if (plainDecimal(text, length, value))
        return true;
    std::size_t used = 0;
    const double v = val(text, length, used);
    if (used == 0 || used != length)
        return false;
    value = v;
    return true;
}

bool NumberText::beyondRange(const char *s, std::size_t n)
{
    std::size_t used = 0;
    val(s, n, used);
    if (used != 0)
        return false;
    // No number was taken: beyond range only where digits begin the text.
    std::size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    if (i < n && s[i] == '.')
        ++i;
    return i < n && s[i] >= '0' && s[i] <= '9';
}

bool NumberText::beyondRange(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    return beyondRange(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<double> NumberText::typed(QStringView text)
{
    const QByteArray bytes = text.toLatin1();
    const auto length = static_cast<std::size_t>(bytes.size());
    if (beyondRange(bytes.constData(), length))
        return std::nullopt;
    return val(bytes.constData(), length);
}

bool NumberText::readsWholeAsNumber(QStringView text, double &value)
{
    // A number is ASCII: a text with any other character is none.
    char buffer[80];
    std::string longer;
    char *bytes = buffer;
    if (text.size() > static_cast<qsizetype>(sizeof buffer)) {
        longer.resize(static_cast<std::size_t>(text.size()));
        bytes = longer.data();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 128)
            return false;
        bytes[i] = static_cast<char>(c);
    }
    return readsWholeAsNumber(bytes, static_cast<std::size_t>(text.size()), value);
}

double NumberText::val(const QString &text)
{
    const QByteArray bytes = text.toLatin1();
    return val(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// Log values mostly carry at most four decimals. When a whole number of
// ten-thousandths (below 1e15, so at most 15 digits) reads back as exactly
// this double, it is the only decimal of up to 15 digits that does, so it is
// the shortest round-trip text too; writing it directly skips the general
// digit search. Returns 0 where it does not apply.
std::size_t fourDecimals(char *out, double value)
{
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e11))
        return 0;
    const double scaled = std::nearbyint(magnitude * 1e4);
    if (scaled / 1e4 != magnitude)
        return 0;
    const auto units = static_cast<std::uint64_t>(scaled);
    char *o = out;
    if (value < 0)
        *o++ = '-';
    o = std::to_chars(o, o + 24, units / 10000).ptr;
    auto fraction = static_cast<unsigned>(units % 10000);
    if (fraction != 0) {
        *o++ = '.';
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        for (int i = digits - 1; i >= 0; --i) {
            o[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        o += digits;
    }
    return static_cast<std::size_t>(o - out);
}

} // namespace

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
    if (const std::size_t n = fourDecimals(out, value))
        return n;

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

QString NumberText::readout(double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return str(value);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    double rounded = value;
    std::from_chars(buffer, result.ptr, rounded);
    return str(rounded);
}
