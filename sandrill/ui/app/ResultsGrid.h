#pragma once

#include "sandrill/core/engine/LogAnalysisEngine.h"

namespace sandrill {

class PropertyList2;

// The main window's results grid: a heading row (Parameter, Well, Interval
// 1..5) and the fourteen result rows the analysis fills.
class ResultsGrid
{
public:
    // As designed: headings and the row labels, no cell filled.
    static void design(PropertyList2 *grid);
    // Emptied for a new log or a new run: every row removed, columns centred,
    // the headings and the labelled rows (row kind 1) back with empty cells.
    static void reset(PropertyList2 *grid);
    // The cells of a completed run: every evaluated column of the result.
    static void write(PropertyList2 *grid, const LogAnalysisEngine::RunResult &result);
    // After a run that failed: when the failure lay in the columns (the
    // per-row steps complete on the same inputs, and an evaluation column
    // fails), the columns before the failing one are written, as a run that
    // fills the grid column by column leaves them. Nothing is written when
    // the failure lay elsewhere. Fails with nothing itself; the caller goes on
    // with the run's own failure.
    static void writeColumnsBeforeFailure(PropertyList2 *grid);

private:
    static void writeColumn(PropertyList2 *grid, int k, const LogAnalysisEngine::ColumnResult &column);
};

} // namespace sandrill
