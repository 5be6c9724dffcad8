#include "corvinth/core/workspace/WorkspaceText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace corvinth {

void WorkspaceText::appendInteger(std::string &out, std::int64_t value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, r.ptr);
}

// The layout of NumberText::str: shortest round-trip digits, plain notation
// for exponents -6..20, exponent form beyond; built without temporaries
// because the data block holds millions of values.
void WorkspaceText::appendDouble(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "INF" : "-INF";
        return;
    }
    if (value == 0.0) {
        out += '0';
        return;
    }
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        appendInteger(out, static_cast<std::int64_t>(value));
        return;
    }
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    char digits[24];
    int count = 0;
    while (p < r.ptr && *p != 'e') {
        if (*p != '.')
            digits[count++] = *p;
        ++p;
    }
    ++p; // 'e'
    int sign = 1;
    if (p < r.ptr && (*p == '-' || *p == '+')) {
        sign = *p == '-' ? -1 : 1;
        ++p;
    }
    int exponent = 0;
    while (p < r.ptr)
        exponent = exponent * 10 + (*p++ - '0');
    exponent *= sign;

    if (negative)
        out += '-';
    if (exponent >= 21 || exponent < -6) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, static_cast<std::size_t>(count - 1));
        }
        out += exponent < 0 ? "e-" : "e+";
        appendInteger(out, std::abs(exponent));
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, static_cast<std::size_t>(count));
    } else if (count <= exponent + 1) {
        out.append(digits, static_cast<std::size_t>(count));
        out.append(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out.append(digits, static_cast<std::size_t>(exponent + 1));
        out += '.';
        out.append(digits + exponent + 1, static_cast<std::size_t>(count - exponent - 1));
    }
}

void WorkspaceText::appendFlag(std::string &out, bool value)
{
    out += value ? "True" : "False";
}

void WorkspaceText::appendColor(std::string &out, PlotColor value)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (int shift = 20; shift >= 0; shift -= 4)
        out += hex[(value >> shift) & 0xF];
}

void WorkspaceText::appendText(std::string &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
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
    const auto r = std::from_chars(field.data(), end, value, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

bool WorkspaceText::parseInteger(std::string_view field, std::int64_t &value)
{
    if (field.empty())
        return false;
    const char *end = field.data() + field.size();
    const auto r = std::from_chars(field.data(), end, value);
    if (r.ec == std::errc() && r.ptr == end)
        return true;
    double d = 0;
    if (!parseDouble(field, d) || !std::isfinite(d))
        return false;
    d = std::trunc(d);
    // The doubles just inside +-2^63.
    if (d >= 9223372036854775808.0 || d < -9223372036854775808.0)
        return false;
    value = static_cast<std::int64_t>(d);
    return true;
}

bool WorkspaceText::parseFlag(std::string_view field)
{
    if (field.size() != 4)
        return false;
    static constexpr char word[] = "true";
    for (std::size_t i = 0; i < 4; ++i) {
        char c = field[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

bool WorkspaceText::parseColor(std::string_view field, PlotColor &value)
{
    if (field.empty() || field.size() > 6)
        return false;
    const char *end = field.data() + field.size();
    const auto r = std::from_chars(field.data(), end, value, 16);
    return r.ec == std::errc() && r.ptr == end;
}

QString WorkspaceText::parseText(std::string_view field)
{
    QString text = QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
    if (field.find(CommaMarker) != std::string_view::npos)
        text.replace(QLatin1String(CommaMarker.data(), static_cast<qsizetype>(CommaMarker.size())), QStringLiteral(","));
    return text;
}

} // namespace corvinth
