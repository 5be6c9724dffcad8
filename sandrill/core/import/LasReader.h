#pragma once

#include "sandrill/core/import/ImportedLog.h"

#include <QByteArrayView>
#include <QString>

namespace sandrill {

// Reader of LAS 2.0 log files: well name, field and location from the well
// section, curve names and units from the curve section, one row per line of
// the data section. Reads and checks the whole source before it reports
// success; never throws on bad input.
class LasReader
{
public:
    static QString invalidFileMessage() { return QStringLiteral("Not a valid LAS data file"); }
    static QString tooLargeMessage()
    {
        return QStringLiteral("The log is too large to load: there is not enough memory for it.");
    }

    static LogReadResult readFile(const QString &path);
    static LogReadResult read(QByteArrayView bytes);
};

} // namespace sandrill
