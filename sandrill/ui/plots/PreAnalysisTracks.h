#pragma once

#include "sandrill/core/engine/LogAnalysisEngine.h"

#include <array>
#include <cstdint>

class Figure;

namespace sandrill {


// The three depth tracks of the pre-analysis window, rebuilt from scratch:
// shale volumes (0..1), porosities (0..0.6, minor grid) and apparent Rw (log
// axis 0.01..10), one trace per ticked curve in a fixed order and colour.
class PreAnalysisTracks
{
public:
    struct TrackCurve
    {
        int curve;        // LogAnalysisEngine::PreCurve
        int track;        // 0 shale volume, 1 porosity, 2 apparent Rw
        unsigned colour;  // 0xRRGGBB
    };
    // The fourteen curves in track and legend order.
    static const std::array<TrackCurve, LogAnalysisEngine::PreCurveCount> &order();

    // figures: Figure_Data, Figure_Data1, Figure_Data2; ticked by
    // LogAnalysisEngine::PreCurve; curves for rows first..last as the engine
    // computed them. A ticked curve without a value for every row (its log
    // curve is not assigned) draws no trace. A row outside the log throws
    // VFailure; every graph's tick mode is back to its default afterwards.
    static void build(const std::array<Figure *, 3> &figures,
                      const std::array<bool, LogAnalysisEngine::PreCurveCount> &ticked,
                      const LogAnalysisEngine::PreAnalysisCurves &curves, std::int64_t first, std::int64_t last);
};

} // namespace sandrill
