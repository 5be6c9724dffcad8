#pragma once

#include "platform/core/VArray.h"
#include "sandrill/core/import/ImportedLog.h"

#include <QString>

#include <cstdint>

namespace sandrill {

// The loaded log of Sandrill (GlobalData_LAS): replacing it with a log that a
// reader has checked, emptying it, and the one rule that tells whether a curve
// column number names a curve of it.
class LoadedLog
{
public:
    // Empties LogName, LogUnits, LASLogData and the whole of LASData: one empty
    // name and unit, LASLogData (0, 0) = 0, LASData 0..100 all 0.
    static void empty();

    // A read log laid out as the loaded log will hold it: rows in increasing
    // depth (a source whose first depth is greater than its second is
    // reversed), row 0 empty. Building it is the step that needs memory, so it
    // is done before anything loaded is touched.
    struct Prepared
    {
        VArray2D<double> data;
        VArray<QString> names, units;
        double firstDepth = 0, lastDepth = 0;
        std::int64_t curves = 0, rows = 0;
    };
    // Takes the values out of the log.
    static Prepared prepare(ImportedLog &log);

    // Replaces the loaded log (cannot fail): LASData rebuilt with 0..4 set,
    // LASLogData, LogName, LogUnits and the unit switch. The depth unit decides
    // the unit switch (it begins with "M") and LASData(LASSlot::MetricDepth) (it is "M").
    static void install(Prepared &&prepared);

    // prepare and install in one.
    static void store(ImportedLog &&log);

    // True when a depth unit text means metric (it begins with "M"): the rule
    // of the unit switch.
    static bool isMetricUnit(const QString &unit);

    static std::int64_t curveCount();
    static std::int64_t rowCount();

    // A curve column counts as assigned only when it is a whole number 1..n of
    // the loaded log.
    static bool isAssignedColumn(double column);
    static bool isAssignedColumn(double column, std::int64_t curves);
};

} // namespace sandrill
