#include "sandrill/ui/plots/TrackReuse.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/plots/DepthColumn.h"

#include <deque>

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

TraceValues TrackReuse::shownLogDepth(const std::vector<Figure *> &figures, const VArray2D<double> &log,
                                     std::int64_t first, std::int64_t n)
{
    // Columns found equal to the log's depths. Each is held, so its values
    // stay as they are (a trace that changes its own gets a copy of its own)
    // and its address is not reused while it is here.
    struct Found
    {
        TraceValues column;
        const VArray2D<double> *log;
        VArrayStamp stamp;
        std::int64_t first;
    };
    static std::deque<Found> found;
    constexpr std::size_t FoundKept = 2;
    // A column found for an earlier state of this log can never be taken
    // again (stamps are not reused): held on, it kept a million depths
    // resident beside the new log's tracks until two later finds pushed it out.
    std::erase_if(found, [&](const Found &f) { return f.log == &log && !(f.stamp == log.stamp()); });
    for (const TraceValues *y : depthColumns(figures)) {
        if (y->size() != n)
            continue;
        for (const Found &f : found)
            if (f.column.data() == y->data() && f.log == &log && f.stamp == log.stamp() && f.first == first)
                return *y;
    }
    const double *logRows = log.data();
    const std::int64_t logCols = log.cols();
    TraceValues depth = shownDepth(figures, n, [&](std::int64_t k) {
        return DepthColumn::of(logRows[(first + k) * logCols]);
    });
    if (!depth.empty()) {
        found.push_front({depth, &log, log.stamp(), first});
        if (found.size() > FoundKept)
            found.pop_back();
    }
    return depth;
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
