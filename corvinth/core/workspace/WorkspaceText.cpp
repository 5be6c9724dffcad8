/*
 * Turns workspace field values into text and back: numbers, integers, flags, colours and texts
 * with their commas masked. The write functions put characters into a caller's buffer and return
 * the new end, and the append functions wrap them for a std::string. Each parse function accepts a
 * field only when the whole of it matches, so a field that merely begins with a number is refused.
 */
#include "corvinth/core/workspace/WorkspaceText.h"

#include "corvinth/core/wells/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace corvinth {

char *WorkspaceText::writeInteger(char *p, std::int64_t value)
{
    // The longest int64 text, "-9223372036854775808", is 20 characters and fits in MaxNumberText.
    return std::to_chars(p, p + MaxNumberText, value).ptr;
}

void WorkspaceText::appendInteger(std::string &out, std::int64_t value)
{
    char buffer[MaxNumberText];
    out.append(buffer, writeInteger(buffer, value));
}

// The layout of NumberText::str: shortest round-trip digits, plain notation
// for exponents -6..20, exponent form beyond; written in place because the
// data block holds millions of values.
char *WorkspaceText::writeDouble(char *p, double value)
{
    // NaN, INF and -INF are spellings that std::from_chars in parseDouble reads back.
    if (std::isnan(value)) {
        std::memcpy(p, "NaN", 3);
        return p + 3;
    }
    if (std::isinf(value)) {
        if (value > 0) {
            std::memcpy(p, "INF", 3);
            return p + 3;
        }
        std::memcpy(p, "-INF", 4);
        return p + 4;
    }
    // Both +0.0 and -0.0 compare equal to 0.0, so negative zero is written as "0".
    if (value == 0.0) {
        *p = '0';
        return p + 1;
    }
    const double magnitude = std::fabs(value);
    // Whole values under 1e15 fit an int64 exactly and print without a point, so 42.0 gives "42".
    if (magnitude < 1e15 && value == std::trunc(value))
        return writeInteger(p, static_cast<std::int64_t>(value));
    // Below 1e15 every integer digit is significant, so the shortest fixed
    // text carries the same digits as the shortest scientific one.
    if (magnitude >= 1e-6 && magnitude < 1e15)
        return std::to_chars(p, p + MaxNumberText, value, std::chars_format::fixed).ptr;

    // The shortest scientific text is at most 24 characters: sign, 17 digits, point, 'e', exponent
    // sign and three exponent digits.
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *q = buffer;
    if (*q == '-')
        *p++ = *q++;
    // A double needs at most 17 significant digits, so 24 leaves room.
    char digits[24];
    int count = 0;
    // Collects the significand digits without the point, so "1.5e-08" gives digits "15" and count
    // 2.
    while (q < r.ptr && *q != 'e') {
        if (*q != '.')
            digits[count++] = *q;
        ++q;
    }
    ++q; // 'e'
    // std::to_chars always writes a sign after 'e', followed by at least two exponent digits.
    const bool negativeExponent = *q == '-';
    ++q;
    int exponent = 0;
    while (q < r.ptr)
        exponent = exponent * 10 + (*q++ - '0');
    if (negativeExponent)
        exponent = -exponent;

    // The exponent is rewritten without its leading zero, so 1.5e-8 becomes "1.5e-8" and 1e21
    // becomes "1e+21".
    if (exponent >= 21 || exponent < -6) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, static_cast<std::size_t>(count - 1));
            p += count - 1;
        }
        *p++ = 'e';
        *p++ = exponent < 0 ? '-' : '+';
        // The exponent has at most three digits (up to 324 for subnormals), so four bytes are
        // enough.
        return std::to_chars(p, p + 4, exponent < 0 ? -exponent : exponent).ptr;
    }
    // 1e15 <= |value| < 1e21: digits, then zeros up to the units, then any fraction.
    const int whole = exponent + 1;
    // Every digit lies before the units. For example, 1.2345678901234568e+18 has count 17 and
    // whole 19, which gives "1234567890123456800".
    if (count <= whole) {
        std::memcpy(p, digits, static_cast<std::size_t>(count));
        p += count;
        std::memset(p, '0', static_cast<std::size_t>(whole - count));
        return p + (whole - count);
    }
    // The digits run past the units. For example, 1.0000000000000005e+15 has count 17 and whole
    // 16, which gives "1000000000000000.5".
    std::memcpy(p, digits, static_cast<std::size_t>(whole));
    p += whole;
    *p++ = '.';
    std::memcpy(p, digits + whole, static_cast<std::size_t>(count - whole));
    return p + (count - whole);
}

void WorkspaceText::appendDouble(std::string &out, double value)
{
    char buffer[MaxNumberText];
    out.append(buffer, writeDouble(buffer, value));
}

void WorkspaceText::appendFlag(std::string &out, bool value)
{
    // parseFlag reads either word back, ignoring letter case.
    out += value ? "True" : "False";
}

void WorkspaceText::appendColor(std::string &out, PlotColor value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    // Writes six nibbles from bit 20 down, highest first, so 0xFF8000 becomes "FF8000"; bits above
    // 23 are not written.
    for (int shift = 20; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

void WorkspaceText::appendText(std::string &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // A comma byte never occurs inside a multi-byte UTF-8 sequence, so the byte-wise test only
    // replaces real commas.
    for (char c : bytes) {
        if (c == ',')
            out += CommaMarker;
        else
            out += c;
    }
}

bool WorkspaceText::parseDouble(std::string_view field, double &value)
{
    if (field.empty())
        return false;
    const char *end = field.data() + field.size();
    // std::from_chars takes no leading '+' or spaces and reports an error for values outside the
    // double range, so those fields fail too.
    const auto r = std::from_chars(field.data(), end, value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

bool WorkspaceText::parseInteger(std::string_view field, std::int64_t &value)
{
    if (field.empty())
        return false;
    const char *end = field.data() + field.size();
    // Plain digits that fit an int64 end here; "18.6", "1e3" and values beyond the range fall
    // through.
    const auto r = std::from_chars(field.data(), end, value);
    if (r.ec == std::errc() && r.ptr == end)
        return true;
    // A field with a point or an exponent must be a number the reader takes;
    // its whole part then comes from the written digits.
    double d = 0;
    // NaN and the infinities parse as doubles but have no whole part, so they are refused.
    if (!parseDouble(field, d) || !std::isfinite(d))
        return false;
    // The whole part is taken from the text, not from d, so digits beyond double precision
    // survive.
    const std::optional<std::int64_t> whole = IntegerText::wholePart(field);
    if (!whole)
        return false;
    value = *whole;
    return true;
}

bool WorkspaceText::parseFlag(std::string_view field)
{
    // Only a four-letter field can spell true; "False", an empty field and every other text give
    // false.
    if (field.size() != 4)
        return false;
    static constexpr char word[] = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = field[i];
        // Folds ASCII letters only, then compares with "true".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

bool WorkspaceText::parseColor(std::string_view field, PlotColor &value)
{
    // The six-digit cap matches what appendColor writes; from_chars in base 16 accepts no "0x"
    // prefix, so "0x12" stops early and fails.
    if (field.empty() || field.size() > 6)
        return false;
    const char *end = field.data() + field.size();
    const auto r = std::from_chars(field.data(), end, value, 16);
    return r.ec == std::errc() && r.ptr == end;
}

QString WorkspaceText::parseText(std::string_view field)
{
    QString text = QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
    // The search skips the replace for the usual field that holds no marker.
    if (field.find(CommaMarker) != std::string_view::npos)
        text.replace(QLatin1String(CommaMarker.data(), static_cast<qsizetype>(CommaMarker.size())), QStringLiteral(","));
    return text;
}

} // namespace corvinth
