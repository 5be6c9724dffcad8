#pragma once

#include "corvinth/ui/plots/PlotGroupControls.h"
#include "platform/ui/RubberViews.h"
#include "platform/ui/VWindow.h"
#include "plotlib/core/PlotTypes.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class Figure;
class Graph;
class Legend;
class QGroupBox;
class QLabel;
class SmartColorWell;
class Trace;
class VCheckBox;
class VPopupMenu;
class VPushButton;
class VSlider;
class VTextField;

namespace corvinth {

class MenuBar1;

// The plot settings window and the program's default window: per plot the
// axis limits, title, y label, scaling and shift; for the current graph the
// legend, grid, text sizes and font; for the selected series its colour,
// line and marker. It carries the menu bar. Designed invisible; start-up
// shows it. Closing it ends the program.
//
// The controls are public members named as designed; the four plot groups are
// also reached by plot index (group(k)).
class MainWindow : public VWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedTitle = QStringLiteral("Corvinth Plot Settings");
    static constexpr int DesignWidth = 513;
    static constexpr int DesignHeight = 990;
    static inline const QString PictureName = QStringLiteral("VX Interference Plot.png");

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    bool designedVisible() const override { return false; }
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Close() override;

    // --- Plot building (MainWindowPlots.cpp)
    void GenerateData();
    void GenerateData1();
    void UpdatePlot();
    void RefreshAll();
    void RefreshGUI();
    // A limit as the limit fields show it: the text the graph's tick labels
    // use for the same number.
    static QString limitText(double value);
    // The drawing scale of the figure on a printed page: the factor by which
    // the figure, fitted to the page with its proportions, outgrows the screen.
    static double printScale(double figureW, double figureH, double pageW, double pageH);
    void SetColors();
    // Every trace in the colour the appearance's table gives it (SetColors
    // runs it too).
    void SetTraceColors();
    // The colours of the light (dark false) or the dark scheme, whatever the
    // appearance: the printed page takes the light ones.
    void applyColors(bool dark);
    void applyTraceColors(bool dark);
    // Shows the number of the well dataset a workspace save is writing ("1" for 0).
    void UpdateCounter(std::int64_t n);

    // --- Menu commands
    void _FileWSLoad_Action();
    void _FileSaveWS_Action();
    void _FileSaveasPicture_Action();
    void _FilePrintPlots_Action();
    void _FilePageSetup_Action();
    void _FileQuit_Action();
    void _InfoMenu_Action();

    // --- Per-plot fields and buttons, by plot k (0 to 3)
    void limit_TextChange(int k, PlotGroupControls::Limit which);
    // The limit of plot k as its field gives it, or, where the field holds
    // no number (beyond the range of a double), the limit kept for it.
    double limitInForce(int k, PlotGroupControls::Limit which) const;
    void limit_Commit(int k, PlotGroupControls::Limit which);
    void eTitle_TextChange(int k);
    void eTitle_Commit(int k);
    void eYlabel_TextChange(int k);
    void eYlabel_Commit(int k);
    void factor_TextChange(int k, PlotGroupControls::Factor which);
    void factor_Commit(int k, PlotGroupControls::Factor which);
    void pAutoFitX_Action(int k);
    void pAutoFitY_Action(int k);
    // A Reset button pressed by the analysis window's lists for a new choice.
    // On a plot that this choice has just formed it keeps the limits the
    // engineer typed for it; otherwise it fits the axis as a press does.
    void pressForChoice(VPushButton *reset, bool keepTyped);

    // --- General settings and text of the current graph
    void pLocation_Change();
    void cShowLegend_Action();
    void cShowMinorGrid_Action();
    void cShowGrid_Action();
    void sTickLabelSize_ValueChanged();
    void sAxisLabelSize_ValueChanged();
    void sTitleSize_ValueChanged();
    void sLegendTextSize_ValueChanged();
    void pFont_Change();

    // --- Style of the selected series
    void wTraceColor_ColorChange(PlotColor colour);
    void pLineStyle_Change();
    void pMarkerStyle_Change();
    void sLineWidth_ValueChanged();
    void sMarkerSize_ValueChanged();
    void cMarkerSolid_Action();

    // The figure drawn into a picture at the analysis window's scale factor s:
    // trunc(s x width) by trunc(s x height) pixels.
    QImage plotsPicture();

    const PlotGroupControls &group(int k) const;

    // --- Controls (designed names)
    MenuBar1 *menuBar1 = nullptr;
    QWidget *content = nullptr; // the designed area below the menu bar
    QGroupBox *gSetings = nullptr;
    std::array<PlotGroupControls, 4> groups;
    QGroupBox *GroupBox2 = nullptr, *GroupBox7 = nullptr, *GroupBox8 = nullptr, *GroupBox9 = nullptr;
    VTextField *eTitle = nullptr, *eTitle1 = nullptr, *eTitle2 = nullptr, *eTitle3 = nullptr;
    VTextField *eYlabel = nullptr, *eYlabel1 = nullptr, *eYlabel2 = nullptr, *eYlabel3 = nullptr;
    VTextField *ScalinFactor = nullptr, *ScalinFactor1 = nullptr, *ScalinFactor2 = nullptr, *ScalinFactor3 = nullptr;
    VTextField *ShiftFactor = nullptr, *ShiftFactor1 = nullptr, *ShiftFactor2 = nullptr, *ShiftFactor3 = nullptr;
    VTextField *eMaxX = nullptr, *eMaxX1 = nullptr, *eMaxX2 = nullptr, *eMaxX3 = nullptr;
    VTextField *eMinX = nullptr, *eMinX1 = nullptr, *eMinX2 = nullptr, *eMinX3 = nullptr;
    VTextField *eMaxY = nullptr, *eMaxY1 = nullptr, *eMaxY2 = nullptr, *eMaxY3 = nullptr;
    VTextField *eMinY = nullptr, *eMinY1 = nullptr, *eMinY2 = nullptr, *eMinY3 = nullptr;
    VPushButton *pAutoFitX = nullptr, *pAutoFitX1 = nullptr, *pAutoFitX2 = nullptr, *pAutoFitX3 = nullptr;
    VPushButton *pAutoFitY = nullptr, *pAutoFitY1 = nullptr, *pAutoFitY2 = nullptr, *pAutoFitY3 = nullptr;

    QGroupBox *GroupBox6 = nullptr;
    VPopupMenu *pLocation = nullptr;
    VCheckBox *cShowLegend = nullptr;
    VCheckBox *cShowMinorGrid = nullptr;
    VCheckBox *cShowGrid = nullptr;

    QGroupBox *GroupBox3 = nullptr;
    QLabel *StaticText3 = nullptr;
    VPopupMenu *pFont = nullptr;
    QLabel *lAxisLabelSize = nullptr;
    VSlider *sAxisLabelSize = nullptr;
    QLabel *lTickLabelSize = nullptr;
    VSlider *sTickLabelSize = nullptr;
    QLabel *lTitleSize = nullptr;
    VSlider *sTitleSize = nullptr;
    QLabel *lLegendTextSize = nullptr;
    VSlider *sLegendTextSize = nullptr;

    QGroupBox *GroupBox5 = nullptr;
    QLabel *lTraceColor = nullptr;
    SmartColorWell *wTraceColor = nullptr;
    QLabel *lLineStyle = nullptr;
    VPopupMenu *pLineStyle = nullptr;
    QLabel *lLineWidth = nullptr;
    VSlider *sLineWidth = nullptr;
    VCheckBox *cMarkerSolid = nullptr;
    VSlider *sMarkerSize = nullptr;
    QLabel *lMarkerSize = nullptr;
    QLabel *lLineStyle1 = nullptr;
    VPopupMenu *pMarkerStyle = nullptr;
    VTextField *TextLineW = nullptr;
    VTextField *TextMarkerW = nullptr;

    RubberViews RubberViews1;

private:
    void buildFormControls();
    void buildGeneralSettings();
    void buildTextGroup();
    void buildSeriesGroup();
    void setTabOrder();
    void AddMenuHandlers();
    void AddControlHandlers();

    // The figure of the analysis window, or null when it is not there.
    static Figure *figure();
    // Graph k of the figure, or null when the figure holds no such graph.
    static std::shared_ptr<Graph> graphAt(std::int64_t k);
    // The current graph, and its legend, or null.
    static std::shared_ptr<Graph> currentGraph();
    static std::shared_ptr<Legend> currentLegend();
    // The selected series (trace iTrace of graph iGraph), or null.
    static std::shared_ptr<Trace> selectedSeries();
    // Makes plot k current; with select, also the only selected graph.
    static void makeCurrent(std::int64_t k, const std::shared_ptr<Graph> &graph, bool select);
    static void redraw();
    // After a series property changed: unselected, redrawn, the last styled.
    static void seriesChanged(const std::shared_ptr<Trace> &series);
    // Applies an integer setting of the current graph when it differs.
    void applyGraphSize(VSlider *slider, std::int64_t Graph::*size);
    // Limit field `which` of plot k shows value: a limit the engineer typed
    // in its exact text, any other as the tick labels show it.
    void showLimit(int k, PlotGroupControls::Limit which, double value);
    // The text showLimit gives a limit.
    static QString limitShown(int k, PlotGroupControls::Limit which, double value);
    // "Reset X" (x) or "Reset Y" of plot k.
    void resetAxis(int k, bool x);

    // Plot groups that rebuilds pass over while a workspace load keeps them
    // as the file shows them (MainWindowWorkspace.cpp).
    std::array<bool, 2> m_heldGroups{};
    // A workspace load's rebuilds are under way: they draw the plots with
    // the derivatives and the limits the file holds.
    bool m_restoring = false;
    // While restoring: each plot is drawn with the delay, scaling factor and
    // shift the file says it was drawn with (GlobalData_Plots.DrawnDelay,
    // DrawnScale, DrawnShift), not the ones in force.
    bool m_restoringDrawn = false;
    // A Reset press keeps the typed limits of its axis (pressForChoice).
    bool m_keepTypedLimits = false;
    // Per plot: the limits whose typed mark comes from an edit not yet
    // committed (the limit in force was not typed); a refused commit takes
    // the mark back.
    std::array<std::uint8_t, 4> m_editMarkedLimits{};
};

} // namespace corvinth
