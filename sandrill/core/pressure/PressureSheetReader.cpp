/*
 * Checks an import request and reads depth and pressure pairs from a workbook, returning either
 * the points or a refusal message in a Result. read checks both columns first, then both row
 * fields, then walks the rows. Each cell goes through one helper that refuses any non-numeric
 * content and clears whatever was read before. The walk stops at the end row or at the first zero
 * depth, or it is refused when a further point would pass 5001.
 */
#include "sandrill/core/pressure/PressureSheetReader.h"

#include "platform/core/NumberText.h"
#include "platform/core/VisibleText.h"
#include "platform/core/Workbook.h"

#include <cmath>

namespace sandrill {

QString PressureSheetReader::missingColumnsMessage()
{
    return QStringLiteral("Enter all depth and pressure Column/Row information before attempting to read an Excel file");
}

QString PressureSheetReader::badColumnMessage(const QString &letters)
{
    return QStringLiteral("%1 is not a column of a sheet. Enter the column as one to three letters from A to "
                          "XFD, for example B or AC.")
        .arg(VisibleText::quoted(letters));
}

QString PressureSheetReader::notANumberMessage(const QString &what, const QString &address, std::int64_t row,
                                               const QString &quoted)
{
    return QStringLiteral("The %1 cell %2 (row %3 of the sheet) holds %4, which is not a number. Nothing was "
                          "imported; the points loaded before are kept.")
        .arg(what, address, QString::number(row), quoted);
}

bool PressureSheetReader::validColumn(const QString &letters)
{
    // Only whether the letters parse matters here; the column number is discarded.
    int column = 0;
    return Workbook::parseColumn(letters, &column);
}

bool PressureSheetReader::textNumber(const QString &text, double *value)
{
    // On a false return the value is left as it was.
    return NumberText::readsWholeAsNumber(text, *value);
}

std::optional<double> PressureSheetReader::rowNumber(const QString &text)
{
    const std::optional<double> typed = NumberText::typed(text);
    if (!typed)
        return std::nullopt;
    // Truncation toward zero turns a typed 12.9 into row 12.
    return std::trunc(*typed);
}

QString PressureSheetReader::startRowMessage()
{
    return QStringLiteral("The start row must be a row of the sheet (1 to %1).").arg(Workbook::MaxRows);
}

QString PressureSheetReader::endRowMessage()
{
    return QStringLiteral("The end row must be a row of the sheet (1 to %1), or empty or 0 to read up to row %2.")
        .arg(Workbook::MaxRows)
        .arg(DefaultEndRow);
}

PressureSheetReader::Result PressureSheetReader::read(const Workbook &book, const Request &request)
{
    Result result;
    if (request.depthColumn.isEmpty() || request.pressureColumn.isEmpty()) {
        result.error = missingColumnsMessage();
        return result;
    }
    for (const QString &letters : {request.depthColumn, request.pressureColumn}) {
        if (!validColumn(letters)) {
            result.error = badColumnMessage(letters);
            return result;
        }
    }
    // Both row fields are checked before a cell is read; a row beyond the
    // sheet or beyond the range of a double is said, never cut to the sheet.
    const std::optional<double> startTyped = rowNumber(request.startRow);
    // A missing start row, one below 1 or one past the sheet is refused before anything is read.
    if (!startTyped || *startTyped < 1 || *startTyped > static_cast<double>(Workbook::MaxRows)) {
        result.error = startRowMessage();
        return result;
    }
    const std::optional<double> endTyped = rowNumber(request.endRow);
    // An end row of 0, which an empty field also gives, is allowed; a negative one passes here and
    // is refused below as lying before the start.
    if (!endTyped || *endTyped > static_cast<double>(Workbook::MaxRows)) {
        result.error = endRowMessage();
        return result;
    }
    // The start lies within 1 to MaxRows, so this cast cannot overflow.
    const auto start = static_cast<std::int64_t>(*startTyped);
    const bool endGiven = *endTyped != 0;
    if (endGiven && *endTyped < *startTyped) {
        // The rows are shown as typed, whole: a typed -1e300 is not -1000000000000000.
        result.error = QStringLiteral("The end row (%1) is before the start row (%2).")
                           .arg(NumberText::str(*endTyped))
                           .arg(start);
        return result;
    }
    // An end of 0 reads up to row 200000.
    const std::int64_t end = endGiven ? static_cast<std::int64_t>(*endTyped) : DefaultEndRow;
    // A typed end has already passed the check above, so this only catches the default end, such
    // as a start row of 250000 with the end field empty.
    if (end < start) {
        // An end row the engineer never typed is not the field to blame.
        result.error = QStringLiteral("The start row (%1) is past row %2, the last row read while the end row is "
                                      "empty or 0. Enter an end row of %1 or more, or a start row up to %2.")
                           .arg(start)
                           .arg(DefaultEndRow);
        return result;
    }

    int depthColumn = 0, pressureColumn = 0;
    // Both columns were validated above, so the results are not checked again.
    Workbook::parseColumn(request.depthColumn, &depthColumn);
    Workbook::parseColumn(request.pressureColumn, &pressureColumn);
    // A cell's number; false (with the refusal in result) for a text that is
    // not one. Nothing read before it is kept then.
    auto number = [&](std::int64_t row, int column, const QString &what, double *out) {
        const Workbook::Cell cell = book.cell(row, column);
        // An empty text cell is not treated as text and falls through to the cell's value.
        const bool text = cell.kind == Workbook::Kind::Text && !cell.text.isEmpty();
        // TRUE or FALSE is no depth or pressure either (not 1 or 0), nor a
        // formula whose result was never stored (not 0, nor the end of data).
        if ((text && !textNumber(cell.text, out)) || cell.kind == Workbook::Kind::Error
            || cell.kind == Workbook::Kind::Boolean || cell.kind == Workbook::Kind::Formula) {
            // Clearing both lists keeps a refused read from handing over part of the points.
            result.depths.clear();
            result.pressures.clear();
            result.error = notANumberMessage(what, Workbook::columnName(column) + QString::number(row), row,
                                             book.quoted(row, column));
            return false;
        }
        if (!text)
            *out = book.value(row, column);
        return true;
    };
    for (std::int64_t row = start; row <= end; ++row) {
        double depth = 0;
        if (!number(row, depthColumn, QStringLiteral("depth"), &depth))
            return result;
        // N counts from the start row: start row 10 and a zero depth at row 14 give row 5.
        if (depth == 0) {
            result.endOfData = QStringLiteral("End of data at row ") + QString::number(row - start + 1);
            break;
        }
        // This check runs only after a nonzero depth, so exactly 5001 points followed by a zero
        // depth or the end row still succeed, while a 5002nd nonzero depth refuses the read.
        if (static_cast<std::int64_t>(result.depths.size()) >= MaxPoints) {
            result.depths.clear();
            result.pressures.clear();
            result.error = QStringLiteral("The sheet holds more than 5001 points from row %1 on. "
                                          "Give an end row that leaves at most 5001 points.")
                               .arg(start);
            return result;
        }
        double pressure = 0;
        if (!number(row, pressureColumn, QStringLiteral("pressure"), &pressure))
            return result;
        // A negative depth is stored as positive; the pressure keeps its sign.
        result.depths.push_back(std::abs(depth));
        result.pressures.push_back(pressure);
    }
    // Reached once the end row is passed or a zero depth has ended the data.
    result.ok = true;
    return result;
}

} // namespace sandrill
