#pragma once

#include "plotlib/core/PlotTypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace corvinth {

// Field texts of the workspace file: numbers as the default number text
// (built with std::to_chars, the same text NumberText::str gives), integers as
// decimal digits, flags "True"/"False", colours as six hex digits RRGGBB, and
// texts in UTF-8 with each comma written as a marker so that a text with a
// comma keeps its fields in place. Reading is strict: a field where a number
// belongs must be a number, whole.
class WorkspaceText
{
public:
    static inline constexpr std::string_view CommaMarker = "_#x_";

    // The longest text writeDouble / writeInteger produce.
    static constexpr std::size_t MaxNumberText = 32;
    // Write the text at p (room for MaxNumberText bytes) and return its end.
    static char *writeDouble(char *p, double value);
    static char *writeInteger(char *p, std::int64_t value);

    static void appendDouble(std::string &out, double value);
    static void appendInteger(std::string &out, std::int64_t value);
    static void appendFlag(std::string &out, bool value);
    static void appendColor(std::string &out, PlotColor value);
    // UTF-8 with every comma replaced by the marker.
    static void appendText(std::string &out, const QString &text);

    // A whole field that is a decimal number ("12", "-0.25", "1.5e-08",
    // "NaN", "INF", "-INF").
    static bool parseDouble(std::string_view field, double &value);
    // A number cut toward zero to a 64-bit integer ("18.6" -> 18, "1e3" ->
    // 1000), exactly as written ("9223372036854775807.5" is the highest);
    // false when it is no number or its whole part lies outside the 64-bit
    // range.
    static bool parseInteger(std::string_view field, std::int64_t &value);
    // True only for "True", letter case ignored.
    static bool parseFlag(std::string_view field);
    // One to six hex digits.
    static bool parseColor(std::string_view field, PlotColor &value);
    // UTF-8 with every marker turned back into a comma.
    static QString parseText(std::string_view field);
};

} // namespace corvinth
