// Depth-track drawing and hit-test timings of the plotting library.
//
// A 340 x 780 depth track (log values against minus depth) is redrawn in
// full with a 1,000-point and a 1,000,000-point trace; the large one may cost
// at most 10 times the small one. A pointer move over the large track (the
// read-out's hit test) should stay well under a millisecond.
//
// The same track on a logarithmic axis (0.01 to 10, as the apparent Rw track)
// with 1,000,000 random values, once all inside the limits and once spread
// over ten decades with missing values and zeros (most points beyond the
// limits, on both sides): the second may cost at most 1.5 times the first.
// Exits 1 when a track costs more than its bound.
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

enum class Shape { Walk, LogInside, LogWide };

struct Track
{
    Figure figure;
    std::shared_ptr<Trace> trace;

    explicit Track(int points, Shape shape = Shape::Walk)
    {
        figure.resize(340, 780);
        figure.ScalingFactor = 1;
        figure.Initialize(0);
        std::mt19937 rng(5);
        std::normal_distribution<double> noise(0, 1);
        std::uniform_real_distribution<double> uniform(0, 1);
        std::vector<double> x(points), y(points);
        double gr = 60;
        const double step = 1000.0 / points; // the same 1000 ft of log
        for (int i = 0; i < points; ++i) {
            if (shape == Shape::Walk) {
                gr = std::clamp(gr + noise(rng) * std::sqrt(step * 20), 5.0, 150.0);
                x[i] = gr;
            } else if (shape == Shape::LogInside) {
                x[i] = std::pow(10.0, -2 + 3 * uniform(rng));
            } else {
                // As the apparent Rw of a log of random readings: a reading
                // missing now and then, a porosity without a root (0), and
                // values from 1e-5 to 1e5.
                const double u = uniform(rng);
                x[i] = u < 0.01 ? std::nan("") : (u < 0.3 ? 0.0 : std::pow(10.0, -5 + 10 * uniform(rng)));
            }
            y[i] = -(2200 + i * step);
        }
        auto g = figure.Graph(0);
        TickModeScope depthTicks(g, {false, true});
        trace = g->Plot(x, y, "g");
        if (shape != Shape::Walk) {
            g->setXScaleType(1);
            g->setMinX(0.01);
            g->setMaxX(10.0);
            g->AutoTickX();
        }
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

    Track logInside(1000000, Shape::LogInside);
    Track logWide(1000000, Shape::LogWide);
    logInside.redraw(img);
    logWide.redraw(img);
    const double insideMs = medianMs(smoke ? 1 : 11, [&] { logInside.redraw(img); });
    const double wideMs = medianMs(smoke ? 1 : 11, [&] { logWide.redraw(img); });
    const double wideRatio = wideMs / insideMs;
    // Both must draw their curve (a fast track that draws nothing is no result).
    auto inked = [&](Track &t) {
        t.redraw(img);
        std::int64_t n = 0;
        for (int r = 0; r < img.height(); ++r)
            for (int c = 0; c < img.width(); ++c)
                n += (img.pixel(c, r) & 0xFFFFFF) == 0x00CC00;
        return n;
    };
    const std::int64_t insideInk = inked(logInside), wideInk = inked(logWide);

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
    std::printf("log axis 0.01 to 10, 1,000,000 random values, full redraw (median):\n");
    std::printf("  all inside the limits        %8.2f ms\n", insideMs);
    std::printf("  most beyond, on both sides   %8.2f ms\n", wideMs);
    std::printf("  ratio                        %8.2f   (limit 1.5)  %s\n", wideRatio,
                wideRatio <= 1.5 ? "OK" : "OVER");
    std::printf("  curve pixels                 %8lld / %lld\n", static_cast<long long>(insideInk),
                static_cast<long long>(wideInk));
    if (insideInk < 10000 || wideInk < 10000) {
        std::printf("a log-axis track drew no curve\n");
        return 1;
    }
    std::printf("pointer move over the 1,000,000-point track:\n");
    std::printf("  first move                          %8.2f ms\n", firstMoveMs);
    std::printf("  random moves in the box             %8.2f us\n", moveUs);
    std::printf("  moves on the trace (%d hits)      %8.2f us\n", hits, hitUs);
    return smoke || (ratio <= 10 && wideRatio <= 1.5) ? 0 : 1;
}
