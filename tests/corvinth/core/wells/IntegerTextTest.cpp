#include "corvinth/core/wells/IntegerText.h"

#include <QString>

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace corvinth;

// A whole number read from a field: the leading number cut toward zero, and
// none where that number lies beyond the range of a double or its whole part
// beyond the 64-bit range, so no number nobody typed (the end of the range)
// ever stands in for it.
TEST(IntegerText, WholeNumbersBeyondThe64BitRangeAreNone)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct
    {
        const char *text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"12.9", 12},
        {"-3.7", -3},
        {"12 days", 12},
        {"abc", 0},
        {"", 0},
        {"9.2233720368547748e18", 9223372036854774784},
        {"-9223372036854775808", kMin},
        {"9223372036854775807", std::nullopt}, // reads as the double 2^63
        {"9.3e18", std::nullopt},
        {"-9.3e18", std::nullopt},
        {"1e40", std::nullopt},
        {"-1e40 days", std::nullopt},
        {"1e300", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IntegerText::truncated(QString::fromLatin1(c.text)), c.value) << c.text;
}
