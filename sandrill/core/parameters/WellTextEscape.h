#pragma once

#include <QString>

namespace sandrill {

// A log model is stored as one comma-separated record, so a well text keeps its
// commas as a marker while it is in the data model. Every comma is escaped:
// a text with any number of commas survives the record, and records written
// with fewer escapes read back the same.
class WellTextEscape
{
public:
    static inline const QString Marker = QStringLiteral("_#x_");

    // Every comma replaced by the marker.
    static QString escape(const QString &text);
    // Every marker turned back into a comma.
    static QString unescape(const QString &stored);
};

} // namespace sandrill
