// Depth-track drawing and hit-test timings of the plotting library.
//
// A 340 x 780 depth track (log values against minus depth) is redrawn in
// full with a 1,000-point and a 1,000,000-point trace; the large one may cost
// at most 10 times the small one. A pointer move over the large track (the
// read-out's hit test) should stay well under a millisecond. Exits 1 when the
// large track costs more than that.
#include "platform/core/MemoryTuning.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/QPainterSurface.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

struct Track
{
    Figure figure;
    std::shared_ptr<Trace> trace;

    explicit Track(int points)
    {
        figure.resize(340, 780);
        figure.ScalingFactor = 1;
        figure.Initialize(0);
        std::mt19937 rng(5);
        std::normal_distribution<double> noise(0, 1);
        std::vector<double> x(points), y(points);
        double gr = 60;
        const double step = 1000.0 / points; // the same 1000 ft of log
        for (int i = 0; i < points; ++i) {
            gr = std::clamp(gr + noise(rng) * std::sqrt(step * 20), 5.0, 150.0);
            x[i] = gr;
            y[i] = -(2200 + i * step);
        }
        auto g = figure.Graph(0);
        TickModeScope depthTicks(g, {false, true});
        trace = g->Plot(x, y, "g");
        g->Title = "Gamma Ray";
        g->XLabel = "API";
        g->YLabel = "Depth";
    }

    void redraw(QImage &img)
    {
        QPainter p(&img);
        figure.DrawToPainter(p, img.width(), img.height(), false);
    }
};

// Median of repeated timings in milliseconds.
template <class Fn>
double medianMs(int runs, Fn &&fn)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        fn();
        t.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // As the programs' main() does first.
    MemoryTuning::keepFreedMemory();
    // --smoke: one pass of each step, no verdict (the test run's check that it works).
    const bool smoke = argc > 1 && qstrcmp(argv[1], "--smoke") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Track small(1000);
    Track large(1000000);
    QImage img(340, 780, QImage::Format_ARGB32_Premultiplied);
    small.redraw(img); // warm up fonts and caches
    large.redraw(img);

    const double smallMs = medianMs(smoke ? 1 : 21, [&] { small.redraw(img); });
    const double largeMs = medianMs(smoke ? 1 : 11, [&] { large.redraw(img); });
    const double ratio = largeMs / smallMs;

    // Pointer moves over the large track with a read-out that takes the
    // trace event, as the depth read-outs do.
    int hits = 0;
    large.figure.Events.MouseOverTrace = [&](Figure &, const std::shared_ptr<Graph> &, const std::shared_ptr<Trace> &,
                                             std::int64_t, std::int64_t, double, double, std::int64_t) {
        ++hits;
        return true;
    };
    large.figure.Events.MouseOverBox = [](Figure &, const std::shared_ptr<Graph> &, std::int64_t, std::int64_t,
                                          double, double) { return false; };
    auto g = large.figure.Graph(0);
    QElapsedTimer first;
    first.start();
    large.figure.Event_MouseMove(170, 400);
    const double firstMoveMs = first.nsecsElapsed() / 1e6;
    std::mt19937 rng(9);
    std::uniform_int_distribution<int> px(int(g->Left() + g->MarginLeft()), int(g->Left() + g->Width() - g->MarginRight()));
    std::uniform_int_distribution<int> py(int(g->Top() + g->MarginTop()), int(g->Top() + g->Height() - g->MarginBottom()));
    const int moves = smoke ? 100 : 20000;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < moves; ++i)
        large.figure.Event_MouseMove(px(rng), py(rng));
    const double moveUs = timer.nsecsElapsed() / 1e3 / moves;
    // Moves along the trace itself (every one a hit).
    std::vector<std::pair<int, int>> onTrace;
    for (int i = 0; i < 1000; ++i) {
        const auto k = std::int64_t(i) * 997;
        onTrace.emplace_back(int(g->Value2PixelX(large.trace->x(k))), int(g->Value2PixelY(large.trace->y(k))));
    }
    hits = 0;
    timer.restart();
    for (const auto &p : onTrace)
        large.figure.Event_MouseMove(p.first, p.second);
    const double hitUs = timer.nsecsElapsed() / 1e3 / onTrace.size();

    std::printf("depth track 340 x 780, full redraw (median):\n");
    std::printf("  1,000 points      %8.2f ms\n", smallMs);
    std::printf("  1,000,000 points  %8.2f ms\n", largeMs);
    std::printf("  ratio             %8.2f   (limit 10)  %s\n", ratio, ratio <= 10 ? "OK" : "OVER");
    std::printf("pointer move over the 1,000,000-point track:\n");
    std::printf("  first move                          %8.2f ms\n", firstMoveMs);
    std::printf("  random moves in the box             %8.2f us\n", moveUs);
    std::printf("  moves on the trace (%d hits)      %8.2f us\n", hits, hitUs);
    return smoke || ratio <= 10 ? 0 : 1;
}
