#pragma once

#include "platform/core/VArray.h"

#include <QString>

namespace sandrill {

// Everything the log analysis reads, as one value gathered from the global
// modules: the loaded log (referred to, not copied: it can hold millions of
// rows and the analysis only reads it), a copy of the settings vector
// (LASSlot names its entries), the analysis parameters and the Rw of each
// evaluation column (names as in GlobalData_VX_LogAnalysis), the unit switch
// and volume factors (GlobalData_Conv), and the whole-zone Rw as read from
// its field's text.
struct LogAnalysisInputs
{
    const VArray2D<double> *log = nullptr;
    VArray<double> settings;
    VArray<double> LA_RW;

    double LA_WaterA = 0, LA_WaterM = 0, LA_WaterN = 0;
    double LA_DTWater = 0, LA_DTMatrix = 0, LA_DTShale = 0;
    double LA_GR0 = 0, LA_GR100 = 0, LA_SP0 = 0, LA_SP100 = 0;
    double LA_NPShale = 0, LA_DPShale = 0, LA_ResShale = 0;
    double LA_VshCutoff = 0, LA_SwCutoff = 0, LA_PoroCutoff = 0;
    double LA_PermC = 0, LA_ResArea = 0, LA_OilBo = 0, LA_GasBg = 0;
    double LA_ShaleModel = 0, LA_PorosityModel = 0, LA_SwModel = 0, LA_PermModel = 0;

    double Oilfield_Metric_Flag = 0;
    double Convert_ft_m = 1, Convert_bbls_m3 = 1, Convert_scf_scm = 1;

    double wholeZoneRwField = 0;

    // The current global modules; textRW1 is the whole-zone Rw field's text,
    // read leniently (text that is no number reads 0).
    static LogAnalysisInputs fromGlobals(const QString &textRW1);
    static LogAnalysisInputs fromGlobals(double wholeZoneRwField = 0);
};

} // namespace sandrill
