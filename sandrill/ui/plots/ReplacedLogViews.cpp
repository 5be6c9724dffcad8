#include "sandrill/ui/plots/ReplacedLogViews.h"

#include "platform/ui/Windows.h"
#include "sandrill/ui/app/ResultsGrid.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

namespace sandrill {

void ReplacedLogViews::clear()
{
    // The rows of every plot over the log now loaded; the pre-analysis and
    // results windows emptied.
    PlotWindowLinks::startOnNewLog();
    if (LogPlotWindow *plot = Windows::existing<LogPlotWindow>(); plot && !plot->isClosed())
        plot->emptyPlots();
    ResultsGrid::reset(Windows::ref<VXLogAnalysis>()->RunLogResultsListbox);
    // The import table keeps no empty frame of the replaced log's rows.
    if (LASImportWindow *import = Windows::existing<LASImportWindow>())
        import->clearTable();
}

} // namespace sandrill
