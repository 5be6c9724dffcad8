#include "sandrill/ui/plots/TrackReuse.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

namespace sandrill {

std::vector<const TraceValues *> TrackReuse::depthColumns(const std::vector<Figure *> &figures)
{
    // The first trace of each figure: the traces of a build share one column.
    std::vector<const TraceValues *> columns;
    for (const Figure *f : figures) {
        if (!f || f->GraphCount() != 1 || !f->Graphs().front())
            continue;
        const auto &traces = f->Graphs().front()->Traces();
        if (traces.empty() || !traces.front())
            continue;
        const TraceValues &y = traces.front()->y;
        bool seen = false;
        for (const TraceValues *c : columns)
            seen = seen || c->data() == y.data();
        if (!seen)
            columns.push_back(&y);
    }
    return columns;
}

const Trace *TrackReuse::trace(const Figure *figure, std::size_t count, std::size_t i, const QString &name,
                               PlotColor colour, const TraceValues &depth)
{
    if (!figure || figure->GraphCount() != 1 || !figure->Graphs().front() || i >= count)
        return nullptr;
    const auto &traces = figure->Graphs().front()->Traces();
    if (traces.size() != count || !traces[i])
        return nullptr;
    const Trace *t = traces[i].get();
    if (t->DisplayName != name || t->LineColor != colour || t->y.size() != depth.size())
        return nullptr;
    if (depth.size() > 0 && t->y.data() != depth.data())
        return nullptr;
    return t;
}

} // namespace sandrill
