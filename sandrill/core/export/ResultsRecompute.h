#pragma once

#include "sandrill/core/export/ResultsRows.h"

#include <QString>

namespace sandrill {

// The per-row results that the result files write: the analysis engine's five
// per-row steps run again over the whole analysed zone with the parameters now
// in force, on the input arrays of the log loaded now (the run's, read as they
// are or built again in their place), into arrays of the export's own whose
// pages go back to the system with them. Where the shown results are what the
// steps would write now (LogAnalysisEngine::rowStepsShownNow), only the
// porosity step runs and the rows read the other results where they stand.
// The global result arrays (and so what the plot windows show) are left
// exactly as they were, also when a step fails. The exports ask ExportRows
// first: a run must have finished on the log loaded now.
class ResultsRecompute
{
public:
    // Fills the arrays of `out` (log, first and last are left to the caller).
    // Returns the engine's refusal message when the saturation model cannot
    // run (the arrays are then incomplete), else an empty text. A failure of a
    // step (VFailure) propagates after the globals are put back.
    static QString run(ResultsRows &out);
};

} // namespace sandrill
