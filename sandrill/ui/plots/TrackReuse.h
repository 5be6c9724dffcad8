#pragma once

#include "platform/core/ParallelRows.h"
#include "platform/core/VArray.h"
#include "plotlib/core/PlotTypes.h"
#include "plotlib/core/TraceValues.h"

#include <QString>

#include <algorithm>
#include <atomic>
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

    // shownDepth for the depth column of the log's rows first .. first + n - 1
    // as the tracks draw it (DepthColumn::of). A column found equal before is
    // taken again without reading the log while the log's stamp is the same.
    static TraceValues shownLogDepth(const std::vector<Figure *> &figures, const VArray2D<double> &log,
                                     std::int64_t first, std::int64_t n);

    // Trace i of the figure when the figure holds one graph with `count`
    // traces and that trace has this name and colour and holds `depth` (the
    // very column, as the rebuilds share it) as its y values; else nullptr.
    static const Trace *trace(const Figure *figure, std::size_t count, std::size_t i, const QString &name,
                              PlotColor colour, const TraceValues &depth);

    // values holds n values equal to valueAt(0 .. n-1) bit for bit (a gap
    // equals a gap; 0 and -0 differ). Compared in blocks without a branch per
    // value; a long column over the cores (a rebuild that keeps every track of
    // a million rows otherwise spends most of its time here), a part stopping
    // once another has found a difference. valueAt must only read.
    template <class F>
    static bool sameValues(const TraceValues &values, std::int64_t n, F &&valueAt)
    {
        if (values.size() != n)
            return false;
        const double *v = values.data();
        std::atomic<bool> differs{false};
        ParallelRows::run(
            0, n - 1,
            [&](std::int64_t first, std::int64_t last) {
                constexpr std::int64_t Block = 4096;
                for (std::int64_t from = first; from <= last && !differs.load(std::memory_order_relaxed);
                     from += Block) {
                    const std::int64_t to = std::min(last + 1, from + Block);
                    std::uint64_t differ = 0;
                    for (std::int64_t k = from; k < to; ++k)
                        differ |= std::bit_cast<std::uint64_t>(v[k]) ^ std::bit_cast<std::uint64_t>(double(valueAt(k)));
                    if (differ != 0)
                        differs.store(true, std::memory_order_relaxed);
                }
            },
            ParallelCompareRows);
        return !differs.load();
    }

private:
    static constexpr std::int64_t ParallelCompareRows = 131072;
    static std::vector<const TraceValues *> depthColumns(const std::vector<Figure *> &figures);
};

} // namespace sandrill
