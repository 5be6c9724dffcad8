#include "sandrill/ui/plots/ResultsTracks.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/TickModeScope.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/plots/DepthColumn.h"
#include "sandrill/core/plots/PlotGaps.h"
#include "sandrill/ui/plots/TrackReuse.h"

#include <QString>

#include <algorithm>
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

// The rows of one result from arrays known to hold them, with its gaps.
std::vector<double> copied(const VArray<double> &values, std::int64_t first, std::int64_t last,
                           const std::vector<PlotGaps::Inputs> &missing, PlotGaps::Inputs inputs)
{
    std::vector<double> x;
    if (last >= first)
        x.assign(values.data() + first, values.data() + last + 1);
    PlotGaps::apply(x, missing, inputs);
    return x;
}

// Pay flag: 0.5 on pay rows.
std::vector<double> payFlag(const VArray<double> &pay, std::int64_t first, std::int64_t last,
                            const std::vector<PlotGaps::Inputs> &missing, PlotGaps::Inputs inputs)
{
    std::vector<double> x;
    if (last >= first)
        x.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int64_t r = first; r <= last; ++r)
        x.push_back(pay(r) > 0 ? 0.5 : 0.0);
    PlotGaps::apply(x, missing, inputs);
    return x;
}

const QString &name(int track, int curve = 0)
{
    static const QString names[] = {QStringLiteral("Vsh"), QStringLiteral("Porosity"), QStringLiteral("Sw"),
                                    QStringLiteral("Perm"), QStringLiteral("Pay Flag"), QStringLiteral("Gas Flag")};
    return names[track + curve];
}

// Shale volume (track 0) and water saturation (track 2): fractions 0..1.
void drawFraction(Figure *f, std::vector<double> x, const TraceValues &depth, int track)
{
    auto g = f->Graph(0);
    TickModeScope ticks(g, DepthTicks);
    addTrace(*g, std::move(x), depth, 0x000000, name(track));
    g->setMinX(0);
    g->setMaxX(1);
    g->AutoTickX();
    g->AutoTickY();
    g->setShowLegend(true);
    f->Redraw();
}

// Sixths across and a minor grid.
void drawPorosity(Figure *f, std::vector<double> x, const TraceValues &depth)
{
    auto g = f->Graph(0);
    TickModeScope ticks(g, DepthTicks);
    addTrace(*g, std::move(x), depth, 0x000000, name(1));
    g->setMinX(0);
    g->setMaxX(0.3);
    {
        TickModeScope sixths(g, PorosityTicks);
        g->AutoTickX();
        g->AutoTickY();
    }
    g->MinorGrid = true;
    g->setShowLegend(true);
    f->Redraw();
}

// The log scale ticks the decades of the data, then the axis is widened to
// 0.1 .. 1000 without re-ticking.
void drawPermeability(Figure *f, std::vector<double> x, const TraceValues &depth)
{
    auto g = f->Graph(0);
    TickModeScope ticks(g, DepthTicks);
    addTrace(*g, std::move(x), depth, 0x000000, name(3));
    g->setXScaleType(1);
    g->setMinX(0.1);
    g->setMaxX(1000);
    g->AutoTickY();
    g->setShowLegend(true);
    f->Redraw();
}

// Pay flag and gas flag. The gas column is made only once the pay trace is
// in, as a failing read of it leaves the pay trace drawn.
template <class GasColumn>
void drawPay(Figure *f, std::vector<double> pay, GasColumn &&gas, const TraceValues &depth)
{
    auto g = f->Graph(0);
    TickModeScope ticks(g, DepthTicks);
    addTrace(*g, std::move(pay), depth, 0x000000, name(4));
    addTrace(*g, gas(), depth, 0xFF0000, name(4, 1));
    g->setMinX(0);
    g->setMaxX(1.1);
    g->Grid = false;
    g->setXTick({0, 1.1});
    g->AutoTickY();
    g->setShowLegend(true);
    f->Redraw();
}

} // namespace

void ResultsTracks::build(const std::array<Figure *, 5> &figures, std::int64_t first, std::int64_t last)
{
    const auto &va = GlobalData_VX_LogAnalysis;
    const auto &log = GlobalData_LAS.LASLogData;
    const bool readable =
        last >= first && first >= 0 && last <= log.rowUbound() && log.colUbound() >= 0
        && last <= std::min({va.LA_vsh.ubound(), va.LA_phi.ubound(), va.LA_SW.ubound(), va.LA_Perm.ubound(),
                             va.LA_Pay.ubound(), va.LA_Gasflag.ubound()});
    if (!readable) {
        // Track by track from scratch: a read past an array's end stops the
        // rebuild there, the tracks before it drawn, the others empty.
        for (Figure *f : figures)
            f->Initialize(0);
        const TraceValues depth = DepthColumn::minusDepth(first, last);
        const PlotGaps::ResultInputs inputs = PlotGaps::resultInputsFromGlobals();
        const std::vector<PlotGaps::Inputs> missing = PlotGaps::missingRowsFromGlobals(inputs.pay, first, last);
        drawFraction(figures[0], column(va.LA_vsh, first, last, missing, inputs.vsh), depth, 0);
        drawPorosity(figures[1], column(va.LA_phi, first, last, missing, inputs.phi), depth);
        drawFraction(figures[2], column(va.LA_SW, first, last, missing, inputs.sw), depth, 2);
        drawPermeability(figures[3], column(va.LA_Perm, first, last, missing, inputs.perm), depth);
        std::vector<double> pay;
        pay.reserve(static_cast<std::size_t>(depth.size()));
        for (std::int64_t r = first; r <= last; ++r)
            pay.push_back(va.LA_Pay(r) > 0 ? 0.5 : 0.0);
        PlotGaps::apply(pay, missing, inputs.pay);
        drawPay(figures[4], std::move(pay),
                [&] { return column(va.LA_Gasflag, first, last, missing, inputs.pay); }, depth);
        return;
    }

    // Every read is inside the log and the arrays: each track is drawn anew
    // only when its curves differ from what it shows (an edit of a cut-off
    // changes the pay track alone).
    const PlotGaps::ResultInputs inputs = PlotGaps::resultInputsFromGlobals();
    const std::vector<PlotGaps::Inputs> missing = PlotGaps::missingRowsFromGlobals(inputs.pay, first, last);
    const std::int64_t n = last - first + 1;
    TraceValues depth = TrackReuse::shownLogDepth({figures.begin(), figures.end()}, log, first, n);
    if (depth.empty())
        depth = DepthColumn::minusDepth(first, last);

    // A result's value on row first + k as the track shows it (PlotGaps::apply).
    auto gapped = [&](PlotGaps::Inputs in, double v, std::int64_t k) {
        return !missing.empty() && (missing[static_cast<std::size_t>(k)] & in) ? PlotGaps::Gap : v;
    };
    auto keeps = [&](int track, std::size_t count, std::size_t i, const VArray<double> *values, PlotGaps::Inputs in) {
        const Trace *t = TrackReuse::trace(figures[static_cast<std::size_t>(track)], count, i,
                                           name(track, static_cast<int>(i)),
                                           i == 0 ? PlotColor(0x000000) : PlotColor(0xFF0000), depth);
        if (!t)
            return false;
        const double *v = values->data() + first;
        if (values == &va.LA_Pay)
            return TrackReuse::sameValues(t->x, n, [&](std::int64_t k) { return gapped(in, v[k] > 0 ? 0.5 : 0.0, k); });
        return TrackReuse::sameValues(t->x, n, [&](std::int64_t k) { return gapped(in, v[k], k); });
    };
    auto redo = [&](int track) {
        Figure *f = figures[static_cast<std::size_t>(track)];
        f->Initialize(0);
        return f;
    };
    if (!keeps(0, 1, 0, &va.LA_vsh, inputs.vsh))
        drawFraction(redo(0), copied(va.LA_vsh, first, last, missing, inputs.vsh), depth, 0);
    if (!keeps(1, 1, 0, &va.LA_phi, inputs.phi))
        drawPorosity(redo(1), copied(va.LA_phi, first, last, missing, inputs.phi), depth);
    if (!keeps(2, 1, 0, &va.LA_SW, inputs.sw))
        drawFraction(redo(2), copied(va.LA_SW, first, last, missing, inputs.sw), depth, 2);
    if (!keeps(3, 1, 0, &va.LA_Perm, inputs.perm))
        drawPermeability(redo(3), copied(va.LA_Perm, first, last, missing, inputs.perm), depth);
    if (!keeps(4, 2, 0, &va.LA_Pay, inputs.pay) || !keeps(4, 2, 1, &va.LA_Gasflag, inputs.pay))
        drawPay(redo(4), payFlag(va.LA_Pay, first, last, missing, inputs.pay),
                [&] { return copied(va.LA_Gasflag, first, last, missing, inputs.pay); }, depth);
}

} // namespace sandrill
