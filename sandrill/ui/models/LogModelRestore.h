#pragma once

namespace sandrill {

class VXLogAnalysis;

// After a model with a log has been loaded: the import table and assignment
// fields rebuilt from the loaded log, the curve assignments and densities in
// the main window, the log plot controls and the model choices enabled by
// the assigned curves, the log plots redrawn and the analysis run.
class LogModelRestore
{
public:
    static void run(VXLogAnalysis *main);

    // The plot windows' row ranges brought within the loaded log, so no
    // redraw reads past its last row.
    static void keepPlotRangesInLog();
};

} // namespace sandrill
