#pragma once

#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/globals/WellStore.h"
#include "platform/core/VArray.h"

#include <QString>
#include <cstdint>

namespace corvinth {

// Per-plot settings, the current plot, change flags and the wells' start
// dates. The current graph and series objects (mGraph, mTrace) belong to the
// figure and are kept on the window side (PlotObjects).
struct GlobalData_PlotsModule
{
    // Start date every well has until one is imported or typed.
    static constexpr std::int64_t DefaultDay = 1;
    static constexpr std::int64_t DefaultMonth = 1;
    static constexpr std::int64_t DefaultYear = 1900;

    VArray2D<QString> GraphTitle{PlotSlots::Ubound, PlotSlots::TitleUbound}; // (plot, Title/XLabel/YLabel)
    VArray<double> GraphMaxX{PlotSlots::Ubound};
    VArray<double> GraphMinX{PlotSlots::Ubound};
    VArray<double> GraphMaxY{PlotSlots::Ubound};
    VArray<double> GraphMinY{PlotSlots::Ubound};
    VArray<std::int64_t> GraphXScale{PlotSlots::Ubound};
    VArray<std::int64_t> GraphYScale{PlotSlots::Ubound};
    VArray<std::uint8_t> FirstTimePlot{PlotSlots::Ubound}; // Boolean per plot
    // Per plot: its last rebuild drew a series. A plot that becomes formed
    // (from placeholder lines or from one that could not be formed) is fitted
    // to its data.
    VArray<std::uint8_t> Formed{PlotSlots::Ubound};
    // Per plot: the limits the engineer typed (PlotSlots limit bits). A typed
    // limit stays through rebuilds, and through the Reset buttons of the list
    // click that forms the plot, until a Reset of that axis fits it.
    VArray<std::uint8_t> TypedLimits{PlotSlots::Ubound};
    // Per plot: the y label in its field was typed by the engineer (a
    // workspace load shows it again in place of the label of the choices).
    VArray<std::uint8_t> TypedYLabel{PlotSlots::Ubound};
    // Per plot: the delay, scaling factor and shift its last rebuild drew the
    // series with. Typing changes the numbers in force at once and the plots
    // only at a commit, so the two can differ; a workspace keeps both.
    VArray<double> DrawnDelay{PlotSlots::Ubound};
    VArray<double> DrawnScale{PlotSlots::Ubound};
    VArray<double> DrawnShift{PlotSlots::Ubound};
    std::int64_t ScalFact = 0;
    std::int64_t ShiftFact = 0;
    std::int64_t DelayFact = 0;
    std::int64_t iGraph = 0;
    std::int64_t iTrace = 0;
    std::int64_t iGraphOld = 0;
    std::int64_t pNoChange = 0;
    std::int64_t Intdays = 0;
    VArray<std::int64_t> WellDay{WellStore::MaxWells};
    VArray<std::int64_t> WellMonth{WellStore::MaxWells};
    VArray<std::int64_t> WellYear{WellStore::MaxWells};
    QString PageSetup;
    bool mPreserveAspectRatio = true;
};

// The one instance, reached as GlobalData_Plots.Property by every window and routine.
inline GlobalData_PlotsModule GlobalData_Plots;

} // namespace corvinth
