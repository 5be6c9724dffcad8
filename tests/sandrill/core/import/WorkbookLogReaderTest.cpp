#include "platform/core/ParallelRows.h"
#include "platform/core/VisibleText.h"
#include "platform/core/Workbook.h"
#include "sandrill/core/import/WorkbookLogReader.h"
#include "tests/support/SheetBook.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <bit>
#include <cstdint>
#include <iterator>
#include <string>

using namespace sandrill;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(VARNEX_TEST_DATA_DIR "/import/") + QLatin1String(name);
}

// A log sheet's markup: the marker, a well name, names and units, then one
// row per entry of `rows` from row 5, each cell given as "kind:content" - n a
// number (its stored value as written), t an inline text, s the shared text
// of that index, e an error, b a Boolean, f a formula with no stored result
// (as scripts write them) - or "" for no cell.
QString logSheet(const QStringList &names, const QList<QStringList> &rows)
{
    const auto text = [](const QString &ref, const QString &t) {
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
            .arg(ref, t.toHtmlEscaped());
    };
    const auto ref = [](qsizetype column, qsizetype row) {
        return Workbook::columnName(int(column + 1)) + QString::number(row);
    };
    QString sheet = QStringLiteral("<worksheet><sheetData><row r=\"1\">") + text("A1", "LogData")
        + QStringLiteral("</row><row r=\"2\">") + text("A2", "W") + QStringLiteral("</row><row r=\"3\">");
    for (qsizetype c = 0; c < names.size(); ++c)
        sheet += text(ref(c, 3), names[c]);
    sheet += QStringLiteral("</row><row r=\"4\">");
    for (qsizetype c = 0; c < names.size(); ++c)
        sheet += text(ref(c, 4), c == 0 ? QStringLiteral("FT") : QStringLiteral("U"));
    sheet += QStringLiteral("</row>");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const qsizetype row = r + 5;
        sheet += QStringLiteral("<row r=\"%1\">").arg(row);
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString &cell = rows[r][c];
            if (cell.isEmpty())
                continue;
            const QChar kind = cell.at(0);
            const QString content = cell.mid(2);
            if (kind == u't')
                sheet += text(ref(c, row), content);
            else if (kind == u'f')
                sheet += QStringLiteral("<c r=\"%1\"><f>%2</f><v></v></c>").arg(ref(c, row), content.toHtmlEscaped());
            else
                sheet += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>")
                             .arg(ref(c, row),
                                  kind == u'n' ? QString() : QStringLiteral(" t=\"%1\"").arg(kind),
                                  content.toHtmlEscaped());
        }
        sheet += QStringLiteral("</row>");
    }
    return sheet + QStringLiteral("</sheetData></worksheet>");
}

const QString kShared = QStringLiteral("<sst><si><t>N/A</t></si><si><t xml:space=\"preserve\"> 2210 </t></si></sst>");

LogReadResult readSheet(const QString &sheet)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log.xlsx");
    if (!writeSheetBook(path, sheet, kShared, false))
        return {};
    return WorkbookLogReader::readFile(path);
}

} // namespace

TEST(WorkbookLogReader, ReadsTheLogSheetLayout)
{
    const LogReadResult r = WorkbookLogReader::readFile(fixture("log_basic.xlsx"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    const ImportedLog &log = r.log;
    EXPECT_EQ(log.wellName.value_or("?"), "B #1-A");
    EXPECT_EQ(log.names, (QStringList{"DEPT", "GR", "RHOB", "NPHI"}));
    EXPECT_EQ(log.units, (QStringList{"m", "GAPI", "KG/M3", "V/V"})); // as typed
    EXPECT_EQ(log.curves(), 3);
    EXPECT_EQ(log.rows(), 4);
    EXPECT_EQ(log.at(0, 0), 1003.0); // sheet order; the loaded log reverses it
    EXPECT_EQ(log.at(0, 2), 2450.0);  // shown as "2,450": read whole
    EXPECT_EQ(log.at(1, 3), -999.25); // the text N/A
    EXPECT_EQ(log.at(2, 2), -999.25); // an empty cell
    EXPECT_EQ(log.at(3, 1), -999.25);
    EXPECT_FALSE(log.fieldName.has_value());
    EXPECT_EQ(r.notice.toStdString(),
              "Some values of the sheet are not numbers (such as an empty cell, N/A, an error value or a number "
              "with a comma) and were read as missing (-999.25):\n"
              "Column 2 (RHOB): 1 value(s), the first in cell C7: \"\"\n"
              "Column 3 (NPHI): 1 value(s), the first in cell D6: \"N/A\"");
}

TEST(WorkbookLogReader, FormulasAScriptWroteAreMissingAndNamedByTheirFormula)
{
    // Written by openpyxl: "=50+1" and "=C5*2" with no result stored.
    const LogReadResult r = WorkbookLogReader::readFile(fixture("log_formulas.xlsx"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    ASSERT_EQ(r.log.rows(), 3);
    EXPECT_EQ(r.log.at(0, 1), -999.25);
    EXPECT_EQ(r.log.at(1, 2), -999.25);
    EXPECT_EQ(r.log.at(1, 1), 45.0);
    EXPECT_EQ(r.notice.toStdString(),
              "Some values of the sheet are not numbers (such as an empty cell, N/A, an error value or a number "
              "with a comma) and were read as missing (-999.25):\n"
              "Column 1 (GR): 1 value(s), the first in cell B5: \"=50+1\" (a formula with no stored result)\n"
              "Column 2 (RT): 1 value(s), the first in cell C6: \"=C5*2\" (a formula with no stored result)");
}

TEST(WorkbookLogReader, LayoutCases)
{
    const struct
    {
        const char *file;
        std::int64_t curves, rows;
        const char *lastName;
    } cases[] = {
        {"log_empty_well.xlsx", 1, 3, "GR"}, // an empty A2 loses no row
        {"log_wide.xlsx", 25, 3, "C25"},     // at most A..Z
        {"log_name_gap.xlsx", 1, 2, "GR"},   // names end at the first empty cell
        {"log_inline.xlsx", 1, 2, "GR"},
        {"log_active_second.xlsx", 1, 3, "GR"},
    };
    for (const auto &c : cases) {
        const LogReadResult r = WorkbookLogReader::readFile(fixture(c.file));
        ASSERT_TRUE(r.ok) << c.file << ": " << r.message.toStdString();
        EXPECT_EQ(r.log.curves(), c.curves) << c.file;
        EXPECT_EQ(r.log.rows(), c.rows) << c.file;
        EXPECT_EQ(r.log.names.last(), c.lastName) << c.file;
        EXPECT_EQ(r.log.units.size(), r.log.names.size()) << c.file;
    }
    const LogReadResult wide = WorkbookLogReader::readFile(fixture("log_wide.xlsx"));
    EXPECT_EQ(wide.log.at(2, 25), 225.0);
    const LogReadResult empty = WorkbookLogReader::readFile(fixture("log_empty_well.xlsx"));
    EXPECT_EQ(empty.log.wellName.value_or("?"), "");
    EXPECT_EQ(empty.log.at(2, 0), 12.0);
}

TEST(WorkbookLogReader, RefusedSheets)
{
    const struct
    {
        const char *file;
        bool wrongFormat;
        const char *words;
    } cases[] = {
        {"log_wrong_marker.xlsx", true, "LogData"},
        {"log_inactive_log_tab.xlsx", true, "LogData"},
        {"log_one_row.xlsx", false, "fewer than two data rows"},
        {"log_no_depth_name.xlsx", false, "A3"},
        {"not_a_workbook.xlsx", false, "not an Excel workbook"},
    };
    for (const auto &c : cases) {
        const LogReadResult r = WorkbookLogReader::readFile(fixture(c.file));
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_EQ(r.wrongFormat, c.wrongFormat) << c.file;
        EXPECT_TRUE(r.message.contains(c.words)) << c.file << ": " << r.message.toStdString();
    }
}

TEST(Workbook, SurvivesDamagedFiles)
{
    QFile source(fixture("log_basic.xlsx"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.xlsx");
    std::uint32_t seed = 99;
    auto next = [&seed](std::uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int i = 0; i < 250; ++i) {
        QByteArray bytes = good;
        const int edits = 1 + int(next(8));
        for (int e = 0; e < edits; ++e)
            bytes[int(next(std::uint32_t(bytes.size())))] = char(next(256));
        if (i % 5 == 0)
            bytes.truncate(int(next(std::uint32_t(bytes.size()))));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const LogReadResult r = WorkbookLogReader::readFile(path);
        if (r.ok) {
            EXPECT_GE(r.log.rows(), 2);
            EXPECT_EQ(r.log.values.size(), std::size_t(r.log.rows() * (r.log.curves() + 1)));
        } else {
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

TEST(WorkbookLogReader, RowsReadOverTheCoresKeepTheirPlaces)
{
    for (const char *file : {"log_basic.xlsx", "log_wide.xlsx", "log_empty_well.xlsx"}) {
        SCOPED_TRACE(file);
        ParallelRows::setLimits(1, 0);
        const LogReadResult inOrder = WorkbookLogReader::readFile(fixture(file));
        ParallelRows::setLimits(3, 1); // a part of one row or two
        const LogReadResult split = WorkbookLogReader::readFile(fixture(file));
        ParallelRows::setLimits(0, 0);
        ASSERT_TRUE(inOrder.ok && split.ok);
        ASSERT_GE(inOrder.log.rows(), 3);
        EXPECT_EQ(split.log.values, inOrder.log.values);
    }
}

TEST(WorkbookLogReader, ValueCellsThatHoldNoNumberAreMissingAndCounted)
{
    // The GR cell of each row after the first; the first row is all numbers.
    static const QString digits400 = QStringLiteral("1") + QString(399, QLatin1Char('0'));
    const struct
    {
        QString cell;
        bool number;
        double value;
    } cases[] = {
        {"n:45.5", true, 45.5},
        {"n:-999.25", true, -999.25},   // the marker is a reading the consumers tell apart
        {"n:0.30000000000000004", true, 0.30000000000000004}, // bit for bit
        {"n:1.5E3", true, 1500},
        {"t: 2210 ", true, 2210},       // a text that is one number
        {"s:1", true, 2210},            // the same as a shared text
        {"t:\n2210", true, 2210},
        {"t:1e-310", true, 1e-310},
        {"", false, 0},                 // no cell at all
        {"t:", false, 0},               // an empty text
        {"s:0", false, 0},              // N/A
        {"t:N/A", false, 0},
        {"e:#N/A", false, 0},
        {"e:#VALUE!", false, 0},
        {"b:1", false, 0},
        {"b:0", false, 0},
        {"t:nan", false, 0},
        {"t:_x000B_6001", false, 0},    // a vertical tab before the number
        {"t:5,150.5", false, 0},
        {"t:12 ft", false, 0},
        {"t:1e400", false, 0},
        {"n:1e400", false, 0},          // numbers beyond a double, however stored
        {"n:-1e400", false, 0},
        {"n:" + digits400, false, 0},
        {"n:1e-400", false, 0},
        {"n:n/a", false, 0},            // a number cell that holds a text
        {"f:50+1", false, 0},           // a formula whose result was never stored
    };
    QList<QStringList> rows{{"n:6000", "n:1", "n:2"}};
    for (const auto &c : cases)
        rows.append({QStringLiteral("n:%1").arg(6000.5 + 0.5 * double(rows.size() - 1)), c.cell, "n:7"});
    const QString sheet = logSheet({"DEPT", "GR", "RT"}, rows);
    for (const int parts : {1, 3}) {
        SCOPED_TRACE(testing::Message() << parts << " parts");
        ParallelRows::setLimits(parts, parts == 1 ? 0 : 1);
        const LogReadResult r = readSheet(sheet);
        ParallelRows::setLimits(0, 0);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_EQ(r.log.rows(), qsizetype(std::size(cases)) + 1);
        int missing = 0;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto &c = cases[i];
            const auto row = std::int64_t(i) + 1;
            const double expected = c.number ? c.value : -999.25;
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r.log.at(row, 1)), std::bit_cast<std::uint64_t>(expected))
                << c.cell.toStdString();
            EXPECT_EQ(r.log.at(row, 0), 6000.0 + 0.5 * double(row)); // no depth moved
            EXPECT_EQ(r.log.at(row, 2), 7.0);
            missing += c.number ? 0 : 1;
        }
        // One notice, laid out as the LAS file's: the count and the first cell.
        EXPECT_EQ(r.notice.toStdString(),
                  "Some values of the sheet are not numbers (such as an empty cell, N/A, an error value or a number "
                  "with a comma) and were read as missing (-999.25):\n"
                  "Column 1 (GR): "
                      + std::to_string(missing) + " value(s), the first in cell B14: \"\"");
    }

    // Each first cell is quoted so that every character shows; none said, none counted.
    const LogReadResult quoted = readSheet(logSheet(
        {"DEPT", "GR", "RT", "DT", "CALI"},
        {{"n:1", "n:2", "t:_x000B_6001", "t:2\u00A0250", "f:50+1"},
         {"n:2", "e:#DIV/0!", "t:a\"b", "n:1e400", "n:8"}}));
    ASSERT_TRUE(quoted.ok) << quoted.message.toStdString();
    const QStringList lines = quoted.notice.split('\n');
    ASSERT_EQ(lines.size(), 5) << quoted.notice.toStdString();
    EXPECT_EQ(lines[1].toStdString(), R"(Column 1 (GR): 1 value(s), the first in cell B6: "#DIV/0!")");
    EXPECT_EQ(lines[2].toStdString(), R"(Column 2 (RT): 2 value(s), the first in cell C5: "\v6001")");
    EXPECT_EQ(lines[3].toStdString(), R"(Column 3 (DT): 2 value(s), the first in cell D5: "2\u{A0}250")");
    EXPECT_EQ(lines[4].toStdString(),
              R"(Column 4 (CALI): 1 value(s), the first in cell E5: "=50+1" (a formula with no stored result))");
    const LogReadResult clean = readSheet(logSheet({"DEPT", "GR"}, {{"n:1", "n:2"}, {"n:2", "t: 3 "}}));
    ASSERT_TRUE(clean.ok);
    EXPECT_TRUE(clean.notice.isEmpty()) << clean.notice.toStdString();
}

TEST(WorkbookLogReader, ADepthThatIsNoNumberRefusesTheSheetNamingTheCell)
{
    // The depth cell of the third data row (A7).
    const struct
    {
        QString cell;
        const char *shown;
    } cases[] = {
        {"", "\"\""},
        {"t:", "\"\""},
        {"s:0", "\"N/A\""},
        {"e:#N/A", "\"#N/A\""},
        {"b:1", "\"TRUE\""},
        {"t:nan", "\"nan\""},
        {"t:_x000B_6001", "\"\\v6001\""},
        {"t:6001 ft", "\"6001 ft\""},
        {"n:1e400", "\"1e400\""},
        {"n:-1e400", "\"-1e400\""},
        {"t:1e-400", "\"1e-400\""},
        {"f:A6+0.5", "\"=A6+0.5\" (a formula with no stored result)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        // A later row with a text depth too: the first one is named.
        const LogReadResult r = readSheet(logSheet(
            {"DEPT", "GR"}, {{"n:6000", "n:1"}, {"n:6000.5", "n:2"}, {c.cell, "n:3"}, {"n:6001.5", "n:4"},
                             {"t:x", "n:5"}, {"n:6002.5", "n:6"}}));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.wrongFormat);
        EXPECT_EQ(r.message.toStdString(),
                  std::string("Not a valid Excel log sheet\nCell A7: the depth ") + c.shown + " is not a number.");
        EXPECT_EQ(r.log.rows(), 0);
    }
    // A text depth that is one number is that depth.
    const LogReadResult text = readSheet(logSheet({"DEPT", "GR"}, {{"n:6000", "n:1"}, {"s:1", "n:2"}}));
    ASSERT_TRUE(text.ok) << text.message.toStdString();
    EXPECT_EQ(text.log.at(1, 0), 2210.0);
    // In parts of a row or two, the first refused depth is still the one named.
    ParallelRows::setLimits(3, 1);
    const LogReadResult split = readSheet(logSheet(
        {"DEPT", "GR"}, {{"n:1", "n:1"}, {"n:2", "n:1"}, {"n:3", "n:1"}, {"n:4", "n:1"}, {"t:a", "n:1"},
                         {"n:6", "n:1"}, {"n:7", "n:1"}, {"t:b", "n:1"}}));
    ParallelRows::setLimits(0, 0);
    EXPECT_EQ(split.message.toStdString(), "Not a valid Excel log sheet\nCell A9: the depth \"a\" is not a number.");
    // Depth formulas below the numbers are depth cells too, not rows left unread.
    const LogReadResult below = readSheet(
        logSheet({"DEPT", "GR"}, {{"n:1", "n:1"}, {"n:2", "n:1"}, {"f:A6+1", "n:1"}, {"f:A7+1", "n:1"}}));
    EXPECT_EQ(below.message.toStdString(),
              "Not a valid Excel log sheet\nCell A7: the depth \"=A6+1\" (a formula with no stored result) is not a "
              "number.");
}
