#pragma once

#include "corvinth/core/workspace/WorkspaceTraceRecord.h"
#include "plotlib/core/PlotTypes.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace corvinth {

// The saved settings of one graph of the analysis figure and the styles of
// its series, in the order the graph holds them.
struct WorkspaceGraphRecord
{
    QString Title;
    QString XLabel;
    QString YLabel;
    double MaxX = 0;
    double MinX = 0;
    double MaxY = 0;
    double MinY = 0;
    std::int64_t XScaleType = 0;
    std::int64_t YScaleType = 0;
    std::int64_t LegendLocation = 0;
    std::int64_t AxisLabelSize = 0;
    std::int64_t TickLabelSize = 0;
    std::int64_t TitleSize = 0;
    std::int64_t LegendTextSize = 0;
    QString TextFont;

    bool ShowLegend = false;
    bool Box = false;
    bool BoxFrame = false;
    bool Grid = false;
    bool MinorGrid = false;

    PlotColor BoxColor = 0;
    PlotColor BoxFrameColor = 0;
    PlotColor GridColor = 0;
    PlotColor MinorGridColor = 0;
    PlotColor TextColor = 0;
    // The figure's two colours, repeated in every graph's record.
    PlotColor FigureFrameColor = 0;
    PlotColor FigureBackGroundColor = 0;

    std::vector<WorkspaceTraceRecord> Traces;

    bool operator==(const WorkspaceGraphRecord &) const = default;
};

} // namespace corvinth
