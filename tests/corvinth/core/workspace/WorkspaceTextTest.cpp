/*
 * Checks the number, flag, colour and text conversions used for the workspace file's fields. The
 * double writer must produce the same text as NumberText::str, and that text must read back to the
 * same double, over a fixed table and 200,000 seeded random values. parseDouble and parseInteger
 * are held to a strict grammar. parseInteger reads whole numbers exactly from the written digits,
 * whatever the spelling, and refuses anything outside the 64-bit range. Flags, hex colours and
 * comma-escaped texts are written and read back.
 */
#include "corvinth/core/workspace/WorkspaceText.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using corvinth::WorkspaceText;

namespace {

// Appends to an empty string, so the result is exactly the text appendDouble gives for v.
std::string dbl(double v)
{
    std::string s;
    WorkspaceText::appendDouble(s, v);
    return s;
}

} // namespace

// The data block's fast conversion must give the program's one number text.
TEST(WorkspaceText, DoubleTextIsTheDefaultNumberTextAndReadsBackExactly)
{
    // Signed zeros, subnormals, the largest double, NaN and both infinities sit beside values at
    // and just next to 1e-6, 1e15 and 1e21. Any change of written form near those powers is
    // therefore compared.
    const double table[] = {0.0, -0.0, 1.0, -1.0, 0.1, 0.25, 1500.0, -0.0004, 1e-6, 1e-7, 1.5e-8, 123456.789,
                            1e15, 1e15 + 1, 999999999999999.9, 1e20, 1e21, 1.7976931348623157e308,
                            5e-324, -2.2250738585072014e-308, 0.30000000000000004, 30.5, 2.0 / 3.0,
                            std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), std::nextafter(1e-6, 0.0),
                            std::nextafter(1e15, 0.0), 1e15 + 0.5, std::nextafter(1e21, 0.0), 123456789012345.67,
                            -4503599627370495.5, 0.1 + 0.2, 1.0 / 3.0 * 1e-5};
    for (double v : table)
        EXPECT_EQ(QString::fromStdString(dbl(v)), NumberText::str(v)) << v;

    // A fixed seed makes every run test the same 200,000 values.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> scale(-30, 30);
    for (int i = 0; i < 200000; ++i) {
        // Odd i reinterprets 64 random bits as a double, which reaches NaNs, infinities and
        // subnormals. Even i takes 10^x for x in [-30, 30), negated when i is a multiple of 4.
        double v = i % 2 ? std::bit_cast<double>(rng()) : std::pow(10.0, scale(rng)) * (i % 4 == 0 ? -1 : 1);
        // Every seventh value is rounded, so whole numbers of every size are covered as well.
        if (i % 7 == 0)
            v = std::round(v);
        const std::string text = dbl(v);
        ASSERT_EQ(QString::fromStdString(text), NumberText::str(v)) << v;
        double back = 0;
        ASSERT_TRUE(WorkspaceText::parseDouble(text, back)) << text;
        // NaN never equals itself, so a NaN only has to read back as some NaN.
        if (std::isnan(v))
            ASSERT_TRUE(std::isnan(back));
        else
            ASSERT_EQ(back, v == 0 ? 0.0 : v) << text;
    }
}

// parseDouble accepts NaN and INF, which parseInteger refuses. Both refuse surrounding text,
// spaces, a plus sign, hex, and a double that overflows, such as 1e400. parseInteger cuts
// fractions toward zero from the written digits, so "9223372036854775807.5" still gives the
// maximum, while "9223372036854775808.0" is refused.
TEST(WorkspaceText, FieldReadingIsStrictWhereANumberBelongs)
{
    struct Case
    {
        const char *text;
        bool isNumber;
        bool isInteger;
        std::int64_t integer;
    };
    const Case cases[] = {
        {"29", true, true, 29},
        {"-2", true, true, -2},
        {"18.6", true, true, 18},
        {"-2.9", true, true, -2},
        {"1e3", true, true, 1000},
        {"9223372036854775807", true, true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", true, true, std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775809", true, false, 0}, // not the lowest number
        {"9223372036854775808", true, false, 0},
        {"1e19", true, false, 0},
        // Whole numbers with a point or an exponent read exactly, and a
        // fraction is cut toward zero from the written digits, not from the
        // double nearest to them.
        {"-9223372036854775809.", true, false, 0},
        {"-9.223372036854775809e18", true, false, 0},
        {"-92233720368547758.09e2", true, false, 0},
        {"-9223372036854775808.", true, true, std::numeric_limits<std::int64_t>::min()},
        {"-9.223372036854775808e18", true, true, std::numeric_limits<std::int64_t>::min()},
        {"-9223372036854775808.9", true, true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775807.5", true, true, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775807.0", true, true, std::numeric_limits<std::int64_t>::max()},
        {"9.223372036854775807e18", true, true, std::numeric_limits<std::int64_t>::max()},
        {"922337203685477580.7E1", true, true, std::numeric_limits<std::int64_t>::max()},
        {"9223372036854775808.0", true, false, 0},
        {"9.223372036854775808e+18", true, false, 0},
        {"9007199254740993.", true, true, 9007199254740993}, // 2^53 + 1, no double
        {"900719925474099.3e1", true, true, 9007199254740993},
        {"0.9999999999999999999", true, true, 0},
        {"-0.99999999999999999999", true, true, 0},
        {"12345678901234567890e-3", true, true, 12345678901234567},
        {"0.000000000000000000000000123e27", true, true, 123},
        {"000000000000000000000000000042", true, true, 42},
        {"0e999999", true, true, 0},
        {".5", true, true, 0},
        {"7.", true, true, 7},
        {"1E2", true, true, 100},
        {"NaN", true, false, 0},
        {"INF", true, false, 0},
        {"", false, false, 0},
        {"abc", false, false, 0},
        {"12 ft", false, false, 0},
        {" 12", false, false, 0},
        {"12,", false, false, 0},
        {"+5", false, false, 0},
        {"0x10", false, false, 0},
        {"1e400", false, false, 0},
    };
    for (const Case &c : cases) {
        double d = 0;
        std::int64_t i = 0;
        EXPECT_EQ(WorkspaceText::parseDouble(c.text, d), c.isNumber) << c.text;
        EXPECT_EQ(WorkspaceText::parseInteger(c.text, i), c.isInteger) << c.text;
        // The integer is compared only when it was accepted. On refusal, the test requires nothing
        // of the output.
        if (c.isInteger) {
            EXPECT_EQ(i, c.integer) << c.text;
        }
    }
}

// Any 64-bit number, written with its point moved by an exponent and a
// fraction after it, reads back as itself; one past either end is refused.
TEST(WorkspaceText, WholeNumbersReadExactlyInEverySpelling)
{
    // A fixed seed keeps the 100,000 spellings the same on every run.
    std::mt19937_64 rng(47);
    // The digits as mantissa "e" exponent, the mantissa followed by fraction
    // digits worth less than one unit.
    auto spell = [&](std::string digits, bool negative) {
        // e runs from -5 to 24. For e >= 0, the point is placed e digits from the end, zero-padded
        // so at least one digit stays before it. Digits "12345" with e = 2 give "123.45e2".
        const int e = static_cast<int>(rng() % 30) - 5;
        std::string mantissa;
        if (e >= 0) {
            if (digits.size() <= static_cast<std::size_t>(e))
                digits.insert(0, static_cast<std::size_t>(e) + 1 - digits.size(), '0');
            const std::size_t point = digits.size() - static_cast<std::size_t>(e);
            mantissa = digits.substr(0, point) + "." + digits.substr(point);
        } else {
            // For a negative e, the digits gain -e zeros and a point. With e = -3, "12345" becomes
            // "12345000.e-3".
            mantissa = digits + std::string(static_cast<std::size_t>(-e), '0') + ".";
        }
        // Half the time extra digits follow the mantissa, adding less than one unit. "123.45e2"
        // becomes, for example, "123.45987e2", which is 12345.987 and must cut back to 12345.
        if (rng() % 2)
            mantissa += std::to_string(rng() % 100000);
        return (negative ? "-" : "") + mantissa + "e" + std::to_string(e);
    };
    for (int i = 0; i < 100000; ++i) {
        // Shifting right by 1 to 63 clears the sign bit and spreads the magnitudes from 0 up to
        // the 64-bit maximum.
        const auto v = static_cast<std::int64_t>(rng() >> (1 + rng() % 63));
        const bool negative = rng() % 2;
        const std::int64_t expected = negative ? -v : v;
        // Zero is never given a minus sign, so "-0" spellings are not produced.
        const std::string text = spell(std::to_string(v), negative && v != 0);
        std::int64_t back = 0;
        ASSERT_TRUE(WorkspaceText::parseInteger(text, back)) << text;
        ASSERT_EQ(back, expected) << text;
    }
    // The two numbers one past each end of the range, each spelled 1000 ways, must all be refused.
    for (const char *outside : {"9223372036854775808", "-9223372036854775809"}) {
        for (int i = 0; i < 1000; ++i) {
            const bool negative = outside[0] == '-';
            // The minus sign is stripped from the digits and passed to spell separately, as for
            // the numbers inside the range.
            const std::string text = spell(outside + (negative ? 1 : 0), negative);
            std::int64_t back = 0;
            ASSERT_FALSE(WorkspaceText::parseInteger(text, back)) << text;
        }
    }
}

TEST(WorkspaceText, FlagsColoursAndTexts)
{
    std::string s;
    WorkspaceText::appendFlag(s, true);
    s += ' ';
    WorkspaceText::appendFlag(s, false);
    s += ' ';
    // Colours are written as six upper-case hex digits, zero-padded, so 0x00A0B becomes "000A0B".
    WorkspaceText::appendColor(s, 0xFFFFFF);
    s += ' ';
    WorkspaceText::appendColor(s, 0x00A0B);
    EXPECT_EQ(s, "True False FFFFFF 000A0B");

    EXPECT_TRUE(WorkspaceText::parseFlag("True"));
    // parseFlag ignores case but needs the whole text to match: a trailing space or an empty text
    // is false.
    EXPECT_TRUE(WorkspaceText::parseFlag("tRUE"));
    EXPECT_FALSE(WorkspaceText::parseFlag("False"));
    EXPECT_FALSE(WorkspaceText::parseFlag("True "));
    EXPECT_FALSE(WorkspaceText::parseFlag(""));

    PlotColor c = 0;
    EXPECT_TRUE(WorkspaceText::parseColor("000A0B", c));
    EXPECT_EQ(c, 0x000A0Bu);
    // Fewer than six digits and lower-case hex are accepted. Seven digits, non-hex letters, a
    // sign, or a leading '#' are refused.
    EXPECT_TRUE(WorkspaceText::parseColor("ff", c));
    EXPECT_EQ(c, 0xFFu);
    for (const char *bad : {"", "1234567", "GG0000", "-1", "#FFFFFF"})
        EXPECT_FALSE(WorkspaceText::parseColor(bad, c)) << bad;

    // A text with commas keeps its field: each comma travels as the marker.
    const QString text = QStringLiteral("Nord,Süd, 7°,");
    std::string field;
    // Each comma becomes "_#x_", so a text can never split a comma-separated record. Non-ASCII
    // characters pass through as UTF-8.
    WorkspaceText::appendText(field, text);
    EXPECT_EQ(field.find(','), std::string::npos);
    EXPECT_EQ(QString::fromUtf8(field.c_str()), QStringLiteral("Nord_#x_Süd_#x_ 7°_#x_"));
    // parseText turns each marker back into a comma, restoring the original text, trailing comma
    // included.
    EXPECT_EQ(WorkspaceText::parseText(field), text);
}
