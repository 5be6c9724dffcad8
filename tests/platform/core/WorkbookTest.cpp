/*
 * Tests Workbook, the reader of .xlsx files. The tests check the active sheet, each cell kind, and
 * the parsing of addresses and column letters. They check that an open from a path and one from
 * bytes give the same result, and what message each kind of refused file gets. Sheets are built by
 * writeSheetBook from markup text, in UTF-8 or UTF-16, so the UTF-8 byte scanner and the general
 * reader are held to the same results. setSheetReading switches between reading in order and
 * reading in pieces on several threads; describe and readWith turn each open into text that two
 * readings must match exactly.
 */
#include "platform/core/NumberText.h"
#include "platform/core/Workbook.h"
#include "tests/support/SheetBook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <quazip.h>
#include <quazipfile.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>


namespace {

// Joins the import test data folder and a name; whether the file is there is left to the open that
// follows.
QString fixture(const char *name)
{
    return QStringLiteral(VARNEX_TEST_DATA_DIR "/import/") + QLatin1String(name);
}


// Damages sheet markup at random, the same way for a given seed: a byte
// replaced by a markup character, or a few bytes removed.
class MarkupDamage
{
public:
    // The seed fixes the whole sequence, so a given seed always damages the same bytes the same
    // way and a failure repeats.
    explicit MarkupDamage(std::uint32_t seed) : m_seed(seed) {}
    std::uint32_t next(std::uint32_t bound)
    {
        // An unsigned multiply-add step that wraps modulo 2^32 by unsigned overflow.
        m_seed = m_seed * 1664525u + 1013904223u;
        // Keeps bit 8 and up, whose period in such a step is longer than that of the lowest bits,
        // then reduces to [0, bound). bound must be above zero.
        return (m_seed >> 8) % bound;
    }
    void damageOnce(QByteArray &bytes)
    {
        // sizeof counts the terminating NUL, so the - 1 at the use keeps the NUL from ever being
        // chosen.
        static const char alphabet[] = "<>/=\"'&;#x![]?- \r\nA1cvrtis";
        // The position comes from [0, size), so bytes must not be empty when this is called.
        const int at = int(next(std::uint32_t(bytes.size())));
        // On an even draw one byte is replaced. Otherwise 1 to 6 bytes are removed from at;
        // QByteArray::remove clips a count that runs past the end.
        if (next(2) == 0)
            bytes[at] = alphabet[next(sizeof alphabet - 1)];
        else
            bytes.remove(at, 1 + int(next(6)));
    }

private:
    std::uint32_t m_seed;
};
} // namespace

// The fixture's second tab is the active one, and every read goes to the active sheet.
TEST(Workbook, ReadsTheActiveTabByValueAndText)
{
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(fixture("log_active_second.xlsx"), &error)) << error.toStdString();
    EXPECT_EQ(book.sheetNames(), (QStringList{"Notes", "Logs"}));
    EXPECT_EQ(book.activeSheetName(), "Logs");
    EXPECT_EQ(book.text("A1"), "LogData");
    EXPECT_EQ(book.text("A2"), "Second Tab Well");
    EXPECT_EQ(book.cell("A5").kind, Workbook::Kind::Number);
    EXPECT_EQ(book.value(5, 1), 5000.0);
    EXPECT_EQ(book.text(5, 1), "5000");
    // Column A holds seven filled cells ending at row 7. Column C holds none, so its lastRow is 0.
    EXPECT_EQ(book.countA(1), 7);
    EXPECT_EQ(book.lastRow(1), 7);
    EXPECT_EQ(book.lastRow(3), 0);
    // An address far past the data reads as an empty cell, not as an error.
    EXPECT_TRUE(book.cell("Z99").isEmpty());

    // Opening again on the same Workbook replaces what it held: the reads now come from this
    // file's active Notes tab.
    ASSERT_TRUE(book.open(fixture("log_inactive_log_tab.xlsx"), &error));
    EXPECT_EQ(book.activeSheetName(), "Notes");
    EXPECT_EQ(book.text("A1"), "Not the log");
}

TEST(Workbook, InlineTextsAndCellsWithoutAddresses)
{
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(fixture("log_inline.xlsx"), &error)) << error.toStdString();
    EXPECT_EQ(book.text("A2"), "Inline Well");
    EXPECT_EQ(book.text("B3"), "GR");
    EXPECT_EQ(book.text("A4"), "m");
    EXPECT_EQ(book.value(5, 1), 1500.0);
    EXPECT_EQ(book.value(6, 2), 8.5); // a formula's text result read by its number
}

TEST(Workbook, RefusesWhatIsNoWorkbook)
{
    QTemporaryDir dir;
    const QString legacy = dir.filePath("old.xls");
    QFile f(legacy);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // legacy gets eight leading bytes and 512 zero bytes, and the message for it is expected to
    // mention .xls.
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'));
    f.close();
    // A text file given the .xlsx suffix is still refused as no workbook: the suffix alone does
    // not decide.
    const QString text = dir.filePath("log.xlsx");
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("~VERSION\nnot a workbook\n");
    t.close();

    const struct
    {
        QString path;
        const char *words;
    } cases[] = {
        {legacy, ".xls"},
        {text, "not an Excel workbook"},
        {fixture("not_a_workbook.xlsx"), "not an Excel workbook"},
        {fixture("log_truncated.xlsx"), "could not be read"},
        {dir.filePath("missing.xlsx"), "could not be opened"},
    };
    // Each file gets a fresh Workbook, and a failed open must leave it empty, with maxRow 0.
    for (const auto &c : cases) {
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(c.path, &error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(c.words)) << error.toStdString();
        EXPECT_EQ(book.maxRow(), 0);
    }
}

// The zip is built by hand so that the sheet relationship can point at a part name the archive
// lacks.
TEST(Workbook, AMissingPartIsNamedSoThatEveryCharacterShows)
{
    // The workbook names its sheet with a tab at the end of the name, and the
    // file holds no such part.
    QTemporaryDir dir;
    const QString path = dir.filePath("tab.xlsx");
    {
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        // Adds one stored entry under a given name. An ASSERT inside the lambda only leaves the
        // lambda, not the test.
        const auto add = [&zip](const char *name, const QByteArray &data) {
            QuaZipFile file(&zip);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))));
            file.write(data);
            file.close();
        };
        add("_rels/.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/officeDocument\" "
                           "Target=\"xl/workbook.xml\"/></Relationships>");
        add("xl/workbook.xml", "<workbook xmlns:r=\"http://x/r\"><sheets><sheet name=\"Log\" sheetId=\"1\" "
                               "r:id=\"rId1\"/></sheets></workbook>");
        // &#9; resolves to a tab, so the target looked up is "worksheets/sheet1.xml" with a tab on
        // the end, while the part that exists lacks the tab.
        add("xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"rId1\" Type=\"http://x/worksheet\" "
                                          "Target=\"worksheets/sheet1.xml&#9;\"/></Relationships>");
        add("xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>");
        zip.close();
    }
    Workbook book;
    QString error;
    EXPECT_FALSE(book.open(path, &error));
    // The tab is shown in the message as \t inside the quotes, so a reader sees why a part that
    // looks present is missing.
    EXPECT_EQ(error.toStdString(),
              R"(The Excel workbook could not be read: the part "xl/worksheets/sheet1.xml\t" is missing)");
}

TEST(Workbook, Addresses)
{
    std::int64_t row = 0;
    int column = 0;
    // For AB12 the letters give 1 * 26 + 2 = 28 and the digits give row 12.
    ASSERT_TRUE(Workbook::parseAddress(u"AB12", &row, &column));
    EXPECT_EQ(row, 12);
    EXPECT_EQ(column, 28);
    // Refused are: no text, letters with no row, a row with no letters, row 0, letters after the
    // digits, four letters past the last column, and a row too large.
    for (const char *bad : {"", "A", "12", "A0", "A1B", "ZZZZ1", "A99999999"})
        EXPECT_FALSE(Workbook::parseAddress(QString::fromLatin1(bad), &row, &column)) << bad;
    // Columns are 1-based: 26 is Z and 27 rolls over to AA.
    EXPECT_EQ(Workbook::columnName(26), "Z");
    EXPECT_EQ(Workbook::columnName(27), "AA");
}

// XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column. XFE would be 16385 and is refused, as is
// any three-letter name past it. Lower case is read like upper case. The dotless ı and Ä are
// refused, so only ASCII letters count.
TEST(Workbook, ColumnLettersEndAtTheLastColumnOfASheet)
{
    const struct
    {
        const char16_t *letters;
        int column; // 0: refused
    } cases[] = {
        {u"A", 1}, {u"z", 26}, {u"AB", 28}, {u"XFD", 16384}, {u"xFd", 16384}, {u"XFE", 0}, {u"ZZZ", 0},
        {u"AAAA", 0}, {u"", 0}, {u"\u0131", 0}, {u"\u00c4", 0},
    };
    for (const auto &c : cases) {
        const QString letters = QString::fromUtf16(c.letters);
        // Starting at -1 shows whether a success really wrote the column.
        int column = -1;
        EXPECT_EQ(Workbook::parseColumn(letters, &column), c.column != 0) << letters.toStdString();
        if (c.column != 0) {
            EXPECT_EQ(column, c.column);
        }
        // The same letters in an address.
        std::int64_t row = 0;
        int addressColumn = 0;
        // The same letters followed by row 7 must be accepted or refused exactly as parseColumn
        // decides.
        EXPECT_EQ(Workbook::parseAddress(letters + QStringLiteral("7"), &row, &addressColumn), c.column != 0)
            << letters.toStdString();
    }
}

namespace {

// Builds a text from every non-empty cell in columns 1..6 up to maxRow, as address=kind:text, then
// countA:lastRow for each of those columns. Two reads compare equal only if all of this matches;
// cells past column F are not seen.
QString describe(const Workbook &book)
{
    QString out;
    for (std::int64_t r = 1; r <= book.maxRow(); ++r)
        for (int c = 1; c <= 6; ++c) {
            const Workbook::Cell cell = book.cell(r, c);
            if (cell.kind != Workbook::Kind::Empty)
                out += QStringLiteral("%1%2=%3:%4|").arg(Workbook::columnName(c)).arg(r).arg(int(cell.kind))
                           .arg(book.text(r, c));
        }
    for (int c = 1; c <= 6; ++c)
        out += QStringLiteral("#%1:%2").arg(book.countA(c)).arg(book.lastRow(c));
    return out;
}

} // namespace

TEST(Workbook, SheetMarkupReadAlikeInEveryEncoding)
{
    const QString shared = QStringLiteral(
        "<sst><si><t>Tom &amp; Jerry</t></si><si><r><t>rich </t></r><r><t>text</t></r>"
        "<rPh><t>skip</t></rPh></si></sst>");
    // In the first case, C1's shared index " 1 " is read despite its blanks and names "rich text",
    // with the phonetic rPh runs left out. The CRLF inside D1 comes back as LF. In the second, the
    // last of three B2 cells wins, and the row with no number follows row 2 and so becomes row 3.
    // b1 is value(1, 2): 0 for inline text, and 12 for the text cell "12 ft" in the second case.
    // In the third, "4" and a CDATA section holding "2" join into 42.
    const struct
    {
        const char *what;
        QString sheet;
        std::vector<std::pair<const char *, const char *>> texts; // address, expected text
        double b1;
    } cases[] = {
        {"references and shared strings",
         QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                        "<c r=\"B1\" t=\"inlineStr\"><is><t>a &lt;b&gt; &quot;c&quot; &apos;d&apos; &#233;&#x263A;</t>"
                        "<rPh><t>no</t></rPh></is></c><c r=\"C1\" t=\"s\"><v> 1 </v></c>"
                        "<c r=\"D1\" t=\"str\"><f>x</f><v>line1\r\nline2</v></c></row></sheetData></worksheet>"),
         {{"A1", "Tom & Jerry"}, {"B1", "a <b> \"c\" 'd' \u00e9\u263a"}, {"C1", "rich text"}, {"D1", "line1\nline2"}},
         0},
        {"sparse rows, cells out of order, duplicates and blanks",
         QStringLiteral("<worksheet><dimension ref=\"A1:F9\"/><sheetData><row r=\"9\"><c r=\"C9\"><v>3</v></c>"
                        "<c r=\"A9\"><v>1.5</v></c></row><row r=\"2\"><c r=\"B2\" s=\"1\"/><c r=\"B2\"><v>6</v></c><c r=\"B2\"><v>7</v></c>"
                        "<c r=\"F2\" t=\"b\"><v>1</v></c><c r=\"E2\" t=\"e\"><v>#N/A</v></c></row>"
                        "<row><c><v>-2e3</v></c><c t=\"inlineStr\"><is><t></t></is></c><c><v>   </v></c></row>"
                        "<row r=\"1\"><c r=\"b1\"><v>12 ft</v></c></row></sheetData></worksheet>"),
         {{"C9", "3"}, {"A9", "1.5"}, {"B2", "7"}, {"F2", "TRUE"}, {"E2", "#N/A"}, {"A3", "-2000"}, {"B3", ""}},
         12},
        {"prefixes, comments and character data sections",
         QStringLiteral("<!-- made by hand --><x:worksheet xmlns:x=\"urn:s\"><x:sheetData><x:row r='1'>"
                        "<x:c r='A1' t='inlineStr'><x:is><x:t><![CDATA[<raw> & text]]></x:t></x:is></x:c>"
                        "<?pi data?><x:c r='B1'><x:v>4<![CDATA[2]]></x:v></x:c></x:row></x:sheetData></x:worksheet>"),
         {{"A1", "<raw> & text"}, {"B1", "42"}},
         42},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        // Indexed by the bool, so [0] is the UTF-8 reading and [1] the UTF-16 one.
        QString seen[2];
        for (const bool utf16 : {false, true}) {
            const QString path = dir.filePath(utf16 ? "utf16.xlsx" : "utf8.xlsx");
            ASSERT_TRUE(writeSheetBook(path, c.sheet, shared, utf16)) << c.what;
            Workbook book;
            QString error;
            ASSERT_TRUE(book.open(path, &error)) << c.what << (utf16 ? " utf16: " : " utf8: ") << error.toStdString();
            for (const auto &[address, text] : c.texts)
                EXPECT_EQ(book.text(QString::fromLatin1(address)), QString::fromUtf8(text)) << c.what << " " << address;
            EXPECT_EQ(book.value(1, 2), c.b1) << c.what;
            seen[utf16] = describe(book);
        }
        // Beyond the listed addresses, every cell and count of both readings must agree.
        EXPECT_EQ(seen[0], seen[1]) << c.what;
    }
}

TEST(Workbook, RefusesMalformedSheetMarkup)
{
    // In order, the cases are: a missing end tag, crossed end tags, an unknown entity, a reference
    // to character 0, an attribute with no closing quote, row 0, the address 1A, a shared index
    // with no shared strings, two roots, text after the root, and a DOCTYPE declaring an entity.
    const QString cases[] = {
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</c></v></row></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&bogus;</t></is></c>"
                       "</row></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&#0;</t></is></c>"
                       "</row></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1><v>1</v></c></row></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"0\"/></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"1A\"><v>1</v></c></row></sheetData></worksheet>"),
        QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row></sheetData>"
                       "</worksheet>"),
        QStringLiteral("<worksheet/><worksheet/>"),
        QStringLiteral("<worksheet><sheetData/></worksheet>trailing"),
        QStringLiteral("<!DOCTYPE worksheet [<!ENTITY a \"aaaa\">]><worksheet><sheetData/></worksheet>"),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.xlsx");
    for (const QString &sheet : cases) {
        // An empty shared-strings text, so the t="s" case points at an index that does not exist.
        ASSERT_TRUE(writeSheetBook(path, sheet, QString(), false));
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(path, &error)) << sheet.toStdString();
        EXPECT_TRUE(error.contains("could not be read")) << sheet.toStdString() << ": " << error.toStdString();
        // The refusal leaves the book empty, just like a file that never opened.
        EXPECT_EQ(book.maxRow(), 0);
    }
}

TEST(Workbook, SurvivesDamagedSheetMarkup)
{
    const QByteArray good =
        "<worksheet><dimension ref=\"A1:C6\"/><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>LogData"
        "</t></is></c></row><row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>DEPT &amp; more</t></is></c>"
        "<c r=\"B3\" t=\"str\"><v>GR</v></c></row><row r=\"5\"><c r=\"A5\"><v>100</v></c><c r=\"B5\"><v>1.5</v></c>"
        "</row><row r=\"6\"><c r=\"A6\"><v>100.5</v></c><c r=\"B6\"><v><![CDATA[2]]></v></c></row></sheetData>"
        "</worksheet>";
    MarkupDamage damage(7);
    auto next = [&damage](std::uint32_t bound) { return damage.next(bound); };
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.xlsx");
    // 300 variants from seed 7: each gets 1 to 4 edits, and every seventh is also cut to a random
    // length, possibly 0. A variant may still open; only a failed open is checked.
    for (int i = 0; i < 300; ++i) {
        QByteArray bytes = good;
        const int edits = 1 + int(next(4));
        for (int e = 0; e < edits; ++e)
            damage.damageOnce(bytes);
        if (i % 7 == 0)
            bytes.truncate(int(next(std::uint32_t(bytes.size()))));
        ASSERT_TRUE(writeSheetBook(path, QString::fromLatin1(bytes), QString(), false));
        Workbook book;
        QString error;
        if (!book.open(path, &error)) {
            // "too large" is accepted beside "could not be read", since damage can leave a size or
            // address the reader turns down.
            EXPECT_TRUE(error.contains("could not be read") || error.contains("too large")) << error.toStdString();
            EXPECT_EQ(book.maxRow(), 0);
        }
    }
}

TEST(Workbook, FileAndBytesReadAlike)
{
    for (const char *name : {"log_basic.xlsx", "log_active_second.xlsx", "log_inline.xlsx", "log_truncated.xlsx",
                             "not_a_workbook.xlsx"}) {
        SCOPED_TRACE(name);
        QFile file(fixture(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Workbook fromFile, fromBytes;
        QString fileError, bytesError;
        const bool fileOk = fromFile.open(fixture(name), &fileError);
        // Failing fixtures are included, so the bytes path must also fail with the very same
        // message. On success, cells, counts and active sheet must match the path read.
        EXPECT_EQ(fromBytes.openBytes(file.readAll(), &bytesError), fileOk);
        EXPECT_EQ(bytesError, fileError);
        EXPECT_EQ(describe(fromBytes), describe(fromFile));
        EXPECT_EQ(fromBytes.activeSheetName(), fromFile.activeSheetName());
    }
}

TEST(Workbook, LargePartsReadAcrossBlocks)
{
    // Parts of a few MB are unpacked in several blocks of growing size; a cell
    // split between two blocks still reads whole, in either encoding.
    QTemporaryDir dir;
    QString sheet = QStringLiteral("<worksheet><sheetData>");
    QString shared = QStringLiteral("<sst>");
    // Column B refers to shared index r - 1, which holds "shared string number r". Column A holds
    // r + 0.25, written by NumberText::str.
    constexpr int rows = 30000;
    for (int r = 1; r <= rows; ++r) {
        sheet += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%2</v></c><c r=\"B%1\" t=\"s\"><v>%3</v></c>"
                                "<c r=\"C%1\" t=\"inlineStr\"><is><t>inline text %1</t></is></c></row>")
                     .arg(r).arg(NumberText::str(r + 0.25)).arg(r - 1);
        shared += QStringLiteral("<si><t>shared string number %1</t></si>").arg(r);
    }
    sheet += QStringLiteral("</sheetData></worksheet>");
    shared += QStringLiteral("</sst>");
    for (const bool utf16 : {false, true}) {
        SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
        const QString path = dir.filePath(utf16 ? "big16.xlsx" : "big8.xlsx");
        ASSERT_TRUE(writeSheetBook(path, sheet, shared, utf16));
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
        EXPECT_EQ(book.maxRow(), rows);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(book.countA(c), rows);
        // The first, two middle and the last rows are sampled; the counts cover the rest.
        for (const int r : {1, 2017, 14999, rows}) {
            EXPECT_EQ(book.value(r, 1), r + 0.25);
            EXPECT_EQ(book.text(r, 2), QStringLiteral("shared string number %1").arg(r));
            EXPECT_EQ(book.text(r, 3), QStringLiteral("inline text %1").arg(r));
        }
    }
}

namespace {

// Limits a test sets for the sheet reader, put back at its end.
struct SheetReading
{
    // Sets the thread count and piece size for every Workbook opened until the destructor runs.
    SheetReading(int threads, std::int64_t pieceBytes) { Workbook::setSheetReading(threads, pieceBytes); }
    // 0, 0 is what the tests rely on for the reading every other test gets.
    ~SheetReading() { Workbook::setSheetReading(0, 0); }
};

// The sheet written as UTF-8 and as UTF-16 and each read in order and in
// pieces of a row or so: `check` sees every reading.
template <class Check>
void eachReading(const QString &sheet, const QString &shared, const Check &check)
{
    // Gives four readings: UTF-8 and UTF-16, each on one thread in order and on three threads in
    // pieces. The one path is rewritten for each encoding.
    QTemporaryDir dir;
    for (const bool utf16 : {false, true}) {
        const QString path = dir.filePath("sheet.xlsx");
        ASSERT_TRUE(writeSheetBook(path, sheet, shared, utf16));
        for (const int threads : {1, 3}) {
            SCOPED_TRACE(testing::Message() << (utf16 ? "UTF-16, " : "UTF-8, ") << threads << " threads");
            // A piece size of 1 asks for the smallest pieces the reader makes, about a row each.
            const SheetReading limits(threads, threads == 1 ? 0 : 1);
            Workbook book;
            QString error;
            ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
            check(book);
        }
    }
}

// The result of one open: whether it worked, its message, and describe of the book even when it
// failed.
struct Read
{
    bool ok = false;
    QString error;
    QString cells;
};

Read readWith(const QString &path, int threads, std::int64_t pieceBytes)
{
    // The limits stay set until readWith returns, after describe has run, and are then put back.
    const SheetReading limits(threads, pieceBytes);
    Workbook book;
    Read read;
    read.ok = book.open(path, &read.error);
    read.cells = describe(book);
    return read;
}

} // namespace

TEST(Workbook, SheetsReadOverTheCoresAsInOrder)
{
    const QString shared = QStringLiteral("<sst><si><t>one</t></si><si><t>two</t></si><si><t>three</t></si></sst>");
    // Rows of numbers, shared, inline, error and Boolean cells.
    QString rows;
    // Row r holds A = 1000 + 0.5r, shared index r % 3 in B, inline text in C, an error in D,
    // Boolean r % 2 in E, and in F "five" on every fifth row, empty otherwise.
    for (int r = 1; r <= 40; ++r)
        rows += QStringLiteral("<row r=\"%1\" spans=\"1:6\"><c r=\"A%1\"><v>%2</v></c><c r=\"B%1\" t=\"s\"><v>%3</v></c>"
                               "<c r=\"C%1\" t=\"inlineStr\"><is><t>in %1 &amp; more</t></is></c>"
                               "<c r=\"D%1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"E%1\" t=\"b\"><v>%4</v></c>"
                               "<c r=\"F%1\" t=\"str\"><v>%5</v></c></row>\n")
                    .arg(r).arg(NumberText::str(1000 + r * 0.5)).arg(r % 3).arg(r % 2).arg(r % 5 ? "" : "five");
    // Wraps the rows with a dimension before sheetData and rowBreaks after it, so the pieces must
    // also find where sheetData ends.
    const auto sheet = [](const QString &body) {
        return QStringLiteral("<worksheet xmlns=\"urn:s\"><dimension ref=\"A1:F40\"/><sheetData>") + body
            + QStringLiteral("</sheetData><rowBreaks count=\"1\"><brk id=\"3\"/></rowBreaks></worksheet>");
    };
    // In the second case, rows 21..40 come before 1..20, and a second row 3 then rewrites A3 and
    // B3. In the third, the unnumbered row follows row 40, and the rows that come after it repeat
    // every address. The error cases fail late, so the pieces must report the same message the
    // read in order reports, not an earlier or other one. The cut case ends 30 characters into row
    // 30.
    const struct
    {
        const char *what;
        QString sheet;
    } cases[] = {
        {"every kind of cell on many rows", sheet(rows)},
        {"rows out of order and an address given twice",
         sheet(rows.mid(rows.indexOf("<row r=\"21\"")) + rows.left(rows.indexOf("<row r=\"21\""))
               + QStringLiteral("<row r=\"3\"><c r=\"A3\"><v>-1</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>late</t>"
                                "</is></c></row>"))},
        {"a row without its number", sheet(rows + QStringLiteral("<row><c><v>7</v></c><c><v>8</v></c></row>") + rows)},
        {"cells without addresses and empty rows",
         sheet(QStringLiteral("<row r=\"2\"/><row r=\"4\"><c><v>1</v></c><c t=\"inlineStr\"><is><t>x</t></is></c></row>"
                              "<row r=\"6\" ><c/><c><v>3</v></c></row><row\tr=\"7\"></row>")
               + rows)},
        {"a row start inside a comment, a character data section and an instruction",
         sheet(rows.left(rows.indexOf("<row r=\"9\""))
               + QStringLiteral("<!-- <row r=\"9\"><c r=\"A9\"><v>99</v></c></row> -->"
                                "<?keep <row r=\"9\"> ?><row r=\"9\"><c r=\"A9\" t=\"inlineStr\"><is><t>"
                                "<![CDATA[<row r=\"10\"><c r=\"A10\">]]></t></is></c></row>")
               + rows.mid(rows.indexOf("<row r=\"10\"")))},
        {"rows nested in a row", sheet(QStringLiteral("<row r=\"1\"><c r=\"A1\"><v>1</v></c><row r=\"2\">"
                                                      "<c r=\"B2\"><v>2</v></c></row></row>") + rows)},
        {"a mismatched end tag late in the sheet",
         sheet(rows + QStringLiteral("<row r=\"41\"><c r=\"A41\"><v>1</c></v></row>"))},
        {"a bad reference late in the sheet",
         sheet(rows + QStringLiteral("<row r=\"41\"><c r=\"A41\" t=\"inlineStr\"><is><t>&nope;</t></is></c></row>"))},
        {"a row number out of range late in the sheet", sheet(rows + QStringLiteral("<row r=\"0\"/>"))},
        {"a shared text the workbook lacks late in the sheet",
         sheet(rows + QStringLiteral("<row r=\"41\"><c r=\"A41\" t=\"s\"><v>3</v></c></row>"))},
        {"a sheet cut off in a row", sheet(rows).left(sheet(rows).indexOf("<row r=\"30\"") + 30)},
        {"prefixed elements", QStringLiteral("<x:worksheet xmlns:x=\"urn:s\"><x:sheetData>")
                                  + QString(rows).replace("<row", "<x:row").replace("</row", "</x:row")
                                        .replace("<c ", "<x:c ").replace("</c>", "</x:c>").replace("<v>", "<x:v>")
                                        .replace("</v>", "</x:v>")
                                  + QStringLiteral("</x:sheetData></x:worksheet>")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.xlsx");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeSheetBook(path, c.sheet, shared, false));
        const Read inOrder = readWith(path, 1, 0);
        // From one row a piece to a few rows a piece.
        for (const std::int64_t pieceBytes : {1, 200, 1500}) {
            // Piece sizes of 1, 200 and 1500 bytes run on 2 and 5 threads, six readings each
            // matched to the one read in order.
            for (const int threads : {2, 5}) {
                SCOPED_TRACE(testing::Message() << pieceBytes << " bytes a piece, " << threads << " threads");
                const Read inPieces = readWith(path, threads, pieceBytes);
                EXPECT_EQ(inPieces.ok, inOrder.ok);
                EXPECT_EQ(inPieces.error, inOrder.error);
                EXPECT_EQ(inPieces.cells, inOrder.cells);
            }
        }
    }
    // The reads compared read something.
    ASSERT_TRUE(writeSheetBook(path, cases[0].sheet, shared, false));
    Workbook book;
    QString error;
    // These limits hold for the open below and are put back at the end of the test.
    const SheetReading limits(4, 1);
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    EXPECT_EQ(book.text(40, 3), "in 40 & more");
    // Row 3 takes shared index 3 % 3 = 0, "one"; row 5 is the first with F set to "five".
    EXPECT_EQ(book.text(3, 2), "one");
    EXPECT_EQ(book.text(5, 6), "five");
    // Each of the 40 error cells in D counts as filled.
    EXPECT_EQ(book.countA(4), 40);
}

TEST(Workbook, DamagedSheetsReadOverTheCoresAsInOrder)
{
    // Random damage somewhere in a sheet of many rows: the read in pieces gives
    // the cells or the message the read in order gives.
    QByteArray good = "<worksheet><sheetData>";
    // Each of the 12 rows holds a number r.5, an inline text tr and shared index 0.
    for (int r = 1; r <= 12; ++r)
        good += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%1.5</v></c><c r=\"B%1\" t=\"inlineStr\"><is><t>t%1"
                               "</t></is></c><c r=\"C%1\" t=\"s\"><v>0</v></c></row>")
                    .arg(r)
                    .toLatin1();
    good += "</sheetData></worksheet>";
    MarkupDamage damage(11);
    QTemporaryDir dir;
    const QString path = dir.filePath("sheet.xlsx");
    // With seed 11 fixed the count is the same on every run. The bounds below only prove that
    // openings and refusals both came up.
    int refused = 0;
    for (int i = 0; i < 200; ++i) {
        QByteArray bytes = good;
        damage.damageOnce(bytes);
        ASSERT_TRUE(writeSheetBook(path, QString::fromLatin1(bytes), QStringLiteral("<sst><si><t>s</t></si></sst>"),
                                   false));
        const Read inOrder = readWith(path, 1, 0);
        const Read inPieces = readWith(path, 3, 1);
        EXPECT_EQ(inPieces.ok, inOrder.ok) << bytes.toStdString();
        EXPECT_EQ(inPieces.error, inOrder.error) << bytes.toStdString();
        EXPECT_EQ(inPieces.cells, inOrder.cells) << bytes.toStdString();
        refused += inOrder.ok ? 0 : 1;
    }
    // Both kinds of outcome were compared.
    EXPECT_GT(refused, 10);
    EXPECT_LT(refused, 190);
}

TEST(Workbook, NumberCellsThatHoldNoNumberAreTheirText)
{
    // A number cell's stored value as another tool may write it: one number
    // within the range of a double is that number, bit for bit; anything else
    // is a text cell with the value as it stands, so no reader takes it for a
    // number it is not (1e400 as the largest double, 1e-400 as 0).
    const std::string digits400 = "1" + std::string(399, '0');
    // "0E-999" is an exact zero and stays a number. 1e-400 would round to 0, and 1e400 and the
    // 400-digit 10^399 lie beyond the largest double; those stay text.
    const struct
    {
        std::string stored;
        bool number;
        double value;
    } cases[] = {
        {"2450", true, 2450},
        {"-999.25", true, -999.25},
        {"0.30000000000000004", true, 0.30000000000000004},
        {"1.5E3", true, 1500},
        {" 7 ", true, 7},
        {"4.9406564584124654E-324", true, std::numeric_limits<double>::denorm_min()},
        {"1.7976931348623157E308", true, std::numeric_limits<double>::max()},
        {"0E-999", true, 0},
        {"1e400", false, 0},
        {"-1E+400", false, 0},
        {digits400, false, 0},
        {"1e-400", false, 0},
        {"12 ft", false, 0},
        {"n/a", false, 0},
        {"caf\u00e9", false, 0}, // not ASCII: read by the general path
    };
    QString rows;
    int r = 0;
    for (const auto &c : cases) {
        ++r;
        // The same stored text goes in A with no type and in B typed n, so both paths are held to
        // the same rule.
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\"><v>%2</v></c><c r=\"B%1\" t=\"n\"><v>%2</v></c></row>")
                    .arg(r)
                    .arg(QString::fromStdString(c.stored));
    }
    const QString sheet = QStringLiteral("<worksheet><sheetData>") + rows + QStringLiteral("</sheetData></worksheet>");
    eachReading(sheet, QString(), [&](const Workbook &book) {
        for (int i = 0; i < r; ++i) {
            const auto &c = cases[i];
            for (int column = 1; column <= 2; ++column) {
                // Only the first 30 characters go in the trace, so the 400-digit case stays short.
                SCOPED_TRACE(c.stored.substr(0, 30) + (column == 1 ? " untyped" : " typed n"));
                const Workbook::Cell cell = book.cell(i + 1, column);
                EXPECT_EQ(cell.kind, c.number ? Workbook::Kind::Number : Workbook::Kind::Text);
                // Comparing bits rather than values makes a nearly right result, such as a
                // neighbouring double, fail.
                if (c.number)
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(cell.number), std::bit_cast<std::uint64_t>(c.value));
                else
                    EXPECT_EQ(cell.text, QString::fromStdString(c.stored));
            }
        }
    });
}

TEST(Workbook, ExcelTextEscapesAreResolvedInEveryText)
{
    // Excel keeps characters XML cannot hold as "_xHHHH_"; an underscore that
    // would start one is itself written "_x005F_".
    const struct
    {
        // For example, _x005F_x000D_ gives an underscore for _x005F_ and leaves x000D_ literal.
        // Lower-case hex is read but an upper-case X is not, and _x000D with no closing underscore
        // stays as written. _xD83D_ and _xDE00_ join as a pair into one character, while a lone
        // _xD800_ stays as written.
        const char *stored; // as the XML holds it, references resolved
        const char *text;
    } cases[] = {
        {"plain", "plain"},
        {"_x000D_\n5020", "\r\n5020"},
        {"_x005F_x000D_", "_x000D_"},
        {"_x005F_x005F_", "_x005F_"},
        {"_x005F_", "_"},
        {"a_x00G0_b", "a_x00G0_b"},
        {"_x0041_bc_x0009_", "Abc\t"},
        {"_x000d__X000D__x000D", "\r_X000D__x000D"},
        {"_x00e9__xD83D__xDE00_", "\u00e9\U0001F600"},
        {"_xD800_x", "_xD800_x"},
        {"_x", "_x"},
    };
    // toHtmlEscaped turns & < > and " in a case into references, so the XML holds what the case
    // states.
    const auto xml = [](const char *text) { return QString::fromUtf8(text).toHtmlEscaped(); };
    QString shared = QStringLiteral("<sst>");
    QString rows;
    int r = 0;
    for (const auto &c : cases) {
        ++r;
        // xml:space="preserve" keeps the leading newline and the trailing tab of a case.
        shared += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(xml(c.stored));
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>%2</v></c>"
                               "<c r=\"B%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>"
                               "<c r=\"C%1\" t=\"str\"><f>A%1</f><v>%3</v></c></row>")
                    .arg(r).arg(r - 1).arg(xml(c.stored));
    }
    // Runs of a rich text are escaped one by one; a character reference is
    // resolved before the escape.
    shared += QStringLiteral("<si><r><t>_x00</t></r><r><t>0D_</t></r></si></sst>");
    // The last row's A and B carry the escape split across two runs. C spells its underscore as
    // &#95;.
    rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"s\"><v>%2</v></c><c r=\"B%1\" t=\"inlineStr\"><is>"
                           "<r><t>_x00</t></r><r><t>0D_</t></r></is></c><c r=\"C%1\" t=\"inlineStr\"><is><t>"
                           "&#95;x000D_</t></is></c></row>")
                .arg(r + 1).arg(r);
    const QString sheet = QStringLiteral("<worksheet><sheetData>") + rows + QStringLiteral("</sheetData></worksheet>");

    eachReading(sheet, shared, [&](const Workbook &book) {
        for (int i = 0; i < r; ++i)
            for (int column = 1; column <= 3; ++column)
                EXPECT_EQ(book.text(i + 1, column), QString::fromUtf8(cases[i].text))
                    << cases[i].stored << " in column " << column;
        // Split across runs, the parts never form an escape, in the shared string or inline alike.
        EXPECT_EQ(book.text(r + 1, 1), QStringLiteral("_x000D_"));
        EXPECT_EQ(book.text(r + 1, 2), QStringLiteral("_x000D_"));
        // The reference resolves to an underscore first, so the whole _x000D_ is seen and becomes
        // a carriage return.
        EXPECT_EQ(book.text(r + 1, 3), QStringLiteral("\r"));
    });
}

TEST(Workbook, FormulasWithNoStoredResultKeepTheirFormula)
{
    // Scripts that write workbooks store a formula and leave its result for
    // Excel to work out: such a cell holds no number and no text, but its
    // formula, and it counts as filled as Excel counts it. A stored result is
    // the cell's value as ever.
    const struct
    {
        // The cell markup keeps %1 for the row number, filled in when the rows are built.
        const char *cell; // the markup of cell A<row>
        Workbook::Kind kind;
        const char *text; // Cell::text
    } cases[] = {
        {R"(<c r="A%1"><f>50+1</f><v></v></c>)", Workbook::Kind::Formula, "=50+1"},
        {R"(<c r="A%1"><f>50+1</f></c>)", Workbook::Kind::Formula, "=50+1"},
        {R"(<c r="A%1" t="n"><f>B1&amp;"x"</f><v> </v></c>)", Workbook::Kind::Formula, "=B1&\"x\""},
        {R"(<c r="A%1" t="b"><f>TRUE()</f><v/></c>)", Workbook::Kind::Formula, "=TRUE()"},
        {R"(<c r="A%1"><f>caf&#233;(1)</f><v></v></c>)", Workbook::Kind::Formula, "=caf\u00e9(1)"},
        {R"(<c r="A%1"><f><![CDATA[1<2]]></f></c>)", Workbook::Kind::Formula, "=1<2"},
        {R"(<c r="A%1"><f t="shared" si="0"/></c>)", Workbook::Kind::Formula, ""},
        {R"(<c r="A%1"><f>2*3</f><v>6</v></c>)", Workbook::Kind::Number, ""},
        {R"(<c r="A%1" t="e"><f>1/0</f><v>#DIV/0!</v></c>)", Workbook::Kind::Error, "#DIV/0!"},
        {R"(<c r="A%1" t="str"><f>""</f><v></v></c>)", Workbook::Kind::Empty, ""}, // an empty text result
    };
    QString rows;
    int r = 0;
    for (const auto &c : cases) {
        ++r;
        rows += QStringLiteral("<row r=\"%1\">").arg(r) + QString::fromUtf8(c.cell).arg(r) + QStringLiteral("</row>");
    }
    const QString sheet = QStringLiteral("<worksheet><sheetData>") + rows + QStringLiteral("</sheetData></worksheet>");
    eachReading(sheet, QString(), [&](const Workbook &book) {
        for (int i = 0; i < r; ++i) {
            SCOPED_TRACE(cases[i].cell);
            const Workbook::Cell cell = book.cell(i + 1, 1);
            EXPECT_EQ(cell.kind, cases[i].kind);
            EXPECT_EQ(cell.text, QString::fromUtf8(cases[i].text));
            if (cell.kind == Workbook::Kind::Formula) {
                // text() and value() give nothing and 0 for such a cell, while Cell::text holds
                // the formula with its "=".
                EXPECT_EQ(book.text(i + 1, 1), QString());
                EXPECT_EQ(book.value(i + 1, 1), 0.0);
                EXPECT_FALSE(cell.isEmpty());
            }
        }
        // Ten cases: only the last, the empty text result, is left unfilled, so nine cells count
        // and the last filled is row 9.
        EXPECT_EQ(book.countA(1), r - 1);
        EXPECT_EQ(book.lastRow(1), r - 1);
        EXPECT_EQ(book.quoted(1, 1), QStringLiteral(R"("=50+1" (a formula with no stored result))"));
        // Row 7 is the shared formula with no text of its own: its empty text is still named as a
        // formula.
        EXPECT_EQ(book.quoted(7, 1), QStringLiteral(R"("" (a formula with no stored result))"));
        EXPECT_EQ(book.quoted(9, 1), QStringLiteral(R"("#DIV/0!")"));
    });
}

TEST(Workbook, AFormulaOfAnyLengthIsUnusedWhereItsResultIsStored)
{
    // The two readers (UTF-8 bytes, and the general one for every other
    // encoding) agree on a cell whose formula is longer than a cell may hold:
    // with a stored result the formula is unused and the value is read; with
    // none, the formula is what the cell holds, and it is too long.
    struct Case
    {
        // The formula's length in characters, not counting the "=" that Cell::text adds.
        qsizetype formulaChars;
        bool result;
        bool opens;
    } cases[] = {
        {2'000'000, true, true},
        {5'000'000, true, true},
        {1'000'000, false, true},
        {1'000'001, false, false},
        {2'000'000, false, false},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        QByteArray formula;
        formula.reserve(c.formulaChars);
        // Appends "1+" while it fits, then pads with '1' to the exact length, so 5 characters give
        // "1+1+1".
        while (formula.size() + 2 <= c.formulaChars)
            formula += "1+";
        formula += QByteArray(c.formulaChars - formula.size(), '1');
        const QByteArray body = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><f>" + formula + "</f>"
            + (c.result ? "<v>55</v>" : "<v></v>") + "</c><c r=\"B1\"><v>7</v></c></row></sheetData></worksheet>";
        for (const char *encoding : {"UTF-8", "ISO-8859-1"}) {
            SCOPED_TRACE(testing::Message() << c.formulaChars << " characters, " << (c.result ? "a result, " : "")
                                            << encoding);
            const QString path = dir.filePath("formula.xlsx");
            // The file is removed first, so each case writes its archive anew.
            QFile::remove(path);
            ASSERT_TRUE(writeSheetBookBytes(
                path, "<?xml version=\"1.0\" encoding=\"" + QByteArray(encoding) + "\"?>" + body, QString()));
            Workbook book;
            QString error;
            EXPECT_EQ(book.open(path, &error), c.opens) << error.toStdString();
            if (!c.opens) {
                EXPECT_TRUE(error.contains(QStringLiteral("a cell holds too much text"))) << error.toStdString();
                continue;
            }
            EXPECT_EQ(book.value(1, 2), 7);
            if (c.result) {
                EXPECT_EQ(book.cell(1, 1).kind, Workbook::Kind::Number);
                EXPECT_EQ(book.value(1, 1), 55);
            } else {
                EXPECT_EQ(book.cell(1, 1).kind, Workbook::Kind::Formula);
                // The "=" makes the text one longer, so a 1,000,000-character formula, which still
                // opens, holds 1,000,001 characters.
                EXPECT_EQ(book.cell(1, 1).text.size(), c.formulaChars + 1);
            }
        }
    }
}
