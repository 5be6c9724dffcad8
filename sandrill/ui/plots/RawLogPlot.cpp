#include "sandrill/ui/plots/RawLogPlot.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/plots/RawLogTracks.h"

#include <memory>
#include <optional>

namespace sandrill {

namespace {

constexpr TickMode DepthTicks{false, true};
constexpr TickMode PorosityTicks{true, true};

void addTrace(Graph &graph, RawLogTracks::Curve &c)
{
    auto trace = std::make_shared<Trace>(graph.shared_from_this());
    trace->x = std::move(c.x);
    trace->y = std::move(c.y);
    trace->LineColor = c.colour;
    trace->DisplayName = c.name;
    graph.Traces().push_back(trace);
}

// Adds the track's curves to the graph as plotting them one by one does
// (append each, fit and tick both axes to all traces), but hands the values
// over instead of copying a million rows per curve, and fits once: only the
// fit to all of the track's curves is ever seen.
void plotCurves(Graph &graph, RawLogTracks::Track &track)
{
    if (track.curves.empty())
        return;
    for (RawLogTracks::Curve &c : track.curves)
        addTrace(graph, c);
    graph.AutoFit();
}

} // namespace

void RawLogPlot::build(const std::array<Figure *, 4> &figures, const RawLogTracks &tracks)
{
    if (!tracks.depthAssigned())
        return;

    for (Figure *f : figures)
        f->Initialize(std::int64_t{0});

    // Every fit and tick of this plot counts the depth axes in twentieths,
    // from the making of the new graphs on: their first ticks are redone in
    // that mode, so a track that is not built shows them so too.
    TickModeScope depth0(*figures[0], DepthTicks);
    TickModeScope depth1(*figures[1], DepthTicks);
    TickModeScope depth2(*figures[2], DepthTicks);
    TickModeScope depth3(*figures[3], DepthTicks);
    for (Figure *f : figures)
        f->Graph(0)->AutoTickY();

    // The log is read once for all four tracks.
    std::array<RawLogTracks::Track, 4> all = tracks.tracks();

    // Gamma ray or SP.
    {
        RawLogTracks::Track &t = all[0];
        if (t.built) {
            auto g = figures[0]->Graph(0);
            plotCurves(*g, t);
            if (t.xAxis == RawLogTracks::XAxis::Fixed) {
                g->setMinX(t.minX);
                g->setMaxX(t.maxX);
            }
            g->AutoTickX();
            g->AutoTickY();
            g->setShowLegend(true);
            figures[0]->Redraw();
        }
    }

    // Porosities.
    {
        RawLogTracks::Track &t = all[1];
        if (t.built) {
            auto g = figures[1]->Graph(0);
            plotCurves(*g, t);
            g->setShowLegend(true);
            g->setMinX(t.minX);
            g->setMaxX(t.maxX);
            {
                TickModeScope sixths(g, t.xSixths ? PorosityTicks : DepthTicks);
                g->AutoTickX();
                g->AutoTickY();
            }
            figures[1]->Redraw();
        }
    }

    // Resistivities on a fitted logarithmic axis.
    {
        RawLogTracks::Track &t = all[2];
        if (t.built) {
            auto g = figures[2]->Graph(0);
            plotCurves(*g, t);
            g->setShowLegend(true);
            g->setXScaleType(1);
            g->AutoTickY();
            figures[2]->Redraw();
        }
    }

    // NMR permeability on a fixed logarithmic axis.
    {
        RawLogTracks::Track &t = all[3];
        if (t.built) {
            auto g = figures[3]->Graph(0);
            plotCurves(*g, t);
            g->setXScaleType(1);
            g->setMinX(t.minX);
            g->setMaxX(t.maxX);
            g->AutoTickX();
            g->setShowLegend(true);
            g->AutoTickY();
            figures[3]->Redraw();
        }
    }
}

void RawLogPlot::buildTrack1(Figure *figure, const RawLogTracks &tracks)
{
    if (!tracks.depthAssigned())
        return;
    figure->Initialize(std::int64_t{0});
    if (tracks.track1Unassigned())
        return;
    if (std::optional<RawLogTracks::Curve> c = tracks.track1Curve()) {
        auto g = figure->Graph(0);
        addTrace(*g, *c);
        g->AutoFit();
    }
    figure->Redraw();
}

} // namespace sandrill
