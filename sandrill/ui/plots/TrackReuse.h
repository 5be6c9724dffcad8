#pragma once

#include "plotlib/core/PlotTypes.h"
#include "plotlib/core/TraceValues.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

class Figure;
class Trace;

namespace sandrill {

// Lets a rebuild of the analysis tracks leave alone a track that it would draw
// exactly as it stands: the figure keeps its traces and its painted picture,
// and the values are compared where they come from, without a copy. An edit
// that changes one result then costs the one track it changes.
class TrackReuse
{
public:
    // The depth column that the figures' traces hold, when its n values equal
    // valueAt(0 .. n-1) bit for bit; an empty column otherwise.
    template <class F>
    static TraceValues shownDepth(const std::vector<Figure *> &figures, std::int64_t n, F &&valueAt)
    {
        for (const TraceValues *y : depthColumns(figures))
            if (y->size() == n && sameValues(*y, n, valueAt))
                return *y;
        return TraceValues();
    }

    // Trace i of the figure when the figure holds one graph with `count`
    // traces and that trace has this name and colour and holds `depth` (the
    // very column, as the rebuilds share it) as its y values; else nullptr.
    static const Trace *trace(const Figure *figure, std::size_t count, std::size_t i, const QString &name,
                              PlotColor colour, const TraceValues &depth);

    // values holds n values equal to valueAt(0 .. n-1) bit for bit (a gap
    // equals a gap; 0 and -0 differ). Compared in blocks without a branch per
    // value, and on the calling thread: a few milliseconds for a million rows,
    // less than waking other cores on a busy machine.
    template <class F>
    static bool sameValues(const TraceValues &values, std::int64_t n, F &&valueAt)
    {
        if (values.size() != n)
            return false;
        const double *v = values.data();
        constexpr std::int64_t Block = 4096;
        for (std::int64_t from = 0; from < n; from += Block) {
            const std::int64_t to = std::min(n, from + Block);
            std::uint64_t differ = 0;
            for (std::int64_t k = from; k < to; ++k)
                differ |= std::bit_cast<std::uint64_t>(v[k]) ^ std::bit_cast<std::uint64_t>(double(valueAt(k)));
            if (differ != 0)
                return false;
        }
        return true;
    }

private:
    static std::vector<const TraceValues *> depthColumns(const std::vector<Figure *> &figures);
};

} // namespace sandrill
