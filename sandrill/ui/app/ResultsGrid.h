#pragma once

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
};

} // namespace sandrill
