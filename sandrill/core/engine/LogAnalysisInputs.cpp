/*
 * Builds a LogAnalysisInputs from the global modules. The text overload reads the whole-zone Rw
 * field as a number and passes it on to the double overload. That overload keeps a pointer to the
 * loaded log, copies the settings vector and the analysis parameters, and copies the unit switch
 * and conversion factors.
 */
#include "sandrill/core/engine/LogAnalysisInputs.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/globals/GlobalData.h"

namespace sandrill {

LogAnalysisInputs LogAnalysisInputs::fromGlobals(const QString &textRW1)
{
    // NumberText::val does the lenient read, so the only difference between the two overloads is
    // where the whole-zone Rw comes from.
    return fromGlobals(NumberText::val(textRW1));
}

LogAnalysisInputs LogAnalysisInputs::fromGlobals(double wholeZoneRwField)
{
    const auto &va = GlobalData_VX_LogAnalysis;
    const auto &conv = GlobalData_Conv;
    LogAnalysisInputs in;
    // Only the address is taken, so the analysis reads the log as GlobalData_LAS holds it when it
    // is used, not as it was at this call.
    in.log = &GlobalData_LAS.LASLogData;
    in.settings = GlobalData_LAS.LASData;
    in.LA_RW = va.LA_RW;
    in.LA_WaterA = va.LA_WaterA;
    in.LA_WaterM = va.LA_WaterM;
    in.LA_WaterN = va.LA_WaterN;
    in.LA_DTWater = va.LA_DTWater;
    in.LA_DTMatrix = va.LA_DTMatrix;
    in.LA_DTShale = va.LA_DTShale;
    in.LA_GR0 = va.LA_GR0;
    in.LA_GR100 = va.LA_GR100;
    in.LA_SP0 = va.LA_SP0;
    in.LA_SP100 = va.LA_SP100;
    in.LA_NPShale = va.LA_NPShale;
    in.LA_DPShale = va.LA_DPShale;
    in.LA_ResShale = va.LA_ResShale;
    in.LA_VshCutoff = va.LA_VshCutoff;
    in.LA_SwCutoff = va.LA_SwCutoff;
    in.LA_PoroCutoff = va.LA_PoroCutoff;
    in.LA_PermC = va.LA_PermC;
    in.LA_ResArea = va.LA_ResArea;
    in.LA_OilBo = va.LA_OilBo;
    in.LA_GasBg = va.LA_GasBg;
    in.LA_ShaleModel = va.LA_ShaleModel;
    in.LA_PorosityModel = va.LA_PorosityModel;
    in.LA_SwModel = va.LA_SwModel;
    in.LA_PermModel = va.LA_PermModel;
    // The unit switch and the three volume and length factors come from GlobalData_Conv; every
    // parameter above comes from GlobalData_VX_LogAnalysis.
    in.Oilfield_Metric_Flag = conv.Oilfield_Metric_Flag;
    in.Convert_ft_m = conv.Convert_ft_m;
    in.Convert_bbls_m3 = conv.Convert_bbls_m3;
    in.Convert_scf_scm = conv.Convert_scf_scm;
    // The caller's value, or 0 through the default argument when no field text is given.
    in.wholeZoneRwField = wholeZoneRwField;
    return in;
}

} // namespace sandrill
