// Figure: grid and layout, drawing sizes in both behaviours, the mouse
// walk, repaint requests and the picture cache.
#include "tests/plotlib/ui/RecordingSurface.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include "platform/core/VFailure.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// A figure whose window scale factor the test sets.
class ScaledFigure : public Figure
{
public:
    // Window scale factor that the override hands to Figure. Tests change it to act like a move to
    // a screen with another scale, with no real window involved.
    double windowScale = 1;

protected:
    double windowScaleFactor() const override { return windowScale; }
};

// Runs the event loop in 5 ms slices for about `ms` milliseconds. This lets queued repaints,
// posted redraw requests and show events finish before the test counts draws.
void pump(int ms = 50)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

// Initialize(n) makes n + 1 graphs. The expected Rows and Columns are the last row and column
// indices, not counts. For example, n = 4 gives 5 graphs in 2 x 3 cells, so Rows is 1 and Columns
// is 2.
TEST(Figure, GridShapes)
{
    struct Case { std::int64_t n; std::int64_t rows, cols; };
    const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 2}, {5, 1, 2},
                          {6, 2, 2}, {8, 2, 2}, {9, 2, 3}, {11, 2, 3}, {12, 3, 3}, {15, 3, 3}, {-1, 0, 0}};
    for (const auto &c : cases) {
        Figure f;
        f.Initialize(c.n);
        // GraphCount is n + 1, and the case n = -1 gives zero graphs instead of a negative count.
        EXPECT_EQ(f.GraphCount(), std::max<std::int64_t>(0, c.n + 1));
        EXPECT_EQ(f.Rows(), c.rows) << c.n;
        EXPECT_EQ(f.Columns(), c.cols) << c.n;
    }
    Figure f;
    EXPECT_EQ(f.GraphCount(), 0);
    // Initialize(1, 2) makes 2 x 3 = 6 graphs, indexed row by row as row * 3 + column. So (1, 0)
    // and (0, 3) both reach index 3.
    f.Initialize(1, 2);
    EXPECT_EQ(f.GraphCount(), 6);
    EXPECT_EQ(f.Graph(1, 0), f.Graph(3));
    EXPECT_EQ(f.Graph(0, 3), f.Graph(3)); // a column past the last reaches the next row
    // Index 6 is one past the last graph, and the lookup throws VFailure instead of returning
    // null.
    EXPECT_THROW(f.Graph(6), VFailure);
    Figure other;
    other.Initialize();
    // IndexOfGraph answers -1 for a graph that belongs to a different figure.
    EXPECT_EQ(f.IndexOfGraph(other.Graph(0)), -1);
    EXPECT_EQ(f.IndexOfGraph(f.Graph(4)), 4);
}

// Initialize on a figure that already has graphs puts the background and frame colours back to
// their starting values. It also replaces each graph, and the traces of the old graph are cleared
// first.
TEST(Figure, InitializeResetsColoursAndDropsGraphs)
{
    Figure f;
    f.Initialize(1);
    auto old = f.Graph(0);
    old->Plot({1, 2});
    f.setBackGroundColor(0x123456);
    f.setFrameColor(0x654321);
    f.Initialize(0);
    EXPECT_EQ(f.BackGroundColor(), 0xC0C0C0u);
    EXPECT_EQ(f.FrameColor(), 0x000000u);
    // The test still holds `old` through its shared_ptr, so its trace count can be read after the
    // figure has let go of it.
    EXPECT_EQ(old->TraceCount(), 0); // re-initialised before being dropped
    EXPECT_NE(f.Graph(0), old);
}

// Cells are made with integer division. 1000 / 3 gives 333-wide cells starting at 0, 333 and 666,
// and 600 / 2 gives rows 300 high.
TEST(Figure, GraphLocations)
{
    Figure f;
    f.Initialize(1, 2);
    f.SetGraphLocations(1000, 600);
    const std::int64_t lefts[] = {0, 333, 666};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            auto g = f.Graph(i, j);
            EXPECT_EQ(g->Width(), 333);
            EXPECT_EQ(g->Height(), 300);
            EXPECT_EQ(g->Left(), lefts[j]);
            EXPECT_EQ(g->Top(), 300 * i);
        }
    Figure three;
    // Three graphs fill a 2 x 2 grid, so 401 x 301 splits into 200 x 150 cells. Graph 2 is row 1,
    // column 0 (left 0, top 150), and graph 1 is row 0, column 1 (left 200).
    three.Initialize(2); // 2 x 2 with the last cell empty
    three.SetGraphLocations(401, 301);
    EXPECT_EQ(three.Graph(2)->Left(), 0);
    EXPECT_EQ(three.Graph(2)->Top(), 150);
    EXPECT_EQ(three.Graph(1)->Left(), 200);
}

// DeselectAll clears trace selection and both kinds of graph selection in every graph, not only in
// the graph that holds the selection.
TEST(Figure, DeselectAll)
{
    Figure f;
    f.Initialize(1);
    auto t = f.Graph(1)->Plot({1, 2});
    t->Selected = true;
    f.Graph(0)->BoxSelected = true;
    f.Graph(1)->GraphSelected = true;
    f.DeselectAll();
    EXPECT_FALSE(t->Selected);
    EXPECT_FALSE(f.Graph(0)->BoxSelected);
    EXPECT_FALSE(f.Graph(1)->GraphSelected);
}

// Checks drawing in the behaviour a figure starts with, which this test calls Sandrill. A 400 x
// 200 control drawn on a 1000 x 1000 page keeps its aspect ratio, so the picture is 1000 wide and
// 1000 * 200 / 400 = 500 high. The graph is laid out across the full 1000.
TEST(Figure, SandrillDrawSizes)
{
    Figure f;
    f.resize(400, 200);
    f.Initialize(0);
    RecordingSurface page(1000, 1000);
    f.DrawToGraphics(&page, true);
    ASSERT_EQ(page.calls.size(), 1u);
    EXPECT_EQ(page.calls[0].op, "picture");
    EXPECT_EQ(page.calls[0].a, (std::vector<double>{0, 0, 1000, 500}));
    EXPECT_EQ(f.Graph(0)->Width(), 1000);
    // ScalingFactor is still 0 because nothing has been painted yet. The margins still show
    // drawing at scale 1, because the 20 px base margin is at least 20.
    EXPECT_EQ(f.Graph(0)->MarginLeft() >= 20, true); // drawn at scale 1 (0 before a paint)

    // A paint at window scale 2 of a 400 x 300 control.
    ScaledFigure p;
    p.resize(400, 300);
    p.Initialize(0);
    p.windowScale = 2;
    // grab forces a real paint. At window scale 2 the cached picture is 800 x 600, the factor is
    // stored in ScalingFactor, and the base margin doubles to 40.
    p.grab();
    EXPECT_EQ(p.ScalingFactor, 2.0f);
    EXPECT_EQ(p.lastPictureSize(), QSize(800, 600));
    EXPECT_EQ(p.Graph(0)->Width(), 800);
    EXPECT_FALSE(p.IsRetina());
    EXPECT_EQ(p.Graph(0)->MarginTop(), 40);

    // Exports use the last paint's scale on a picture of the target's size.
    RecordingSurface pic(400, 300);
    // An export makes a picture the size of the target surface (400 x 300). It still lays out with
    // the stored factor 2, and it leaves that factor unchanged.
    p.DrawToGraphics(&pic, false);
    EXPECT_EQ(pic.calls[0].a, (std::vector<double>{0, 0, 400, 300}));
    EXPECT_EQ(p.Graph(0)->MarginTop(), 40);
    EXPECT_EQ(p.ScalingFactor, 2.0f);
}

// Corvinth draws a page as "picturescaled": the destination rectangle followed by the picture
// size. 800 x 600 into 540 x 720 is limited by width, giving 540 x 405 (540 * 600 / 800). The
// portrait 600 x 800 fills 540 x 720 exactly.
TEST(Figure, CorvinthDrawSizes)
{
    ScaledFigure f;
    f.setBehaviour(Figure::Behaviour::Corvinth);
    f.resize(800, 600);
    f.Initialize(0);
    RecordingSurface page(540, 720);
    f.ScalingFactor = 1;
    f.DrawToGraphics(&page, true);
    EXPECT_EQ(page.calls[0].op, "picturescaled");
    EXPECT_EQ(page.calls[0].a, (std::vector<double>{0, 0, 540, 405, 540, 405}));
    f.resize(600, 800);
    page.clear();
    f.DrawToGraphics(&page, true);
    EXPECT_EQ(page.calls[0].a, (std::vector<double>{0, 0, 540, 720, 540, 720}));

    // Target scale: a 500 x 400 surface with drawing scales 2 -> picture 500 x 400
    // copied into 1000 x 800, scales left at 1, ScalingFactor back to 1.
    RecordingSurface scaled(1000, 800);
    // The surface reports drawing scales of 2, so the picture is drawn at 1000 / 2 x 800 / 2 and
    // copied into the full 1000 x 800. Afterwards the surface's scales are put back to 1.
    scaled.setScales(2, 2);
    f.ScalingFactor = 1.5;
    f.DrawToGraphics(&scaled, false);
    EXPECT_EQ(scaled.calls[0].a, (std::vector<double>{0, 0, 1000, 800, 500, 400}));
    EXPECT_EQ(scaled.horizontalScale(), 1);
    // ScalingFactor was set to 1.5 before the export and is 1 afterwards. The margins of at least
    // 30 (20 * 1.5) show that 1.5 was used while drawing.
    EXPECT_EQ(f.ScalingFactor, 1.0f);
    EXPECT_EQ(f.Graph(0)->MarginLeft() >= 30, true); // drawn at 1.5

    // Paints at 1 and 1.5.
    f.resize(400, 300);
    f.windowScale = 1;
    f.grab();
    // In Corvinth a paint makes the picture at the window's scale: 400 x 300 at 1, and 600 x 450
    // at 1.5. ScalingFactor keeps 1 rather than taking the window's factor, unlike the Sandrill
    // paint above.
    EXPECT_EQ(f.lastPictureSize(), QSize(400, 300));
    f.windowScale = 1.5;
    f.Redraw();
    f.grab();
    EXPECT_EQ(f.lastPictureSize(), QSize(600, 450));
    EXPECT_EQ(f.ScalingFactor, 1.0f);
    EXPECT_FALSE(f.IsRetina_());
}

// A figure that was never initialised has no graphs, yet it still draws without throwing. Draw
// with a null surface throws VFailure.
TEST(Figure, EmptyFigureAndBadSurfaces)
{
    Figure f;
    f.resize(100, 80);
    RecordingSurface s(100, 80);
    EXPECT_NO_THROW(f.DrawToGraphics(&s, false));
    EXPECT_THROW(f.Draw(nullptr, false), VFailure);
    RecordingSurface huge(100000, 10);
    f.Initialize(0);
    // A 100000 x 10 surface makes drawing throw VFailure, while a 0 x 0 surface draws without any
    // error.
    EXPECT_THROW(f.DrawToGraphics(&huge, false), VFailure);
    RecordingSurface none(0, 0);
    EXPECT_NO_THROW(f.DrawToGraphics(&none, false));
}

// ---------------------------------------------------------------- mouse

namespace {

// Shared fixture for the mouse tests. It sets up two graphs of 100 x 100 with 10 px margins and
// handlers that log each call and return the result the test chooses.
struct Walk
{
    ScaledFigure f;
    std::vector<std::string> log;
    bool traceResult = false, boxResult = false, graphResult = false;

    Walk()
    {
        f.Initialize(1); // two graphs side by side in 200 x 100
        f.SetGraphLocations(200, 100);
        for (auto &g : f.Graphs()) {
            g->setMarginLeft(10);
            g->setMarginTop(10);
            g->setMarginRight(10);
            g->setMarginBottom(10);
        }
        auto g0 = f.Graph(0);
        // Box of graph 0: 10..89 x 10..89 for data 0..80 (79 pixels per 80).
        g0->Plot({0, 80}, {40, 40}, "")->DisplayName = "a";
        g0->Plot({40, 40}, {0, 80}, "")->DisplayName = "b";
        g0->SetLimits(0, 80, 0, 80);
        // A factor of 1 passes mouse positions through unchanged. The ScaleFactors test shows that
        // the factor multiplies them.
        f.ScalingFactor = 1;
        auto name = [](const std::shared_ptr<Graph> &g, Figure &fig) { return std::to_string(fig.IndexOfGraph(g)); };
        f.Events.MouseDownTrace = [this, name](Figure &fig, const std::shared_ptr<Graph> &g,
                                               const std::shared_ptr<Trace> &t, std::int64_t x, std::int64_t y,
                                               double, double, std::int64_t i) {
            // Log entry format: "trace", then the graph index, the trace name, the pixel, and the
            // point index the figure reports.
            log.push_back("trace" + name(g, fig) + t->DisplayName.toStdString() + "@" + std::to_string(x) + ","
                          + std::to_string(y) + "#" + std::to_string(i));
            return traceResult;
        };
        f.Events.MouseDownBox = [this, name](Figure &fig, const std::shared_ptr<Graph> &g, std::int64_t, std::int64_t,
                                             double xv, double yv) {
            log.push_back("box" + name(g, fig) + "=" + std::to_string(int(xv)) + "," + std::to_string(int(yv)));
            return boxResult;
        };
        f.Events.MouseDownGraph = [this, name](Figure &fig, const std::shared_ptr<Graph> &g, std::int64_t,
                                               std::int64_t) {
            log.push_back("graph" + name(g, fig));
            return graphResult;
        };
        f.Events.MouseDownFigure = [this](Figure &, std::int64_t x, std::int64_t y) {
            log.push_back("figure@" + std::to_string(x) + "," + std::to_string(y));
        };
    }
};

} // namespace

// A press that no handler takes goes through the traces, the box, the graph and the figure in that
// order, and returns true. The box value is (50 - 10) * 80 / 79 = 40.5, truncated to 40, and (89 -
// 50) * 80 / 79 = 39.5, truncated to 39.
TEST(FigureMouse, PressWalkOrder)
{
    Walk w;
    // (50, 50) is on both traces of graph 0 (the crossing, pixel 10 + 40).
    EXPECT_TRUE(w.f.Event_MouseDown(50, 50));
    EXPECT_EQ(w.log, (std::vector<std::string>{"trace0a@50,50#-1", "trace0b@50,50#-1", "box0=40,39", "graph0",
                                               "figure@50,50"}));
    // The shared edge column 100 lies in both graphs: the walk goes on to graph 1.
    w.log.clear();
    // y = 5 is in the top margin, so no trace or box handler runs, only the graph handlers and
    // then the figure handler.
    w.f.Event_MouseDown(100, 5);
    EXPECT_EQ(w.log, (std::vector<std::string>{"graph0", "graph1", "figure@100,5"}));
    // A handler returning true ends the walk.
    w.log.clear();
    w.traceResult = true;
    // (10, 50) is the left end of trace a, so point index 0 is reported. Trace b is not asked,
    // because the first trace handler returned true.
    EXPECT_TRUE(w.f.Event_MouseDown(10, 50));
    EXPECT_EQ(w.log, (std::vector<std::string>{"trace0a@10,50#0"}));
    w.log.clear();
    w.traceResult = false;
    w.boxResult = true;
    // (30, 30) is inside the box but on neither trace. Its values are 20 * 80 / 79, truncated to
    // 20, and 59 * 80 / 79, truncated to 59. The box handler returning true stops the walk before
    // the graph and figure.
    w.f.Event_MouseDown(30, 30);
    EXPECT_EQ(w.log, (std::vector<std::string>{"box0=20,59"}));
    // Switched off: false, nothing raised.
    w.log.clear();
    w.f.EnableMouseEvents = false;
    // With mouse events off, a press reports that it was not taken and raises no handler at all.
    EXPECT_FALSE(w.f.Event_MouseDown(50, 50));
    EXPECT_TRUE(w.log.empty());
}

// Releases, moves and the other events, with the switch both on and off.
TEST(FigureMouse, ReleaseMoveAndOthers)
{
    Walk w;
    std::vector<std::string> log;
    w.f.Events.TraceClick = [&](Figure &, const std::shared_ptr<Graph> &, const std::shared_ptr<Trace> &t,
                                std::int64_t, std::int64_t, double, double, std::int64_t) {
        log.push_back("click" + t->DisplayName.toStdString());
        return false;
    };
    w.f.Events.GraphClick = [&](Figure &, const std::shared_ptr<Graph> &, std::int64_t, std::int64_t) {
        log.push_back("graphclick");
        return true;
    };
    w.f.Events.FigureClick = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("figureclick"); };
    w.f.EnableMouseEvents = false; // releases are raised anyway
    w.f.Event_MouseUp(50, 50);
    // Both trace clicks run. FigureClick is missing from the log because GraphClick returned true.
    EXPECT_EQ(log, (std::vector<std::string>{"clicka", "clickb", "graphclick"}));

    log.clear();
    w.f.EnableMouseEvents = true;
    w.f.Events.MouseOverTrace = [&](Figure &, const std::shared_ptr<Graph> &, const std::shared_ptr<Trace> &t,
                                    std::int64_t, std::int64_t, double, double, std::int64_t) {
        log.push_back("over" + t->DisplayName.toStdString());
        return t->DisplayName == "a";
    };
    w.f.Events.MouseOverBox = [&](Figure &, const std::shared_ptr<Graph> &, std::int64_t, std::int64_t, double,
                                  double) {
        log.push_back("overbox");
        return false;
    };
    w.f.Events.MouseMove = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("move"); };
    w.f.Event_MouseMove(50, 50); // trace a takes it
    w.f.Event_MouseMove(70, 70); // box only
    w.f.Event_MouseMove(5, 5);   // margin of graph 0: no handler for it, nothing
    w.f.Event_MouseMove(100, 50); // edge: graph 0 ends the move (margin)
    // A move stops at the first graph that contains the point, whatever its handlers return. The
    // figure-level MouseMove was not raised for any of these four points.
    EXPECT_EQ(log, (std::vector<std::string>{"overa", "overbox"}));
    w.f.Events.MouseOverGraph = [&](Figure &, const std::shared_ptr<Graph> &g, std::int64_t, std::int64_t) {
        log.push_back("overgraph" + std::to_string(w.f.IndexOfGraph(g)));
        return false;
    };
    log.clear();
    w.f.Event_MouseMove(100, 50);
    // Once a graph handler is set, the shared edge column reports only graph 0. A point outside
    // every graph reaches MouseMove.
    w.f.Event_MouseMove(250, 50); // outside every graph
    EXPECT_EQ(log, (std::vector<std::string>{"overgraph0", "move"}));

    log.clear();
    w.f.EnableMouseEvents = false;
    w.f.Event_MouseMove(50, 50);
    EXPECT_TRUE(log.empty());
    std::int64_t wheel = 0;
    // These handlers are set while mouse events are off, and the log below shows that double
    // clicks and drags are still raised.
    w.f.Events.DoubleClick = [&](Figure &, std::int64_t x, std::int64_t) { log.push_back("double" + std::to_string(x)); };
    w.f.Events.MouseDrag = [&](Figure &, std::int64_t x, std::int64_t) { log.push_back("drag" + std::to_string(x)); };
    // With no MouseWheel handler the wheel is not taken. With a handler, its result is returned
    // and dx and dy arrive in that order: 3 * 10 + 4 = 34.
    EXPECT_FALSE(w.f.Event_MouseWheel(1, 2, 3, 4));
    w.f.Events.MouseWheel = [&](Figure &, std::int64_t, std::int64_t, std::int64_t dx, std::int64_t dy) {
        wheel = dx * 10 + dy;
        return true;
    };
    EXPECT_TRUE(w.f.Event_MouseWheel(1, 2, 3, 4));
    w.f.Event_DoubleClick(7, 7);
    w.f.Event_MouseDrag(8, 8);
    EXPECT_EQ(wheel, 34);
    EXPECT_EQ(log, (std::vector<std::string>{"double7", "drag8"}));
}

// With no graphs and no handlers a press is still reported as taken, and the figure-level handlers
// get press, release and move directly.
TEST(FigureMouse, FigureWithoutGraphsAndWithoutHandlers)
{
    Figure f;
    f.ScalingFactor = 1;
    std::vector<std::string> log;
    EXPECT_TRUE(f.Event_MouseDown(5, 5)); // no handlers at all: still taken
    f.Events.MouseDownFigure = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("down"); };
    f.Events.FigureClick = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("up"); };
    f.Events.MouseMove = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("move"); };
    f.Event_MouseDown(5, 5);
    f.Event_MouseUp(5, 5);
    f.Event_MouseMove(5, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "move"}));
}

TEST(FigureMouse, ScaleFactors)
{
    // Sandrill: the last paint's factor; 0 before the first paint.
    Walk w;
    w.f.ScalingFactor = 0;
    w.log.clear();
    w.f.Event_MouseDown(101, 50);
    // The figure handler runs last in the walk, so the last log entry holds the scaled position. A
    // factor of 0 maps every point to (0, 0).
    EXPECT_EQ(w.log.back(), "figure@0,0");
    w.f.ScalingFactor = 1.5;
    w.f.windowScale = 3; // not read by Sandrill's handlers
    w.log.clear();
    w.f.Event_MouseDown(101, 50);
    // 101 * 1.5 = 151.5 and 50 * 1.5 = 75, and the half is truncated to 151.
    EXPECT_EQ(w.log.back(), "figure@151,75");

    // Corvinth: the window's factor read anew on every event.
    Walk c;
    c.f.setBehaviour(Figure::Behaviour::Corvinth);
    c.f.windowScale = 1.5;
    c.f.EnableMouseEvents = false;
    // Corvinth reads the window's factor into ScalingFactor on each mouse event, and it does so
    // even when the event is then ignored.
    c.f.Event_MouseMove(1, 1);
    EXPECT_EQ(c.f.ScalingFactor, 1.5f); // stored even while events are off
    c.f.EnableMouseEvents = true;
    c.f.Event_MouseDown(101, 37);
    // 101 * 1.5 = 151.5 gives 151 and 37 * 1.5 = 55.5 gives 55. In the next check, -3 * 1.5 = -4.5
    // gives -4, so values are truncated toward zero, not floored.
    EXPECT_EQ(c.log.back(), "figure@151,55");
    c.f.Event_MouseDown(-3, 10);
    EXPECT_EQ(c.log.back(), "figure@-4,15");
    c.f.windowScale = 2;
    // The new factor 2 takes effect on the very next event, with no repaint in between.
    c.f.Event_MouseDown(10, 10);
    EXPECT_EQ(c.log.back(), "figure@20,20");
}

// -------------------------------------------------------------- repaint

TEST(FigureRepaint, CacheAndCoalescing)
{
    // Counts real drawing passes to check which paints reuse the cached picture.
    ScaledFigure f;
    f.resize(200, 150);
    f.Initialize(0);
    f.show();
    pump();
    // The first show must draw at least once, and that count is the baseline.
    const auto base = f.drawCount();
    EXPECT_GE(base, 1);
    f.update(); // an expose without changes: repainted from the cache
    pump();
    EXPECT_EQ(f.drawCount(), base);
    // Three requests in a row before the event loop runs turn into one drawing pass.
    f.Redraw();
    f.Redraw();
    f.Redraw();
    pump();
    EXPECT_EQ(f.drawCount(), base + 1);
    // A new size and a new window scale each make the cache stale, so each leads to exactly one
    // new drawing pass.
    f.resize(220, 150);
    pump();
    EXPECT_EQ(f.drawCount(), base + 2);
    f.windowScale = 2;
    f.update();
    pump();
    EXPECT_EQ(f.drawCount(), base + 3);
}

// Redraw called from a worker thread must not draw there. Its two requests become a single drawing
// pass on the GUI thread once events are processed.
TEST(FigureRepaint, RedrawFromAnotherThreadPaintsOnce)
{
    Figure f;
    f.resize(200, 150);
    f.Initialize(0);
    f.show();
    pump();
    const auto base = f.drawCount();
    std::thread worker([&] {
        f.Redraw();
        f.Redraw();
    });
    worker.join();
    EXPECT_EQ(f.drawCount(), base); // nothing happens on the worker
    pump(100);
    EXPECT_EQ(f.drawCount(), base + 1);
}

// Open fires once, on the first show only; hiding and showing again does not raise it again.
TEST(FigureRepaint, OpenIsRaisedOnFirstShow)
{
    Figure f;
    int opened = 0;
    f.Events.Open = [&](Figure &) { ++opened; };
    f.show();
    f.hide();
    f.show();
    pump(10);
    EXPECT_EQ(opened, 1);
}

namespace {

// Sends a synthetic mouse event straight to the widget, handled before sendEvent returns. The
// global position is derived from the widget-local point.
void send(QWidget &w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(p), w.mapToGlobal(QPointF(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(FigureMouse, QtEventsFollowThePress)
{
    Figure f;
    f.resize(200, 100);
    f.ScalingFactor = 1;
    std::vector<std::string> log;
    f.Events.MouseDownFigure = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("down"); };
    f.Events.FigureClick = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("up"); };
    f.Events.MouseDrag = [&](Figure &, std::int64_t x, std::int64_t) { log.push_back("drag" + std::to_string(x)); };
    f.Events.MouseMove = [&](Figure &, std::int64_t, std::int64_t) { log.push_back("move"); };

    // Declined press: no drag and no release follow.
    f.EnableMouseEvents = false;
    // The press is declined because events are off, so the move with the button held is not a drag
    // and the release raises nothing.
    send(f, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    send(f, QEvent::MouseMove, {20, 10}, Qt::NoButton, Qt::LeftButton);
    send(f, QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(log.empty());

    // Accepted press: drag and release follow, also after the switch goes off.
    f.EnableMouseEvents = true;
    send(f, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    send(f, QEvent::MouseMove, {30, 10}, Qt::NoButton, Qt::LeftButton);
    // The switch is turned off between the accepted press and its release, and "up" in the
    // expected log shows the release is still delivered. The later move with no button held is a
    // plain move.
    f.EnableMouseEvents = false;
    send(f, QEvent::MouseButtonRelease, {30, 10}, Qt::LeftButton, Qt::NoButton);
    f.EnableMouseEvents = true;
    send(f, QEvent::MouseMove, {40, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "drag30", "up", "move"}));
}

TEST(FigureMouse, FailuresInHandlersReachTheFailureHandler)
{
    Figure f;
    f.resize(100, 100);
    f.ScalingFactor = 1;
    std::string seen;
    // The failure handler is static and shared by every figure, so it is reset to null at the end
    // to keep other tests from seeing it.
    Figure::setFailureHandler([&](const std::exception &e) { seen = e.what(); });
    // The figure has no graphs, so this lookup throws inside the handler while Qt is delivering
    // the press. The message must reach the failure handler instead of escaping the event.
    f.Events.MouseDownFigure = [](Figure &fig, std::int64_t, std::int64_t) { fig.Graph(5); };
    send(f, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    Figure::setFailureHandler(nullptr);
    EXPECT_NE(seen.find("out of bounds"), std::string::npos);
}

TEST(FigureRepaint, PicturesDrawnSideBySideAreThePaintedOnes)
{
    // Two windows of the same three figures with dense traces sharing one y
    // column, at scale 1 and 2: one painted figure by figure, the other's
    // pictures drawn side by side first, so that its paint only shows them.
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        // 200000 samples. ys falls steadily and is shared as the y column of every trace, a swings
        // around 0.5, and b has NaN at every 5000th sample.
        std::vector<double> ys(200000), a(200000), b(200000);
        for (std::size_t i = 0; i < ys.size(); ++i) {
            ys[i] = -1000.0 - 0.5 * static_cast<double>(i);
            a[i] = 0.5 + 0.4 * std::sin(static_cast<double>(i) / 900.0);
            b[i] = i % 5000 == 0 ? std::nan("") : std::exp(std::cos(static_cast<double>(i) / 3000.0));
        }
        const TraceValues depth(ys);
        // Three figures, each parented to the window, so the window deletes them. Each is asked to
        // redraw before the window is shown, and the third uses a log x axis.
        auto build = [&](QWidget &window, std::vector<ScaledFigure *> &figures) {
            window.resize(640, 300);
            for (int k = 0; k < 3; ++k) {
                auto *f = new ScaledFigure;
                f->setParent(&window);
                f->windowScale = scale;
                f->setGeometry(10 + 210 * k, 10, 200, 280);
                f->Initialize(0);
                auto g = f->Graph(0);
                g->PlotValues(TraceValues(a), depth, QString());
                g->PlotValues(TraceValues(b), depth, QString());
                if (k == 2)
                    g->setXScaleType(1);
                g->Title = QStringLiteral("Track %1").arg(k);
                g->setShowLegend(true);
                f->Redraw();
                figures.push_back(f);
            }
            window.show();
        };
        QWidget painted, ahead;
        std::vector<ScaledFigure *> paintedFigures, aheadFigures;
        build(painted, paintedFigures);
        build(ahead, aheadFigures);
        std::vector<std::int64_t> before;
        for (Figure *f : aheadFigures)
            before.push_back(f->drawCount());
        // Each figure waiting for a redraw is drawn once here, before either window paints.
        Figure::drawPictures({aheadFigures.begin(), aheadFigures.end()});
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(aheadFigures[k]->drawCount(), before[k] + 1);
        const QImage one = painted.grab().toImage();
        const QImage other = ahead.grab().toImage();
        // The paint showed the pictures: nothing was drawn again.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(aheadFigures[k]->drawCount(), before[k] + 1);
        // The pictures drawn ahead must match, pixel for pixel and in size, the pictures that the
        // other window drew during its own paint.
        EXPECT_EQ(one, other);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(aheadFigures[k]->lastPictureSize(), paintedFigures[k]->lastPictureSize());

        // Nothing waits for a paint now, and a hidden window is left to its paint.
        Figure::drawPictures({aheadFigures.begin(), aheadFigures.end()});
        EXPECT_EQ(aheadFigures[0]->drawCount(), before[0] + 1);
        ahead.hide();
        for (Figure *f : aheadFigures)
            f->Redraw();
        Figure::drawPictures({aheadFigures.begin(), aheadFigures.end()});
        EXPECT_EQ(aheadFigures[0]->drawCount(), before[0] + 1);
    }
}
