#include "sandrill/ui/plots/ResultsTracks.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/plots/DepthColumn.h"
#include "sandrill/core/plots/PlotGaps.h"

#include <QString>

#include <vector>

namespace sandrill {

namespace {

// Depth axes in twentieths; the porosity track also in sixths across.
constexpr TickMode DepthTicks{false, true};
constexpr TickMode PorosityTicks{true, true};

// The trace takes its values over: x is moved in and the depth column is
// shared by all the traces of the plot.
std::shared_ptr<Trace> addTrace(Graph &g, std::vector<double> x, const TraceValues &depth, PlotColor colour,
                                const QString &name)
{
    auto t = g.PlotValues(std::move(x), depth, QString());
    if (t) {
        t->LineColor = colour;
        t->DisplayName = name;
    }
    return t;
}

// The rows of one result, with a gap where a reading it comes from is missing.
std::vector<double> column(const VArray<double> &values, std::int64_t first, std::int64_t last,
                           const std::vector<PlotGaps::Inputs> &missing, PlotGaps::Inputs inputs)
{
    std::vector<double> x;
    if (last >= first)
        x.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int64_t r = first; r <= last; ++r)
        x.push_back(values(r));
    PlotGaps::apply(x, missing, inputs);
    return x;
}

} // namespace

void ResultsTracks::build(const std::array<Figure *, 5> &figures, std::int64_t first, std::int64_t last)
{
    const auto &va = GlobalData_VX_LogAnalysis;

    for (Figure *f : figures)
        f->Initialize(0);

    const TraceValues depth = DepthColumn::minusDepth(first, last);
    const PlotGaps::ResultInputs inputs = PlotGaps::resultInputsFromGlobals();
    const std::vector<PlotGaps::Inputs> missing = PlotGaps::missingRowsFromGlobals(inputs.pay, first, last);

    // Shale volume.
    {
        auto g = figures[0]->Graph(0);
        TickModeScope ticks(g, DepthTicks);
        addTrace(*g, column(va.LA_vsh, first, last, missing, inputs.vsh), depth, 0x000000, QStringLiteral("Vsh"));
        g->setMinX(0);
        g->setMaxX(1);
        g->AutoTickX();
        g->AutoTickY();
        g->setShowLegend(true);
        figures[0]->Redraw();
    }
    // Porosity: sixths across and a minor grid.
    {
        auto g = figures[1]->Graph(0);
        TickModeScope ticks(g, DepthTicks);
        addTrace(*g, column(va.LA_phi, first, last, missing, inputs.phi), depth, 0x000000, QStringLiteral("Porosity"));
        g->setMinX(0);
        g->setMaxX(0.3);
        {
            TickModeScope sixths(g, PorosityTicks);
            g->AutoTickX();
            g->AutoTickY();
        }
        g->MinorGrid = true;
        g->setShowLegend(true);
        figures[1]->Redraw();
    }
    // Water saturation.
    {
        auto g = figures[2]->Graph(0);
        TickModeScope ticks(g, DepthTicks);
        addTrace(*g, column(va.LA_SW, first, last, missing, inputs.sw), depth, 0x000000, QStringLiteral("Sw"));
        g->setMinX(0);
        g->setMaxX(1);
        g->AutoTickX();
        g->AutoTickY();
        g->setShowLegend(true);
        figures[2]->Redraw();
    }
    // Permeability: the log scale ticks the decades of the data, then the
    // axis is widened to 0.1 .. 1000 without re-ticking.
    {
        auto g = figures[3]->Graph(0);
        TickModeScope ticks(g, DepthTicks);
        addTrace(*g, column(va.LA_Perm, first, last, missing, inputs.perm), depth, 0x000000, QStringLiteral("Perm"));
        g->setXScaleType(1);
        g->setMinX(0.1);
        g->setMaxX(1000);
        g->AutoTickY();
        g->setShowLegend(true);
        figures[3]->Redraw();
    }
    // Pay flag (0.5 on pay rows) and gas flag.
    {
        auto g = figures[4]->Graph(0);
        TickModeScope ticks(g, DepthTicks);
        std::vector<double> pay;
        pay.reserve(static_cast<std::size_t>(depth.size()));
        for (std::int64_t r = first; r <= last; ++r)
            pay.push_back(va.LA_Pay(r) > 0 ? 0.5 : 0.0);
        PlotGaps::apply(pay, missing, inputs.pay);
        addTrace(*g, std::move(pay), depth, 0x000000, QStringLiteral("Pay Flag"));
        addTrace(*g, column(va.LA_Gasflag, first, last, missing, inputs.pay), depth, 0xFF0000,
                 QStringLiteral("Gas Flag"));
        g->setMinX(0);
        g->setMaxX(1.1);
        g->Grid = false;
        g->setXTick({0, 1.1});
        g->AutoTickY();
        g->setShowLegend(true);
        figures[4]->Redraw();
    }
}

} // namespace sandrill
