/*
 * Resets all six global module instances by assigning each a default-constructed value, which
 * restores every in-class initialiser.
 */
#include "sandrill/core/globals/GlobalData.h"

namespace sandrill {


void GlobalData::resetAll()
{
    GlobalData_Main = GlobalData_MainModule{};
    GlobalData_Conv = GlobalData_ConvModule{};
    Global_dBase = Global_dBaseModule{};
    GlobalData_LAS = GlobalData_LASModule{};
    GlobalData_VX_LogAnalysis = GlobalData_VX_LogAnalysisModule{};
    GlobalData_RFT = GlobalData_RFTModule{};
}

} // namespace sandrill
