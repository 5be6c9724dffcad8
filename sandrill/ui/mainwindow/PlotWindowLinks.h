#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace sandrill {

// The main window's calls into the three plot windows (pre-analysis, raw log
// plots, results). A window that does not exist is not visible: asking never
// creates one.
class PlotWindowLinks
{
public:
    enum class Window { PreAnalysis, LogPlot, Results };

    static bool isVisible(Window w);

    // The pre-analysis of rows first..last in PreJRWPlotWindow: curves,
    // tracks, and the window shown (its activate steps run before this
    // returns) while NoSIM is 0, else hidden.
    static void drawPreAnalysis(std::int64_t first, std::int64_t last);

    // LogPlotWindow.LogPlots / JRWPlotWindow.LogPlots.
    static void redrawLogPlots();
    static void redrawResults();
    // Shows the results window (created when needed) and brings it to the front.
    static void showResults();
    // A run stopped: the results window, open or shown later, keeps no track
    // of an earlier run, and no build of them is left waiting.
    static void dropResults();

    // Selects member m (0 whole well, 1..5 intervals) of the window's
    // ShowInterval set, which raises the set's action.
    static void selectInterval(Window w, int member);

    // A new log is in place (an import or a model load): the log plots, the
    // pre-analysis and the results, with their exports, cover all of its rows,
    // "Well" is the choice shown in each open plot window, the pre-analysis
    // and results windows show empty tracks until they are next drawn, and
    // the pre-analysis starts over as it did for the first log of the run.
    static void startOnNewLog();
    // The well name of the log now loaded (the main window's) over the open
    // pre-analysis and results windows, as the log plots show it, not the
    // replaced log's until they are next activated.
    static void showWellName();

    // Every call made, by a short name ("LogPlot.LogPlots", "PreAnalysis.draw",
    // "Results.select 2", ...), before it is made. For diagnostics and tests.
    using Observer = std::function<void(const QString &call)>;
    static void setObserver(Observer observer);
};

} // namespace sandrill
