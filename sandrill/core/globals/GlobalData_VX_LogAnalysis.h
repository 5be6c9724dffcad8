/*
 * Defines the log-analysis module and its one inline global instance: scalar analysis parameters
 * with their start-up defaults, well texts, evaluation arrays, and per-row result arrays that the
 * analysis engine fills and the result exports read.
 */
#pragma once

#include "platform/core/VArray.h"

#include <QString>

namespace sandrill {

// Analysis parameters, well texts, evaluation columns (index 1 whole zone,
// 2..6 intervals 1..5) and the per-row arrays (element r = log row r).
struct GlobalData_VX_LogAnalysisModule
{
    // These defaults match those of PreAnalysisCsvWriter::Input for the same parameters.
    double LA_WaterA = 0.62;
    double LA_WaterM = 2.15;
    double LA_WaterN = 2;
    double LA_DTWater = 189;
    double LA_DTMatrix = 55.5;
    double LA_DTShale = 135;
    double LA_GR0 = 0;
    double LA_GR100 = 100;
    double LA_SP0 = 0;
    double LA_SP100 = 100;
    double LA_NPShale = 0.45;
    double LA_DPShale = 0.03;
    double LA_ResShale = 5;
    double LA_VshCutoff = 0.6;
    double LA_SwCutoff = 0.6;
    double LA_PoroCutoff = 0.01;
    double LA_PermC = 1;
    double LA_ResArea = 0;
    double LA_OilBo = 0;
    double LA_GasBg = 0;
    double LA_ShaleModel = 5;
    double LA_PorosityModel = 5;
    double LA_SwModel = 1;
    double LA_PermModel = 1;
    double LA_Ro = 0;
    double LA_NeutronW = 0;
    double LA_DensityW = 0;
    double LA_RWLog = 0;
    double LA_NACL = 0;
    double LA_Temp = 0;
    double LATempF = 0;
    double LA_RWSal = 0;
    double LA_KBElev = 0;
    QString LA_WellName;
    QString LA_Location;
    QString LA_FieldName;
    QString LA_Zone;
    QString LA_Date;
    QString LA_Comments;
    double RW_Check = 1;

    double MainRun = 0;

    VArray<double> LA_Top{10};
    VArray<double> LA_Bot{10};
    VArray<double> LA_RW{10};

    VArray<double> LA_GR{10}, LA_SP{10}, LA_DT{10}, LA_RT{10};
    VArray<double> LA_DP{10}, LA_NP{10};
    VArray<double> LA_vsh; // starts empty
    VArray<double> LA_phi{10}, LA_SW{10}, LA_Perm{10};
    // The result files write a TOC column only when the array they were given holds more than
    // element 0.
    VArray<double> LA_TOCden{10}, LA_TOCson{10};
    VArray<double> LA_Pay{10}, LA_PV{10}, LA_HPV{10}, LA_KH{10};
    VArray<double> LA_OOIP{10}, LA_GIIP{10};
    // ResultsRecompute always swaps LA_phi and LA_Gasflag aside while the engine recomputes them,
    // and the other result arrays only when rowStepsShownNow is false; each array is swapped back
    // afterwards, also when a step throws.
    VArray<double> LA_Gasflag{10};
};

// The one instance, reached as GlobalData_VX_LogAnalysis.Property by every window and routine.
inline GlobalData_VX_LogAnalysisModule GlobalData_VX_LogAnalysis;

} // namespace sandrill
