#pragma once

#include <QString>

#include <cstddef>

// The one lenient number reading and the one default number-to-text
// conversion of both programs, independent of the machine's locale.
class NumberText
{
public:
    // The leading number of the text: "12 ft" -> 12, " -3.5e2x" -> -350,
    // "abc" -> 0, "" -> 0.
    static double val(const QString &text);
    static double val(const char *text, std::size_t length);
    // A plain decimal such as "-1234.5678" (an optional minus, at most 19
    // digits with at most 22 after the point, an integer of at most 2^53 once
    // the point is dropped) read by one exact division: the same double as
    // val gives, much faster. False, value untouched, for any other text.
    static bool plainDecimal(const char *text, std::size_t length, double &value);

    // Shortest text that reads back to the same double, "." as decimal mark,
    // plain notation from 1e-6 to below 1e21 ("0.2", "1500", "-0.0004"),
    // exponent form beyond ("1e+21", "1.5e-08").
    static QString str(double value);

    // The same text as str, written into out (at least MaxChars bytes) without
    // allocating; returns its length. For writers of millions of numbers.
    static constexpr std::size_t MaxChars = 40;
    static std::size_t toChars(char *out, double value);
    // The text of a read-out that only shows a number on a label: the value
    // rounded to at most 7 significant digits, laid out as str() lays it out
    // ("1078.448", "0.3", "1.234568e+25"). Stored values keep str().
    static QString readout(double value);
};
