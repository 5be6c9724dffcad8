#include "sandrill/ui/plots/PreAnalysisTracks.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/plots/DepthColumn.h"
#include "sandrill/core/plots/PlotGaps.h"

#include <memory>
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
    for (Figure *f : figures)
        f->Initialize(0);

    // One depth column, shared by every trace.
    const TraceValues depth = DepthColumn::minusDepth(first, last);
    const auto n = static_cast<std::size_t>(depth.size());
    // Rows whose readings are missing, for the gaps of the ticked curves.
    PlotGaps::Inputs wanted = PlotGaps::Depth;
    for (const TrackCurve &c : order())
        if (ticked[static_cast<std::size_t>(c.curve)])
            wanted |= PlotGaps::preCurveInputs(c.curve);
    const std::vector<PlotGaps::Inputs> missing = PlotGaps::missingRowsFromGlobals(wanted, first, last);

    // Depth axes in twentieths while the tracks are built.
    std::array<std::shared_ptr<Graph>, 3> graphs;
    for (int t = 0; t < 3; ++t)
        graphs[t] = figures[t]->Graph(0);
    TickModeScope s0(graphs[0], TickMode{false, true});
    TickModeScope s1(graphs[1], TickMode{false, true});
    TickModeScope s2(graphs[2], TickMode{false, true});

    auto addCurves = [&](int track) {
        for (const TrackCurve &c : order()) {
            if (c.track != track || !ticked[static_cast<std::size_t>(c.curve)])
                continue;
            const std::vector<double> &values = curves.values[static_cast<std::size_t>(c.curve)];
            // A curve the log cannot give has no values: nothing to draw.
            if (!curves.exists[static_cast<std::size_t>(c.curve)] || values.size() < n)
                continue;
            std::vector<double> x(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
            PlotGaps::apply(x, missing, PlotGaps::preCurveInputs(c.curve));
            if (auto trace = graphs[track]->PlotValues(std::move(x), depth, QString())) {
                trace->LineColor = c.colour;
                trace->DisplayName = LogAnalysisEngine::preCurveName(c.curve);
            }
        }
    };

    // Shale volume.
    addCurves(0);
    graphs[0]->setMinX(0);
    graphs[0]->setMaxX(1.0);
    graphs[0]->AutoTickX();
    graphs[0]->AutoTickY();
    graphs[0]->setShowLegend(true);
    figures[0]->Redraw();

    // Porosity: sixths across, minor grid.
    addCurves(1);
    graphs[1]->setMinX(0);
    graphs[1]->setMaxX(0.6);
    {
        TickModeScope sixths(graphs[1], TickMode{true, true});
        graphs[1]->AutoTickX();
        graphs[1]->AutoTickY();
    }
    graphs[1]->MinorGrid = true;
    graphs[1]->setShowLegend(true);
    figures[1]->Redraw();

    // Apparent Rw on a log axis.
    addCurves(2);
    graphs[2]->setXScaleType(1);
    graphs[2]->setMinX(0.01);
    graphs[2]->setMaxX(10.0);
    graphs[2]->AutoTickX();
    graphs[2]->AutoTickY();
    graphs[2]->setShowLegend(true);
    figures[2]->Redraw();
}

} // namespace sandrill
