#include "sandrill/ui/plots/PreAnalysisTracks.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "platform/core/ParallelRows.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/plots/DepthColumn.h"
#include "sandrill/core/plots/PlotGaps.h"
#include "sandrill/ui/plots/TrackReuse.h"

#include <memory>
#include <utility>
#include <vector>

namespace sandrill {

const std::array<PreAnalysisTracks::TrackCurve, LogAnalysisEngine::PreCurveCount> &PreAnalysisTracks::order()
{
    using E = LogAnalysisEngine;
    static const std::array<TrackCurve, E::PreCurveCount> list = {{
        {E::VshGR, 0, 0x000000},
        {E::VshClav, 0, 0xFF0000},
        {E::VshND, 0, 0x00FF00},
        {E::VshSP, 0, 0x00FFFF},
        {E::PHID, 1, 0xFF0000},
        {E::PHIN, 1, 0x0000FF},
        {E::PHIS, 1, 0x00FF00},
        {E::PHIND, 1, 0x000000},
        {E::TPHI, 1, 0x555555},
        {E::RwaD, 2, 0xFF0000},
        {E::RwaN, 2, 0x0000FF},
        {E::RwaS, 2, 0x00FF00},
        {E::RwaND, 2, 0x000000},
        {E::RwaNMR, 2, 0x555555},
    }};
    return list;
}

void PreAnalysisTracks::build(const std::array<Figure *, 3> &figures,
                              const std::array<bool, LogAnalysisEngine::PreCurveCount> &ticked,
                              const LogAnalysisEngine::PreAnalysisCurves &curves, std::int64_t first,
                              std::int64_t last)
{
    const auto &log = GlobalData_LAS.LASLogData;
    const bool readable = last < first || (first >= 0 && last <= log.rowUbound() && log.colUbound() >= 0);
    if (!readable) {
        // The depth column below fails on a row outside the log: every track
        // is empty then.
        for (Figure *f : figures)
            f->Initialize(0);
    }

    // One depth column, shared by every trace (and with the tracks kept as they are).
    TraceValues depth;
    if (readable && last >= first) {
        depth = TrackReuse::shownLogDepth({figures.begin(), figures.end()}, log, first, last - first + 1);
    }
    if (depth.empty())
        depth = DepthColumn::minusDepth(first, last);
    const auto n = static_cast<std::size_t>(depth.size());
    // Rows whose readings are missing, for the gaps of the ticked curves.
    PlotGaps::Inputs wanted = PlotGaps::Depth;
    for (const TrackCurve &c : order())
        if (ticked[static_cast<std::size_t>(c.curve)])
            wanted |= PlotGaps::preCurveInputs(c.curve);
    const std::vector<PlotGaps::Inputs> missing = PlotGaps::missingRowsFromGlobals(wanted, first, last);

    // The curves of each track, in legend order.
    std::array<std::vector<const TrackCurve *>, 3> shown;
    for (const TrackCurve &c : order()) {
        if (!ticked[static_cast<std::size_t>(c.curve)])
            continue;
        const std::vector<double> &values = curves.values[static_cast<std::size_t>(c.curve)];
        // A curve the log cannot give has no values: nothing to draw.
        if (!curves.exists[static_cast<std::size_t>(c.curve)] || values.size() < n)
            continue;
        shown[static_cast<std::size_t>(c.track)].push_back(&c);
    }

    // A track is drawn anew only when its curves differ from what it shows.
    std::array<bool, 3> redo{};
    for (int track = 0; track < 3; ++track) {
        const auto &list = shown[static_cast<std::size_t>(track)];
        Figure *f = figures[static_cast<std::size_t>(track)];
        bool same = readable;
        for (std::size_t i = 0; i < list.size() && same; ++i) {
            const TrackCurve &c = *list[i];
            const Trace *t =
                TrackReuse::trace(f, list.size(), i, LogAnalysisEngine::preCurveName(c.curve), c.colour, depth);
            const double *v = curves.values[static_cast<std::size_t>(c.curve)].data();
            const PlotGaps::Inputs in = PlotGaps::preCurveInputs(c.curve);
            same = t && TrackReuse::sameValues(t->x, static_cast<std::int64_t>(n), [&](std::int64_t k) {
                return !missing.empty() && (missing[static_cast<std::size_t>(k)] & in) ? PlotGaps::Gap : v[k];
            });
        }
        if (same && list.empty())
            same = f->GraphCount() == 1 && f->Graphs().front() && f->Graphs().front()->Traces().empty();
        redo[static_cast<std::size_t>(track)] = !same;
        if (!same && readable)
            f->Initialize(0); // its old curves go now, so the new ones can take their memory
    }

    // The new curves' values, each with its gaps and the summary the axes are
    // fitted from, prepared over the cores (one curve per part).
    std::vector<std::pair<const TrackCurve *, TraceValues>> prepared;
    for (int track = 0; track < 3; ++track)
        if (redo[static_cast<std::size_t>(track)])
            for (const TrackCurve *c : shown[static_cast<std::size_t>(track)])
                prepared.emplace_back(c, TraceValues());
    // The copies' blocks are taken here, on this thread, from the main heap,
    // whose room is kept and advised for large pages: taken in a worker thread
    // they came from that thread's own heap, fresh memory faulted in 4 KiB at
    // a time, which made the first build of a session about twice as slow.
    std::vector<std::vector<double>> copies(prepared.size());
    for (auto &x : copies)
        x.reserve(n);
    ParallelRows::run(
        0, static_cast<std::int64_t>(prepared.size()) - 1,
        [&](std::int64_t from, std::int64_t to) {
            for (std::int64_t i = from; i <= to; ++i) {
                auto &[c, values] = prepared[static_cast<std::size_t>(i)];
                const std::vector<double> &source = curves.values[static_cast<std::size_t>(c->curve)];
                std::vector<double> &x = copies[static_cast<std::size_t>(i)];
                x.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(n));
                PlotGaps::apply(x, missing, PlotGaps::preCurveInputs(c->curve));
                values = TraceValues(std::move(x));
                values.summary();
            }
        },
        1);

    // Depth axis in twentieths while a track is built.
    auto redraw = [&](int track, auto &&finish) {
        if (!redo[static_cast<std::size_t>(track)])
            return;
        Figure *f = figures[static_cast<std::size_t>(track)];
        auto g = f->Graph(0);
        TickModeScope ticks(g, TickMode{false, true});
        for (auto &[c, values] : prepared) {
            if (c->track != track)
                continue;
            if (auto trace = g->PlotValues(values, depth, QString())) {
                trace->LineColor = c->colour;
                trace->DisplayName = LogAnalysisEngine::preCurveName(c->curve);
            }
        }
        finish(*g);
        g->setShowLegend(true);
        f->Redraw();
    };

    // Shale volume.
    redraw(0, [](Graph &g) {
        g.setMinX(0);
        g.setMaxX(1.0);
        g.AutoTickX();
        g.AutoTickY();
    });
    // Porosity: sixths across, minor grid.
    redraw(1, [](Graph &g) {
        g.setMinX(0);
        g.setMaxX(0.6);
        {
            TickModeScope sixths(g.shared_from_this(), TickMode{true, true});
            g.AutoTickX();
            g.AutoTickY();
        }
        g.MinorGrid = true;
    });
    // Apparent Rw on a log axis.
    redraw(2, [](Graph &g) {
        g.setXScaleType(1);
        g.setMinX(0.01);
        g.setMaxX(10.0);
        g.AutoTickX();
        g.AutoTickY();
    });
}

} // namespace sandrill
