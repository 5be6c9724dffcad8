#pragma once

namespace sandrill {

class VXLogAnalysis;

// After a model with a log has been loaded: the import table and assignment
// fields rebuilt from the loaded log, the curve assignments and densities in
// the main window, the log plot controls and the model choices enabled by
// the assigned curves and the unit captions set by the loaded log (as after
// an import), the log plots redrawn and the run and plot buttons shown.
class LogModelRestore
{
public:
    // The caller has set the plot windows' row ranges to the loaded log, and
    // runs the analysis once the model choices are selected too: nothing
    // here starts a run (the density fields store their values only).
    static void run(VXLogAnalysis *main);

    // The model choices the loaded log's curves allow enabled, the others
    // disabled, and a model in force that is disabled replaced by the first
    // enabled member of its box. Before any field of the load runs the
    // analysis (the calibration field does while MainRun is 1).
    static void allowModelChoices(VXLogAnalysis *main);
};

} // namespace sandrill
