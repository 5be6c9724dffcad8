// Trace drawing on a recording surface: pens, dash patterns, pen shifts,
// markers, clipping, stems; and the dense-trace drawing against the plain
// segment-by-segment drawing, pixel for pixel.
#include "tests/plotlib/ui/RecordingSurface.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/QPainterSurface.h"
#include "plotlib/ui/Trace.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace {

using Lines = std::vector<std::vector<double>>;

Lines lines(const RecordingSurface &s, const std::string &op = "line")
{
    Lines out;
    for (const auto &c : s.of(op))
        out.push_back(c.a);
    return out;
}

// Box 0..100 pixels both ways; data limits 0..10 (pixel = 10 * value, y up).
std::shared_ptr<Graph> tenGraph()
{
    auto g = Graph::Create(nullptr);
    g->setWidth(101);
    g->setHeight(101);
    return g;
}

} // namespace

TEST(TraceDraw, DashPatterns)
{
    auto g = tenGraph();
    Trace t(g);
    RecordingSurface s;
    struct Case { std::int64_t style; std::int64_t len; Lines want; };
    const Case cases[] = {
        {1, 20, {{0, 0, 2, 0}, {7, 0, 9, 0}, {14, 0, 16, 0}}},
        {3, 40, {{0, 0, 8, 0}, {17, 0, 25, 0}}},
        {2, 40, {{0, 0, 8, 0}, {12, 0, 14, 0}, {19, 0, 27, 0}, {31, 0, 33, 0}}},
        {1, 7, {{0, 0, 7, 0}}}, // no longer than a period: solid
        {0, 40, {{0, 0, 40, 0}}},
        {4, 40, {}},
        {5, 40, {}},
    };
    for (const auto &c : cases) {
        s.clear();
        t.LineStyle = c.style;
        t.DrawLine(&s, 0, 0, c.len, 0);
        EXPECT_EQ(lines(s), c.want) << "style " << c.style;
    }
    // A pen of 3 moves everything one pixel up and left.
    s.clear();
    s.setPenWidth(3);
    t.LineStyle = 0;
    t.DrawLine(&s, 0, 0, 20, 0);
    t.DrawStem(&s, 5, 10, 20);
    EXPECT_EQ(lines(s), (Lines{{-1, -1, 19, -1}, {4, 9, 4, 19}}));
}

TEST(TraceDraw, DashDotAtScaleTwoKeepsTheFourPixelGap)
{
    Figure fig;
    fig.Initialize();
    fig.ScalingFactor = 2;
    Trace t(fig.Graph(0));
    t.LineStyle = 2;
    RecordingSurface s;
    t.DrawLine(&s, 0, 0, 80, 0);
    // P = 38, dash 0..16, dot 20..24.
    EXPECT_EQ(lines(s), (Lines{{0, 0, 16, 0}, {20, 0, 24, 0}, {38, 0, 54, 0}, {58, 0, 62, 0}}));
}

TEST(TraceDraw, MarkerShapes)
{
    auto g = tenGraph();
    Trace t(g);
    RecordingSurface s;
    const double x = 50, y = 40;
    struct Case { std::int64_t style; bool solid; std::string op; Lines want; };
    const Case cases[] = {
        {0, false, "filloval", {{x - 1, y - 1, 3, 3}}},
        {1, false, "oval", {{x - 3, y - 3, 7, 7}}},
        {1, true, "filloval", {{x - 3, y - 3, 7, 7}}},
        {2, false, "line", {{x - 3, y - 3, x + 3, y + 3}, {x - 3, y + 3, x + 3, y - 3}}},
        {3, false, "line", {{x, y - 3, x, y + 3}, {x - 3, y, x + 3, y}}},
        {4, false, "line", {{x - 3, y - 3, x + 3, y + 3}, {x - 3, y + 3, x + 3, y - 3}, {x, y - 3, x, y + 3},
                            {x - 3, y, x + 3, y}}},
        {5, false, "poly", {{x - 3, y - 3, x - 3, y + 3, x + 3, y + 3, x + 3, y - 3}}},
        {6, true, "fillpoly", {{x, y + 3, x + 3, y, x, y - 3, x - 3, y}}},
        {7, false, "poly", {{x, y - 4, x + 3, y + 2, x - 3, y + 2}}},
    };
    for (const auto &c : cases) {
        s.clear();
        t.MarkerStyle = c.style;
        t.MarkerSolid = c.solid;
        t.DrawMarker(&s, 50, 40);
        EXPECT_EQ(lines(s, c.op), c.want) << "marker " << c.style;
        EXPECT_EQ(s.calls.size(), c.want.size()) << "marker " << c.style;
    }
    s.clear();
    t.MarkerStyle = 9;
    t.DrawMarker(&s, 50, 40);
    EXPECT_TRUE(s.calls.empty());

    // Outlines and crosses shift with a pen of 3; solid shapes and circles do not.
    s.setPenWidth(3);
    s.clear();
    t.MarkerStyle = 5;
    t.MarkerSolid = false;
    t.DrawMarker(&s, 50, 40);
    EXPECT_EQ(lines(s, "poly"), (Lines{{46, 36, 46, 42, 52, 42, 52, 36}}));
    s.clear();
    t.MarkerSolid = true;
    t.DrawMarker(&s, 50, 40);
    EXPECT_EQ(lines(s, "fillpoly"), (Lines{{47, 37, 47, 43, 53, 43, 53, 37}}));
}

TEST(TraceDraw, PenSelectionAndNothingToDraw)
{
    auto g = tenGraph();
    auto t = g->Plot({1, 2}, {1, 2}, "o");
    g->SetLimits(0, 10, 0, 10);
    RecordingSurface s;
    s.setColor(0x111111);
    s.setPenWidth(9);
    t->Visible = false;
    t->Draw(&s);
    t->Visible = true;
    t->MarkerStyle = 8;
    t->LineStyle = 4;
    t->Stem = true;
    t->Draw(&s);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.penWidth(), 9);

    t->MarkerStyle = 1;
    t->LineStyle = 0;
    t->Stem = false;
    t->Selected = true;
    t->Draw(&s);
    ASSERT_FALSE(s.calls.empty());
    for (const auto &c : s.calls) {
        EXPECT_EQ(c.color, 0x9FCFFFu);
        EXPECT_EQ(c.pen, 3);
    }
    // Marker of each point, then the segment arriving at it.
    std::vector<std::string> ops;
    for (const auto &c : s.calls)
        ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"oval", "oval", "line"}));

    g->SelectColor = 0x00FF00;
    s.clear();
    t->Draw(&s);
    EXPECT_EQ(s.calls.front().color, 0x00FF00u);

    // No values: the pen is set, nothing drawn.
    auto e = g->Plot(std::vector<double>{});
    s.clear();
    s.setPenWidth(9);
    e->Draw(&s);
    EXPECT_TRUE(s.calls.empty());
    EXPECT_EQ(s.penWidth(), 1);
}

TEST(TraceDraw, ClippingCases)
{
    struct Case { double x1, y1, x2, y2; Lines want; };
    const Case cases[] = {
        {-5, 5, 5, 5, {{0, 50, 50, 50}}},
        {-5, -5, 5, 5, {{0, 100, 50, 50}}},
        {-10, 5, 5, -10, {}},
        {5, 5, 5, -5, {{50, 100, 50, 50}}},
        {-5, 1, -1, 9, {}},     // both left of MinX
        {2, 12, 8, 15, {}},     // both above MaxY
        {5, 5, 15, 5, {{100, 50, 50, 50}}}, // drawn from the edge back to the inside point
        {-5, 5, 15, 5, {{100, 50, 0, 50}}}, // cut at both ends
        {5, 5, 5, 5.01, {}},                // same pixel: skipped
    };
    for (const auto &c : cases) {
        auto g = tenGraph();
        auto t = g->Plot({c.x1, c.x2}, {c.y1, c.y2}, "");
        g->SetLimits(0, 10, 0, 10);
        RecordingSurface s;
        t->Draw(&s);
        EXPECT_EQ(lines(s), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST(TraceDraw, MarkersInsideLimitsOnlyAndStems)
{
    auto g = tenGraph();
    auto t = g->Plot({0, 5, 11, 7, 3}, {10, 20, 5, -2, 5}, "+ n");
    t->Stem = true;
    g->SetLimits(0, 10, 0, 10);
    RecordingSurface s;
    t->Draw(&s);
    // Markers: (0,10) on the limits and (3,5); stems for x inside 0..10.
    const auto l = lines(s);
    // (0,10): plus at (0,0) then stem 0..10 -> rows 100..0.
    EXPECT_EQ(l[0], (std::vector<double>{0, -3, 0, 3}));
    EXPECT_EQ(l[2], (std::vector<double>{0, 100, 0, 0}));
    // (5,20): no marker, stem clamped to MaxY.
    EXPECT_EQ(l[3], (std::vector<double>{50, 100, 50, 0}));
    // (11,5): nothing. (7,-2): below MinY and base 0 = MinY: stem of length 0.
    EXPECT_EQ(l[4], (std::vector<double>{70, 100, 70, 100}));
    // (3,5): marker and stem.
    EXPECT_EQ(l[5], (std::vector<double>{30, 47, 30, 53}));
    EXPECT_EQ(l[7], (std::vector<double>{30, 100, 30, 50}));
    EXPECT_EQ(l.size(), 8u);

    // Log Y: stems start at MinY; values <= 0 draw nothing of their own.
    auto lg = tenGraph();
    auto st = lg->StemPlot({2, 4}, {100, -1});
    lg->setYScaleType(1);
    lg->SetLimits(0, 10, 1, 1000);
    RecordingSurface s2;
    st->Draw(&s2);
    const auto l2 = lines(s2);
    ASSERT_EQ(l2.size(), 1u);
    EXPECT_EQ(l2[0], (std::vector<double>{20, 100, 20, 33}));
}

TEST(TraceDraw, UndefinedValuesAreNotDrawn)
{
    const double nan = std::nan("");
    auto g = tenGraph();
    auto t = g->Plot({1, nan, 3, INFINITY, 5}, {1, 2, nan, 4, 5}, "o");
    g->SetLimits(0, 10, 0, 10);
    RecordingSurface s;
    t->Draw(&s);
    EXPECT_EQ(s.of("oval").size(), 2u);
    EXPECT_TRUE(lines(s).empty());
    g->SetLimits(0, 10, 5, 5); // equal Y limits: no pixel anywhere
    s.clear();
    t->Draw(&s);
    EXPECT_TRUE(s.calls.empty());
}

namespace {

QImage render(const Graph &g, const std::function<void(DrawSurface &)> &draw)
{
    QImage img(int(g.Width()), int(g.Height()), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPainterSurface s(&p, img.width(), img.height());
    s.setAntiAlias(false);
    draw(s);
    return img;
}

} // namespace

TEST(TraceDraw, DenseTraceCoversTheSamePixels)
{
    // Against the point-by-point drawing: the same values drawn in chunks
    // of fewer points than the dense drawing starts at.
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0, 1);
    for (int shape = 0; shape < 6; ++shape) {
        auto g = Graph::Create(nullptr);
        g->setWidth(340);
        g->setHeight(780);
        std::vector<double> x, y;
        double walk = 0;
        for (int i = 0; i < 200000; ++i) {
            walk += noise(rng);
            if (shape == 0 || shape >= 3) { // depth track
                x.push_back(shape == 4 ? walk * 0.05 : walk);
                y.push_back(-i * 0.01);
            } else if (shape == 1) { // time series
                x.push_back(i * 0.01);
                y.push_back(walk);
            } else { // neither way
                x.push_back(std::sin(i * 0.001) * 100 + walk * 0.2);
                y.push_back(std::cos(i * 0.0013) * 100 + walk * 0.1);
            }
        }
        if (shape == 4)
            g->setXScaleType(1); // values <= 0 lie outside a log axis
        auto t = g->Plot(x, y, "");
        if (shape == 3) // an interval of the track, and a scale narrower than the curve
            g->SetLimits(g->MinX() * 0.5, g->MaxX() * 0.5, -1200, -800);
        if (shape == 5) // reversed scale: every point beyond the limits
            g->SetLimits(10, -10, -1200, -800);
        const QImage fast = render(*g, [&](DrawSurface &s) { t->Draw(&s); });
        const QImage plain = render(*g, [&](DrawSurface &s) {
            for (std::size_t a = 0; a + 1 < x.size(); a += 4000) {
                const std::size_t b = std::min(x.size(), a + 4001);
                Trace chunk(g, std::vector<double>(x.begin() + a, x.begin() + b),
                            std::vector<double>(y.begin() + a, y.begin() + b), "");
                chunk.LineColor = t->LineColor;
                chunk.Draw(&s);
            }
        });
        EXPECT_TRUE(fast == plain) << "shape " << shape;
    }
}

TEST(TraceDraw, DenseTraceIsClippedToTheLimits)
{
    auto g = Graph::Create(nullptr);
    g->setWidth(200);
    g->setHeight(200);
    std::vector<double> x, y;
    for (int i = 0; i < 50000; ++i) {
        x.push_back(std::sin(i * 0.01) * 20);
        y.push_back(i * 0.001);
    }
    auto t = g->Plot(x, y, "");
    g->SetLimits(-10, 10, 10, 40);
    const QImage img = render(*g, [&](DrawSurface &s) { t->Draw(&s); });
    // Nothing beyond the box (0..199) rows of values above 40 / below 10 stay white.
    int outside = 0, inside = 0;
    const auto top = g->Value2PixelY(40), bottom = g->Value2PixelY(10);
    for (int r = 0; r < img.height(); ++r)
        for (int c = 0; c < img.width(); ++c)
            if (img.pixel(c, r) != qRgb(255, 255, 255))
                ++((r < top || r > bottom) ? outside : inside);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 1000);
}

namespace {

// The same values drawn point by point: in chunks of fewer points than the
// dense drawing starts at, each chunk overlapping the next by one point.
void drawInChunks(const Graph &g, const Trace &t, DrawSurface &s)
{
    const std::vector<double> &x = t.x.vec(), &y = t.y.vec();
    for (std::size_t a = 0; a + 1 < x.size(); a += 3000) {
        const std::size_t b = std::min(x.size(), a + 3001);
        Trace chunk(std::const_pointer_cast<Graph>(g.shared_from_this()),
                    std::vector<double>(x.begin() + a, x.begin() + b),
                    std::vector<double>(y.begin() + a, y.begin() + b), "");
        chunk.LineColor = t.LineColor;
        chunk.LineWidth = t.LineWidth;
        chunk.Selected = t.Selected;
        chunk.Draw(&s);
    }
}

QImage renderAA(const Graph &g, const std::function<void(DrawSurface &)> &draw)
{
    QImage img(int(g.Width()), int(g.Height()), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPainterSurface s(&p, img.width(), img.height());
    s.setAntiAlias(true);
    draw(s);
    return img;
}

// Pixels that are not white.
std::vector<bool> inked(const QImage &img)
{
    std::vector<bool> out;
    for (int r = 0; r < img.height(); ++r)
        for (int c = 0; c < img.width(); ++c)
            out.push_back(img.pixel(c, r) != qRgb(255, 255, 255));
    return out;
}

// The dense drawing of t against its point-by-point drawing: the same image
// (with sameShape, the same pixels inked: a pen thinner than a pixel shades
// overlaps darker), a curve and not nothing, and anti-aliased the same
// pixels inked.
void expectDrawnAsPointByPoint(const Graph &g, const Trace &t, const std::string &name, bool sameShape = false)
{
    const QImage fast = render(g, [&](DrawSurface &s) { t.Draw(&s); });
    const QImage plain = render(g, [&](DrawSurface &s) { drawInChunks(g, t, s); });
    if (sameShape)
        EXPECT_TRUE(inked(fast) == inked(plain)) << name;
    else
        EXPECT_TRUE(fast == plain) << name;
    const auto ink = inked(fast);
    EXPECT_GT(std::count(ink.begin(), ink.end(), true), 2000) << name;
    const QImage fastAA = renderAA(g, [&](DrawSurface &s) { t.Draw(&s); });
    const QImage plainAA = renderAA(g, [&](DrawSurface &s) { drawInChunks(g, t, s); });
    EXPECT_TRUE(inked(fastAA) == inked(plainAA)) << name << " (anti-aliased)";
}

} // namespace

TEST(TraceDraw, DenseTraceWithGapsClippingAndWidePensCoversTheSamePixels)
{
    // Depth tracks as the analysis windows draw them: values that cross a
    // limit all the time, flags that step, gaps without a value, log axes,
    // wide, thin and selected pens; and a time series.
    const double nan = std::nan("");
    struct Case
    {
        const char *name;
        bool timeSeries;
        int width;
        bool selected;
        bool logX;
    };
    const Case cases[] = {
        {"noise about the upper limit", false, 1, false, false},
        {"gaps", false, 1, false, false},
        {"steps", false, 1, false, false},
        {"pen width 3", false, 3, false, false},
        {"selected", false, 2, true, false},
        {"log axis", false, 1, false, true},
        {"beyond both limits", false, 1, false, false},
        {"rising depth", false, 1, false, false},
        {"time series", true, 1, false, false},
        {"time series, pen width 2", true, 2, false, false},
        {"half-pixel pen", false, 1, false, false},
    };
    Figure halfScale; // draws pens of half a pixel
    halfScale.ScalingFactor = 0.5f;
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0, 1);
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        const Case &k = cases[c];
        const std::string name = k.name;
        auto g = Graph::Create(name == "half-pixel pen" ? &halfScale : nullptr);
        g->setWidth(k.timeSeries ? 780 : 340);
        g->setHeight(k.timeSeries ? 340 : 780);
        std::vector<double> v, depth;
        double walk = 0.25;
        for (int i = 0; i < 120000; ++i) {
            walk = std::clamp(walk + 0.01 * noise(rng), -0.1, 0.4);
            double value = walk + 0.03 * noise(rng);
            if (name == "steps")
                value = (i / 700) % 3 == 0 ? 0.5 : ((i / 700) % 3 == 1 ? 0.0 : 0.25);
            if (name == "gaps" || name == "log axis" || name == "half-pixel pen" || k.timeSeries)
                if ((i / 2000) % 7 == 3 || i % 997 == 0)
                    value = nan;
            if (name == "log axis")
                value = std::pow(10.0, 8 * value - 1);
            v.push_back(value);
            depth.push_back(name == "rising depth" ? 3000 + i * 0.05 : -(3000 + i * 0.05));
        }
        auto t = k.timeSeries ? g->Plot(depth, v, "") : g->Plot(v, depth, "");
        ASSERT_TRUE(t);
        t->LineWidth = k.width;
        t->Selected = k.selected;
        const double lo = -(3000 + 110000 * 0.05), hi = -(3000 + 5000 * 0.05);
        const double dLo = name == "rising depth" ? -hi : lo, dHi = name == "rising depth" ? -lo : hi;
        if (k.logX)
            g->setXScaleType(1);
        if (k.timeSeries)
            g->SetLimits(dLo, dHi, 0, 0.3);
        else if (k.logX)
            g->SetLimits(0.1, 1000, dLo, dHi);
        else if (name == "beyond both limits")
            g->SetLimits(0.15, 0.25, dLo, dHi);
        else
            g->SetLimits(0, 0.3, dLo, dHi);
        expectDrawnAsPointByPoint(*g, *t, name, name == "half-pixel pen");
    }
}

TEST(TraceDraw, DenseTraceKeepsAOnePixelGap)
{
    // One pixel row: values over pixels 10..13, a point without a value,
    // then values over 15..18. Pixel 14 stays blank, as point by point.
    auto g = tenGraph();
    std::vector<double> x, y;
    for (int i = 0; i < 5000; ++i) {
        x.push_back(i == 2500 ? std::nan("") : (i < 2500 ? 1.0 : 1.5) + (i % 2) * 0.3);
        y.push_back(5);
    }
    auto t = g->Plot(x, y, "");
    g->SetLimits(0, 10, 0, 10);
    const QImage fast = render(*g, [&](DrawSurface &s) { t->Draw(&s); });
    const QImage plain = render(*g, [&](DrawSurface &s) { drawInChunks(*g, *t, s); });
    EXPECT_TRUE(fast == plain);
    const int row = int(g->Value2PixelY(5));
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_NE(fast.pixel(int(g->Value2PixelX(1.3)), row), white);
    EXPECT_EQ(fast.pixel(int(g->Value2PixelX(1.4)), row), white);
    EXPECT_NE(fast.pixel(int(g->Value2PixelX(1.5)), row), white);
}

TEST(TraceDraw, DenseTraceOnALogAxisWithPointsBeyondBothLimits)
{
    // The apparent-Rw track of a log of random readings: most values beyond
    // the axis (0.01 to 10) on either side, zeros and negatives, gaps inside
    // the runs beyond a limit, points on and next to the limits' own pixels.
    // Drawn row by row from the limits, it must give the pixels of the
    // point-by-point drawing.
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        bool timeSeries;
        int width;
        bool selected;
    };
    const Case cases[] = {
        {"random over ten decades", false, 1, false},
        {"runs beyond each limit with gaps inside", false, 1, false},
        {"hovering at the limits", false, 1, false},
        {"crossing the limits", false, 1, false},
        {"infinite values", false, 1, false},
        {"random over ten decades, pen width 3", false, 3, false},
        {"random over ten decades, selected", false, 1, true},
        {"time series, random over ten decades", true, 1, false},
        {"time series, hovering at the limits", true, 1, false},
    };
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> uniform(0, 1);
    for (const Case &k : cases) {
        const std::string name = k.name;
        auto g = Graph::Create(nullptr);
        g->setWidth(k.timeSeries ? 780 : 340);
        g->setHeight(k.timeSeries ? 340 : 780);
        std::vector<double> v, depth;
        for (int i = 0; i < 60000; ++i) {
            const double u = uniform(rng);
            double value = 0;
            if (name.find("random") != std::string::npos) {
                value = u < 0.01 ? nan : (u < 0.3 ? 0.0 : std::pow(10.0, -5 + 10 * uniform(rng)));
            } else if (name == "runs beyond each limit with gaps inside") {
                const int phase = (i / 40) % 5; // below, inside, above, inside, below and above
                if (phase == 0)
                    value = u < 0.1 ? nan : (u < 0.5 ? -u : 0.001 * u);
                else if (phase == 2)
                    value = u < 0.1 ? nan : 20 + 1000 * u;
                else if (phase == 4)
                    value = u < 0.5 ? 0.0 : 1e6;
                else
                    value = std::pow(10.0, -2 + 3 * uniform(rng));
            } else if (name.find("hovering") != std::string::npos) {
                // Within about a pixel of either limit, some exactly on it.
                const double edge = (i / 300) % 2 ? 10.0 : 0.01;
                value = u < 0.05 ? edge : edge * std::pow(10.0, 0.02 * (uniform(rng) - 0.5));
            } else if (name == "crossing the limits") {
                value = std::pow(10.0, -1 + 4 * std::sin(i * 0.003) + 0.3 * (u - 0.5));
            } else if (name == "infinite values") {
                value = u < 0.2 ? inf : (u < 0.4 ? -inf : (u < 0.5 ? 1e6 : std::pow(10.0, -3 + 5 * uniform(rng))));
            }
            v.push_back(value);
            depth.push_back(k.timeSeries ? 3000 + i * 0.05 : -(3000 + i * 0.05));
        }
        auto t = k.timeSeries ? g->Plot(depth, v, "") : g->Plot(v, depth, "");
        ASSERT_TRUE(t) << name;
        t->LineWidth = k.width;
        t->Selected = k.selected;
        const double lo = -(3000 + 55000 * 0.05), hi = -(3000 + 2500 * 0.05);
        if (k.timeSeries) {
            g->setYScaleType(1);
            g->SetLimits(-hi, -lo, 0.01, 10);
        } else {
            g->setXScaleType(1);
            g->SetLimits(0.01, 10, lo, hi);
        }
        expectDrawnAsPointByPoint(*g, *t, name);
    }
}

TEST(TraceDraw, DenseTraceReachesTheLimitFromTheLastPointInside)
{
    // Pixel rows of 2000 points each on a log axis 0.01 to 10: a point
    // inside, then points beyond the upper limit: drawn from the inside
    // point to the edge, not beyond it; points beyond both limits in turn:
    // drawn across the whole axis; points beyond one limit and gaps: nothing.
    // A point on the lower limit's own pixel joined to points beyond that
    // limit: a pixel at the edge, unless the points beyond convert to that
    // pixel too (a segment within one pixel is not drawn).
    auto g = Graph::Create(nullptr);
    g->setWidth(301);
    g->setHeight(101);
    std::vector<double> x, y;
    const double nearBelow = 0.01 * std::pow(10.0, -0.0005); // beyond the limit, on its pixel
    for (int i = 0; i < 10000; ++i) {
        const int row = i / 2000; // rows at y = 9, 7, 5, 3, 1
        y.push_back(9 - 2 * row - 0.00001 * (i % 2000));
        const bool odd = i % 2;
        switch (row) {
        case 0: x.push_back(i % 2000 == 0 ? 0.1 : 50.0 + i); break;
        case 1: x.push_back(odd ? -1.0 : 1e5); break;
        case 2: x.push_back(i % 3 ? 0.0 : std::nan("")); break;
        case 3: x.push_back(odd && i % 2000 != 1999 ? 0.01 : nearBelow); break;
        default: x.push_back(odd ? 0.01 : 0.0); break;
        }
    }
    auto t = g->Plot(x, y, "");
    g->setXScaleType(1);
    g->SetLimits(0.01, 10, 0, 10);
    ASSERT_EQ(g->Value2PixelX(nearBelow), g->Value2PixelX(0.01));
    RecordingSurface rec;
    t->Draw(&rec);
    const std::int64_t left = g->Value2PixelX(0.01), right = g->Value2PixelX(10), mid = g->Value2PixelX(0.1);
    std::map<std::int64_t, std::pair<double, double>> rows; // pixel row: leftmost and rightmost pixel drawn
    for (const auto &l : lines(rec)) {
        EXPECT_GE(std::min(l[0], l[2]), left); // every line within the axis
        EXPECT_LE(std::max(l[0], l[2]), right);
        if (l[1] != l[3])
            continue;
        auto &r = rows.try_emplace(std::int64_t(l[1]), 1e9, -1e9).first->second;
        r.first = std::min({r.first, l[0], l[2]});
        r.second = std::max({r.second, l[0], l[2]});
    }
    const std::pair<double, double> expected[] = {{double(mid), double(right)}, {double(left), double(right)}};
    for (int row = 0; row < 5; ++row) {
        const std::int64_t r = g->Value2PixelY(9 - 2 * row);
        SCOPED_TRACE(testing::Message() << "row " << row);
        if (row < 2) {
            ASSERT_TRUE(rows.count(r));
            EXPECT_EQ(rows[r], expected[row]);
        } else if (row == 4) {
            ASSERT_TRUE(rows.count(r));
            EXPECT_EQ(rows[r], std::make_pair(double(left), double(left)));
        } else {
            EXPECT_FALSE(rows.count(r));
        }
    }
}
