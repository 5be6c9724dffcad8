/*
 * Checks StartDateText::parse, which splits a start-date text into day, month and year using a
 * day-first flag, a two-digit-year rule and a previous year. It also checks CivilDays, which
 * counts days between dates, rolls out-of-range fields into neighbouring months and years, and
 * gives no value once a count leaves the 64-bit range.
 */
#include "corvinth/core/wells/CivilDays.h"
#include "corvinth/core/wells/StartDateText.h"

#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace corvinth;

TEST(StartDateTest, DateTexts)
{
    struct Case
    {
        const char *text;
        bool dayFirst, c1900;
        std::int64_t previousYear;
        std::int64_t day, month, year;
        bool outOfRange;
    };
    // "03/05/2019" reads as 3 May by default and 5 March when day-first. "98" reads as 1998 after
    // previous year 1900 but 2098 after 2003. "00" reads as 1900 or 2000 depending on the previous
    // year, and always 2000 when c1900 is false. Texts that do not split into three parts give 1
    // January 2000 with no flag. Impossible dates and unknown month names give the same date with
    // outOfRange set. Fields past the third are ignored.
    const Case cases[] = {
        {"03/05/2019", false, true, 1900, 5, 3, 2019, false},
        {"03/05/2019", true, true, 1900, 3, 5, 2019, false},
        {"05-Mar-98", true, true, 1900, 5, 3, 1998, false},
        {"05-Mar-98", true, true, 2003, 5, 3, 2098, false},
        {"Mar/05/98", false, true, 1900, 5, 3, 1998, false},
        {"mar/05/98", false, false, 1900, 5, 3, 2098, false}, // lower-case name; 2000s
        {"2019-05-01", false, true, 1900, 1, 5, 2019, false},
        {"1/31/00", false, true, 1900, 31, 1, 1900, false},
        {"1/31/00", false, true, 1950, 31, 1, 2000, false},
        {"1/31/00", false, false, 1900, 31, 1, 2000, false},
        {"01/02/2020/extra", false, true, 1900, 2, 1, 2020, false},
        {"", false, true, 1900, 1, 1, 2000, false},
        {"2019", false, true, 1900, 1, 1, 2000, false},
        {"01.02.2019", false, true, 1900, 1, 1, 2000, false},
        {"13/45/2019", false, true, 1900, 1, 1, 2000, true},
        {"02/30/2019", false, true, 1900, 1, 1, 2000, true},
        {"02/29/2020", false, true, 1900, 29, 2, 2020, false},
        {"Foo/05/2019", false, true, 1900, 1, 1, 2000, true},
    };
    for (const Case &c : cases) {
        const auto r = StartDateText::parse(QString::fromUtf8(c.text), c.dayFirst, c.c1900, c.previousYear);
        EXPECT_EQ(r.day, c.day) << c.text;
        EXPECT_EQ(r.month, c.month) << c.text;
        EXPECT_EQ(r.year, c.year) << c.text << " prev " << c.previousYear;
        EXPECT_EQ(r.outOfRange, c.outOfRange) << c.text;
    }
    // The message names the well in the form "well <name>".
    EXPECT_TRUE(StartDateText::outOfRangeMessage("13/45/2019", "Juliet").contains("well Juliet"));
}

TEST(StartDateTest, DayArithmetic)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case
    {
        std::int64_t y1, m1, d1, y2, m2, d2;
        std::optional<std::int64_t> days;
    };
    // Each result is the second date minus the first. For example, 1900 to 2000 is 100 × 365 plus
    // the 24 leap days 1904 through 1996, giving 36524. In the edge cases, 1969-12-31 sits at -1
    // and 1970-01-kMax at kMax - 1, a difference of exactly kMax; starting one day earlier, on
    // 12-30, needs kMax + 1 and gives none.
    const Case cases[] = {
        {2000, 1, 1, 2000, 1, 31, 30},
        {2000, 1, 31, 2000, 1, 1, -30},
        {1900, 1, 1, 2000, 1, 1, 36524},
        {2019, 2, 28, 2019, 3, 1, 1},
        {2020, 2, 28, 2020, 3, 1, 2},
        {1970, 1, 1, 1970, 1, 1, 0},
        // Out-of-range fields roll over silently.
        {2019, 12, 1, 2019, 13, 1, 31},  // month 13 = January 2020
        {2019, 3, 1, 2019, 3, 0, -1},    // day 0 = last day of February
        {2019, 1, 1, 2019, 0, 1, -31},   // month 0 = December 2018
        {2019, 1, 1, 2019, 1, 32, 31},
        // Typed fields can hold any 64-bit number: exact while the count
        // fits, none past it (never a count held at the end of the range).
        {2000, 1, 1, 10'000'000'000'002'000, 1, 1, 3'652'425'000'000'000'000},
        {1970, 1, kMax, 1970, 1, 1, -(kMax - 1)},
        {1969, 12, 31, 1970, 1, kMax, kMax},
        {1970, 1, 0, 1970, 1, kMin, kMin},
        {1969, 12, 30, 1970, 1, kMax, std::nullopt},
        {1970, 1, 1, 1970, 1, kMin, std::nullopt},
        {2024, 3, 1, kMax, 1, 1, std::nullopt},
        {kMax, 1, 1, 2024, 3, 1, std::nullopt},
        {2024, kMin, kMin, 2024, kMax, kMax, std::nullopt},
        {-15'000'000'000'000'000, 1, 1, 15'000'000'000'000'000, 1, 1, std::nullopt}, // each date counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(CivilDays::between(c.y1, c.m1, c.d1, c.y2, c.m2, c.d2), c.days)
            << c.y2 << "-" << c.m2 << "-" << c.d2;
    // daysFromCivil counts from 1970-01-01. 2000-03-01 is 10957 days for the years 1970–1999 plus
    // 31 + 29 for January and the leap February, giving 11017.
    EXPECT_EQ(CivilDays::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(CivilDays::daysFromCivil(2000, 3, 1), 11017);
    EXPECT_EQ(CivilDays::daysFromCivil(1970, 1, kMax), kMax - 1);
    // February adds 31 days to the kMax - 1 above, which overflows, so the result is none.
    EXPECT_EQ(CivilDays::daysFromCivil(1970, 2, kMax), std::nullopt);
    // About 1.5e16 years × 365.2425 ≈ 5.5e18 days still fits; 1e17 years would need about 3.7e19,
    // which does not.
    EXPECT_NE(CivilDays::daysFromCivil(15'000'000'000'000'000, 1, 1), std::nullopt);
    EXPECT_EQ(CivilDays::daysFromCivil(100'000'000'000'000'000, 1, 1), std::nullopt);
}
