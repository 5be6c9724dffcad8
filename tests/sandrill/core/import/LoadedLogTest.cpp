/*
 * Checks how a parsed log is moved into the global LAS tables and what other code reads back from
 * them. Each test calls `LoadedLog::store` or `LoadedLog::empty`, then reads `GlobalData_LAS` and
 * `GlobalData_Conv` directly, or through `LogTableModel`, `LogCsvWriter` and `CurveAssignment`.
 * Stored tables keep an empty row 0 in front of the samples, and falling logs are reversed to
 * rising order. The fixture resets every global first, because each store overwrites state that
 * the earlier tests leave behind.
 */
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/export/LogCsvWriter.h"
#include "sandrill/core/import/LogTableModel.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace sandrill;

namespace {

// Builds an in-memory log with the depth in column 0 and the remaining columns as curves. `units`
// falls back to `depthUnit` followed by three fixed curve units, so only the depth unit changes
// between tests.
ImportedLog makeLog(const QString &depthUnit, std::vector<std::vector<double>> rows,
                    QStringList names = {"DEPTH", "GR", "RHOB", "RT"}, QStringList units = {})
{
    ImportedLog log;
    log.names = names;
    log.units = units.isEmpty() ? QStringList{depthUnit, "API", "G/CC", "OHMM"} : units;
    // The depth column is not counted as a curve, so four names give a `curveCount` of 3.
    log.curveCount = names.size() - 1;
    log.rowCount = static_cast<std::int64_t>(rows.size());
    // Rows are laid end to end, so the sample at row r, column c sits at `values[r * names.size()
    // + c]`.
    for (const auto &row : rows)
        log.values.insert(log.values.end(), row.begin(), row.end());
    return log;
}

class LoadedLogTest : public ::testing::Test
{
protected:
    // `store` and `empty` write to process-wide globals, so every test starts from a cleared
    // state.
    void SetUp() override { GlobalData::resetAll(); }
};

} // namespace

TEST_F(LoadedLogTest, StoresFallingDepthsReversed)
{
    // These slots are filled in beforehand to show that `store` rebuilds all 101 `LASData` entries
    // rather than patching a few of them.
    GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = 1; // an import rebuilds the whole vector
    GlobalData_LAS.LASData(LASSlot::topDepth(1)) = 7;
    LoadedLog::store(makeLog("M", {{1002, 1, 2, 3}, {1001, 4, 5, 6}, {1000, 7, 8, 9}}));
    const auto &las = GlobalData_LAS;
    EXPECT_EQ(las.LASData(LASSlot::MetricDepth), 1);
    EXPECT_EQ(las.LASData(LASSlot::CurveCount), 3);
    EXPECT_EQ(las.LASData(LASSlot::FirstDepth), 1000);
    EXPECT_EQ(las.LASData(LASSlot::LastDepth), 1002);
    EXPECT_EQ(las.LASData(LASSlot::RowCount), 3);
    EXPECT_EQ(las.LASData(LASSlot::ColumnsInUse), 0);
    EXPECT_EQ(las.LASData(LASSlot::NeutronMatrix), 0);
    EXPECT_EQ(las.LASData(LASSlot::topDepth(1)), 0);
    EXPECT_EQ(las.LASData.ubound(), 100);
    EXPECT_EQ(las.LASLogData.rowUbound(), 3);
    EXPECT_EQ(las.LASLogData.colUbound(), 3);
    for (int c = 0; c <= 3; ++c)
        EXPECT_EQ(las.LASLogData(0, c), 0.0); // row 0 holds no sample
    // The input falls (1002, 1001, 1000), so stored row 1 is the last input row {1000, 7, 8, 9}
    // and row 3 is the first.
    EXPECT_EQ(las.LASLogData(1, 0), 1000);
    EXPECT_EQ(las.LASLogData(1, 3), 9);
    EXPECT_EQ(las.LASLogData(3, 1), 1);
    EXPECT_EQ(las.LogName(2), "RHOB");
    EXPECT_EQ(las.LogUnits(0), "M");
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
}

TEST_F(LoadedLogTest, OnlyTheFirstTwoDepthsDecideTheOrder)
{
    // The depths 10 then 11 rise, so the rows keep their order even though the later depth 9
    // falls.
    LoadedLog::store(makeLog("F", {{10, 1, 1, 1}, {11, 2, 2, 2}, {9, 3, 3, 3}}));
    EXPECT_EQ(GlobalData_LAS.LASLogData(3, 0), 9);
    // `FirstDepth` and `LastDepth` are the depths of the first and last stored rows, not the
    // minimum and maximum.
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::FirstDepth), 10);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::LastDepth), 9);
    // Two equal leading depths count as rising, so nothing is reversed.
    LoadedLog::store(makeLog("F", {{10, 1, 1, 1}, {10, 2, 2, 2}}));
    EXPECT_EQ(GlobalData_LAS.LASLogData(1, 1), 1);
}

TEST_F(LoadedLogTest, ReadLogIsStoredWithoutASecondCopy)
{
    // Rising or falling, with an even and an odd number of rows: the stored
    // log lives in the memory the reader filled, row 0 in front.
    const QByteArray head = "~V\n~W\n LOC. X : l\n~C\nDEPT.M : d\nA.U : a\nB.U : b\nC.U : c\n~A\n";
    // Rising with four rows, then falling with four and with three rows, so that reversal is
    // covered for both an even and an odd row count.
    const QByteArray cases[] = {
        "1 1 2 3\n2 4 5 6\n3 7 8 9\n4 10 11 12\n",
        "4 10 11 12\n3 7 8 9\n2 4 5 6\n1 1 2 3\n",
        "3 7 8 9\n2 4 5 6\n1 1 2 3\n",
    };
    for (const QByteArray &data : cases) {
        LogReadResult r = LasReader::read(head + data);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        const double *filled = r.log.values.data();
        const std::int64_t rows = r.log.rows();
        LoadedLog::store(std::move(r.log));
        const auto &stored = GlobalData_LAS.LASLogData;
        // The same address shows that `store` took over the reader's buffer instead of copying it.
        EXPECT_EQ(stored.data(), filled) << data.constData();
        ASSERT_EQ(stored.rowUbound(), rows);
        for (std::int64_t row = 0; row <= rows; ++row) {
            // Each stored row r holds depth r and the curves 3r-2, 3r-1 and 3r; for example row 2
            // holds 4, 5 and 6, whatever the input order was.
            EXPECT_EQ(stored(row, 0), static_cast<double>(row)) << data.constData();
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(stored(row, c), row == 0 ? 0.0 : static_cast<double>(3 * row - 3 + c)) << data.constData();
        }
        EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::FirstDepth), 1);
        EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::LastDepth), static_cast<double>(rows));
    }
}

TEST_F(LoadedLogTest, UnitSwitchIsWrittenBothWays)
{
    // Only "M" in either case sets `MetricDepth`. "MTR" and "Meters" set only the metric flag, and
    // feet or an empty unit clear both.
    const struct
    {
        const char *unit;
        double lasData0, metric;
    } cases[] = {{"M", 1, 1}, {"m", 1, 1}, {"MTR", 0, 1}, {"Meters", 0, 1}, {"FT", 0, 0}, {"F", 0, 0}, {"", 0, 0}};
    for (const auto &c : cases) {
        GlobalData_Conv.Oilfield_Metric_Flag = c.metric ? 0 : 1; // the opposite first
        LoadedLog::store(makeLog(c.unit, {{1, 0, 0, 0}, {2, 0, 0, 0}}));
        EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::MetricDepth), c.lasData0) << c.unit;
        EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, c.metric) << c.unit;
    }
}

TEST_F(LoadedLogTest, EmptyLeavesOneEmptyElement)
{
    LoadedLog::store(makeLog("M", {{1, 2, 3, 4}, {2, 3, 4, 5}}));
    // `empty` leaves one-element arrays rather than zero-length ones, so index 0 can still be
    // read.
    LoadedLog::empty();
    const auto &las = GlobalData_LAS;
    EXPECT_EQ(las.LogName.ubound(), 0);
    EXPECT_EQ(las.LogName(0), "");
    EXPECT_EQ(las.LogUnits.ubound(), 0);
    EXPECT_EQ(las.LASLogData.rows(), 1);
    EXPECT_EQ(las.LASLogData.cols(), 1);
    EXPECT_EQ(las.LASLogData(0, 0), 0.0);
    EXPECT_EQ(las.LASData.ubound(), 100);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(las.LASData(i), 0.0);
}

TEST_F(LoadedLogTest, TableModelReadsTheLogOnDemand)
{
    LoadedLog::store(makeLog("M", {{1000.5, -999.25, 2.65, 0.2}, {1001, 1e20, 0.1, 12}}));
    LogTableModel model;
    model.reload();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 4);
    // Column headers read as "index: name (unit)".
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "0: DEPTH (M)");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "3: RT (OHMM)");
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "1000.5");
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "-999.25");
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), "0.1");
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);

    // The log shrinks behind the model's back: no read outside the log.
    LoadedLog::empty();
    // A cell the model still lists but the log no longer holds reads as an empty text.
    EXPECT_EQ(model.data(model.index(1, 3)).toString(), "");
    model.clearRows();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 4); // the layout of the last import stays
}

TEST_F(LoadedLogTest, CsvOfAnImportedTable)
{
    LoadedLog::store(makeLog("F", {{1000, 45.5, 2.65, -999.25}, {1000.5, 50, 2.7, 12}}));
    // The layout is a title line padded with two commas, then the well name, curve names, units
    // and one line per data row; stored row 0 is not written.
    const QByteArray expected = "Varnex JRW Log Data,,\n"
                                "B #1-A\n"
                                "DEPTH,GR,RHOB,RT\n"
                                "F,API,G/CC,OHMM\n"
                                "1000,45.5,2.65,-999.25\n"
                                "1000.5,50,2.7,12\n";
    EXPECT_EQ(LogCsvWriter::bytes("B #1-A"), expected);

    // Texts with a comma, a quote or a line break are quoted; nothing else is.
    LoadedLog::store(makeLog("F", {{1, 2}, {2, 3}}, {"DEPTH", "GR, corr"}, {"F", "say \"API\""}));
    // Embedded quotes are doubled inside the quoted field.
    EXPECT_EQ(LogCsvWriter::bytes("Well, North"), QByteArray("Varnex JRW Log Data,,\n"
                                                             "\"Well, North\"\n"
                                                             "DEPTH,\"GR, corr\"\n"
                                                             "F,\"say \"\"API\"\"\"\n"
                                                             "1,2\n"
                                                             "2,3\n"));
    EXPECT_EQ(LogCsvWriter::field("a\nb"), QByteArray("\"a\nb\""));
}

TEST_F(LoadedLogTest, CsvAfterClearAndWriteFailure)
{
    LoadedLog::empty();
    // After `empty`, the single blank name and unit give two empty lines, and no data rows follow.
    EXPECT_EQ(LogCsvWriter::bytes("W"), QByteArray("Varnex JRW Log Data,,\nW\n\n\n"));

    LoadedLog::store(makeLog("F", {{1, 2, 3, 4}, {2, 3, 4, 5}}));
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    QString error;
    ASSERT_TRUE(LogCsvWriter::write(path, "W", &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), LogCsvWriter::bytes("W"));

    // A missing folder makes `write` fail and fill `error`.
    EXPECT_FALSE(LogCsvWriter::write(dir.filePath("no/such/folder/out.csv"), "W", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(LoadedLogTest, AssignmentChecks)
{
    using V = CurveAssignment::Verdict;
    // Builds an assignment form in which "-99" marks every slot as unassigned; slot 0 is the
    // depth, slot 1 is GR and slot 9 is the permeability.
    auto texts = [](QString depth, QString gr = "-99", QString perm = "-99") {
        CurveAssignment::Texts t;
        t.fill("-99");
        t[0] = depth;
        t[1] = gr;
        t[9] = perm;
        return t;
    };
    const struct
    {
        CurveAssignment::Texts t;
        std::int64_t curves, rows;
        V verdict;
    } cases[] = {
        {texts("-99"), 3, 10, V::Refuse},    {texts("-99"), 0, 0, V::Ignore},
        {texts("0"), 3, 10, V::Proceed},     {texts("1", "3"), 3, 10, V::Proceed},
        {texts(" 1 ", "+2.0"), 3, 10, V::Proceed},
        {texts("1", "4"), 3, 10, V::Refuse}, {texts("1", "0"), 3, 10, V::Refuse},
        {texts("1", "3.7"), 3, 10, V::Refuse}, {texts("1", ""), 3, 10, V::Refuse},
        {texts("1", "abc"), 3, 10, V::Refuse}, {texts("1", "-99", "-5"), 3, 10, V::Refuse},
        {texts(""), 3, 10, V::Refuse},        {texts("0"), 0, 0, V::Refuse},
        {texts("4"), 3, 10, V::Refuse},       {texts("-99.0"), 3, 10, V::Refuse},
    };
    // A slot must hold a whole number from 1 to `curves`, with surrounding blanks and a plus sign
    // allowed, or "-99". Only the depth slot may be 0. An unassigned depth is refused unless no
    // log is loaded (0 curves, 0 rows), in which case the check gives `Ignore`.
    for (const auto &c : cases)
        EXPECT_EQ(CurveAssignment::check(c.t, c.curves, c.rows), c.verdict)
            << c.t[0].toStdString() << " / " << c.t[1].toStdString() << " / " << c.t[9].toStdString();
    // A column counts as assigned only if it is a whole number from 1 to the curve count.
    EXPECT_TRUE(LoadedLog::isAssignedColumn(2, 3));
    EXPECT_FALSE(LoadedLog::isAssignedColumn(2.5, 3));
    EXPECT_FALSE(LoadedLog::isAssignedColumn(-99, 3));
    EXPECT_FALSE(LoadedLog::isAssignedColumn(0, 3));
}

TEST_F(LoadedLogTest, UnitDefaults)
{
    // Units are matched without regard to case; "US/F" has no entry and gives a null pointer.
    ASSERT_NE(CurveAssignment::sonicDefaults("US/FT"), nullptr);
    EXPECT_EQ(CurveAssignment::sonicDefaults("us/ft")->water, "189");
    EXPECT_EQ(CurveAssignment::sonicDefaults("US/M")->shale, "439");
    EXPECT_EQ(CurveAssignment::sonicDefaults("US/F"), nullptr);

    // The middle sample is missing: the nearest valid one decides.
    LoadedLog::store(makeLog("M", {{1, 0, 2650, 0}, {2, 0, -999.25, 0}, {3, 0, 2400, 0}}));
    // The value 2650 is read as kg/m3, and the missing middle sample is skipped in favour of the
    // nearest valid one. With only 2.65 available, or with no valid sample at all, the curve is
    // taken as g/cc.
    EXPECT_TRUE(CurveAssignment::densityInKgPerM3(2));
    LoadedLog::store(makeLog("M", {{1, 0, 2.65, 0}, {2, 0, -999.25, 0}, {3, 0, -999.25, 0}}));
    EXPECT_FALSE(CurveAssignment::densityInKgPerM3(2));
    LoadedLog::store(makeLog("M", {{1, 0, -999.25, 0}, {2, 0, -999.25, 0}}));
    EXPECT_FALSE(CurveAssignment::densityInKgPerM3(2)); // nothing valid: g/cc

    // Each slot maps to a fixed list of model choices; the NMR permeability slot has none.
    EXPECT_EQ(CurveAssignment::modelChoicesFor(LASSlot::NmrPorosityColumn), std::vector<int>{18});
    EXPECT_TRUE(CurveAssignment::modelChoicesFor(LASSlot::NmrPermColumn).empty());
    EXPECT_EQ(CurveAssignment::modelChoicesFor(LASSlot::NeutronColumn), (std::vector<int>{11, 15, 16, 17}));
}
