#include "corvinth/core/wells/CivilDays.h"

#include <limits>

namespace corvinth {

namespace {
// Typed years, months and days can be any 64-bit number: the day count is
// worked out in 128 bits, where it cannot overflow. A count beyond the 64-bit
// range is none: held at the end of the range it would be a number of days
// nobody typed.
using Wide = __int128;

Wide floorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

Wide wideDaysFromCivil(Wide year, Wide month, Wide day)
{
    // Roll the month into 1..12 first, then count days from the 1st.
    const Wide m0 = month - 1;
    Wide y = year + floorDiv(m0, 12);
    const Wide m = m0 - floorDiv(m0, 12) * 12 + 1;
    // Days of the 1st of that month (algorithm on March-based years).
    y -= m <= 2 ? 1 : 0;
    const Wide era = floorDiv(y, 400);
    const Wide yoe = y - era * 400;
    const Wide mp = (m + 9) % 12;
    const Wide doy = (153 * mp + 2) / 5;
    const Wide doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

std::optional<std::int64_t> held(Wide days)
{
    constexpr Wide lowest = std::numeric_limits<std::int64_t>::min();
    constexpr Wide highest = std::numeric_limits<std::int64_t>::max();
    if (days < lowest || days > highest)
        return std::nullopt;
    return static_cast<std::int64_t>(days);
}
} // namespace

std::optional<std::int64_t> CivilDays::daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return held(wideDaysFromCivil(year, month, day));
}

std::optional<std::int64_t> CivilDays::between(std::int64_t y1, std::int64_t m1, std::int64_t d1, std::int64_t y2,
                                               std::int64_t m2, std::int64_t d2)
{
    return held(wideDaysFromCivil(y2, m2, d2) - wideDaysFromCivil(y1, m1, d1));
}

bool CivilDays::isLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int CivilDays::daysInMonth(std::int64_t year, std::int64_t month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

} // namespace corvinth
