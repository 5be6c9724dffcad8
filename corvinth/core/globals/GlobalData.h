#pragma once

#include "corvinth/core/globals/GlobalData_Data.h"
#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/globals/GlobalData_Main.h"
#include "corvinth/core/globals/GlobalData_Plots.h"
#include "corvinth/core/globals/Global_dBase.h"

namespace corvinth {

// The five global modules of Corvinth.
class GlobalData
{
public:
    static inline const QString ForwardTitle = QStringLiteral("VX Interference - Forward");
    static inline const QString ReverseTitle = QStringLiteral("VX Interference - Reverse");
    static inline const QString TimeLabel = QStringLiteral("Time (Days)");
    static inline const QString YDataLabel = QStringLiteral("Y-Data");

    // Puts every module back to its initial values (tests call this between cases).
    static void resetAll();

    // The per-plot defaults the open event sets before the figure is laid out:
    // axis labels and limits 0..1, scale kinds 0, placeholders, scaling factor
    // 1 for the used plots, forward and reverse titles.
    static void setPlotDefaults();
    // Every well's start date: 1 January 1900.
    static void setStartDateDefaults();
};

} // namespace corvinth
