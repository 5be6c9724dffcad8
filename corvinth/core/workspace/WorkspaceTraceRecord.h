#pragma once

#include "plotlib/core/PlotTypes.h"

#include <cstdint>

namespace corvinth {

// The saved style of one series of the analysis figure; applied by position
// (graph index, series index) to the series a rebuild produces.
struct WorkspaceTraceRecord
{
    PlotColor LineColor = 0;
    std::int64_t LineStyle = 0;
    std::int64_t LineWidth = 0;
    std::int64_t MarkerStyle = 0;
    std::int64_t MarkerSize = 0;
    bool MarkerSolid = false;
    bool Stem = false;

    bool operator==(const WorkspaceTraceRecord &) const = default;
};

} // namespace corvinth
