/*
 * Checks the engine's pre-analysis curves against formulas worked out by hand in the test. Each
 * test loads a small log through the fixture, sets a few log-analysis globals and calls
 * computePreAnalysis over an inclusive, 1-based row range. The result holds one exists flag and
 * one vector of values for each curve index. The cases cover each curve's missing-value threshold,
 * reversed and one-row ranges, ranges past the log, a column the log lacks, densities given on a
 * 1000-times scale, and divisors that shrink to 0.0001.
 */
#include "tests/sandrill/support/LogFixture.h"

#include "platform/core/VFailure.h"

#include <cmath>

using namespace sandrill;

using E = LogAnalysisEngine;

namespace {

// Returns the global log-analysis parameters by reference, so assignments through it change the
// state the engine reads.
auto &va()
{
    return GlobalData_VX_LogAnalysis;
}

// Clamps to [0, 1] in the same way as the expected shale values; lim(1.2) is 1 and lim(-0.3) is 0.
double lim(double x)
{
    return std::min(1.0, std::max(0.0, x));
}

} // namespace

TEST_F(AnalysisTest, PreAnalysisCurvesByHand)
{
    // Each reading sits at or just past its curve's missing threshold: gamma ray -999.25 and
    // exactly -90, SP exactly -99 and -100, neutron -100, a negative NMR porosity and a density of
    // -999.25.
    loadLog({100, 101, 102},
            {{LASSlot::GRColumn, {-999.25, -90, 60}},
             {LASSlot::SPColumn, {-99, -100, 30}},
             {LASSlot::DensityColumn, {2.30, 2.40, -999.25}},
             {LASSlot::NeutronColumn, {0.20, -100, 0.25}},
             {LASSlot::SonicColumn, {80, 50, 100}},
             {LASSlot::NmrPorosityColumn, {0.18, -0.05, 0.22}},
             {LASSlot::RtColumn, {10, 4, 20}}});
    // Only the zero points are moved. The hand formulas below use 100 as the untouched upper
    // value, which gives the divisors 100 - (-100) and 100 - (-200).
    va().LA_GR0 = -100;
    va().LA_SP0 = -200;
    // The result is held by reference, so the end of the test copies the values before it calls
    // the engine again.
    const auto &pc = engine.computePreAnalysis(1, 3);
    // With all seven input curves loaded, every curve index must exist and hold one value per row
    // of the range.
    for (int i = 0; i < E::PreCurveCount; ++i) {
        EXPECT_TRUE(pc.exists[i]) << i;
        EXPECT_EQ(pc.values[i].size(), 3u) << E::preCurveName(i).toStdString();
    }
    const double rhob[3] = {2.30, 2.40, -999.25}, nphi[3] = {0.20, -100, 0.25}, dt[3] = {80, 50, 100};
    const double nmr[3] = {0.18, -0.05, 0.22}, rt[3] = {10, 4, 20};
    const double gr[3] = {-999.25, -90, 60}, sp[3] = {-99, -100, 30};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Every hand divisor adds 0.0001 to the difference. EXPECT_EQ can only match exactly if
        // the engine uses the same guard.
        const double phis = (dt[k] - 55.5) / (189 - 55.5 + 0.0001);
        const double phid = (2.65 - rhob[k]) / (2.65 - 1.0); // no missing-value rule
        // The matrix term is (2.65 - 2.65) * 0.6667, which is zero with these parameters, so PHIN
        // is just the reading unless it is below -99.
        const double phin = nphi[k] < -99 ? 0 : nphi[k] + (2.65 - 2.65) * 0.6667;
        const double phind = (phid + phin) * 0.5;
        EXPECT_EQ(pc.values[E::PHIS][k], phis);
        EXPECT_EQ(pc.values[E::PHID][k], phid);
        EXPECT_EQ(pc.values[E::PHIN][k], phin);
        EXPECT_EQ(pc.values[E::PHIND][k], phind);
        EXPECT_EQ(pc.values[E::TPHI][k], nmr[k]);

        // A reading below -90 gives 0. Row 2 reads exactly -90 and gives lim(10 / 200.0001), about
        // 0.05. Row 3 gives 160 / 200.0001, about 0.8.
        const double igr = gr[k] < -90 ? 0 : lim((gr[k] + 100) / (100 + 100 + 0.0001));
        EXPECT_EQ(pc.values[E::VshGR][k], igr);
        // The Clavier curve at IGR 0 is 1.7 - sqrt(3.38 - 0.49) = 0. Row 3 (IGR 0.8) gives 1.7 -
        // sqrt(1.13), about 0.637, with no clamp applied.
        EXPECT_EQ(pc.values[E::VshClav][k], gr[k] < -90 ? 0 : 1.7 - std::sqrt(3.38 - std::pow(igr + 0.7, 2)));
        // Row 1 reads -99 and is kept: (-99 + 200) / 300.0001 is about 0.337.
        EXPECT_EQ(pc.values[E::VshSP][k], sp[k] < -99 ? 0 : lim((sp[k] + 200) / (100 + 200 + 0.0001)));
        // Needs both readings. Row 2 (neutron -100) and row 3 (density -999.25) give 0. Row 1 has
        // PHIN 0.2 below PHID 0.212, so the clamp also gives 0.
        const bool ndMissing = rhob[k] < -99 || nphi[k] < -99;
        EXPECT_EQ(pc.values[E::VshND][k], ndMissing ? 0 : lim((phin - phid) / (0.45 - 0.03 + 0.0001)));

        // Raising a negative porosity to 2.15 gives NaN, which the engine has to report as 0. Row
        // 2's sonic porosity (50 - 55.5) / 133.5001 and its NMR value -0.05 both go through this
        // path.
        auto rwa = [&](double phi) {
            const double v = rt[k] * std::pow(phi, 2.15) / 0.62;
            return std::isfinite(v) ? v : 0.0; // a negative porosity has no real power
        };
        EXPECT_EQ(pc.values[E::RwaS][k], rwa(phis));
        EXPECT_EQ(pc.values[E::RwaD][k], rwa(phid));
        EXPECT_EQ(pc.values[E::RwaN][k], rwa(phin));
        EXPECT_EQ(pc.values[E::RwaND][k], rwa(phind));
        EXPECT_EQ(pc.values[E::RwaNMR][k], rwa(nmr[k]));
    }
    // The named edge rows.
    EXPECT_EQ(pc.values[E::VshGR][0], 0);      // -999.25
    EXPECT_GT(pc.values[E::VshGR][1], 0);      // exactly -90 is a reading
    EXPECT_GT(pc.values[E::VshSP][0], 0);      // exactly -99 is a reading
    EXPECT_EQ(pc.values[E::VshSP][1], 0);      // -100 is missing
    EXPECT_EQ(pc.values[E::PHIN][1], 0);       // neutron -100
    // The missing neutron makes PHIN 0, so the average is half of PHID.
    EXPECT_EQ(pc.values[E::PHIND][1], pc.values[E::PHID][1] * 0.5);
    EXPECT_EQ(pc.values[E::VshND][1], 0);
    EXPECT_LT(pc.values[E::PHIS][1], 0);       // below the matrix value: not limited
    EXPECT_EQ(pc.values[E::RwaS][1], 0);
    EXPECT_EQ(pc.values[E::RwaNMR][1], 0);
    // (2.65 + 999.25) / 1.65 is about 607.2.
    EXPECT_GT(pc.values[E::PHID][2], 100);     // a missing density enters as a number

    // A second call with the same inputs gives the same curves.
    const auto copy = pc.values;
    // Recomputing from the same log must reproduce the same vectors: a call does not build on the
    // previous result.
    EXPECT_EQ(engine.computePreAnalysis(1, 3).values, copy);
}

TEST_F(AnalysisTest, PreAnalysisRangesAndAvailability)
{
    // Only gamma ray, density and neutron are loaded, so only the curves computable from those
    // three can be available.
    loadLog({100, 101, 102}, {{LASSlot::GRColumn, {40, 50, 60}}, {LASSlot::DensityColumn, {2.3, 2.3, 2.3}}, {LASSlot::NeutronColumn, {0.2, 0.2, 0.2}}});
    // Listed in curve-index order (see the names below). Vsh-SP, PHIS, T-PHI and every Rwa curve
    // need SP, sonic, NMR or Rt, and none of those is loaded.
    const bool expected[E::PreCurveCount] = {true,  true,  false, true,  true,  true,  false,
                                             true,  false, false, false, false, false, false};
    // A reversed range still sets the availability flags but leaves every vector empty.
    auto pc = engine.computePreAnalysis(3, 2); // last before first
    for (int i = 0; i < E::PreCurveCount; ++i) {
        EXPECT_EQ(E::preCurveAvailable(i), expected[i]) << i;
        EXPECT_EQ(pc.exists[i], expected[i]) << i;
        EXPECT_TRUE(pc.values[i].empty()) << i;
    }
    // A one-row range gives one value for each available curve and none for the others.
    pc = engine.computePreAnalysis(2, 2);
    for (int i = 0; i < E::PreCurveCount; ++i)
        EXPECT_EQ(pc.values[i].size(), expected[i] ? 1u : 0u) << i;
    // Row 2 reads 50. With the gamma-ray settings untouched, the index is 50 / 100.0001, about
    // 0.5.
    EXPECT_EQ(pc.values[E::VshGR][0], lim(50 / 100.0001));
    // Row 4 lies past the three loaded rows, so the call throws VFailure.
    EXPECT_THROW(engine.computePreAnalysis(2, 4), VFailure); // past the last row
    // Column 5 does not exist in a three-curve log, so any call that reads SP throws.
    GlobalData_LAS.LASData(LASSlot::SPColumn) = 5;                           // a column the log does not have
    EXPECT_THROW(engine.computePreAnalysis(1, 3), VFailure);

    const char *names[] = {"Vsh-GR", "Vsh-Clav", "Vsh-SP", "Vsh-ND", "PHID",  "PHIN",  "PHIS",
                           "PHIN-D", "T-PHI",    "Rwa-D",  "Rwa-N",  "Rwa-S", "Rwa-ND", "Rwa-NMR"};
    for (int i = 0; i < E::PreCurveCount; ++i)
        EXPECT_EQ(E::preCurveName(i), QString::fromLatin1(names[i]));
}

TEST_F(AnalysisTest, PreAnalysisUnitsAndWorkedValues)
{
    // The two densities, the neutron-matrix setting, the single bulk-density reading and the
    // expected PHIN and PHID.
    struct Case {
        double rhoMa, rhoF, matrix, bulk, phin, phid;
    };
    // The first case applies the neutron shift with a matrix setting of 1. The second repeats the
    // density on a 1000-times scale with no shift (0). The third has equal densities and expects
    // PHID 0.
    const Case cases[] = {
        {2.65, 1.0, 1, 2.3, 0.2 + (2.71 - 2.65) * 0.6667, (2.65 - 2.3) / (2.65 - 1.0)},
        {2650, 1000, 0, 2300, 0.2 + (2.65 - 2.65) * 0.6667, (2650.0 - 2300) / (2650 - 1000)},
        {2.65, 2.65, 0, 2.3, 0.2, 0}, // equal densities: no porosity rather than an infinity
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rhoMa);
        // Each case starts from reset globals, so no slot or parameter carries over from the
        // previous case.
        GlobalData::resetAll();
        loadLog({1}, {{LASSlot::DensityColumn, {c.bulk}}, {LASSlot::NeutronColumn, {0.2}}, {LASSlot::RtColumn, {10}}});
        GlobalData_LAS.LASData(LASSlot::DensityFluid) = c.rhoF;
        GlobalData_LAS.LASData(LASSlot::DensityMatrix) = c.rhoMa;
        GlobalData_LAS.LASData(LASSlot::NeutronMatrix) = c.matrix;
        // With m 2 and a 1, Rwa-N reduces to Rt * PHIN squared, and that is what the check below
        // uses.
        va().LA_WaterM = 2;
        va().LA_WaterA = 1;
        const auto &pc = engine.computePreAnalysis(1, 1);
        EXPECT_NEAR(pc.values[E::PHIN][0], c.phin, 1e-15);
        EXPECT_NEAR(pc.values[E::PHID][0], c.phid, 1e-15);
        EXPECT_NEAR(pc.values[E::RwaN][0], 10 * c.phin * c.phin, 1e-14);
        EXPECT_TRUE(std::isfinite(pc.values[E::RwaD][0]));
    }
    // Rt 10, PHIN 0.2, m 2, a 1: Rwa-N 0.4.
    EXPECT_NEAR(engine.preAnalysis().values[E::RwaN][0], 0.4, 1e-15);

    // Clavier at the ends of the index and a gamma-ray divisor of 0.0001.
    GlobalData::resetAll();
    // Setting both ends to 50 makes the divisor 0.0001. The readings sit at, just above, below and
    // far above that value.
    loadLog({1, 2, 3, 4}, {{LASSlot::GRColumn, {50, 50.0001, 49, 200}}});
    va().LA_GR0 = 50;
    va().LA_GR100 = 50;
    const auto &pc = engine.computePreAnalysis(1, 4);
    // 50 gives 0, 50.0001 gives 0.0001 / 0.0001 = 1, 49 gives a negative index clamped to 0, and
    // 200 is clamped to 1.
    EXPECT_EQ(pc.values[E::VshGR], (std::vector<double>{0, 1, 0, 1}));
    // At IGR 1 the Clavier curve is 1.7 - sqrt(3.38 - 2.89) = 1.7 - 0.7 = 1, equal up to rounding.
    EXPECT_EQ(pc.values[E::VshClav][0], 0);
    EXPECT_NEAR(pc.values[E::VshClav][1], 1, 1e-15);
}
