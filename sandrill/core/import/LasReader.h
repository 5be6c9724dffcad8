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
    // parts: how many pieces the data section is read in side by side; 0
    // lets the size of the section and the machine's cores decide. The
    // result is the same for every split.
    static LogReadResult read(QByteArrayView bytes, int parts = 0);
};

} // namespace sandrill
