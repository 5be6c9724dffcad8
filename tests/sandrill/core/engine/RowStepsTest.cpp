/*
 * Tests each per-row step on its own: Calc_Vsh, Calc_phi, Calc_Sw, Calc_Perm (which also fills the
 * organic-carbon arrays) and Calc_NetPay. Each step fills 1-based global arrays over an inclusive
 * row range. A step normally reads arrays that the log or an earlier step provides, so the helpers
 * write those arrays directly and the outputs are compared, often bit for bit, with formulas
 * worked by hand. The cases cover missing-reading thresholds per curve, clamping, model numbers
 * outside the known set leaving the output with no rows, per-interval Rw overrides, refusal
 * messages, and exceptions when an input array is too short.
 */
#include "tests/sandrill/support/LogFixture.h"

#include "platform/core/VFailure.h"

#include <cmath>
#include <initializer_list>

using namespace sandrill;

namespace {

// Returns the global log-analysis parameters by reference.
auto &va()
{
    return GlobalData_VX_LogAnalysis;
}

// Resizes to the list's length, sets row 0 to 0 and fills rows 1 to n in order. An empty list
// leaves the array with no rows, which later tests use to remove a curve.
void setRows(VArray<double> &a, std::initializer_list<double> rows)
{
    a.redim(static_cast<std::int64_t>(rows.size()));
    a(0) = 0;
    std::int64_t r = 1;
    for (double v : rows)
        a(r++) = v;
}

// Clamps to [0, 1], as the shale and saturation steps do.
double lim(double x)
{
    return std::min(1.0, std::max(0.0, x));
}

// Collects rows 1 to ubound and leaves out row 0.
std::vector<double> rowsOf(const VArray<double> &a)
{
    std::vector<double> out;
    for (std::int64_t r = 1; r <= a.ubound(); ++r)
        out.push_back(a(r));
    return out;
}

} // namespace

// ---------------------------------------------------------------- shale volume

TEST_F(AnalysisTest, GammaRayAndClavierEstimates)
{
    // Row 1 is missing (-999.25). Row 2 is exactly -90 and still counts as a reading. Row 3 is
    // -100, below -90, so it counts as missing.
    loadLog({1, 2, 3, 4, 5}, {{LASSlot::GRColumn, {-999.25, -90, -100, 100, 50}}});
    va().LA_GR0 = -100;
    va().LA_GR100 = 100;
    // The same 0.0001 guard the engine adds. Row 4 clamps to 1 and row 5 gives 150 / 200.0001,
    // about 0.75.
    const double div = 100 - -100 + 0.0001;
    const double igr[5] = {0, lim((-90 + 100) / div), 0, lim(200 / div), lim(150 / div)};

    va().LA_ShaleModel = 1;
    engine.Calc_Vsh(1, 5);
    // The output takes the size of the row range, and row 0 stays 0.
    ASSERT_EQ(va().LA_vsh.ubound(), 5);
    EXPECT_EQ(va().LA_vsh(0), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(va().LA_vsh(i + 1), igr[i]) << i;

    // The Clavier model reuses the gamma-ray index and clamps it. Any row with an index of 0 gives
    // 0, because the curve passes through 0.
    va().LA_ShaleModel = 2;
    engine.Calc_Vsh(1, 5);
    EXPECT_EQ(va().LA_vsh(1), 0); // missing reading
    EXPECT_EQ(va().LA_vsh(3), 0); // IGR 0 gives 0
    // These are 0-based indices into igr, so they check rows 2, 4 and 5.
    for (int i : {1, 3, 4})
        EXPECT_EQ(va().LA_vsh(i + 1), lim(1.7 - std::sqrt(3.38 - std::pow(igr[i] + 0.7, 2)))) << i;
}

TEST_F(AnalysisTest, ClavierCurveAtItsEnds)
{
    // Readings that give IGR 0, 1 and 0.5 exactly.
    va().LA_GR0 = 0;
    va().LA_GR100 = 1.9999;
    loadLog({1, 2, 3}, {{LASSlot::GRColumn, {0, 5, 1}}});
    // The ends are set again after the load so they hold for the step whatever loadLog does to
    // these globals. The divisor becomes 1.9999 + 0.0001 = 2.
    va().LA_GR0 = 0;
    va().LA_GR100 = 1.9999;
    va().LA_ShaleModel = 2;
    engine.Calc_Vsh(1, 3);
    EXPECT_EQ(va().LA_vsh(1), 0);
    EXPECT_NEAR(va().LA_vsh(2), 1, 1e-15);
    // A reading of 1 gives IGR 0.5 exactly, so the curve is 1.7 - sqrt(3.38 - 1.44), about 0.307.
    EXPECT_NEAR(va().LA_vsh(3), 1.7 - std::sqrt(1.94), 1e-12);
    EXPECT_NEAR(va().LA_vsh(3), 0.31, 0.005);
}

TEST_F(AnalysisTest, SpAndNeutronDensityEstimates)
{
    // SP treats -95 as a reading (its threshold is -99) and -100 as missing. The neutron-density
    // model needs both log readings: row 2 lacks density and row 3 lacks neutron.
    loadLog({1, 2, 3, 4},
            {{LASSlot::SPColumn, {-95, -100, 20, 300}},
             {LASSlot::DensityColumn, {2.65, -999.25, 2.32, 2.40}},
             {LASSlot::NeutronColumn, {0.5, 0.3, -100, 0.35}}});
    va().LA_SP0 = -100;
    va().LA_SP100 = 100;
    // The neutron-density model takes its porosities from the LA_DP and LA_NP arrays, and uses the
    // log only to test for missing readings.
    setRows(va().LA_DP, {0, 0, 0.2, 0.25 / 1.65});
    setRows(va().LA_NP, {0.5, 0.3, 0, 0.35});
    va().LA_ShaleModel = 3;
    engine.Calc_Vsh(1, 4);
    // -95 gives 5 / 200.0001 and 20 gives 120 / 200.0001. 300 gives 400 / 200.0001, which clamps
    // to 1.
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{lim(5 / 200.0001), 0, lim(120 / 200.0001), 1}));

    va().LA_ShaleModel = 4;
    engine.Calc_Vsh(1, 4);
    const double div = 0.45 - 0.03 + 0.0001;
    // Row 1 gives 0.5 / 0.4201, about 1.19, which clamps to 1. Row 4 gives (0.35 - 0.152) /
    // 0.4201, about 0.47.
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{lim(0.5 / div), 0, 0, lim((0.35 - 0.25 / 1.65) / div)}));
}

TEST_F(AnalysisTest, MinimumPicksSmallestZoneMean)
{
    // Gamma ray only: the Clavier curve lies below the gamma-ray index.
    loadLog({1, 2, 3}, {{LASSlot::GRColumn, {20, 60, -999.25}}});
    // The shale model is left as loaded, and these expectations show that it picks the estimate
    // with the smallest mean over the range and uses it on every row. Curves absent from the log
    // take no part in the choice.
    engine.Calc_Vsh(1, 3);
    const double g1 = lim(20 / 100.0001), g2 = lim(60 / 100.0001);
    // The Clavier value never exceeds the gamma-ray index on [0, 1], so it always wins over the
    // gamma ray here.
    auto clav = [](double x) { return lim(1.7 - std::sqrt(3.38 - std::pow(x + 0.7, 2))); };
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{clav(g1), clav(g2), 0}));

    // Every gamma-ray reading missing: the estimates tie at 0 and the gamma ray is taken.
    GlobalData::resetAll();
    loadLog({1, 2}, {{LASSlot::GRColumn, {-999.25, -999.25}}});
    engine.Calc_Vsh(1, 2);
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{0, 0}));

    // SP and neutron-density with equal means: SP comes first.
    GlobalData::resetAll();
    loadLog({1, 2}, {{LASSlot::SPColumn, {-5, 200}}, {LASSlot::DensityColumn, {2.65, 2.32}}, {LASSlot::NeutronColumn, {0.5, 0.1}}});
    setRows(va().LA_DP, {0, 0.2});
    setRows(va().LA_NP, {0.5, 0.1});
    // Neutron-density gives 1 (clamped) on row 1 and 0 on row 2, a mean of 0.5. The SP values 0
    // and 1 kept here have the same mean, and SP wins the tie.
    engine.Calc_Vsh(1, 2);
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{0, 1}));

    // Neutron-density smaller than SP.
    GlobalData::resetAll();
    loadLog({1, 2}, {{LASSlot::SPColumn, {50, 200}}, {LASSlot::DensityColumn, {2.65, 2.32}}, {LASSlot::NeutronColumn, {0.1, 0.1}}});
    setRows(va().LA_DP, {0, 0.2});
    setRows(va().LA_NP, {0.1, 0.1});
    engine.Calc_Vsh(1, 2);
    // Neutron-density gives 0.1 / 0.4201, about 0.24, then 0 (0.1 - 0.2 is negative), a mean of
    // about 0.12, which is below SP's.
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{lim(0.1 / (0.45 - 0.03 + 0.0001)), 0}));
}

TEST_F(AnalysisTest, AbsentShaleCurveGivesNoShale)
{
    struct Case {
        double model;
        std::vector<Curve> curves;
    };
    // Each model lacks the curve it needs, and model 5 finds no shale curve at all. Every row must
    // come out 0 rather than the step throwing.
    const Case cases[] = {
        {3, {{LASSlot::GRColumn, {40, 50, 60}}}},                       // SP model, no SP curve
        {1, {{LASSlot::SPColumn, {40, 50, 60}}}},                       // gamma ray model, no gamma ray
        {4, {{LASSlot::GRColumn, {40, 50, 60}}, {LASSlot::DensityColumn, {2.3, 2.3, 2.3}}}}, // neutron-density model, no neutron
        {5, {{LASSlot::RtColumn, {10, 10, 10}}}},                       // minimum with no shale curve at all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        GlobalData::resetAll();
        loadLog({1, 2, 3}, c.curves);
        va().LA_ShaleModel = c.model;
        engine.Calc_Vsh(1, 3);
        EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{0, 0, 0}));
    }
}

TEST_F(AnalysisTest, ShaleStepEdgeRanges)
{
    loadLog({1, 2}, {{LASSlot::GRColumn, {40, 50}}});
    va().LA_GR0 = 50;
    va().LA_GR100 = 50;
    va().LA_ShaleModel = 1;
    // The loaded readings are replaced in place so that they sit just above and exactly at 50,
    // which makes the divisor 0.0001.
    GlobalData_LAS.LASLogData(1, 1) = 50.0001;
    GlobalData_LAS.LASLogData(2, 1) = 50;
    engine.Calc_Vsh(1, 2);
    EXPECT_EQ(rowsOf(va().LA_vsh), (std::vector<double>{1, 0})); // divisor 0.0001

    // A range ending before it starts leaves the output with no rows. Models 0 and 6, outside 1 to
    // 5, do the same.
    engine.Calc_Vsh(1, 0);
    EXPECT_EQ(va().LA_vsh.ubound(), 0);
    for (double model : {0.0, 6.0}) {
        va().LA_ShaleModel = model;
        engine.Calc_Vsh(1, 2);
        EXPECT_EQ(va().LA_vsh.ubound(), 0);
    }
}

// ---------------------------------------------------------------- porosity and gas flag

TEST_F(AnalysisTest, CrossplotPorosityAndGasFlag)
{
    loadLog({1, 2, 3, 4}, {{LASSlot::DensityColumn, {2, 2, 2, 2}}, {LASSlot::NeutronColumn, {0.1, 0.1, 0.1, 0.1}}});
    // The gas test compares neutron minus density with -0.02. Row 1 (-0.1) and row 4 (-0.03) are
    // below it and take the root mean square of the two porosities. Rows 2 and 3 take the plain
    // average.
    setRows(va().LA_NP, {0.1, 0.3, 0, 0});
    setRows(va().LA_DP, {0.2, 0.2, 0.02, 0.03});
    setRows(va().LA_vsh, {0, 0, 0, 0});
    for (double model : {4.0, 5.0}) { // shaly sand with no shale is the plain crossplot
        SCOPED_TRACE(model);
        va().LA_PorosityModel = model;
        engine.Calc_phi(1, 4);
        EXPECT_EQ(va().LA_phi(1), std::sqrt((0.1 * 0.1 + 0.2 * 0.2) * 0.5));
        EXPECT_NEAR(va().LA_phi(1), 0.16, 0.005);
        EXPECT_EQ(va().LA_phi(2), (0.2 + 0.3) * 0.5);
        EXPECT_EQ(va().LA_phi(3), 0.01); // difference of exactly -0.02 is no gas
        EXPECT_EQ(va().LA_phi(4), std::sqrt((0.03 * 0.03) * 0.5));
        EXPECT_EQ(rowsOf(va().LA_Gasflag), (std::vector<double>{1, 0, 0, 1}));
    }
    // Shale correction moves both porosities before the gas test.
    setRows(va().LA_vsh, {0.2, 0.2, 0.2, 0.2});
    engine.Calc_phi(1, 4);
    const double N1 = 0.1 - 0.2 * 0.45, D1 = 0.2 - 0.2 * 0.03;
    EXPECT_EQ(va().LA_phi(1), std::sqrt((N1 * N1 + D1 * D1) * 0.5));
    const double N2 = 0.3 - 0.2 * 0.45, D2 = 0.2 - 0.2 * 0.03;
    EXPECT_EQ(va().LA_phi(2), (D2 + N2) * 0.5);
    EXPECT_EQ(va().LA_Gasflag(1), 1);
    EXPECT_EQ(va().LA_Gasflag(2), 0);
}

TEST_F(AnalysisTest, SingleCurvePorosityModels)
{
    loadLog({1, 2, 3, 4},
            {{LASSlot::DensityColumn, {2.3, -95, 2.3, 2.3}},
             {LASSlot::NeutronColumn, {0.2, -95, -100, 0.2}},
             {LASSlot::SonicColumn, {80, 80, -95, 150}},
             {LASSlot::NmrPorosityColumn, {0.25, -999.25, 25, 0.1}}});
    // Rows 1 and 3 have no shale. Row 2 has half shale, and row 4 is clamped to 1.
    setRows(va().LA_vsh, {0, 0.5, 0, 4}); // 4: a value above 1 counts as pure shale
    setRows(va().LA_DT, {80, 80, 0, 150});
    setRows(va().LA_DP, {0.2, 0.3, 0.2, 0.2});
    setRows(va().LA_NP, {0.2, 0.3, 0, 0.2});
    // The sonic divisor is 133.5001.
    const double sd = 189 - 55.5 + 0.0001;

    va().LA_PorosityModel = 1;
    engine.Calc_phi(1, 4);
    // (80 - 55.5) / 133.5001 is about 0.18.
    EXPECT_EQ(va().LA_phi(1), (80 - 55.5) / sd);
    EXPECT_NEAR(va().LA_phi(1), 0.18, 0.005);
    EXPECT_EQ(va().LA_phi(2), 0); // below the clean-sand value
    EXPECT_EQ(va().LA_phi(3), 0); // sonic below -90
    // With V at 1 the matrix term drops out and 135 is subtracted. The same mix on row 2 gives 80
    // - 27.75 - 67.5, which is negative, so the result is 0.
    EXPECT_EQ(va().LA_phi(4), (150 - 0 * 55.5 - 1 * 135) / sd);

    va().LA_PorosityModel = 2;
    engine.Calc_phi(1, 4);
    // The density threshold here is -90: -95 is missing.
    EXPECT_EQ(rowsOf(va().LA_phi), (std::vector<double>{0.2, 0, 0.2, 0.2 - 1 * 0.03}));

    // Row 4 gives 0.2 - 0.45, which is negative and floored at 0.
    va().LA_PorosityModel = 3;
    engine.Calc_phi(1, 4);
    // -95 is still a neutron reading (its threshold is -99); -100 is missing.
    EXPECT_EQ(rowsOf(va().LA_phi), (std::vector<double>{0.2, 0.3 - 0.5 * 0.45, 0, 0}));

    va().LA_PorosityModel = 6;
    engine.Calc_phi(1, 4);
    // The NMR model copies its readings: 25 stays 25, and -999.25 counts as missing and gives 0.
    // No single-curve model sets a gas flag.
    EXPECT_EQ(rowsOf(va().LA_phi), (std::vector<double>{0.25, 0, 25, 0.1}));
    EXPECT_EQ(rowsOf(va().LA_Gasflag), (std::vector<double>{0, 0, 0, 0}));

    va().LA_PorosityModel = 0;
    engine.Calc_phi(1, 4);
    // Model 0 gives no porosity rows, but the gas flag array still gets a zero for each row of the
    // range.
    EXPECT_EQ(va().LA_phi.ubound(), 0);
    EXPECT_EQ(rowsOf(va().LA_Gasflag), (std::vector<double>{0, 0, 0, 0}));
}

// ---------------------------------------------------------------- water saturation

namespace {

// setSwRows copies phi, rt and V into the per-row arrays. rw only feeds the hand formulas, because
// the engine takes Rw from LA_RW and the intervals.
struct SwCase {
    double phi, rt, V, rw;
};

// q = Rw / (Rt * phi^m / a), and Sw is q^(1/n) clamped to [0, 1]. For phi 0.2, Rt 20 and Rw 0.05:
// 20 * 0.0314 / 0.62 is about 1.014, q is about 0.049 and Sw is about 0.22.
double archieByHand(const SwCase &c, double a, double m, double n)
{
    const double q = c.rw / (c.rt * std::pow(c.phi, m) / a);
    return std::max(0.0, std::min(1.0, n == 2 ? std::sqrt(q) : std::pow(q, 1 / n)));
}

// The same steps the expected values assume for Simandoux, with C and D built from a, Rw, phi^m, V
// and Rsh, then clamped.
double simandouxByHand(const SwCase &c, double a, double m, double n, double rsh)
{
    const double C = (1 - c.V) * a * c.rw / std::pow(c.phi, m);
    const double D = c.V * C / (2 * rsh);
    return std::max(0.0, std::min(1.0, std::pow(std::sqrt(std::pow(D, 2) + C / c.rt) - D, 2 / n)));
}

// The Poupon form: Sw = (Rt * (X + Y)^2)^(-1/n), clamped, where X comes from V and Rsh and Y from
// phi^m and Rw.
double pouponByHand(const SwCase &c, double m, double n, double rsh)
{
    const double X = std::sqrt(std::pow(c.V, 2 - c.V) / rsh);
    const double Y = std::sqrt(std::pow(c.phi, m) / c.rw);
    return std::max(0.0, std::min(1.0, std::pow(c.rt * std::pow(X + Y, 2), -1 / n)));
}

void setSwRows(const std::vector<SwCase> &rows)
{
    const auto n = static_cast<std::int64_t>(rows.size());
    for (VArray<double> *a : {&va().LA_phi, &va().LA_RT, &va().LA_vsh}) {
        a->redim(n);
        (*a)(0) = 0;
    }
    for (std::int64_t r = 1; r <= n; ++r) {
        const SwCase &c = rows[static_cast<std::size_t>(r - 1)];
        va().LA_phi(r) = c.phi;
        va().LA_RT(r) = c.rt;
        va().LA_vsh(r) = c.V;
    }
}

} // namespace

TEST_F(AnalysisTest, SaturationModelsAgainstWorkedValues)
{
    // Rows 1 and 2 differ only in V, so they show how each model responds to shale.
    const std::vector<SwCase> rows = {{0.2, 20, 0, 0.05}, {0.2, 20, 0.3, 0.05}, {0.15, 2, 0.1, 0.1}};
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 1;
    va().LA_RW(1) = 0.05;
    setSwRows(rows);
    // Rows 1 and 2 use Rw 0.05; row 3 of the capped case needs its own Rw of 0.1.
    setInterval(1, 3, 3, 0.1);
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 2;
    struct Expect {
        double model;
        double rounded[2];
    };
    // Row 3 of the hand values uses its own Rw of 0.1. For Archie that is 0.15^2.15 * 2 / 0.62,
    // about 0.055, so q is about 1.83 and Sw clamps to 1.
    const Expect expects[] = {{1, {0.22, 0.22}}, {2, {0.22, 0.17}}, {3, {0.28, 0.23}}};
    for (const Expect &e : expects) {
        SCOPED_TRACE(e.model);
        va().LA_SwModel = e.model;
        // An empty return means the step ran. A refusal returns a message, as the last test shows.
        EXPECT_TRUE(engine.Calc_Sw(1, 3).isEmpty());
        for (int i = 0; i < 3; ++i) {
            // The hand values use a, m, n and Rsh as the engine holds them untouched: 0.62, 2.15,
            // 2 and 5.
            const double byHand = e.model == 1   ? archieByHand(rows[i], 0.62, 2.15, 2)
                                  : e.model == 2 ? simandouxByHand(rows[i], 0.62, 2.15, 2, 5)
                                                 : pouponByHand(rows[i], 2.15, 2, 5);
            EXPECT_DOUBLE_EQ(va().LA_SW(i + 1), byHand) << i;
        }
        EXPECT_NEAR(va().LA_SW(1), e.rounded[0], 0.005);
        EXPECT_NEAR(va().LA_SW(2), e.rounded[1], 0.005);
        EXPECT_EQ(va().LA_SW(3), 1); // every raw value above 1
    }
}

TEST_F(AnalysisTest, SaturationWithoutPorosityOrResistivity)
{
    // phi 0: no water computed (0); resistivity 0 or below: no hydrocarbon (1), so never pay.
    setSwRows({{0, 20, 0.1, 0.05}, {-0.1, 20, 0.1, 0.05}, {0.2, 0, 0.1, 0.05}, {0.2, -5, 0.1, 0.05}, {0, 0, 0, 0}});
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 1;
    va().LA_RW(1) = 0.05;
    for (double model : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(model);
        va().LA_SwModel = model;
        engine.Calc_Sw(1, 5);
        EXPECT_EQ(rowsOf(va().LA_SW), (std::vector<double>{0, 0, 1, 1, 1}));
    }
}

TEST_F(AnalysisTest, IntervalsRecomputeWithTheirOwnRw)
{
    const SwCase base{0.2, 20, 0.1, 0};
    // Seven identical rows, so each row's Sw differs only through the Rw that reaches it.
    setSwRows(std::vector<SwCase>(7, base));
    va().LA_RW(1) = 0.2;
    setInterval(1, 2, 3, 0.05); // rows 2-3
    setInterval(2, 3, 4, 0);    // no Rw of its own: rows keep what they had
    setInterval(3, 4, 5, 0.1);  // rows 4-5
    setInterval(4, 5, 6, 0.3);  // overlaps interval 3: the higher interval wins on row 5
    // Only intervals numbered below ColumnsInUse are applied, so with 5 in use interval 5 is
    // skipped and row 7 keeps the base Rw of 0.2.
    setInterval(5, 7, 7, 0.4);  // beyond the columns in use
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 5;
    va().LA_SwModel = 1;
    engine.Calc_Sw(1, 7);
    auto sw = [&](double rw) { return archieByHand({0.2, 20, 0.1, rw}, 0.62, 2.15, 2); };
    // Row 3 keeps 0.05 from interval 1, because interval 2 has no Rw. Row 4 takes 0.1 from
    // interval 3. Rows 5 and 6 take 0.3.
    EXPECT_EQ(rowsOf(va().LA_SW), (std::vector<double>{sw(0.2), sw(0.05), sw(0.05), sw(0.1), sw(0.3), sw(0.3), sw(0.2)}));

    // With one column in use there is no interval pass.
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 1;
    engine.Calc_Sw(1, 7);
    EXPECT_EQ(rowsOf(va().LA_SW), std::vector<double>(7, sw(0.2)));
}

TEST_F(AnalysisTest, ZeroRwNeverMeansDryRock)
{
    setSwRows({{0.2, 20, 0.1, 0}, {0.2, 20, 0.1, 0}});
    va().LA_RW(1) = 0.2;
    // Interval 1 covers row 2 with Rw 0, so that row keeps the base Rw. Interval 2 gives row 1 an
    // Rw of 0.1.
    setInterval(1, 2, 2, 0);
    setInterval(2, 1, 1, 0.1);
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 3;
    va().LA_SwModel = 1;
    engine.Calc_Sw(1, 2);
    EXPECT_EQ(va().LA_SW(2), archieByHand({0.2, 20, 0.1, 0.2}, 0.62, 2.15, 2));
    EXPECT_GT(va().LA_SW(2), 0);

    va().LA_RW(1) = 0; // only reachable without the window's guard
    engine.Calc_Sw(1, 2);
    // With both the base and the interval Rw at 0, the row reads 1 (no hydrocarbon) rather than 0.
    EXPECT_EQ(va().LA_SW(2), 1);
    EXPECT_EQ(va().LA_SW(1), archieByHand({0.2, 20, 0.1, 0.1}, 0.62, 2.15, 2));
}

TEST_F(AnalysisTest, SaturationRefusalAndBadModel)
{
    setSwRows({{0.2, 20, 0.1, 0}});
    va().LA_RW(1) = 0.2;
    GlobalData_LAS.LASData(LASSlot::ColumnsInUse) = 1;
    va().LA_ResShale = 0;
    va().LA_SwModel = 2;
    // Simandoux refuses when Rsh is 0, returns this exact message and leaves SW with no rows.
    EXPECT_EQ(engine.Calc_Sw(1, 1), QStringLiteral("The Simandoux Sw model requires a shale reseistivity value - Enter Rsh."));
    EXPECT_EQ(va().LA_SW.ubound(), 0);
    va().LA_SwModel = 1; // Archie does not need it
    EXPECT_TRUE(engine.Calc_Sw(1, 1).isEmpty());
    EXPECT_EQ(va().LA_SW.ubound(), 1);
    va().LA_SwModel = 0;
    // Model 0 returns no message but still leaves SW with no rows.
    EXPECT_TRUE(engine.Calc_Sw(1, 1).isEmpty());
    EXPECT_EQ(va().LA_SW.ubound(), 0);
}

// ---------------------------------------------------------------- permeability and organic carbon

TEST_F(AnalysisTest, PermeabilityCorrelations)
{
    struct Case {
        double phi, C, wyllie, timur;
    };
    // Wyllie is phi^6 * 62500 * C * 16 and Timur is phi^4.4 * 8649 * C * 16, both capped at 1000.
    // At phi 0.2 that gives 64 and about 116. At 0.35 Wyllie gives about 1838, which is capped to
    // 1000.
    const Case cases[] = {{0.2, 1, 64, 116}, {0.3, 1, 729, 692}, {0.35, 1, 1000, 1000}, {0.2, 2, 128, 232.6},
                          {0, 1, 0, 0},      {0.2, 0, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phi);
        setRows(va().LA_phi, {c.phi});
        va().LA_PermC = c.C;
        va().LA_PermModel = 1;
        engine.Calc_Perm(1, 1);
        EXPECT_EQ(va().LA_Perm(1), std::min(1000.0, std::pow(c.phi, 6) * (62500 * c.C) * 16));
        EXPECT_NEAR(va().LA_Perm(1), c.wyllie, 1e-9);
        va().LA_PermModel = 2;
        engine.Calc_Perm(1, 1);
        EXPECT_EQ(va().LA_Perm(1), std::min(1000.0, std::pow(c.phi, 4.4) * (8649 * c.C) * 16));
        EXPECT_NEAR(va().LA_Perm(1), c.timur, 0.5);
    }
    // An unknown permeability model gives no permeability rows, but the organic-carbon arrays are
    // still filled.
    va().LA_PermModel = 3;
    engine.Calc_Perm(1, 1);
    EXPECT_EQ(va().LA_Perm.ubound(), 0);
    EXPECT_EQ(va().LA_TOCden.ubound(), 1); // the organic-carbon estimates still have every row
}

TEST_F(AnalysisTest, OrganicCarbonEstimates)
{
    // Base-10 logarithms are built as ratios of natural logarithms. For DP 0.1 and Rt 10 the
    // density estimate is 45.14 - 0.1429 * 1471 / 5.122, about 4.10.
    auto den = [](double dp, double rt) {
        return 45.14 + (-0.1429 * ((2650 - 1650 * dp) - 1014)) / (std::log(rt) / std::log(10.0) + 4.122);
    };
    // By default the step multiplies the sonic reading by 3.281 before this formula. 80 becomes
    // 262.48, which gives 0.0714 * 457.48 - 31.86, about 0.80.
    auto son = [](double dtx, double rt) { return 0.0714 * (dtx + 195 * (std::log(rt) / std::log(10.0))) - 31.86; };
    setRows(va().LA_phi, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1});
    setRows(va().LA_DP, {0.1, 0, -0.01, 0.1, 0.1, 0.1});
    setRows(va().LA_DT, {80, 80, 80, -1, 80, 80});
    setRows(va().LA_RT, {10, 1, 10, 10, 0, -3});
    engine.Calc_Perm(1, 6);
    EXPECT_NEAR(va().LA_TOCden(1), 4.10, 0.005);
    EXPECT_EQ(va().LA_TOCden(1), den(0.1, 10));
    // With Rt 1 the logarithm is 0, so the estimate is 45.14 - 233.8 / 4.122, about -11.6.
    // Negative results are kept.
    EXPECT_NEAR(va().LA_TOCden(2), -11.6, 0.05);
    EXPECT_EQ(va().LA_TOCden(3), 0);                   // density porosity below 0
    EXPECT_EQ(va().LA_TOCson(3), son(3.281 * 80, 10)); // ... the sonic estimate still made
    EXPECT_EQ(va().LA_TOCson(4), 0);                   // transit time below 0
    EXPECT_EQ(va().LA_TOCden(4), den(0.1, 10));
    EXPECT_NEAR(va().LA_TOCson(1), 0.80, 0.005);
    // Resistivity 0 enters with a logarithm of 0 (never minus infinity); below 0 no estimate.
    EXPECT_EQ(va().LA_TOCden(5), 45.14 + (-0.1429 * ((2650 - 1650 * 0.1) - 1014)) / 4.122);
    EXPECT_EQ(va().LA_TOCson(5), 0.0714 * (3.281 * 80) - 31.86);
    EXPECT_EQ(va().LA_TOCden(6), 0);
    EXPECT_EQ(va().LA_TOCson(6), 0);

    // With this flag set, the reading goes into the formula unscaled: 80 gives 0.0714 * 275 -
    // 31.86, about -12.2.
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    setRows(va().LA_DT, {80, 3.281 * 80, 80, 80, 80, 80});
    engine.Calc_Perm(1, 6);
    EXPECT_NEAR(va().LA_TOCson(1), -12.2, 0.05);
    // This is a roundabout check that row 2 equals son(262.48, 1). Adding back the difference
    // between Rt 10 and Rt 1 recovers the 0.80 of the earlier default run.
    EXPECT_NEAR(va().LA_TOCson(2) - son(3.281 * 80, 1) + son(3.281 * 80, 10), 0.80, 0.005);

    // No density or sonic curve: those estimates are 0 on every row.
    setRows(va().LA_DP, {});
    setRows(va().LA_DT, {});
    // With the density and sonic arrays emptied, both estimates are 0 on all six rows.
    engine.Calc_Perm(1, 6);
    EXPECT_EQ(rowsOf(va().LA_TOCden), std::vector<double>(6, 0));
    EXPECT_EQ(rowsOf(va().LA_TOCson), std::vector<double>(6, 0));
}

// ---------------------------------------------------------------- net pay

namespace {

void setPayInputs(const std::vector<double> &vsh, const std::vector<double> &sw, const std::vector<double> &phi,
                  const std::vector<double> &perm)
{
    // Resizes each array to its vector's length, zeroes row 0 and copies the values into rows 1
    // onward.
    auto put = [](VArray<double> &a, const std::vector<double> &v) {
        a.redim(static_cast<std::int64_t>(v.size()));
        a(0) = 0;
        for (std::size_t i = 0; i < v.size(); ++i)
            a(static_cast<std::int64_t>(i + 1)) = v[i];
    };
    put(va().LA_vsh, vsh);
    put(va().LA_SW, sw);
    put(va().LA_phi, phi);
    put(va().LA_Perm, perm);
}

} // namespace

TEST_F(AnalysisTest, PayCutOffsAreInclusive)
{
    // The loaded log only supplies depths one unit apart, so a pay row reads 1.
    loadLog({100, 101, 102, 103, 104, 105}, {{LASSlot::GRColumn, {0, 0, 0, 0, 0, 0}}});
    va().LA_VshCutoff = 0.4;
    va().LA_SwCutoff = 0.5;
    va().LA_PoroCutoff = 0.08;
    // Rows 1 and 6 pass. Row 1 sits exactly on all three cut-offs, so the tests are inclusive.
    // Rows 3, 4 and 5 each miss by 0.01 or 0.0001.
    setPayInputs({0.4, 0.2, 0.2, 0.41, 0.2, 0.2}, {0.5, 0.5, 0.51, 0.3, 0.3, 0.3}, {0.08, 0.2, 0.2, 0.2, 0.0799, 0.2},
                 {1, 1, 1, 1, 1, 1});
    engine.Calc_NetPay(1, 6);
    EXPECT_EQ(rowsOf(va().LA_Pay), (std::vector<double>{1, 1, 0, 0, 0, 1}));
}

TEST_F(AnalysisTest, PayThicknessAndVolumes)
{
    loadLog({10, 10.5, 11}, {{LASSlot::GRColumn, {0, 0, 0}}});
    setPayInputs({0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, {10, 10, 10});
    va().LA_ResArea = 640;
    va().LA_OilBo = 1.2;
    va().LA_GasBg = 0.5;
    engine.Calc_NetPay(1, 3);
    // Each pay row takes the 0.5 depth step as its thickness, including row 1.
    EXPECT_EQ(rowsOf(va().LA_Pay), (std::vector<double>{0.5, 0.5, 0.5}));
    // PV is phi times thickness, HPV is (1 - Sw) times PV, and KH is permeability times thickness.
    EXPECT_EQ(va().LA_PV(2), 0.2 * 0.5);
    EXPECT_EQ(va().LA_HPV(2), (1 - 0.3) * (0.2 * 0.5));
    EXPECT_EQ(va().LA_KH(2), 10 * 0.5);
    const double H = (1 - 0.3) * (0.2 * 0.5) / 1.0;
    // OOIP is HPV * 7.758 * area / Bo and GIIP is HPV * 0.04356 * area / Bg. With HPV 0.07, OOIP
    // is about 289.7.
    EXPECT_EQ(va().LA_OOIP(2), H * 7.758 * 640 / 1.2 * 1.0);
    EXPECT_EQ(va().LA_GIIP(2), H * 0.04356 * 640 / 0.5 * 1.0);
    EXPECT_NEAR(va().LA_OOIP(2), 0.07 * 7.758 * 640 / 1.2, 1e-12);

    // Row 1 not pay: its thickness is 0 and row 2 keeps the step from row 1.
    va().LA_vsh(1) = 0.9;
    // A zero gas factor gives GIIP 0 on every row instead of an infinity.
    va().LA_GasBg = 0;
    engine.Calc_NetPay(1, 3);
    EXPECT_EQ(rowsOf(va().LA_Pay), (std::vector<double>{0, 0.5, 0.5}));
    EXPECT_EQ(va().LA_OOIP(1), 0);
    EXPECT_GT(va().LA_OOIP(2), 0);
    EXPECT_EQ(rowsOf(va().LA_GIIP), (std::vector<double>{0, 0, 0}));
}

TEST_F(AnalysisTest, PayStepNeedsEveryRowsInputs)
{
    loadLog({10, 10.5, 11}, {{LASSlot::GRColumn, {0, 0, 0}}});
    setPayInputs({0.1, 0.1, 0.1}, {0.3, 0.3, 0.3}, {0.2, 0.2, 0.2}, {10, 10, 10});
    va().LA_Perm.redim(0);
    // Calc_NetPay throws VFailure when the permeability or saturation array has fewer rows than
    // the range.
    EXPECT_THROW(engine.Calc_NetPay(1, 3), VFailure);
    va().LA_Perm.redim(3);
    va().LA_SW.redim(0);
    EXPECT_THROW(engine.Calc_NetPay(1, 3), VFailure);
}
