#pragma once

#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/GlobalData_Main.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/globals/Global_dBase.h"

namespace sandrill {

// The six global modules of Sandrill.
class GlobalData
{
public:
    // Puts every module back to its start-up defaults (tests call this between cases).
    static void resetAll();
};

} // namespace sandrill
