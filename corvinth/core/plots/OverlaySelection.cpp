/*
 * Builds the request for one overlay plot from the global data model. The constructor picks the
 * reference and normalised wells by the parity of p, and fills each side through fillSide, which
 * calls tickedWell and tickedRow. It then copies the plot's delay, factors, change flags, stored
 * limits and y label. Each side's sample pointers point either into the well store or into
 * m_padded, so the request is only usable while this object and the store live.
 */
#include "corvinth/core/plots/OverlaySelection.h"

#include "corvinth/core/globals/GlobalData_Data.h"
#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/globals/GlobalData_Plots.h"

#include <algorithm>

namespace corvinth {

std::int64_t OverlaySelection::tickedWell(std::int64_t list)
{
    const auto &sel = GlobalData_General.SelectedWell;
    // Flag column w - 1 holds well w. The scan stops at whichever ends first, the wells or the
    // flag columns: 5 wells with colUbound 3 checks wells 1..4.
    const std::int64_t n = std::min(GlobalData_Data.wellCount(), sel.colUbound() + 1);
    for (std::int64_t w = 1; w <= n; ++w)
        if (sel(list, w - 1) == 1)
            return w;
    return 0;
}

std::int64_t OverlaySelection::tickedRow(bool baseColumns, std::int64_t plot)
{
    const auto &flags = baseColumns ? GlobalData_General.SelectedX : GlobalData_General.SelectedY;
    // Row r is read only when both a column name and a flag column exist for it.
    const std::int64_t last = std::min(GlobalData_Data.outText_Data.ubound(), flags.colUbound());
    for (std::int64_t r = 0; r <= last; ++r)
        if (flags(plot, r) == 1)
            return r;
    return -1;
}

OverlaySelection::OverlaySelection(std::int64_t p)
{
    // Each of the two sides pads at most its times and its values, so at most four copies are made
    // and no emplace outgrows this reservation.
    m_padded.reserve(4);
    OverlayPlot::Request &rq = m_request;
    // Plots 1 and 3 are reverse; plots 0 and 2 are forward.
    rq.reverse = p % 2 == 1;
    // Forward: base well with its base column as reference; reverse: the
    // interfering well with its column as reference.
    fillSide(rq.reference, rq.reverse ? 1 : 0, !rq.reverse, p);
    fillSide(rq.normalised, rq.reverse ? 0 : 1, rq.reverse, p);
    rq.interDelay = GlobalData_Data.InterDelay;
    rq.intDays = GlobalData_Plots.Intdays;
    rq.scale = GlobalData_Data.ScalFactor(p);
    rq.shift = GlobalData_Data.ShifFactor(p);
    rq.keepStoredLimits = GlobalData_Plots.ScalFact == 1 || GlobalData_Plots.ShiftFact == 1
                          || GlobalData_Plots.DelayFact == 1;
    rq.wasFormed = GlobalData_Plots.Formed(p) != 0;
    rq.stored = {GlobalData_Plots.GraphMinX(p), GlobalData_Plots.GraphMaxX(p), GlobalData_Plots.GraphMinY(p),
                 GlobalData_Plots.GraphMaxY(p)};
    rq.typedLimits = GlobalData_Plots.TypedLimits(p);
    rq.yLabel = GlobalData_Plots.GraphTitle(p, 2);
    rq.yLabelTyped = GlobalData_Plots.TypedYLabel(p) != 0;
}

void OverlaySelection::fillSide(OverlayPlot::Side &side, std::int64_t list, bool baseColumns, std::int64_t plot)
{
    const std::int64_t w = tickedWell(list);
    if (w == 0)
        return;
    side.wellTicked = true;
    side.wellName = GlobalData_Data.WellName(w);
    const std::int64_t r = tickedRow(baseColumns, plot);
    // A ticked well with no ticked row leaves the side with wellTicked set but columnTicked false
    // and no samples.
    if (r < 0)
        return;
    side.columnTicked = true;
    side.columnName = GlobalData_Data.outText_Data(r);
    // The well's sample count is WellData(w) + 1, clamped so a negative stored value gives 0.
    // WellData 9 gives 10 samples.
    const std::int64_t count = std::max<std::int64_t>(GlobalData_Data.WellData(w) + 1, 0);
    const WellStore &store = GlobalData_Data.PlotData;
    const std::vector<double> &t = store.column(w, 0);
    // Column 0 holds the times; the value column of row r is r + 1.
    const std::vector<double> &v = store.column(w, r + 1);
    auto pad = [&](const std::vector<double> &src) -> const double * {
        // With count 10 and a 7-sample column, a zero-filled copy is made and indices 7..9 read 0.
        if (static_cast<std::int64_t>(src.size()) >= count)
            return src.data();
        std::vector<double> &copy = m_padded.emplace_back(static_cast<std::size_t>(count), 0.0);
        std::copy(src.begin(), src.end(), copy.begin());
        return copy.data();
    };
    side.t = pad(t);
    side.v = pad(v);
    side.count = count;
}

} // namespace corvinth
