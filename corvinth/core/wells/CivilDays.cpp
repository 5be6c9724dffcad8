#include "corvinth/core/wells/CivilDays.h"

namespace corvinth {

namespace {
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
} // namespace

std::int64_t CivilDays::daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day)
{
    // Roll the month into 1..12 first, then count days from the 1st.
    const std::int64_t m0 = month - 1;
    std::int64_t y = year + floorDiv(m0, 12);
    const std::int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    // Days of the 1st of that month (algorithm on March-based years).
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (m + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + (day - 1);
}

std::int64_t CivilDays::between(std::int64_t y1, std::int64_t m1, std::int64_t d1, std::int64_t y2, std::int64_t m2,
                                std::int64_t d2)
{
    return daysFromCivil(y2, m2, d2) - daysFromCivil(y1, m1, d1);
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
