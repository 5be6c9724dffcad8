#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
