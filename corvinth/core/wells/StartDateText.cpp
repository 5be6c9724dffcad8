/*
 * Parses a start date text into day, month and year, and builds the message shown when the month
 * or day is out of range. Each part is read with truncatedInteger, so non-numbers and huge numbers
 * count as 0. The layout (year first, or day-first or month-first) is chosen before the year is
 * completed and the month is resolved.
 */
#include "corvinth/core/wells/StartDateText.h"

#include "corvinth/core/wells/CivilDays.h"
#include "corvinth/core/wells/IntegerText.h"

#include <QStringList>
#include <optional>

namespace corvinth {

namespace {

// A part that is no number, also one beyond the range of a double, counts
// as 0; so does one too large for a date.
std::int64_t truncatedInteger(const QString &text)
{
    // Parts beyond ±10^15 count as 0, keeping the year far inside what the later calendar checks
    // handle.
    constexpr std::int64_t largest = 1'000'000'000'000'000;
    const std::optional<std::int64_t> v = IntegerText::truncated(text);
    if (!v || *v > largest || *v < -largest)
        return 0;
    return *v;
}

std::int64_t monthByName(const QString &part)
{
    static const char *names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString p = part.trimmed();
    for (int i = 0; i < 12; ++i)
        if (p.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

} // namespace

StartDateText::Result StartDateText::parse(const QString &text, bool dayFirst, bool century1900,
                                           std::int64_t previousYear)
{
    Result res;
    QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() < 3)
        parts = text.split(QLatin1Char('-'));
    if (parts.size() < 3)
        return res;

    std::int64_t day = 0, month = 0, year = 0;
    QString monthPart;
    // A first part of 100 or more is a year whatever dayFirst says: "2021/03/04" is 4 March 2021.
    if (truncatedInteger(parts.at(0)) >= 100) {
        year = truncatedInteger(parts.at(0));
        monthPart = parts.at(1);
        day = truncatedInteger(parts.at(2));
    } else {
        monthPart = dayFirst ? parts.at(1) : parts.at(0);
        day = truncatedInteger(dayFirst ? parts.at(0) : parts.at(1));
        year = truncatedInteger(parts.at(2));
        // This also covers 0 and negative years. "03/04/25" with century1900 false gives 2025;
        // with previousYear 2030 it becomes 2125.
        if (year <= 99) {
            year += century1900 ? 1900 : 2000;
            if (year < previousYear)
                year += 100;
        }
    }
    month = truncatedInteger(monthPart);
    // A name such as "Mar" reads as 0 numerically, so the short-name table is tried and gives 3.
    if (month == 0)
        month = monthByName(monthPart);

    // Months are checked first, so daysInMonth only sees 1..12. "29/02/2023" fails because
    // February 2023 has 28 days.
    if (month < 1 || month > 12 || day < 1 || day > CivilDays::daysInMonth(year, month)) {
        res.outOfRange = true;
        return res;
    }
    res.day = day;
    res.month = month;
    res.year = year;
    return res;
}

QString StartDateText::outOfRangeMessage(const QString &text, const QString &wellName)
{
    return QStringLiteral("The start date \"%1\" of well %2 has a month or day out of range. "
                          "The well keeps the start date 01/01/2000; correct it in the start-date fields.")
        .arg(text, wellName);
}

} // namespace corvinth
