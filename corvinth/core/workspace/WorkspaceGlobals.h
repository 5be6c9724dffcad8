#pragma once

#include "corvinth/core/workspace/WorkspaceState.h"

namespace corvinth {

// Moves a workspace between the global modules and its plain value. What the
// windows hold (the analysis fields' texts, the plot-group popup, the figure's
// graphs and series) is handed in by the caller; everything else is read from
// and written to the modules here. The load applies in three steps, in the
// order the file restores them, so that the controls set between the steps
// see the state they would see in that order.
class WorkspaceGlobals
{
public:
    struct WindowValues
    {
        QString DelayText;
        QString PoroText;
        QString VisText;
        QString CtText;
        QString DistText;
        std::int64_t GroupIndex = 0;
        std::vector<WorkspaceGraphRecord> Graphs;
        // The settings window's scaling-factor and shift texts of plots 0..3
        // (none: each holds a number).
        std::array<QString, WorkspaceState::StatePlots> ScalTexts{};
        std::array<QString, WorkspaceState::StatePlots> ShifTexts{};
    };

    // The state a save writes: header bounds of the history store, the
    // per-plot arrays, the wells, columns and selections, the histories up to
    // the largest last-sample index of the wells, the start dates and the
    // pair values of the loaded wells.
    static WorkspaceState gather(WindowValues window);

    // The per-plot arrays (limits, scale kinds, titles, scaling and shift
    // factors, which the plots show until a rebuild draws them), the
    // placeholder flags, and an emptied history store with the file's well
    // bound.
    static void applyPlotRecords(const WorkspaceState &state);
    // Well names and last samples, column names and units, the column and
    // well selections.
    static void applyWellsAndSelections(const WorkspaceState &state);
    // The histories, the start dates and the pair values; a date or a pair
    // value that no field could have taken typed (a date whose day count lies
    // beyond the 64-bit range, a count from 2^63 on, a delay below 0) is no
    // number and is not taken.
    static void applyDataBlock(const WorkspaceState &state);
    // Once the analysis texts are in their fields: for a text that holds no
    // number, the value in force the file keeps, or in a file without it the
    // chosen pair's remembered delay or distance (0 without a pair, and 0 for
    // the porosity, viscosity and compressibility); and the delays, scaling
    // factors and shifts the plots were drawn with. True when the file holds
    // those, so that the load draws each plot with its own.
    static bool applyValuesInForce(const WorkspaceState &state);
    // The limits and y labels the engineer typed for each plot, and whether
    // each plot was rebuilt and formed, as a file that holds them says; a
    // file without them changes nothing.
    static void applyTypedLimits(const WorkspaceState &state);
    static void applyPlotStates(const WorkspaceState &state);
};

} // namespace corvinth
