#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class Workbook;

namespace sandrill {

// Reads pressure points from the active sheet of a workbook: the depth and
// the pressure column by their letters, rows from the start row to the end
// row (an empty or 0 end row means row 200000; a row field that is no row of
// the sheet refuses the read, naming the field). The first empty or zero depth
// ends the data ("End of data at row N", N counted from the start row as 1);
// a negative depth is taken as its absolute value; pressures are taken as
// read. A depth or pressure cell holding a text that is not a number (or an
// error value, a Boolean, a formula with no stored result, or a number beyond
// the range of a double) refuses the whole read, naming the cell. Nothing is converted between unit systems.
class PressureSheetReader
{
public:
    static constexpr std::int64_t DefaultEndRow = 200000;
    static constexpr std::int64_t MaxPoints = 5001;

    struct Request
    {
        QString depthColumn;
        QString pressureColumn;
        QString startRow;
        QString endRow;
    };

    struct Result
    {
        bool ok = false;        // points read; when false nothing may change
        QString error;          // why the read was refused (ok false)
        QString endOfData;      // the end-of-data notice, when a zero depth ended the data
        std::vector<double> depths, pressures;
        std::int64_t lastIndex() const { return static_cast<std::int64_t>(depths.size()) - 1; }
    };

    static QString missingColumnsMessage();
    static QString badColumnMessage(const QString &letters);
    // what: "depth" or "pressure"; address such as "B12"; quoted: the cell as
    // Workbook::quoted gives it.
    static QString notANumberMessage(const QString &what, const QString &address, std::int64_t row,
                                     const QString &quoted);

    // Column letters of a sheet, A to XFD, either case.
    static bool validColumn(const QString &letters);
    // A cell's text as a depth or pressure: true, with the number, when the
    // whole text is one, blanks, tabs and line breaks around it allowed
    // ("\n2210" pasted into a cell); false for any other text ("5,150.5",
    // "2 250 psi", "n/a", a vertical tab) and for a number beyond the range of
    // a double ("1e400"), value untouched.
    static bool textNumber(const QString &text, double *value);
    // A row field as every typed number field reads: its number truncated
    // toward zero (text without a number is 0); none for a number beyond the
    // range of a double ("1e400", "1e-400").
    static std::optional<double> rowNumber(const QString &text);
    // What is said for a start or end row that is no row of the sheet.
    static QString startRowMessage();
    static QString endRowMessage();

    static Result read(const Workbook &book, const Request &request);
};

} // namespace sandrill
