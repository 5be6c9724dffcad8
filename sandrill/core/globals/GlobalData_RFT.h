#pragma once

#include "platform/core/VArray.h"
#include "sandrill/core/globals/RFTLinePoint.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Trace;

namespace sandrill {


// Formation-pressure points and gradient lines. Suffix Q gas, H oil, O water.
struct GlobalData_RFTModule
{
    VArray<double> DepthData{5000};
    VArray<double> PressData{5000};
    std::int64_t PresDataPoints = 0;
    std::int64_t SuccessfulLoad = 0;
    std::int64_t Wait_to_Plot = 0;
    std::int64_t LineSlopeQ = 0, LineSlopeH = 0, LineSlopeO = 0;
    std::int64_t AddedLine = 0;
    std::int64_t NumberTracesQ = 0, NumberTracesH = 0, NumberTracesO = 0;
    VArray<double> PlotXManualQ{1}, PlotXManualH{1}, PlotXManualO{1};
    VArray<double> PlotYManualQ{1}, PlotYManualH{1}, PlotYManualO{1};
    // The gradient texts (gas, oil, water) the pressure window last held, and
    // their unit system (-1 none yet, 0 oilfield, 1 metric): the lines were
    // placed with them, so a window made anew shows them again.
    std::array<QString, 3> ShownGradients;
    std::int64_t ShownGradientsUnits = -1;
    std::shared_ptr<Trace> ClickedTrace;
    std::int64_t DraggedPointIndex = -1;
    std::int64_t SelGraph = 0;
};

// The one instance, reached as GlobalData_RFT.Property by every window and routine.
inline GlobalData_RFTModule GlobalData_RFT;

} // namespace sandrill
