// Axis fitting, ticks, tick labels, tick modes and MakeRange.
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "plotlib/core/UsefulStuff.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Keeps only the labelled ticks; log axes leave most tick labels empty, so the log tests compare
// through this.
std::vector<QString> nonEmpty(const std::vector<QString> &labels)
{
    std::vector<QString> out;
    for (const auto &l : labels)
        if (!l.isEmpty())
            out.push_back(l);
    return out;
}

} // namespace

TEST(Ticks, EmptyLinearAxis)
{
    // A graph with no data is expected to show a -1..1 axis with 11 majors, tick i equal exactly
    // to -1 + i*2/10, and labels in shortest form.
    auto g = Graph::Create(nullptr);
    ASSERT_EQ(g->XTick().size(), 11u);
    EXPECT_EQ(g->XTick(0), -1);
    EXPECT_EQ(g->XTick(10), 1);
    EXPECT_EQ(g->XTick(2), -1 + 2.0 * 2 / 10);
    EXPECT_EQ(g->XTickLabel.size(), 11u);
    EXPECT_EQ(g->XTickLabel[0], "-1");
    EXPECT_EQ(g->XTickLabel, (std::vector<QString>{"-1", "-0.8", "-0.6", "-0.4", "-0.2", "0", "0.2", "0.4",
                                                   "0.6", "0.8", "1"}));
    EXPECT_NE(g->XTick(4), -0.2); // the value itself keeps its arithmetic
    // Four minors in each of the ten intervals: 10 x 4 = 40.
    EXPECT_EQ(g->XMinorTick.size(), 40u);
    EXPECT_EQ(g->YMinorTick.size(), 40u);
    // Index -1 is expected to give 0, while index 11, one past the end, throws.
    EXPECT_EQ(g->XTick(-1), 0);
    EXPECT_THROW(g->XTick(11), VFailure);
}

TEST(Ticks, LinearFitTable)
{
    struct Case { std::vector<double> v; double lo, hi, step; };
    // Each case plots the values against themselves, so X and Y fit alike; for example, 0..87
    // widens to 0..90 with ten equal steps of 9.
    const Case cases[] = {
        {{0, 87}, 0, 90, 9},
        {{1203, 1411}, 1200, 1420, 22},
        {{3, 3, 3}, 2, 4, 0.2},
        {{-0.37, 0.12}, -0.4, 0.2, 0.06},
    };
    for (const auto &c : cases) {
        auto g = Graph::Create(nullptr);
        g->Plot(c.v, c.v, "");
        EXPECT_DOUBLE_EQ(g->MinX(), c.lo);
        EXPECT_DOUBLE_EQ(g->MaxX(), c.hi);
        EXPECT_DOUBLE_EQ(g->MinY(), c.lo);
        ASSERT_EQ(g->XTick().size(), 11u);
        EXPECT_NEAR(g->XTick(1) - g->XTick(0), c.step, 1e-9);
        EXPECT_DOUBLE_EQ(g->XTick(10), g->MaxX());
    }
}

// Minors fall at 0.02, 0.04, 0.06 and 0.08, then jump to 0.12: the majors at multiples of 0.1 are
// skipped, giving 4 per interval.
TEST(Ticks, LinearMinorTicksSkipMajors)
{
    auto g = Graph::Create(nullptr);
    g->SetLimits(0, 1, 0, 1);
    ASSERT_EQ(g->XMinorTick.size(), 40u);
    EXPECT_DOUBLE_EQ(g->XMinorTick[0], 0.02);
    EXPECT_DOUBLE_EQ(g->XMinorTick[3], 0.08);
    EXPECT_DOUBLE_EQ(g->XMinorTick[4], 0.12);
    EXPECT_DOUBLE_EQ(g->XMinorTick.back(), 0.98);
}

TEST(Ticks, LogFitTable)
{
    struct Case { std::vector<double> v; double lo, hi; std::size_t ticks; };
    // Fits expand to whole decades: 0.5..200 becomes 0.1..1000, with 4 decades x 9 + 1 = 37 ticks.
    // Values of zero or below are left out, and with none positive the axis is expected to be
    // 1..10.
    const Case cases[] = {
        {{0.5, 200}, 0.1, 1000, 37},
        {{-5, 3}, 1, 100, 19},
        {{0, -1, -7}, 1, 10, 10},
        {{0, 0.02, 40}, 0.01, 100, 37},
    };
    for (const auto &c : cases) {
        auto g = Graph::Create(nullptr);
        g->setXScaleType(1);
        g->Plot(c.v, c.v, "");
        EXPECT_DOUBLE_EQ(g->MinX(), c.lo);
        EXPECT_DOUBLE_EQ(g->MaxX(), c.hi);
        EXPECT_EQ(g->XTick().size(), c.ticks);
    }
    auto g = Graph::Create(nullptr);
    g->setXScaleType(1);
    g->Plot({0.5, 200}, {1, 2}, "");
    // Only the decade ticks keep a label.
    EXPECT_EQ(nonEmpty(g->XTickLabel), (std::vector<QString>{"0.1", "1", "10", "100", "1000"}));
}

TEST(Ticks, EmptyLogAxisIsLabelledEverywhere)
{
    // A log axis with no data is expected to be 1..10, with all ten ticks labelled.
    auto g = Graph::Create(nullptr);
    g->setYScaleType(1);
    EXPECT_EQ(g->YTick(), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(nonEmpty(g->YTickLabel).size(), 10u);
}

TEST(Ticks, LogAxesXAndYRoundDecadesDifferently)
{
    struct Case { double lo, hi; std::vector<double> x, y; };
    // X ticks are expected to start at the lower limit itself (5, 6, ...), Y ticks only at the
    // next decade, 10. Y expects no ticks for 5..8 or 0.5..3, and the 1..1000 case carries no X
    // list, so it is skipped below.
    const Case cases[] = {
        {5, 300, {5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200, 300},
         {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {5, 8, {5, 6, 7, 8}, {}},
        {0.5, 3, {0.5, 0.6, 0.7, 0.8, 0.9, 1, 2, 3}, {}},
        {1, 1000, {}, {}},
    };
    for (const auto &c : cases) {
        auto g = Graph::Create(nullptr);
        g->setXScaleType(1);
        g->setYScaleType(1);
        g->SetLimits(c.lo, c.hi, c.lo, c.hi);
        if (!c.x.empty()) {
            ASSERT_EQ(g->XTick().size(), c.x.size()) << c.lo << " " << c.hi;
            for (std::size_t i = 0; i < c.x.size(); ++i)
                EXPECT_NEAR(g->XTick()[i], c.x[i], 1e-12);
            ASSERT_EQ(g->YTick().size(), c.y.size());
            for (std::size_t i = 0; i < c.y.size(); ++i)
                EXPECT_NEAR(g->YTick()[i], c.y[i], 1e-12);
        }
    }
    auto g = Graph::Create(nullptr);
    g->setXScaleType(1);
    g->setYScaleType(1);
    // X from 5 to 300 labels only 10 and 100; Y from 0.5 is expected to give 18 ticks labelled 1
    // and 10.
    g->SetLimits(5, 300, 0.5, 300);
    EXPECT_EQ(nonEmpty(g->XTickLabel), (std::vector<QString>{"10", "100"}));
    EXPECT_EQ(g->YTick().size(), 18u);
    EXPECT_EQ(nonEmpty(g->YTickLabel), (std::vector<QString>{"1", "10"}));
    // Three decades: 3 x 9 + 1 = 28 ticks.
    g->SetLimits(1, 1000, 1, 10);
    EXPECT_EQ(g->XTick().size(), 28u);
    EXPECT_EQ(nonEmpty(g->XTickLabel), (std::vector<QString>{"1", "10", "100", "1000"}));
}

TEST(Ticks, LogAxisTakesSmallestPositiveValueForLowerLimitZero)
{
    // A lower limit of zero on a log axis is replaced by the smallest positive value plotted, 2.
    // That gives ticks 2..9, 10..90 and 100: 8 + 9 + 1 = 18.
    auto g = Graph::Create(nullptr);
    g->setXScaleType(1);
    g->Plot({2, 50}, {1, 2}, "");
    g->setMinX(0);
    g->setMaxX(100);
    g->AutoTickX();
    EXPECT_EQ(g->MinX(), 2);
    EXPECT_EQ(g->XTick().size(), 18u);

    // No positive value below the upper limit: lower limit = upper, no ticks.
    auto h = Graph::Create(nullptr);
    h->setXScaleType(1);
    h->setMinX(0);
    h->setMaxX(100);
    // The labels are captured before re-ticking, so the check can show that a fit with no ticks
    // leaves them untouched.
    const auto labels = h->XTickLabel;
    h->AutoTickX();
    EXPECT_EQ(h->MinX(), 100);
    EXPECT_TRUE(h->XTick().empty());
    EXPECT_EQ(h->XTickLabel, labels);
}

TEST(Ticks, UntickableLinearAxisKeepsLabelsAndMinors)
{
    // Equal limits 3..3 yield no ticks, yet the default axis's labels and minors are expected to
    // stay as they were.
    auto g = Graph::Create(nullptr);
    const auto labels = g->XTickLabel;
    const auto minors = g->XMinorTick;
    g->setMinX(3);
    g->setMaxX(3);
    g->AutoTickX();
    EXPECT_TRUE(g->XTick().empty());
    EXPECT_EQ(g->XTickLabel, labels);
    EXPECT_EQ(g->XMinorTick, minors);
}

TEST(Ticks, AssignedLogTicksLabelDecadesFromTwelve)
{
    // Eleven assigned ticks keep every label. At twelve, only the decades 1 and 10 are labelled,
    // though the label list still has twelve entries.
    auto g = Graph::Create(nullptr);
    g->setXScaleType(1);
    std::vector<double> eleven{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
    g->setXTick(eleven);
    EXPECT_EQ(nonEmpty(g->XTickLabel).size(), 11u);
    eleven.push_back(30);
    g->setXTick(eleven);
    EXPECT_EQ(g->XTickLabel.size(), 12u);
    EXPECT_EQ(nonEmpty(g->XTickLabel), (std::vector<QString>{"1", "10"}));
}

TEST(Ticks, LabelFormat)
{
    auto g = Graph::Create(nullptr);
    g->XTickLabelFormat = "#####0.000";
    g->setXTick({0.5, 2});
    EXPECT_EQ(g->XTickLabel, (std::vector<QString>{"0.500", "2.000"}));
    g->XTickLabelFormat.clear();
    g->setXTick({0.5, 2});
    EXPECT_EQ(g->XTickLabel, (std::vector<QString>{"0.5", "2"}));
    // Rounding noise: sixths of 0.6, and a zero that is not quite zero.
    g->setXTick({0.6 * 1 / 6, -0.3 + 0.6 * 5 / 10 + 1e-17, 0.3, 1e-300, 123456.789012345});
    // Noise such as 1e-17, or 1e-300 beside larger ticks, is expected to print as 0; a long value
    // keeps six decimals.
    EXPECT_EQ(g->XTickLabel, (std::vector<QString>{"0.1", "0", "0.3", "0", "123456.789012"}));
    // When every tick is that tiny, the labels are expected to follow NumberText::str instead of
    // showing 0.
    g->setXTick({1e-300, 2e-300});
    EXPECT_EQ(g->XTickLabel, (std::vector<QString>{NumberText::str(1e-300), NumberText::str(2e-300)}));
}

TEST(Ticks, TickModes)
{
    auto g = Graph::Create(nullptr);
    // X in sixths over 0..0.6: 7 majors spaced 0.1, and 4 minors per interval, 6 x 4 = 24.
    g->setTickMode({true, false});
    g->SetLimits(0, 0.6, 0, 1);
    ASSERT_EQ(g->XTick().size(), 7u);
    EXPECT_NEAR(g->XTick(1), 0.1, 1e-15);
    EXPECT_EQ(g->XMinorTick.size(), 24u);
    EXPECT_DOUBLE_EQ(g->XMinorTick[0], 0.02);
    EXPECT_EQ(g->YTick().size(), 11u); // Y unaffected by xSixths alone
    EXPECT_EQ(g->YMinorTick.size(), 40u);

    g->setTickMode({false, true});
    // Y over -5000..-4000: 21 majors spaced 50. The 41 minors are expected to begin with 0.0, then
    // -4980, and to skip majors such as -4900.
    g->SetLimits(0, 1, -5000, -4000);
    ASSERT_EQ(g->YTick().size(), 21u);
    EXPECT_DOUBLE_EQ(g->YTick(1) - g->YTick(0), 50);
    ASSERT_EQ(g->YMinorTick.size(), 41u);
    EXPECT_EQ(g->YMinorTick[0], 0.0);
    EXPECT_DOUBLE_EQ(g->YMinorTick[1], -4980);
    EXPECT_DOUBLE_EQ(g->YMinorTick[4], -4920);
    EXPECT_DOUBLE_EQ(g->YMinorTick[5], -4880);
    EXPECT_EQ(g->XTick().size(), 11u);

    g->setTickMode({true, true});
    // With both modes on, re-ticking Y is expected to leave the minor list as just {0.0}.
    g->AutoTickY();
    EXPECT_EQ(g->YMinorTick, (std::vector<double>{0.0}));

    // Log axes tick by decades whatever the mode.
    g->setYScaleType(1);
    EXPECT_EQ(g->YTick().size(), 10u);
}

TEST(Ticks, TickModeScopeRestoresAlsoOnFailure)
{
    // The figure scope sets the Y mode on both graphs and the inner scope overrides g0. After the
    // block, both graphs are back to the default TickMode, and so is g0 when a throw leaves a
    // scope early.
    Figure fig;
    fig.Initialize(1);
    auto g0 = fig.Graph(0);
    auto g1 = fig.Graph(1);
    {
        TickModeScope yMode(fig, {false, true});
        TickModeScope xMode(g0, {true, true});
        EXPECT_EQ(g0->tickMode(), (TickMode{true, true}));
        EXPECT_EQ(g1->tickMode(), (TickMode{false, true}));
    }
    EXPECT_EQ(g0->tickMode(), TickMode{});
    EXPECT_EQ(g1->tickMode(), TickMode{});
    try {
        TickModeScope s(g0, {true, false});
        throw VFailure(VFailure::Kind::Other, "boom");
    } catch (const VFailure &) {
    }
    EXPECT_EQ(g0->tickMode(), TickMode{});
}

TEST(Ticks, FitIgnoresNonFiniteValuesAndHiddenTracesCount)
{
    const double nan = std::nan("");
    // NaN and infinite X values are left out of the fit, giving 1..5. A hidden trace still counts,
    // so max Y stays 1 rather than 0.5.
    auto g = Graph::Create(nullptr);
    g->Plot({nan, 1, 5, INFINITY}, {nan, 2, 3, 4}, "");
    EXPECT_DOUBLE_EQ(g->MinX(), 1);
    EXPECT_DOUBLE_EQ(g->MaxX(), 5);
    auto h = Graph::Create(nullptr);
    h->Plot({0, 1}, {0, 1}, "");
    h->Trace(0)->Visible = false;
    h->Plot({0, 1}, {0, 0.5}, "");
    EXPECT_DOUBLE_EQ(h->MaxY(), 1);
}

TEST(MakeRange, Table)
{
    struct Case { double a, b, s; std::vector<double> want; };
    // Expected: equal ends give both ends; a step pointing the wrong way gives nothing; 0..0.3 by
    // 0.1 gives three values; a negative step counts down; a NaN end gives nothing.
    const Case cases[] = {
        {5, 5, 0, {5, 5}},
        {10, 0, 1, {}},
        {0, 10, 2.5, {0, 2.5, 5, 7.5, 10}},
        {0, 0.3, 0.1, {0, 0.1, 0.2}},
        {10, 0, -2.5, {10, 7.5, 5, 2.5, 0}},
        {0, std::nan(""), 1, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UsefulStuff::MakeRange(c.a, c.b, c.s), c.want) << c.a << " " << c.b << " " << c.s;
    // Over 0..1 by 0.1 the last value must be exactly 1, and element 3 exactly 0.1*3.
    const auto eleven = UsefulStuff::MakeRange(0, 1, 0.1);
    ASSERT_EQ(eleven.size(), 11u);
    EXPECT_EQ(eleven.back(), 1);
    EXPECT_EQ(eleven[3], 0.1 * 3);
    // Too many steps (1e12 of them), an infinite end, or a step of 1e-300 over 0..1 are each
    // expected to throw VFailure.
    EXPECT_THROW(UsefulStuff::MakeRange(0, 1e12, 1), VFailure);
    EXPECT_THROW(UsefulStuff::MakeRange(0, INFINITY, 1), VFailure);
    EXPECT_THROW(UsefulStuff::MakeRange(0, 1, 1e-300), VFailure);
}
