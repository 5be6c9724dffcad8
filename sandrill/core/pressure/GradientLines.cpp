/*
 * Reads and moves the gas, oil and water gradient lines stored in the RFT module, picking each
 * line's fields by its Line value. resetToDefaults hides every line and puts it on a default
 * anchor. applyBoxes shows or hides lines from the check boxes and recounts AddedLine. dragAnchor
 * moves an anchor. applyBoxes and dragAnchor recompute the far end through placeFarEnd and farEnd,
 * from the anchor and the last point's depth, so the anchor must be set before the far end is
 * placed.
 */
#include "sandrill/core/pressure/GradientLines.h"

#include <cmath>

namespace sandrill {

// Gas uses the Q fields, oil the H fields and water the O fields; the other selectors keep this
// same mapping.
VArray<double> &GradientLines::xs(GlobalData_RFTModule &rft, Line line)
{
    return line == Gas ? rft.PlotXManualQ : line == Oil ? rft.PlotXManualH : rft.PlotXManualO;
}

VArray<double> &GradientLines::ys(GlobalData_RFTModule &rft, Line line)
{
    return line == Gas ? rft.PlotYManualQ : line == Oil ? rft.PlotYManualH : rft.PlotYManualO;
}

std::int64_t &GradientLines::shown(GlobalData_RFTModule &rft, Line line)
{
    return line == Gas ? rft.LineSlopeQ : line == Oil ? rft.LineSlopeH : rft.LineSlopeO;
}

std::int64_t &GradientLines::numberTraces(GlobalData_RFTModule &rft, Line line)
{
    return line == Gas ? rft.NumberTracesQ : line == Oil ? rft.NumberTracesH : rft.NumberTracesO;
}

// The const overloads cast away const only to reuse the mutable selectors, and they only read
// through them.
const VArray<double> &GradientLines::xs(const GlobalData_RFTModule &rft, Line line)
{
    return xs(const_cast<GlobalData_RFTModule &>(rft), line);
}

const VArray<double> &GradientLines::ys(const GlobalData_RFTModule &rft, Line line)
{
    return ys(const_cast<GlobalData_RFTModule &>(rft), line);
}

std::int64_t GradientLines::shown(const GlobalData_RFTModule &rft, Line line)
{
    return shown(const_cast<GlobalData_RFTModule &>(rft), line);
}

double GradientLines::firstPressure(const GlobalData_RFTModule &rft)
{
    // PresDataPoints is the index of the last point, so -1 means none and gives 0 rather than
    // reading index -1.
    return rft.PresDataPoints < 0 ? 0.0 : rft.PressData(0);
}

double GradientLines::firstDepth(const GlobalData_RFTModule &rft)
{
    return rft.PresDataPoints < 0 ? 0.0 : rft.DepthData(0);
}

double GradientLines::lastDepth(const GlobalData_RFTModule &rft)
{
    // Index PresDataPoints is the last stored point.
    return rft.PresDataPoints < 0 ? 0.0 : rft.DepthData(rft.PresDataPoints);
}

std::array<double, 2> GradientLines::farEnd(double x0, double y0, double lastDepth, double gradient)
{
    const double y1 = -lastDepth;
    // The absolute value keeps the far end at or to the right of the anchor whichever way it lies:
    // anchor (3000, -5000), last depth 5500 and gradient 0.433 give y1 = -5500 and x1 = 3000 +
    // |0.433 × -500| = 3216.5.
    return {std::abs(gradient * (y1 - y0)) + x0, y1};
}

void GradientLines::placeFarEnd(GlobalData_RFTModule &rft, Line line, double gradient)
{
    VArray<double> &x = xs(rft, line);
    VArray<double> &y = ys(rft, line);
    const auto end = farEnd(x(0), y(0), lastDepth(rft), gradient);
    y(1) = end[1];
    x(1) = end[0];
}

void GradientLines::resetToDefaults(GlobalData_RFTModule &rft, bool metric)
{
    const double p0 = firstPressure(rft);
    const double d0 = firstDepth(rft);
    for (Line line : {Gas, Oil, Water}) {
        shown(rft, line) = 0;
        numberTraces(rft, line) = 0;
        // Gas sits at minus the first depth; oil and water sit 3 (or 1 metric) deeper, so a first
        // depth of 5000 gives y = -5003.
        const double y = line == Gas ? -d0 : (metric ? -1.0 : -3.0) - d0;
        for (int i = 0; i < 2; ++i) {
            // Both points get the same coordinates, so a reset line is a single point until its
            // far end is placed.
            xs(rft, line)(i) = p0;
            ys(rft, line)(i) = y;
        }
    }
}

void GradientLines::applyBoxes(GlobalData_RFTModule &rft, bool metric, const std::array<bool, 3> &ticked,
                               const std::array<double, 3> &gradients)
{
    // With AddedLine 0 no line is shown, so every anchor is reset before the far ends are placed;
    // otherwise the existing anchors are kept.
    if (rft.AddedLine == 0)
        resetToDefaults(rft, metric);
    for (Line line : {Gas, Oil, Water}) {
        if (ticked[line]) {
            shown(rft, line) = 1;
            placeFarEnd(rft, line, gradients[line]);
        } else {
            shown(rft, line) = 0;
            numberTraces(rft, line) = 0;
        }
    }
    // Each flag is now 0 or 1, so the sum counts the shown lines, from 0 to 3.
    rft.AddedLine = rft.LineSlopeQ + rft.LineSlopeH + rft.LineSlopeO;
}

void GradientLines::dragAnchor(GlobalData_RFTModule &rft, Line line, double x, double y, double gradient)
{
    // The anchor is written before placeFarEnd, which reads it.
    ys(rft, line)(0) = y;
    xs(rft, line)(0) = x;
    placeFarEnd(rft, line, gradient);
    // Only a drag of the gas line sets a trace count.
    if (line == Gas)
        rft.NumberTracesQ = 1;
}

} // namespace sandrill
