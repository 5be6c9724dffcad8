#include "sandrill/core/export/ExportRows.h"

#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <cmath>

namespace sandrill {

namespace {

// A log with at least one row is loaded (the settings and the array agree).
bool logHasRows()
{
    const auto &las = GlobalData_LAS;
    const double rows = las.LASData(LASSlot::RowCount);
    return las.LASData(LASSlot::CurveCount) > 0 && rows >= 1 && std::isfinite(rows)
        && static_cast<double>(las.LASLogData.rowUbound()) >= std::trunc(rows);
}

// The analysed zone holds at least one row of the log.
bool zoneHasRows()
{
    const auto &las = GlobalData_LAS;
    const double first = std::trunc(las.LASData(LASSlot::topRow(1)));
    const double last = std::trunc(las.LASData(LASSlot::bottomRow(1)));
    return first >= 1 && first <= last && last <= std::trunc(las.LASData(LASSlot::RowCount));
}

} // namespace

QString ExportRows::missing(Kind kind)
{
    const QString noAnalysis = QStringLiteral("No analysis has computed any rows to export: import a log under Load "
                                              "Log Data, assign its curves and press Continue, or load a model saved "
                                              "with its log.");
    switch (kind) {
    case Kind::LogData:
        if (logHasRows())
            return {};
        return QStringLiteral("There is no log data to export: import a log with LAS Data Import or Excel Data "
                              "Import first.");
    case Kind::Analysis:
    case Kind::PreAnalysis:
        if (!logHasRows())
            return noAnalysis;
        // An imported log has no curve to compute from until Continue.
        if (!LogAnalysisEngine::curvesHandedOver())
            return QString::fromLatin1(LogAnalysisEngine::MsgNotHandedOver);
        if (!zoneHasRows())
            return QString::fromLatin1(ZoneHasNoRows);
        // The pre-analysis is the log's own, whatever became of a run.
        if (kind == Kind::PreAnalysis)
            return {};
        // Rows exist only where a run finished on the log loaded now; the
        // files compute them again from that log alone.
        if (LogAnalysisEngine::shared().resultsOfLoadedLog())
            return {};
        if (const QString stop = LogAnalysisEngine::shared().stopOfLoadedLog(); !stop.isEmpty())
            return QString::fromLatin1(LastRunStopped) + stop;
        return noAnalysis;
    }
    return {};
}

} // namespace sandrill
