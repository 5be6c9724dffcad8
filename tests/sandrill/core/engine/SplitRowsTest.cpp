// The analysis splits its row loops over the cores. Every test of this program
// runs with the loops cut into parts of a few rows on several threads (so the
// cross-check against the reference covers the split loops), and the test below
// compares split runs with one-part runs bit for bit.
#include "tests/sandrill/support/LogFixture.h"
#include "tests/support/SameBits.h"

#include "platform/core/ParallelRows.h"

#include <cmath>
#include <random>
#include <vector>

using namespace sandrill;

namespace {

// Sets the split limits for the whole test program and clears them after every test has run.
class SplitRowsEverywhere : public ::testing::Environment
{
public:
    void SetUp() override { ParallelRows::setLimits(3, 4); }
    void TearDown() override { ParallelRows::setLimits(0, 0); }
};

// The namespace-scope initializer registers the environment before the tests run, and gtest takes
// ownership of the pointer.
[[maybe_unused]] ::testing::Environment *const splitEverywhere =
    ::testing::AddGlobalTestEnvironment(new SplitRowsEverywhere);

// A log of a few thousand rows with missing readings scattered through every curve.
void loadNoisyLog(int rows)
{
    // A fixed seed builds the same log on every call.
    std::mt19937_64 gen(4242);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> depths;
    std::vector<Curve> curves = {{LASSlot::GRColumn, {}},      {LASSlot::SPColumn, {}},
                                 {LASSlot::DensityColumn, {}}, {LASSlot::NeutronColumn, {}},
                                 {LASSlot::SonicColumn, {}},   {LASSlot::NmrPorosityColumn, {}},
                                 {LASSlot::RtColumn, {}}};
    const double lo[] = {10, -80, 1.9, -0.05, 50, 0.0, 0.2};
    const double hi[] = {150, 20, 2.9, 0.45, 140, 0.35, 200};
    for (int r = 1; r <= rows; ++r) {
        depths.push_back(2000.0 + 0.5 * r);
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const double x = u(gen);
            // About 3% of readings are missing. Otherwise the reading is uniform in [lo, hi) of
            // its curve, from a second draw.
            curves[c].values.push_back(x < 0.03 ? -999.25 : lo[c] + (hi[c] - lo[c]) * u(gen));
        }
    }
    loadLog(depths, curves);
    setInterval(1, 100, 900, 0.08);
    setInterval(3, 1500, 2600, 0.12);
}

// Captures everything a run produces: all grid texts flattened, each per-row array, and the
// pre-analysis curves.
struct Snapshot
{
    std::vector<std::vector<double>> arrays;
    std::vector<QString> texts;
    std::vector<std::vector<double>> preCurves;
};

Snapshot runOnce(LogAnalysisEngine &engine)
{
    auto &va = GlobalData_VX_LogAnalysis;
    Snapshot s;
    const auto res = engine.run(QStringLiteral("0.05"));
    for (const auto &col : res.columns)
        for (const QString &t : col.texts)
            s.texts.push_back(t);
    for (const VArray<double> *a :
         {&va.LA_GR, &va.LA_SP, &va.LA_DP, &va.LA_NP, &va.LA_DT, &va.LA_RT, &va.LA_vsh, &va.LA_phi, &va.LA_Gasflag,
          &va.LA_SW, &va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson, &va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH,
          &va.LA_OOIP, &va.LA_GIIP})
        s.arrays.push_back(a->vec());
    // The pre-analysis curves go through a row loop as well, so they are compared too.
    const auto &pre = engine.computePreAnalysis(3, 2990);
    for (const auto &v : pre.values)
        s.preCurves.push_back(v);
    return s;
}

} // namespace

TEST_F(AnalysisTest, SplitRowLoopsGiveTheNumbersOfOnePass)
{
    loadNoisyLog(3001);
    auto &va = GlobalData_VX_LogAnalysis;
    // Rsh 4 keeps Simandoux and Poupon from being refused.
    va.LA_ResShale = 4;
    for (int shale = 1; shale <= 5; ++shale) {
        for (int porosity = 1; porosity <= 6; ++porosity) {
            va.LA_ShaleModel = shale;
            va.LA_PorosityModel = porosity;
            // Cycles the saturation model over 1 to 3; shale 1 with porosity 1 gives 1 + 2 % 3 =
            // 3.
            va.LA_SwModel = 1 + (shale + porosity) % 3;
            va.LA_PermModel = 1 + porosity % 2;
            SCOPED_TRACE(testing::Message() << "shale " << shale << " porosity " << porosity);

            // One part first, then a different split, then the program-wide limits are restored
            // for later tests.
            ParallelRows::setLimits(1, 0);
            const Snapshot one = runOnce(engine);
            ParallelRows::setLimits(7, 5);
            const Snapshot split = runOnce(engine);
            ParallelRows::setLimits(3, 4);

            ASSERT_EQ(one.arrays.size(), split.arrays.size());
            for (std::size_t i = 0; i < one.arrays.size(); ++i) {
                // Arrays must hold the rows, so a run that stopped early cannot pass by comparing
                // two empty arrays.
                EXPECT_GT(one.arrays[i].size(), 3000u) << "array " << i;
                // sameBits compares exact bit patterns, so split loops must not reorder any sum.
                EXPECT_TRUE(sameBits(one.arrays[i], split.arrays[i])) << "array " << i;
            }
            EXPECT_EQ(one.texts, split.texts);
            for (std::size_t i = 0; i < one.preCurves.size(); ++i)
                EXPECT_TRUE(sameBits(one.preCurves[i], split.preCurves[i])) << "pre-analysis curve " << i;
        }
    }
}
