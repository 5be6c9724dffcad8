#include "sandrill/core/import/WorkbookLogReader.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/ParallelRows.h"
#include "platform/core/Workbook.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/core/import/NotNumbersNotice.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace sandrill {

namespace {

constexpr std::int64_t FirstDataRow = 5;

// A cell's reading: a number cell as stored, a text that reads whole as one
// number (blanks and line breaks around it allowed) as that number. Anything
// else holds no reading: an empty cell, an error, a Boolean, any other text,
// a formula with no stored result.
// Read leniently, N/A or an empty cell would be a reading of 0 and "\v6001"
// one of 0 too.
bool cellReading(const Workbook &book, std::int64_t row, int column, double &value)
{
    const Workbook::Cell cell = book.cell(row, column);
    switch (cell.kind) {
    case Workbook::Kind::Number:
        value = cell.number;
        return true;
    case Workbook::Kind::Text:
        return NumberText::readsWholeAsNumber(cell.text, value);
    case Workbook::Kind::Empty:
    case Workbook::Kind::Boolean:
    case Workbook::Kind::Error:
    case Workbook::Kind::Formula:
        break;
    }
    return false;
}

// What one part of the rows found that holds no reading: the first depth
// (which refuses the sheet; the part stops there) and, by column, the value
// cells read as missing with the first of them.
struct PartFindings
{
    std::int64_t from = 0;
    std::int64_t badDepthRow = 0; // a sheet row; 0 for none
    struct Column
    {
        std::int64_t count = 0;
        std::int64_t firstRow = 0;
    };
    std::vector<Column> columns; // empty until the first such cell
};

QString cellAddress(std::int64_t row, int column)
{
    return Workbook::columnName(column) + QString::number(row);
}

} // namespace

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
        result.log = ImportedLog();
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
    const std::int64_t rows = lastRow - (FirstDataRow - 1);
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
    // Each row only reads the book and writes its own values; what a part
    // finds is joined in row order afterwards.
    double *values = log.values.data();
    std::mutex lock;
    std::vector<PartFindings> parts;
    const auto readRows = [&](std::int64_t from, std::int64_t to) {
        PartFindings found;
        found.from = from;
        double *out = values + from * width;
        for (std::int64_t r = from; r <= to && found.badDepthRow == 0; ++r) {
            const std::int64_t row = r + FirstDataRow;
            for (int column = 1; column <= width; ++column, ++out) {
                if (cellReading(book, row, column, *out))
                    continue;
                if (column == 1) {
                    found.badDepthRow = row;
                    break;
                }
                *out = MissingSample::Value;
                if (found.columns.empty())
                    found.columns.resize(static_cast<std::size_t>(width));
                PartFindings::Column &cells = found.columns[static_cast<std::size_t>(column - 1)];
                if (cells.count++ == 0)
                    cells.firstRow = row;
            }
        }
        const std::lock_guard<std::mutex> hold(lock);
        parts.push_back(std::move(found));
    };
    try {
        ParallelRows::run(0, rows - 1, readRows);
    } catch (const std::bad_alloc &) {
        result = LogReadResult();
        result.message = LasReader::tooLargeMessage();
        return result;
    }
    std::sort(parts.begin(), parts.end(),
              [](const PartFindings &a, const PartFindings &b) { return a.from < b.from; });

    std::vector<NotNumbersNotice::Column> notNumbers;
    for (const PartFindings &part : parts) {
        if (part.badDepthRow > 0) {
            // As a LAS depth line is refused: a depth read as 0 or as missing
            // would put the row where it is not.
            return refuse(QStringLiteral("Cell %1: the depth %2 is not a number.")
                              .arg(cellAddress(part.badDepthRow, 1), book.quoted(part.badDepthRow, 1)));
        }
        if (part.columns.empty())
            continue;
        notNumbers.resize(static_cast<std::size_t>(width));
        for (int column = 1; column <= width; ++column) {
            const PartFindings::Column &cells = part.columns[static_cast<std::size_t>(column - 1)];
            NotNumbersNotice::Column &all = notNumbers[static_cast<std::size_t>(column - 1)];
            if (cells.count == 0)
                continue;
            if (all.count == 0) {
                all.place = QStringLiteral("in cell %1").arg(cellAddress(cells.firstRow, column));
                all.quoted = book.quoted(cells.firstRow, column);
            }
            all.count += cells.count;
        }
    }
    if (!notNumbers.empty())
        result.notice = NotNumbersNotice::text(
            QStringLiteral("Some values of the sheet are not numbers (such as an empty cell, N/A, an error value or a "
                           "number with a comma) and were read as missing (%1):")
                .arg(NumberText::str(MissingSample::Value)),
            notNumbers, log.names);

    log.wellName = book.text(2, 1);
    result.ok = true;
    return result;
}

} // namespace sandrill
