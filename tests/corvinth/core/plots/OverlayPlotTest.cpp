#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/plots/FigureColors.h"
#include "corvinth/core/plots/OverlayPlot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using corvinth::FigureColors;
using corvinth::OverlayPlot;

namespace {

struct Series
{
    std::vector<double> t, v;
};

Series days(std::vector<double> v)
{
    Series s;
    s.v = std::move(v);
    for (std::size_t i = 0; i < s.v.size(); ++i)
        s.t.push_back(double(i));
    return s;
}

OverlayPlot::Side side(const Series &s, const char *well, const char *column)
{
    OverlayPlot::Side d;
    d.wellTicked = d.columnTicked = true;
    d.wellName = QString::fromLatin1(well);
    d.columnName = QString::fromLatin1(column);
    d.t = s.t.data();
    d.v = s.v.data();
    d.count = static_cast<std::int64_t>(s.v.size());
    return d;
}

// Oil production of well A (10..70) and of well B (1..7) 100 days later:
// the fit of both differs from the reference's own. The request points into
// the series, so it lives no longer than the pair.
struct LaterNormalised
{
    Series ref = days({10, 20, 30, 40, 50, 60, 70});
    Series nor = later(days({1, 2, 3, 4, 5, 6, 7}), 100);

    OverlayPlot::Request request() const
    {
        OverlayPlot::Request rq;
        rq.reference = side(ref, "A", "Oil Prod");
        rq.normalised = side(nor, "B", "Oil Prod");
        return rq;
    }

    static Series later(Series s, double by)
    {
        for (double &t : s.t)
            t += by;
        return s;
    }
};

} // namespace

// Reference 1, 2, 3: mean 6 / 2 = 3 (the last index, not the count).
// Normalised 0, 2, ..., 10: mean 30 / 5 = 6, ratio 0.5, pivot sample 5.
TEST(OverlayPlot, MeansPivotFactorAndShift)
{
    const Series ref = days({1, 2, 3});
    const Series nor = days({0, 2, 4, 6, 8, 10});
    struct Case
    {
        double scale, shift;
        std::vector<double> expected;
    } cases[] = {
        {1, 0, {0, 1, 2, 3, 4, 5}},
        {2, 0, {-5, -3, -1, 1, 3, 5}},
        {2, 3, {-2, 0, 2, 4, 6, 8}},
        {1, 3, {3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases) {
        OverlayPlot::Request rq;
        rq.reference = side(ref, "A", "Oil Prod");
        rq.normalised = side(nor, "B", "Water Prod");
        rq.scale = c.scale;
        rq.shift = c.shift;
        const auto r = OverlayPlot::build(rq);
        ASSERT_TRUE(r.normalised) << c.scale << " " << c.shift;
        EXPECT_EQ(r.normalised->y, c.expected) << c.scale << " " << c.shift;
        EXPECT_EQ(r.reference->y, ref.v);
    }

    OverlayPlot::Request flat;
    const Series tens = days({10, 10, 10, 10, 10, 10});
    flat.reference = side(ref, "A", "Oil Prod");
    flat.normalised = side(tens, "B", "Water Prod");
    EXPECT_EQ(OverlayPlot::build(flat).normalised->y, std::vector<double>(6, 2.5));
}

// Forward plots as specified; reverse plots put both wells on the forward
// plot's calendar (the start-date offset changes sign with the roles).
TEST(OverlayPlot, DayOffsetsForwardAndReverse)
{
    const Series a = days({1, 2, 3, 4, 5, 6, 7});
    const Series b = days({2, 2, 3, 3, 4, 4, 5});
    struct Case
    {
        bool reverse;
        std::int64_t intDays;
        double refOffset, norOffset;
    } cases[] = {
        {false, 4, 0, 14},  {false, -4, 4, 10},
        {true, 4, 4, -10},  {true, -4, 0, -6},
    };
    for (const Case &c : cases) {
        OverlayPlot::Request rq;
        rq.reverse = c.reverse;
        rq.intDays = c.intDays;
        rq.interDelay = 10;
        rq.reference = side(a, "A", "Oil Prod");
        rq.normalised = side(b, "B", "Oil Prod");
        const auto r = OverlayPlot::build(rq);
        for (std::size_t s = 0; s < a.t.size(); ++s) {
            EXPECT_EQ(r.reference->x[s], a.t[s] + c.refOffset) << c.reverse << " " << c.intDays;
            EXPECT_EQ(r.normalised->x[s], b.t[s] + c.norOffset) << c.reverse << " " << c.intDays;
        }
    }
}

TEST(OverlayPlot, TraceNamesAndYLabel)
{
    const Series a = days({1, 2, 3, 4, 5, 6});
    OverlayPlot::Request forward;
    forward.reference = side(a, "A", "Oil Prod");
    forward.normalised = side(a, "B", "Water Prod");
    forward.yLabel = QStringLiteral("Y-Data");
    auto r = OverlayPlot::build(forward);
    EXPECT_EQ(r.reference->name, QStringLiteral("A: Oil Prod"));
    EXPECT_EQ(r.normalised->name, QStringLiteral("B: Norm-Water Prod"));
    EXPECT_EQ(r.yLabel, QStringLiteral("Oil Prod & Norm-Water Prod"));

    OverlayPlot::Request reverse = forward;
    reverse.reverse = true;
    reverse.reference = side(a, "B", "Water Prod");
    reverse.normalised = side(a, "A", "Oil Prod");
    r = OverlayPlot::build(reverse);
    EXPECT_EQ(r.reference->name, QStringLiteral("B: Water Prod"));
    EXPECT_EQ(r.normalised->name, QStringLiteral("A: Norm-Oil Prod"));
    EXPECT_EQ(r.yLabel, QStringLiteral("Water Prod & Norm-Oil Prod"));

    // No well ticked on either side: nothing drawn, label kept, empty fit.
    OverlayPlot::Request none;
    none.yLabel = QStringLiteral("Y-Data");
    r = OverlayPlot::build(none);
    EXPECT_FALSE(r.reference);
    EXPECT_FALSE(r.normalised);
    EXPECT_EQ(r.yLabel, QStringLiteral("Y-Data"));
    EXPECT_EQ(r.limits, (OverlayPlot::Limits{-1, 1, -1, 1}));
}

// With a change flag set the stored limits win whatever the data; with none
// the fit of both traces, widened by the reference's own fit. A reference
// alone keeps its own fit also with the flags set.
TEST(OverlayPlot, StoredOrFittedLimits)
{
    const LaterNormalised pair;
    OverlayPlot::Request rq = pair.request();
    rq.stored = {3, 77, -5, 500};

    rq.keepStoredLimits = true;
    auto r = OverlayPlot::build(rq);
    EXPECT_EQ(r.limits, rq.stored);
    ASSERT_TRUE(r.referenceFit);
    EXPECT_EQ(*r.referenceFit, (OverlayPlot::Limits{0, 6, 10, 70}));

    rq.keepStoredLimits = false;
    r = OverlayPlot::build(rq);
    const OverlayPlot::Limits both = OverlayPlot::fit({&*r.reference, &*r.normalised});
    EXPECT_EQ(r.limits, both);
    EXPECT_EQ(r.limits.minX, 0);
    EXPECT_EQ(r.limits.maxX, 110);

    // Reference alone: its fit, stored limits ignored; the recorded fit
    // starts the x axis at 0 at the latest.
    OverlayPlot::Request alone;
    Series late = days({5, 6, 7});
    for (double &t : late.t)
        t += 50;
    alone.reference = side(late, "A", "THP");
    alone.keepStoredLimits = true;
    alone.stored = {3, 77, -5, 500};
    r = OverlayPlot::build(alone);
    EXPECT_EQ(r.limits, (OverlayPlot::Limits{50, 52, 5, 7}));
    EXPECT_EQ(r.referenceFit->minX, 0);
}

// A plot that showed no series before (placeholder lines, or a plot that
// could not be formed) is fitted to its data although a change flag is set:
// its stored limits are the empty plot's. Limits the engineer typed stay in
// every case, the others follow the rule; but a fitted limit never meets or
// crosses a typed one: that axis is fitted whole and forgets what was typed,
// as it is where limits kept from before meet or cross. Stored limits (a
// change flag on a formed plot) are kept as the graph showed them.
TEST(OverlayPlot, NewlyFormedPlotsFitAndTypedLimitsStay)
{
    const LaterNormalised pair;
    OverlayPlot::Request rq = pair.request();
    rq.stored = {-1, 1, -1, 1};
    rq.keepStoredLimits = true;
    rq.wasFormed = false;
    const OverlayPlot::Result fitted = OverlayPlot::build(rq);
    EXPECT_EQ(fitted.limits, OverlayPlot::fit({&*fitted.reference, &*fitted.normalised}));
    EXPECT_EQ(fitted.limits, (OverlayPlot::Limits{0, 110, 0, 70}));

    using Slots = corvinth::PlotSlots;
    const OverlayPlot::Limits typed{-7, 1000, 2, 90};
    const struct
    {
        bool wasFormed, keepStored;
        unsigned bits;
        OverlayPlot::Limits typed, expected;
        unsigned kept; // the typed bits that stay
    } cases[] = {
        {false, true, Slots::MaxXBit, typed, {0, 1000, 0, 70}, Slots::MaxXBit},
        {false, false, Slots::YBits, typed, {0, 110, 2, 90}, Slots::YBits},
        {true, false, Slots::MinXBit, typed, {-7, 110, 0, 70}, Slots::MinXBit},
        {true, true, Slots::MaxYBit, typed, {-7, 1000, 2, 90}, Slots::MaxYBit}, // all stored
        // A typed limit the fit of the other limit meets or crosses.
        {false, true, Slots::MinXBit, {500, 1, -1, 1}, {0, 110, 0, 70}, 0},
        {false, true, Slots::MaxXBit, {-1, -5, -1, 1}, {0, 110, 0, 70}, 0},
        {false, false, Slots::MinYBit, {-1, 1, 70, 1}, {0, 110, 0, 70}, 0},
        {false, false, Slots::MaxYBit, {-1, 1, -1, 0}, {0, 110, 0, 70}, 0},
        {true, false, Slots::MaxYBit | Slots::MinXBit, {-7, 1, -1, -5}, {-7, 110, 0, 70}, Slots::MinXBit},
        // Both typed: kept as typed where they leave the axis open.
        {false, false, Slots::YBits, {-1, 1, 2, 90}, {0, 110, 2, 90}, Slots::YBits},
        // Stored limits of a formed plot are the graph's: kept as they are.
        {true, true, Slots::MaxYBit, {-7, 1000, 2100, 2500}, {-7, 1000, 2100, 2500}, Slots::MaxYBit},
        // Limits that meet or cross (typed and not committed, or read from an
        // older file) would show no ticks and no data: that axis is fitted
        // whole, whether the limits were typed, stored or both.
        {false, false, Slots::YBits, {-1, 1, 90, 2}, {0, 110, 0, 70}, 0},
        {true, true, Slots::MaxYBit, {-7, 1000, 2100, 5}, {-7, 1000, 0, 70}, 0},
        {true, true, Slots::MinXBit | Slots::MaxYBit, {500, 500, 2, 90}, {0, 110, 2, 90}, Slots::MaxYBit},
        {true, true, 0, {-7, -8, 2, 90}, {0, 110, 2, 90}, 0},
    };
    for (const auto &c : cases) {
        OverlayPlot::Request q = rq;
        q.stored = c.typed;
        q.wasFormed = c.wasFormed;
        q.keepStoredLimits = c.keepStored;
        q.typedLimits = c.bits;
        const OverlayPlot::Result r = OverlayPlot::build(q);
        EXPECT_EQ(r.limits, c.expected) << c.wasFormed << c.keepStored << c.bits << " " << c.typed.minY;
        EXPECT_EQ(r.typedLimits, c.kept) << c.wasFormed << c.keepStored << c.bits << " " << c.typed.minY;
    }
    // An empty plot shows the typed limits too.
    OverlayPlot::Request empty;
    empty.stored = typed;
    empty.typedLimits = Slots::LimitBits;
    EXPECT_EQ(OverlayPlot::build(empty).limits, typed);
    // Crossed on an empty plot: that axis takes the empty plot's limits.
    empty.stored = {-7, 1000, 90, 2};
    const OverlayPlot::Result crossed = OverlayPlot::build(empty);
    EXPECT_EQ(crossed.limits, (OverlayPlot::Limits{-7, 1000, OverlayPlot::fit({}).minY, OverlayPlot::fit({}).maxY}));
    EXPECT_EQ(crossed.typedLimits, Slots::XBits);
}

// Series too short for the means or the pivot, or a normalised mean of 0,
// give an empty plot with finite limits instead of infinite or NaN values,
// labelled from the choices as a formed plot is.
TEST(OverlayPlot, SeriesThatCannotBeNormalisedGiveAnEmptyPlot)
{
    const Series six = days({1, 2, 3, 4, 5, 6});
    const Series five = days({1, 2, 3, 4, 5});
    const Series one = days({4});
    const Series zeros = days({0, 0, 0, 0, 0, 0});
    struct Case
    {
        const Series *ref, *nor;
    } cases[] = {{&six, &five}, {&one, &six}, {&six, &zeros}, {&six, &one}};
    for (const Case &c : cases) {
        OverlayPlot::Request rq;
        rq.reference = side(*c.ref, "A", "Oil Prod");
        rq.normalised = side(*c.nor, "B", "WCut");
        rq.yLabel = QStringLiteral("BHP & Norm-BHP");
        const auto r = OverlayPlot::build(rq);
        EXPECT_TRUE(r.notFormed);
        EXPECT_EQ(r.yLabel, QStringLiteral("Oil Prod & Norm-WCut"));
        EXPECT_FALSE(r.reference);
        EXPECT_FALSE(r.normalised);
        for (double v : {r.limits.minX, r.limits.maxX, r.limits.minY, r.limits.maxY})
            EXPECT_TRUE(std::isfinite(v));
    }
    // A reference column of zeros is a fine reference: the normalised trace is 0.
    OverlayPlot::Request rq;
    rq.reference = side(zeros, "A", "Oil Prod");
    rq.normalised = side(six, "B", "Oil Prod");
    const auto r = OverlayPlot::build(rq);
    ASSERT_TRUE(r.normalised);
    EXPECT_EQ(r.normalised->y, std::vector<double>(6, 0.0));
}

// The y-axis label follows the plot's choices; a label left by an earlier
// rebuild (or a workspace) is never built upon. A typed label stays.
TEST(OverlayPlot, YLabelFromTheChoicesOnly)
{
    const Series six = days({1, 2, 3, 4, 5, 6});
    struct Case
    {
        bool reference, normalised;
        const char *before, *after;
        bool typed;
    } cases[] = {
        {true, true, "Y-Data", "Oil Prod & Norm-Water Prod", false},
        {true, true, "Oil Prod & Norm-Water Prod", "Oil Prod & Norm-Water Prod", false},
        {false, true, "Y-Data", "Norm-Water Prod", false},
        {false, true, "Y-Data & Norm-Water Prod", "Norm-Water Prod", false},
        {false, true, "Norm-Water Prod", "Norm-Water Prod", false},
        {true, false, "Y-Data", "Oil Prod", false},
        {false, false, "Y-Data", "Y-Data", false},
        // A label the engineer typed stays, formed plot or not.
        {true, true, "Pressure (psi)", "Pressure (psi)", true},
        {false, true, "Pressure (psi)", "Pressure (psi)", true},
        {false, false, "", "", true},
    };
    for (const Case &c : cases) {
        OverlayPlot::Request rq;
        if (c.reference)
            rq.reference = side(six, "A", "Oil Prod");
        if (c.normalised)
            rq.normalised = side(six, "B", "Water Prod");
        rq.yLabelTyped = c.typed;
        rq.yLabel = QString::fromUtf8(c.before);
        // Rebuilt three times, each from the label the one before left.
        for (int k = 0; k < 3; ++k)
            rq.yLabel = OverlayPlot::build(rq).yLabel;
        EXPECT_EQ(rq.yLabel, QString::fromUtf8(c.after)) << c.before;
    }
}

TEST(OverlayPlot, GroupChoice)
{
    struct Case
    {
        std::int64_t current;
        bool delay;
        double maxX0, maxX2;
        bool two;
        bool g0, g1;
        std::int64_t forward;
    } cases[] = {
        {1, false, 100, 100, true, true, false, 0},
        {2, false, 100, 100, true, false, true, 2},
        {3, false, 100, 100, true, false, true, 2},
        {0, true, 100, 100, true, true, true, 0},
        {0, true, 100, 1, true, true, false, 0},   // exactly 1 does not count
        {0, true, 100, 100, false, true, false, 0}, // one group shown
        {3, true, 0.5, 100, true, false, true, 2},
        {3, true, 1.0000001, 100, true, true, true, 2},
    };
    for (const Case &c : cases) {
        const auto g = OverlayPlot::groupsToRebuild(c.current, c.delay, c.maxX0, c.maxX2, c.two);
        EXPECT_EQ(g.group0, c.g0) << c.current << " " << c.delay << " " << c.maxX0 << " " << c.maxX2;
        EXPECT_EQ(g.group1, c.g1) << c.current << " " << c.delay << " " << c.maxX0 << " " << c.maxX2;
        EXPECT_EQ(g.forwardPlot, c.forward);
    }
}

TEST(FigureColors, LightAndDarkSchemes)
{
    const FigureColors light = FigureColors::scheme(false, 0x123456, 0x3399FF);
    EXPECT_EQ(light.background, 0xC0C0C0u);
    EXPECT_EQ(light.frame, 0x000000u);
    EXPECT_EQ(light.box, 0xFFFFFFu);
    EXPECT_EQ(light.grid, 0xC0C0C0u);
    EXPECT_EQ(light.minorGrid, 0x808080u);
    EXPECT_EQ(light.text, 0x000000u);
    EXPECT_EQ(light.legendBox, 0xFFFFFFu);
    EXPECT_EQ(light.select, 0x3399FFu);

    const FigureColors dark = FigureColors::scheme(true, 0x202020, 0x3399FF);
    EXPECT_EQ(dark.background, 0x202020u);
    EXPECT_EQ(dark.frame, 0xFFFFFFu);
    EXPECT_EQ(dark.box, 0x1C1C1Cu);
    EXPECT_EQ(dark.boxFrame, 0xFFFFFFu);
    EXPECT_EQ(dark.grid, 0x808080u);
    EXPECT_EQ(dark.minorGrid, 0xC0C0C0u);
    EXPECT_EQ(dark.text, 0xFFFFFFu);
    EXPECT_EQ(dark.legendBox, 0x1C1C1Cu);
    EXPECT_EQ(dark.legendFrame, 0xFFFFFFu);
    EXPECT_EQ(dark.legendText, 0xFFFFFFu);
    EXPECT_EQ(dark.labelText, 0xFFFFFFu);
    EXPECT_EQ(dark.select, 0x3399FFu);
}

// Black, or nearly, is white in the dark table and comes back black in the
// light one; the palette's blue is a lighter blue in the dark; every other
// colour is kept in both.
TEST(FigureColors, TraceColoursOfTheTwoTables)
{
    const struct
    {
        PlotColor colour, dark, light;
    } cases[] = {
        {0x000000, 0xFFFFFF, 0x000000}, // the reference trace
        {0x202020, 0xFFFFFF, 0x202020},
        {0x301A00, 0xFFFFFF, 0x301A00},
        {0xFFFFFF, 0xFFFFFF, 0x000000}, // a reference trace of the dark table
        {0x0000FF, FigureColors::DarkBlue, 0x0000FF}, // the palette's first colour, dim on the dark box
        {FigureColors::DarkBlue, FigureColors::DarkBlue, 0x0000FF},
        {0x00CC00, 0x00CC00, 0x00CC00},
        {0xDDDD00, 0xDDDD00, 0xDDDD00},
        {0x404040, 0x404040, 0x404040},
        {0x2080C0, 0x2080C0, 0x2080C0},
        {0xFF000000, 0xFFFFFF, 0x000000}, // bits above the 24 of a colour are ignored
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FigureColors::traceColor(c.colour, true), c.dark) << std::hex << c.colour;
        EXPECT_EQ(FigureColors::traceColor(c.colour, false), c.light) << std::hex << c.colour;
        // Switching back and forth settles.
        const PlotColor there = FigureColors::traceColor(c.colour, true);
        EXPECT_EQ(FigureColors::traceColor(FigureColors::traceColor(there, false), true), there);
    }
}
