#pragma once

#include "plotlib/core/TraceValues.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/plots/PlotGaps.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sandrill {

// The depth column of the analysis tracks: minus the log's depth for rows
// first..last, so that depth grows downwards. Every trace of a plot holds the
// one column (TraceValues copies share it). A row whose depth is missing is a
// gap (NaN): it has no place on the depth axis and never stretches it. A row
// outside the log throws VFailure.
class DepthColumn
{
public:
    static TraceValues minusDepth(std::int64_t first, std::int64_t last)
    {
        std::vector<double> values;
        if (last >= first)
            values.reserve(static_cast<std::size_t>(last - first + 1));
        for (std::int64_t r = first; r <= last; ++r)
            values.push_back(of(std::as_const(GlobalData_LAS.LASLogData)(r, 0)));
        return TraceValues(std::move(values));
    }
    // The column's value for a depth reading.
    static double of(double depth) { return PlotGaps::isMissing(depth) ? PlotGaps::Gap : -depth; }
};

} // namespace sandrill
