#pragma once

#include <QString>
#include <cstdint>

namespace corvinth {

// Reads a well's production start date from the date text of its first
// history record: three parts split at "/" (or else at "-"); day and month in
// the order the analysis window's format choice says, or year, month, day
// when the first part is a year (100 or more); a month may be a short name
// ("Mar"); two-digit years get the chosen century, and another 100 years when
// that puts the well before the well stored before it.
class StartDateText
{
public:
    static constexpr std::int64_t DefaultDay = 1;
    static constexpr std::int64_t DefaultMonth = 1;
    static constexpr std::int64_t DefaultYear = 2000;

    struct Result
    {
        std::int64_t day = DefaultDay;
        std::int64_t month = DefaultMonth;
        std::int64_t year = DefaultYear;
        bool outOfRange = false; // month or day outside the calendar: the default date is kept
    };

    static Result parse(const QString &text, bool dayFirst, bool century1900, std::int64_t previousYear);

    // "The start date ... of well NAME ..." for a date with a month or day out of range.
    static QString outOfRangeMessage(const QString &text, const QString &wellName);
};

} // namespace corvinth
