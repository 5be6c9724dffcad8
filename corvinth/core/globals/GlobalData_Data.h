#pragma once

#include "corvinth/core/globals/DerivativeWindows.h"
#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/globals/WellStore.h"
#include "platform/core/VArray.h"

#include <QString>
#include <cstdint>

namespace corvinth {

// The loaded well histories and the numbers tied to them.
struct GlobalData_DataModule
{
    // Smoothing windows of the derivative, in decades of time.
    static constexpr double SmoothNone = 0.01;
    static constexpr double SmoothLow = 0.1;
    static constexpr double SmoothMid = 0.25;
    static constexpr double SmoothHigh = 0.4;
    // The windows of the four smoothing buttons, in their order.
    static constexpr double SmoothWindows[4] = {SmoothNone, SmoothLow, SmoothMid, SmoothHigh};

    WellStore PlotData;                                    // (well, column, sample); empty at start
    VArray<QString> WellName{WellStore::MaxWells};         // 0: the well count as text; w: name of well w
    VArray<std::int64_t> WellData{WellStore::MaxWells};    // last sample index of well w
    VArray<QString> outText_Data;                          // names of columns 1..30 at 0..29; empty at start
    VArray<QString> outText_Units;                         // a unit per offered column; empty at start
    double InterDelay = 0;                                 // interference delay, days
    // The well distance, porosity, viscosity and compressibility in force:
    // the number each field last held (a text that holds none leaves it, and
    // the estimate takes it).
    double InterDistance = 0;
    double InterPorosity = 0;
    double InterViscosity = 0;
    double InterCompressibility = 0;
    VArray<double> ScalFactor{PlotSlots::Ubound};          // per plot
    VArray<double> ShifFactor{PlotSlots::Ubound};          // per plot
    double SF = 0.1;                                       // smoothing window, decades
    double DerivativeFail = 0;                             // 1 after a derivative found no point beyond the window
    DerivativeWindows DerivWindows;                        // the window each loaded derivative column was taken with

    // Number of loaded wells: WellName(0) read leniently (empty or text -> 0).
    std::int64_t wellCount() const;
};

// The one instance, reached as GlobalData_Data.Property by every window and routine.
inline GlobalData_DataModule GlobalData_Data;

} // namespace corvinth
