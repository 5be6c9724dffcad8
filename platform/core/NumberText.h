#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>

// The one lenient number reading and the one default number-to-text
// conversion of both programs, independent of the machine's locale.
class NumberText
{
public:
    // The leading number of the text: "12 ft" -> 12, " -3.5e2x" -> -350,
    // "abc" -> 0, "" -> 0.
    static double val(const QString &text);
    static double val(const char *text, std::size_t length);
    // The same reading; `used` gets how many characters the leading number
    // takes, its leading blanks included, so a caller can tell "12" from
    // "12ft" or "12:30". It is 0 when the text does not begin with a number,
    // and also when that number lies beyond the range of a double ("1e400",
    // "1e-400"; the value returned is then val's saturated one): readers of
    // outside input take such a number as no number.
    static double val(const char *text, std::size_t length, std::size_t &used);

    // Outside input (a cell, a token, a value of a file) as one number: true,
    // with the number, when the whole text is one number as val reads it,
    // blanks, tabs and line breaks around it allowed ("\n2210" pasted into a
    // cell), and that number lies within the range of a double (subnormals
    // included); false, value untouched, for any other text ("12 ft",
    // "5,150.5", "n/a", "\v2210", "1e400", "1e-400", "").
    static bool readsWholeAsNumber(const char *text, std::size_t length, double &value);
    static bool readsWholeAsNumber(QStringView text, double &value);
    // True when the text begins with a number, as val reads it, that lies
    // beyond the range of a double ("1e400 ft", "-1e-400"): a reader that
    // takes fields leniently refuses such a field rather than saturate it.
    static bool beyondRange(const char *text, std::size_t length);
    static bool beyondRange(QStringView text);
    // What the engineer typed into a number field: val's lenient reading, or
    // nothing when the text begins with a number beyond the range of a double
    // ("1e400", "-1e400 ft", "1e-400"), which a field never stores.
    static std::optional<double> typed(QStringView text);
    // A plain decimal such as "-1234.5678" (an optional minus, at most 19
    // digits with at most 22 after the point, an integer of at most 2^53 once
    // the point is dropped) read by one exact division: the same double as
    // val gives, much faster. False, value untouched, for any other text.
    // Inlined into the reader's loop whatever the compiler's estimate: readers
    // call it for every one of millions of numbers, and a call per number
    // made loading a model far slower.
    [[gnu::always_inline]] static bool plainDecimal(const char *text, std::size_t length, double &value)
    {
        const char *const end = text + length;
        return plainDecimalAt(
                   text, [end](const char *p) { return p < end; }, [end](const char *p) { return p == end; }, value)
            != nullptr;
    }
    // The same reading of a plain decimal that begins at text and ends where
    // ends(p) says, for a reader that would otherwise find the end first and
    // read the digits again: returns the position after it, or nullptr (value
    // untouched) where the text there is no plain decimal. inside(p) tells
    // whether p may be read; a reader whose bytes stop with an end can say
    // always. Inlined as plainDecimal is.
    template <class Inside, class Ends>
    [[gnu::always_inline]] static const char *plainDecimalAt(const char *p, Inside inside, Ends ends, double &value)
    {
        const bool negative = inside(p) && *p == '-';
        if (negative)
            ++p;
        std::uint64_t mantissa = 0;
        int digits = 0;
        while (inside(p) && static_cast<unsigned>(*p - '0') <= 9) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++digits;
            ++p;
        }
        int decimals = 0;
        if (inside(p) && *p == '.') {
            ++p;
            while (inside(p) && static_cast<unsigned>(*p - '0') <= 9) {
                mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
                ++decimals;
                ++p;
            }
        }
        if (!ends(p) || digits + decimals == 0 || digits + decimals > 19 || decimals > 22
            || mantissa > (std::uint64_t{1} << 53))
            return nullptr;
        const double v = static_cast<double>(mantissa) / PowersOfTen[decimals];
        value = negative ? -v : v;
        return p;
    }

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

private:
    // The integer and the power of ten are both exact doubles, so the one
    // division of plainDecimalAt rounds to the double nearest the decimal, as
    // reading it does. One table for every reader (a table inside the
    // template would be one per reader).
    static constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
};
