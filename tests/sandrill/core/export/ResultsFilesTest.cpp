#include "tests/sandrill/support/AnalysisPlotsFixture.h"

#include "platform/core/VFailure.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/parameters/WellNameStrip.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/core/export/ResultFileText.h"
#include "sandrill/core/export/ResultsCsvWriter.h"
#include "sandrill/core/export/ResultsLasWriter.h"
#include "sandrill/core/export/ResultsRecompute.h"

#include <QFile>
#include <QTemporaryDir>

#include <QByteArrayList>
#include <QList>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

using namespace sandrill;

namespace {

// Four rows with values that exercise the masks: a quarter, negatives, values
// below 1, more than six digits before the point, a NaN pay.
struct SmallResults
{
    VArray2D<double> log;
    ResultsRows rows;

    SmallResults()
    {
        log.reset(4, 1);
        const double depths[] = {0, 1234.5, 1235, 1235.5, 12345678.25};
        for (int r = 0; r <= 4; ++r)
            log(r, 0) = depths[r];
        rows.log = &log;
        rows.first = 1;
        rows.last = 4;
        rows.vsh = rowArray({0.25, 0.123456, 1, 0});
        rows.phi = rowArray({0.2, -0.05, 0.00004, 0.33333333});
        rows.sw = rowArray({0.5, 1, 0.07, 0.99999});
        rows.pay = rowArray({0.5, 0, std::nan(""), 0.5});
        rows.gasflag = rowArray({1, 0, 0, 1});
        rows.perm = rowArray({1000, 0.0123, 55.5555, 1e-7});
        rows.tocSon = rowArray({1.5, 0, 2.25, 0});
        rows.tocDen = rowArray({0.1, 0.2, 0.3, -0.4});
    }
};

ResultsLasWriter::Header header()
{
    return {QStringLiteral("F"), QStringLiteral("Well #1/A"), QStringLiteral("North, Field"),
            QStringLiteral("Sec 12 T4N")};
}

} // namespace

TEST(ResultFileText, FixedMasks)
{
    struct Case
    {
        double value;
        int decimals;
        const char *text;
    } cases[] = {
        {0.25, 4, "0.2500"},       {-0.05, 4, "-0.0500"},   {1234.5, 4, "1234.5000"},
        {12345678.25, 4, "12345678.2500"}, {0.0004, 3, "0.000"}, {55.5555, 3, "55.556"},
        {1, 0, "1"},               {0, 0, "0"},             {-0.0, 4, "0.0000"},
        {0.6, 0, "1"},             {1000, 3, "1000.000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ResultFileText::fixed(c.value, c.decimals), QByteArray(c.text)) << c.value;
}

TEST(ResultFileText, DefaultNamesStripEveryOtherCharacter)
{
    EXPECT_EQ(ResultFileText::defaultName("Varnex JRW Results ", "Well #1/A", ".csv"),
              QStringLiteral("Varnex JRW Results Well__1_A.csv"));
    EXPECT_EQ(ResultFileText::defaultName("Varnex JRW Results ", "", ".LAS"), QStringLiteral("Varnex JRW Results .LAS"));
    EXPECT_EQ(WellNameStrip::TableInfo_Strip(QStringLiteral("Caf\u00e9 9")), QStringLiteral("Caf__9"));
    EXPECT_EQ(WellNameStrip::TableInfo_Strip(QString::fromUtf8("A\xF0\x9F\x98\x80Z")), QStringLiteral("A_Z"));
    EXPECT_EQ(WellNameStrip::TableInfo_Strip(QStringLiteral("a,b")), QStringLiteral("a_b"));
}

TEST(ResultsFiles, CsvMatchesGoldenWithAndWithoutOrganicCarbon)
{
    SmallResults s;
    expectGolden("results_small.csv", ResultsCsvWriter::bytes(s.rows, QStringLiteral("Well #1, A")));

    // An array holding only its placeholder drops its column everywhere.
    s.rows.tocSon = VArray<double>(0);
    expectGolden("results_no_toc_sonic.csv", ResultsCsvWriter::bytes(s.rows, QStringLiteral("W")));
    const QList<QByteArray> lines = ResultsCsvWriter::bytes(s.rows, QStringLiteral("W")).split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[2], "Depth,Vsh,Porosity,Water Saturation,Pay,Gas Flag,Permeability,TOC-Density");
    for (int i = 2; i < 7; ++i)
        EXPECT_EQ(lines[i].count(','), 7) << i;
}

TEST(ResultsFiles, LasMatchesGoldenAndOneRowHasStepZero)
{
    SmallResults s;
    expectGolden("results_small.LAS", ResultsLasWriter::bytes(s.rows, header()));

    // A range of one row at the log's last row: STRT = STOP, STEP 0, no read past the end.
    s.rows.first = s.rows.last = 4;
    s.rows.tocSon = VArray<double>(0);
    s.rows.tocDen = VArray<double>(0);
    const QByteArray oneRow = ResultsLasWriter::bytes(s.rows, header());
    expectGolden("results_one_row.LAS", oneRow);
    EXPECT_TRUE(oneRow.contains("STEP    .F    0.0000\n"));
    EXPECT_FALSE(oneRow.contains('\r'));
}

TEST(ResultsFiles, EmptyRangeWritesHeadersOnlyAndBadRowsThrow)
{
    SmallResults s;
    s.rows.first = 3;
    s.rows.last = 2;
    const QList<QByteArray> csv = ResultsCsvWriter::bytes(s.rows, "W").split('\n');
    EXPECT_EQ(csv.size(), 4); // three lines and the empty tail after the last LF

    s.rows.first = 1;
    s.rows.last = 5; // past the log and the arrays
    EXPECT_THROW(ResultsCsvWriter::bytes(s.rows, "W"), VFailure);
    EXPECT_THROW(ResultsLasWriter::bytes(s.rows, header()), VFailure);
}

TEST(ResultsFiles, FailedWriteKeepsTheEarlierFileAndIsReported)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.csv");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier");
    }
    SmallResults s;
    s.rows.last = 9; // fails part-way: nothing of the new file may replace the old one
    EXPECT_THROW(ResultsCsvWriter::write(path, s.rows, "W", nullptr), VFailure);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "earlier");
    f.close();

    QString error;
    s.rows.last = 4;
    EXPECT_FALSE(ResultsLasWriter::write(dir.filePath("no/such/folder/x.LAS"), s.rows, header(), &error));
    EXPECT_FALSE(error.isEmpty());

    EXPECT_TRUE(ResultsLasWriter::write(path, s.rows, header(), &error));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ResultsLasWriter::bytes(s.rows, header()));
}

TEST(ResultsFiles, LasReadsBackWithOurReader)
{
    SmallResults s;
    s.rows.pay = rowArray({0.5, 0, 0, 0.5});
    const QByteArray bytes = ResultsLasWriter::bytes(s.rows, header());
    const LogReadResult read = LasReader::read(bytes);
    ASSERT_TRUE(read.ok) << read.message.toStdString();
    const ImportedLog &log = read.log;
    EXPECT_EQ(log.wellName.value_or(QString()), QStringLiteral("Well #1/A"));
    EXPECT_EQ(log.fieldName.value_or(QString()), QStringLiteral("North, Field"));
    EXPECT_EQ(log.location.value_or(QString()), QStringLiteral("Sec 12 T4N"));
    ASSERT_EQ(log.curves(), 8);
    EXPECT_EQ(log.names.mid(1), (QStringList{"Vsh", "PHI", "Sw", "Pay", "Gas Flag", "Permeability", "TOC-Sonic",
                                             "TOC-Density"}));
    EXPECT_EQ(log.units[0], QStringLiteral("F"));
    ASSERT_EQ(log.rows(), 4);
    auto rounded = [](double v, int d) { return std::round(v * std::pow(10.0, d)) / std::pow(10.0, d); };
    for (std::int64_t i = 0; i < 4; ++i) {
        const std::int64_t r = i + 1;
        EXPECT_DOUBLE_EQ(log.at(i, 0), s.log(r, 0));
        EXPECT_NEAR(log.at(i, 1), rounded(s.rows.vsh(r), 4), 1e-9);
        EXPECT_NEAR(log.at(i, 2), rounded(s.rows.phi(r), 4), 1e-9);
        EXPECT_NEAR(log.at(i, 3), rounded(s.rows.sw(r), 4), 1e-9);
        EXPECT_NEAR(log.at(i, 4), rounded(s.rows.pay(r), 4), 1e-9);
        EXPECT_EQ(log.at(i, 5), s.rows.gasflag(r));
        EXPECT_NEAR(log.at(i, 6), rounded(s.rows.perm(r), 3), 1e-9);
        EXPECT_NEAR(log.at(i, 7), rounded(s.rows.tocSon(r), 3), 1e-9);
        EXPECT_NEAR(log.at(i, 8), rounded(s.rows.tocDen(r), 3), 1e-9);
    }
}

class ResultsRecomputeTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalData::resetAll(); }
};

TEST_F(ResultsRecomputeTest, ComputesIntoItsOwnArraysAndLeavesTheShownOnes)
{
    loadFullFixtureLog();
    auto &va = GlobalData_VX_LogAnalysis;
    // What the plot windows show: deliberately not what a run would give.
    va.LA_vsh = rowArray({9, 9, 9, 9, 9});
    va.LA_phi = rowArray({8, 8, 8, 8, 8});
    va.LA_Pay = rowArray({7, 7, 7, 7, 7});
    const VArray<double> vsh = va.LA_vsh, phi = va.LA_phi, pay = va.LA_Pay, sw = va.LA_SW, gas = va.LA_Gasflag,
                         perm = va.LA_Perm, tocS = va.LA_TOCson, tocD = va.LA_TOCden;

    ResultsRows rows;
    EXPECT_EQ(ResultsRecompute::run(rows), QString());
    EXPECT_EQ(rows.vsh.ubound(), 5);
    EXPECT_EQ(rows.phi.ubound(), 5);
    EXPECT_EQ(rows.sw.ubound(), 5);
    EXPECT_EQ(rows.perm.ubound(), 5);
    EXPECT_EQ(rows.pay.ubound(), 5);
    EXPECT_EQ(rows.gasflag.ubound(), 5);
    EXPECT_TRUE(rows.hasTocSonic());
    EXPECT_TRUE(rows.hasTocDensity());
    EXPECT_NE(rows.vsh(1), 9);

    EXPECT_EQ(va.LA_vsh, vsh);
    EXPECT_EQ(va.LA_phi, phi);
    EXPECT_EQ(va.LA_Pay, pay);
    EXPECT_EQ(va.LA_SW, sw);
    EXPECT_EQ(va.LA_Gasflag, gas);
    EXPECT_EQ(va.LA_Perm, perm);
    EXPECT_EQ(va.LA_TOCson, tocS);
    EXPECT_EQ(va.LA_TOCden, tocD);
}

TEST_F(ResultsRecomputeTest, AFailingStepPutsTheShownArraysBack)
{
    loadFullFixtureLog();
    auto &va = GlobalData_VX_LogAnalysis;
    va.LA_vsh = rowArray({9, 9, 9, 9, 9});
    const VArray<double> vsh = va.LA_vsh;
    GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 50; // a zone past the log's last row
    ResultsRows rows;
    EXPECT_THROW(ResultsRecompute::run(rows), VFailure);
    EXPECT_EQ(va.LA_vsh, vsh);
}

TEST_F(ResultsRecomputeTest, ComputesFromTheLogLoadedNowNotFromWhatARunLeftOverAnother)
{
    // A run finishes on a five-row log; then a log of another length is
    // loaded. The recompute gives that log's rows whether or not a run has
    // finished on it since: it never reads the input arrays of the run before.
    for (const std::size_t rows : {3u, 8u}) {
        SCOPED_TRACE(rows);
        GlobalData::resetAll();
        loadFullFixtureLog();
        ASSERT_EQ(LogAnalysisEngine::shared().run(0.2).status, LogAnalysisEngine::Status::Ran);
        std::vector<double> depths, gr, rhob, nphi, rt;
        for (std::size_t r = 0; r < rows; ++r) {
            depths.push_back(8000 + 0.5 * static_cast<double>(r));
            gr.push_back(25 + 9.0 * static_cast<double>(r % 5));
            rhob.push_back(2.25 + 0.04 * static_cast<double>(r % 4));
            nphi.push_back(0.12 + 0.03 * static_cast<double>(r % 3));
            rt.push_back(4 + 7.0 * static_cast<double>(r % 6));
        }
        loadLog(depths, {{LASSlot::GRColumn, gr},
                         {LASSlot::DensityColumn, rhob},
                         {LASSlot::NeutronColumn, nphi},
                         {LASSlot::RtColumn, rt}});

        ResultsRows before;
        ASSERT_EQ(ResultsRecompute::run(before), QString());
        ASSERT_EQ(LogAnalysisEngine::shared().run(0.2).status, LogAnalysisEngine::Status::Ran);
        ResultsRows after;
        ASSERT_EQ(ResultsRecompute::run(after), QString());
        for (const auto &[name, b, a] : {std::tuple{"vsh", &before.vsh, &after.vsh},
                                         std::tuple{"phi", &before.phi, &after.phi},
                                         std::tuple{"sw", &before.sw, &after.sw},
                                         std::tuple{"pay", &before.pay, &after.pay},
                                         std::tuple{"gas flag", &before.gasflag, &after.gasflag},
                                         std::tuple{"perm", &before.perm, &after.perm},
                                         std::tuple{"TOC density", &before.tocDen, &after.tocDen}}) {
            EXPECT_EQ(b->ubound(), static_cast<std::int64_t>(rows)) << name;
            EXPECT_EQ(b->vec(), a->vec()) << name;
        }
    }
}

TEST_F(ResultsRecomputeTest, ReadsTheRunsInputArraysOrBuildsThemAgainInTheirPlace)
{
    // After a run that finished on the log loaded now, the recompute reads
    // the run's input arrays as they are. Once what they are built from has
    // changed (the density matrix, with no run since) it builds them again in
    // the run's own blocks and computes from the matrix now, as a run does.
    loadFullFixtureLog();
    auto &engine = LogAnalysisEngine::shared();
    auto &va = GlobalData_VX_LogAnalysis;
    ASSERT_EQ(engine.run(0.2).status, LogAnalysisEngine::Status::Ran);
    const std::array<VArray<double> *, 6> inputs = {&va.LA_GR, &va.LA_SP, &va.LA_DP, &va.LA_NP, &va.LA_DT, &va.LA_RT};
    std::array<const double *, 6> blocks{};
    for (std::size_t i = 0; i < inputs.size(); ++i)
        blocks[i] = inputs[i]->data();
    const std::int64_t passes = engine.stepCounts().inputPasses;

    ResultsRows read;
    ASSERT_EQ(ResultsRecompute::run(read), QString());
    EXPECT_EQ(engine.stepCounts().inputPasses, passes);

    GlobalData_LAS.LASData(LASSlot::DensityMatrix) = 2.71;
    ResultsRows rebuilt;
    ASSERT_EQ(ResultsRecompute::run(rebuilt), QString());
    EXPECT_EQ(engine.stepCounts().inputPasses, passes + 1);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        EXPECT_EQ(inputs[i]->data(), blocks[i]) << i;

    ASSERT_EQ(engine.run(0.2).status, LogAnalysisEngine::Status::Ran);
    ResultsRows afterRun;
    ASSERT_EQ(ResultsRecompute::run(afterRun), QString());
    const auto all = [](const ResultsRows &r) {
        std::vector<double> v;
        for (const auto *a : {&r.vsh, &r.phi, &r.sw, &r.pay, &r.gasflag, &r.perm, &r.tocSon, &r.tocDen})
            v.insert(v.end(), a->vec().begin(), a->vec().end());
        return v;
    };
    EXPECT_NE(all(rebuilt), all(read));
    EXPECT_EQ(all(rebuilt), all(afterRun));
}

TEST_F(ResultsRecomputeTest, ReadsTheShownResultsInPlaceWhereTheStepsWouldWriteThemAgain)
{
    // After a run that finished, with nothing it read changed since (also on
    // the same samples loaded again and run, as a model load leaves them),
    // the rows read the shown results where they stand and compute only the
    // porosities and gas flags, which the run's column sums rewrote. Once
    // something has changed with no run since, they compute every column.
    // Either way they hold what the five steps write now, and the shown
    // arrays stay as they were.
    auto &engine = LogAnalysisEngine::shared();
    const auto shownArrays = [] {
        auto &shown = GlobalData_VX_LogAnalysis;
        return std::array{&shown.LA_vsh,     &shown.LA_phi,  &shown.LA_SW,     &shown.LA_Pay,
                          &shown.LA_Gasflag, &shown.LA_Perm, &shown.LA_TOCson, &shown.LA_TOCden};
    };
    struct Case
    {
        const char *name;
        std::function<void()> change;
        bool inPlace;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, true},
        {"the same samples loaded again and run",
         [&engine] {
             loadFullFixtureLog();
             ASSERT_EQ(engine.run(0.2).status, LogAnalysisEngine::Status::Ran);
         },
         true},
        {"a cut-off edited with no run", [] { GlobalData_VX_LogAnalysis.LA_VshCutoff = 0.2; }, false},
        {"the density matrix edited with no run", [] { GlobalData_LAS.LASData(LASSlot::DensityMatrix) = 2.71; },
         false},
        {"a shown saturation changed", [] { GlobalData_VX_LogAnalysis.LA_SW(2) = 0.123; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::resetAll();
        loadFullFixtureLog();
        ASSERT_EQ(engine.run(0.2).status, LogAnalysisEngine::Status::Ran);
        c.change();
        std::vector<std::vector<double>> shown;
        for (const VArray<double> *a : shownArrays())
            shown.push_back(a->vec());

        ResultsRows rows;
        ASSERT_EQ(ResultsRecompute::run(rows), QString());
        const std::array columns = {&rows.vsh, &rows.phi,     &rows.sw,     &rows.pay,
                                    &rows.gasflag, &rows.perm, &rows.tocSon, &rows.tocDen};
        std::vector<std::vector<double>> got;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // The porosities and gas flags (1 and 4) are always the rows' own.
            const bool inPlace = c.inPlace && i != 1 && i != 4;
            EXPECT_EQ(columns[i]->data() == shownArrays()[i]->data(), inPlace) << i;
            EXPECT_EQ(shownArrays()[i]->vec(), shown[i]) << i;
            got.push_back(columns[i]->vec());
        }
        // The column sums marked the pay rows in the gas flags: the files
        // write the flags as the porosity step computes them.
        EXPECT_NE(got[4], shown[4]);

        ASSERT_EQ(engine.runRowSteps(), QString());
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(got[i], shownArrays()[i]->vec()) << i;
    }
}
