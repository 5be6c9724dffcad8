#pragma once

#include "platform/core/VArray.h"
#include "sandrill/core/globals/LASSlot.h"

#include <QString>
#include <cstdint>

namespace sandrill {

// The loaded log, its settings vector LASData (index contract in
// docs/lasdata.md) and the coordination flags of Sandrill.
struct GlobalData_LASModule
{
    std::int64_t ClearData = 0;
    VArray<QString> ColNum{26};
    std::int64_t JRW_1 = 0;
    std::int64_t JRW_2 = 0;
    std::int64_t JRWFirstTime = 0;
    VArray<double> LASData{LASSlot::UpperBound};
    VArray2D<double> LASLogData{2, 2}; // rows 0..N (row 0 no sample), column 0 depth
    VArray<QString> LogName;
    VArray<QString> LogUnits;
    std::int64_t NoSIM = 0;
    double PlotBottom = 0;
    double PlotBottomPre = 0;
    double PlotBottomJRW = 0;
    double PlotTop = 0;
    double PlotTopPre = 0;
    double PlotTopJRW = 0;
    std::int64_t ReturnMod = 0;
};

// The one instance, reached as GlobalData_LAS.Property by every window and routine.
inline GlobalData_LASModule GlobalData_LAS;

} // namespace sandrill
