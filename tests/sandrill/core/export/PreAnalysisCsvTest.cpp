/*
 * Tests that PreAnalysisCsvWriter turns the globals into a CSV of a title line, a well-name line,
 * a header line and one row per depth. Each case resets the globals, loads a log through the
 * fixture and builds Input::fromGlobals with a well name and a first and last row. It then checks
 * the exact bytes against a golden file, or single fields. The header lists only the columns that
 * the assigned curves make possible. Row numbers start at 1, and the last row is included.
 */
#include "tests/sandrill/support/AnalysisPlotsFixture.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/export/PreAnalysisCsvWriter.h"

#include <QByteArrayList>
#include <QList>

#include <gtest/gtest.h>

#include <cmath>

using namespace sandrill;

namespace {

class PreAnalysisCsv : public ::testing::Test
{
protected:
    // Resetting the shared globals before each test keeps one case's parameters and curves from
    // leaking into the next.
    void SetUp() override { GlobalData::resetAll(); }

    static QList<QByteArray> lines(const QByteArray &bytes)
    {
        // Output that ends with LF splits into one trailing empty element, which is checked and
        // then dropped so that only real lines remain.
        QList<QByteArray> l = bytes.split('\n');
        EXPECT_TRUE(l.last().isEmpty()); // every line ends with LF
        l.removeLast();
        return l;
    }
    // Takes the i-th comma-separated field of a line as a number, so it is only used on data rows.
    static double field(const QByteArray &line, int i) { return NumberText::val(QString::fromLatin1(line.split(',')[i])); }
};

} // namespace

TEST_F(PreAnalysisCsv, EveryCurveAssignedMatchesGolden)
{
    loadFullFixtureLog();
    const auto in = PreAnalysisCsvWriter::Input::fromGlobals(QStringLiteral("Well, 7"), 1, 5);
    const QByteArray bytes = PreAnalysisCsvWriter::bytes(in);
    expectGolden("preanalysis_all.csv", bytes);
    const auto l = lines(bytes);
    // There are three header lines and five data rows for rows 1 to 5.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[0], "Varnex preJRW Data,,");
    EXPECT_EQ(l[1], "Well, 7");
    EXPECT_EQ(l[2], "Depth,PHID,PHIN,PHIS,PHIND,PHI-CMR,Vsh-GR,Vsh-Clavier,Vsh-SP,Vsh-ND,RWA-D,RWA-N,RWA-S,RWA-ND,"
                    "RWA-CMR");
    // Fifteen columns give 14 commas in every data row.
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(l[i].count(','), 14) << i;
    // Row 1: neutron as loaded, no matrix correction.
    EXPECT_DOUBLE_EQ(field(l[3], 2), 0.25);
    // Density porosity is (matrix − bulk) / (matrix − fluid), with matrix 2.65 and fluid 1.0:
    // (2.65 − 2.3) / 1.65 ≈ 0.2121.
    EXPECT_DOUBLE_EQ(field(l[3], 1), (2.65 - 2.3) / (2.65 - 1.0));
    // Row 5: a null gamma ray gives 0 in both gamma-ray columns; row 5 SP -150 gives 0.
    EXPECT_EQ(l[7].split(',')[6], "0");
    EXPECT_EQ(l[7].split(',')[7], "0");
    EXPECT_EQ(l[7].split(',')[8], "0");
}

TEST_F(PreAnalysisCsv, WithoutRtNoRwaColumnIsDeclared)
{
    // With no Rt, SP, sonic or NMR curve assigned, those columns and every RWA column are left out
    // of the header.
    loadLog({100, 101, 102}, {{LASSlot::GRColumn, {10, 50, 90}}, {LASSlot::DensityColumn, {2.3, 2.4, 2.5}}, {LASSlot::NeutronColumn, {0.2, 0.25, 0.3}}});
    const QByteArray bytes = PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("W", 1, 3));
    expectGolden("preanalysis_no_rt.csv", bytes);
    const auto l = lines(bytes);
    EXPECT_EQ(l[2], "Depth,PHID,PHIN,PHIND,Vsh-GR,Vsh-Clavier,Vsh-ND");
    for (int i = 2; i < l.size(); ++i)
        EXPECT_EQ(l[i].count(','), 6) << i;

    // With Rt as well, the RWA columns of the assigned porosities follow.
    loadLog({100, 101}, {{LASSlot::GRColumn, {10, 50}}, {LASSlot::DensityColumn, {2.3, 2.4}}, {LASSlot::NeutronColumn, {0.2, 0.25}}, {LASSlot::RtColumn, {10, 20}}});
    EXPECT_EQ(lines(PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("W", 1, 2)))[2],
              "Depth,PHID,PHIN,PHIND,Vsh-GR,Vsh-Clavier,Vsh-ND,RWA-D,RWA-N,RWA-ND");
}

TEST_F(PreAnalysisCsv, DepthOnlyOneRowAndEmptyRange)
{
    loadLog({100, 100.5, 101}, {});
    const QByteArray oneRow = PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("", 2, 2));
    expectGolden("preanalysis_depth_one_row.csv", oneRow);
    // An empty well name still writes its own empty line, so the header is always three lines.
    EXPECT_EQ(oneRow, QByteArray("Varnex preJRW Data,,\n\nDepth\n100.5\n"));
    // A first row (3) past the last row (2) writes the three header lines and no data.
    EXPECT_EQ(lines(PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("", 3, 2))).size(), 3);
    // A last row of 4 on a three-row log throws instead of reading past the end.
    EXPECT_THROW(PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("", 1, 4)), VFailure);
}

TEST_F(PreAnalysisCsv, NullThresholdsAndLimits)
{
    // Rows: GR at exactly -90 (used), -90.5 (null); SP at -99 (used), -99.5 (null);
    // density / neutron below -90 give Vsh-ND 0 while the porosities take the reading.
    loadLog({1, 2, 3, 4},
                   {{LASSlot::GRColumn, {-90, -90.5, 100, 1000}}, {LASSlot::SPColumn, {-99, -99.5, 100, 0}}, {LASSlot::DensityColumn, {2.3, -95, 2.65, 2.4}},
                    {LASSlot::NeutronColumn, {0.2, 0.3, -91, 0.2}}});
    auto &va = GlobalData_VX_LogAnalysis;
    // With the clean baselines at −100, the spread to the shale value is what divides each
    // reading.
    va.LA_GR0 = -100;
    va.LA_SP0 = -100;
    const auto l = lines(PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("W", 1, 4)));
    ASSERT_EQ(l[2], "Depth,PHID,PHIN,PHIND,Vsh-GR,Vsh-Clavier,Vsh-SP,Vsh-ND");
    // GR -90 with clean -100, shale 100: (10 / 200.0001).
    EXPECT_DOUBLE_EQ(field(l[3], 4), 10 / 200.0001);
    // GR −90.5 is below the −90 limit, so it is null: both gamma-ray shale columns become 0.
    EXPECT_EQ(field(l[4], 4), 0);
    EXPECT_EQ(field(l[4], 5), 0);
    // SP −99 is 1 above the clean −100, which over the same spread gives 1 / 200.0001.
    EXPECT_DOUBLE_EQ(field(l[3], 6), 1 / 200.0001);
    EXPECT_EQ(field(l[4], 6), 0);
    // Row 2: density -95 -> Vsh-ND 0, PHID takes the reading.
    EXPECT_EQ(field(l[4], 7), 0);
    // A density of −95 still enters PHID: (2.65 + 95) / 1.65.
    EXPECT_DOUBLE_EQ(field(l[4], 1), (2.65 + 95) / 1.65);
    // Row 3: neutron -91 -> Vsh-ND 0; PHID of a density equal to the matrix density is 0.
    EXPECT_EQ(field(l[5], 7), 0);
    EXPECT_EQ(field(l[5], 1), 0);
    // Row 4: gamma ray far above shale: Vsh-GR 1 and Clavier within 1e-15 of 1.
    EXPECT_EQ(field(l[6], 4), 1);
    EXPECT_NEAR(field(l[6], 5), 1, 1e-15);
}

TEST_F(PreAnalysisCsv, ParametersInForceAndKgPerCubicMetreDensities)
{
    loadLog({1}, {{LASSlot::DensityColumn, {2300}}, {LASSlot::NeutronColumn, {0.2}}, {LASSlot::RtColumn, {10}}});
    GlobalData_LAS.LASData(LASSlot::DensityFluid) = 1000;
    GlobalData_LAS.LASData(LASSlot::DensityMatrix) = 2650;
    auto &va = GlobalData_VX_LogAnalysis;
    va.LA_WaterA = 1;
    va.LA_WaterM = 2;
    const auto l = lines(PreAnalysisCsvWriter::bytes(PreAnalysisCsvWriter::Input::fromGlobals("W", 1, 1)));
    ASSERT_EQ(l[2], "Depth,PHID,PHIN,PHIND,Vsh-ND,RWA-D,RWA-N,RWA-ND");
    // The ratio does not depend on units: (2650 − 2300) / (2650 − 1000) = 350/1650, the same as
    // 0.35/1.65.
    EXPECT_DOUBLE_EQ(field(l[3], 1), 350.0 / 1650.0);
    // RWA-N = Rt · φ^m / a = 10 · 0.2² / 1 = 0.4.
    EXPECT_DOUBLE_EQ(field(l[3], 6), 10 * 0.2 * 0.2); // RWA-N = 0.4
}
