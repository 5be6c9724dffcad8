/*
 * Builds one notice text from the headline and the columns whose count is above zero, in index
 * order. After ten listed columns, the rest are only counted in a closing line; with no counted
 * column the result is empty.
 */
#include "sandrill/core/import/NotNumbersNotice.h"

namespace sandrill {

QString NotNumbersNotice::text(const QString &headline, const std::vector<Column> &columns, const QStringList &names)
{
    constexpr int listed = 10;
    QStringList lines{headline};
    int shown = 0, more = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column &cells = columns[c];
        if (cells.count == 0)
            continue;
        if (shown == listed) {
            ++more;
            continue;
        }
        ++shown;
        // One pass over the texts: a "%" in a name or a cell stays as it is.
        lines << QStringLiteral("Column %1 (%2): %3 value(s), the first %4: %5")
                     .arg(QString::number(c), names.value(static_cast<qsizetype>(c)), QString::number(cells.count),
                          cells.place, cells.quoted);
    }
    // A headline with no column under it is no notice.
    if (shown == 0)
        return {};
    if (more > 0)
        lines << QStringLiteral("and %1 more column(s).").arg(more);
    return lines.join(QLatin1Char('\n'));
}

} // namespace sandrill
