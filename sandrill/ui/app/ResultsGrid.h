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
    // The cells of a run that finished: every evaluated column of the result.
    // Nothing else fills them: a run that stops shows no column, not even
    // those it completed before it stopped.
    static void write(PropertyList2 *grid, const LogAnalysisEngine::RunResult &result);

private:
    static void writeColumn(PropertyList2 *grid, int k, const LogAnalysisEngine::ColumnResult &column);
};

} // namespace sandrill
