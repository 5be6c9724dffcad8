#pragma once

#include "platform/core/VArray.h"
#include "sandrill/core/globals/GlobalData_RFT.h"

#include <array>
#include <cstdint>

namespace sandrill {

// The gas, oil and water gradient lines of the pressure tool, kept in
// GlobalData_RFT: element 0 of a line is its anchor, element 1 its far end
// at the depth of the last point, x pressure and y minus depth.
//
// Far-end rule: y1 = -depth(last point), x1 = x0 + |g * (y1 - y0)|, g read
// from the line's gradient field at that moment. With no points (the point
// index 0 or -1) the lines use index 0 of the arrays (zeros when nothing was
// loaded); nothing reads outside the stored points.
class GradientLines
{
public:
    enum Line { Gas = 0, Oil = 1, Water = 2 };

    static VArray<double> &xs(GlobalData_RFTModule &rft, Line line);
    static VArray<double> &ys(GlobalData_RFTModule &rft, Line line);
    static std::int64_t &shown(GlobalData_RFTModule &rft, Line line);
    static std::int64_t &numberTraces(GlobalData_RFTModule &rft, Line line);
    static const VArray<double> &xs(const GlobalData_RFTModule &rft, Line line);
    static const VArray<double> &ys(const GlobalData_RFTModule &rft, Line line);
    static std::int64_t shown(const GlobalData_RFTModule &rft, Line line);

    // The first and the last point; 0 for an empty point list (index -1).
    static double firstPressure(const GlobalData_RFTModule &rft);
    static double firstDepth(const GlobalData_RFTModule &rft);
    static double lastDepth(const GlobalData_RFTModule &rft);

    // The far end of a line anchored at (x0, y0) with the last point at
    // lastDepth: {x1, y1}.
    static std::array<double, 2> farEnd(double x0, double y0, double lastDepth, double gradient);

    // Moves the line's far end by the far-end rule (anchor unchanged).
    static void placeFarEnd(GlobalData_RFTModule &rft, Line line, double gradient);

    // All three lines hidden and put on their default anchors: gas on the
    // first point, oil and water at its pressure 3 ft (1 m metric) deeper.
    static void resetToDefaults(GlobalData_RFTModule &rft, bool metric);

    // The line check boxes: defaults first when no line was shown, then each
    // ticked line shown with its far end placed, each unticked line hidden;
    // AddedLine becomes the number shown.
    static void applyBoxes(GlobalData_RFTModule &rft, bool metric, const std::array<bool, 3> &ticked,
                           const std::array<double, 3> &gradients);

    // A drag of the line's anchor to (x, y): the far end follows; a drag of
    // the gas line marks NumberTracesQ.
    static void dragAnchor(GlobalData_RFTModule &rft, Line line, double x, double y, double gradient);
};

} // namespace sandrill
