#pragma once

#include "sandrill/app/GlobalData_Conv.h"
#include "sandrill/app/GlobalData_LAS.h"
#include "sandrill/app/GlobalData_Main.h"
#include "sandrill/app/GlobalData_RFT.h"
#include "sandrill/app/GlobalData_VX_LogAnalysis.h"
#include "sandrill/app/Global_dBase.h"

// The six global modules of Sandrill.
class GlobalData
{
public:
    // Puts every module back to its start-up defaults (tests call this between cases).
    static void resetAll();
};
