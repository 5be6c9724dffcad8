#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(NumberText, ValReadsTheLeadingNumber)
{
    const struct { const char *text; double value; } cases[] = {
        {"12 ft", 12},   {"abc", 0},       {"", 0},         {"  -3.5e2x", -350}, {"+7", 7},
        {".5", 0.5},     {"5.", 5},        {"1e", 1},       {"1e+", 1},          {"-", 0},
        {"0.2", 0.2},    {"-999.25", -999.25}, {"1,5", 1},  {"2650", 2650},      {"\t4", 4},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(NumberText::val(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumberText, StrIsShortestRoundTrip)
{
    EXPECT_EQ(NumberText::str(0.2), "0.2");
    EXPECT_EQ(NumberText::str(1500), "1500");
    EXPECT_EQ(NumberText::str(-999.25), "-999.25");
    EXPECT_EQ(NumberText::str(-0.0), "0");
    const struct { double value; const char *text; } layout[] = {
        {0.0001, "0.0001"}, {-0.0004, "-0.0004"}, {1e10, "10000000000"}, {123.456, "123.456"},
        {1e-7, "1e-7"}, {1.5e-8, "1.5e-8"}, {1e21, "1e+21"}, {2.5e20, "250000000000000000000"},
        {0.000123, "0.000123"}, {1e-6, "0.000001"}, {100, "100"}, {-7.25, "-7.25"},
    };
    for (const auto &c : layout)
        EXPECT_EQ(NumberText::str(c.value), c.text) << c.text;
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 6.02214076e23, 1e-300, -123456.789})
        EXPECT_EQ(NumberText::val(NumberText::str(v)), v);
}

TEST(NumberText, ValOutOfRangeAndSubnormals)
{
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    const std::string zeros(400, '0');
    const struct { std::string text; double value; } cases[] = {
        // Overflow reads as the largest double, with its sign.
        {"1e309", max},
        {"-1e309", -max},
        {"1.7976931348623159e308", max},
        {"1e999999999999999999999", max},
        {"1" + zeros + "e-1", max},              // 1e399 written with a negative exponent
        {"-1" + zeros + ".5e-80", -max},
        {"0.0001e313", max},
        // Underflow reads as 0, and only below the smallest subnormal.
        {"1e-330", 0},
        {"-1e-330", -0.0},
        {"2e-324", 0},
        {"1e-999999999999999999999", 0},
        {"0." + zeros + "1e1", 0},                // 1e-400 written with a positive exponent
        {"0." + zeros + "1e+70", 0},
        {"10000e-328", 0},
        // Subnormals and the range edges read exactly (rounded to the nearest double).
        {"4.9406564584124654e-324", tiny},
        {"-4.9406564584124654e-324", -tiny},
        {"3e-324", tiny},
        {"2.2250738585072009e-308", 2.2250738585072009e-308},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"1.7976931348623157e308", max},
        {"1e-320", 1e-320},
        // Long mantissas on both sides of the point, in range.
        {"0." + std::string(300, '0') + "49406564584124654e-23", tiny},
        {"0." + zeros + "25e402", 25},
        {"25" + zeros + "e-400", 25},
        {"123456789012345678901234567890.123456789e-10", 12345678901234567890.1234567890123456789},
        {"0." + zeros, 0},
        {"000" + zeros + "1.5", 1.5},
    };
    for (const auto &c : cases) {
        const double v = NumberText::val(QString::fromStdString(c.text));
        EXPECT_EQ(v, c.value) << c.text.substr(0, 60);
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text.substr(0, 60);
    }
}

TEST(NumberText, ReadoutShowsAtMostSevenSignificantDigits)
{
    const struct { double value; const char *text; } cases[] = {
        {1078.4476123, "1078.448"}, {0.1 + 0.2, "0.3"},        {-1234.56789, "-1234.568"}, {2.5, "2.5"},
        {12345678.9, "12345680"},   {1.23456789e25, "1.234568e+25"}, {0.000123456789, "0.0001234568"},
        {9999999.5, "10000000"},    {-1e-9, "-1e-9"},          {0, "0"},                   {-1001, "-1001"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NumberText::readout(c.value), c.text) << c.text;
    EXPECT_EQ(NumberText::readout(std::numeric_limits<double>::quiet_NaN()), "NaN");
}
