#include "tests/sandrill/support/LogPlotFixture.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/plots/RawLogPlot.h"
#include "sandrill/core/plots/RawLogTracks.h"
#include "tests/sandrill/ui/plots/TracePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

using namespace sandrill;

namespace {

class LogPlotFigures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        LogPlotFixture::loadSmallLog();
        for (auto &f : owned) {
            f = std::make_unique<Figure>();
            f->resize(325, 737);
        }
        for (int i = 0; i < 4; ++i)
            figures[static_cast<std::size_t>(i)] = owned[static_cast<std::size_t>(i)].get();
    }

    void build(const RawLogTracks::Choices &c)
    {
        RawLogPlot::build(figures, RawLogTracks(RawLogTracks::globalInputs(), c));
    }
    std::shared_ptr<Graph> graph(int track) const { return figures[static_cast<std::size_t>(track - 1)]->Graph(0); }

    // Paints every figure into a picture (the drawing must cope with what was built).
    void paintAll()
    {
        for (Figure *f : figures) {
            QImage img(325, 737, QImage::Format_ARGB32);
            QPainter p(&img);
            f->DrawToPainter(p, 325, 737, false);
        }
    }

    std::array<std::unique_ptr<Figure>, 4> owned;
    std::array<Figure *, 4> figures{};
};

std::vector<double> ticks(double lo, double hi, int n)
{
    std::vector<double> t;
    for (int i = 0; i <= n; ++i)
        t.push_back(lo + (hi - lo) * i / n);
    return t;
}

void expectTicks(const std::vector<double> &got, const std::vector<double> &want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << "tick " << i;
}

} // namespace

TEST_F(LogPlotFigures, FourTracksAsBuilt)
{
    build(LogPlotFixture::allTicked());

    // Track 1: GR, black, X 0..150, depth ticked in twentieths.
    auto g1 = graph(1);
    ASSERT_EQ(g1->TraceCount(), 1);
    EXPECT_EQ(g1->Trace(0)->DisplayName, "GR");
    EXPECT_EQ(g1->Trace(0)->LineColor, 0x000000u);
    // The library's defaults for an empty style text.
    auto plain = Graph::Create(nullptr)->Plot({1.0}, {1.0}, QString());
    EXPECT_EQ(g1->Trace(0)->LineStyle, plain->LineStyle);
    EXPECT_EQ(g1->Trace(0)->LineWidth, plain->LineWidth);
    EXPECT_EQ(g1->Trace(0)->MarkerStyle, plain->MarkerStyle);
    EXPECT_EQ(g1->Trace(0)->MarkerSize, plain->MarkerSize);
    EXPECT_EQ(g1->MinX(), 0);
    EXPECT_EQ(g1->MaxX(), 150);
    EXPECT_EQ(g1->XScaleType(), 0);
    expectTicks(g1->XTick(), ticks(0, 150, 10));
    expectTicks(g1->YTick(), ticks(g1->MinY(), g1->MaxY(), 20));
    ASSERT_FALSE(g1->YMinorTick.empty());
    EXPECT_EQ(g1->YMinorTick.front(), 0.0);
    EXPECT_GT(g1->YMinorTick.size(), 1u);
    EXPECT_TRUE(g1->ShowLegend());
    // Depth grows downwards; the row with the absent GR is a gap in the line.
    EXPECT_EQ(g1->Trace(0)->y.vec(), (std::vector<double>{-1000, -1001, -1002, -1003, -1004, -1005, -1006, -1007}));
    EXPECT_TRUE(std::isnan(g1->Trace(0)->x(2)));
    EXPECT_EQ(g1->Trace(0)->x(3), 90);
    EXPECT_LE(g1->MaxY(), -1000);
    EXPECT_GE(g1->MinY(), -1010);

    // Track 2: PHID, PHIN, PHIS, NMR porosity; X 0..0.6 in sixths, depth
    // ticked in twentieths with the single minor tick 0.
    auto g2 = graph(2);
    ASSERT_EQ(g2->TraceCount(), 4);
    const QString names[] = {"PHID", "PHIN", "PHIS", "TPHI"};
    const PlotColor colours[] = {0xFF0000, 0x0000FF, 0x00FF00, 0x000000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g2->Trace(i)->DisplayName, names[i]);
        EXPECT_EQ(g2->Trace(i)->LineColor, colours[i]);
    }
    EXPECT_NEAR(g2->Trace(0)->x(0), 0.25 / 1.65, 1e-12);
    EXPECT_EQ(g2->MinX(), 0);
    EXPECT_EQ(g2->MaxX(), 0.6);
    expectTicks(g2->XTick(), ticks(0, 0.6, 6));
    EXPECT_EQ(g2->XMinorTick.size(), 24u); // every 0.02 that is not a tenth
    expectTicks(g2->YTick(), ticks(g2->MinY(), g2->MaxY(), 20));
    EXPECT_EQ(g2->YMinorTick, std::vector<double>{0.0});
    EXPECT_TRUE(g2->ShowLegend());

    // Track 3: Rt black, Rxo red, logarithmic X fitted to the curves.
    auto g3 = graph(3);
    ASSERT_EQ(g3->TraceCount(), 2);
    EXPECT_EQ(g3->Trace(0)->DisplayName, "RT");
    EXPECT_EQ(g3->Trace(0)->LineColor, 0x000000u);
    EXPECT_EQ(g3->Trace(1)->DisplayName, "RXO");
    EXPECT_EQ(g3->Trace(1)->LineColor, 0xFF0000u);
    EXPECT_EQ(g3->XScaleType(), 1);
    EXPECT_EQ(g3->MinX(), 1);
    EXPECT_EQ(g3->MaxX(), 100);
    expectTicks(g3->YTick(), ticks(g3->MinY(), g3->MaxY(), 20));
    EXPECT_TRUE(g3->ShowLegend());

    // Track 4: permeability, logarithmic 1..1000.
    auto g4 = graph(4);
    ASSERT_EQ(g4->TraceCount(), 1);
    EXPECT_EQ(g4->Trace(0)->DisplayName, "PERM");
    EXPECT_EQ(g4->XScaleType(), 1);
    EXPECT_EQ(g4->MinX(), 1);
    EXPECT_EQ(g4->MaxX(), 1000);
    EXPECT_EQ(g4->XTick().front(), 1);
    EXPECT_EQ(g4->XTick().back(), 1000);
    EXPECT_TRUE(g4->ShowLegend());

    // The tick modes were only lent for the plot.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(graph(k)->tickMode(), TickMode{}) << "track " << k;
    EXPECT_EQ(GlobalData_LAS.JRW_1, 0);
    EXPECT_EQ(GlobalData_LAS.JRW_2, 0);
    paintAll();
}

TEST_F(LogPlotFigures, TracksThatAreNotBuiltKeepOneEmptyGraph)
{
    auto &las = GlobalData_LAS;
    las.LASData(LASSlot::GRColumn) = -99;
    las.LASData(LASSlot::SPColumn) = -99;
    las.LASData(LASSlot::DensityColumn) = las.LASData(LASSlot::NeutronColumn) = las.LASData(LASSlot::SonicColumn) = -99;
    build(LogPlotFixture::allTicked());
    for (int k : {1, 2}) {
        EXPECT_EQ(graph(k)->TraceCount(), 0) << "track " << k;
        EXPECT_FALSE(graph(k)->ShowLegend()) << "track " << k;
        EXPECT_EQ(graph(k)->MinX(), -1);
        EXPECT_EQ(graph(k)->MaxX(), 1);
    }

    // Rt and Rxo assigned but unticked: an empty logarithmic track 1..10 with
    // its legend; permeability unticked: no track 4.
    RawLogTracks::Choices none;
    build(none);
    EXPECT_EQ(graph(3)->TraceCount(), 0);
    EXPECT_EQ(graph(3)->XScaleType(), 1);
    EXPECT_EQ(graph(3)->MinX(), 1);
    EXPECT_EQ(graph(3)->MaxX(), 10);
    EXPECT_TRUE(graph(3)->ShowLegend());
    EXPECT_EQ(graph(4)->TraceCount(), 0);
    EXPECT_EQ(graph(4)->XScaleType(), 0);
    EXPECT_FALSE(graph(4)->ShowLegend());
    // Made during the plot, so ticked as its depth axes are.
    expectTicks(graph(4)->YTick(), ticks(-1, 1, 20));
    EXPECT_EQ(graph(4)->YMinorTick.front(), 0.0);
    expectTicks(graph(4)->XTick(), ticks(-1, 1, 10));
    paintAll();
}

TEST_F(LogPlotFigures, WithoutDepthNothingChanges)
{
    build(LogPlotFixture::allTicked());
    auto before = graph(2);
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = -99;
    RawLogTracks::Choices none;
    build(none);
    EXPECT_EQ(graph(2), before);
    EXPECT_EQ(graph(2)->TraceCount(), 4);

    RawLogPlot::buildTrack1(figures[0], RawLogTracks(RawLogTracks::globalInputs(), none));
    EXPECT_EQ(graph(1)->TraceCount(), 1);
}

TEST_F(LogPlotFigures, GrOrSpOnTrackOne)
{
    auto &las = GlobalData_LAS;
    RawLogTracks::Choices sp;
    sp.plotGR = false;
    sp.plotSP = true;

    // SP chosen: the X axis keeps the fit, which the absent SP does not stretch.
    build(sp);
    ASSERT_EQ(graph(1)->TraceCount(), 1);
    EXPECT_EQ(graph(1)->Trace(0)->DisplayName, "SP");
    EXPECT_EQ(graph(1)->MinX(), -40);
    EXPECT_EQ(graph(1)->MaxX(), -20);

    // GR chosen but unassigned, SP assigned: an empty track, ticked, with
    // its legend.
    las.LASData(LASSlot::GRColumn) = -99;
    build(RawLogTracks::Choices{});
    EXPECT_EQ(graph(1)->TraceCount(), 0);
    EXPECT_TRUE(graph(1)->ShowLegend());
    EXPECT_EQ(graph(1)->YTick().size(), 21u);

    // The track-1 choice alone: fitted limits, default ticking, no legend.
    las.LASData(LASSlot::GRColumn) = 1;
    las.PlotTop = 4.6;
    las.PlotBottom = 6.2;
    auto other = graph(2);
    RawLogPlot::buildTrack1(figures[0], RawLogTracks(RawLogTracks::globalInputs(), RawLogTracks::Choices{}));
    ASSERT_EQ(graph(1)->TraceCount(), 1);
    EXPECT_EQ(graph(1)->Trace(0)->DisplayName, "GR");
    EXPECT_EQ(graph(1)->Trace(0)->LineColor, 0x000000u);
    EXPECT_EQ(graph(1)->Trace(0)->x.vec(), (std::vector<double>{90, 120, 100}));
    EXPECT_EQ(graph(1)->Trace(0)->y.vec(), (std::vector<double>{-1003, -1004, -1005}));
    EXPECT_EQ(graph(1)->YTick().size(), 11u);
    EXPECT_FALSE(graph(1)->ShowLegend());
    EXPECT_EQ(graph(2), other);

    // Neither GR nor SP: one empty graph.
    las.LASData(LASSlot::GRColumn) = las.LASData(LASSlot::SPColumn) = -99;
    RawLogPlot::buildTrack1(figures[0], RawLogTracks(RawLogTracks::globalInputs(), sp));
    EXPECT_EQ(graph(1)->TraceCount(), 0);
}

TEST_F(LogPlotFigures, EmptyOrOutsideRowRangesDrawEmptyTracks)
{
    auto &las = GlobalData_LAS;
    const std::pair<double, double> ranges[] = {{5, 2}, {0, 0}, {20, 30}, {1, 0}};
    for (auto [top, bottom] : ranges) {
        SCOPED_TRACE(testing::Message() << top << " .. " << bottom);
        las.PlotTop = top;
        las.PlotBottom = bottom;
        ASSERT_NO_THROW(build(LogPlotFixture::allTicked()));
        for (int k = 1; k <= 4; ++k)
            for (const auto &t : graph(k)->Traces())
                EXPECT_TRUE(t->x.empty());
        ASSERT_NO_THROW(paintAll());
    }
    // Rows past the end of the log are not read.
    las.PlotTop = 6;
    las.PlotBottom = 50;
    build(LogPlotFixture::allTicked());
    EXPECT_EQ(graph(1)->Trace(0)->x.size(), 3);
}

TEST_F(LogPlotFigures, AbsentSamplesStayOffEveryAxis)
{
    // All of the neutron curve absent but one sample; densities in kg/m3.
    auto &las = GlobalData_LAS;
    for (int r = 1; r <= 8; ++r) {
        if (las.LASLogData(r, 3) > 0)
            las.LASLogData(r, 3) *= 1000;
        if (r != 2)
            las.LASLogData(r, 4) = LogPlotFixture::Null;
    }
    las.LASData(LASSlot::DensityFluid) = 1000;
    las.LASData(LASSlot::DensityMatrix) = 2650;
    build(LogPlotFixture::allTicked());
    auto g2 = graph(2);
    ASSERT_EQ(g2->TraceCount(), 4);
    EXPECT_NEAR(g2->Trace(0)->x(0), 250.0 / 1650.0, 1e-12);
    // The neutron curve: one value, every other row a gap.
    ASSERT_EQ(g2->Trace(1)->x.size(), 8);
    for (int r = 0; r < 8; ++r)
        EXPECT_EQ(std::isnan(g2->Trace(1)->x(r)), r != 1) << r;
    EXPECT_NEAR(g2->Trace(1)->x(1), 0.22, 1e-12);
    // The depth axis spans the depths of the log, not a null.
    for (int k = 1; k <= 4; ++k) {
        EXPECT_GE(graph(k)->MinY(), -1010) << "track " << k;
        EXPECT_LE(graph(k)->MaxY(), -1000) << "track " << k;
    }
    for (const auto &t : graph(3)->Traces())
        for (double v : t->x)
            EXPECT_TRUE(std::isnan(v) || v > 0);
    EXPECT_EQ(graph(3)->MinX(), 1);
    EXPECT_EQ(graph(3)->MaxX(), 100);
    paintAll();
}

TEST_F(LogPlotFigures, AbsentSamplesBreakTheLines)
{
    build(LogPlotFixture::allTicked());
    // GR is absent on row 3 (1002): no line from 1001 to 1003; it goes on below.
    EXPECT_EQ(inkBetween(figures[0], 0, -1001, -1003), 0);
    EXPECT_GT(inkBetween(figures[0], 0, -1003, -1005), 0);
    // On the logarithmic track too: Rt (black) absent on row 3, Rxo (red) on row 4.
    EXPECT_EQ(inkBetween(figures[2], 0, -1001, -1003), 0);
    EXPECT_GT(inkBetween(figures[2], 0, -1003, -1005), 0);
    EXPECT_EQ(inkBetween(figures[2], 1, -1002, -1004), 0);
    EXPECT_GT(inkBetween(figures[2], 1, -1004, -1006), 0);
}
