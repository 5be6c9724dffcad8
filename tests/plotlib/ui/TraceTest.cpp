// Trace: style strings and the hit test (also on dense traces, against a
// straightforward scan of every point).
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// Each style string goes through four static getters. The table shows that tokens are split on
// whitespace and read case-insensitively ("X" and "x"). An unknown token such as "b-" leaves every
// default. The first color, marker and width win: "r b" stays red, "3 2" gives 3, "plus circle red
// d" gives marker 3. Widths truncate ("2.9" to 2, "0.5" to 0), while "-2" falls back to 1.
TEST(TraceStyle, Table)
{
    // The style text, then the line style, marker, width and color it must give.
    struct Case { const char *style; std::int64_t line, marker, width; PlotColor color; };
    const Case cases[] = {
        {"", 0, 8, 1, 0x000000},
        {"r o n", 4, 1, 1, 0xFF0000},
        {"b -- 2", 3, 8, 2, 0x0000FF},
        {"b-", 0, 8, 1, 0x000000},
        {"r b", 0, 8, 1, 0xFF0000},
        {"X", 0, 2, 1, 0},
        {"x", 0, 2, 1, 0},
        {"TRIANGLE", 0, 7, 1, 0},
        {"none", 4, 8, 1, 0},
        {"3 2", 0, 8, 3, 0},
        {"2.9", 0, 8, 2, 0},
        {"0.5", 0, 8, 0, 0},
        {"-2", 0, 8, 1, 0},
        {"  g   :  s ", 1, 5, 1, 0x00CC00},
        {"-. DIAMOND magenta", 2, 6, 1, 0xFF00FF},
        {"dashdot * yellow", 2, 4, 1, 0xDDDD00},
        {"dotted + cyan", 1, 3, 1, 0x00CCCC},
        {"solid . green star", 0, 0, 1, 0x00CC00},
        {"square dashed blue", 3, 5, 1, 0x0000FF},
        {"plus circle red d", 0, 3, 1, 0xFF0000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Trace::GetLineStyle(c.style), c.line) << c.style;
        EXPECT_EQ(Trace::GetMarkerStyle(c.style), c.marker) << c.style;
        EXPECT_EQ(Trace::GetLineWidth(c.style), c.width) << c.style;
        EXPECT_EQ(Trace::GetColor(c.style), c.color) << c.style;
    }
    // A Trace built on a graph without a style holds the line, marker and width defaults of the
    // empty style, plus marker size 7 and no points.
    auto g = Graph::Create(nullptr);
    Trace bare(g);
    EXPECT_EQ(bare.LineStyle, 0);
    EXPECT_EQ(bare.MarkerStyle, 8);
    EXPECT_EQ(bare.LineWidth, 1);
    EXPECT_EQ(bare.MarkerSize, 7);
    EXPECT_TRUE(bare.x.empty());
}

namespace {

// A graph whose box is 0..100 x 0..100 pixels for data 0..100 (y up).
std::shared_ptr<Graph> pixelGraph()
{
    auto g = Graph::Create(nullptr);
    // 101 pixels span columns 0..100, so with limits 0..100 one data unit is one pixel, and y
    // value v lands on pixel row 100 - v.
    g->setWidth(101);
    g->setHeight(101);
    g->SetLimits(0, 100, 0, 100);
    return g;
}

} // namespace

TEST(TraceHit, PointsSegmentsAndStems)
{
    auto g = pixelGraph();
    // The three points land on pixels (10, 50), (50, 50) and (90, 90); the empty style keeps both
    // line and markers.
    auto t = g->Plot({10, 50, 90}, {50, 50, 10}, "");
    // The limits are restored after each Plot call so the one-unit-per-pixel mapping holds.
    g->SetLimits(0, 100, 0, 100);
    std::int64_t index = 99;
    // Point (10, 50) -> pixel (10, 50).
    EXPECT_TRUE(t->Contains(12, 47, index));
    // (12, 47) is 2 and 3 pixels off the first point, inside its marker, so the point's index
    // comes back.
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(t->Contains(14, 50 - 30, index));
    // Segment between points: index -1.
    EXPECT_TRUE(t->Contains(30, 52, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(t->Contains(30, 53, index)); // distance 3 is not inside the band
    // Beyond the end of a segment by more than 3.
    EXPECT_FALSE(t->Contains(6, 50, index));
    // At 3 pixels off, the first point's marker takes the probe, so the index is 0 rather than -1.
    EXPECT_TRUE(t->Contains(7, 50, index));
    EXPECT_EQ(index, 0);

    // No line: segments are not hit.
    t->LineStyle = Trace::NoLine;
    EXPECT_FALSE(t->Contains(30, 50, index));
    // Marker tolerance grows above size 7.
    t->MarkerStyle = Trace::Square;
    t->MarkerSize = 10;
    EXPECT_TRUE(t->Contains(15, 50, index));
    t->MarkerSize = 7;
    EXPECT_FALSE(t->Contains(14, 50, index));
    // Hidden traces are hit like visible ones.
    t->Visible = false;
    EXPECT_TRUE(t->Contains(10, 50, index));

    // Empty trace: false, index untouched.
    auto e = g->Plot(std::vector<double>{});
    g->SetLimits(0, 100, 0, 100);
    index = 42;
    EXPECT_FALSE(e->Contains(0, 0, index));
    EXPECT_EQ(index, 42);

    // Runs on one pixel are one point with the index of the first.
    auto r = g->Plot({20, 20.1, 20.2, 60}, {20, 20.1, 20.2, 20}, "");
    g->SetLimits(0, 100, 0, 100); // Plot refitted the axes
    // Data y 20 is pixel row 80, so (20, 80) is the merged point.
    EXPECT_TRUE(r->Contains(20, 80, index));
    EXPECT_EQ(index, 0);

    // Stems: hit along the vertical line from 0 to the point.
    auto s = g->StemPlot({70}, {80});
    g->SetLimits(0, 100, 0, 100);
    // (70, 60) lies on the stem, far from its marker at row 20, so it is a segment hit with index
    // -1.
    EXPECT_TRUE(s->Contains(70, 60, index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(s->Contains(74, 60, index));
}

TEST(TraceHit, LineContainsZeroLengthAndEnds)
{
    auto g = pixelGraph();
    Trace t(g);
    // Arguments are the probe point, then the two segment ends. A zero-length segment is hit up to
    // distance 3 inclusive. Past the end of a 10-pixel segment the reach is also 3. Across its
    // middle, 2.9 is in and exactly 3 is out.
    EXPECT_TRUE(t.LineContains(3, 0, 0, 0, 0, 0));
    EXPECT_FALSE(t.LineContains(3.1, 0, 0, 0, 0, 0));
    EXPECT_TRUE(t.LineContains(12.9, 0, 0, 0, 10, 0));
    EXPECT_FALSE(t.LineContains(13.1, 0, 0, 0, 10, 0));
    EXPECT_TRUE(t.LineContains(5, 2.9, 0, 0, 10, 0));
    EXPECT_FALSE(t.LineContains(5, 3, 0, 0, 10, 0));
}

TEST(TraceHit, CacheSeesEditsAndNewLayout)
{
    auto g = pixelGraph();
    // Style "n" turns the line off (line style 4 in the style table), so only markers count; the
    // second point is pixel (20, 80).
    auto t = g->Plot({10, 20}, {10, 20}, "n");
    g->SetLimits(0, 100, 0, 100);
    std::int64_t index = 0;
    EXPECT_TRUE(t->Contains(20, 80, index));
    EXPECT_EQ(index, 1);
    // Moving point 1 to x 40 must also move its pixel for the hit test.
    t->x.set(1, 40);
    EXPECT_FALSE(t->Contains(20, 80, index));
    EXPECT_TRUE(t->Contains(40, 80, index));
    // With x limits 0..200 each pixel is 2 units, so x 40 lands back on column 20.
    g->SetLimits(0, 200, 0, 100);
    EXPECT_TRUE(t->Contains(20, 80, index));
    // Replacing y moves point 1 to data y 50, pixel row 50.
    t->y = {10, 50};
    EXPECT_TRUE(t->Contains(20, 50, index));
}

namespace {

// The plain scan: every point converted, repeats dropped, tested in order.
struct PlainScan
{
    // Pixel positions of the kept points, and for each one the index of that point in the trace.
    std::vector<double> X, Y;
    std::vector<std::int64_t> idx;

    PlainScan(const Graph &g, const Trace &t)
    {
        for (std::int64_t i = 0; i < t.x.size(); ++i) {
            const double a = double(g.Value2PixelX(t.x(i))), b = double(g.Value2PixelY(t.y(i)));
            // A point on the same pixel as the last kept one is dropped, so a run keeps the index
            // of its first point.
            if (!X.empty() && X.back() == a && Y.back() == b)
                continue;
            X.push_back(a);
            Y.push_back(b);
            idx.push_back(i);
        }
    }

    bool contains(const Trace &t, double px, double py, std::int64_t &index) const
    {
        // A segment hit or a miss leaves -1, so the trace's Contains must also write -1 on a miss
        // whenever it has points.
        index = -1;
        // Markers are tried on every kept point before any segment, so a marker hit beats a
        // segment hit, and the earliest point wins.
        for (std::size_t k = 0; k < X.size(); ++k)
            if (t.MarkerContains(px, py, X[k], Y[k])) {
                index = idx[k];
                return true;
            }
        // Line style 4 is no line; the two-point rule counts the trace's points, not the kept
        // ones.
        if (t.LineStyle != 4 && t.x.size() >= 2)
            for (std::size_t k = 0; k + 1 < X.size(); ++k)
                if (t.LineContains(px, py, X[k], Y[k], X[k + 1], Y[k + 1]))
                    return true;
        return false;
    }
};

} // namespace

TEST(TraceHit, DenseTracesMatchThePlainScan)
{
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 1);
    // Shapes 0 and 3 have y falling steadily, shape 1 has x rising, and shape 2 neither. Each has
    // 20000 points from a unit-step random walk.
    for (int shape = 0; shape < 4; ++shape) {
        auto g = Graph::Create(nullptr);
        g->setWidth(340);
        g->setHeight(780);
        std::vector<double> x, y;
        double walk = 50;
        for (int i = 0; i < 20000; ++i) {
            walk += noise(rng);
            if (shape == 0 || shape == 3) { // depth track: y monotone
                x.push_back(walk);
                y.push_back(-1000 - i * 0.05);
            } else if (shape == 1) { // time series: x monotone
                x.push_back(i * 0.05);
                y.push_back(walk);
            } else { // neither
                x.push_back(walk);
                y.push_back(std::sin(i * 0.01) * 30 + walk * 0.1);
            }
        }
        auto t = g->Plot(x, y, "");
        // Here y runs from -1000 down to about -2000, so only part of the track lies in the y
        // window.
        if (shape == 3) // an interval, the curve partly beyond the X scale
            g->SetLimits(40, 60, -1500, -1400);
        const PlainScan plain(*g, *t);
        std::uniform_real_distribution<double> px(0, 340), py(0, 780);
        int hits = 0;
        std::uniform_int_distribution<std::int64_t> anyPoint(0, t->x.ubound());
        std::uniform_int_distribution<int> near(-6, 6);
        for (int k = 0; k < 4000; ++k) {
            double a = std::floor(px(rng)), b = std::floor(py(rng));
            // Odd probes land within 6 pixels of a random point, so many hit. Even probes are
            // uniform over the box.
            if (k % 2) { // close to a point of the trace
                const auto i = anyPoint(rng);
                a = double(g->Value2PixelX(t->x(i)) + near(rng));
                b = double(g->Value2PixelY(t->y(i)) + near(rng));
            }
            // Both indexes start at 5, so a path that leaves the index untouched must do so in
            // both.
            std::int64_t i1 = 5, i2 = 5;
            const bool r1 = t->Contains(a, b, i1);
            const bool r2 = plain.contains(*t, a, b, i2);
            ASSERT_EQ(r1, r2) << shape << " at " << a << "," << b;
            ASSERT_EQ(i1, i2);
            hits += r1;
        }
        // Guards against the two agreeing only on misses.
        EXPECT_GT(hits, 100);
    }
}
