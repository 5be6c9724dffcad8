#pragma once

#include "platform/ui/VWindow.h"
#include "sandrill/core/plots/RawLogTracks.h"

#include <cstdint>
#include <functional>
#include <memory>

class QGroupBox;
class QLabel;

class Figure;
class Graph;
class RubberViews;
class Trace;
class VCheckBox;
class VPushButton;
class VRadioSet;

namespace sandrill {

class TracksWhenShown;

// The raw-log plot window: the imported curves in four depth tracks (gamma
// ray or SP; density, neutron, sonic and NMR porosity; Rt and Rxo; NMR
// permeability) for the whole well or one interval, with the value under the
// mouse above each track. It keeps no state of its own: the rows shown are
// GlobalData_LAS.PlotTop / PlotBottom, the curves come from GlobalData_LAS.
//
// It closes itself as it opens while no depth curve is assigned, so callers
// reach it through Windows::existing when they only want to refresh an open
// window; every method of a closed instance does nothing.
class LogPlotWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1358;
    static constexpr int DesignHeight = 886;

    explicit LogPlotWindow(QWidget *parent = nullptr);
    ~LogPlotWindow() override;

    QString captureFileName() const override { return QStringLiteral("VX LogPlot WindowCapture.png"); }
    // Opened hidden by an action that hides it when it ends (a model load).
    bool designedVisible() const override;
    void Event_Open() override;
    void Event_Activate() override;
    void Event_Resized() override;

    // Rebuilds all four tracks over the rows PlotTop..PlotBottom (while the
    // window is hidden and kept off screen by the action under way, when it is
    // next shown: TracksWhenShown).
    void LogPlots();

    // The tracks and read-outs as before the first plot, with no build left
    // due: nothing of a log that is gone stays on show.
    void emptyPlots();

    // After a log replaced the one shown: the well name, interval buttons and
    // tracks of the new log, as each activation of the window gives them.
    // An import calls it at once, since a notice may hold the focus meanwhile.
    void showLoadedLog();

    // Runs `change` (code that opens this window or sets several of its boxes)
    // with the tracks rebuilt once after it, instead of once per box it sets.
    static void withOnePlot(const std::function<void()> &change);

    // The control for a curve (LASData index GRColumn..NmrPermColumn): the
    // radio member for gamma ray and SP enabled or not, else its check box
    // ticked and enabled as the curve is assigned.
    void setCurveControl(int index, bool assigned);

    // What the radio set and the check boxes ask for.
    RawLogTracks::Choices choices() const;

    // ---- Handlers ------------------------------------------------------------------
    void ReturnButton_Action();
    void ButtonSaveImage_Action();
    void ShowData1Button_Action(int index);
    void ShowInterval_Action(int index);
    void CheckBoxPHID_Action();
    void CheckBoxPHIS_Action();
    void CheckBoxPHIN_Action();
    void CheckBoxPhi_Action();
    void CheckBoxRT_Action();
    void CheckBoxRXO_Action();
    void CheckBoxPerm_Action();

    using GraphPtr = std::shared_ptr<Graph>;
    using TracePtr = std::shared_ptr<Trace>;
    bool Figure_Data_MouseOverTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                                    double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_Data_MouseOverBox(Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xValue,
                                  double yValue);
    bool Figure_Data1_MouseOverTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x,
                                     std::int64_t y, double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_Data1_MouseOverBox(Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xValue,
                                   double yValue);
    bool Figure_Data2_MouseOverTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x,
                                     std::int64_t y, double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_Data2_MouseOverBox(Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xValue,
                                   double yValue);
    bool Figure_Data3_MouseOverTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x,
                                     std::int64_t y, double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_Data3_MouseOverBox(Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xValue,
                                   double yValue);

    // ---- Controls (other windows write some of them directly) -------------------------
    VPushButton *ReturnButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    QLabel *WellName = nullptr;
    Figure *Figure_Data = nullptr;  // track 1: gamma ray or SP
    Figure *Figure_Data1 = nullptr; // track 2: porosities
    Figure *Figure_Data2 = nullptr; // track 3: resistivities
    Figure *Figure_Data3 = nullptr; // track 4: NMR permeability
    QLabel *sCoordinates = nullptr;
    QLabel *sCoordinates1 = nullptr;
    QLabel *sCoordinates2 = nullptr;
    QLabel *sCoordinates3 = nullptr;
    QGroupBox *ShowSPGRLogBox = nullptr;
    VRadioSet *ShowData1Button = nullptr; // 0 "Plot GR", 1 "Plot SP"
    QGroupBox *ShowIntervalBox = nullptr;
    QLabel *LabelGRCl1 = nullptr;
    VRadioSet *ShowInterval = nullptr; // 0 "Well", 1..5 the intervals
    QGroupBox *ShowPHID_N_SBox = nullptr;
    VCheckBox *CheckBoxPHID = nullptr;
    VCheckBox *CheckBoxPHIS = nullptr;
    VCheckBox *CheckBoxPHIN = nullptr;
    VCheckBox *CheckBoxPhi = nullptr;
    QGroupBox *ShowRT_RxoBox = nullptr;
    VCheckBox *CheckBoxRT = nullptr;
    VCheckBox *CheckBoxRXO = nullptr;
    QGroupBox *ShowCMRBox = nullptr;
    VCheckBox *CheckBoxPerm = nullptr;
    std::unique_ptr<RubberViews> RubberViews1;

private:
    void buildControls();
    void connectHandlers();
    // The well name and the interval buttons of the log in place.
    void showWellAndIntervals();
    // Tracks 1..4 of the figures.
    std::array<Figure *, 4> figures() const;

    // Set when an activation ended in a failure: the activation that follows
    // (the window coming back when the failure's message closes) does not
    // rebuild the tracks, so a failing plot cannot loop on its message.
    bool m_activationFailed = false;
    TracksWhenShown *m_tracks;

    // Inside withOnePlot: LogPlots only notes that the tracks are due.
    static inline int s_heldPlots = 0;
    static inline bool s_plotsDue = false;
};

} // namespace sandrill
