#pragma once

#include "sandrill/core/import/ImportedLog.h"

#include <QString>

class Workbook;

namespace sandrill {

// Reader of a log sheet, the active sheet of a workbook: "LogData" in A1, the
// well name in A2, curve names in row 3 (A3 the depth), units in row 4 and one
// depth row from row 5 on, at most columns A to Z. Numbers are read by their
// stored value, names and units by their text. A value cell that holds no
// number (empty, an error, a Boolean, a text that is not one number) is
// missing and counted in the notice; a depth cell that holds none refuses the
// sheet, naming the cell.
class WorkbookLogReader
{
public:
    static constexpr int MaxColumns = 26;

    static QString invalidSheetMessage() { return QStringLiteral("Not a valid Excel log sheet"); }

    // Opens the workbook and reads its active sheet. A file that is not a
    // workbook gets the workbook's own message.
    static LogReadResult readFile(const QString &path);
    static LogReadResult read(const Workbook &book);
};

} // namespace sandrill
