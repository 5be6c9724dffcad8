#pragma once

#include <QString>

namespace sandrill {

// Whether an export has rows to write: the one check every file export of a
// log or of its analysis makes before it asks for a file. Where there are
// none the export says so in one sentence and writes nothing, so an earlier
// file of that name stays. The sentence names what is missing: no log (none
// imported, Clear Data, a model stored without its log), a log imported but
// not handed over with Continue, a whole zone that holds no row of the log
// handed over, or a last run on the log loaded that stopped (with what that
// run said: Rw or a saturation model refused, a failure part way).
class ExportRows
{
public:
    enum class Kind {
        LogData,     // the loaded log as read (the import window's table)
        Analysis,    // the results of the last run, which must have finished on the log loaded now
        PreAnalysis, // the pre-analysis, computed from the log loaded alone once it is handed over
    };

    // The sentence to show instead of writing the file; empty when there
    // are rows to write.
    static QString missing(Kind kind);

    // The start of the sentence after a run that stopped; its message follows.
    static inline const char *const LastRunStopped =
        "The last analysis run stopped and computed no rows to export: ";
    // A log handed over whose whole zone takes in none of its rows (its top
    // row after its bottom row, or past the log's last row). Only code writes
    // the zone's depths; Continue sets them to the log's own.
    static inline const char *const ZoneHasNoRows =
        "The whole zone holds no rows of the log: its top lies below its bottom or outside the log's depths. Press "
        "Continue under Load Log Data to set the Well column's top and bottom to the log's first and last depth.";
};

} // namespace sandrill
