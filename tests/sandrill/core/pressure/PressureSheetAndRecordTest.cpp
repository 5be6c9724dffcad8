#include "platform/core/Workbook.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/pressure/PressureModelRecord.h"
#include "sandrill/core/pressure/PressureSheetReader.h"
#include "tests/support/SheetBook.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace sandrill;
using Reader = PressureSheetReader;

namespace {

Workbook book(const char *name)
{
    Workbook b;
    QString error;
    EXPECT_TRUE(b.open(QStringLiteral(VARNEX_TEST_DATA_DIR "/pressure/") + QLatin1String(name), &error))
        << error.toStdString();
    return b;
}

Reader::Request request(const char *depth, const char *pressure, const char *start, const char *end)
{
    return {QString::fromLatin1(depth), QString::fromLatin1(pressure), QString::fromLatin1(start),
            QString::fromLatin1(end)};
}

} // namespace

TEST(PressureSheetReaderTest, ReadsUpToTheFirstEmptyDepth)
{
    const Workbook b = book("pressure_basic.xlsx");
    Reader::Result r = Reader::read(b, request("B", "D", "5", ""));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.depths.size(), 20u);
    EXPECT_EQ(r.lastIndex(), 19);
    EXPECT_EQ(r.endOfData, QStringLiteral("End of data at row 21"));
    EXPECT_EQ(r.depths[0], 5000);
    EXPECT_EQ(r.pressures[0], 2000);
    EXPECT_EQ(r.pressures[5], -20);  // as read
    EXPECT_EQ(r.depths[6], 5060);    // absolute value
    EXPECT_EQ(r.pressures[7], 0);    // accepted

    // Lower-case letters; a row field of 6.9 is row 6.
    r = Reader::read(b, request("b", "d", "6.9", "8"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.depths, (std::vector<double>{5010, 5020, 5030}));
    EXPECT_TRUE(r.endOfData.isEmpty());

    // An end row of 0 reads like an empty one; the start row's depth empty.
    r = Reader::read(b, request("B", "D", "25", "0"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lastIndex(), -1);
    EXPECT_EQ(r.endOfData, QStringLiteral("End of data at row 1"));
}

TEST(PressureSheetReaderTest, TheActiveTabIsRead)
{
    const Workbook b = book("pressure_second_tab.xlsx");
    const Reader::Result r = Reader::read(b, request("A", "B", "1", ""));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.depths, (std::vector<double>{1500, 1600, 1700}));
    EXPECT_EQ(r.pressures, (std::vector<double>{700, 745, 790}));
}

TEST(PressureSheetReaderTest, RefusesWhatCannotBeRead)
{
    const Workbook b = book("pressure_basic.xlsx");
    struct Case
    {
        Reader::Request req;
        const char *messageStart;
    } cases[] = {
        {request("", "D", "5", ""), "Enter all depth and pressure"},
        {request("B", "", "5", ""), "Enter all depth and pressure"},
        {request("B1", "D", "5", ""), "\"B1\" is not a column"},
        {request("ABCD", "D", "5", ""), "\"ABCD\" is not a column"},
        {request("B", "D-", "5", ""), "\"D-\" is not a column"},
        {{QStringLiteral("B"), QStringLiteral("\u00c4"), QStringLiteral("5"), QString()}, "\"\u00c4\" is not a column"},
        {request("B", "D", "", ""), "The start row must be"},
        {request("B", "D", "-3", ""), "The start row must be"},
        {request("B", "D", "9", "7"), "The end row (7) is before the start row (9)."},
        // The end row as typed, whole, in the program's number text.
        {request("B", "D", "9", "7.9"), "The end row (7) is before the start row (9)."},
        {request("B", "D", "9", "-1e300"), "The end row (-1e+300) is before the start row (9)."},
        {request("B", "D", "9", "-12345678901234567890"),
         "The end row (-12345678901234567000) is before the start row (9)."},
        // Letters quoted so that every character shows.
        {request("B", "D\t", "5", ""), "\"D\\t\" is not a column"},
        {{QStringLiteral("B"), QStringLiteral("\u00a0D"), QStringLiteral("5"), QString()}, "\"\\u{A0}D\" is not a column"},
        // No end row typed: the start row is the field to change, not an end
        // row the engineer never saw.
        {request("B", "D", "300000", ""),
         "The start row (300000) is past row 200000, the last row read while the end row is empty or 0. "
         "Enter an end row of 300000 or more, or a start row up to 200000."},
        {request("B", "D", "200001", "0"), "The start row (200001) is past row 200000"},
    };
    for (const Case &c : cases) {
        const Reader::Result r = Reader::read(b, c.req);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.messageStart))) << r.error.toStdString();
        EXPECT_TRUE(r.depths.empty());
    }

    const Workbook many = book("pressure_too_many.xlsx");
    Reader::Result r = Reader::read(many, request("A", "B", "1", ""));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("more than 5001 points")));
    r = Reader::read(many, request("A", "B", "2", ""));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lastIndex(), 5000);
}

TEST(PressureSheetReaderTest, RowFieldsReadAsEveryTypedNumberAndARowOffTheSheetIsSaid)
{
    // Rows 5 to 24 hold points, row 25 an empty depth.
    const Workbook b = book("pressure_basic.xlsx");
    const QString start = QStringLiteral("The start row must be a row of the sheet (1 to 1048576).");
    const QString end = QStringLiteral(
        "The end row must be a row of the sheet (1 to 1048576), or empty or 0 to read up to row 200000.");
    struct Case
    {
        const char *start, *end;
        QString error;  // empty: read
        int points = 0; // read when there is no error
    } cases[] = {
        // Beyond the range of a double: no number, whichever way it goes.
        {"5", "1e400", end},
        {"5", "1E+400 ", end},
        {"5", "-1e400", end},
        {"5", "1e-400", end},
        {"1e400", "", start},
        {"-1e400", "30", start},
        {"1e-400", "30", start},
        // Whole rows past the sheet's last row.
        {"5", "1048577", end},
        {"5", "2000000", end},
        {"5", "1e300", end},
        {"1048577", "", start},
        {"1e300", "", start},
        // Rows of the sheet, read leniently as every typed field.
        {"5", "1048576", {}, 20},
        {"5 ", "24 rows", {}, 20},
        {"5", "9.99", {}, 5},
        {"5", "0.5", {}, 20},
        {"5", "-0.5", {}, 20},
        {"1048576", "", start},
    };
    // The last one: the start row is a row of the sheet, but past the rows
    // an empty end row reads.
    cases[std::size(cases) - 1].error = QStringLiteral(
        "The start row (1048576) is past row 200000, the last row read while the end row is empty or 0. Enter an "
        "end row of 1048576 or more, or a start row up to 200000.");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " to " + c.end);
        const Reader::Result r = Reader::read(b, request("B", "D", c.start, c.end));
        EXPECT_EQ(r.ok, c.error.isEmpty());
        EXPECT_EQ(r.error.toStdString(), c.error.toStdString());
        EXPECT_EQ(r.depths.size(), static_cast<std::size_t>(c.error.isEmpty() ? c.points : 0));
    }
}

TEST(PressureSheetReaderTest, ColumnLettersReachTheLastColumnOfASheetAndNoFurther)
{
    const Workbook b = book("pressure_basic.xlsx");
    struct Case
    {
        const char *letters;
        bool column;
    } cases[] = {
        {"A", true}, {"d", true}, {"AC", true}, {"XFD", true}, {"xfd", true}, {"XEZ", true},
        {"XFE", false}, {"xfe", false}, {"XGA", false}, {"ZZZ", false}, {"AAAA", false},
    };
    for (const Case &c : cases) {
        const QString letters = QString::fromLatin1(c.letters);
        EXPECT_EQ(Reader::validColumn(letters), c.column) << c.letters;
        // In either place, depth or pressure.
        for (const Reader::Request &req : {request(c.letters, "D", "5", "6"), request("B", c.letters, "5", "6")}) {
            const Reader::Result r = Reader::read(b, req);
            EXPECT_EQ(r.ok, c.column) << c.letters;
            if (c.column)
                continue;
            EXPECT_EQ(r.error, Reader::badColumnMessage(letters));
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("\"%1\" is not a column of a sheet").arg(letters)));
            EXPECT_TRUE(r.depths.empty());
        }
    }
    // The last column reads like any other (empty here: the data end at once).
    const Reader::Result r = Reader::read(b, request("XFD", "D", "5", ""));
    EXPECT_EQ(r.endOfData, QStringLiteral("End of data at row 1"));
}

TEST(PressureSheetReaderTest, ATextThatIsNoNumberRefusesTheRead)
{
    // Rows 1-2 numbers; 3 "5,150.5" depth; 4 "2 250 psi" pressure; 5 "n/a"
    // depth; 6 "n/a" pressure; 7-8 texts that are numbers; 9 #N/A pressure.
    const Workbook b = book("pressure_text_cells.xlsx");
    struct Case
    {
        const char *start, *end;
        const char *message; // empty: read
    } refused[] = {
        {"1", "", "The depth cell A3 (row 3 of the sheet) holds \"5,150.5\", which is not a number."},
        {"4", "4", "The pressure cell B4 (row 4 of the sheet) holds \"2 250 psi\", which is not a number."},
        {"5", "5", "The depth cell A5 (row 5 of the sheet) holds \"n/a\", which is not a number."},
        {"6", "8", "The pressure cell B6 (row 6 of the sheet) holds \"n/a\", which is not a number."},
        {"7", "9", "The pressure cell B9 (row 9 of the sheet) holds \"#N/A\", which is not a number."},
    };
    for (const Case &c : refused) {
        const Reader::Result r = Reader::read(b, request("A", "B", c.start, c.end));
        EXPECT_FALSE(r.ok) << c.start;
        EXPECT_TRUE(r.error.startsWith(QString::fromLatin1(c.message))) << r.error.toStdString();
        EXPECT_TRUE(r.error.endsWith(QStringLiteral("the points loaded before are kept."))) << c.start;
        // Nothing of the rows read before the bad cell is handed on.
        EXPECT_TRUE(r.depths.empty()) << c.start;
        EXPECT_TRUE(r.pressures.empty()) << c.start;
    }

    Reader::Result r = Reader::read(b, request("A", "B", "1", "2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.depths, (std::vector<double>{1000, 1010}));
    // Texts that read whole as numbers are taken, blanks around them aside.
    r = Reader::read(b, request("A", "B", "7", "8"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.depths, (std::vector<double>{1060, 1070}));
    EXPECT_EQ(r.pressures, (std::vector<double>{530.5, 535}));
}

TEST(PressureSheetReaderTest, LineBreaksAroundANumberAreThatNumber)
{
    // A number typed or pasted with a line break before or after it reads as
    // that number; other white space or text stops the read at the cell.
    const struct
    {
        const char *text;
        bool number;
        double value;
    } texts[] = {
        // numbers, blanks, tabs and line breaks around them
        {"2210", true, 2210},
        {"\n2210", true, 2210},
        {"\r\n5020", true, 5020},
        {"2210\r\n", true, 2210},
        {" \t\n-1.5e3 \r\n\t", true, -1500},
        {"+.5", true, 0.5},
        // other white space, breaks inside, no number at all
        {"\v2210", false, 0},
        {"\f2210", false, 0},
        {"\xc2\xa0" "2210", false, 0}, // a no-break space
        {"22\n10", false, 0},
        {"2210\n psi", false, 0},
        {"\n", false, 0},
        {"\r\n \t", false, 0},
        {"5,150.5", false, 0},
        {"1e", false, 0},
        // numbers beyond a double are none; a subnormal is one
        {"1e400", false, 0},
        {"-1e400", false, 0},
        {"1e-400", false, 0},
        {"1e-310", true, 1e-310},
    };
    for (const auto &t : texts) {
        double value = -7;
        EXPECT_EQ(Reader::textNumber(QString::fromUtf8(t.text), &value), t.number) << t.text;
        EXPECT_EQ(value, t.number ? t.value : -7) << t.text;
    }

    // On a sheet: the pressure "\n2210" is 2210 and the depth "\r\n5020" is a
    // point, not the end of the data.
    QTemporaryDir dir;
    const QString path = dir.filePath("breaks.xlsx");
    ASSERT_TRUE(writeCellsBook(path, {{"5000", "2200"},
                                      {"5010", "\n2210"},
                                      {"\r\n5020", "2220"},
                                      {" 5030\t\n", "2230\r\n"},
                                      {"5040", "2240"},
                                      {"5050", "22\n50"}}));
    Workbook b;
    QString error;
    ASSERT_TRUE(b.open(path, &error)) << error.toStdString();
    ASSERT_EQ(b.text(3, 1), QStringLiteral("\r\n5020")); // the sheet keeps the carriage return
    Reader::Result r = Reader::read(b, request("A", "B", "1", "5"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.endOfData.isEmpty()) << r.endOfData.toStdString();
    EXPECT_EQ(r.depths, (std::vector<double>{5000, 5010, 5020, 5030, 5040}));
    EXPECT_EQ(r.pressures, (std::vector<double>{2200, 2210, 2220, 2230, 2240}));

    // A break inside the number: the read stops at that cell, nothing is handed on.
    r = Reader::read(b, request("A", "B", "1", ""));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral(R"(The pressure cell B6 (row 6 of the sheet) holds "22\n50")")))
        << r.error.toStdString();
    EXPECT_TRUE(r.depths.empty());
}

TEST(PressureSheetReaderTest, ANumberBeyondADoubleTrueFalseOrAFormulaWithNoResultRefusesTheReadNamingTheCell)
{
    // Stored as a number or typed as a text: read leniently, 1e400 was a
    // point at the largest double and 1e-400 a depth of 0 that ended the data;
    // TRUE and FALSE were points at 1 and 0. A formula whose result was never
    // stored (as scripts write them) was a pressure of 0 or the end of data.
    QTemporaryDir dir;
    const QString path = dir.filePath("range.xlsx");
    const auto row = [](int r, const char *depth, const char *pressure) {
        return QStringLiteral("<row r=\"%1\"><c r=\"A%1\"%2</c><c r=\"B%1\"%3</c></row>")
            .arg(r)
            .arg(QString::fromLatin1(depth), QString::fromLatin1(pressure));
    };
    ASSERT_TRUE(writeSheetBook(path,
                               QStringLiteral("<worksheet><sheetData>") + row(1, "><v>5000</v>", "><v>2200</v>")
                                   + row(2, "><v>1e400</v>", "><v>2210</v>")
                                   + row(3, "><v>5020</v>", "><v>-1E+400</v>")
                                   + row(4, R"( t="inlineStr"><is><t>1e-400</t></is>)", "><v>2230</v>")
                                   + row(5, "><v>5040</v>", R"( t="inlineStr"><is><t>1e400</t></is>)")
                                   + row(6, R"( t="b"><v>1</v>)", "><v>2250</v>")
                                   + row(7, "><v>5060</v>", R"( t="b"><v>0</v>)")
                                   + row(8, "><f>A7+10</f><v></v>", "><v>2270</v>")
                                   + row(9, "><v>5080</v>", "><f>B8*1.01</f>")
                                   + QStringLiteral("</sheetData></worksheet>"),
                               QString(), false));
    Workbook b;
    QString error;
    ASSERT_TRUE(b.open(path, &error)) << error.toStdString();
    const struct
    {
        const char *start;
        const char *message;
    } cases[] = {
        {"1", R"(The depth cell A2 (row 2 of the sheet) holds "1e400", which is not a number.)"},
        {"3", R"(The pressure cell B3 (row 3 of the sheet) holds "-1E+400", which is not a number.)"},
        {"4", R"(The depth cell A4 (row 4 of the sheet) holds "1e-400", which is not a number.)"},
        {"5", R"(The pressure cell B5 (row 5 of the sheet) holds "1e400", which is not a number.)"},
        {"6", R"(The depth cell A6 (row 6 of the sheet) holds "TRUE", which is not a number.)"},
        {"7", R"(The pressure cell B7 (row 7 of the sheet) holds "FALSE", which is not a number.)"},
        {"8", R"(The depth cell A8 (row 8 of the sheet) holds "=A7+10" (a formula with no stored result), which is )"
              R"(not a number.)"},
        {"9", R"(The pressure cell B9 (row 9 of the sheet) holds "=B8*1.01" (a formula with no stored result), )"
              R"(which is not a number.)"},
    };
    for (const auto &c : cases) {
        const Reader::Result r = Reader::read(b, request("A", "B", c.start, "9"));
        EXPECT_FALSE(r.ok) << c.start;
        EXPECT_TRUE(r.error.startsWith(QString::fromLatin1(c.message))) << r.error.toStdString();
        EXPECT_TRUE(r.depths.empty()) << c.start;
    }
}

TEST(PressureSheetReaderTest, ARefusedCellIsQuotedSoThatEveryCharacterShows)
{
    // An invisible character before a number is refused; the message must not
    // quote what looks like the number itself.
    // XML cannot hold a vertical tab or a form feed: Excel writes them as its
    // _xHHHH_ escapes.
    const struct
    {
        QString written, text;
        const char *shown;
    } cells[] = {
        {QStringLiteral("_x000B_2210"), QStringLiteral("\v2210"), R"("\v2210")"},
        {QStringLiteral("_x000C_2210"), QStringLiteral("\f2210"), R"("\f2210")"},
        {QStringLiteral("\u00a0 2210"), QStringLiteral("\u00a0 2210"), R"("\u{A0} 2210")"},
        {QStringLiteral("\u00852210"), QStringLiteral("\u00852210"), R"("\u{85}2210")"},
        {QStringLiteral("\u200b2210"), QStringLiteral("\u200b2210"), R"("\u{200B}2210")"},
        {QStringLiteral("2210 psi\n"), QStringLiteral("2210 psi\n"), R"("2210 psi\n")"},
    };
    QTemporaryDir dir;
    for (const auto &c : cells) {
        const QString path = dir.filePath("cells.xlsx");
        ASSERT_TRUE(writeCellsBook(path, {{"5000", "2200"}, {"5010", c.written}}));
        Workbook b;
        QString error;
        ASSERT_TRUE(b.open(path, &error)) << error.toStdString();
        ASSERT_EQ(b.text(2, 2), c.text);
        const Reader::Result r = Reader::read(b, request("A", "B", "1", ""));
        EXPECT_FALSE(r.ok) << c.shown;
        EXPECT_EQ(r.error.toStdString(), "The pressure cell B2 (row 2 of the sheet) holds " + std::string(c.shown)
                                             + ", which is not a number. Nothing was imported; the points loaded "
                                               "before are kept.");
    }
}

TEST(PressureSheetReaderTest, ALineBreakExcelSavedBeforeANumberIsThatNumber)
{
    // Excel saves the carriage return of "\r\n5020" as "_x000D_".
    QTemporaryDir dir;
    const QString path = dir.filePath("excel.xlsx");
    ASSERT_TRUE(writeSheetBook(path,
                               QStringLiteral("<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>5010</v></c>"
                                              "<c r=\"B1\"><v>2210</v></c></row><row r=\"2\"><c r=\"A2\" t=\"s\">"
                                              "<v>0</v></c><c r=\"B2\"><v>2220</v></c></row></sheetData></worksheet>"),
                               QStringLiteral("<sst><si><t xml:space=\"preserve\">_x000D_\n5020</t></si></sst>"),
                               false));
    Workbook b;
    QString error;
    ASSERT_TRUE(b.open(path, &error)) << error.toStdString();
    const Reader::Result r = Reader::read(b, request("A", "B", "1", "2"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.depths, (std::vector<double>{5010, 5020}));
    EXPECT_EQ(r.pressures, (std::vector<double>{2210, 2220}));
}

TEST(PressureModelRecordTest, RoundTripsWithCommasInTheTexts)
{
    GlobalData::resetAll();
    auto &rft = GlobalData_RFT;
    rft.PresDataPoints = 2;
    const double d[3] = {5000, 5500.25, 6000}, p[3] = {1000, 1080.5, 1150};
    for (int i = 0; i < 3; ++i) {
        rft.DepthData(i) = d[i];
        rft.PressData(i) = p[i];
    }
    rft.LineSlopeQ = 1;
    rft.NumberTracesQ = 1;
    rft.PlotXManualQ(RFTLinePoint::Anchor) = 990.125;
    rft.PlotYManualQ(RFTLinePoint::Anchor) = -4990;
    rft.PlotXManualQ(RFTLinePoint::FarEnd) = 1141.625;
    rft.PlotYManualQ(RFTLinePoint::FarEnd) = -6000;
    rft.LineSlopeO = 1;
    rft.PlotXManualO(RFTLinePoint::Anchor) = 1000;
    rft.PlotYManualO(RFTLinePoint::Anchor) = -5003;

    const auto rec = PressureModelRecord::fromState(rft, 1, {QStringLiteral("0,15"), QStringLiteral("0.38"),
                                                             QStringLiteral("0.45")},
                                                    {QStringLiteral("n/a"), QStringLiteral("5,8\u00b0"),
                                                     QStringLiteral("")});
    const QString text = rec.toText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("RFT_1,Metric,2,0_#x_15,0.38,0.45,1,1,990.125,-4990,1141.625,-6000,")));
    EXPECT_EQ(text.split(QLatin1Char(',')).size(), 33);
    EXPECT_TRUE(text.endsWith(QStringLiteral(",5000,1000,5500.25,1080.5,6000,1150")));

    PressureModelRecord back;
    QString error;
    ASSERT_TRUE(PressureModelRecord::parse(text, &back, &error)) << error.toStdString();
    EXPECT_TRUE(back.metric);
    EXPECT_EQ(back.lastIndex, 2);
    EXPECT_EQ(back.gradients[0], QStringLiteral("0,15"));
    EXPECT_EQ(back.contacts[1], QStringLiteral("5,8\u00b0"));
    EXPECT_EQ(back.contacts[2], QString());
    EXPECT_EQ(back.lines[0].x0, 990.125);
    EXPECT_EQ(back.lines[0].numberTraces, 1);
    EXPECT_EQ(back.lines[2].y0, -5003);
    EXPECT_EQ(back.depths, (std::vector<double>{5000, 5500.25, 6000}));
    EXPECT_EQ(back.pressures, (std::vector<double>{1000, 1080.5, 1150}));
    EXPECT_EQ(back.toText(), text);
}

TEST(PressureModelRecordTest, DamagedRecordsAreRefusedWhole)
{
    const QString fixed = QStringLiteral("RFT_1,Oilfield,%1,0.15,0.38,0.45,"
                                         "1,0,1,-2,3,-4,0,0,0,0,0,0,1,0,5,-6,7,-8,n/a,n/a,n/a");
    struct Case
    {
        QString text;
        bool ok;
        std::int64_t lastIndex;
    } cases[] = {
        {fixed.arg(-1), true, -1},
        {fixed.arg(0) + QStringLiteral(",100,200"), true, 0},
        {fixed.arg(1) + QStringLiteral(",100,200"), false, 0},     // a pair short
        {fixed.arg(0) + QStringLiteral(",100"), false, 0},         // half a pair
        {fixed.arg(5001) + QStringLiteral(",1,2"), false, 0},      // past the store
        {fixed.arg(-2), false, 0},
        {QStringLiteral("RFT_1,Oilfield,0"), false, 0},            // cut short
        {QString(), false, 0},
        {fixed.arg(QStringLiteral("x")) + QStringLiteral(",100,200"), true, 0}, // text reads as 0
        {QString(fixed).replace(QStringLiteral("RFT_1"), QStringLiteral("OTHER")).arg(-1), true, -1},
        // A number beyond the range of a double anywhere a number is stored.
        {fixed.arg(QStringLiteral("1e400")), false, 0},
        {fixed.arg(0) + QStringLiteral(",1e400,200"), false, 0},
        {fixed.arg(0) + QStringLiteral(",100,-1e-400"), false, 0},
        {QString(fixed).replace(QStringLiteral(",3,-4,"), QStringLiteral(",3e999,-4,")).arg(-1), false, 0},
        {QString(fixed).replace(QStringLiteral("1,0,1,-2"), QStringLiteral("1e-999,0,1,-2")).arg(-1), false, 0},
        {fixed.arg(0) + QStringLiteral(",100,200,1e400,1e400"), true, 0}, // past the points: not read
    };
    for (const Case &c : cases) {
        PressureModelRecord r;
        r.lastIndex = 77;
        QString error;
        EXPECT_EQ(PressureModelRecord::parse(c.text, &r, &error), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(r.lastIndex, c.lastIndex);
            EXPECT_FALSE(r.metric);
        } else {
            EXPECT_EQ(r.lastIndex, 77); // untouched
            EXPECT_TRUE(error.contains(QStringLiteral("Nothing was loaded")));
        }
    }
    // The point count as stored, in the program's number text: short however
    // large or small, never the bound it was held to.
    const struct
    {
        QString count;
        const char *shown;
    } counts[] = {
        {QStringLiteral("1e300"), "(1e+300)"},           {QStringLiteral("-1e300"), "(-1e+300)"},
        {QStringLiteral("12345678901234567890"), "(12345678901234567000)"},
        {QStringLiteral("9e15"), "(9000000000000001)"}, {QStringLiteral("5001"), "(5002)"},
        {QStringLiteral("-7.5"), "(-6)"},
    };
    for (const auto &c : counts) {
        PressureModelRecord r;
        QString error;
        EXPECT_FALSE(PressureModelRecord::parse(fixed.arg(c.count), &r, &error)) << c.count.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("The stored pressure model is damaged: its point count ")
                                     + QLatin1String(c.shown) + QStringLiteral(" is outside 0 to 5001.")))
            << error.toStdString();
    }

    QString beyond;
    PressureModelRecord damaged;
    EXPECT_FALSE(PressureModelRecord::parse(fixed.arg(1) + QStringLiteral(",100,200,5000,1e400 "), &damaged, &beyond));
    EXPECT_EQ(beyond.toStdString(), "The stored pressure model is damaged: its field 31 holds \"1e400 \", a number "
                                    "beyond the range of a double. Nothing was loaded.");

    PressureModelRecord r;
    ASSERT_TRUE(PressureModelRecord::parse(fixed.arg(-1).replace(QStringLiteral("Oilfield"), QStringLiteral("oilfield")),
                                           &r, nullptr));
    EXPECT_TRUE(r.metric); // only the exact word is oilfield
}
