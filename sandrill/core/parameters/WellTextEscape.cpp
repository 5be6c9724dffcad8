/*
 * Both directions copy the text and replace every occurrence, leaving the argument unchanged.
 */
#include "sandrill/core/parameters/WellTextEscape.h"

namespace sandrill {

QString WellTextEscape::escape(const QString &text)
{
    QString stored = text;
    stored.replace(QLatin1Char(','), Marker);
    return stored;
}

QString WellTextEscape::unescape(const QString &stored)
{
    QString text = stored;
    text.replace(Marker, QStringLiteral(","));
    return text;
}

} // namespace sandrill
