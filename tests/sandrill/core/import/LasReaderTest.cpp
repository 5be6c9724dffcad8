#include "platform/core/NumberText.h"
#include "platform/core/VisibleText.h"
#include "sandrill/core/import/LasReader.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <initializer_list>
#include <limits>
#include <string>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace sandrill;

namespace {

LogReadResult readText(const QByteArray &text)
{
    return LasReader::read(text);
}

// A complete small file; {CURVES} and {DATA} are replaced per case.
QByteArray lasFile(const QByteArray &curves, const QByteArray &data, const QByteArray &well = {})
{
    QByteArray text = "~Version Information\n"
                      " VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n"
                      " WRAP.   NO  : ONE LINE PER DEPTH STEP\n"
                      "~Well Information\n";
    text += well.isEmpty() ? QByteArray(" STRT.M  1000.0 : START\n"
                                        " COMP.   WELLCO INC : COMPANY\n"
                                        " WELL.   ANY WELL #1 : WELL\n"
                                        " FLD .   WILDCAT : FIELD\n"
                                        " LOC .   SEC. 12 : LOCATION\n")
                           : well;
    text += "~Curve Information\n";
    text += curves;
    text += "~A\n";
    text += data;
    return text;
}

// The same file with another WRAP line.
QByteArray wrapped(QByteArray text, const char *wrapLine = " WRAP.   YES ")
{
    return text.replace(" WRAP.   NO  ", wrapLine);
}

const QByteArray kCurves = "#MNEM.UNIT   API CODE   : DESCRIPTION\n"
                           " DEPT.M                  : 1  DEPTH\n"
                           " GR  .GAPI 45 310 01 00  : 2  GAMMA RAY\n"
                           " RT  .ohm.m              : 3  DEEP RESISTIVITY\n"
                           " RXO .OHMM               : 4  FLUSHED ZONE\n";

} // namespace

TEST(LasReader, ReadsSectionsNamesUnitsAndRows)
{
    const LogReadResult r = readText(lasFile(kCurves, "  1000.0  45.5  -999.25   12\n"
                                                      "1000.5 46 20.5 13 99 98\n"
                                                      "1001.0\t47\t21\t14\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const ImportedLog &log = r.log;
    EXPECT_EQ(log.curves(), 3);
    EXPECT_EQ(log.rows(), 3);
    EXPECT_EQ(log.names, (QStringList{"DEPTH", "GR", "RT", "RXO"}));
    // A unit field with an API code keeps the code; ohm becomes ohmm, OHMM stays.
    EXPECT_EQ(log.units, (QStringList{"M", "GAPI 45 310 01 00", "ohmm", "OHMM"}));
    EXPECT_EQ(log.at(0, 0), 1000.0);
    EXPECT_EQ(log.at(0, 2), -999.25); // the null marker is kept
    EXPECT_EQ(log.at(1, 3), 13.0);    // tokens after the curves are ignored
    EXPECT_EQ(log.at(2, 1), 47.0);    // tab-separated values
    EXPECT_EQ(log.wellName.value_or("?"), "ANY WELL #1"); // not the company WELLCO INC
    EXPECT_EQ(log.fieldName.value_or("?"), "WILDCAT");
    EXPECT_EQ(log.location.value_or("?"), "SEC"); // the value ends at the next "."
}

TEST(LasReader, VersionLineIsTestedOnItsWholeFirstToken)
{
    const QByteArray rest = lasFile(kCurves, "1 2 3 4\n2 3 4 5\n").mid(QByteArray("~Version Information").size());
    const struct
    {
        const char *first;
        bool ok;
    } cases[] = {
        {"~VERSION", true}, {"~V", true}, {"~version", true}, {"~v", true}, {"~Version Information Section", true},
        {"~VER", false},    {"VERSION", false}, {" ~VERSION", false}, {"", false}, {"~W", false},
    };
    for (const auto &c : cases) {
        const LogReadResult r = readText(QByteArray(c.first) + rest);
        EXPECT_EQ(r.ok, c.ok) << c.first;
        if (!c.ok) {
            EXPECT_TRUE(r.message.startsWith("Not a valid LAS data file\n")) << c.first;
        }
    }
}

TEST(LasReader, DepthUnitIsTheCharacterAfterTheDot)
{
    const struct
    {
        const char *line;
        const char *unit;
    } cases[] = {
        {"DEPT.M   : depth", "M"}, {"DEPTH.m  : depth", "M"}, {"DEPT.FT  : depth", "F"},
        {"DEPT.F   : depth", "F"}, {"DEPT.    : depth", "F"}, {"DEPT. M  : depth", "F"},
        {"DEPT.MTR : depth", "M"},
    };
    for (const auto &c : cases) {
        const LogReadResult r = readText(lasFile(QByteArray(c.line) + "\nGR.API : gr\n", "1 2\n2 3\n"));
        ASSERT_TRUE(r.ok) << c.line;
        EXPECT_EQ(r.log.units.at(0), c.unit) << c.line;
        EXPECT_EQ(r.log.names.at(0), "DEPTH");
    }
}

TEST(LasReader, LineEndsAndByteOrderMarkAllRead)
{
    const QByteArray lf = lasFile(kCurves, "1000 1 2 3\n1001 4 5 6\n   \n");
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    QByteArray cr = lf;
    cr.replace("\n", "\r");
    const QByteArray bom = "\xEF\xBB\xBF" + crlf;
    for (const QByteArray &text : {lf, crlf, cr, bom}) {
        const LogReadResult r = readText(text);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.log.rows(), 2);
        EXPECT_EQ(r.log.at(1, 3), 6.0);
        EXPECT_EQ(r.log.wellName.value_or(""), "ANY WELL #1");
        EXPECT_EQ(r.log.units.at(2), "ohmm");
    }
}

TEST(LasReader, WellSectionKeysAreTheFirstNonEmptyToken)
{
    // LOC before WELL ends the section: the well name that follows is not read.
    LogReadResult r = readText(lasFile(kCurves, "1 2 3 4\n2 3 4 5\n",
                                       " LOC.  HERE : location\n WELL. LATE : well\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.log.wellName.has_value());
    EXPECT_EQ(r.log.location.value_or(""), "HERE");

    // A line without any blank is a single token and is skipped; the third
    // WEL/FLD line ends the section without a LOC line.
    r = readText(lasFile(kCurves, "1 2 3 4\n2 3 4 5\n",
                         "WELL.SOLID:well\n WELL. FIRST : well\n FLD. F : field\n WELL. SECOND : well\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.log.wellName.value_or(""), "SECOND");
    EXPECT_EQ(r.log.fieldName.value_or(""), "F");

    // A company whose name begins with WEL is no well line, in any position.
    r = readText(lasFile(kCurves, "1 2 3 4\n2 3 4 5\n", "COMP. WELLCO : c\n SRVC. WELDERS : s\n LOC. L : l\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.log.wellName.has_value());
}

TEST(LasReader, CurveSectionCommentsAndEmptyLine)
{
    // The empty line ends the curves: RXO is not a curve and its values are ignored.
    const LogReadResult r = readText(lasFile("#c1\n\nDEPT.FT : d\n#c2\nGR.API : g\n#c3\n\nRXO.OHMM : x\n",
                                             "1 10 99\n2 20 98\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.log.curves(), 1);
    EXPECT_EQ(r.log.names, (QStringList{"DEPTH", "GR"}));
    EXPECT_EQ(r.log.at(1, 1), 20.0);
}

TEST(LasReader, DataDepthIsTheFirstTokenWhateverItsValue)
{
    const LogReadResult r = readText(lasFile("DEPT.M : d\nGR.API : g\n", "0 5\n-1.5 6\n  \t \n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.log.rows(), 2);
    EXPECT_EQ(r.log.at(0, 0), 0.0);
    EXPECT_EQ(r.log.at(0, 1), 5.0);
    EXPECT_EQ(r.log.at(1, 0), -1.5);
    EXPECT_EQ(r.log.at(1, 1), 6.0);
}

TEST(LasReader, DepthsThatBeginWithANumberAreRead)
{
    // Whole numbers as the lenient reading takes them; one that is more than
    // its leading number is missing.
    const LogReadResult r = readText(lasFile("DEPT.M : d\nGR.API : g\n", ".5 1\n-.25 2\n+7 3\n12ft 4\n1e3 5\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.log.rows(), 5);
    const double depths[] = {0.5, -0.25, 7, -999.25, 1000};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(r.log.at(i, 0), depths[i]) << i;
}

TEST(LasReader, ValueCellsThatAreNotOneNumberReadAsMissing)
{
    // Each token as the value of GR, after a plain depth: a cell that does not
    // read whole as a number is missing (never the lenient 0 or leading digits).
    static const std::string digits400 = "1" + std::string(399, '0');
    const struct
    {
        const char *token;
        bool number;
    } cases[] = {
        {"00:00:00", false}, {"01-Jan-20", false}, {"12:30", false}, {"5,150.5", false}, {"12ft", false},
        {"1.2.3", false},    {"1e", false},        {"3e+", false},   {"nan", false},     {"NaN", false},
        {"-nan", false},     {"inf", false},       {"-inf", false},  {"Infinity", false}, {"-", false},
        {"--", false},       {"+", false},         {".", false},     {"abc", false},     {"n/a", false},
        {"\v2210", false},   {"\f2210", false},    {"\xc2\xa0" "2210", false}, {"\xa0" "2210", false},
        {"1e3", true},       {"-999.25", true},    {"+2", true},     {".5", true},       {"7.", true},
        {"2.5E-3", true},    {"0", true},          {"-0", true},     {"0.000", true},
        {"-1", true},        {"9999", true},       {"-99", true},    {"-9999", true},    {"12.5", true},
        // Beyond the range of a double: read leniently, the largest double
        // would pass for a resistivity and 1e-400 for 0.
        {"1e400", false},    {"-1e400", false},    {"1e999", false}, {digits400.c_str(), false},
        {"1e-400", false},   {"0e-400", true},     {"1e-310", true}, {"4.9406564584124654e-324", true},
    };
    // NULL values below -99 are what such cells read as; any other NULL value
    // (or none that is a number) makes them read as -999.25, and the value
    // cells equal to that NULL value are missing too.
    const struct
    {
        const char *line;
        double notNumber;
        bool nullIsASample;
        double null;
    } nulls[] = {
        {"", -999.25, false, 0},
        {" NULL.   -999.25 : NULL VALUE\n", -999.25, false, 0},
        {" NULL.   -9999 : NULL VALUE\n", -9999, false, 0},
        {" NULL.   -99.5 : NULL VALUE\n", -99.5, false, 0},
        {" NULL.   none : NULL VALUE\n", -999.25, false, 0},
        {" NULL.   0 : NULL VALUE\n", -999.25, true, 0},
        {" NULL.   -1 : NULL VALUE\n", -999.25, true, -1},
        {" NULL.   9999 : NULL VALUE\n", -999.25, true, 9999},
        {" NULL.   -99 : NULL VALUE\n", -999.25, true, -99},
        // A NULL value beyond the range of a double is none: read as 0, 1e-400
        // would make every 0 reading missing, and -1e400 the largest negative
        // double what the cells without a number read as.
        {" NULL.   1e-400 : NULL VALUE\n", -999.25, false, 0},
        {" NULL.   1e400 : NULL VALUE\n", -999.25, false, 0},
        {" NULL.   -1e400 : NULL VALUE\n", -999.25, false, 0},
    };
    for (const auto &n : nulls) {
        const QByteArray well = QByteArray(n.line) + " WELL. W : well\n LOC. L : loc\n";
        for (const auto &c : cases) {
            const LogReadResult r = readText(
                lasFile("DEPT.M : d\nGR.API : g\n", QByteArray("1000 ") + c.token + "\n1001  5 \n", well));
            ASSERT_TRUE(r.ok) << c.token;
            const double value = NumberText::val(c.token, std::strlen(c.token));
            const double expected = !c.number                              ? n.notNumber
                                  : n.nullIsASample && value == n.null ? -999.25
                                                                           : value;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.log.at(0, 1)), std::bit_cast<std::uint64_t>(expected))
                << c.token << " with " << n.line;
            EXPECT_EQ(r.log.at(1, 1), 5.0);
            // Said once; cells equal to the NULL value are what the file says.
            EXPECT_EQ(r.notice.isEmpty(), c.number) << c.token << " with " << n.line;
            if (!c.number) {
                EXPECT_TRUE(r.notice.startsWith(QStringLiteral(
                                "Some values in the data section are not numbers (such as nan, a time, a date or a "
                                "number with a comma) and were read as missing (%1):")
                                                    .arg(NumberText::str(n.notNumber))))
                    << r.notice.toStdString();
            }
        }
    }

    // The depth is never null: a depth equal to the NULL value is that depth.
    const LogReadResult zero =
        readText(lasFile("DEPT.M : d\nGR.API : g\n", "0 0\n0.5 7\n", " NULL. 0 : null\n WELL. W : w\n LOC. L : l\n"));
    ASSERT_TRUE(zero.ok) << zero.message.toStdString();
    EXPECT_EQ(zero.log.at(0, 0), 0.0);
    EXPECT_EQ(zero.log.at(0, 1), -999.25);
    EXPECT_EQ(zero.log.at(1, 1), 7.0);
}

TEST(LasReader, NoticeQuotesTheFirstCellSoThatEveryCharacterShows)
{
    const LogReadResult r = readText(lasFile("DEPT.M : d\nGR.API : g\nRT.OHMM : r\nDT.US : t\n",
                                             "1000 \v2210 \xc2\xa0" "5 1\xc2\x85\n1001 1 2 3\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const QStringList lines = r.notice.split('\n');
    ASSERT_EQ(lines.size(), 4) << r.notice.toStdString();
    EXPECT_EQ(lines[1].toStdString(), R"(Column 1 (GR): 1 value(s), the first on line 16: "\v2210")");
    EXPECT_EQ(lines[2].toStdString(), R"(Column 2 (RT): 1 value(s), the first on line 16: "\u{A0}5")");
    EXPECT_EQ(lines[3].toStdString(), R"(Column 3 (DT): 1 value(s), the first on line 16: "1\u{85}")");

    // A long cell is cut at a character, never inside one.
    const QByteArray longCell = "x" + QByteArray(100, ' ').replace(" ", "\xc3\xa9");
    const LogReadResult cut = readText(lasFile("DEPT.M : d\nGR.API : g\n", "1 " + longCell + "\n2 3\n"));
    ASSERT_TRUE(cut.ok);
    EXPECT_EQ(cut.notice.split('\n').value(1),
              QStringLiteral("Column 1 (GR): 1 value(s), the first on line 14: \"x") + QString(39, QChar(0xE9))
                  + QStringLiteral("...\""));
}

TEST(LasReader, TimeIndexedFileSaysWhichColumnsHoldNoNumbers)
{
    const LogReadResult r = LasReader::readFile(QStringLiteral(VARNEX_TEST_DATA_DIR "/import/time_indexed.las"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.log.rows(), 12);
    ASSERT_EQ(r.log.curves(), 4);
    for (std::int64_t row = 0; row < 12; ++row) {
        EXPECT_EQ(r.log.at(row, 0), -999.25); // the times
        EXPECT_EQ(r.log.at(row, 1), -999.25); // the dates
        EXPECT_EQ(r.log.at(row, 2), 1500.0 + 0.5 * double(row));
    }
    EXPECT_EQ(r.notice.toStdString(),
              "Some values in the data section are not numbers (such as nan, a time, a date or a number with a "
              "comma) and were read as missing (-999.25):\n"
              "Column 0 (TIME): 12 value(s), the first on line 20: \"00:00:00\"\n"
              "Column 1 (DATE): 12 value(s), the first on line 20: \"01-Jan-20\"\n"
              "The log is analysed and plotted by its column 0 as depth; if the file's depth is in another column, "
              "put that curve first and import the file again.");

    // Many columns: ten are named, the rest counted; the first cell of each
    // is the first in file order, its text shortened.
    QByteArray curves = "DEPT.M : d\n", row1 = "1", row2 = "2";
    for (int c = 1; c <= 12; ++c) {
        curves += "C" + QByteArray::number(c) + ".U : c\n";
        row1 += c == 3 ? " " + QByteArray(50, '9') + "x" : " 1";
        row2 += " 2:" + QByteArray::number(c);
    }
    const LogReadResult many = readText(lasFile(curves, row1 + "\n" + row2 + "\n"));
    ASSERT_TRUE(many.ok) << many.message.toStdString();
    const QStringList lines = many.notice.split('\n');
    ASSERT_EQ(lines.size(), 12) << many.notice.toStdString();
    EXPECT_EQ(lines[1].toStdString(), "Column 1 (C1): 1 value(s), the first on line 26: \"2:1\"");
    EXPECT_EQ(lines[3].toStdString(), "Column 3 (C3): 2 value(s), the first on line 25: \"" + std::string(40, '9')
                                          + "...\"");
    EXPECT_EQ(lines[11].toStdString(), "and 2 more column(s).");

    // Texts from the file are shown as they stand.
    const LogReadResult percent = readText(lasFile("DEPT.M : d\nG%1.U : g\n", "1 5%2\n2 3\n"));
    ASSERT_TRUE(percent.ok);
    EXPECT_EQ(percent.notice.split('\n').value(1).toStdString(),
              "Column 1 (G%1): 1 value(s), the first on line 14: \"5%2\"");
}

TEST(LasReader, NumbersBeyondTheRangeOfADoubleAreMissingValuesAndRefusedDepths)
{
    // Values beyond a double, whatever the digits around the point, are
    // missing and counted; a subnormal is a number.
    const QByteArray zeros(400, '0');
    const QByteArray data = "1000 1" + zeros + "e-1 0." + zeros + "1e1 -1e309\n"
                            "1001 0." + zeros + "1e+5 1e-330 4.9406564584124654e-324\n"
                            "1002 1e400 5 6\n";
    const LogReadResult r = readText(lasFile("DEPT.M : d\nGR.API : g\nRT.OHMM : r\nDT.US : t\n", data));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.log.rows(), 3);
    EXPECT_EQ(r.log.at(0, 1), -999.25);
    EXPECT_EQ(r.log.at(0, 2), -999.25);
    EXPECT_EQ(r.log.at(0, 3), -999.25);
    EXPECT_EQ(r.log.at(1, 1), -999.25);
    EXPECT_EQ(r.log.at(1, 2), -999.25);
    EXPECT_EQ(r.log.at(1, 3), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(r.log.at(2, 1), -999.25);
    EXPECT_EQ(r.log.at(2, 2), 5.0);
    const QStringList lines = r.notice.split('\n');
    ASSERT_EQ(lines.size(), 4) << r.notice.toStdString();
    EXPECT_EQ(lines[1].toStdString(), "Column 1 (GR): 3 value(s), the first on line 16: \"1" + std::string(39, '0')
                                          + "...\"");
    EXPECT_EQ(lines[2].toStdString(), "Column 2 (RT): 2 value(s), the first on line 16: \"0." + std::string(38, '0')
                                          + "...\"");
    EXPECT_EQ(lines[3].toStdString(), "Column 3 (DT): 1 value(s), the first on line 16: \"-1e309\"");

    // A depth beyond a double is refused with its line, as a depth that is no
    // number is: read leniently it would be the largest double or 0.
    for (const QByteArray &depth : {QByteArray("1e400"), QByteArray("-1e400"), QByteArray("1e-400"),
                                    "1" + zeros, "0." + zeros + "1e+5"}) {
        SCOPED_TRACE(depth.left(20).toStdString());
        const LogReadResult refused = readText(lasFile(kCurves, "1000 1 2 3\n" + depth + " 4 5 6\n1002 7 8 9\n"));
        EXPECT_FALSE(refused.ok);
        EXPECT_TRUE(refused.message.contains(
            QStringLiteral("Line 18: the depth %1 is not a number.")
                .arg(VisibleText::quoted(QString::fromLatin1(depth)))))
            << refused.message.toStdString();
    }
}

TEST(LasReader, RefusedFilesSayWhichLineAndWhy)
{
    const struct
    {
        const char *name;
        QByteArray text;
        QString detail;
    } cases[] = {
        {"short data line", lasFile(kCurves, "1 2 3 4\n2 3 4\n"), "Line 18:"},
        {"curve line without dot", lasFile("DEPT.M : d\nGR API\n", "1 2\n2 3\n"), "Line 12:"},
        {"depth line without dot", lasFile("DEPTH M\n", "1\n2\n"), "Line 11:"},
        {"well line without dot", lasFile(kCurves, "1 2 3 4\n2 3 4 5\n", " WELL  NODOT\n"), "Line 5:"},
        {"one row", lasFile(kCurves, "1 2 3 4\n"), "fewer than two rows"},
        {"no rows", lasFile(kCurves, "\n\n"), "fewer than two rows"},
        {"no curve section", QByteArray("~V\n~W\n LOC. X : y\n~A\n1 2\n2 3\n"), "no curve section"},
        {"no data section", QByteArray("~V\n~C\nDEPT.M : d\n"), "no data section"},
        {"well section without LOC", QByteArray("~V\n~W\n WELL. X : w\n~C\nDEPT.M : d\n~A\n1\n2\n"), "LOC"},
        {"data before curves", QByteArray("~V\n~A\n1 2\n2 3\n~C\nDEPT.M : d\nGR.API : g\n"), "no curve section"},
        {"empty file", QByteArray(), "~VERSION"},
        // A depth that holds no number would read as 0 on every such row.
        {"text depth column", lasFile(kCurves, "TOP 1 2 3\nBASE 4 5 6\n"),
         "Line 17: the depth \"TOP\" is not a number."},
        {"one text depth", lasFile(kCurves, "1000 1 2 3\nn/a 4 5 6\n1002 7 8 9\n"), "Line 18: the depth \"n/a\""},
        {"sign or point alone", lasFile(kCurves, "1000 1 2 3\n- 4 5 6\n"), "Line 18: the depth \"-\""},
        {"nan depth", lasFile(kCurves, "1000 1 2 3\nnan 4 5 6\n"), "Line 18: the depth \"nan\" is not a number."},
        // A character that does not show is quoted so that it does.
        {"invisible character before the depth", lasFile(kCurves, "1000 1 2 3\n\v1001 4 5 6\n"),
         "Line 18: the depth \"\\v1001\" is not a number."},
        {"no-break space before the depth", lasFile(kCurves, "1000 1 2 3\n\xc2\xa0" "1001 4 5 6\n"),
         "Line 18: the depth \"\\u{A0}1001\" is not a number."},
        {"text depth before a short line", lasFile(kCurves, "1000 1 2 3\nx 1 2 3\n1 2\n"), "Line 18: the depth"},
        // So many short lines that no values are laid out: the depth is
        // still the first thing refused.
        {"depth beyond a double before short lines", lasFile(kCurves, "1000 1 2 3\n1e400 1 2 3\n1\n1\n1\n1\n"),
         "Line 18: the depth \"1e400\" is not a number."},
        {"short line before a text depth", lasFile(kCurves, "1000 1 2 3\n1 2\nx 1 2 3\n"),
         "Line 18: the data line holds"},
        {"long text depth shown in part", lasFile(kCurves, "1000 1 2 3\n" + QByteArray(60, 'w') + " 1 2 3\n"),
         QStringLiteral("\"%1...\" is not").arg(QString(40, QLatin1Char('w')))},
        // Wrapped: the depth stands alone on its line, the values follow.
        {"wrapped file", wrapped(lasFile(kCurves, "1000\n 1 2 3\n1001\n 4 5 6\n")),
         "Not a valid LAS data file\nThe file is wrapped (WRAP. YES): wrapped LAS files are not read, only files "
         "with one line per depth step.\nLine 17: the data line holds 0 value(s)"},
        {"wrapped file, key in small letters", wrapped(lasFile(kCurves, "1000 1\n 2 3\n"), " wrap.  yes"),
         "(WRAP. YES)"},
    };
    for (const auto &c : cases) {
        const LogReadResult r = readText(c.text);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.message.startsWith("Not a valid LAS data file\n")) << c.name;
        EXPECT_TRUE(r.message.contains(c.detail)) << c.name << ": " << r.message.toStdString();
    }
    // Said only of a wrapped file.
    EXPECT_FALSE(readText(lasFile(kCurves, "1000 1\n")).message.contains("wrapped"));
    EXPECT_FALSE(readText(wrapped(lasFile(kCurves, "1000 1\n"), " WRAP.  NO ")).message.contains("wrapped"));
}

TEST(LasReader, SurvivesDamagedInput)
{
    const QByteArray good = lasFile(kCurves, "1000 1 2 3\n1001 4 5 6\n1002 7 8 9\n");
    QRandomGenerator rng(1234);
    for (int i = 0; i < 3000; ++i) {
        QByteArray text = good;
        const int edits = 1 + int(rng.bounded(6));
        for (int e = 0; e < edits; ++e) {
            const int at = int(rng.bounded(text.size()));
            switch (rng.bounded(3)) {
            case 0: text[at] = char(rng.bounded(256)); break;
            case 1: text.remove(at, int(rng.bounded(20))); break;
            default: text.insert(at, "~\r\n. :#"[rng.bounded(7)]); break;
            }
        }
        const LogReadResult r = readText(text);
        if (r.ok) {
            EXPECT_GE(r.log.rows(), 2);
            EXPECT_EQ(r.log.values.size(), r.log.lead + std::size_t(r.log.rows() * (r.log.curves() + 1)));
            EXPECT_EQ(r.log.names.size(), r.log.curves() + 1);
        } else {
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

namespace {

// The whole outcome of a read, values compared bit for bit.
void expectSameRead(const LogReadResult &a, const LogReadResult &b, const std::string &what)
{
    EXPECT_EQ(a.ok, b.ok) << what;
    EXPECT_EQ(a.message, b.message) << what;
    EXPECT_EQ(a.notice, b.notice) << what;
    EXPECT_EQ(a.log.rows(), b.log.rows()) << what;
    EXPECT_EQ(a.log.curves(), b.log.curves()) << what;
    EXPECT_EQ(a.log.names, b.log.names) << what;
    EXPECT_EQ(a.log.units, b.log.units) << what;
    ASSERT_EQ(a.log.values.size(), b.log.values.size()) << what;
    for (std::size_t i = 0; i < a.log.values.size(); ++i) {
        if (std::bit_cast<std::uint64_t>(a.log.values[i]) != std::bit_cast<std::uint64_t>(b.log.values[i])) {
            ADD_FAILURE() << what << ": value " << i << " differs";
            return;
        }
    }
}

// A data section read in one piece and in 2 to 9 pieces gives the same log,
// or the same message with the same line number.
void expectSameInEveryPiecing(const QByteArray &text, const std::string &what,
                              std::initializer_list<int> piecings = {2, 3, 4, 5, 6, 7, 8, 9})
{
    const LogReadResult whole = LasReader::read(text, 1);
    for (int parts : piecings)
        expectSameRead(whole, LasReader::read(text, parts), what + ", " + std::to_string(parts) + " pieces");
}

QByteArray withLineEnds(QByteArray text, const char *lineEnd)
{
    text.replace("\n", lineEnd);
    return text;
}

} // namespace

TEST(LasReader, DataReadInPiecesMatchesOnePiece)
{
    QByteArray rows;
    for (int r = 0; r < 40; ++r)
        rows += QByteArray::number(1000 + r * 0.5) + " " + QByteArray::number(r * 1.25) + "\t-999.25  "
              + QByteArray::number(r % 7) + "e-3 0.1" + QByteArray::number(r) + (r % 5 == 0 ? " 77\n" : "\n")
              + (r % 9 == 0 ? "   \n\n" : "");
    const QByteArray cases[][2] = {
        {"plain", lasFile(kCurves, rows)},
        {"leading blank lines and blanks", lasFile(kCurves, "\n \t\n   " + rows)},
        {"last line without a line end", lasFile(kCurves, rows + "1100 1 2 3")},
        {"trailing blank line without a line end", lasFile(kCurves, rows + "   ")},
        {"short first line", lasFile(kCurves, "1 2 3\n" + rows)},
        {"short line in the middle", lasFile(kCurves, rows + "1 2\n" + rows)},
        {"two short lines, the first reported", lasFile(kCurves, rows + "1 2\n" + rows + "3\n" + rows)},
        {"short last line", lasFile(kCurves, rows + "1200 1\n")},
        {"short last line without a line end", lasFile(kCurves, rows + "1200 1")},
        {"short line after blank lines", lasFile(kCurves, rows + "\n\n  \n1200\n" + rows)},
        {"only blank lines", lasFile(kCurves, "\n  \n\t\n")},
        {"text depth in the middle", lasFile(kCurves, rows + "depth 1 2 3\n" + rows)},
        {"text depth after a short line", lasFile(kCurves, rows + "1 2\n" + rows + "abc 1 2 3\n" + rows)},
        {"short line after a text depth", lasFile(kCurves, rows + "abc 1 2 3\n" + rows + "1 2\n" + rows)},
        {"text depth on the last line without a line end", lasFile(kCurves, rows + "end 1 2 3")},
        {"cells that are not numbers", lasFile(kCurves, "12:00 1 2,5 3\n" + rows + "1 1-Jan 2 3:3\n" + rows
                                                            + "7 1 2 3 4:4\n" + rows + "8 x 2:2 3\n" + rows)},
        {"not numbers before a short line", lasFile(kCurves, rows + "1 2:2 3 4\n" + rows + "1 2\n")},
        {"nan and friends", lasFile(kCurves, rows + "1 nan -nan 3\n" + rows + "2 inf - abc\n" + rows
                                                 + "3 -- NaN \v4\n" + rows)},
        {"NULL value that is a reading", lasFile(kCurves, rows + "0 0 nan 0.0\n" + rows + "1 -0 2 0\n" + rows,
                                                 " NULL. 0 : null\n WELL. W : w\n LOC. L : l\n")},
    };
    for (const auto &c : cases) {
        const QByteArray &text = c[1];
        const std::string name = c[0].toStdString();
        expectSameInEveryPiecing(text, name + " LF");
        expectSameInEveryPiecing(withLineEnds(text, "\r\n"), name + " CRLF");
        expectSameInEveryPiecing(withLineEnds(text, "\r"), name + " CR");
        expectSameInEveryPiecing("\xEF\xBB\xBF" + withLineEnds(text, "\r\n"), name + " BOM");
        expectSameInEveryPiecing(withLineEnds(text, "\n\r"), name + " LF CR");
    }

    // The line numbers counted across pieces: line 16 is the "~A" line.
    const LogReadResult r = LasReader::read(withLineEnds(lasFile(kCurves, rows + "1 2\n"), "\r\n"), 5);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QStringLiteral("Line %1: the data line holds 1 value(s)").arg(16 + 40 + 5 * 2 + 1)))
        << r.message.toStdString();
}

TEST(LasReader, LargeDataReadOnSeveralCoresMatchesOneCore)
{
    // Large enough for the pieces to be read on threads, with a short line
    // near the end to be found among them.
    QByteArray rows;
    for (int r = 0; r < 100000; ++r)
        rows += QByteArray::number(1000 + r * 0.25) + " " + QByteArray::number(r % 1000 * 0.125) + " 1."
              + QByteArray::number(r % 7) + " -999.25\r\n";
    const QByteArray good = lasFile(kCurves, rows);
    const LogReadResult whole = LasReader::read(good, 1);
    ASSERT_TRUE(whole.ok) << whole.message.toStdString();
    EXPECT_EQ(whole.log.rows(), 100000);
    expectSameRead(whole, LasReader::read(good), "pieces by size");
    expectSameRead(whole, LasReader::read(good, 13), "13 pieces");

    const QByteArray bad = lasFile(kCurves, rows + "1 2 3\n" + rows.left(5000));
    const LogReadResult refused = LasReader::read(bad);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.message.contains("Line 100017:")) << refused.message.toStdString();
    expectSameRead(LasReader::read(bad, 1), refused, "short line, pieces by size");

    // Times among the values, in many pieces: counted once each, the first
    // one in file order named.
    QByteArray timed = rows;
    qsizetype firstLine = 0;
    for (qsizetype at = timed.size() / 3; at < timed.size(); at += timed.size() / 5) {
        at = timed.indexOf('\n', at) + 1;
        if (firstLine == 0)
            firstLine = 16 + timed.left(at).count('\n') + 1; // line 16 is the "~A" line
        timed.insert(at, "1000.5 12:30 1 1\r\n");
    }
    const QByteArray timedFile = lasFile(kCurves, timed);
    const LogReadResult one = LasReader::read(timedFile, 1);
    ASSERT_TRUE(one.ok) << one.message.toStdString();
    EXPECT_TRUE(one.notice.contains(QStringLiteral("Column 1 (GR): 4 value(s), the first on line %1: \"12:30\"")
                                        .arg(firstLine)))
        << one.notice.toStdString();
    expectSameRead(one, LasReader::read(timedFile), "times, pieces by size");
    expectSameRead(one, LasReader::read(timedFile, 13), "times, 13 pieces");
}

TEST(LasReader, FileReadAPieceAtATimeMatchesItsBytesInMemory)
{
    // A file of some 20 MB, whose data section is read from the file into a
    // few buffers that each serve many pieces: what a message quotes must
    // still be the file's cell, not what a buffer holds by the time the
    // message is made.
    QByteArray rows;
    for (int r = 0; r < 500000; ++r)
        rows += QByteArray::number(1000 + r * 0.25) + " " + QByteArray::number(r % 1000 * 0.125) + " 1."
              + QByteArray::number(r % 7) + " -999.25\n";
    // Before the line that starts at about `share` of the rows.
    const auto at = [&rows](QByteArray text, double share, const QByteArray &line) {
        return text.insert(rows.indexOf('\n', qsizetype(double(rows.size()) * share)) + 1, line);
    };
    QByteArray cells = rows;
    for (const auto &[share, line] : {std::pair{0.8, "1 x:1 y:1 z:1\n"}, {0.3, "1 2 3 rxo:1\n"},
                                      {0.2, "1 2 rt:1 3\n"}, {0.1, "1 gr:1 2 3\n"}, {0.05, "12:00 1 2 3\n"}})
        cells = at(cells, share, line);
    const struct
    {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"plain", lasFile(kCurves, rows)},
        {"cells that are not numbers, each column's first in a piece of its own", lasFile(kCurves, cells)},
        {"a text depth", lasFile(kCurves, at(rows, 0.1, "depth 1 2 3\n"))},
        {"a short line", lasFile(kCurves, at(rows, 0.1, "1 2\n"))},
        {"CR LF, the last line without a line end", withLineEnds(lasFile(kCurves, rows + "2 3 4 5"), "\r\n")},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("log.las"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(c.text) == c.text.size());
        file.close();
        expectSameRead(LasReader::read(c.text, 1), LasReader::readFile(path), c.name);
    }
}

namespace {

// Rows of one version of a file: depths from 1000 in steps of 1, every value
// cell holding `value`, each line `width` bytes wide, so that two versions of
// other values have the same layout.
QByteArray versionRows(int rows, int value)
{
    QByteArray text;
    text.reserve(rows * 24);
    for (int r = 0; r < rows; ++r)
        text += QByteArray::number(1000 + r).rightJustified(9, '0') + " " + QByteArray::number(value) + " "
              + QByteArray::number(value) + " " + QByteArray::number(value) + "\n";
    return text;
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// Stands in for the reader's steps: makes `change` once, when the file is
// open and nothing of it read yet (onRead 0), before the onRead-th read of
// its bytes (from 1), or before the first read of more than `longerThan`
// bytes; counts the reads.
class ChangingSteps : public LasReader::FileSteps
{
public:
    std::function<void()> change;
    int onRead = 0;
    std::size_t longerThan = 0;
    bool reported = true; // false: as on a system that reports no writes
    std::atomic<int> reads{0};

    bool writesReported() const override { return reported; }

    void opened(int) override
    {
        if (onRead == 0 && longerThan == 0)
            changeOnce();
    }
    std::int64_t readAt(int file, char *into, std::size_t bytes, std::int64_t offset) override
    {
        const int n = ++reads;
        if ((onRead > 0 && n == onRead) || (longerThan > 0 && bytes > longerThan))
            changeOnce();
        return FileSteps::readAt(file, into, bytes, offset);
    }

private:
    void changeOnce()
    {
        // Reads run side by side: the others wait until the change is made.
        std::lock_guard lock(m_mutex);
        if (change && !m_done)
            change();
        m_done = true;
    }
    std::mutex m_mutex;
    bool m_done = false;
};

bool changedWhileRead(const LogReadResult &r)
{
    return !r.ok && r.message == LasReader::invalidFileMessage()
                                     + "\nThe file changed while it was read. Import it again once the program "
                                       "writing it has finished.";
}

bool heldForWriting(const LogReadResult &r)
{
    return !r.ok && r.message == LasReader::invalidFileMessage()
                                     + "\nAnother program holds the file open for writing. Import it again once "
                                       "that program has closed it.";
}

} // namespace

// A file another program writes while it is read is refused as changed
// whenever it changes, from its opening to the reader's last read: never read
// as a mix of two versions, as a version at the other's length, or past its
// end. Each change is made at a fixed step of the reading. Left alone, the
// same files read as their bytes do in memory.
TEST(LasReader, AFileChangedAtAnyStepOfItsReadingIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.las"));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray small = lasFile(kCurves, versionRows(3, 2222));
    const QByteArray rewritten = lasFile(kCurves, versionRows(5, 1111));
    // Some 3 MB in pieces of about 1 MiB, each read twice.
    const QByteArray large = lasFile(kCurves, versionRows(130000, 1));
    const QByteArray largeOther = lasFile(kCurves, versionRows(130000, 7));
    ASSERT_EQ(large.size(), largeOther.size());
    // A line of 3 MiB (tokens past the curves' are not read) between ordinary ones.
    const QByteArray longLine =
        lasFile(kCurves, versionRows(100, 1) + "2000 1 1 1" + QByteArray(3 << 20, ' ') + "9\n" + versionRows(100, 1));

    using Change = std::function<void()>;
    const auto rewrite = [&](const QByteArray &text) -> Change { return [&path, text] { writeFile(path, text); }; };
    const auto shortenTo = [&](qint64 size) -> Change {
        return [&name, size] {
            if (::truncate(name.constData(), size) != 0)
                ADD_FAILURE() << "cannot shorten the file";
        };
    };
    // The same places, other values: the size stays.
    const Change writeOver = [&] {
        const int fd = ::open(name.constData(), O_WRONLY);
        if (::pwrite(fd, largeOther.constData(), std::size_t(largeOther.size()), 0) != largeOther.size())
            ADD_FAILURE() << "cannot write over the file";
        ::close(fd);
    };
    constexpr int kLastRead = -1;
    const struct
    {
        const char *what;
        const QByteArray &text;
        Change change;
        int onRead = 0;             // 0: once open, before anything is read
        std::size_t longerThan = 0; // before the first read longer than this
    } cases[] = {
        {"shortened and written again as a longer log, before the first read", small, rewrite(rewritten)},
        {"written again as a longer log, before the first read of its data", small, rewrite(rewritten), 1},
        {"written over in place, between two reads", large, writeOver, 3},
        {"written over in place, before the last read", large, writeOver, kLastRead},
        {"shortened inside its last page, before anything is read", large, shortenTo(large.size() - 5)},
        {"shortened to a few bytes before its header is read", large, shortenTo(100)},
        {"shortened inside a line of 3 MiB as that is read", longLine, shortenTo(2 << 20), 0, 2 << 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.text);
        // Left alone first: read as in memory, and the reads counted.
        ChangingSteps alone;
        expectSameRead(LasReader::read(c.text), LasReader::readFile(path, &alone), "left alone");
        ASSERT_GT(alone.reads, 0);

        ChangingSteps steps;
        steps.change = c.change;
        steps.onRead = c.onRead == kLastRead ? alone.reads.load() : c.onRead;
        steps.longerThan = c.longerThan;
        const LogReadResult r = LasReader::readFile(path, &steps);
        EXPECT_TRUE(changedWhileRead(r)) << r.log.rowCount << " rows: " << r.message.toStdString();
    }
}

// What is seen of a file whose bytes did not change is said as such, never as
// a change: a file another program holds open for writing (a program that
// keeps its log open, writing nothing) is refused as held; a file whose
// permissions, links or extended attributes are set while it is read (a
// backup or sync tool tagging it) is read whole where the system reports
// writes, none was reported, and size and modification time are as opened;
// where the system reports none, it is refused as changed in its attributes.
// Held open and written to, it is refused as changed.
TEST(LasReader, AFileHeldOpenOrWithItsAttributesChangedIsToldAsWhatWasSeen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.las"));
    const QByteArray name = QFile::encodeName(path);
    const QByteArray linked = QFile::encodeName(dir.filePath(QStringLiteral("link.las")));
    // Some 3 MB in pieces of about 1 MiB, each read twice.
    const QByteArray text = lasFile(kCurves, versionRows(130000, 1));
    const QByteArray other = lasFile(kCurves, versionRows(130000, 7));
    const LogReadResult inMemory = LasReader::read(text);
    ASSERT_TRUE(inMemory.ok);

    int held = -1; // a descriptor open for writing, kept until the read ends
    const auto holdOpen = [&] { held = ::open(name.constData(), O_WRONLY | O_APPEND); };
    const auto holdOpenAndWriteOver = [&] {
        held = ::open(name.constData(), O_WRONLY);
        if (::pwrite(held, other.constData(), std::size_t(other.size()), 0) != other.size())
            ADD_FAILURE() << "cannot write over the file";
    };
    const auto chmodded = [&] { EXPECT_EQ(::chmod(name.constData(), 0444), 0); };
    const auto linkedAgain = [&] { EXPECT_EQ(::link(name.constData(), linked.constData()), 0); };
    bool xattrRefused = false;
    const auto tagged = [&] {
        if (::setxattr(name.constData(), "user.backup", "done", 4, 0) != 0) {
            EXPECT_TRUE(errno == ENOTSUP || errno == EPERM) << std::strerror(errno);
            xattrRefused = true;
        }
    };
    enum Outcome { Whole, Held, AttributesChanged, Changed };
    const struct
    {
        const char *what;
        std::function<void()> change;
        int onRead;
        bool reported;
        Outcome outcome;
    } cases[] = {
        {"held open for writing, nothing written, once open", holdOpen, 0, true, Held},
        {"held open for writing, nothing written, between two reads", holdOpen, 3, true, Held},
        {"held open for writing, nothing written, writes not reported", holdOpen, 3, false, Held},
        {"held open for writing and written over in place", holdOpenAndWriteOver, 3, true, Changed},
        {"made read-only between two reads", chmodded, 3, true, Whole},
        {"given another link between two reads", linkedAgain, 3, true, Whole},
        {"given an extended attribute between two reads", tagged, 3, true, Whole},
        {"made read-only, writes not reported", chmodded, 3, false, AttributesChanged},
        {"given another link, writes not reported", linkedAgain, 3, false, AttributesChanged},
        {"given an extended attribute, writes not reported", tagged, 3, false, AttributesChanged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(linked.constData());
        ::unlink(name.constData());
        writeFile(path, text);
        ChangingSteps steps;
        steps.change = c.change;
        steps.onRead = c.onRead;
        steps.reported = c.reported;
        xattrRefused = false;
        const LogReadResult r = LasReader::readFile(path, &steps);
        if (held >= 0)
            ::close(held);
        held = -1;
        ASSERT_GT(steps.reads.load(), c.onRead);
        if (xattrRefused) {
            std::printf("%s: not made, the file system refuses user attributes\n", c.what);
            continue;
        }
        switch (c.outcome) {
        case Whole:
            expectSameRead(inMemory, r, c.what);
            break;
        case Held:
            EXPECT_TRUE(heldForWriting(r)) << r.message.toStdString();
            break;
        case AttributesChanged:
            EXPECT_EQ(r.message, LasReader::invalidFileMessage()
                                     + "\nThe file's attributes changed while it was read. Import it again.");
            EXPECT_FALSE(r.ok);
            break;
        case Changed:
            EXPECT_TRUE(changedWhileRead(r)) << r.message.toStdString();
            break;
        }
    }
}

// A read the system refuses (a failing disk, a share gone) is said as one,
// with the system's reason, and is not taken for a change.
TEST(LasReader, AReadTheSystemRefusesIsSaidWithItsReason)
{
    struct FailingSteps : LasReader::FileSteps
    {
        int failing = 0;
        std::atomic<int> reads{0};
        std::int64_t readAt(int file, char *into, std::size_t bytes, std::int64_t offset) override
        {
            if (++reads == failing) {
                errno = EIO;
                return -1;
            }
            return FileSteps::readAt(file, into, bytes, offset);
        }
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.las"));
    writeFile(path, lasFile(kCurves, versionRows(130000, 1)));
    for (const int failing : {1, 4}) {
        FailingSteps steps;
        steps.failing = failing;
        const LogReadResult r = LasReader::readFile(path, &steps);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message.toStdString(), "The file could not be read.\nInput/output error") << "read " << failing;
    }
}

// Another program writing the file over and over as the reader reads it,
// each time another version with other values in every row (some times
// shortened first, as a program rewriting a file does): a log read holds the
// rows of one version whole, or the import says the file changed (or, where
// no write landed during the read but the writer had the file open at its
// end, that a program holds it open for writing). A program that keeps the
// file open for writing between its writes may be in the middle of one at
// any time: the file is refused. Writes must land while the reads run, or
// the test has tried nothing.
TEST(LasReader, AFileWrittenOverAndOverAsItIsReadIsReadWholeOrRefused)
{
    // Two versions of one size, one with a row in ten fewer (every tenth
    // line joined to the next; tokens past the curves' are not read).
    const QByteArray rows = versionRows(200000, 1);
    QByteArray joined = versionRows(200000, 2);
    qsizetype at = -1;
    for (int line = 1; (at = joined.indexOf('\n', at + 1)) >= 0 && at + 1 < joined.size(); ++line)
        if (line % 10 == 5)
            joined[at] = ' ';
    const QByteArray versions[] = {lasFile(kCurves, rows), lasFile(kCurves, joined)};
    ASSERT_EQ(versions[0].size(), versions[1].size());
    const std::int64_t rowsOf[] = {200000, 180000};
    ASSERT_EQ(LasReader::read(versions[1]).log.rowCount, rowsOf[1]);

    const struct
    {
        const char *what;
        bool shortenedFirst, keptOpen;
    } writers[] = {{"written over in place", false, false},
                   {"shortened, then written again", true, false},
                   {"written over in place, kept open", false, true}};
    for (const auto &w : writers) {
        SCOPED_TRACE(w.what);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.las"));
        const QByteArray name = QFile::encodeName(path);
        writeFile(path, versions[0]);
        std::atomic<bool> stop{false};
        // Writes that ended while a read ran.
        std::atomic<bool> reading{false};
        std::atomic<int> writtenDuringReads{0};
        std::thread writer([&] {
            const int kept = w.keptOpen ? ::open(name.constData(), O_WRONLY) : -1;
            for (int v = 1; !stop; v ^= 1) {
                const int fd = w.keptOpen ? kept : ::open(name.constData(), O_WRONLY);
                const bool written = fd >= 0 && (!w.shortenedFirst || ::ftruncate(fd, 100) == 0)
                                  && ::pwrite(fd, versions[v].constData(), std::size_t(versions[v].size()), 0)
                                         == versions[v].size();
                if (!w.keptOpen && fd >= 0)
                    ::close(fd);
                if (!written) {
                    ADD_FAILURE() << "the writer cannot write the file: " << std::strerror(errno);
                    break;
                }
                if (reading)
                    ++writtenDuringReads;
                // A pause now and then, in which a read may find the file whole.
                if (v == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            if (w.keptOpen)
                ::close(kept);
        });
        int refused = 0;
        for (int i = 0; i < 60 && !HasFailure(); ++i) {
            reading = true;
            const LogReadResult r = LasReader::readFile(path);
            reading = false;
            if (!r.ok) {
                // A file opened while shortened is read as it was then: what
                // the part written lacks may be said instead.
                const bool changed = changedWhileRead(r) || heldForWriting(r);
                EXPECT_TRUE(changed || (w.shortenedFirst && r.message.startsWith(LasReader::invalidFileMessage())))
                    << r.message.toStdString();
                refused += changed;
                continue;
            }
            EXPECT_FALSE(w.keptOpen) << "read " << i << " taken while the writer kept the file open";
            // One version: its values and its number of rows.
            const int v = r.log.at(0, 1) == 1 ? 0 : 1;
            EXPECT_EQ(r.log.rowCount, rowsOf[v]) << "read " << i;
            for (std::int64_t row = 0; row < r.log.rowCount; ++row)
                if ((row > 0 && !(r.log.at(row, 0) > r.log.at(row - 1, 0))) || r.log.at(row, 1) != v + 1
                    || r.log.at(row, 2) != v + 1 || r.log.at(row, 3) != v + 1) {
                    ADD_FAILURE() << "read " << i << ": row " << row << " is not one of version " << v << "'s";
                    break;
                }
        }
        stop = true;
        writer.join();
        EXPECT_GT(writtenDuringReads.load(), 0) << "no write landed while the file was read";
        std::printf("%s: reads refused: %d of 60; writes during the reads: %d\n", w.what, refused,
                    writtenDuringReads.load());
    }
}

TEST(LasReader, RandomDataReadInPiecesMatchesOnePiece)
{
    // Tokens, blanks and every kind of line end in random order, so that
    // piece boundaries fall next to each of them.
    const char *bits[] = {"1", "-2.5", "3e2", "x",    " ",    "  ",          "\t",
                          "\n", "\r",   "\r\n", "\n\r", "1:30", "0.125 7 8 9"};
    QRandomGenerator rng(99);
    for (int i = 0; i < 1000; ++i) {
        QByteArray data;
        const int length = 1 + int(rng.bounded(120));
        for (int k = 0; k < length; ++k)
            data += bits[rng.bounded(int(std::size(bits)))];
        expectSameInEveryPiecing(lasFile(kCurves, data), "case " + std::to_string(i), {2, 3, 5, 9});
        if (HasFailure())
            return;
    }
}

TEST(LasReader, ValuesAreTheNumbersOfTheLenientReading)
{
    // Every value is bit for bit what NumberText::val makes of its token,
    // when the token is one number.
    QList<QByteArray> tokens = {"0",     "-0",      "+0",     "0.0000",  "-0.0000", "12.",     ".5",
                                "-.5",   "+7.25",   "-999.25", "1000.0000", "0.1",  "0.3",     "123456789012345678",
                                "9007199254740993", "9007199254740992.5", "1234567890123456789", "12345678901234567890",
                                "0.0000000000000000000001", "0.00000000000000000000001", "1e5", "2.5E-3",
                                "12abc", "abc",  "-",       ".",      "1.2.3",  "--1",  "4.9406564584124654e-324"};
    QRandomGenerator rng(7);
    for (int i = 0; i < 3000; ++i) {
        QByteArray t;
        if (rng.bounded(3) == 0)
            t += rng.bounded(2) ? "-" : "+";
        const int whole = int(rng.bounded(12)), fraction = int(rng.bounded(12));
        for (int k = 0; k < whole; ++k)
            t += char('0' + rng.bounded(10));
        if (fraction > 0 || rng.bounded(4) == 0)
            t += '.';
        for (int k = 0; k < fraction; ++k)
            t += char('0' + rng.bounded(10));
        if (!t.isEmpty())
            tokens << t;
    }
    QByteArray data;
    for (const QByteArray &t : tokens)
        data += "1 " + t + "\n";
    const LogReadResult r = readText(lasFile("DEPT.M : d\nGR.API : g\n", data));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.log.rows(), tokens.size());
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        std::size_t used = 0;
        double expected = NumberText::val(tokens[i].constData(), std::size_t(tokens[i].size()), used);
        if (used != std::size_t(tokens[i].size()))
            expected = -999.25; // "12abc", "1.2.3", "abc", "-": not one number

        EXPECT_EQ(std::bit_cast<std::uint64_t>(r.log.at(i, 1)), std::bit_cast<std::uint64_t>(expected))
            << tokens[i].constData() << " read as " << r.log.at(i, 1) << ", expected " << expected;
    }
}
