#include "platform/core/ParallelRows.h"
#include "sandrill/core/import/WorkbookLogReader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace sandrill;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(VARNEX_TEST_DATA_DIR "/import/") + QLatin1String(name);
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
    EXPECT_EQ(log.at(0, 2), 2450.0); // shown as "2,450": read whole
    EXPECT_EQ(log.at(1, 3), 0.0);    // the text N/A
    EXPECT_EQ(log.at(2, 2), 0.0);    // an empty cell
    EXPECT_EQ(log.at(3, 1), -999.25);
    EXPECT_FALSE(log.fieldName.has_value());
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
