#pragma once

#include <cstdint>
#include <optional>

namespace corvinth {

// Calendar dates as plain day arithmetic on (year, month, day): no clock and
// no time zone. Months and days outside their range roll over like a
// calendar's fields (month 13 is January of the next year, day 0 the last
// day of the month before).
class CivilDays
{
public:
    // Days since 1 January 1970 (proleptic Gregorian calendar); none when
    // the count lies beyond the 64-bit range.
    static std::optional<std::int64_t> daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);
    // Whole days from the first date to the second (negative when the second
    // is earlier); none when the count lies beyond the 64-bit range.
    static std::optional<std::int64_t> between(std::int64_t y1, std::int64_t m1, std::int64_t d1, std::int64_t y2,
                                               std::int64_t m2, std::int64_t d2);
    static bool isLeapYear(std::int64_t year);
    // 28..31 for months 1..12, 0 otherwise.
    static int daysInMonth(std::int64_t year, std::int64_t month);
};

} // namespace corvinth
