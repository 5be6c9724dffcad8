#pragma once

#include "sandrill/core/export/ResultsRows.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace sandrill {


// The results CSV file: a title line, the well name as it stands, the header
// and one line per row with depth, Vsh, porosity, water saturation, pay, gas
// flag, permeability and, when present, the two organic-carbon estimates.
// Numbers are NumberText::str; fields are not quoted; lines end with LF.
class ResultsCsvWriter
{
public:
    // Writes through QSaveFile: a failed write keeps any earlier file. False
    // with a message on a write failure; a row outside the arrays or the log
    // throws VFailure (the earlier file is kept then too).
    static bool write(const QString &path, const ResultsRows &rows, const QString &wellName, QString *error);

    // The file's bytes.
    static QByteArray bytes(const ResultsRows &rows, const QString &wellName);

    // Streams the file into an open device; false when the device refuses a block.
    static bool writeTo(QIODevice &device, const ResultsRows &rows, const QString &wellName);
};

} // namespace sandrill
