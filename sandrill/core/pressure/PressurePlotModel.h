#pragma once

#include "plotlib/core/PlotTypes.h"
#include "sandrill/core/globals/GlobalData_RFT.h"

#include <QString>

#include <array>
#include <vector>

namespace sandrill {

// What the pressure plot shows, built from GlobalData_RFT: trace 0 the points
// (pressure against minus depth), then, while a line is shown, the gas, oil
// and water lines in that order. A hidden line is a placeholder of width 0 on
// the first point so the three line traces keep their indices.
struct PressurePlotModel
{
    struct Line
    {
        std::vector<double> x, y;
        bool shown = false;
        PlotColor color = 0;
        QString name;
    };

    bool hasPoints = false; // at least two points (index 1 or more)
    std::vector<double> x, y;
    bool hasLines = false;
    std::array<Line, 3> lines;

    static constexpr PlotColor LineColors[3] = {0xFF0000, 0x00FF00, 0x0000FF};

    static PressurePlotModel build(const GlobalData_RFTModule &rft);
};

} // namespace sandrill
