#include "tests/corvinth/support/ToolsFixture.h"

#include "corvinth/core/globals/ColumnLayout.h"
#include "corvinth/core/wells/TimeDerivative.h"
#include "corvinth/core/wells/ToolsTables.h"
#include "platform/core/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace corvinth;
namespace fx = corvinth::fixture;

namespace {

class ToolsTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("tools.KVZdb");
        std::vector<fx::Well> wells = fx::standardWells();
        wells.erase(wells.begin() + (fx::RowDelta - 1)); // the long well is not needed here
        ASSERT_TRUE(fx::writeDatabase(path, wells));
        db = std::make_unique<SqliteDatabase>(path);
        ASSERT_TRUE(db->connect());
    }

    ToolsTables::History load(const QString &table, std::int64_t lastRow, std::int64_t type, int *messages = nullptr)
    {
        return ToolsTables::loadHistory(*db, table, lastRow, type, QStringLiteral("W"), [messages] {
            if (messages)
                ++*messages;
        });
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<SqliteDatabase> db;
};

TEST_F(ToolsTablesTest, ListingKeepsTheTableOrderAndBuildsHistoryNames)
{
    const auto listing = ToolsTables::listWells(*db);
    ASSERT_TRUE(listing.tableRead);
    EXPECT_TRUE(listing.message.isEmpty());
    ASSERT_EQ(listing.names.size(), fx::StandardCount - 1);
    EXPECT_EQ(listing.names.first(), "Alpha 12");
    EXPECT_EQ(listing.historyTables.first(), "Well_12");
    EXPECT_EQ(listing.historyTables.at(1), "Well_3");
    EXPECT_TRUE(listing.historyTables.contains("Well_-2"));
}

TEST_F(ToolsTablesTest, ListingRefusals)
{
    const QString noTable = dir.filePath("empty.KVZdb");
    ASSERT_TRUE(fx::writeDatabase(noTable, {}, false));
    SqliteDatabase other(noTable);
    ASSERT_TRUE(other.connect());
    auto listing = ToolsTables::listWells(other);
    EXPECT_FALSE(listing.tableRead);
    EXPECT_TRUE(listing.message.contains("no well table (HBQWellNameData)")) << listing.message.toStdString();

    other.execute("CREATE TABLE HBQWellNameData (ID INTEGER, Name TEXT)");
    listing = ToolsTables::listWells(other);
    EXPECT_FALSE(listing.tableRead);
    EXPECT_TRUE(listing.message.contains("no WellName column"));

    // More wells than the store holds: the first 1000 are offered, with a message.
    other.execute("DROP TABLE HBQWellNameData");
    other.execute("CREATE TABLE HBQWellNameData (ID INTEGER, WellName TEXT)");
    other.execute("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 1005) "
                  "INSERT INTO HBQWellNameData SELECT i, 'W' || i FROM c");
    listing = ToolsTables::listWells(other);
    EXPECT_TRUE(listing.tableRead);
    EXPECT_EQ(listing.names.size(), 1000);
    EXPECT_TRUE(listing.message.contains("1005 wells")) << listing.message.toStdString();

    // Not connected: no rows and nothing to say (the failed open was reported already).
    SqliteDatabase closed(dir.filePath("missing.KVZdb"));
    listing = ToolsTables::listWells(closed);
    EXPECT_FALSE(listing.tableRead);
    EXPECT_TRUE(listing.message.isEmpty());
}

TEST_F(ToolsTablesTest, ModelValuesAndRefusals)
{
    auto m = ToolsTables::readModel(*db, "Well_13", "Lima metric");
    ASSERT_TRUE(m.ok) << m.message.toStdString();
    EXPECT_EQ(m.unitFlag, 1);
    EXPECT_EQ(m.lastRow, 3);
    EXPECT_EQ(m.wellType, 0);
    EXPECT_EQ(m.miscValue, 7);

    const std::pair<const char *, const char *> refusals[] = {
        {"Well_6", "model table ModelWell_6 is missing"},
        {"Well_8", "has 49 rows, fewer than the 50"},
        {"Well_-2", "model table ModelWell_-2 is missing"},
        {"Well_14", "last row number 40000 lies outside 0 to 30000"},
    };
    for (const auto &[table, text] : refusals) {
        m = ToolsTables::readModel(*db, table, "Named well");
        EXPECT_FALSE(m.ok) << table;
        EXPECT_TRUE(m.message.startsWith("The well Named well was not loaded")) << m.message.toStdString();
        EXPECT_TRUE(m.message.contains(text)) << m.message.toStdString();
    }
}

// Golden values of the 31 columns for the three well types.
TEST_F(ToolsTablesTest, ColumnLayoutByWellType)
{
    // Alpha (type 0): the leading zero-day record is skipped, its date kept.
    auto h = load("Well_12", 4, 0);
    ASSERT_TRUE(h.ok) << h.message.toStdString();
    EXPECT_EQ(h.prodDate, "03/05/2019");
    const auto &C = h.columns;
    ASSERT_EQ(C[0].size(), 5u);
    const double days[] = {30, 61, 91, 122, 152};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(C[ColumnLayout::Days][i], days[i]) << i;
    // Row 1 comes from monthly period 1: oil 110, gas 2005, water 51, ...
    const double row1[31] = {61,   110,  2005, 51,   299,  349,  1997, 161, 1.501, 1502, 0.31,
                             0.69, 2.501, 4.001, 0, 0};
    for (int c = 0; c <= ColumnLayout::GIRate; ++c)
        EXPECT_DOUBLE_EQ(C[c][1], row1[c]) << "column " << c;
    for (int c = ColumnLayout::FirstDerivative; c <= ColumnLayout::LastColumn; ++c)
        EXPECT_EQ(C[c][0], 0.0);

    // Bravo (type 1): gas in column 15 only; liquid = water.
    h = load("Well_3", 5, 1);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.prodDate, "05-Mar-98");
    EXPECT_EQ(h.columns[ColumnLayout::Days][0], 30);
    EXPECT_EQ(h.columns[ColumnLayout::GIRate][2], 2010);
    EXPECT_EQ(h.columns[ColumnLayout::OilProd][2], 0);
    EXPECT_EQ(h.columns[ColumnLayout::GasProd][2], 0);
    EXPECT_EQ(h.columns[ColumnLayout::WIRate][2], 0);
    EXPECT_EQ(h.columns[ColumnLayout::LiquidProd][2], 52);

    // Charlie (type 2): oil in column 14 only.
    h = load("Well_7", 5, 2);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(h.columns[ColumnLayout::WIRate][3], 130);
    EXPECT_EQ(h.columns[ColumnLayout::GIRate][3], 0);
    EXPECT_EQ(h.columns[ColumnLayout::OilProd][3], 0);

    // Any other type: none of the four rate columns.
    h = load("Well_7", 5, 5);
    for (int c : {ColumnLayout::OilProd, ColumnLayout::GasProd, ColumnLayout::WIRate, ColumnLayout::GIRate})
        EXPECT_EQ(h.columns[c][3], 0) << c;
}

TEST_F(ToolsTablesTest, DerivativesFallBackToTheSmallWindowAndStayFinite)
{
    // Times 100, 110, 121, 133, 146: 0.1 decades fails, 0.01 succeeds: one message per column.
    fx::Well w;
    w.id = 77;
    w.name = "Steps";
    w.periods = fx::monthlyPeriods(5);
    const double inc[] = {100, 10, 11, 12, 13};
    for (int i = 0; i < 5; ++i)
        w.periods[i].incDays = inc[i];
    fx::addWell(*db, w);
    int messages = 0;
    auto h = load("Well_77", 4, 0, &messages);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(messages, 15);
    EXPECT_EQ(h.derivativeFail, 0);
    const std::vector<double> x = h.columns[0];
    const auto small = TimeDerivative::compute(x, h.columns[ColumnLayout::BHP], 0.01);
    EXPECT_EQ(h.columns[ColumnLayout::derivativeOf(ColumnLayout::BHP)], small.d);

    // Times that no window can separate: both windows fail, both messages show, the flag stays 1.
    for (int i = 1; i < 5; ++i)
        w.periods[i].incDays = 0.5;
    w.id = 78;
    fx::addWell(*db, w);
    messages = 0;
    h = load("Well_78", 4, 0, &messages);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(messages, 30);
    EXPECT_EQ(h.derivativeFail, 1);

    messages = 0;
    h = load("Well_3", 5, 1, &messages);
    EXPECT_EQ(messages, 0);
    for (int c = ColumnLayout::FirstDerivative; c <= ColumnLayout::LastColumn; ++c)
        for (double v : h.columns[c])
            EXPECT_TRUE(std::isfinite(v));
    EXPECT_NE(h.columns[ColumnLayout::derivativeOf(ColumnLayout::BHP)][3], 0.0);

    // A single sample: zeros, no message, no failure.
    messages = 0;
    h = load("Well_3", 0, 1, &messages);
    ASSERT_TRUE(h.ok);
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(h.derivativeFail, 0);

    // Opposite signs give logarithms of negative ratios: stored as 0, never NaN.
    db->execute("UPDATE Well_7 SET THPData = -THPData WHERE rowid % 2 = 0");
    h = load("Well_7", 5, 2);
    for (double v : h.columns[ColumnLayout::derivativeOf(ColumnLayout::THP)])
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ToolsTablesTest, HistoryRefusalsNameTheWell)
{
    const struct
    {
        const char *table;
        std::int64_t lastRow;
        const char *text;
    } cases[] = {
        // One record, a zero-day start marker: nothing is left after it.
        {"Well_77", 0,
         "its history table Well_77 has 0 rows to use, fewer than the 1 its last row number 0 says. Its first row, "
         "of 0 days, marks the start and is not counted."},
        // 25 rows, the first a start marker: 24 periods, and row 30 must say 23.
        {"Well_78", 24,
         "its history table Well_78 has 24 rows to use, fewer than the 25 its last row number 24 says. Its first "
         "row, of 0 days, marks the start and is not counted."},
        {"Well_5", 3, "history table Well_5 is missing"},
        {"Well_-2", 3, "history table Well_-2 is missing"},
        {"Well_9", 10, "its history table Well_9 has 5 rows to use, fewer than the 11 its last row number 10 says."},
        {"Well_10", 3, "has no BHPData column"},
        {"Well_12", 40000, "outside 0 to 30000"},
        {"Well_12", -1, "outside 0 to 30000"},
        {"x\" ; DROP TABLE HBQWellNameData; --", 3, "is missing"},
    };
    fx::Well onlySkip;
    onlySkip.id = 77;
    onlySkip.name = QStringLiteral("E-ONLYSKIP");
    onlySkip.periods = {fx::Period{QStringLiteral("01/01/2020"), 0}};
    fx::addWell(*db, onlySkip);
    fx::Well marked;
    marked.id = 78;
    marked.name = QStringLiteral("E-MARKED");
    marked.periods = fx::dailyPeriods(25);
    marked.periods[0].incDays = 0;
    fx::addWell(*db, marked);
    // Row 30 giving the periods less one, the well loads.
    EXPECT_TRUE(ToolsTables::loadHistory(*db, QStringLiteral("Well_78"), 23, 0, QStringLiteral("Hotel"), {}).ok);
    for (const auto &c : cases) {
        const auto h = ToolsTables::loadHistory(*db, c.table, c.lastRow, 0, QStringLiteral("Hotel"), {});
        EXPECT_FALSE(h.ok) << c.table;
        EXPECT_TRUE(h.message.startsWith("The well Hotel was not loaded")) << h.message.toStdString();
        EXPECT_TRUE(h.message.contains(c.text)) << h.message.toStdString();
        EXPECT_TRUE(h.message.endsWith('.')) << h.message.toStdString();
    }
    EXPECT_TRUE(db->tableExists("HBQWellNameData"));
}

// Only a first row whose day count reads as 0 marks the start (NULL, a text
// without a number and a number beyond the range of a double read as 0); a
// first period shorter than a day, or of a negative count, is row 0 with its
// rates, and row 30 counts it.
TEST_F(ToolsTablesTest, OnlyAFirstRowOfNoDaysMarksTheStart)
{
    // The days as REAL, and as TEXT, which keeps "0.5" a text.
    fx::Well w;
    w.id = 60;
    w.name = QStringLiteral("First");
    w.periods = fx::monthlyPeriods(3); // 30, 31 and 30 days; oil 100, 110, 120
    fx::addWell(*db, w);
    w.id = 61;
    w.dropHistoryColumns = {QStringLiteral("IncDays")};
    fx::addWell(*db, w);
    ASSERT_TRUE(db->execute(QStringLiteral("ALTER TABLE Well_61 ADD COLUMN IncDays TEXT")));
    ASSERT_TRUE(db->execute(QStringLiteral("UPDATE Well_61 SET IncDays = CASE rowid WHEN 2 THEN '31' ELSE '30' END")));
    const struct
    {
        const char *incDays; // an SQL expression
        bool start;
        double days; // row 0's days when the row is a period
        const char *noticed = nullptr;
    } cases[] = {
        {"0", true, 0},
        {"-0.0", true, 0},
        {"NULL", true, 0},
        {"'0'", true, 0},
        {"'n/a'", true, 0, "\"n/a\""},
        {"9e999", true, 0, "\"Inf\""},
        {"-9e999", true, 0, "\"-Inf\""},
        {"0.5", false, 0.5},
        {"0.25", false, 0.25},
        {"0.99", false, 0.99},
        {"-0.5", false, -0.5},
        {"'0.5'", false, 0.5},
        {"'0.5 days'", false, 0.5, "\"0.5 days\""},
        {"1e-300", false, 1e-300},
        {"1", false, 1},
    };
    for (const QString &table : {QStringLiteral("Well_60"), QStringLiteral("Well_61")})
        for (const auto &c : cases) {
            SCOPED_TRACE(table.toStdString() + " " + c.incDays);
            ASSERT_TRUE(db->execute(QStringLiteral("UPDATE %1 SET IncDays = %2 WHERE rowid = 1")
                                        .arg(table, QLatin1String(c.incDays))));
            // Row 30 = 1: two rows, the first period's or the next two.
            auto h = load(table, 1, 0);
            ASSERT_TRUE(h.ok) << h.message.toStdString();
            const auto &C = h.columns;
            if (c.start) {
                EXPECT_EQ(C[ColumnLayout::Days][0], 31);
                EXPECT_EQ(C[ColumnLayout::Days][1], 61);
                EXPECT_EQ(C[ColumnLayout::OilProd][0], 110);
                EXPECT_EQ(C[ColumnLayout::OilProd][1], 120);
            } else {
                EXPECT_DOUBLE_EQ(C[ColumnLayout::Days][0], c.days);
                EXPECT_DOUBLE_EQ(C[ColumnLayout::Days][1], c.days + 31);
                EXPECT_EQ(C[ColumnLayout::OilProd][0], 100);
                EXPECT_EQ(C[ColumnLayout::OilProd][1], 110);
            }
            EXPECT_EQ(h.prodDate, QStringLiteral("03/05/2019"));
            if (c.noticed)
                EXPECT_TRUE(h.notice.contains(QStringLiteral("Column IncDays: 1 value(s), the first in row 1: ")
                                              + QLatin1String(c.noticed)))
                    << h.notice.toStdString();
            else
                EXPECT_TRUE(h.notice.isEmpty()) << h.notice.toStdString();

            // Row 30 = 2: three periods, or a start row and two.
            h = load(table, 2, 0);
            if (c.start) {
                EXPECT_FALSE(h.ok);
                EXPECT_TRUE(h.message.contains(QStringLiteral("has 2 rows to use, fewer than the 3 its last row "
                                                              "number 2 says. Its first row, of 0 days, marks the "
                                                              "start")))
                    << h.message.toStdString();
            } else {
                ASSERT_TRUE(h.ok) << h.message.toStdString();
                EXPECT_DOUBLE_EQ(h.columns[ColumnLayout::Days][2], c.days + 61);
                EXPECT_EQ(h.columns[ColumnLayout::OilProd][2], 120);
            }
        }
}

// A number column that holds a text or a number beyond the range of a double
// reads as SQLite converts it (the number a text begins with, or 0), and the
// load says so once for the well: each such column in the table's order, how
// many, and the first by its row (the table's first row is 1, a start marker
// included) and its text. NULLs, numbers kept as text and the rows past the
// last one read are not named.
TEST_F(ToolsTablesTest, ValuesThatAreNoNumbersAreNamedOnceForTheWell)
{
    fx::Well w;
    w.id = 50;
    w.name = QStringLiteral("Texts");
    w.periods = fx::monthlyPeriods(7);
    w.periods[0].incDays = 0; // the start marker, row 1
    fx::addWell(*db, w);
    const struct
    {
        const char *column;
        const char *value; // an SQL expression
        int row;
    } cells[] = {
        {"BHPData", "'n/a'", 5},
        {"BHPData", "'n/a'", 3},
        {"THPData", "'12 psi'", 4},
        {"GORData", "9e999", 2}, // a real beyond the range of a double
        {"CHPData", "NULL", 3},
        {"WORData", "'2300'", 3}, // a number, kept by the column as one
        {"WCutData", "'-'", 7},   // past the last row read
        {"IncDays", "' 30 days'", 6},
    };
    for (const auto &c : cells)
        ASSERT_TRUE(db->execute(QStringLiteral("UPDATE Well_50 SET %1 = %2 WHERE rowid = %3")
                                    .arg(QLatin1String(c.column), QLatin1String(c.value))
                                    .arg(c.row)));
    const auto h = ToolsTables::loadHistory(*db, QStringLiteral("Well_50"), 4, 0, QStringLiteral("Texts"), {});
    ASSERT_TRUE(h.ok) << h.message.toStdString();
    EXPECT_EQ(h.notice.toStdString(),
              "Some values of the history table Well_50 of Texts are not numbers (such as n/a, or a number followed "
              "by a unit) and were read as the number they begin with, or as 0:\n"
              "Column IncDays: 1 value(s), the first in row 6: \" 30 days\"\n"
              "Column THPData: 1 value(s), the first in row 4: \"12 psi\"\n"
              "Column BHPData: 2 value(s), the first in row 3: \"n/a\"\n"
              "Column GORData: 1 value(s), the first in row 2: \"Inf\"");
    // Sample s is row s + 2 of the table.
    const auto &C = h.columns;
    EXPECT_EQ(C[ColumnLayout::BHP][1], 0);
    EXPECT_EQ(C[ColumnLayout::BHP][3], 0);
    EXPECT_NE(C[ColumnLayout::BHP][2], 0);
    EXPECT_EQ(C[ColumnLayout::THP][2], 12);
    EXPECT_EQ(C[ColumnLayout::GOR][0], 0);
    EXPECT_EQ(C[ColumnLayout::CHP][1], 0);
    EXPECT_EQ(C[ColumnLayout::WOR][1], 2300);
    EXPECT_EQ(C[ColumnLayout::Days][4] - C[ColumnLayout::Days][3], 30);

    // A well of numbers says nothing.
    EXPECT_TRUE(load("Well_12", 4, 0).notice.isEmpty());
}

} // namespace
