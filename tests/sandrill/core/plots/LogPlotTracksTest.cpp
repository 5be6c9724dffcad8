/*
 * Tests RawLogTracks, which builds up to four plot tracks from the raw log table, the curve names
 * and a settings array of column assignments and matrix values. Track 1 holds GR or SP. Track 2
 * holds the porosities PHID, PHIN and PHIS computed per sample, plus TPHI as read. Track 3 holds
 * the resistivities and track 4 the permeability. A Choices set says which optional curves are
 * ticked. Each sample is null-checked, and null samples or rows without a depth become NaN gaps.
 * The static helpers for porosity, row range and column are also tested on their own.
 */
#include "sandrill/core/plots/RawLogTracks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace sandrill;

namespace {

// The null marker of the log; the cases below show that -99 still counts as a reading for density
// and neutron.
constexpr double Null = -999.25;

// A small log: depth, GR, SP, RHOB, NPHI, DT, TPHI, RT, RXO, PERM.
struct SmallLog
{
    VArray2D<double> log;
    VArray<QString> names{9};
    VArray<double> settings{100};
    // These are row numbers, not depths: a top of 1.7 and a bottom of 2.9 give rows 1 and 2.
    double top = 1;
    double bottom = 5;

    SmallLog()
    {
        const double rows[5][10] = {
            {1000, 45, -20, 2.40, 0.20, 80, 0.18, 20, 5, 100},
            {1001, 60, -25, Null, 0.22, 85, 0.19, 25, 6, 150},
            {1002, Null, -30, 2.30, Null, Null, 0.20, Null, 7, Null},
            {Null, 90, -35, 2.35, 0.25, 95, 0.21, 30, 8, 200},
            {1004, 120, -40, -99, 0.27, 100, Null, 35, Null, 250},
        };
        // Each bound passed is the last index used, so rows 1..5 and columns 0..9 are written.
        log.redim(5, 9);
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 10; ++c)
                log(r + 1, c) = rows[r][c];
        const char *n[] = {"DEPT", "GR", "SP", "RHOB", "NPHI", "DT", "TPHI", "RT", "RXO", "PERM"};
        names.redim(9);
        for (int c = 0; c < 10; ++c)
            names(c) = QString::fromLatin1(n[c]);
        // Assigns each curve slot, from depth to PERM, to the table column of the same order:
        // depth to column 0, GR to 1, and so on up to PERM at 9.
        for (int e = LASSlot::DepthColumn; e <= LASSlot::NmrPermColumn; ++e)
            settings(e) = e - LASSlot::DepthColumn;
        // Matrix code 0 reads the neutron log as sandstone; the sonic and density values are in
        // oilfield units (g/cc).
        settings(LASSlot::NeutronMatrix) = 0;
        settings(LASSlot::SonicFluid) = 189;
        settings(LASSlot::SonicMatrix) = 55.5;
        settings(LASSlot::DensityFluid) = 1.0;
        settings(LASSlot::DensityMatrix) = 2.65;
    }

    // Builds fresh tracks from the current fields, so a test can change a setting and then
    // rebuild.
    RawLogTracks tracks(const RawLogTracks::Choices &choices) const
    {
        return RawLogTracks(RawLogTracks::Inputs{log, names, settings, top, bottom}, choices);
    }
};

// Ticks every optional curve; track 1 follows the plotGR and plotSP fields, which are left at
// their defaults here.
RawLogTracks::Choices everything()
{
    RawLogTracks::Choices c;
    c.phid = c.phin = c.phis = c.nmrPhi = c.rt = c.rxo = c.perm = true;
    return c;
}

// Depths are stored negated so they plot downward; negating them again gives the log depths back.
std::vector<double> depthsOf(const RawLogTracks::Curve &c)
{
    std::vector<double> d;
    for (double y : c.y)
        d.push_back(-y);
    return d;
}

// The values with the gaps (NaN) written as -1, so that they compare.
std::vector<double> gapsMarked(const std::vector<double> &x)
{
    std::vector<double> m;
    for (double v : x)
        m.push_back(std::isnan(v) ? -1 : v);
    return m;
}

// Every curve of the small log: one point per row; the row without a depth
// (row 4) breaks the line at the depth reached before it.
const std::vector<double> kCurveDepths{1000, 1001, 1002, 1002, 1004};

} // namespace

// PHID = (matrix − bulk) / (matrix − fluid), which gives the same ratio in g/cc and kg/m3. PHIN
// adds (scale − matrix) × 0.6667, where the scale is 2.71 for a non-zero code and 2.65 for code 0.
// A matrix above 1000 is divided down to g/cc, while exactly 1000 is used as is. PHIS = (DT −
// matrix) / (fluid − matrix).
TEST(LogPlotTracks, PorosityOfOneSample)
{
    struct Case
    {
        const char *what;
        std::optional<double> got;
        std::optional<double> want;
    };
    const Case cases[] = {
        {"PHID g/cc", RawLogTracks::phid(2.40, 2.65, 1.0), 0.25 / 1.65},
        {"PHID kg/m3", RawLogTracks::phid(2400, 2650, 1000), 250.0 / 1650.0},
        {"PHID limestone matrix", RawLogTracks::phid(2.50, 2.71, 1.1), 0.21 / 1.61},
        {"PHID absent sample", RawLogTracks::phid(Null, 2.65, 1.0), std::nullopt},
        {"PHID -99 is a value", RawLogTracks::phid(-99, 2.65, 1.0), (2.65 + 99) / 1.65},
        {"PHIN sandstone, sandstone matrix", RawLogTracks::phin(0.20, 0, 2.65), 0.20 + (2.65 - 2.65) * 0.6667},
        {"PHIN limestone, limestone matrix", RawLogTracks::phin(0.20, 1, 2.71), 0.20},
        {"PHIN limestone, sandstone matrix", RawLogTracks::phin(0.20, 1, 2.65), 0.20 + (2.71 - 2.65) * 0.6667},
        {"PHIN any non-zero code is limestone", RawLogTracks::phin(0.20, 2, 2.65), 0.20 + (2.71 - 2.65) * 0.6667},
        {"PHIN matrix in kg/m3", RawLogTracks::phin(0.20, 0, 2710), 0.20 + (2.65 - 2.71) * 0.6667},
        {"PHIN matrix of exactly 1000", RawLogTracks::phin(0.20, 0, 1000), 0.20 + (2.65 - 1000) * 0.6667},
        {"PHIN absent sample", RawLogTracks::phin(Null, 0, 2.65), std::nullopt},
        {"PHIN -99 is a value", RawLogTracks::phin(-99, 0, 2.65), -99.0},
        {"PHIS oilfield", RawLogTracks::phis(89, 189, 55.5), (89 - 55.5) / (189 - 55.5)},
        {"PHIS metric", RawLogTracks::phis(292, 620, 182), (292.0 - 182) / (620.0 - 182)},
        {"PHIS absent sample", RawLogTracks::phis(Null, 189, 55.5), std::nullopt},
        {"PHIS -99.5 is absent", RawLogTracks::phis(-99.5, 189, 55.5), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // ASSERT stops the case before a missing value could be dereferenced.
        ASSERT_EQ(c.got.has_value(), c.want.has_value());
        if (c.want) {
            EXPECT_NEAR(*c.got, *c.want, 1e-12);
        }
    }

    // Equal matrix and fluid values go to the plot as they come out.
    EXPECT_TRUE(std::isinf(*RawLogTracks::phid(2.4, 2.65, 2.65)));
    EXPECT_TRUE(std::isnan(*RawLogTracks::phis(55.5, 55.5, 55.5)));
}

// Bounds are truncated and clamped to 1..lastRow: 1.7..10.9 gives rows 1..10, and 90..500 gives
// rows 90..100. The range is empty if the top comes after the bottom or past the last row, if
// either bound is NaN, if the top is −infinity, or if there are no rows.
TEST(LogPlotTracks, RowRangeIsKeptWithinTheLog)
{
    struct Case
    {
        double top, bottom;
        std::int64_t lastRow;
        std::int64_t first, last; // last < first: empty
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1, 100, 100, 1, 100},   {1.7, 10.9, 100, 1, 10},  {10.7, 20.2, 100, 10, 20},
        {7, 7, 100, 7, 7},       {20, 10, 100, 1, 0},      {0, 5, 100, 1, 5},
        {-3, 5, 100, 1, 5},      {90, 500, 100, 90, 100},  {150, 200, 100, 1, 0},
        {1, 0, 0, 1, 0},         {nan, 5, 100, 1, 0},      {1, nan, 100, 1, 0},
        {1, inf, 100, 1, 100},   {-inf, 5, 100, 1, 0},     {1e300, 1e301, 100, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << " .. " << c.bottom << " of " << c.lastRow);
        const auto r = RawLogTracks::rows(c.top, c.bottom, c.lastRow);
        // first and last are compared only when a range exists.
        if (c.last < c.first) {
            EXPECT_TRUE(r.empty());
            EXPECT_EQ(r.count(), 0);
        } else {
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
        }
    }
}

// Only columns 1..9 are curves; 3.7 truncates to 3, while 0, negatives, NaN and values past the
// count give -1.
TEST(LogPlotTracks, ColumnMustBeACurveOfTheLog)
{
    EXPECT_EQ(RawLogTracks::column(-99, 9), -1);
    EXPECT_EQ(RawLogTracks::column(0, 9), -1); // the depth column is no curve
    EXPECT_EQ(RawLogTracks::column(-5, 9), -1);
    EXPECT_EQ(RawLogTracks::column(10, 9), -1);
    EXPECT_EQ(RawLogTracks::column(9, 9), 9);
    EXPECT_EQ(RawLogTracks::column(3.7, 9), 3);
    EXPECT_EQ(RawLogTracks::column(std::numeric_limits<double>::quiet_NaN(), 9), -1);
    EXPECT_EQ(RawLogTracks::column(1e300, 9), -1);
}

// Row 4 has no depth, so it is a gap in every curve while its depth repeats 1002.
TEST(LogPlotTracks, FourTracksWithTheirCurvesColoursNamesAndAxes)
{
    SmallLog f;
    const RawLogTracks t = f.tracks(everything());
    ASSERT_TRUE(t.depthAssigned());

    const auto t1 = t.track(1);
    EXPECT_TRUE(t1.built);
    ASSERT_EQ(t1.curves.size(), 1u);
    EXPECT_EQ(t1.curves[0].name, "GR");
    EXPECT_EQ(t1.curves[0].colour, RawLogTracks::Black);
    EXPECT_EQ(t1.xAxis, RawLogTracks::XAxis::Fixed);
    EXPECT_EQ(t1.minX, 0);
    // GR uses a fixed 0..150 linear axis; track 2 uses 0..0.6 in sixths, track 3 a fitted log
    // axis, and track 4 a fixed 1..1000 log axis.
    EXPECT_EQ(t1.maxX, 150);
    EXPECT_FALSE(t1.logX);
    // The absent GR (row 3) and the row without a depth (row 4) are gaps.
    EXPECT_EQ(gapsMarked(t1.curves[0].x), (std::vector<double>{45, 60, -1, -1, 120}));
    EXPECT_EQ(depthsOf(t1.curves[0]), kCurveDepths);

    const auto t2 = t.track(2);
    EXPECT_TRUE(t2.built);
    ASSERT_EQ(t2.curves.size(), 4u);
    const QString names2[] = {"PHID", "PHIN", "PHIS", "TPHI"};
    const std::uint32_t colours2[] = {0xFF0000, 0x0000FF, 0x00FF00, 0x000000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t2.curves[static_cast<std::size_t>(i)].name, names2[i]);
        EXPECT_EQ(t2.curves[static_cast<std::size_t>(i)].colour, colours2[i]);
    }
    EXPECT_EQ(t2.xAxis, RawLogTracks::XAxis::Fixed);
    EXPECT_EQ(t2.minX, 0);
    EXPECT_EQ(t2.maxX, 0.6);
    EXPECT_TRUE(t2.xSixths);
    EXPECT_FALSE(t2.logX);
    for (const auto &c : t2.curves)
        EXPECT_EQ(depthsOf(c), kCurveDepths);
    // PHID: row 2 absent, row 4 without depth; -99 (row 5) is computed.
    const auto &phid = t2.curves[0].x;
    // (2.65 − 2.40) / 1.65 ≈ 0.1515. The -99 density in row 5 gives (2.65 + 99) / 1.65 ≈ 61.6.
    EXPECT_NEAR(phid[0], (2.65 - 2.40) / 1.65, 1e-12);
    EXPECT_TRUE(std::isnan(phid[1]) && std::isnan(phid[3]));
    EXPECT_NEAR(phid[4], (2.65 + 99) / 1.65, 1e-12);
    // PHIN: row 3 absent.
    EXPECT_NEAR(t2.curves[1].x[0], 0.20, 1e-12);
    EXPECT_TRUE(std::isnan(t2.curves[1].x[2]));
    // PHIS: row 3 absent.
    EXPECT_NEAR(t2.curves[2].x[1], (85 - 55.5) / (189 - 55.5), 1e-12);
    EXPECT_TRUE(std::isnan(t2.curves[2].x[2]));
    // NMR porosity raw, row 5 absent.
    EXPECT_EQ(gapsMarked(t2.curves[3].x), (std::vector<double>{0.18, 0.19, 0.20, -1, -1}));

    const auto t3 = t.track(3);
    EXPECT_TRUE(t3.built);
    ASSERT_EQ(t3.curves.size(), 2u);
    EXPECT_EQ(t3.curves[0].name, "RT");
    EXPECT_EQ(t3.curves[0].colour, 0x000000u);
    EXPECT_EQ(t3.curves[1].name, "RXO");
    EXPECT_EQ(t3.curves[1].colour, 0xFF0000u);
    EXPECT_TRUE(t3.logX);
    EXPECT_EQ(t3.xAxis, RawLogTracks::XAxis::Fitted);
    EXPECT_EQ(gapsMarked(t3.curves[0].x), (std::vector<double>{20, 25, -1, -1, 35}));
    EXPECT_EQ(gapsMarked(t3.curves[1].x), (std::vector<double>{5, 6, 7, -1, -1}));

    const auto t4 = t.track(4);
    EXPECT_TRUE(t4.built);
    ASSERT_EQ(t4.curves.size(), 1u);
    EXPECT_EQ(t4.curves[0].name, "PERM");
    EXPECT_EQ(t4.curves[0].colour, 0x000000u);
    EXPECT_TRUE(t4.logX);
    EXPECT_EQ(t4.xAxis, RawLogTracks::XAxis::Fixed);
    EXPECT_EQ(t4.minX, 1);
    EXPECT_EQ(t4.maxX, 1000);
    EXPECT_EQ(gapsMarked(t4.curves[0].x), (std::vector<double>{100, 150, -1, -1, 250}));
}

// Only positive densities are scaled by 1000, so the null marker stays null. PHID becomes (2710 −
// 2400) / 1710 ≈ 0.181. PHIN with a non-zero code and a 2710 matrix read as 2.71 gives 0.20 +
// (2.71 − 2.71) × 0.6667 = 0.20.
TEST(LogPlotTracks, DensityInKgPerCubicMetreAndLimestone)
{
    SmallLog f;
    for (int r = 1; r <= 5; ++r)
        if (f.log(r, 3) > 0)
            f.log(r, 3) *= 1000;
    f.settings(LASSlot::DensityFluid) = 1000;
    f.settings(LASSlot::DensityMatrix) = 2710;
    f.settings(LASSlot::NeutronMatrix) = 1;
    RawLogTracks::Choices c;
    c.phid = c.phin = true;
    const auto t2 = f.tracks(c).track(2);
    ASSERT_EQ(t2.curves.size(), 2u);
    EXPECT_NEAR(t2.curves[0].x[0], (2710 - 2400) / 1710.0, 1e-12);
    // PHIN: 2.71 matrix for limestone, 2710 kg/m3 read as 2.71 g/cc.
    EXPECT_NEAR(t2.curves[1].x[0], 0.20, 1e-12);
}

// Track 1 is built if either GR or SP is assigned, even when the chosen curve is not.
// track1Unassigned is true only when neither is assigned.
TEST(LogPlotTracks, TrackOneFollowsTheGrSpChoice)
{
    SmallLog f;
    RawLogTracks::Choices sp;
    sp.plotGR = false;
    sp.plotSP = true;

    // SP chosen, both assigned: SP with a fitted axis.
    auto t1 = f.tracks(sp).track(1);
    ASSERT_EQ(t1.curves.size(), 1u);
    EXPECT_EQ(t1.curves[0].name, "SP");
    EXPECT_EQ(t1.xAxis, RawLogTracks::XAxis::Fitted);
    EXPECT_EQ(f.tracks(sp).track1Curve()->name, "SP");

    // GR chosen, GR unassigned, SP assigned: built, but no curve.
    f.settings(LASSlot::GRColumn) = -99;
    t1 = f.tracks(RawLogTracks::Choices{}).track(1);
    EXPECT_TRUE(t1.built);
    EXPECT_TRUE(t1.curves.empty());
    EXPECT_EQ(t1.xAxis, RawLogTracks::XAxis::Fitted);
    EXPECT_FALSE(f.tracks(RawLogTracks::Choices{}).track1Curve());
    EXPECT_FALSE(f.tracks(RawLogTracks::Choices{}).track1Unassigned());

    // Neither assigned: not built.
    f.settings(LASSlot::SPColumn) = -99;
    EXPECT_FALSE(f.tracks(sp).track(1).built);
    EXPECT_TRUE(f.tracks(sp).track1Unassigned());
}

// Tracks 2 and 3 are built whenever one of their source curves is assigned. Track 4 needs PERM
// both ticked and assigned. NMR porosity alone does not build track 2.
TEST(LogPlotTracks, WhichTracksAreBuilt)
{
    SmallLog f;
    RawLogTracks::Choices none;

    // Curves assigned but unticked: tracks 2 and 3 built without curves,
    // track 4 not built.
    auto t = f.tracks(none);
    EXPECT_TRUE(t.track(2).built);
    EXPECT_TRUE(t.track(2).curves.empty());
    EXPECT_TRUE(t.track(3).built);
    EXPECT_TRUE(t.track(3).curves.empty());
    EXPECT_FALSE(t.track(4).built);

    // Only the NMR porosity among the porosity logs: no track 2, even ticked.
    f.settings(LASSlot::DensityColumn) = f.settings(LASSlot::NeutronColumn) = f.settings(LASSlot::SonicColumn) = -99;
    EXPECT_FALSE(f.tracks(everything()).track(2).built);

    // Only Rxo assigned: track 3 built with Rxo.
    f.settings(LASSlot::RtColumn) = -99;
    const auto t3 = f.tracks(everything()).track(3);
    EXPECT_TRUE(t3.built);
    ASSERT_EQ(t3.curves.size(), 1u);
    EXPECT_EQ(t3.curves[0].name, "RXO");

    // Permeability ticked but unassigned.
    f.settings(LASSlot::NmrPermColumn) = -99;
    EXPECT_FALSE(f.tracks(everything()).track(4).built);

    f.settings(LASSlot::DepthColumn) = -99;
    EXPECT_FALSE(f.tracks(everything()).depthAssigned());
}

// Out-of-range columns (42, 0, -3) count as unassigned, so only their curve is dropped. Because
// 9.5 truncates to 9, PERM stays.
TEST(LogPlotTracks, ColumnsBeyondTheLogLeaveTheirCurveOut)
{
    SmallLog f;
    f.settings(LASSlot::GRColumn) = 42;  // GR beyond the curves
    f.settings(LASSlot::DensityColumn) = 0;   // density on the depth column
    f.settings(LASSlot::RtColumn) = -3;  // Rt negative
    f.settings(LASSlot::NmrPermColumn) = 9.5; // PERM: truncated to 9
    const RawLogTracks t = f.tracks(everything());
    EXPECT_TRUE(t.track(1).built);
    EXPECT_TRUE(t.track(1).curves.empty());
    const auto t2 = t.track(2);
    ASSERT_EQ(t2.curves.size(), 3u);
    EXPECT_EQ(t2.curves[0].name, "PHIN");
    const auto t3 = t.track(3);
    ASSERT_EQ(t3.curves.size(), 1u);
    EXPECT_EQ(t3.curves[0].name, "RXO");
    ASSERT_EQ(t.track(4).curves.size(), 1u);

    // A name list shorter than the log gives the curve an empty name.
    f.names.redim(5);
    f.settings(LASSlot::GRColumn) = 9;
    EXPECT_EQ(f.tracks(everything()).track(1).curves[0].name, QString());
}

// Rows 1.7..2.9 give rows 1 and 2. Top and bottom at 5 give the single GR value 120.
TEST(LogPlotTracks, RowRangeOfTheCurves)
{
    SmallLog f;
    f.top = 1.7;
    f.bottom = 2.9;
    auto c = f.tracks(everything()).track(1).curves.at(0);
    EXPECT_EQ(depthsOf(c), (std::vector<double>{1000, 1001}));

    // One row.
    f.top = f.bottom = 5;
    c = f.tracks(everything()).track(1).curves.at(0);
    EXPECT_EQ(c.x, (std::vector<double>{120}));

    // Top after bottom, and rows beyond the log: empty curves, no failure.
    for (auto [top, bottom] : {std::pair{4.0, 2.0}, std::pair{50.0, 60.0}, std::pair{0.0, 0.0}}) {
        f.top = top;
        f.bottom = bottom;
        const RawLogTracks t = f.tracks(everything());
        for (int k = 1; k <= 4; ++k)
            for (const auto &curve : t.track(k).curves) {
                EXPECT_TRUE(curve.x.empty());
                EXPECT_TRUE(curve.y.empty());
            }
    }
}

// With every depth present, all curves must point at one shared depth buffer, which the test
// checks through the data pointer. The gaps then come only from absent samples.
TEST(LogPlotTracks, WithEveryDepthPresentTheCurvesShareOneDepthColumn)
{
    SmallLog f;
    f.log(4, 0) = 1003;
    const auto all = f.tracks(everything()).tracks();
    const double *depths = all[0].curves.at(0).y.data();
    for (const auto &t : all)
        for (const auto &c : t.curves) {
            EXPECT_EQ(depthsOf(c), (std::vector<double>{1000, 1001, 1002, 1003, 1004}));
            EXPECT_EQ(c.y.data(), depths) << c.name.toStdString();
        }
    // The same values as row by row: gaps where a sample is absent.
    EXPECT_EQ(gapsMarked(all[0].curves[0].x), (std::vector<double>{45, 60, -1, 90, 120}));
    const auto &phid = all[1].curves[0].x;
    EXPECT_TRUE(std::isnan(phid[1]));
    EXPECT_NEAR(phid[3], (2.65 - 2.35) / 1.65, 1e-12);
    EXPECT_NEAR(phid[4], (2.65 + 99) / 1.65, 1e-12);
    EXPECT_TRUE(std::isnan(all[1].curves[1].x[2])); // PHIN
    EXPECT_NEAR(all[1].curves[2].x[3], (95 - 55.5) / (189 - 55.5), 1e-12); // PHIS
    EXPECT_EQ(gapsMarked(all[2].curves[1].x), (std::vector<double>{5, 6, 7, 8, -1})); // RXO
}
