// Graph drawing on a recording surface: margins, box, grids, tick marks,
// texts, selection frames, painting order, both behaviours.
#include "tests/plotlib/ui/RecordingSurface.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Colours that are not used anywhere else, so byColor can separate frame, grid, minor grid and
// text calls.
constexpr PlotColor kFrame = 0x000001, kGrid = 0x000002, kMinor = 0x000003, kText = 0x000004;

// A one-graph figure at a chosen ScalingFactor, with the graph at (10, 20) and sized 400 x 300.
struct Plotted
{
    Figure fig;
    std::shared_ptr<Graph> g;
    explicit Plotted(float sf = 1)
    {
        fig.Initialize();
        fig.ScalingFactor = sf;
        g = fig.Graph(0);
        g->setLeft(10);
        g->setTop(20);
        g->setWidth(400);
        g->setHeight(300);
        g->BoxFrameColor = kFrame;
        g->GridColor = kGrid;
        g->MinorGridColor = kMinor;
        g->TextColor = kText;
    }
};

// Keeps the recorded calls of one operation that used the given colour, in drawing order.
std::vector<RecordingSurface::Call> byColor(const RecordingSurface &s, const std::string &op, PlotColor c)
{
    std::vector<RecordingSurface::Call> out;
    for (const auto &call : s.of(op))
        if (call.color == c)
            out.push_back(call);
    return out;
}

} // namespace

TEST(GraphDraw, MarginsWithoutTexts)
{
    for (float sf : {1.0f, 1.5f, 2.0f}) {
        Plotted st(sf);
        st.g->XTickLabel.clear();
        st.g->YTickLabel.clear();
        RecordingSurface s;
        st.g->Draw(&s);
        // The base margin is 20 * sf truncated, so 20, 30 and 40. The box is the graph rectangle
        // inset by that margin on each side.
        const std::int64_t b = std::int64_t(20 * sf);
        EXPECT_EQ(st.g->MarginLeft(), b);
        EXPECT_EQ(st.g->MarginTop(), b);
        EXPECT_EQ(st.g->MarginRight(), b);
        EXPECT_EQ(st.g->MarginBottom(), b);
        EXPECT_EQ(st.g->BoxDimensions, (std::vector<std::int64_t>{10 + b, 20 + b, 400 - 2 * b, 300 - 2 * b}));
    }
}

TEST(GraphDraw, MarginsAndTextPositions)
{
    Plotted st;
    auto &g = *st.g;
    g.Title = "Title";
    g.XLabel = "X";
    g.YLabel = "Y";
    double widest = 0;
    for (const auto &l : g.YTickLabel)
        widest = std::max(widest, std::trunc(6.0 * l.size()));
    RecordingSurface s;
    g.Draw(&s);
    EXPECT_EQ(g.MarginTop(), 43);    // 13.5 + 20 + 10
    EXPECT_EQ(g.MarginBottom(), 52); // (10.5 + 20 + 10) then 9 + 40 + 3
    // The left margin is 40, plus the widest Y tick label, plus a 4 px gap.
    EXPECT_EQ(g.MarginLeft(), std::int64_t(40 + widest + 4));
    EXPECT_EQ(g.MarginRight(), 20);
    // The box starts at 20 + 43 = 63. W and H are the offsets of the box's last pixel, one less
    // than its stored width and height.
    const double L = 10 + g.MarginLeft(), T = 63, W = 400 - g.MarginLeft() - 20 - 1, H = 300 - 43 - 52 - 1;
    const auto texts = s.of("text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, "Title");
    // The title is centred on the graph's middle (10 + 200), and its baseline is 53, which is 10
    // above the box top at 63.
    EXPECT_EQ(texts.front().a, (std::vector<double>{10 + 200 - 22.5, 53, 0, 0}));
    EXPECT_EQ(texts.front().size, 18);
    EXPECT_EQ(texts.back().text, "X");
    EXPECT_EQ(texts.back().a, (std::vector<double>{L + 0.5 * W - 3.5, 300, 0, 0}));
    const auto r = s.of("rtext");
    ASSERT_EQ(r.size(), 1u);
    // The Y label is drawn rotated by -pi/2, centred on the box's vertical middle, at size 14 and
    // in the text colour.
    EXPECT_EQ(r[0].a, (std::vector<double>{35.25, T + H - 0.5 * H, 14, -1.5707963268, double(kText)}));
    EXPECT_EQ(g.BoxDimensions, (std::vector<std::int64_t>{std::int64_t(L), 63, std::int64_t(W + 1), std::int64_t(H + 1)}));

    // Scale 1.5: base 30, the title adds its ascent and 15; its baseline stays 10 above the box.
    Plotted big(1.5f);
    big.g->Title = "Title";
    s.clear();
    big.g->Draw(&s);
    EXPECT_EQ(big.g->MarginTop(), 65);
    EXPECT_EQ(s.of("text").front().a[1], 20 + 65 - 10);
}

// Limits 0..10 give 11 ticks on each axis. Grid lines and tick marks skip the two ticks on the
// limits, leaving 9 per axis. Each remaining tick gets a mark on both sides, so there are 18 X
// marks followed by 18 Y marks.
TEST(GraphDraw, TickMarksGridAndLabels)
{
    for (float sf : {1.0f, 2.0f}) {
        Plotted st(sf);
        auto &g = *st.g;
        g.SetLimits(0, 10, 0, 10);
        RecordingSurface s;
        g.Draw(&s);
        const double L = 10 + g.MarginLeft(), T = 20 + g.MarginTop();
        const double R = L + 400 - g.MarginLeft() - g.MarginRight() - 1;
        const double B = T + 300 - g.MarginTop() - g.MarginBottom() - 1;
        EXPECT_EQ(byColor(s, "line", kGrid).size(), 18u); // ticks on the limits get none
        EXPECT_TRUE(byColor(s, "line", kMinor).empty());
        const auto marks = byColor(s, "line", kFrame);
        ASSERT_EQ(marks.size(), 36u);
        const double px = double(g.Value2PixelX(1));
        EXPECT_EQ(marks[0].a, (std::vector<double>{px, B, px, B - 5}));
        EXPECT_EQ(marks[1].a, (std::vector<double>{px, T, px, T + 5}));
        const double py = double(g.Value2PixelY(1));
        // As expected here, X marks are 5 px long at every scale, while Y marks grow to 5 * sf.
        // Every mark's pen width is sf.
        EXPECT_EQ(marks[18].a, (std::vector<double>{L, py, L + 5 * sf, py}));
        EXPECT_EQ(marks[19].a, (std::vector<double>{R, py, R - 5 * sf, py}));
        for (const auto &m : marks)
            EXPECT_EQ(m.pen, sf);
        // 11 + 11 tick labels, the ones on the limits included.
        const auto labels = byColor(s, "text", kText);
        ASSERT_EQ(labels.size(), 22u);
        // The tick label ascent is 0.75 of the 12 * sf font. X labels are centred on the tick and
        // hang 3 * sf below the box. Y labels end 4 * sf left of the box, with the baseline half
        // an ascent below the tick.
        const double a = 0.75 * 12 * sf;
        EXPECT_EQ(labels[0].text, "0");
        EXPECT_EQ(labels[0].a[0], L - 0.5 * 6 * sf);
        EXPECT_EQ(labels[0].a[1], B + a + 3 * sf);
        EXPECT_EQ(labels[11].a[0], L - 6 * sf - 4 * sf);
        EXPECT_EQ(labels[11].a[1], double(g.Value2PixelY(0)) + 0.5 * a);
    }
}

// One X tick and three Y ticks, but only two Y labels, both empty.
TEST(GraphDraw, LabelCountsAndRoom)
{
    Plotted st;
    auto &g = *st.g;
    g.SetLimits(0, 10, 0, 10);
    g.setXTick({5});
    g.setYTick({2, 4, 6});
    g.YTickLabel = {"", ""};
    RecordingSurface s;
    g.Draw(&s);
    EXPECT_EQ(g.MarginBottom(), 20); // a single X label gets no room
    EXPECT_EQ(g.MarginLeft(), 24);   // empty labels still add 4
    const auto labels = byColor(s, "text", kText);
    ASSERT_EQ(labels.size(), 3u); // the X label and two empty Y labels
    EXPECT_EQ(labels[0].text, "5");
    EXPECT_TRUE(labels[1].text.isEmpty());
    // Three Y ticks, two labels: marks for all three.
    EXPECT_EQ(byColor(s, "line", kFrame).size(), 2u + 6u);
}

// With Grid off the minor grid is not drawn either, even though MinorGrid is on.
TEST(GraphDraw, GridSwitchesAndLogMinorGrid)
{
    Plotted st;
    auto &g = *st.g;
    g.MinorGrid = true;
    g.Grid = false;
    RecordingSurface s;
    g.Draw(&s);
    EXPECT_TRUE(byColor(s, "line", kMinor).empty());
    EXPECT_TRUE(byColor(s, "line", kGrid).empty());

    g.Grid = true;
    g.setXScaleType(1);
    g.YMinorTick.push_back(123); // minor values are not tested against the limits
    s.clear();
    g.Draw(&s);
    const auto minor = byColor(s, "line", kMinor);
    // Only the Y minor ticks draw here, each as a horizontal line with equal y at both ends.
    ASSERT_EQ(minor.size(), 41u); // horizontal only
    for (const auto &m : minor)
        EXPECT_EQ(m.a[1], m.a[3]);
}

// At scale 2 both selection frames use the highlight colour and a pen of 6. The whole-graph frame
// covers exactly the graph's rectangle and is drawn first.
TEST(GraphDraw, SelectionFramesAndOrder)
{
    Plotted st(2);
    auto &g = *st.g;
    g.GraphSelected = true;
    g.BoxSelected = true;
    g.BoxFrame = false;
    g.Title = "T";
    g.Plot({0, 1}, {0, 1}, "");
    RecordingSurface s;
    g.Draw(&s);
    const auto rects = s.of("rect");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].a, (std::vector<double>{10, 20, 400, 300}));
    EXPECT_EQ(rects[0].color, 0x9FCFFFu);
    EXPECT_EQ(rects[0].pen, 6);
    EXPECT_EQ(rects[1].color, 0x9FCFFFu);
    EXPECT_EQ(rects[1].pen, 6);
    EXPECT_EQ(s.calls.front().op, "rect"); // the graph frame comes first

    // Box selected with BoxFrame on: only the highlight.
    g.BoxFrame = true;
    g.GraphSelected = false;
    s.clear();
    g.Draw(&s);
    ASSERT_EQ(s.of("rect").size(), 1u);
    EXPECT_EQ(s.of("rect")[0].color, 0x9FCFFFu);
    g.BoxSelected = false;
    s.clear();
    g.Draw(&s);
    EXPECT_EQ(s.of("rect")[0].color, kFrame);
    // Without selection the box frame returns to the frame colour, with a pen of sf (2).
    EXPECT_EQ(s.of("rect")[0].pen, 2);

    // Sandrill writes the title before filling the box; Corvinth after.
    auto indexOf = [&](const std::string &op) {
        for (std::size_t i = 0; i < s.calls.size(); ++i)
            if (s.calls[i].op == op)
                return i;
        return s.calls.size();
    };
    EXPECT_LT(indexOf("text"), indexOf("fillrect"));
    st.fig.setBehaviour(Figure::Behaviour::Corvinth);
    s.clear();
    g.Draw(&s);
    EXPECT_GT(indexOf("text"), indexOf("fillrect"));

    // Box off: no fill, BoxDimensions still stored.
    g.Box = false;
    g.BoxDimensions = {0, 0, 0, 0};
    s.clear();
    g.Draw(&s);
    EXPECT_TRUE(s.of("fillrect").empty());
    EXPECT_NE(g.BoxDimensions[2], 0);
}

TEST(GraphDraw, NullSurfaceChangesNothing)
{
    Plotted st;
    st.g->setMarginLeft(77);
    // A null surface returns before layout, so the margin set above is left as it was.
    st.g->Draw(nullptr);
    EXPECT_EQ(st.g->MarginLeft(), 77);
}

// An empty trace, a log axis with negative and equal limits, a legend and a text label must draw
// without throwing, and every recorded coordinate must be finite.
TEST(GraphDraw, EmptyAndDegenerateGraphsDraw)
{
    Plotted st;
    auto &g = *st.g;
    g.Plot(std::vector<double>{});
    g.setXScaleType(1);
    g.SetLimits(-1, -1, 5, 5);
    g.setShowLegend(true);
    g.AddTextLabel("t", 0, 0);
    RecordingSurface s;
    EXPECT_NO_THROW(g.Draw(&s));
    for (const auto &c : s.calls)
        for (double v : c.a)
            EXPECT_TRUE(std::isfinite(v)) << c.op;
}

namespace {
// The tick labels drawn along one axis, with where they lie along it.
struct DrawnLabel
{
    QString text;
    double lo, hi;
};

// Finds X tick labels by their baseline: box bottom plus a 9 px ascent plus a 3 px gap. Their span
// along the axis is estimated at 6 px per character.
std::vector<DrawnLabel> drawnXLabels(Graph &g, RecordingSurface &s)
{
    // X labels hang from the box's bottom, Y labels end 4 px left of the box.
    std::vector<DrawnLabel> out;
    const double B = double(g.BoxDimensions[1] + g.BoxDimensions[3] - 1);
    for (const auto &c : byColor(s, "text", kText))
        if (c.a[1] == B + 9 + 3 && !c.text.isEmpty())
            out.push_back({c.text, c.a[0], c.a[0] + 6.0 * c.text.size()});
    return out;
}

// Finds Y tick labels by their right end, 4 px left of the box. Their span is taken from baseline
// minus ascent up to the baseline.
std::vector<DrawnLabel> drawnYLabels(Graph &g, RecordingSurface &s)
{
    std::vector<DrawnLabel> out;
    const double L = double(g.BoxDimensions[0]);
    for (const auto &c : byColor(s, "text", kText))
        if (c.a[0] + 6.0 * c.text.size() == L - 4 && !c.text.isEmpty())
            out.push_back({c.text, c.a[1] - 9.0, c.a[1]}); // baseline minus ascent
    return out;
}

QStringList texts(const std::vector<DrawnLabel> &labels)
{
    QStringList t;
    for (const auto &l : labels)
        t << l.text;
    return t;
}
} // namespace

TEST(GraphDraw, LogAxisLabelsThatWouldRunIntoAnotherAreLeftOut)
{
    const QStringList all{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"};
    struct Case
    {
        int width;
        bool allFit;
    };
    // Only the widest plot leaves room for every label of the decade.
    for (const Case c : {Case{1400, true}, Case{400, false}, Case{200, false}, Case{120, false}}) {
        SCOPED_TRACE(c.width);
        Plotted st;
        auto &g = *st.g;
        g.setWidth(c.width);
        g.SetLimits(10, 100, 0, 10);
        g.setXScaleType(1);
        g.SetLimits(10, 100, 0, 10);
        ASSERT_EQ(QStringList(g.XTickLabel.begin(), g.XTickLabel.end()), all);
        RecordingSurface s;
        g.Draw(&s);
        const auto drawn = drawnXLabels(g, s);
        const QStringList shown = texts(drawn);
        if (c.allFit)
            EXPECT_EQ(shown, all);
        else
            EXPECT_LT(shown.size(), all.size());
        // Both ends of the decade keep their labels.
        EXPECT_TRUE(shown.contains("10"));
        EXPECT_TRUE(shown.contains("100"));
        // At least a blank (6 px here) between neighbours, in order along the axis.
        for (std::size_t i = 1; i < drawn.size(); ++i)
            EXPECT_GE(drawn[i].lo - drawn[i - 1].hi, 6.0) << drawn[i - 1].text.toStdString() << " "
                                                          << drawn[i].text.toStdString();
        // Nothing is left out that had room.
        for (int k = 0; k < all.size(); ++k) {
            if (shown.contains(all[k]))
                continue;
            const double mid = double(g.Value2PixelX(all[k].toDouble()));
            const double lo = mid - 3.0 * all[k].size(), hi = mid + 3.0 * all[k].size();
            bool blocked = false;
            for (const auto &d : drawn)
                blocked = blocked || (lo < d.hi + 6 && d.lo < hi + 6);
            EXPECT_TRUE(blocked) << all[k].toStdString() << " had room";
        }
    }
}

TEST(GraphDraw, LogAxisLabelsOnANarrowTrackAndAShortPlot)
{
    // The resistivity track's case: one decade on a narrow plot.
    Plotted st;
    auto &g = *st.g;
    g.setWidth(200);
    g.setHeight(140);
    g.setXScaleType(1);
    g.setYScaleType(1);
    // Both axes are logarithmic: x spans 500..1000 and y spans one decade, 10..100.
    g.SetLimits(500, 1000, 10, 100);
    RecordingSurface s;
    g.Draw(&s);
    EXPECT_EQ(QStringList(g.XTickLabel.begin(), g.XTickLabel.end()),
              (QStringList{"500", "600", "700", "800", "900", "1000"}));
    // 900 would touch 800; 1000, a decade, keeps its place.
    EXPECT_EQ(texts(drawnXLabels(g, s)), (QStringList{"500", "600", "700", "800", "1000"}))
        << texts(drawnXLabels(g, s)).join(' ').toStdString();
    const auto y = drawnYLabels(g, s);
    EXPECT_EQ(texts(y), (QStringList{"10", "20", "30", "50", "70", "100"})) << texts(y).join(' ').toStdString();
    for (std::size_t i = 1; i < y.size(); ++i)
        EXPECT_GE(std::abs(y[i].lo - y[i - 1].lo), 9.0);
}

// Linear axes draw all 11 labels on each axis, even on a plot too small to fit them apart.
TEST(GraphDraw, LinearAxisLabelsAreAllDrawnHoweverNarrow)
{
    Plotted st;
    auto &g = *st.g;
    g.setWidth(120);
    g.setHeight(80);
    g.SetLimits(1000, 2000, 1000, 2000);
    RecordingSurface s;
    g.Draw(&s);
    EXPECT_EQ(drawnXLabels(g, s).size(), 11u);
    EXPECT_EQ(drawnYLabels(g, s).size(), 11u);
}
