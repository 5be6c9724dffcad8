// A run keeps the shale volume, saturation, permeability and pay of the run
// before when nothing they are computed from has changed (the whole run when
// nothing at all has); whatever it keeps or recomputes, every
// array and every cell equals a run of an engine that computes everything.
#include "tests/sandrill/support/LogFixture.h"
#include "tests/support/SameBits.h"

#include <functional>
#include <random>
#include <vector>

using namespace sandrill;

namespace {

void loadWell(int rows)
{
    std::mt19937_64 gen(99);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> depths;
    std::vector<Curve> curves = {{LASSlot::GRColumn, {}}, {LASSlot::DensityColumn, {}}, {LASSlot::NeutronColumn, {}},
                                 {LASSlot::SonicColumn, {}}, {LASSlot::RtColumn, {}}};
    for (int r = 1; r <= rows; ++r) {
        depths.push_back(1500.0 + 0.5 * r);
        const double shale = u(gen);
        curves[0].values.push_back(u(gen) < 0.02 ? -999.25 : 20 + 110 * shale);
        curves[1].values.push_back(2.65 - 0.4 * (1 - shale) * u(gen));
        curves[2].values.push_back(0.05 + 0.3 * u(gen));
        curves[3].values.push_back(60 + 60 * u(gen));
        curves[4].values.push_back(u(gen) < 0.02 ? -999.25 : 1 + 40 * (1 - shale) * u(gen));
    }
    loadLog(depths, curves);
    setInterval(2, 200, 700, 0.07);
}

struct Outcome
{
    std::vector<std::vector<double>> arrays;
    std::vector<QString> texts;
};

Outcome runWith(LogAnalysisEngine &engine, const QString &wholeZoneRw = QStringLiteral("0.06"))
{
    auto &va = GlobalData_VX_LogAnalysis;
    Outcome o;
    const auto res = engine.run(wholeZoneRw);
    EXPECT_EQ(res.status, LogAnalysisEngine::Status::Ran);
    for (const auto &col : res.columns)
        for (const QString &t : col.texts)
            o.texts.push_back(t);
    for (const VArray<double> *a : {&va.LA_GR, &va.LA_DP, &va.LA_RT, &va.LA_vsh, &va.LA_phi, &va.LA_Gasflag, &va.LA_SW, &va.LA_Perm, &va.LA_TOCden,
                                    &va.LA_TOCson, &va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP,
                                    &va.LA_GIIP})
        o.arrays.push_back(a->vec());
    return o;
}

// Every array and cell as an engine that computes everything gives them.
void expectAsFresh(const Outcome &got, const QString &wholeZoneRw = QStringLiteral("0.06"))
{
    LogAnalysisEngine fresh;
    const Outcome full = runWith(fresh, wholeZoneRw);
    ASSERT_EQ(got.arrays.size(), full.arrays.size());
    for (std::size_t i = 0; i < got.arrays.size(); ++i)
        EXPECT_TRUE(sameBits(got.arrays[i], full.arrays[i])) << "array " << i;
    EXPECT_EQ(got.texts, full.texts);
}

} // namespace

TEST_F(AnalysisTest, UnchangedStepsAreKeptAndEveryNumberIsAsComputedAfresh)
{
    loadWell(1200);
    auto &va = GlobalData_VX_LogAnalysis;
    auto &las = GlobalData_LAS;
    runWith(engine);

    const struct
    {
        const char *edit;
        std::function<void()> apply;
        bool shale, saturation, permeability, pay; // recomputed
    } cases[] = {
        {"nothing", [] {}, false, false, false, false},
        {"shale cut-off", [&] { va.LA_VshCutoff = 0.35; }, false, false, false, true},
        {"saturation and porosity cut-offs", [&] { va.LA_SwCutoff = 0.5; va.LA_PoroCutoff = 0.08; }, false, false, false, true},
        {"volume factors", [&] { va.LA_OilBo = 1.3; va.LA_ResArea = 320; }, false, false, false, true},
        {"saturation exponent", [&] { va.LA_WaterN = 2.2; }, false, true, false, true},
        {"Archie's a", [&] { va.LA_WaterA = 0.81; }, false, true, false, true},
        {"an interval's Rw", [&] { va.LA_RW(3) = 0.09; }, false, true, false, true},
        {"an interval's rows", [&] { las.LASData(LASSlot::bottomRow(3)) = 650; }, false, true, false, true},
        {"permeability constant", [&] { va.LA_PermC = 1.5; }, false, false, true, true},
        {"unit switch", [&] { GlobalData_Conv.Oilfield_Metric_Flag = 1; }, false, false, true, false},
        {"matrix density", [&] { las.LASData(LASSlot::DensityMatrix) = 2.68; }, true, true, true, true},
        {"a resistivity reading", [&] { las.LASLogData(50, 5) = 77; }, true, true, true, true},
        {"gamma-ray shale model", [&] { va.LA_ShaleModel = 1; }, true, true, true, true},
        {"clean gamma ray", [&] { va.LA_GR0 = 22; }, true, true, true, true},
        {"a gamma-ray reading", [&] { las.LASLogData(60, 1) = las.LASLogData(60, 1) > 60 ? 25 : 120; }, true, true, true, true},
        {"a depth", [&] { las.LASLogData(70, 0) += 0.25; }, true, false, false, true},
        {"shale volume written by someone else", [&] { va.LA_vsh(10) = 0.123; }, true, false, false, false},
        {"saturation written by someone else", [&] { va.LA_SW(10) = 0.123; }, false, true, false, false},
        {"organic carbon written by someone else", [&] { va.LA_TOCden(10) = 1; }, false, false, true, false},
        {"pay written by someone else", [&] { va.LA_KH(20) = 5; }, false, false, false, true},
        {"saturation array swapped out and back", [&] {
             VArray<double> aside;
             std::swap(aside, va.LA_SW);
             std::swap(aside, va.LA_SW);
         }, false, false, false, false},
        {"saturation array replaced", [&] { va.LA_SW = VArray<double>(5); }, false, true, false, false},
        {"saturation model", [&] { va.LA_SwModel = 2; }, false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        c.apply();
        const auto before = engine.stepCounts();
        const Outcome kept = runWith(engine);
        const auto after = engine.stepCounts();
        // A run that would recompute nothing is kept whole, without a step.
        const bool whole = !c.shale && !c.saturation && !c.permeability && !c.pay;
        const int step = whole ? 0 : 1;
        EXPECT_EQ(after.wholeRunsKept - before.wholeRunsKept, whole ? 1 : 0);
        EXPECT_EQ(after.shaleRuns - before.shaleRuns, c.shale ? 1 : 0);
        EXPECT_EQ(after.shaleKept - before.shaleKept, c.shale ? 0 : step);
        EXPECT_EQ(after.payRuns - before.payRuns, c.pay ? 1 : 0);
        EXPECT_EQ(after.payKept - before.payKept, c.pay ? 0 : step);
        EXPECT_EQ(after.saturationRuns - before.saturationRuns, c.saturation ? 1 : 0);
        EXPECT_EQ(after.saturationKept - before.saturationKept, c.saturation ? 0 : step);
        EXPECT_EQ(after.permeabilityRuns - before.permeabilityRuns, c.permeability ? 1 : 0);
        EXPECT_EQ(after.permeabilityKept - before.permeabilityKept, c.permeability ? 0 : step);

        expectAsFresh(kept);
        // The fresh engine wrote the same numbers: the next run still keeps them.
    }
}

// Digests are how a run tells that what it meets is what it wrote: taken of
// what it writes, for a later run to keep, and of what it meets only where
// its parameters and inputs are those of then. A run on a new log (a model
// load) or an edit reads each array it writes about once more; the porosity
// twice, since the columns write it after its step.
TEST_F(AnalysisTest, ARunDigestsOnlyWhatALaterRunCanKeep)
{
    loadWell(1200);
    constexpr std::int64_t Written = 19, LogColumns = 6;
    const auto digestedBy = [this](const std::function<void()> &edit) {
        edit();
        const std::int64_t before = engine.stepCounts().arraysDigested;
        runWith(engine);
        return engine.stepCounts().arraysDigested - before;
    };
    EXPECT_LE(digestedBy([] {}), LogColumns + Written + 1) << "a run on a new log";
    EXPECT_LE(digestedBy([] { GlobalData_VX_LogAnalysis.LA_VshCutoff = 0.35; }), Written + 1) << "a cut-off";
    EXPECT_LE(digestedBy([] { GlobalData_VX_LogAnalysis.LA_WaterA = 0.81; }), Written + 1) << "Archie's a";
    // Kept whole: every array it wrote, once.
    EXPECT_EQ(digestedBy([] {}), Written) << "nothing";
}

// What only a whole run reads (the whole zone's Rw field, the input arrays it
// builds from the log) is no reason to keep it.
TEST_F(AnalysisTest, ARunIsKeptWholeOnlyWhenEverythingItReadsAndWroteIsAsBefore)
{
    loadWell(1200);
    auto &va = GlobalData_VX_LogAnalysis;
    const struct
    {
        const char *edit;
        std::function<void()> apply;
        QString wholeZoneRw;
        bool kept;
    } cases[] = {
        {"nothing", [] {}, QStringLiteral("0.06"), true},
        {"the whole zone's Rw field", [] {}, QStringLiteral("0.08"), false},
        {"a gamma-ray input written by someone else", [&] { va.LA_GR(10) = 5; }, QStringLiteral("0.08"), false},
        {"the neutron input emptied", [&] { va.LA_NP.redim(0); }, QStringLiteral("0.08"), false},
        {"nothing again", [] {}, QStringLiteral("0.08"), true},
    };
    runWith(engine);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        c.apply();
        const auto before = engine.stepCounts();
        const Outcome got = runWith(engine, c.wholeZoneRw);
        EXPECT_EQ(engine.stepCounts().wholeRunsKept - before.wholeRunsKept, c.kept ? 1 : 0);
        expectAsFresh(got, c.wholeZoneRw);
    }
}

TEST_F(AnalysisTest, PreAnalysisKeepsTheCurvesNothingChangedAndEqualsAFreshOne)
{
    loadWell(1200);
    auto &va = GlobalData_VX_LogAnalysis;
    auto &las = GlobalData_LAS;
    engine.computePreAnalysis(1, 1200);

    // The log has 11 curves: 3 shale volumes, 4 porosities, 4 apparent Rw.
    const struct
    {
        const char *edit;
        std::function<void()> apply;
        std::int64_t first, last;
        int computed; // curves computed again
    } cases[] = {
        {"nothing", [] {}, 1, 1200, 0},
        {"Archie's a", [&] { va.LA_WaterA = 0.7; }, 1, 1200, 4},
        {"cementation exponent", [&] { va.LA_WaterM = 1.9; }, 1, 1200, 4},
        {"saturation exponent, read by no curve", [&] { va.LA_WaterN = 2.4; }, 1, 1200, 0},
        {"clean gamma ray", [&] { va.LA_GR0 = 25; }, 1, 1200, 3},
        {"shale neutron", [&] { va.LA_NPShale = 0.33; }, 1, 1200, 3},
        {"matrix transit time", [&] { va.LA_DTMatrix = 52; }, 1, 1200, 11},
        {"matrix density", [&] { las.LASData(LASSlot::DensityMatrix) = 2.7; }, 1, 1200, 11},
        {"another row range", [] {}, 200, 700, 11},
        {"back to the whole log", [] {}, 1, 1200, 11},
        {"a gamma-ray reading", [&] { las.LASLogData(60, 1) += 3; }, 1, 1200, 11},
        {"a depth, read by no curve", [&] { las.LASLogData(61, 0) += 0.1; }, 1, 1200, 11},
        {"the resistivity unassigned", [&] { las.LASData(LASSlot::RtColumn) = -99; }, 1, 1200, 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        c.apply();
        const auto before = engine.preCurveCounts();
        const LogAnalysisEngine::PreAnalysisCurves kept = engine.computePreAnalysis(c.first, c.last);
        const auto after = engine.preCurveCounts();
        EXPECT_EQ(after.computed - before.computed, c.computed);

        LogAnalysisEngine fresh;
        const auto &full = fresh.computePreAnalysis(c.first, c.last);
        EXPECT_EQ(kept.exists, full.exists);
        for (int i = 0; i < LogAnalysisEngine::PreCurveCount; ++i)
            EXPECT_TRUE(sameBits(kept.values[static_cast<std::size_t>(i)], full.values[static_cast<std::size_t>(i)]))
                << LogAnalysisEngine::preCurveName(i).toStdString();
    }
}
