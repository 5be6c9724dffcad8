#pragma once

#include "platform/ui/VWindow.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

class Figure;
class QGroupBox;
class QLabel;
class VPopupMenu;
class VPushButton;
class VRadioSet;
class VTextField;
class PropertyList;
class RubberViews;
class Graph;
class Trace;

namespace corvinth {

// The analysis window: the figure DUT with the forward and reverse overlay
// plots, the well and column lists, the start dates, the smoothing buttons
// and the ANALYSIS fields. Designed invisible; start-up shows it. Closing it
// ends the program.
//
// The controls are public members named as designed; a control the form does
// not build yet is null.
class PlotWindow : public VWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedTitle = QStringLiteral("Corvinth Analysis");
    static constexpr int DesignWidth = 1110;
    static constexpr int DesignHeight = 1045;

    explicit PlotWindow(QWidget *parent = nullptr);
    ~PlotWindow() override;

    bool designedVisible() const override { return false; }
    void buildForm() override;
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Close() override;
    void ButtonSaveImage_Action();

    // --- Well and column lists (true: the click is handled)
    bool PropListWells_CellClick(int row);
    bool PropListWells1_CellClick(int row);
    bool PropListXAxis_CellClick(int row);
    bool PropListYAxis_CellClick(int row);

    // --- Start dates: one change handler for the six fields; a commit
    // (Return, Enter, Tab, focus loss) stores the part for the chosen well.
    enum class DatePart { Month = 0, Day = 1, Year = 2 };
    void BaseYear_TextChange();
    void StartDate_Commit(bool interfering, DatePart part);

    // --- Plot groups and Clear Data
    void pNo_Change();
    void ButtonClear_Action();

    // --- Picking on the figure (true: the event is handled)
    using GraphPtr = std::shared_ptr<Graph>;
    using TracePtr = std::shared_ptr<Trace>;
    bool DUT_MouseOverTrace(const GraphPtr &graph, const TracePtr &trace, std::int64_t pointIndex);
    bool DUT_MouseOverBox();
    bool DUT_MouseDownTrace(const GraphPtr &graph, const TracePtr &trace);
    bool DUT_MouseDownGraph(const GraphPtr &graph);
    void DUT_MouseDownFigure();
    // The pointer read-out: the trace's name and its stored values at the point.
    static QString readoutText(const QString &name, double x, double y);

    // The graph of the last press on a graph (not the settings window's one).
    GraphPtr mGraph;

    // --- Tools database and well import
    // Keeps a database that connects, or asks for the file and opens it.
    void SaveData();
    void ChangedbButton_Action();
    void ImportWellData_Action();
    // Loads one picked well under the next well number and lists it. Returns
    // what the engineer must be told (a refused well, values that are no
    // numbers, a start date out of range), empty when there is nothing to say.
    QString ImportInterferenceData(const QString &wellTable, std::int64_t lastRow, std::int64_t wellIndex,
                                   std::int64_t wellType, std::int64_t miscValue);
    // Captions of the compressibility and distance fields for the unit system.
    void setUnitCaptions(bool metric);
    // Connects the handlers of the database buttons, the smoothing buttons
    // and the ANALYSIS fields (the form calls it once its controls exist).
    void connectWellDataHandlers();
    // A failure's kind and where it happened, for messages.
    static QString failureText(const std::exception &failure);

    // --- Derivatives
    void ReCalculateDeriv(std::int64_t well, std::int64_t column, std::int64_t lastSample);
    void SmoothButton_Action(int index);
    // The derivative columns plot p is about to draw, taken again with the
    // smoothing window in force where they hold another one.
    void takeDrawnDerivatives(std::int64_t plot);
    // The derivative columns plot p draws stand for the window in force (a
    // workspace's plots, drawn with the derivatives the file holds).
    void acceptDrawnDerivatives(std::int64_t plot);
    // The smoothing button of window sf (-1 for none), and that button shown
    // (none shown for a window no button has).
    static int smoothingIndexOf(double sf);
    void showSmoothing(double sf);

    // --- ANALYSIS fields and start dates
    void IntDelay_TextChange();
    bool IntDelay_KeyDown(int key);
    void IntDelay_LostFocus();
    void IntPoro_TextChange(); // also the viscosity and compressibility fields
    void IntDist_TextChange();
    void IncrementalDays();
    // Days from the base start date to the interfering one as the six date
    // fields read; none when a field holds no number or the count lies
    // beyond the 64-bit range.
    std::optional<std::int64_t> dayOffset() const;
    // The estimated permeability from the fields, a text that holds no
    // number standing for the number in force; "0" while the delay (or, with
    // testDistance, the distance) is 0.
    void showPermeability(bool testDistance);

    static inline const QString SmoothingMessage =
        QStringLiteral("There is a problem with this smoothing factor. Try a smaller smoother factor");
    static inline const QString NegativeDelayMessage = QStringLiteral("Delay time cannot be <0");
    static inline const QString OpenFailedMessage = QStringLiteral("The Varnex Tools Database could not be opened. ERROR: ");
    static inline const QString DatabaseFilter = QStringLiteral("KVZ Tools Database (*.KVZdb)");

    // The ProdDate text of the first record of the last history read.
    QString WellMonthDayYear;

    // --- Controls (designed names)
    Figure *DUT = nullptr;
    QLabel *sCoordinates = nullptr;
    VPushButton *ButtonSaveImage = nullptr;
    VPushButton *ChangedbButton = nullptr;
    VPushButton *ImportWellData = nullptr;
    QLabel *Label4 = nullptr;
    VPopupMenu *pNo = nullptr;
    VPushButton *ButtonClear = nullptr;
    QGroupBox *SmoothButtonBox = nullptr;
    QLabel *Label12 = nullptr;
    VRadioSet *SmoothButton = nullptr;
    QGroupBox *SmoothButtonBox1 = nullptr;
    QLabel *Label15 = nullptr;
    VRadioSet *RadioButtonCent = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label17 = nullptr;
    VRadioSet *RadioButtonDayMon = nullptr;
    QLabel *LabelFileName = nullptr;
    QLabel *LabelFileName1 = nullptr;
    QGroupBox *GroupBox7 = nullptr;
    QLabel *Label2 = nullptr;
    PropertyList *PropListXAxis = nullptr;
    QLabel *Label1 = nullptr;
    PropertyList *PropListYAxis = nullptr;
    QLabel *Label3 = nullptr;
    PropertyList *PropListWells = nullptr;
    QLabel *Label13 = nullptr;
    VTextField *BaseMonth = nullptr;
    VTextField *BaseDay = nullptr;
    VTextField *BaseYear = nullptr;
    QLabel *Label6 = nullptr;
    PropertyList *PropListWells1 = nullptr;
    QLabel *Label14 = nullptr;
    VTextField *InterMonth = nullptr;
    VTextField *InterDay = nullptr;
    VTextField *InterYear = nullptr;
    QGroupBox *GroupBox6 = nullptr;
    QLabel *Label5 = nullptr;
    VTextField *IntDelay = nullptr;
    QLabel *Label7 = nullptr;
    VTextField *IntPoro = nullptr;
    QLabel *Label8 = nullptr;
    VTextField *IntVis = nullptr;
    QLabel *Label9 = nullptr;
    VTextField *IntCt = nullptr;
    QLabel *Label10 = nullptr;
    VTextField *IntDist = nullptr;
    QLabel *Label11 = nullptr;
    VTextField *IntPerm = nullptr;
    std::unique_ptr<RubberViews> RubberViews1;

    // Ticks a row of one of the four lists and shows its name bold, or
    // clears both.
    static void setChosen(PropertyList *list, int row, bool chosen);
    // A base well, an interfering well and a column of each list for group g.
    static bool groupComplete(int group);

private:
    void connectHandlers();
    void connectLists();
    void connectFigure();
    void wellClick(int list, int row);
    void columnClick(bool base, int row);
    // Ticked rows of a well list (0 base, 1 interfering) among the loaded wells.
    static std::int64_t chosenWells(std::int64_t list);
    void markGraphZeroSelected();
    // Ticks in the column lists the rows stored for the group of plot p and
    // copies them onto its reverse plot; ticks the interfering well.
    void recheckLists(std::int64_t plot);
    bool m_delayKeyCommit = false; // the delay field's Commit that follows a commit key
};

} // namespace corvinth
