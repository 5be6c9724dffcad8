#pragma once

#include "platform/ui/RubberViews.h"
#include "platform/ui/VWindow.h"

class QGroupBox;
class QLabel;

class Figure;
class VPushButton;
class VRadioSet;

namespace sandrill {

class TracksWhenShown;

// The results plot window: shale volume, porosity, water saturation,
// permeability and the pay and gas flags of the last analysis in five depth
// tracks, for the whole analysed zone or one interval (ShowInterval; the rows
// live in GlobalData_LAS.PlotTopJRW / PlotBottomJRW), with the results CSV
// and LAS exports of the shown rows.
class JRWPlotWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1606;
    static constexpr int DesignHeight = 886;

    explicit JRWPlotWindow(QWidget *parent = nullptr);
    ~JRWPlotWindow() override;

    QString captureFileName() const override { return QStringLiteral("VX JRWPlot WindowCapture.png"); }
    // Opened hidden by an action that hides it when it ends (a model load).
    bool designedVisible() const override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Resized() override;

    // Rebuilds the five tracks from the global per-row results for the rows
    // PlotTopJRW..PlotBottomJRW; empty tracks unless a run finished on the
    // log loaded now (LogAnalysisEngine::resultsOfLoadedLog). A row outside
    // the log or the results throws VFailure (the tracks drawn before it keep
    // their curves). While the
    // window is hidden and kept off screen by the action under way (which
    // hides it when it ends), the tracks are built when it is next shown
    // (TracksWhenShown).
    void LogPlots();

    // The tracks and read-outs as before the first plot: a new log, or a run
    // that stops, leaves nothing of earlier results on show.
    void emptyPlots();

    // Shows the window, brings it to the front and runs its activate steps at
    // once. Code that shows this window (the end of an analysis run) uses it
    // so that the focus return of a main-window edit works.
    void showFromCode();

    // The results exports of the shown rows, after the per-row results have
    // been computed again (into the export's own arrays) over the whole zone.
    void SaveJRWDataCSV();
    void SaveJRWDataLAS();

    // Handlers.
    void ReturnButton_Action();
    void ButtonSaveImage_Action();
    void SaveDatatoCSVButton_Action();
    void SaveDatatoLASButton_Action();
    void ShowInterval_Action(int index);

    // Controls.
    QLabel *WellName = nullptr;
    VPushButton *SaveDatatoLASButton = nullptr;
    QGroupBox *ShowIntervalBox = nullptr;
    QLabel *LabelGRCl1 = nullptr;
    VRadioSet *ShowInterval = nullptr;
    VPushButton *SaveDatatoCSVButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    VPushButton *ReturnButton = nullptr;
    QLabel *sCoordinates = nullptr;
    QLabel *sCoordinates1 = nullptr;
    QLabel *sCoordinates2 = nullptr;
    QLabel *sCoordinates3 = nullptr;
    Figure *Figure_Data = nullptr;
    Figure *Figure_Data1 = nullptr;
    Figure *Figure_Data2 = nullptr;
    Figure *Figure_Data3 = nullptr;
    Figure *Figure_Data4 = nullptr;
    RubberViews RubberViews1;

private:
    enum class Format { Csv, Las };
    void exportResults(Format format);

    TracksWhenShown *m_tracks;
};

} // namespace sandrill
