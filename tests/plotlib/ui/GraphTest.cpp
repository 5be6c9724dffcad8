// Graph model: construction, traces and palette, limits, scale types,
// value/pixel conversion and the two hit tests.
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include "platform/core/VFailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct AutoScaleLog
{
    std::vector<std::int64_t> axes;
};

} // namespace

// A graph taken from an initialized figure starts with no traces or labels, and it holds a legend
// that is not shown. Both axes are linear on -1..1, and the six-colour palette is listed in the
// order Plot hands it out.
TEST(Graph, FreshGraphHasDefaults)
{
    Figure fig;
    fig.Initialize();
    auto g = fig.Graph(0);
    EXPECT_EQ(g->TraceCount(), 0);
    EXPECT_EQ(g->TextLabelCount(), 0);
    ASSERT_TRUE(g->Legend());
    EXPECT_FALSE(g->ShowLegend());
    EXPECT_EQ(g->Limits(), (std::vector<double>{-1, 1, -1, 1}));
    EXPECT_EQ(g->XScaleType(), 0);
    EXPECT_EQ(g->YScaleType(), 0);
    EXPECT_FALSE(g->MinorGrid);
    EXPECT_EQ(g->Colors(), (std::vector<PlotColor>{0x0000FF, 0x00CC00, 0xFF0000, 0x00CCCC, 0xFF00FF, 0xDDDD00}));
    EXPECT_EQ(g->SelectColor, 0x9FCFFFu);
    EXPECT_EQ(g->BoxDimensions, (std::vector<std::int64_t>{0, 0, 0, 0}));
    // Eleven X ticks already exist for the default -1..1 range, with no fit or SetLimits call
    // needed.
    EXPECT_EQ(g->XTick().size(), 11u);
    // figure() returns the figure that made the graph, while Graph::Create(nullptr) below gives
    // graphs with no figure.
    EXPECT_EQ(g->figure(), &fig);
}

TEST(Graph, PlotRefusesDifferentLengthsAndLeavesGraphAlone)
{
    auto g = Graph::Create(nullptr);
    // x has 3 values and y has 4, so Plot refuses. The call is made twice to show that the first
    // refusal changed nothing: the trace count and limits checked next are still the defaults.
    g->Plot({1, 2, 3}, {4, 5, 6, 7}, "");
    EXPECT_EQ(g->Plot({1, 2, 3}, {4, 5, 6, 7}, ""), nullptr);
    EXPECT_EQ(g->TraceCount(), 0);
    EXPECT_EQ(g->Limits(), (std::vector<double>{-1, 1, -1, 1}));
    // StemPlot also returns nullptr on a length mismatch, here one x against an empty y.
    EXPECT_EQ(g->StemPlot({1}, {}), nullptr);
}

TEST(Graph, PaletteCyclesAndCountsColouredTraces)
{
    auto g = Graph::Create(nullptr);
    std::vector<PlotColor> got;
    // The seventh unstyled trace wraps back to the first palette colour, so the palette index is
    // the trace count modulo 6.
    for (int i = 0; i < 7; ++i)
        got.push_back(g->Plot({1, 2})->LineColor);
    EXPECT_EQ(got, (std::vector<PlotColor>{0x0000FF, 0x00CC00, 0xFF0000, 0x00CCCC, 0xFF00FF, 0xDDDD00, 0x0000FF}));

    auto h = Graph::Create(nullptr);
    // An explicit "r" colour does not use up a palette slot's colour. It still counts as a trace,
    // so the next unstyled trace, the second one, takes palette colour 2 (0x00CC00) and not colour
    // 1.
    EXPECT_EQ(h->Plot({0, 1}, {0, 1}, "r")->LineColor, 0xFF0000u);
    EXPECT_EQ(h->Plot({0, 1}, {0, 1}, "")->LineColor, 0x00CC00u);
}

TEST(Graph, PlotYGivesIndexXAndEmptyTraceIsFine)
{
    auto g = Graph::Create(nullptr);
    // With y only, x is the index 0..n-1, so {5, 7, 9} gets x {0, 1, 2}.
    auto t = g->Plot({5, 7, 9});
    EXPECT_EQ(t->x.vec(), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(t->y.vec(), (std::vector<double>{5, 7, 9}));

    // An empty first trace fits like a graph without values.
    auto e = Graph::Create(nullptr);
    auto empty = e->Plot(std::vector<double>{});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->x.size(), 0);
    EXPECT_EQ(e->Limits(), (std::vector<double>{-1, 1, -1, 1}));
    // The first trace with values refits X to its range, 0..10, with no margin added.
    e->Plot({0, 10}, {3, 5}, "");
    EXPECT_EQ(e->MinX(), 0);
    EXPECT_EQ(e->MaxX(), 10);
}

TEST(Graph, TraceCopiesCallerArrays)
{
    auto g = Graph::Create(nullptr);
    std::vector<double> x{1, 2}, y{3, 4};
    auto t = g->Plot(x, y, "");
    // The trace holds its own copy, so changing the caller's vector afterwards leaves t->x(0) at
    // 1.
    x[0] = 100;
    EXPECT_EQ(t->x(0), 1);
}

TEST(Graph, PlotValuesSharesUntilAChangeAndPlotsAsPlotDoes)
{
    auto g = Graph::Create(nullptr);
    // This trace is built with Plot from the same values and style, and serves as the reference
    // that PlotValues must match field by field.
    auto plain = g->Plot({1, 2, 3}, {-10, -11, -12}, "r -- 3");
    const TraceValues depth(std::vector<double>{-10, -11, -12});
    auto a = g->PlotValues(std::vector<double>{1, 2, 3}, depth, "r -- 3");
    // b takes a->y, which itself still points at depth's storage, and gets no style, so it draws
    // from the palette.
    auto b = g->PlotValues(std::vector<double>{4, 5, 6}, a->y);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->x.vec(), plain->x.vec());
    EXPECT_EQ(a->y.vec(), plain->y.vec());
    EXPECT_EQ(a->LineColor, plain->LineColor);
    EXPECT_EQ(a->LineStyle, plain->LineStyle);
    EXPECT_EQ(a->LineWidth, plain->LineWidth);
    EXPECT_EQ(a->MarkerStyle, plain->MarkerStyle);
    EXPECT_EQ(b->LineColor, 0xFF0000u); // third trace: palette colour 3
    EXPECT_EQ(g->MaxX(), 6);            // refitted to all traces
    // One depth column for all three holders, until one of them changes it.
    EXPECT_EQ(a->y.data(), depth.data());
    EXPECT_EQ(b->y.data(), depth.data());
    // set() on a shared column raises b's version and gives b its own copy. a and depth keep -10,
    // as the next checks show.
    const auto before = b->y.version();
    b->y.set(0, -99);
    EXPECT_GT(b->y.version(), before);
    EXPECT_EQ(b->y(0), -99);
    EXPECT_EQ(a->y(0), -10);
    EXPECT_EQ(depth(0), -10);
    g->AutoFit(); // the fit sees the changed value, not a remembered one
    EXPECT_LE(g->MinY(), -99);
    // 1e-3 is the only positive y below 1 across the traces, so on a log Y axis SmallestYgt0
    // reports it.
    b->y.set(0, 1e-3);
    g->setYScaleType(1);
    EXPECT_EQ(g->SmallestYgt0(), 1e-3);
    // Growing a's column detaches it as well. a now has 4 values while depth keeps 3.
    a->y.push_back(-13);
    EXPECT_EQ(a->y.size(), 4);
    EXPECT_EQ(depth.size(), 3);
    // depth's 3 values against a single x is a length mismatch, so PlotValues refuses just as Plot
    // does.
    EXPECT_EQ(g->PlotValues(std::vector<double>{1}, depth), nullptr);
}

TEST(Graph, StemPlotWidensYToZero)
{
    struct Case { std::vector<double> y; double minY, maxY; };
    // Refit -> 1..3 (MinY > 0 -> 0); -3..-1 (MaxY < 0 -> 0); -1..1 stays.
    const Case cases[] = {{{1, 2, 3}, 0, 3}, {{-1, -2, -3}, -3, 0}, {{-1, 1}, -1, 1}};
    for (const auto &c : cases) {
        auto g = Graph::Create(nullptr);
        auto t = g->StemPlot(c.y);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->Stem);
        EXPECT_TRUE(t->MarkerSolid);
        EXPECT_EQ(t->MarkerStyle, Trace::Circle);
        EXPECT_EQ(t->LineStyle, Trace::NoLine);
        EXPECT_EQ(g->MinY(), c.minY);
        EXPECT_EQ(g->MaxY(), c.maxY);
        // The refit also re-ticks Y, so the first and last ticks equal the widened limits.
        EXPECT_EQ(g->YTick().front(), c.minY);
        EXPECT_EQ(g->YTick().back(), c.maxY);
    }
}

TEST(Graph, LimitSettersAndSetLimits)
{
    auto g = Graph::Create(nullptr);
    const auto ticks = g->XTick();
    g->setMinX(5);
    EXPECT_EQ(g->MinX(), 5);
    EXPECT_EQ(g->XTick(), ticks); // plain store, no re-tick

    // Unlike the single setters, SetLimits re-ticks. Eleven ticks over 0..10 put XTick(1) at 1,
    // and over 0..100 they put YTick(10) at 100.
    g->SetLimits(0, 10, 0, 100);
    EXPECT_EQ(g->Limits(), (std::vector<double>{0, 10, 0, 100}));
    EXPECT_EQ(g->XTick(1), 1);
    EXPECT_EQ(g->YTick(10), 100);

    // A limits vector without exactly four values is ignored, and the previous limits stay.
    g->setLimits({1, 2, 3});
    EXPECT_EQ(g->Limits(), (std::vector<double>{0, 10, 0, 100}));
    // Four values are stored as MinX, MaxX, MinY, MaxY, and the ticks are redone, so XTick(0)
    // becomes 7.
    g->setLimits({7, 8, 9, 10});
    EXPECT_EQ(g->Limits(), (std::vector<double>{7, 8, 9, 10}));
    EXPECT_EQ(g->XTick(0), 7);
}

TEST(Graph, ScaleTypeSettersStoreOnlyZeroOrOneAndRefit)
{
    Figure fig;
    fig.Initialize();
    auto g = fig.Graph(0);
    std::vector<std::int64_t> axes;
    // The figure's AutoScale event reports each axis a refit touches: 0 for X and 1 for Y.
    fig.Events.AutoScale = [&](Figure &, const std::shared_ptr<Graph> &, std::int64_t axis) { axes.push_back(axis); };
    // Only 0 (linear) and 1 (log) are stored. Both 2 and -1 leave the type at 0.
    g->setXScaleType(2);
    EXPECT_EQ(g->XScaleType(), 0);
    g->setXScaleType(-1);
    EXPECT_EQ(g->XScaleType(), 0);
    g->setXScaleType(1);
    EXPECT_EQ(g->XScaleType(), 1);
    // Switching to log while the limits are -1..1 and there are no traces gives X the limits
    // 1..10.
    EXPECT_EQ(g->MinX(), 1);
    EXPECT_EQ(g->MaxX(), 10);
    EXPECT_TRUE(axes.empty()); // no traces: no report

    g->Plot({2, 300}, {1, 2}, "");
    // Adding a trace refits and reports both axes, X first.
    EXPECT_EQ(axes, (std::vector<std::int64_t>{0, 1}));
    axes.clear();
    g->setYScaleType(1);
    // Changing only the Y type refits and reports only axis 1. Y values 1..2 on a log axis give
    // 1..10.
    EXPECT_EQ(axes, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(g->MinY(), 1);
    EXPECT_EQ(g->MaxY(), 10);
}

TEST(Graph, ValueToPixelAndBack)
{
    auto g = Graph::Create(nullptr);
    g->setLeft(10);
    g->setWidth(210);
    g->setMarginLeft(30);
    g->setMarginRight(20);
    g->setTop(0);
    g->setHeight(100);
    g->setMarginTop(10);
    g->setMarginBottom(20);
    g->setMinX(0);
    g->setMaxX(1);
    g->setMinY(0);
    g->setMaxY(1);
    struct Case { double v; std::int64_t px; };
    // The box spans from Left + MarginLeft = 40 across 210 - 30 - 20 = 160 pixels, and values map
    // onto its 159 steps. So 0 gives 40, 1 gives 199, and 0.25 gives 40 + 39.75, rounded to 80.
    for (const Case &c : {Case{0, 40}, Case{1, 199}, Case{0.25, 80}})
        EXPECT_EQ(g->Value2PixelX(c.v), c.px) << c.v;
    // Y runs downwards from Top + MarginTop = 10 across 100 - 10 - 20 = 70 pixels. So 1 gives 10
    // and 0 gives 10 + 69 = 79.
    EXPECT_EQ(g->Value2PixelY(0), 79);
    EXPECT_EQ(g->Value2PixelY(1), 10);
    EXPECT_DOUBLE_EQ(g->Pixel2ValueY(79), 0);
    EXPECT_DOUBLE_EQ(g->Pixel2ValueY(10), 1);
    EXPECT_DOUBLE_EQ(g->Pixel2ValueX(199), 1);

    // Log X: 1..100 over spanX 100.
    auto l = Graph::Create(nullptr);
    l->setWidth(101);
    l->setXScaleType(1);
    l->setMinX(1);
    l->setMaxX(100);
    // log10(10) / log10(100) = 0.5 of 100 pixels, which gives 50.
    EXPECT_EQ(l->Value2PixelX(10), 50);
    EXPECT_NEAR(l->Pixel2ValueX(50), 10, 1e-12);
}

TEST(Graph, UndefinedPixelsSaturate)
{
    auto g = Graph::Create(nullptr);
    g->setWidth(100);
    g->setHeight(100);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN has no pixel, while infinite and huge values clamp to plus or minus
    // PlotConst::PixelLimit.
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelX(nan)));
    EXPECT_EQ(g->Value2PixelX(inf), PlotConst::PixelLimit);
    EXPECT_EQ(g->Value2PixelX(-inf), -PlotConst::PixelLimit);
    EXPECT_EQ(g->Value2PixelX(1e300), PlotConst::PixelLimit);
    g->setMinX(3);
    g->setMaxX(3); // equal limits
    // With MinX equal to MaxX no value maps to a pixel, and the way back returns that common
    // limit.
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelX(3)));
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelX(4)));
    EXPECT_EQ(g->Pixel2ValueX(50), 3);
    g->setYScaleType(1);
    g->setMinY(1);
    g->setMaxY(10);
    // On a log axis, values at or below 0 have no pixel.
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelY(0)));
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelY(-5)));
    g->setMinY(-1); // log axis with a limit not above 0
    // A log axis whose lower limit is not above 0 leaves every value undefined, but Pixel2ValueY
    // still yields a finite number.
    EXPECT_FALSE(PlotConst::pixelDefined(g->Value2PixelY(5)));
    EXPECT_TRUE(std::isfinite(g->Pixel2ValueY(20)));
}

TEST(Graph, HitTestBoundsAreInclusive)
{
    auto g = Graph::Create(nullptr);
    g->setLeft(10);
    g->setTop(20);
    g->setWidth(100);
    g->setHeight(50);
    g->setMarginLeft(7);
    g->setMarginTop(5);
    g->setMarginRight(3);
    g->setMarginBottom(9);
    // Contains covers Left..Left+Width and Top..Top+Height with both ends included: 10..110 by
    // 20..70.
    EXPECT_TRUE(g->Contains(110, 70));
    EXPECT_FALSE(g->Contains(111, 70));
    EXPECT_FALSE(g->Contains(110, 71));
    EXPECT_TRUE(g->Contains(10, 20));
    EXPECT_FALSE(g->Contains(9, 20));
    // BoxContains is the same rectangle less its margins, again with both ends included: 17..107
    // by 25..61.
    EXPECT_TRUE(g->BoxContains(107, 61));
    EXPECT_FALSE(g->BoxContains(108, 61));
    EXPECT_FALSE(g->BoxContains(16, 25));
    EXPECT_TRUE(g->BoxContains(17, 25));
}

TEST(Graph, InitializeKeepsLabelsScaleTypesAndMinorGrid)
{
    auto g = Graph::Create(nullptr);
    g->setXScaleType(1);
    g->MinorGrid = true;
    g->Plot({1, 2}, {3, 4}, "");
    g->setShowLegend(true);
    g->AddTextLabel("a", 1, 2);
    g->AddTextLabel("b", 1, 2);
    g->Title = "t";
    g->SelectColor = 0x123456;
    g->setMarginLeft(33);
    // Initialize drops traces, the legend, the title and the selection colour. It keeps text
    // labels, scale types, MinorGrid and margins. Log X gives limits 1..10, and linear Y gives
    // -1..1.
    g->Initialize();
    EXPECT_EQ(g->TraceCount(), 0);
    EXPECT_FALSE(g->Legend());
    EXPECT_FALSE(g->ShowLegend());
    EXPECT_EQ(g->TextLabelCount(), 2);
    EXPECT_EQ(g->XScaleType(), 1);
    EXPECT_TRUE(g->MinorGrid);
    EXPECT_EQ(g->Limits(), (std::vector<double>{1, 10, -1, 1}));
    EXPECT_TRUE(g->Title.isEmpty());
    EXPECT_EQ(g->SelectColor, 0x9FCFFFu);
    EXPECT_EQ(g->MarginLeft(), 33);

    // Any setShowLegend call after Initialize makes a new legend, even one that hides it.
    g->setShowLegend(false);
    ASSERT_TRUE(g->Legend());
    EXPECT_FALSE(g->ShowLegend());
}

TEST(Graph, ListsAreTheGraphsOwnAndIndexChecked)
{
    auto g = Graph::Create(nullptr);
    auto other = Graph::Create(nullptr);
    auto t0 = g->Plot({1, 2});
    auto t1 = g->Plot({1, 2});
    EXPECT_EQ(g->IndexOfTrace(t1), 1);
    // A trace that belongs to another graph is not found, so the index is -1.
    EXPECT_EQ(g->IndexOfTrace(other->Plot({1})), -1);
    // Traces() and TextLabels() hand out the graph's own lists, so editing them changes the counts
    // and indices directly.
    g->Traces().erase(g->Traces().begin());
    EXPECT_EQ(g->TraceCount(), 1);
    EXPECT_EQ(g->Trace(0), t1);
    // An index past the end throws VFailure, and so does any index into an empty list.
    EXPECT_THROW(g->Trace(1), VFailure);
    EXPECT_THROW(Graph::Create(nullptr)->Trace(0), VFailure);

    auto l = g->AddTextLabel("x", 0, 0);
    EXPECT_EQ(g->TextLabel(0), l);
    g->TextLabels().clear();
    EXPECT_EQ(g->TextLabelCount(), 0);
    EXPECT_THROW(g->TextLabel(0), VFailure);
    EXPECT_EQ(t0->graph(), g);
    EXPECT_EQ(l->graph(), g);
}

TEST(Graph, ScalingFactorFollowsFigureAndZeroCountsAsOne)
{
    Figure fig;
    fig.Initialize();
    auto g = fig.Graph(0);
    // A figure scaling factor of 0 is reported as 1 by the graph. Nonzero values pass through to
    // the graph, its traces and its legend.
    EXPECT_EQ(fig.ScalingFactor, 0.0f);
    EXPECT_EQ(g->ScalingFactor(), 1.0f);
    fig.ScalingFactor = 1.5f;
    EXPECT_EQ(g->ScalingFactor(), 1.5f);
    EXPECT_EQ(g->Plot({1, 2})->ScalingFactor(), 1.5f);
    EXPECT_EQ(g->Legend()->ScalingFactor(), 1.5f);
}

TEST(Graph, ObjectsWithoutGraphReportNilObject)
{
    std::shared_ptr<Trace> t;
    {
        auto g = Graph::Create(nullptr);
        t = g->Plot({1, 2});
    }
    // Once the graph that made the trace is gone, both ScalingFactor and Contains throw VFailure.
    EXPECT_THROW(t->ScalingFactor(), VFailure);
    std::int64_t index = 7;
    EXPECT_THROW(t->Contains(0, 0, index), VFailure);
}
