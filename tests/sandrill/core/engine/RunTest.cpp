/*
 * Drives the log analysis engine through its run entry points on logs built by the fixture's
 * loadLog, then checks the status, the message, the per-row arrays left in
 * GlobalData_VX_LogAnalysis and the per-column grid texts and values. Each test loads a log, may
 * edit model numbers or interval Rw slots in the shared globals, calls engine.run and reads the
 * globals back. Tests that loop over cases call GlobalData::resetAll before each load so one
 * case's edits do not leak into the next. Some checks depend on call order: later runs reuse the
 * arrays, runRowSteps follows a full run, and resultsOf and stopOf reflect the last run on the log
 * currently loaded.
 */
#include "tests/sandrill/support/LogFixture.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"

#include <cmath>
#include <functional>
#include <string>

using namespace sandrill;

using Status = LogAnalysisEngine::Status;

namespace {

// Shorthand for the shared analysis globals, returned by reference so tests both set inputs and
// read results through it.
auto &va()
{
    return GlobalData_VX_LogAnalysis;
}

// A clean sand over a shaly sand, every curve the engine reads.
void loadFourRowLog()
{
    // Four rows half a unit apart. The third row (GR 80, SP 10, Rt 3) is the shaly one and the
    // rest are clean. Every curve slot is filled, so no step meets an absent column.
    loadLog({1000, 1000.5, 1001, 1001.5},
            {{LASSlot::GRColumn, {30, 45, 80, 35}},
             {LASSlot::SPColumn, {-40, -30, 10, -35}},
             {LASSlot::DensityColumn, {2.30, 2.35, 2.55, 2.28}},
             {LASSlot::NeutronColumn, {0.18, 0.20, 0.35, 0.12}},
             {LASSlot::SonicColumn, {90, 88, 95, 92}},
             {LASSlot::RtColumn, {20, 15, 3, 40}}});
}

} // namespace

// With no log loaded, run reports NothingLoaded with no message. The arrays keep their reset
// bounds (LA_GR 10, LA_vsh empty at -1), so nothing was rebuilt.
TEST_F(AnalysisTest, NothingLoadedChangesNothing)
{
    // A valid interval Rw is set to show that it alone does not make the engine run.
    va().LA_RW(1) = 0.2;
    const auto res = engine.run(QStringLiteral("0.2"));
    EXPECT_EQ(res.status, Status::NothingLoaded);
    EXPECT_TRUE(res.message.isEmpty());
    EXPECT_EQ(va().LA_vsh.ubound(), -1);
    EXPECT_EQ(va().LA_GR.ubound(), 10);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::ColumnsInUse), 0);
}

TEST_F(AnalysisTest, WholeZoneRwFieldMustBeAboveZero)
{
    loadFourRowLog();
    // Empty, zero, negative and non-numeric texts must all be refused alike, so unparsable text
    // counts as not above zero.
    for (const char *text : {"", "0", "-0.1", "abc"}) {
        SCOPED_TRACE(text);
        const auto res = engine.run(QString::fromLatin1(text));
        EXPECT_EQ(res.status, Status::NeedsRw);
        EXPECT_EQ(res.message, QStringLiteral("Enter Interval Rw data before Continuing"));
        EXPECT_EQ(va().LA_GR.ubound(), 10); // nothing rebuilt
        EXPECT_EQ(va().LA_vsh.ubound(), -1);
    }
    // Rows are indexed from 1, so once 0.05 is accepted the four-row log gives upper bound 4.
    EXPECT_EQ(engine.run(QStringLiteral("0.05")).status, Status::Ran);
    EXPECT_EQ(va().LA_GR.ubound(), 4);
}

TEST_F(AnalysisTest, InputArraysApplyTheMissingValueRule)
{
    // Readings below -99 count as missing and become 0, while exactly -99 is kept. Element 0 is
    // not a row and stays 0.
    loadLog({1, 2, 3, 4},
            {{LASSlot::GRColumn, {-999.25, -99, -99.5, 50}},
             {LASSlot::DensityColumn, {2.30, -999.25, -99, 2.0}},
             {LASSlot::NeutronColumn, {0.2, -100, -99, 0.3}},
             {LASSlot::RtColumn, {10, -999.25, 5, 8}}});
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    const auto &gr = va().LA_GR;
    ASSERT_EQ(gr.ubound(), 4);
    EXPECT_EQ(gr(0), 0);
    EXPECT_EQ(gr(1), 0);   // below -99: missing
    EXPECT_EQ(gr(2), -99); // exactly -99 is a reading
    EXPECT_EQ(gr(3), 0);
    EXPECT_EQ(gr(4), 50);
    // With the default matrix 2.65 and fluid 1.0, row 1 gives 0.35/1.65 ≈ 0.212. The missing
    // density on row 2 gives 0, while -99 on row 3 is converted and gives about 61.6.
    EXPECT_EQ(va().LA_DP(1), (2.65 - 2.30) / (2.65 - 1.0));
    EXPECT_EQ(va().LA_DP(2), 0);
    EXPECT_EQ(va().LA_DP(3), (2.65 - -99.0) / (2.65 - 1.0));
    // Row 2's neutron is -100, below -99, so it is zeroed before any matrix shift would be added.
    EXPECT_EQ(va().LA_NP(2), 0); // missing test before the matrix shift
    EXPECT_EQ(va().LA_NP(3), -99);
    // Curves that are not assigned keep only their placeholder.
    EXPECT_EQ(va().LA_SP.ubound(), 0);
    EXPECT_EQ(va().LA_DT.ubound(), 0);
    // Neutron is assigned, so unlike SP and sonic it gets a full per-row array.
    EXPECT_EQ(va().LA_NP.ubound(), 4);
    // Rt row 2 was -999.25 and is zeroed like the other curves.
    EXPECT_EQ(va().LA_RT(2), 0);
}

TEST_F(AnalysisTest, NeutronMatrixShiftAndDensityUnits)
{
    struct Case {
        double rhoMa, rhoF, matrix, bulk, expectNp, expectDp;
    };
    // The neutron is shifted by (ref - matrix density) * 0.6667, where ref is 2.71 with
    // NeutronMatrix 1 and 2.65 with 0. For example, case 2 gives 0.06 * 0.6667 + 0.20 = 0.240002.
    // Densities in kg/m3 (2650/1000) must give the same shift and porosity as g/cc.
    const Case cases[] = {
        {2.65, 1.0, 0, 2.30, 0.20, 0.35 / 1.65},
        {2.65, 1.0, 1, 2.30, (2.71 - 2.65) * 0.6667 + 0.20, 0.35 / 1.65},
        {2650, 1000, 1, 2300, (2.71 - 2.65) * 0.6667 + 0.20, 350.0 / 1650.0},
        {2.71, 1.0, 0, 2.30, (2.65 - 2.71) * 0.6667 + 0.20, (2.71 - 2.30) / 1.71},
        {2.65, 2.65, 0, 2.30, 0.20, 0}, // equal densities: no density porosity, not an infinity
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rhoMa);
        // Resets so the units and matrix settings of one case do not carry into the next.
        GlobalData::resetAll();
        loadLog({1, 2}, {{LASSlot::DensityColumn, {c.bulk, c.bulk}}, {LASSlot::NeutronColumn, {0.20, 0.20}}, {LASSlot::RtColumn, {10, 10}}});
        GlobalData_LAS.LASData(LASSlot::DensityMatrix) = c.rhoMa;
        GlobalData_LAS.LASData(LASSlot::DensityFluid) = c.rhoF;
        GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = c.matrix;
        ASSERT_EQ(engine.run(0.2).status, Status::Ran);
        // A tolerance of 1e-15 lets the expected values be formed in a different order from the
        // engine's.
        EXPECT_NEAR(va().LA_NP(1), c.expectNp, 1e-15);
        EXPECT_NEAR(va().LA_DP(1), c.expectDp, 1e-15);
    }
}

TEST_F(AnalysisTest, ColumnsInUseFollowTheHighestIntervalRw)
{
    struct Case {
        double rw[5];
        int expect;
    };
    // Case Rw values fill LA_RW(2)..LA_RW(6). Columns in use is the slot of the highest positive
    // Rw: slot 4 gives 4 and slot 6 gives 6, even with -1 in slot 2. With none, only the whole
    // zone is used, giving 1.
    const Case cases[] = {{{0, 0, 0.05, 0, 0}, 4}, {{0, 0, 0, 0, 0}, 1}, {{-1, 0, 0, 0, 0.1}, 6}, {{0.1, 0, 0, 0, 0}, 2}};
    for (const Case &c : cases) {
        GlobalData::resetAll();
        loadFourRowLog();
        for (int i = 0; i < 5; ++i)
            va().LA_RW(i + 2) = c.rw[i];
        const auto res = engine.run(0.2);
        ASSERT_EQ(res.status, Status::Ran);
        EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::ColumnsInUse), c.expect);
        EXPECT_EQ(res.columnsInUse, c.expect);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(res.columns[k].evaluated, k < c.expect) << k;
        // The sixth column's first text is "0" only when that column is evaluated, and empty
        // otherwise.
        EXPECT_EQ(res.columns[5].texts[0], c.expect == 6 ? QStringLiteral("0") : QString());
    }
}

// The data() pointers must not change over a second and third run after edits, so a run on the
// same row count resizes the arrays in place.
TEST_F(AnalysisTest, LaterRunsReuseEveryPerRowArray)
{
    loadFourRowLog();
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    // All nineteen per-row arrays, input curves and results alike, must be sized to four rows
    // after the first run.
    VArray<double> *arrays[] = {&va().LA_GR,   &va().LA_SP,   &va().LA_DP,      &va().LA_NP,     &va().LA_DT,
                                &va().LA_RT,   &va().LA_vsh,  &va().LA_phi,     &va().LA_Gasflag, &va().LA_SW,
                                &va().LA_Perm, &va().LA_TOCden, &va().LA_TOCson, &va().LA_Pay,    &va().LA_PV,
                                &va().LA_HPV,  &va().LA_KH,   &va().LA_OOIP,    &va().LA_GIIP};
    std::vector<const double *> before;
    for (auto *a : arrays) {
        EXPECT_EQ(a->ubound(), 4);
        before.push_back(a->data());
    }
    va().LA_SwCutoff = 0.4; // an edit, then the runs it starts
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    va().LA_ShaleModel = 1;
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(arrays[i]->data(), before[i]) << i;
}

// Simandoux (2) and Poupon (3) need a shale resistivity. With Rsh 0 the run stops after
// permeability has been sized but before saturation and pay, which keep only element 0, and the
// well column stays unevaluated.
TEST_F(AnalysisTest, RefusedSaturationModelReturnsItsMessage)
{
    struct Case {
        double model;
        const char *message;
    };
    const Case cases[] = {{2, "The Simandoux Sw model requires a shale reseistivity value - Enter Rsh."},
                          {3, "The Poupon Sw model requires a shale reseistivity value - Enter Rsh."}};
    for (const Case &c : cases) {
        GlobalData::resetAll();
        loadFourRowLog();
        va().LA_SwModel = c.model;
        va().LA_ResShale = 0;
        const auto res = engine.run(0.2);
        EXPECT_EQ(res.status, Status::ModelRefused);
        EXPECT_EQ(res.message, QString::fromLatin1(c.message));
        EXPECT_EQ(va().LA_SW.ubound(), 0);
        EXPECT_EQ(va().LA_Pay.ubound(), 0);
        EXPECT_EQ(va().LA_Perm.ubound(), 4);
        EXPECT_FALSE(res.columns[0].evaluated);
    }
}

// Model numbers are compared as doubles: only exactly 1, 2 or 3 computes a
// saturation; any other value, however it is formed, gives the outcome of an
// unknown model (LA_SW keeps element 0 only).
TEST_F(AnalysisTest, SaturationModelNumbersOutsideOneToThreeComputeNothing)
{
    // Runs one case from a fresh state and reduces it to a word, so a thrown VFailure, a refusal
    // and a finished run can be compared.
    const auto outcome = [&](double model) -> std::string {
        GlobalData::resetAll();
        loadFourRowLog();
        va().LA_SwModel = model;
        // Rsh 5 keeps models 2 and 3 from being refused, so they run.
        va().LA_ResShale = 5;
        try {
            return engine.run(0.2).status == Status::Ran ? "ran" : "refused";
        } catch (const VFailure &) {
            return "failure";
        }
    };
    // Model 4 sets the reference outcome, whatever it is, and every value outside 1, 2 and 3 must
    // match it.
    const std::string unknown = outcome(4);
    // NaN, a fraction, huge magnitudes, zero and the double just above 3 check that matching is by
    // exact equality, with no rounding or truncation.
    const double outside[] = {std::nan(""), 2.5, 1e30, -1e30, 0, 4, 3.0000000000000004};
    for (const double model : outside) {
        EXPECT_EQ(outcome(model), unknown) << model;
        EXPECT_EQ(va().LA_SW.ubound(), 0) << model;
    }
    for (const double model : {1.0, 2.0, 3.0}) {
        EXPECT_EQ(outcome(model), "ran") << model;
        EXPECT_EQ(va().LA_SW.ubound(), 4) << model;
    }
}

// Each setup leads some step to index past an array's end. The engine must then throw VFailure
// rather than return a status.
TEST_F(AnalysisTest, ReadsPastAnArrayEndFailCleanly)
{
    struct Case {
        const char *name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"default porosity model without neutron",
         [] { loadLog({1, 2, 3}, {{LASSlot::GRColumn, {40, 50, 60}}, {LASSlot::DensityColumn, {2.3, 2.3, 2.3}}, {LASSlot::RtColumn, {10, 10, 10}}}); }},
        {"porosity model out of range",
         [] {
             loadFourRowLog();
             va().LA_PorosityModel = 7;
         }},
        {"permeability model out of range",
         [] {
             loadFourRowLog();
             // 0 is below the permeability model numbers.
             va().LA_PermModel = 0;
         }},
        {"saturation model out of range",
         [] {
             loadFourRowLog();
             va().LA_SwModel = 4;
         }},
        {"shale model out of range",
         [] {
             loadFourRowLog();
             va().LA_ShaleModel = 6;
         }},
        {"sonic porosity without sonic",
         [] {
             loadLog({1, 2}, {{LASSlot::DensityColumn, {2.3, 2.3}}, {LASSlot::NeutronColumn, {0.2, 0.2}}, {LASSlot::RtColumn, {10, 10}}});
             va().LA_PorosityModel = 1;
         }},
        {"no resistivity curve",
         [] { loadLog({1, 2}, {{LASSlot::DensityColumn, {2.3, 2.3}}, {LASSlot::NeutronColumn, {0.2, 0.2}}}); }},
        {"zone beyond the log (a damaged model)",
         [] {
             loadFourRowLog();
             // Sets the bottomRow(1) slot to 1e12, far beyond the four rows loaded.
             GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 1e12;
         }},
        {"zone beyond the log, no shale curve",
         [] {
             loadLog({1, 2}, {{LASSlot::DensityColumn, {2.3, 2.3}}, {LASSlot::NeutronColumn, {0.2, 0.2}}, {LASSlot::RtColumn, {10, 10}}});
             GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 5e11;
         }},
        {"curve column the log does not have",
         [] {
             loadFourRowLog();
             // Points the SP slot at column 9, which the loaded log does not have.
             GlobalData_LAS.LASData(LASSlot::SPColumn) = 9;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::resetAll();
        c.setup();
        EXPECT_THROW(engine.run(0.2), VFailure);
    }
}

// A single row has no neighbour to take a thickness from, so its pay is 0 and net pay prints "0",
// although porosity and saturation pass the cutoffs.
TEST_F(AnalysisTest, OneRowLogComputesWithoutThickness)
{
    loadLog({1500}, {{LASSlot::GRColumn, {20}}, {LASSlot::DensityColumn, {2.2}}, {LASSlot::NeutronColumn, {0.25}}, {LASSlot::RtColumn, {30}}});
    const auto res = engine.run(0.2);
    ASSERT_EQ(res.status, Status::Ran);
    EXPECT_GT(va().LA_phi(1), 0.01);
    EXPECT_LE(va().LA_SW(1), 0.6);
    EXPECT_EQ(va().LA_Pay(1), 0);
    EXPECT_EQ(res.columns[0].texts[LogAnalysisEngine::NetPay], QStringLiteral("0"));
}

// A small log worked through by hand, row by row, with the default models and the
// whole-zone Rw, against the engine's arrays and grid texts.
TEST_F(AnalysisTest, DefaultModelsByHand)
{
    loadFourRowLog();
    // Area 640, Bo 1.2 and Bg 0.5 enter only the volume sums. OOIP below uses 7.758 * 640 / 1.2.
    va().LA_ResArea = 640;
    va().LA_OilBo = 1.2;
    va().LA_GasBg = 0.5;
    const auto res = engine.run(QStringLiteral("0.2"));
    ASSERT_EQ(res.status, Status::Ran);

    const double gr[4] = {30, 45, 80, 35}, sp[4] = {-40, -30, 10, -35};
    const double rhob[4] = {2.30, 2.35, 2.55, 2.28}, nphi[4] = {0.18, 0.20, 0.35, 0.12};
    const double rt[4] = {20, 15, 3, 40}, depth[4] = {1000, 1000.5, 1001, 1001.5};
    const double dt[4] = {90, 88, 95, 92};
    // Clamps an estimate into [0, 1].
    auto lim = [](double x) { return std::min(1.0, std::max(0.0, x)); };

    // Shale volume: four estimates, the smallest zone mean wins.
    double est[4][4], sum[4] = {0, 0, 0, 0};
    double dp[4], np[4];
    for (int i = 0; i < 4; ++i) {
        // Row 1: dp = 0.35/1.65 ≈ 0.212. np equals the neutron reading, since the default matrix
        // shift is 0.
        dp[i] = (2.65 - rhob[i]) / (2.65 - 1.0);
        np[i] = (2.65 - 2.65) * 0.6667 + nphi[i];
        // GR index with clean 0 and shale 100; the 0.0001 keeps the divisor above zero if clean
        // equals shale. Row 1: 30/100.0001 ≈ 0.30.
        est[0][i] = lim((gr[i] - 0) / (100 - 0 + 0.0001));
        // Curved transform of the GR index. Row 1: 1.7 - sqrt(3.38 - 1.0) ≈ 0.157.
        est[1][i] = lim(1.7 - std::sqrt(3.38 - std::pow(est[0][i] + 0.7, 2)));
        // Negative SP clamps to 0, so only row 3 (SP 10) gives about 0.1.
        est[2][i] = lim((sp[i] - 0) / (100 - 0 + 0.0001));
        // Neutron minus density over 0.42. Row 1 is negative and clamps to 0, and row 3 gives
        // about 0.69.
        est[3][i] = lim((np[i] - dp[i]) / (0.45 - 0.03 + 0.0001));
        for (int e = 0; e < 4; ++e)
            sum[e] += est[e][i];
    }
    // The smallest mean wins, and strict < keeps the earlier estimate on a tie. Here SP wins with
    // a mean of about 0.025.
    int pick = 0;
    for (int e = 1; e < 4; ++e)
        if (sum[e] / 4 < sum[pick] / 4)
            pick = e;
    double ts = 0, td = 0, h = 0, hk = 0, oo = 0;
    for (int i = 0; i < 4; ++i) {
        const int r = i + 1;
        const double V = est[pick][i];
        EXPECT_DOUBLE_EQ(va().LA_vsh(r), V) << r;
        // N-D shaly sand porosity and gas test.
        const double N = np[i] - V * 0.45, D = dp[i] - V * 0.03;
        double phi = std::max(0.0, (D + N) * 0.5);
        // When density exceeds neutron by more than 0.02, root-mean-square replaces the average.
        // Row 1: N - D ≈ -0.032, so phi = sqrt((0.0324 + 0.0450)/2) ≈ 0.197.
        if (N - D < -0.02)
            phi = std::max(0.0, std::sqrt((N * N + D * D) * 0.5));
        EXPECT_DOUBLE_EQ(va().LA_phi(r), phi) << r;
        // Archie.
        double sw = 0;
        // Archie with Rw 0.2, a 0.62, m 2.15 and exponent 2. Row 1: sqrt(0.2 / (20 * 0.0303 /
        // 0.62)) ≈ 0.45.
        if (phi > 0)
            sw = std::max(0.0, std::min(1.0, std::sqrt(0.2 / (rt[i] * std::pow(phi, 2.15) / 0.62))));
        EXPECT_DOUBLE_EQ(va().LA_SW(r), sw) << r;
        // phi^6 * 1e6 capped at 1000. Row 1: about 58.
        const double k = std::min(1000.0, std::pow(phi, 6) * (62500 * 1.0) * 16);
        EXPECT_DOUBLE_EQ(va().LA_Perm(r), k) << r;
        const double l10 = std::log(rt[i]) / std::log(10.0);
        // 2650 - 1650*dp rebuilds the bulk density in kg/m3, here 1000*rhob.
        const double den = 45.14 + (-0.1429 * ((2650 - 1650 * dp[i]) - 1014)) / (l10 + 4.122);
        const double son = 0.0714 * (3.281 * dt[i] + 195 * l10) - 31.86;
        EXPECT_DOUBLE_EQ(va().LA_TOCden(r), den) << r;
        EXPECT_DOUBLE_EQ(va().LA_TOCson(r), son) << r;
        // Pay needs vsh and Sw each at most 0.6 and phi at least 0.01. Gasflag is expected to
        // follow pay here.
        const bool pay = V <= 0.6 && sw <= 0.6 && phi >= 0.01;
        // A row's thickness is the step from the row above, and row 1 borrows row 2's step, so
        // each pay row adds 0.5 here.
        const double thick = pay ? (r == 1 ? depth[1] - depth[0] : depth[i] - depth[i - 1]) : 0;
        EXPECT_DOUBLE_EQ(va().LA_Pay(r), thick) << r;
        EXPECT_EQ(va().LA_Gasflag(r), pay ? 1 : 0) << r;
        if (pay) {
            h += thick;
            hk += thick * k;
            td += thick * den;
            ts += thick * son;
            oo += (1 - sw) * (phi * thick) / 1.0 * 7.758 * 640 / 1.2 * 1.0;
        }
    }
    // At least one pay row is needed, or the averages below would divide by zero.
    ASSERT_GT(h, 0);
    const auto &well = res.columns[0];
    // Net pay text is rounded to two decimals.
    EXPECT_EQ(well.texts[LogAnalysisEngine::NetPay], NumberText::str(std::round(h * 100) / 100));
    EXPECT_DOUBLE_EQ(well.values[LogAnalysisEngine::TocSonic], ts / h);
    EXPECT_DOUBLE_EQ(well.values[LogAnalysisEngine::Permeability], hk / h);
    EXPECT_DOUBLE_EQ(well.values[LogAnalysisEngine::KH], hk);
    EXPECT_DOUBLE_EQ(well.values[LogAnalysisEngine::TocDensity], td / h);
    EXPECT_DOUBLE_EQ(well.values[LogAnalysisEngine::OOIP], oo);
}

TEST_F(AnalysisTest, PlotHandOverFollowsMainRun)
{
    using H = LogAnalysisEngine::PlotHandOver;
    // Only -1 and -2 are special; 0 and positive values both show and draw.
    EXPECT_EQ(LogAnalysisEngine::plotHandOver(-1), H::LeaveAlone);
    EXPECT_EQ(LogAnalysisEngine::plotHandOver(-2), H::RefreshIfVisible);
    EXPECT_EQ(LogAnalysisEngine::plotHandOver(0), H::ShowAndDraw);
    EXPECT_EQ(LogAnalysisEngine::plotHandOver(1), H::ShowAndDraw);
}

// The result exports run the five steps again without the input pass: same arrays.
TEST_F(AnalysisTest, ExportRerunGivesTheSameRows)
{
    // Six rows mix missing readings, the -99 boundary, zero neutron and a zero Rt, so every shale
    // model meets these cases.
    loadLog({10, 10.5, 11, 11.5, 12, 12.5},
            {{LASSlot::GRColumn, {0, -999.25, -95, 45, 80, 30}},
             {LASSlot::SPColumn, {0, -100, -99, -30, 10, 0}},
             {LASSlot::DensityColumn, {2.65, 2.35, -999.25, 2.30, 2.55, 2.28}},
             {LASSlot::NeutronColumn, {0.18, 0, 0.20, -999.25, 0.35, 0.12}},
             {LASSlot::SonicColumn, {90, 88, 95, 92, -999.25, 70}},
             {LASSlot::RtColumn, {20, 15, 3, 40, 0, 12}}});
    // Clean lines off their defaults change the GR and SP estimates, so the rerun is not checked
    // only with default baselines.
    va().LA_GR0 = -120;
    va().LA_SP0 = -40;
    for (double shale : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        SCOPED_TRACE(shale);
        va().LA_ShaleModel = shale;
        ASSERT_EQ(engine.run(0.2).status, Status::Ran);
        VArray<double> *arrays[] = {&va().LA_vsh, &va().LA_phi,   &va().LA_SW,  &va().LA_Perm, &va().LA_TOCden,
                                    &va().LA_TOCson, &va().LA_Pay, &va().LA_PV, &va().LA_HPV, &va().LA_KH,
                                    &va().LA_OOIP, &va().LA_GIIP};
        std::vector<std::vector<double>> before;
        for (auto *a : arrays)
            before.push_back(a->vec());
        // runRowSteps must report nothing and rebuild every result array bit for bit from the
        // inputs the full run left.
        EXPECT_TRUE(engine.runRowSteps().isEmpty());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(arrays[i]->vec(), before[i]) << i;
    }
}

TEST_F(AnalysisTest, RowWithoutResistivityIsNeverPay)
{
    // Rt is missing on row 2 and 0 on row 3.
    loadLog({100, 100.5, 101, 101.5},
            {{LASSlot::GRColumn, {20, 20, 20, 20}}, {LASSlot::DensityColumn, {2.2, 2.2, 2.2, 2.2}}, {LASSlot::NeutronColumn, {0.25, 0.25, 0.25, 0.25}}, {LASSlot::RtColumn, {30, -999.25, 0, 30}}});
    const auto res = engine.run(0.2);
    ASSERT_EQ(res.status, Status::Ran);
    // Without a usable Rt, Sw is 1, so those rows fail the saturation cutoff. Net pay is rows 1
    // and 4 at 0.5 each, giving "1".
    EXPECT_EQ(va().LA_SW(2), 1);
    EXPECT_EQ(va().LA_SW(3), 1);
    EXPECT_EQ(va().LA_Pay(2), 0);
    EXPECT_EQ(va().LA_Pay(3), 0);
    EXPECT_GT(va().LA_Pay(4), 0);
    // Rt 0 enters the estimate with a logarithm of 0.
    EXPECT_DOUBLE_EQ(va().LA_TOCden(3), 45.14 + (-0.1429 * ((2650 - 1650 * va().LA_DP(3)) - 1014)) / 4.122);
    EXPECT_EQ(res.columns[0].texts[LogAnalysisEngine::NetPay], QStringLiteral("1"));
}

// Results and stops are kept per load of a log. resultsOf is true only after a finished run on
// that load.
TEST_F(AnalysisTest, ResultsBelongToTheLastRunThatFinishedOnTheLogLoaded)
{
    loadFourRowLog();
    const VArray2D<double> &log = GlobalData_LAS.LASLogData;
    EXPECT_FALSE(engine.resultsOf(log)); // nothing has run
    EXPECT_EQ(engine.stopOf(log), QString());
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    EXPECT_TRUE(engine.resultsOf(log));
    // A run that meets what the one before left keeps it, and finishes.
    const auto kept = engine.stepCounts().wholeRunsKept;
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    EXPECT_EQ(engine.stepCounts().wholeRunsKept, kept + 1);
    EXPECT_TRUE(engine.resultsOf(log));

    // Whatever stops a run leaves no results in force, not even those of the
    // run before on the same log, and is remembered with what the run said;
    // the next run that finishes has results again and no stop.
    const struct
    {
        // Label for the trace.
        const char *what;
        // Brings about the stop and checks how the run ends.
        std::function<void()> stop;
        // Restores a setting the next run accepts, so each case starts after a finished run.
        std::function<void()> mend;
        // The text stopOf must then report.
        const char *said;
    } stops[] = {
        {"Rw refused", [&] { EXPECT_EQ(engine.run(0.0).status, Status::NeedsRw); }, [] {},
         LogAnalysisEngine::MsgNeedsRw},
        {"Simandoux without a shale resistivity",
         [&] {
             va().LA_SwModel = 2;
             va().LA_ResShale = 0;
             EXPECT_EQ(engine.run(0.2).status, Status::ModelRefused);
         },
         [] { va().LA_ResShale = 5; }, LogAnalysisEngine::MsgSimandouxRsh},
        {"a failure part way",
         [&] {
             va().LA_ShaleModel = 9; // no such model: the porosity step reads past the shale volumes
             EXPECT_THROW(engine.run(0.2), VFailure);
         },
         [] { va().LA_ShaleModel = 5; }, LogAnalysisEngine::MsgFailed},
    };
    for (const auto &s : stops) {
        SCOPED_TRACE(s.what);
        s.stop();
        EXPECT_FALSE(engine.resultsOf(log));
        EXPECT_EQ(engine.stopOf(log), QString::fromLatin1(s.said));
        s.mend();
        ASSERT_EQ(engine.run(0.2).status, Status::Ran);
        EXPECT_TRUE(engine.resultsOf(log));
        EXPECT_EQ(engine.stopOf(log), QString());
    }

    // The same samples loaded again are another log, until a run finishes on
    // it; a stop on the log before is not this one's.
    ASSERT_EQ(engine.run(0.0).status, Status::NeedsRw);
    // Same samples, new load: resultsOf and stopOf both start empty.
    loadFourRowLog();
    EXPECT_FALSE(engine.resultsOf(log));
    EXPECT_EQ(engine.stopOf(log), QString());
    ASSERT_EQ(engine.run(0.2).status, Status::Ran);
    EXPECT_TRUE(engine.resultsOf(log));
}
