#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

TEST(NumberText, ValSaysHowFarTheLeadingNumberReaches)
{
    const struct { const char *text; std::size_t used; } cases[] = {
        {"12", 2},     {"12 ft", 2},   {"12:30", 2},  {"01-Jan-20", 2}, {"5,150.5", 1}, {"1e3", 3},
        {"1e", 1},     {"1e+", 1},     {"2.5E-3", 6}, {"+2", 2},        {"-.5", 3},     {"5.", 2},
        {" 7", 2},     {"1.2.3", 3},   {"abc", 0},    {"-", 0},         {".", 0},       {"", 0},
        {"-999.25", 7},
        // Beyond the range of a double: no number to a reader of outside input
        // (the value stays val's saturated one).
        {"1e999", 0},  {"-1e400", 0},   {"1e-400", 0}, {"2e-324", 0},
        // A zero with any exponent and a subnormal are numbers.
        {"0e-999", 6}, {"1e-310", 6},   {"4.9406564584124654e-324", 23},
    };
    for (const auto &c : cases) {
        std::size_t used = 99;
        const double value = NumberText::val(c.text, std::strlen(c.text), used);
        EXPECT_EQ(used, c.used) << c.text;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(value),
                  std::bit_cast<std::uint64_t>(NumberText::val(c.text, std::strlen(c.text))))
            << c.text;
    }
}

TEST(NumberText, ReadsWholeAsNumberTakesOnlyATextThatIsOneNumberWithinRange)
{
    const std::string zeros(400, '0');
    const struct
    {
        std::string text;
        bool number;
        double value;
    } cases[] = {
        {"2210", true, 2210},
        {" 2210 ", true, 2210},
        {"\n2210\r\n", true, 2210}, // pasted into a cell
        {"\t-3.5e2\t", true, -350},
        {"+2", true, 2},
        {".5", true, 0.5},
        {"7.", true, 7},
        {"-0", true, -0.0},
        {"0e-999", true, 0},
        {"1e-310", true, 1e-310},
        {"1.7976931348623157e308", true, std::numeric_limits<double>::max()},
        {"0." + zeros + "25e402", true, 25}, // long, and past the short buffer of the text path
        {"12 ft", false, 0},
        {"5,150.5", false, 0},
        {"1.2.3", false, 0},
        {"1e", false, 0},
        {"n/a", false, 0},
        {"N/A", false, 0},
        {"#N/A", false, 0},
        {"nan", false, 0},
        {"inf", false, 0},
        {"-", false, 0},
        {"", false, 0},
        {"  ", false, 0},
        {"\v6001", false, 0},
        {"\f6001", false, 0},
        {"6001\v", false, 0},
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"1" + zeros, false, 0},
        {"1e-400", false, 0},
        {"0." + zeros + "1", false, 0},
        {"1.7976931348623159e308", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        double bytes = 7;
        EXPECT_EQ(NumberText::readsWholeAsNumber(c.text.data(), c.text.size(), bytes), c.number);
        double text = 7;
        EXPECT_EQ(NumberText::readsWholeAsNumber(QString::fromStdString(c.text), text), c.number);
        const double expected = c.number ? c.value : 7; // untouched when no number
        EXPECT_EQ(std::bit_cast<std::uint64_t>(bytes), std::bit_cast<std::uint64_t>(expected));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(text), std::bit_cast<std::uint64_t>(expected));
    }
    // Characters outside ASCII are never part of a number (a no-break space,
    // digits of other scripts).
    double value = 7;
    for (const char16_t *text : {u"\u00A02210", u"2210\u00A0", u"\u0662\u0662", u"\uFF11", u"2\u0301"})
        EXPECT_FALSE(NumberText::readsWholeAsNumber(QStringView(text), value));
    EXPECT_EQ(value, 7);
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

// Values with up to four decimals take a shorter route to their text; it
// must give exactly the shortest round-trip text, near its limits too.
TEST(NumberText, FourDecimalValuesMatchTheShortestText)
{
    auto shortestFixed = [](double v) {
        char buffer[400];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        return std::string(buffer, r.ptr);
    };
    auto text = [](double v) {
        char buffer[NumberText::MaxChars];
        return std::string(buffer, NumberText::toChars(buffer, v));
    };
    std::vector<double> values = {0.0001, 0.00005, 0.00015, 99999999999.9999, 1e11, 1e11 - 0.5, 0.1 + 0.2,
                                  5000.5, 0.0012, 1234.5678, 1e-4 * 3, 2.675, 123456789.1234, 0.3333};
    std::mt19937_64 gen(7);
    std::uniform_int_distribution<std::int64_t> units(1, 999999999999999);
    std::uniform_int_distribution<int> scale(0, 14);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    for (int i = 0; i < 200000; ++i) {
        // A decimal of up to 15 digits with 0 to 4 decimals, and an arbitrary double.
        const double ten = std::pow(10.0, scale(gen));
        values.push_back(std::round(static_cast<double>(units(gen)) / ten) / 1e4 * (i % 2 ? 1 : -1));
        values.push_back(any(gen));
    }
    for (double v : values) {
        if (std::fabs(v) < 1e-6 || std::fabs(v) >= 1e21)
            continue; // exponent form, covered above
        ASSERT_EQ(text(v), shortestFixed(v)) << shortestFixed(v);
        ASSERT_EQ(NumberText::val(QString::fromStdString(text(v))), v);
    }
}

TEST(NumberText, ValOutOfRangeAndSubnormals)
{
    constexpr double max = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    const std::string zeros(400, '0');
    const struct { std::string text; double value; bool beyond; } cases[] = {
        // Overflow reads as the largest double, with its sign.
        {"1e309", max, true},
        {"-1e309", -max, true},
        {"1.7976931348623159e308", max, true},
        {"1e999999999999999999999", max, true},
        {"1" + zeros + "e-1", max, true},              // 1e399 written with a negative exponent
        {"-1" + zeros + ".5e-80", -max, true},
        {"0.0001e313", max, true},
        // Underflow reads as 0, and only below the smallest subnormal.
        {"1e-330", 0, true},
        {"-1e-330", -0.0, true},
        {"2e-324", 0, true},
        {"1e-999999999999999999999", 0, true},
        {"0." + zeros + "1e1", 0, true},                // 1e-400 written with a positive exponent
        {"0." + zeros + "1e+70", 0, true},
        {"10000e-328", 0, true},
        // Subnormals and the range edges read exactly (rounded to the nearest double).
        {"4.9406564584124654e-324", tiny, false},
        {"-4.9406564584124654e-324", -tiny, false},
        {"3e-324", tiny, false},
        {"2.2250738585072009e-308", 2.2250738585072009e-308, false},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min(), false},
        {"1.7976931348623157e308", max, false},
        {"1e-320", 1e-320, false},
        // Long mantissas on both sides of the point, in range.
        {"0." + std::string(300, '0') + "49406564584124654e-23", tiny, false},
        {"0." + zeros + "25e402", 25, false},
        {"25" + zeros + "e-400", 25, false},
        {"123456789012345678901234567890.123456789e-10", 12345678901234567890.1234567890123456789, false},
        {"0." + zeros, 0, false},
        {"000" + zeros + "1.5", 1.5, false},
        // What begins with no number is not beyond range; what follows a
        // number does not bring it back into range.
        {"abc", 0, false},
        {"", 0, false},
        {" -", 0, false},
        {"e400", 0, false},
        {" -.5e-400 ft", -0.0, true},
        {"\t1e400,2", max, true},
        {"+1e400", max, true},
    };
    for (const auto &c : cases) {
        const double v = NumberText::val(QString::fromStdString(c.text));
        EXPECT_EQ(v, c.value) << c.text.substr(0, 60);
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text.substr(0, 60);
        EXPECT_EQ(NumberText::beyondRange(QString::fromStdString(c.text)), c.beyond) << c.text.substr(0, 60);
        // A typed field reads the same number, or none where it is beyond range.
        const auto typed = NumberText::typed(QString::fromStdString(c.text));
        EXPECT_EQ(typed.has_value(), !c.beyond) << c.text.substr(0, 60);
        if (typed) {
            EXPECT_EQ(*typed, c.value) << c.text.substr(0, 60);
        }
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

TEST(NumberText, PlainDecimalsReadAsValReadsThem)
{
    auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    auto plain = [](const std::string &text, double &value) {
        return NumberText::plainDecimal(text.data(), text.size(), value);
    };
    // Taken: the same double as val, the sign of a zero included.
    for (const char *text : {"0", "-0", "-0.0000", "12", "1234.5678", "-999.25", ".5", "5.", "0.1", "0.1234567890123456",
                             "9007199254740992", "-900719925474099.2", "0.0000000000000001", "000000000000000000.1"}) {
        double value = 7;
        EXPECT_TRUE(plain(text, value)) << text;
        EXPECT_TRUE(same(value, NumberText::val(text, std::strlen(text)))) << text;
    }
    // Left to val, value untouched: anything but a plain decimal of exact parts.
    for (const char *text : {"", "-", ".", "+1", " 1", "1 ", "1e5", "1.5x", "1,5", "inf", "--1", "1.2.3",
                             "9007199254740993", "0.30000000000000004", "1234567890123456789", "0.0000000000000000000001"}) {
        double value = 7;
        EXPECT_FALSE(plain(text, value)) << text;
        EXPECT_EQ(value, 7) << text;
    }
    // Random decimals of every length up to the limits, against the exact reading.
    std::mt19937_64 gen(5);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(gen() % 15); // below 2^53 however the point falls
        const int decimals = static_cast<int>(gen() % static_cast<std::uint64_t>(digits + 1));
        std::string text = gen() % 2 ? "-" : "";
        std::string number;
        for (int d = 0; d < digits; ++d)
            number += static_cast<char>('0' + gen() % 10);
        number.insert(number.size() - static_cast<std::size_t>(decimals), decimals > 0 ? "." : "");
        text += number;
        double value = 0;
        ASSERT_TRUE(plain(text, value)) << text;
        double exact = 0;
        std::from_chars(text.data(), text.data() + text.size(), exact);
        ASSERT_TRUE(same(value, exact)) << text;
    }
}

TEST(NumberText, EveryReadingOfADecimalGivesStrtodsDouble)
{
    // Each way readers take a decimal (a bounded cell, a cell scanned to the
    // comma that ends it, a whole cell, the lenient reading) gives the double
    // strtod gives, bit for bit, on cells as logs, models and workbooks hold
    // them and on random ones of every length.
    auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    auto check = [&](const std::string &text) {
        const double expected = std::strtod(text.c_str(), nullptr);
        double bounded = 7, scanned = 7, whole = 7;
        ASSERT_TRUE(NumberText::plainDecimal(text.data(), text.size(), bounded)) << text;
        const std::string cell = text + ",";
        const char *after = NumberText::plainDecimalAt(
            cell.data(), [](const char *) { return true; }, [](const char *p) { return *p == ','; }, scanned);
        ASSERT_EQ(after, cell.data() + text.size()) << text;
        ASSERT_TRUE(NumberText::readsWholeAsNumber(text.data(), text.size(), whole)) << text;
        EXPECT_EQ(bits(bounded), bits(expected)) << text;
        EXPECT_EQ(bits(scanned), bits(expected)) << text;
        EXPECT_EQ(bits(whole), bits(expected)) << text;
        EXPECT_EQ(bits(NumberText::val(text.data(), text.size())), bits(expected)) << text;
    };
    for (const char *text : {"-999.2500", "-999.25", "5000.5", "12345.6789", "0.0001", "-0.0001", "0.1", "0.2", "0.3",
                             "2.675", "1.005", "100.0000", "450359962737049.5", "0.1234567890123456", "-0"})
        check(text);
    std::mt19937_64 gen(77);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(gen() % 15);
        const int decimals = static_cast<int>(gen() % static_cast<std::uint64_t>(digits + 1));
        std::string text = gen() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + gen() % 10);
        if (decimals > 0)
            text.insert(text.size() - static_cast<std::size_t>(decimals), ".");
        check(text);
        if (HasFatalFailure())
            return;
    }
}
