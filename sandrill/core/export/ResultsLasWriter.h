#pragma once

#include "sandrill/core/export/ResultsRows.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace sandrill {


// The results LAS 2.0 file: version and well sections (STRT, STOP, STEP of the
// written rows, NULL, WELL, FLD, LOC), the curve section and one data line per
// row, values with the fixed masks "#####0.0000", "0" (gas flag) and
// "#####0.000" (permeability and organic carbon). Lines end with LF.
class ResultsLasWriter
{
public:
    struct Header
    {
        QString depthUnit; // "M" or "F" after a LAS import
        QString wellName;
        QString fieldName;
        QString location;
    };

    // Writes through QSaveFile: a failed write keeps any earlier file. False
    // with a message on a write failure; a row outside the arrays or the log
    // throws VFailure (the earlier file is kept then too).
    static bool write(const QString &path, const ResultsRows &rows, const Header &header, QString *error);

    static QByteArray bytes(const ResultsRows &rows, const Header &header);

    static bool writeTo(QIODevice &device, const ResultsRows &rows, const Header &header);
};

} // namespace sandrill
