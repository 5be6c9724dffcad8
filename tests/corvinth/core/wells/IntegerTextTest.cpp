#include "corvinth/core/wells/IntegerText.h"

#include <QString>

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace corvinth;

// A whole number read from a field: the leading number cut toward zero, read
// from the digits typed, and none where that number lies beyond the range of a
// double or its whole part beyond the 64-bit range, so no number nobody typed
// (the end of the range) ever stands in for it. At both ends of the range the
// double nearest to the text would be wrong: 2^63 - 1 reads as 2^63, and
// -2^63 - 1 .. -2^63 - 1024 read as -2^63.
TEST(IntegerText, WholeNumbersReadExactlyToBothEndsOfThe64BitRange)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct
    {
        const char *text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"12.9", 12},
        {"-3.7", -3},
        {"12 days", 12},
        {" +7.5e1 days", 75},
        {"\t-.5", 0},
        {"3e", 3},
        {"abc", 0},
        {"", 0},
        // The top of the range.
        {"9.2233720368547748e18", 9223372036854774800}, // its double is 9223372036854774784
        {"9223372036854775807", kMax},
        {"9223372036854775807.99 days", kMax},
        {"9.223372036854775807e18", kMax},
        {"9223372036854775296", 9223372036854775296},
        {"9223372036854775295", 9223372036854775295},
        {"9223372036854775808", std::nullopt},
        {"9.223372036854775808e18", std::nullopt},
        {"9.3e18", std::nullopt},
        // The bottom of the range.
        {"-9223372036854775808", kMin},
        {"-9223372036854775808.9", kMin},
        {"-9223372036854775807", kMin + 1},
        {"-9223372036854775809", std::nullopt},
        {"-9.223372036854775809e18", std::nullopt},
        {"-0009223372036854775809.5", std::nullopt},
        {"-9223372036854776832", std::nullopt}, // -2^63 - 1024
        {"-9.3e18", std::nullopt},
        // Far beyond.
        {"1e40", std::nullopt},
        {"-1e40 days", std::nullopt},
        {"1e300", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntegerText::truncated(QString::fromLatin1(c.text)), c.value) << c.text;
}

// A delay or a distance, kept per pair cut to whole days or units, is a
// number only where the number computed with stays inside the 64-bit range:
// from 2^63 - 512 on the nearest double is 2^63, which the count cannot hold.
TEST(IntegerText, PairCountsStayInsideThe64BitRangeAsComputed)
{
    const struct
    {
        const char *text;
        std::optional<double> value;
    } cases[] = {
        {"6", 6},
        {"12.9 days", 12.9},
        {"abc", 0},
        {"9223372036854775295", 9223372036854774784.0},
        {"-9223372036854775295", -9223372036854774784.0},
        {"9223372036854775296", std::nullopt},
        {"9223372036854775807", std::nullopt},
        {"-9223372036854775808", std::nullopt},
        {"9.3e18", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntegerText::countValue(QString::fromLatin1(c.text)), c.value) << c.text;
}
