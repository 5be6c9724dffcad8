#pragma once

#include "platform/core/VArray.h"
#include "sandrill/core/import/ImportedLog.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace sandrill {

// Where a plotted curve has no value: the rows on which a log reading that the
// curve is computed from is missing (below -99), or the depth itself is. Such
// a row is drawn as a gap (the curve's value there becomes NaN, which the
// plotting library neither draws nor fits an axis to), so the line breaks
// instead of running to a placeholder value at the track's edge. Only the
// values handed to a trace change; the arrays, tables and files keep theirs.
class PlotGaps
{
public:
    static bool isMissing(double v) { return MissingSample::is(v); }
    static constexpr double Gap = std::numeric_limits<double>::quiet_NaN();

    // The log readings a curve can depend on, as bits.
    using Inputs = std::uint8_t;
    static constexpr Inputs Depth = 1;
    static constexpr Inputs GR = 2;
    static constexpr Inputs SP = 4;
    static constexpr Inputs Density = 8;
    static constexpr Inputs Neutron = 16;
    static constexpr Inputs Sonic = 32;
    static constexpr Inputs NmrPorosity = 64;
    static constexpr Inputs Rt = 128;
    static constexpr Inputs Everything = 255;

    // The readings each pre-analysis curve (LogAnalysisEngine::PreCurve) is
    // computed from, depth included.
    static Inputs preCurveInputs(int curve);

    // The readings each results track is computed from under the models in
    // force (codes as in GlobalData_VX_LogAnalysis), depth included. The
    // "Minimum" shale model depends on every estimate it chooses among.
    struct ResultInputs
    {
        Inputs vsh = Depth, phi = Depth, sw = Depth, perm = Depth, pay = Depth;
    };
    static ResultInputs resultInputs(double shaleModel, double porosityModel, double swModel,
                                     const VArray<double> &settings);
    static ResultInputs resultInputsFromGlobals();

    // For rows first..last of the log (one entry per row, first row first):
    // the readings among `wanted` that are missing on that row; empty when no
    // row misses any. Only assigned curves inside the log count; rows outside
    // the log count as having nothing missing (the callers read them and fail
    // there).
    static std::vector<Inputs> missingRows(const VArray2D<double> &log, const VArray<double> &settings,
                                           Inputs wanted, std::int64_t first, std::int64_t last);
    static std::vector<Inputs> missingRowsFromGlobals(Inputs wanted, std::int64_t first, std::int64_t last);

    // x[k] becomes a gap where rows[k] has one of the inputs (nothing changes
    // for empty rows).
    static void apply(std::vector<double> &x, const std::vector<Inputs> &rows, Inputs inputs);
};

} // namespace sandrill
