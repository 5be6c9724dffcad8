#include "sandrill/core/import/WorkbookLogReader.h"

#include "platform/core/Workbook.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/ParallelRows.h"
#include "sandrill/core/import/LasReader.h"

#include <new>

namespace sandrill {

LogReadResult WorkbookLogReader::readFile(const QString &path)
{
    Workbook book;
    QString error;
    if (!book.open(path, &error)) {
        LogReadResult result;
        result.message = error;
        return result;
    }
    return read(book);
}

LogReadResult WorkbookLogReader::read(const Workbook &book)
{
    LogReadResult result;
    auto refuse = [&](const QString &detail) {
        result.ok = false;
        result.message = invalidSheetMessage() + QLatin1Char('\n') + detail;
        return result;
    };

    if (book.text(1, 1).compare(QLatin1String("LogData"), Qt::CaseInsensitive) != 0) {
        result.wrongFormat = true;
        return refuse(QStringLiteral("Cell A1 of the active sheet (%1) does not read LogData.")
                          .arg(book.activeSheetName()));
    }

    ImportedLog &log = result.log;
    // Names end before the first empty cell of row 3.
    for (int column = 1; column <= MaxColumns; ++column) {
        const QString name = book.text(3, column);
        if (name.isEmpty())
            break;
        log.names.append(name);
    }
    if (log.names.isEmpty())
        return refuse(QStringLiteral("Cell A3 holds no name for the depth column."));
    const int width = static_cast<int>(log.names.size());
    log.curveCount = width - 1;
    for (int column = 1; column <= width; ++column)
        log.units.append(book.text(4, column));

    // Rows run to the last non-empty cell of column A, whatever stands in A2.
    const std::int64_t lastRow = book.lastRow(1);
    const std::int64_t rows = lastRow - 4;
    if (rows < 2)
        return refuse(QStringLiteral("The sheet holds fewer than two data rows (depths from A5 down)."));
    log.rowCount = rows;
    try {
        const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(width);
        MemoryTuning::reserveMapped(log.values, count);
        log.values.resize(count);
    } catch (const std::bad_alloc &) {
        result.message = LasReader::tooLargeMessage();
        return result;
    }
    // Each row only reads the book and writes its own values.
    double *values = log.values.data();
    ParallelRows::run(0, rows - 1, [&](std::int64_t from, std::int64_t to) {
        double *out = values + from * width;
        for (std::int64_t r = from; r <= to; ++r)
            for (int column = 1; column <= width; ++column)
                *out++ = book.value(r + 5, column);
    });

    log.wellName = book.text(2, 1);
    result.ok = true;
    return result;
}

} // namespace sandrill
