#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QIODevice;

// Read-only view of an Excel workbook file (.xlsx): the sheet that was active
// when it was saved, its cells with their stored values and texts, and the
// count of filled cells of a column. Stands in for reading a workbook open in
// Excel. A legacy .xls file, a file that is not a workbook or a damaged one is
// refused with a message; reading never throws and never allocates beyond
// fixed limits.
class Workbook
{
public:
    // Formula: a cell holding a formula with no stored result (scripts that
    // write workbooks leave the result for Excel to work out); it holds no
    // number and shows no text, and counts as filled, as in Excel.
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error, Formula };

    // A number cell whose stored value is not one number within the range of
    // a double ("1e400", a damaged value) is a text cell holding that value.
    struct Cell
    {
        Kind kind = Kind::Empty;
        double number = 0; // the stored number (Boolean: 1 or 0)
        QString text;      // the text of a text or error cell; a formula as written, "=50+1" (empty
                           // in the later cells of a shared formula)
        bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.isEmpty()); }
    };

    // Limits that keep a hostile file from exhausting memory.
    static constexpr std::int64_t MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    static constexpr std::int64_t MaxCells = 32'000'000;
    static constexpr std::int64_t MaxTextChars = 256'000'000;
    static constexpr std::int64_t MaxPartBytes = 4'000'000'000LL;

    Workbook();
    ~Workbook();
    Workbook(Workbook &&) noexcept;
    Workbook &operator=(Workbook &&) noexcept;

    // A large sheet is read over the cores, with the result of a read in order.
    // Tests: this many threads (1: in order; 0: one per core), pieces of at
    // least pieceBytes of XML (0: the default).
    static void setSheetReading(int threads, std::int64_t pieceBytes);

    // Opens the file and reads its active sheet. False and a message when the
    // file cannot be taken.
    bool open(const QString &path, QString *error);
    // The same for a workbook file's whole contents held in memory.
    bool openBytes(const QByteArray &bytes, QString *error);

    QStringList sheetNames() const { return m_sheetNames; }
    int activeSheetIndex() const { return m_activeSheet; }
    QString activeSheetName() const;

    // Cells of the active sheet; rows and columns count from 1 ("A1" is 1, 1).
    Cell cell(std::int64_t row, int column) const;
    Cell cell(const QString &address) const;

    // The cell's text: a text cell as stored, a number in the default
    // number-to-text conversion, TRUE or FALSE, an error code; empty for an
    // empty cell and a formula with no stored result.
    QString text(std::int64_t row, int column) const;
    QString text(const QString &address) const;

    // The cell as a message quotes it (VisibleText::quoted): its text, or a
    // formula with no stored result by its formula, with a word saying so.
    QString quoted(std::int64_t row, int column) const;

    // The cell's number: a number as stored, a text by its leading number, a
    // Boolean as 1 or 0; 0 for an empty, error or formula cell.
    double value(std::int64_t row, int column) const;

    // Number of non-empty cells of a column (CountA of the whole column), and
    // the row of its last non-empty cell (0 when it has none).
    std::int64_t countA(int column) const;
    std::int64_t lastRow(int column) const;
    // Highest row that holds any cell.
    std::int64_t maxRow() const { return m_maxRow; }

    // Column letters, either case: "A" -> 1, "ab" -> 28, "XFD" -> 16384; false
    // for anything else, a column past the last one a sheet can have included.
    static bool parseColumn(QStringView letters, int *column);
    // "A1" -> (1, 1), "AB12" -> (12, 28); false for anything else.
    static bool parseAddress(QStringView address, std::int64_t *row, int *column);
    // 1 -> "A", 28 -> "AB".
    static QString columnName(int column);

private:
    struct Stored
    {
        std::uint32_t row;
        std::uint16_t column;
        Kind kind;
        union {
            double number;      // Number and Boolean cells
            std::uint32_t text; // index into m_texts (Text and Error cells)
        };
    };
    struct ColumnStats
    {
        std::int64_t count = 0;
        std::int64_t last = 0;
    };
    class Loader;

    bool load(QIODevice &device, QString *error);
    const Stored *find(std::int64_t row, int column) const;
    void index();

    QStringList m_sheetNames;
    int m_activeSheet = 0;
    std::vector<Stored> m_cells;          // sorted by row, then column
    std::vector<std::uint32_t> m_rowStart; // first cell of each row; size maxRow + 2
    std::vector<QString> m_texts;
    std::vector<ColumnStats> m_columns;   // by column index
    std::int64_t m_maxRow = 0;
};
