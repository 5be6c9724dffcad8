/*
 * Resets the five global module instances to freshly constructed values and fills in the per-plot
 * and per-well start-date defaults. setPlotDefaults writes both the plots module and the scaling
 * factors in the data module, so it must run after any resetAll.
 */
#include "corvinth/core/globals/GlobalData.h"

namespace corvinth {

void GlobalData::resetAll()
{
    GlobalData_Data = GlobalData_DataModule{};
    Global_dBase = Global_dBaseModule{};
    GlobalData_General = GlobalData_GeneralModule{};
    GlobalData_Main = GlobalData_MainModule{};
    GlobalData_Plots = GlobalData_PlotsModule{};
}

void GlobalData::setPlotDefaults()
{
    auto &p = GlobalData_Plots;
    // Runs 0..Ubound inclusive, so all nine declared slots get defaults, not only the four used
    // plots.
    for (int plot = 0; plot <= PlotSlots::Ubound; ++plot) {
        p.GraphTitle(plot, PlotSlots::XLabel) = TimeLabel;
        p.GraphTitle(plot, PlotSlots::YLabel) = YDataLabel;
        p.GraphMaxX(plot) = 1;
        p.GraphMinX(plot) = 0;
        p.GraphMaxY(plot) = 1;
        p.GraphMinY(plot) = 0;
        p.GraphXScale(plot) = 0;
        p.GraphYScale(plot) = 0;
        p.FirstTimePlot(plot) = 1;
        p.Formed(plot) = 0;
        p.TypedLimits(plot) = 0;
        p.TypedYLabel(plot) = 0;
        p.DrawnDelay(plot) = 0;
        p.DrawnScale(plot) = 1;
        p.DrawnShift(plot) = 0;
    }
    // Only plots 0..3 get a scaling factor of 1.
    for (int plot = 0; plot < PlotSlots::UsedCount; ++plot)
        GlobalData_Data.ScalFactor(plot) = 1.0;
    // Group g titles plots 2g and 2g + 1; for example, g = 1 titles plots 2 and 3.
    for (int g = 0; g < PlotSlots::GroupCount; ++g) {
        p.GraphTitle(PlotSlots::forwardOf(g), PlotSlots::Title) = ForwardTitle;
        p.GraphTitle(PlotSlots::reverseOf(g), PlotSlots::Title) = ReverseTitle;
    }
}

void GlobalData::setStartDateDefaults()
{
    auto &p = GlobalData_Plots;
    for (std::int64_t w = 0; w <= WellStore::MaxWells; ++w) {
        p.WellMonth(w) = GlobalData_PlotsModule::DefaultMonth;
        p.WellDay(w) = GlobalData_PlotsModule::DefaultDay;
        p.WellYear(w) = GlobalData_PlotsModule::DefaultYear;
    }
}

} // namespace corvinth
