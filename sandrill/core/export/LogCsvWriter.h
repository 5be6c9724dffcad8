#pragma once

#include <QByteArray>
#include <QString>

namespace sandrill {

// Writes the loaded log (GlobalData_LAS) as the imported-table CSV file: a
// title line, the well name, the names, the units and one line per row.
class LogCsvWriter
{
public:
    // Writes atomically (the old file survives a failed write); false and a
    // message on failure.
    static bool write(const QString &path, const QString &wellName, QString *error);

    // The file's bytes (for small logs and tests).
    static QByteArray bytes(const QString &wellName);

    // A field as written: quoted only when it holds a comma, a quote or a line
    // break.
    static QByteArray field(const QString &text);
};

} // namespace sandrill
