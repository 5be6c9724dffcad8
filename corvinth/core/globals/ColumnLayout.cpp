/*
 * Builds the 30 offered names: the 15 data names, then each of them wrapped as "d(name)/dt" in the
 * same order. The name of column k is therefore at position k - 1, for example "Oil Prod" at 0 and
 * "d(Oil Prod)/dt" at 15.
 */
#include "corvinth/core/globals/ColumnLayout.h"

namespace corvinth {

QStringList ColumnLayout::offeredNames()
{
    static const QStringList data = {
        QStringLiteral("Oil Prod"), QStringLiteral("Gas Prod"), QStringLiteral("Water Prod"),
        QStringLiteral("THP"),      QStringLiteral("CHP"),      QStringLiteral("BHP"),
        QStringLiteral("Liquid Prod"), QStringLiteral("GOR"),   QStringLiteral("WOR"),
        QStringLiteral("WCut"),     QStringLiteral("OCut"),     QStringLiteral("WGR"),
        QStringLiteral("CGR"),      QStringLiteral("WI Rate"),  QStringLiteral("GI Rate"),
    };
    // The copy is rebuilt on every call; only the data list is kept static.
    QStringList names = data;
    for (const QString &n : data)
        names << QStringLiteral("d(") + n + QStringLiteral(")/dt");
    return names;
}

} // namespace corvinth
