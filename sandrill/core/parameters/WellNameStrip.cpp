/*
 * Maps a well name to ASCII letters, digits and underscores, one output character per code point.
 */
#include "sandrill/core/parameters/WellNameStrip.h"

#include <QList>

namespace sandrill {

QString WellNameStrip::TableInfo_Strip(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // toUcs4 joins surrogate pairs into one code point, so each such character gives one "_".
    for (const char32_t c : text.toUcs4()) {
        const bool keep = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        out += keep ? QChar(static_cast<char16_t>(c)) : QChar(u'_');
    }
    return out;
}

} // namespace sandrill
