#pragma once

#include <QString>

namespace sandrill {

// Whether an export has rows to write: the one check every file export of a
// log or of its analysis makes before it asks for a file. Where there are
// none (no log, Clear Data, a model stored without its log, a log imported
// but not handed over with Continue, a log whose last run stopped: Rw or a
// saturation model refused, a failure part way) the export says so in one
// sentence and writes nothing, so an earlier file of that name stays. The
// analysis has rows only where the engine's last run finished on the log
// loaded now (LogAnalysisEngine::resultsOfLoadedLog).
class ExportRows
{
public:
    enum class Kind {
        LogData,  // the loaded log as read (the import window's table)
        Analysis, // what the analysis computes over the analysed zone
    };

    // The sentence to show instead of writing the file; empty when there
    // are rows to write.
    static QString missing(Kind kind);
};

} // namespace sandrill
