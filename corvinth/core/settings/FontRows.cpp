/*
 * Builds the font list rows and finds the row of "System" in them.
 */
#include "corvinth/core/settings/FontRows.h"

#include <algorithm>

namespace corvinth {

QStringList FontRows::build(const QStringList &families)
{
    QStringList rows = families;
    // "SmallSystem" is appended even when the families already name it.
    rows << QStringLiteral("SmallSystem");
    const bool hasSystem = std::any_of(rows.cbegin(), rows.cend(), [](const QString &r) {
        return r.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0;
    });
    if (!hasSystem)
        rows << QStringLiteral("System");
    // Names that differ only in letter case keep their input order.
    std::stable_sort(rows.begin(), rows.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

int FontRows::systemRow(const QStringList &rows)
{
    // The loop overwrites found on each match, so the last match wins.
    int found = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
            found = i;
    return found;
}

} // namespace corvinth
