// Legend placement and cut-off, and text label placement, on a recording
// surface (text width 0.5 x size per character, height 1.2 x size).
#include "tests/plotlib/ui/RecordingSurface.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include "platform/core/VFailure.h"

#include <gtest/gtest.h>

namespace {

// Builds a graph with a given number of traces, each named "abc", and a box at 100, 50 of 301 x
// 201 with the legend shown.
std::shared_ptr<Graph> legendGraph(int traces)
{
    auto g = Graph::Create(nullptr);
    for (int i = 0; i < traces; ++i)
        g->Plot({1, 2})->DisplayName = "abc";
    g->BoxDimensions = {100, 50, 301, 201};
    g->setShowLegend(true);
    return g;
}

} // namespace

TEST(Legend, LocationsTable)
{
    // T = 16 (3 chars x 5.5), w = 15 + 16 + 36 = 67, r = 13, h = 2 x 13 + 10 = 36.
    struct Case { std::int64_t loc; double x, y; };
    // The first entry traces as x = 100 + 301 - 67 - 5 = 329 and y = 50 + 5. Location 2 gives y =
    // 50 + 201 - 5 - 36 = 210. Location 4 gives x = 100 + (301 - 67) / 2 = 217. Location 6 gives y
    // = 50 + (201 - 36) / 2 = 132.5, which becomes 132. Locations outside 0..7 (8, -1 and 100)
    // fall back to 0.
    const Case cases[] = {{0, 329, 55}, {1, 105, 55}, {2, 329, 210}, {3, 105, 210},
                          {4, 217, 55}, {5, 217, 210}, {6, 329, 132}, {7, 105, 132},
                          {8, 329, 55}, {-1, 329, 55}, {100, 329, 55}};
    for (const auto &c : cases) {
        auto g = legendGraph(2);
        g->Legend()->setLocation(c.loc);
        RecordingSurface s;
        g->Legend()->Draw(&s);
        const auto fill = s.of("fillrect");
        ASSERT_EQ(fill.size(), 1u);
        EXPECT_EQ(fill[0].a, (std::vector<double>{c.x, c.y, 67, 36})) << "location " << c.loc;
        EXPECT_EQ(fill[0].color, 0xFFFFFFu);
        // The frame is drawn in black over the same rectangle as the white fill.
        EXPECT_EQ(s.of("rect")[0].a, fill[0].a);
        EXPECT_EQ(s.of("rect")[0].color, 0x000000u);
    }
}

TEST(Legend, RowsNamesAndSamples)
{
    auto g = legendGraph(2);
    g->Trace(0)->DisplayName = "a";
    g->Trace(0)->MarkerStyle = Trace::Plus;
    g->Trace(1)->LineWidth = 2;
    g->Trace(0)->Selected = true; // the legend does not show the selection
    RecordingSurface s;
    g->Legend()->Draw(&s);
    // x = 329, y = 55, p = 5, T = 16, r = 13.
    const auto texts = s.of("text");
    ASSERT_EQ(texts.size(), 2u);
    // Names are right-aligned in the name column of width T. One character is 5.5 wide at size 11,
    // so "a" starts at 334 + 16 - 5.5. Each row's baseline sits r = 13 lower than the one before.
    EXPECT_EQ(texts[0].text, "a");
    EXPECT_EQ(texts[0].a, (std::vector<double>{334 + 16 - 5.5, 55 + 13, 67, 1}));
    EXPECT_EQ(texts[1].a, (std::vector<double>{334 + 16 - 16.5, 55 + 26, 67, 1}));
    EXPECT_EQ(texts[0].size, 11);
    const auto l = s.of("line");
    // Row 0: plus marker at (355 + 18, 68 - 6), then the sample line.
    ASSERT_EQ(l.size(), 4u);
    // The plus marker's vertical stroke is centred on the sample line: 373, 62 plus or minus 3.
    EXPECT_EQ(l[0].a, (std::vector<double>{373, 59, 373, 65}));
    EXPECT_EQ(l[2].a, (std::vector<double>{355, 62, 391, 62}));
    EXPECT_EQ(l[2].color, g->Trace(0)->LineColor);
    EXPECT_EQ(l[2].pen, 1);
    // Row 1: pen 2 shifts its sample one pixel.
    EXPECT_EQ(l[3].a, (std::vector<double>{354, 74, 390, 74}));
    EXPECT_EQ(l[3].pen, 2);
}

// A hidden trace still widens the name column to fit its name, but it gets no row.
TEST(Legend, HiddenTracesAndEmptyGraphs)
{
    auto g = legendGraph(2);
    g->Trace(1)->DisplayName = "longer name";
    g->Trace(1)->Visible = false;
    RecordingSurface s;
    g->Legend()->Draw(&s);
    // T from the hidden trace: 11 x 5.5 = 60.5 -> 60; one row.
    EXPECT_EQ(s.of("fillrect")[0].a[2], 15 + 60 + 36);
    EXPECT_EQ(s.of("fillrect")[0].a[3], 13 + 10);

    auto e = legendGraph(0);
    s.clear();
    e->Legend()->Draw(&s);
    // With no rows the legend shrinks to its fixed parts: 15 + 36 = 51 wide and 10 high, still
    // placed top right.
    EXPECT_EQ(s.of("fillrect")[0].a, (std::vector<double>{100 + 301 - 51 - 5, 55, 51, 10}));
    EXPECT_TRUE(s.of("text").empty());

    e->Legend()->Visible = false;
    s.clear();
    e->Legend()->Draw(&s);
    // An invisible legend makes no calls on the surface at all.
    EXPECT_TRUE(s.calls.empty());
}

TEST(Legend, CutOffKeepsPositionAndShowsEllipsis)
{
    auto g = legendGraph(3);
    g->BoxDimensions = {0, 0, 50, 30}; // narrower and lower than the legend
    g->Legend()->setLocation(2);       // bottom right
    RecordingSurface s;
    g->Legend()->Draw(&s);
    // Uncut: w = 67, h = 49 -> x = 50 - 67 - 5 = -22, y = 30 - 5 - 49 = -24; cut to 40 x 20.
    EXPECT_EQ(s.of("fillrect")[0].a, (std::vector<double>{-22, -24, 40, 20}));
    const auto texts = s.of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "...");
    EXPECT_EQ(texts[0].a[2], 40); // wrap width of the cut box, condensed
    EXPECT_EQ(texts[0].a[3], 1);
    // When the rows do not fit, the legend shows only the ellipsis, with no sample lines or
    // markers.
    EXPECT_TRUE(s.of("line").empty());

    // A single visible row is drawn whatever the height.
    auto one = legendGraph(1);
    // 12 is less than one row's 13 + 10, yet the single row is drawn in full.
    one->BoxDimensions = {0, 0, 200, 12};
    s.clear();
    one->Legend()->Draw(&s);
    EXPECT_EQ(s.of("text").at(0).text, "abc");
    EXPECT_EQ(s.of("line").size(), 1u);
}

TEST(Legend, ScaleTwoDoublesMarginSampleAndText)
{
    Figure fig;
    fig.Initialize();
    fig.ScalingFactor = 2;
    auto g = fig.Graph(0);
    g->Plot({1, 2})->DisplayName = "abc";
    g->BoxDimensions = {0, 0, 400, 300};
    g->setShowLegend(true);
    g->Legend()->setLocation(1);
    RecordingSurface s;
    g->Legend()->Draw(&s);
    // size 22: T = 33, p = 10, L = 72, w = 135, r = 26, h = 46.
    EXPECT_EQ(s.of("fillrect")[0].a, (std::vector<double>{10, 10, 135, 46}));
    EXPECT_EQ(s.of("text")[0].size, 22);
    // The sample starts at x + p + T + p and sits r / 2 above the baseline. Pen 2 moves both ends
    // back one pixel, as at scale 1.
    EXPECT_EQ(s.of("line")[0].a, (std::vector<double>{10 + 10 + 33 + 10 - 1, 10 + 26 - 13 - 1, 63 + 72 - 1, 22}));
}

TEST(TextLabel, Alignments)
{
    auto g = Graph::Create(nullptr);
    g->setWidth(101);
    g->setHeight(101);
    g->SetLimits(0, 100, 0, 100);
    // On a 101-pixel square with limits 0..100, the value 50 lands on pixel 50 both ways.
    auto l = g->AddTextLabel("A", 50, 50); // pixel (50, 50)
    l->TextSize = 82;                     // width 41, height 98.4 -> 98
    struct Case { std::int64_t h, v; double x, y; };
    // Horizontal 1 centres the text: 50 - 20.5, which becomes 30. Horizontal 2 right-aligns it: 50
    // - 41 = 9. Vertical 1 moves it down by half the height: 50 + 49 = 99. Vertical 2 moves it
    // down by the full height: 50 + 98 = 148. Values 3 and -1 act as 0.
    const Case cases[] = {{0, 0, 50, 50}, {1, 0, 30, 50}, {2, 0, 9, 50}, {3, 0, 50, 50},
                          {-1, 1, 50, 99}, {0, 2, 50, 148}, {0, 3, 50, 50}};
    for (const auto &c : cases) {
        l->HorizontalAlignment = c.h;
        l->VerticalAlignment = c.v;
        RecordingSurface s;
        l->Draw(&s);
        ASSERT_EQ(s.of("text").size(), 1u);
        EXPECT_EQ(s.of("text")[0].a[0], c.x) << c.h << "," << c.v;
        EXPECT_EQ(s.of("text")[0].a[1], c.y) << c.h << "," << c.v;
    }
}

TEST(TextLabel, ScaleFontColourVisibility)
{
    Figure fig;
    fig.Initialize();
    fig.ScalingFactor = 1.5;
    auto g = fig.Graph(0);
    auto l = g->AddTextLabel("far", 1000, -1000);
    EXPECT_EQ(l->TextSize, 12);
    l->TextColor = 0x123456;
    l->TextFont = "Courier";
    RecordingSurface s;
    l->Draw(&s);
    ASSERT_EQ(s.of("text").size(), 1u); // outside the limits: still drawn
    // The label's size of 12 is multiplied by the figure's factor at each draw: 18 at 1.5 and 15
    // at 1.25.
    EXPECT_EQ(s.of("text")[0].size, 18);
    EXPECT_EQ(s.of("text")[0].color, 0x123456u);
    fig.ScalingFactor = 1.25;
    s.clear();
    l->Draw(&s);
    EXPECT_EQ(s.of("text")[0].size, 15);

    l->Visible = false;
    s.clear();
    s.setTextSize(7);
    l->Draw(&s);
    EXPECT_TRUE(s.calls.empty());
    // A hidden label draws nothing and leaves the surface's text size as it was.
    EXPECT_EQ(s.textSize(), 7);

    auto bare = std::make_shared<TextLabel>(g);
    EXPECT_TRUE(bare->Text.isEmpty());
    EXPECT_EQ(bare->x, 0);
    // A label made without a graph throws VFailure when asked for its scaling factor.
    auto orphan = std::make_shared<TextLabel>(std::shared_ptr<Graph>());
    EXPECT_THROW(orphan->ScalingFactor(), VFailure);
}
