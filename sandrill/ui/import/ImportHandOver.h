#pragma once

#include <QString>

namespace sandrill {

class LASImportWindow;
class VXLogAnalysis;

// Everything the import does to the windows around it: the main window's
// interval grid, results table, well texts and assignment display, the model
// choices, the analysis run and the log plot window. Kept in one place so the
// import window's own code stays with its own controls.
class ImportHandOver
{
public:
    // Continue: checks the assignments, stores them and the copied parameters,
    // writes the unit defaults, depth range and well name into the main window,
    // enables the model choices the curves allow and runs the first analysis.
    static void run(LASImportWindow *window);

    // The main window's unit captions for the log in force: the sonic ones
    // by the sonic curve's unit (US/FT or US/M), the density ones by the
    // density curve's values, the KB and temperature ones by the depth unit.
    // A caption whose curve is not assigned keeps its text. The import and a
    // model load with a log both end with these.
    static void setUnitLabels(VXLogAnalysis *main);

    // Before an import replaces the log: intervals 1 to 5 emptied, the Rw
    // vector cut back to the whole zone, the results table back to its labels.
    static void prepareMainWindow();

    // Well texts a source carried (a missing one leaves its field as it was).
    static void setFieldAndLocation(const QString *field, const QString *location);

    // After an import: the log plot window (while ClearData is 0) and the
    // well name into the main window; a log plot window on screen shows the
    // new log.
    static void finishImport(LASImportWindow *window);
    // A log plot window on screen painted now, before a message the import
    // shows takes the focus.
    static void paintLogPlotWindow();

    // Clear Data: intervals 1 to 5 whose top is set go back to top "0" and an
    // empty bottom.
    static void resetSetIntervals();

    // Cancel: back to the main window.
    static void showMainWindow();

private:
    static void showLogPlotWindow();
    static void setLogPlotOptions(int index, bool assigned);
};

} // namespace sandrill
