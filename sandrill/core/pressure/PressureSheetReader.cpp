#include "sandrill/core/pressure/PressureSheetReader.h"

#include "platform/core/NumberText.h"
#include "platform/core/Workbook.h"

#include <cmath>

namespace sandrill {

namespace {

int columnIndex(const QString &letters)
{
    int column = 0;
    for (QChar c : letters)
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    return column;
}

} // namespace

QString PressureSheetReader::missingColumnsMessage()
{
    return QStringLiteral("Enter all depth and pressure Column/Row information before attempting to read an Excel file");
}

QString PressureSheetReader::badColumnMessage(const QString &letters)
{
    return QStringLiteral("\"%1\" is not a column. Enter the column as one to three letters, for example B or AC.")
        .arg(letters);
}

bool PressureSheetReader::validColumn(const QString &letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return false;
    for (QChar c : letters) {
        const char16_t u = c.unicode();
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            return false;
    }
    return true;
}

std::int64_t PressureSheetReader::rowNumber(const QString &text)
{
    const double v = std::trunc(NumberText::val(text));
    if (!std::isfinite(v))
        return -1;
    if (v > 1e15)
        return static_cast<std::int64_t>(1e15);
    if (v < -1e15)
        return static_cast<std::int64_t>(-1e15);
    return static_cast<std::int64_t>(v);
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
    const std::int64_t start = rowNumber(request.startRow);
    std::int64_t end = rowNumber(request.endRow);
    const bool endGiven = end != 0;
    if (!endGiven)
        end = DefaultEndRow;
    if (start < 1 || start > Workbook::MaxRows) {
        result.error = QStringLiteral("The start row must be a row of the sheet (1 to %1).").arg(Workbook::MaxRows);
        return result;
    }
    if (end < start) {
        // An end row the engineer never typed is not the field to blame.
        result.error = endGiven
            ? QStringLiteral("The end row (%1) is before the start row (%2).").arg(end).arg(start)
            : QStringLiteral("The start row (%1) is past row %2, the last row read while the end row is empty "
                             "or 0. Enter an end row of %1 or more, or a start row up to %2.")
                  .arg(start)
                  .arg(DefaultEndRow);
        return result;
    }
    end = std::min<std::int64_t>(end, Workbook::MaxRows);

    const int depthColumn = columnIndex(request.depthColumn);
    const int pressureColumn = columnIndex(request.pressureColumn);
    for (std::int64_t row = start; row <= end; ++row) {
        const double depth = book.value(row, depthColumn);
        if (depth == 0) {
            result.endOfData = QStringLiteral("End of data at row ") + QString::number(row - start + 1);
            break;
        }
        if (static_cast<std::int64_t>(result.depths.size()) >= MaxPoints) {
            result.depths.clear();
            result.pressures.clear();
            result.error = QStringLiteral("The sheet holds more than 5001 points from row %1 on. "
                                          "Give an end row that leaves at most 5001 points.")
                               .arg(start);
            return result;
        }
        result.depths.push_back(std::abs(depth));
        result.pressures.push_back(book.value(row, pressureColumn));
    }
    result.ok = true;
    return result;
}

} // namespace sandrill
