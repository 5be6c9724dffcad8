#pragma once

#include "platform/ui/RubberViews.h"
#include "platform/ui/VWindow.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;

class Figure;
class VCheckBox;
class VPushButton;
class VRadioSet;

namespace sandrill {

class TracksWhenShown;

// The pre-analysis plot window: shale-volume, porosity and apparent-Rw curves
// of the loaded log against depth in three tracks, the curves chosen by
// fourteen check boxes, the rows (whole zone or one interval) by ShowInterval.
// The window draws only through drawPreAnalysis (called by the main window's
// Run_PreJRW) and keeps no state beyond its controls and the assignments its
// check boxes were last set up for.
class PreJRWPlotWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1358;
    static constexpr int DesignHeight = 886;

    explicit PreJRWPlotWindow(QWidget *parent = nullptr);
    ~PreJRWPlotWindow() override;

    QString captureFileName() const override { return QStringLiteral("VX preJRW Plot WindowCapture.png"); }
    // Opened hidden by an action that hides it when it ends (a model load).
    bool designedVisible() const override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Resized() override;

    // Everything of VXLogAnalysis::Run_PreJRW after it has made the main
    // window's PlotPreJRWButton visible, for log rows first..last:
    //  - sets up the check boxes (enabled and ticked exactly when the loaded
    //    log can give the curve, with GlobalData_LAS.NoSIM at 1 meanwhile) on
    //    the first run (JRWFirstTime 1) and again whenever the assigned curves
    //    or the loaded log have changed since the last set-up, so that a box
    //    never stays ticked for a curve the log cannot give;
    //  - on the first run sets JRWFirstTime to -1 and NoSIM to 0 and selects
    //    ShowInterval member 0, whose action draws the whole zone through
    //    Run_PreJRW: the first run's tracks, whatever first..last are;
    //  - otherwise computes the curves and rebuilds the three tracks from the
    //    ticked boxes (while the window is hidden and kept off screen by the
    //    action under way, when it is next shown: TracksWhenShown), and shows
    //    the window (with its activate steps, see showFromCode) when NoSIM is
    //    0, otherwise hides it; under drawHandedOver an open window only runs
    //    its activate steps.
    // A failure (a row or column the log does not have) propagates; NoSIM is
    // put back then and the first-run set-up runs again at the next call.
    void drawPreAnalysis(qint64 first, qint64 last);

    // A log handed over with Continue while the window is open: its
    // pre-analysis drawn for the rows shown (PlotTopPre..PlotBottomPre), as
    // Pre-JRW draws it (the first one on a log sets up the check boxes), so
    // that the window shows what its export writes. The window stays where
    // it stands, behind the main window the hand-over brings back; its
    // activate steps run. Nothing for a window that is not on screen.
    void drawHandedOver();

    // The tracks and read-outs as before the first plot: a new log leaves
    // nothing of the old one's curves on show.
    void emptyPlots();

    // Shows the window, brings it to the front and runs its activate steps at
    // once (the focus return of a main-window edit relies on it).
    void showFromCode();

    // The pre-analysis CSV export of rows top..bottom.
    void SavepreJRWData(qint64 top, qint64 bottom);

    // Handlers.
    void ReturnButton_Action();
    void ButtonSaveImage_Action();
    void SaveDatatoCSVButton_Action();
    void ShowInterval_Action(int index);
    void CheckBoxPHID_Action();

    // The check box of a pre-analysis curve (LogAnalysisEngine::PreCurve).
    VCheckBox *curveBox(int curve) const;

    // Controls.
    QLabel *WellName = nullptr;
    QGroupBox *ShowIntervalBox = nullptr;
    QLabel *LabelGRCl1 = nullptr;
    VRadioSet *ShowInterval = nullptr;
    VPushButton *SaveDatatoCSVButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    VPushButton *ReturnButton = nullptr;
    QLabel *sCoordinates = nullptr;
    QLabel *sCoordinates1 = nullptr;
    QLabel *sCoordinates2 = nullptr;
    Figure *Figure_Data = nullptr;
    Figure *Figure_Data1 = nullptr;
    Figure *Figure_Data2 = nullptr;
    QGroupBox *ShowVshBox = nullptr;
    QGroupBox *ShowPHID_N_SBox = nullptr;
    QGroupBox *ShowRWABox = nullptr;
    VCheckBox *CheckBoxVshg = nullptr;
    VCheckBox *CheckBoxVshc = nullptr;
    VCheckBox *CheckBoxVshx = nullptr;
    VCheckBox *CheckBoxVshs = nullptr;
    VCheckBox *CheckBoxPHID = nullptr;
    VCheckBox *CheckBoxPHIN = nullptr;
    VCheckBox *CheckBoxPHIS = nullptr;
    VCheckBox *CheckBoxPHIND = nullptr;
    VCheckBox *CheckBoxPHIT = nullptr;
    VCheckBox *CheckBoxRWAd = nullptr;
    VCheckBox *CheckBoxRWAn = nullptr;
    VCheckBox *CheckBoxRWAs = nullptr;
    VCheckBox *CheckBoxRWAnd = nullptr;
    VCheckBox *CheckBoxRWAt = nullptr;
    RubberViews RubberViews1;

private:
    // What the check boxes were set up for: which curves the assignments
    // allow, and which log was loaded.
    struct SetUpKey
    {
        std::array<bool, LogAnalysisEngine::PreCurveCount> available{};
        const double *log = nullptr;
        std::int64_t rows = 0, cols = 0;
        bool operator==(const SetUpKey &) const = default;
    };
    static SetUpKey currentKey();
    void setUpCheckBoxes();
    std::array<bool, LogAnalysisEngine::PreCurveCount> tickedCurves() const;

    std::optional<SetUpKey> m_setUpFor;
    TracksWhenShown *m_tracks;
    bool m_inPlace = false; // drawHandedOver under way: not brought to the front
};

} // namespace sandrill
