#pragma once

#include "platform/ui/VWindow.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;

class VTextField;
class VTextArea;
class VPopupMenu;
class VPushButton;
class VRadioSet;
class RubberViews;

namespace sandrill {

class PropertyList2;
class MainWindowToolbar;

// The main window of Sandrill: every parameter, interval, model choice and
// result of a log analysis lives on it. Other windows read and write its
// controls directly by name, so the control pointers are public.
//
// The designed contents sit on a content panel below the toolbar; every
// position in the form is in design pixels of that 1165 x 780 area.
class VXLogAnalysis : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1165;
    static constexpr int DesignHeight = 780;

    explicit VXLogAnalysis(QWidget *parent = nullptr);
    ~VXLogAnalysis() override;

    // Window events.
    QString captureFileName() const override { return QStringLiteral("VX LogAnalysis WindowCapture.png"); }
    int captureExtraHeight() const override { return 50; } // the toolbar above the form
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Close() override;

    // The area below the toolbar that carries every designed control.
    QWidget *contentArea() const { return m_content; }

    // ---- Frame, toolbar, results -------------------------------------------------
    VPopupMenu *Popup_Units = nullptr;
    MainWindowToolbar *MainToolbar = nullptr;
    PropertyList2 *RunLogResultsListbox = nullptr;
    QLabel *LabelResults = nullptr;
    std::unique_ptr<RubberViews> RubberViews1;

    // Grey background panels beneath the group boxes.
    QFrame *Rectangle3 = nullptr;
    QFrame *Rectangle4 = nullptr;
    QFrame *Rectangle5 = nullptr;
    QFrame *Rectangle6 = nullptr;
    QFrame *Rectangle7 = nullptr;
    QFrame *Rectangle8 = nullptr;

    // ---- Well Information ----------------------------------------------------------
    QGroupBox *WellInfoBox = nullptr;
    QLabel *LabelWellName = nullptr;
    VTextField *TextWellName = nullptr;
    QLabel *LabelLocation = nullptr;
    VTextField *TextLocation = nullptr;
    QLabel *LabelField = nullptr;
    VTextField *TextFieldName = nullptr;
    QLabel *LabelZone = nullptr;
    VTextField *TextZone = nullptr;
    QLabel *LabelKBElev = nullptr;
    VTextField *TextKBElev = nullptr;
    QLabel *LabeKBElevft = nullptr;
    QLabel *LabelDate = nullptr;
    VTextField *TextDate = nullptr;
    QLabel *LabelComments = nullptr;
    VTextArea *TextComments = nullptr;

    // ---- Shale Parameters ----------------------------------------------------------
    QGroupBox *ShaleParameterBox = nullptr;
    QLabel *LabelGRCl = nullptr;
    VTextField *TextGRClean = nullptr;
    QLabel *LabelGRSh = nullptr;
    VTextField *TextGRShale = nullptr;
    QLabel *LabelSPCl = nullptr;
    VTextField *TextSPClean = nullptr;
    QLabel *LabelSPSh = nullptr;
    VTextField *TextSPShale = nullptr;
    QLabel *LabelNeuSh = nullptr;
    VTextField *TextNeuShale = nullptr;
    QLabel *LabelDenSh = nullptr;
    VTextField *TextDenShale = nullptr;
    QLabel *LabelSonSh = nullptr;
    VTextField *TextSonShale = nullptr;
    QLabel *LabelSh1 = nullptr;
    QLabel *LabelSh2 = nullptr;
    QLabel *LabelSh3 = nullptr;
    QLabel *LabelSh4 = nullptr;
    QLabel *LabelSh5 = nullptr;
    QLabel *LabelSh6 = nullptr;
    QLabel *LabelSh7 = nullptr;

    // ---- Analysis Parameters -------------------------------------------------------
    QGroupBox *PriceBox1 = nullptr;
    QLabel *LabelWaterA = nullptr;
    VTextField *TextWaterA = nullptr;
    QLabel *LabelWaterM = nullptr;
    VTextField *TextWaterM = nullptr;
    QLabel *LabelWaterN = nullptr;
    VTextField *TextWaterN = nullptr;
    QLabel *LabelSonWat = nullptr;
    VTextField *TextSonWater = nullptr;
    QLabel *LabelSh9 = nullptr;
    QLabel *LabelSonMat = nullptr;
    VTextField *TextSonMatrix = nullptr;
    QLabel *LabelSh10 = nullptr;
    QLabel *LabelrhoWat = nullptr;
    VTextField *TextrhoWater = nullptr;
    QLabel *Labelrhow = nullptr;
    QLabel *LabelrhoMat = nullptr;
    VTextField *TextrhoMatrix = nullptr;
    QLabel *Labelrhoma = nullptr;
    QLabel *LabelResSh = nullptr; // child of Rectangle6, not of PriceBox1
    VTextField *TextResShale = nullptr;
    QLabel *LabelSh8 = nullptr;
    QLabel *LabelLog1 = nullptr;
    QLabel *LabelVshCO = nullptr;
    VTextField *TextVshCutoff = nullptr;
    QLabel *LabelSWCO = nullptr;
    VTextField *TextSWCutoff = nullptr;
    QLabel *LabelPoroCO = nullptr;
    VTextField *TextPoroCutoff = nullptr;
    QLabel *LabelLog2 = nullptr;
    QLabel *LabelArea = nullptr;
    VTextField *TextResArea = nullptr;
    QLabel *LabelAcres = nullptr;
    QLabel *LabelBo = nullptr;
    VTextField *TextOilBo = nullptr;
    QLabel *LabelAcres1 = nullptr;
    QLabel *LabelBg = nullptr;
    VTextField *TextGasBg = nullptr;
    QLabel *LabelAcres2 = nullptr;

    // ---- Water Resistivity ---------------------------------------------------------
    QGroupBox *WateraBox = nullptr;
    QLabel *LabelLog = nullptr;
    QLabel *LabelRo = nullptr;
    VTextField *TextRo = nullptr;
    QLabel *LabelNeutronw = nullptr;
    VTextField *TextNeutronW = nullptr;
    QLabel *LabelDensityw = nullptr;
    VTextField *TextDensityW = nullptr;
    QLabel *LabelRw_Log = nullptr;
    VTextField *TextRwLog = nullptr;
    QLabel *LabelSal = nullptr;
    QLabel *LabelNACL = nullptr;
    VTextField *TextNACL = nullptr;
    QLabel *LabelTemp = nullptr;
    VTextField *TextTemp = nullptr;
    QLabel *LabelRw_Salinity = nullptr;
    VTextField *TextRwSalinity = nullptr;

    // ---- Log Data: evaluation table (column 1 whole zone, 2..6 intervals 1..5) -------
    QGroupBox *Flood = nullptr;
    QLabel *LabelInt1 = nullptr;
    QLabel *LabelInt2 = nullptr;
    QLabel *LabelInt3 = nullptr;
    QLabel *LabelInt4 = nullptr;
    QLabel *LabelInt5 = nullptr;
    QLabel *LabelInt6 = nullptr;
    QLabel *LabelIntTop = nullptr;
    QLabel *LabelIntBot = nullptr;
    QLabel *LabelIntRw = nullptr;
    VTextField *TextTop1 = nullptr;
    VTextField *TextTop2 = nullptr;
    VTextField *TextTop3 = nullptr;
    VTextField *TextTop4 = nullptr;
    VTextField *TextTop5 = nullptr;
    VTextField *TextTop6 = nullptr;
    VTextField *TextBot1 = nullptr;
    VTextField *TextBot2 = nullptr;
    VTextField *TextBot3 = nullptr;
    VTextField *TextBot4 = nullptr;
    VTextField *TextBot5 = nullptr;
    VTextField *TextBot6 = nullptr;
    VTextField *TextRW1 = nullptr;
    VTextField *TextRW2 = nullptr;
    VTextField *TextRW3 = nullptr;
    VTextField *TextRW4 = nullptr;
    VTextField *TextRW5 = nullptr;
    VTextField *TextRW6 = nullptr;
    VPushButton *ClearButton1 = nullptr;
    VPushButton *ClearButton2 = nullptr;
    VPushButton *ClearButton3 = nullptr;
    VPushButton *ClearButton4 = nullptr;
    VPushButton *ClearButton5 = nullptr;

    // Column k (1..6) of the evaluation table; throws VFailure outside 1..6.
    VTextField *textTop(int k) const;
    VTextField *textBot(int k) const;
    VTextField *textRW(int k) const;

    // ---- Log Assignments -------------------------------------------------------------
    QGroupBox *LogAssignments = nullptr;
    QLabel *LabelPress1 = nullptr;
    QLabel *LabelPress = nullptr;
    QLabel *sMin5 = nullptr;
    VTextField *TextDepth = nullptr;
    QLabel *sMin6 = nullptr;
    VTextField *TextGR = nullptr;
    QLabel *sMin7 = nullptr;
    VTextField *TextSP = nullptr;
    QLabel *sMin8 = nullptr;
    VTextField *TextDens = nullptr;
    QLabel *sMin9 = nullptr;
    VTextField *TextNeut = nullptr;
    QLabel *sMin10 = nullptr;
    VTextField *TextSon = nullptr;
    QLabel *sMin12 = nullptr;
    VTextField *TextRt = nullptr;
    QLabel *sMin13 = nullptr;
    VTextField *TextRxo = nullptr;
    QLabel *sMin11 = nullptr;
    VTextField *TextPoro = nullptr;
    QLabel *sMin16 = nullptr;
    VTextField *TextPerm = nullptr;
    QLabel *sMin17 = nullptr;
    VTextField *TextSWext = nullptr;

    // ---- Model choices ----------------------------------------------------------------
    // One radio set over the four boxes; members carry the fixed indices
    // 0,1,3 (saturation), 4,5 (permeability), 8..12 (shale), 13..18 (porosity).
    QGroupBox *ShaleBox = nullptr;
    QGroupBox *PorosityBox = nullptr;
    QGroupBox *WaterSatBox = nullptr;
    QGroupBox *PermBox = nullptr;
    VRadioSet *HMParaButton = nullptr;
    VPushButton *ShaleInfo = nullptr;
    VPushButton *SWInfo = nullptr;
    VPushButton *PermInfo = nullptr;
    QLabel *LabelCValue = nullptr;
    VTextField *TextCValue = nullptr;

    // The member of HMParaButton with the given fixed index, or nullptr for an
    // index that has no member (2, 6, 7, or outside 0..18). The set's own index
    // equals the fixed index: 2, 6 and 7 are held by hidden, disabled stand-ins
    // that belong to no box, so HMParaButton->member(i) and select(i) take the
    // fixed indices directly.
    QRadioButton *hmParaMember(int index) const;

    // What selecting a member stores: the model property of its box and the
    // whole-number code. Box::None for an index without a member.
    struct ModelChoice
    {
        enum class Box { None, Shale, Porosity, Saturation, Permeability };
        Box box = Box::None;
        double code = 0;
    };
    static ModelChoice hmParaChoice(int index);

    // ---- Buttons and database label outside the groups --------------------------------
    VPushButton *ChangedbButton = nullptr;
    VPushButton *RunPreJRWButton = nullptr;
    VPushButton *RunJRWButton = nullptr;
    QLabel *sCoordinates5 = nullptr;
    VPushButton *PlotLogButton = nullptr;
    VPushButton *PlotPreJRWButton = nullptr;
    VPushButton *PlotJRWButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;

    // ---- Handlers (connected after the designed values are in place) -------------------
    // Toolbar and hidden unit popup.
    void MainToolbar_Action(const QString &itemName);
    void Popup_Units_Change();

    // Well information.
    void TextWellName_TextChange();
    void TextLocation_TextChange();
    void TextFieldName_TextChange();
    void TextZone_TextChange();
    void TextKBElev_TextChange();
    void TextDate_TextChange();
    void TextComments_TextChange();

    // Shale parameters.
    void TextGRClean_TextChange();
    void TextGRShale_TextChange();
    void TextSPClean_TextChange();
    void TextSPShale_TextChange();
    void TextNeuShale_TextChange();
    void TextDenShale_TextChange();
    void TextSonShale_TextChange();

    // Analysis parameters.
    void TextWaterA_TextChange();
    void TextWaterM_TextChange();
    void TextWaterN_TextChange();
    void TextSonWater_TextChange();
    void TextSonMatrix_TextChange();
    void TextrhoWater_TextChange();
    void TextrhoMatrix_TextChange();
    void TextResShale_TextChange();
    void TextVshCutoff_TextChange();
    void TextSWCutoff_TextChange();
    void TextPoroCutoff_TextChange();
    void TextResArea_TextChange();
    void TextOilBo_TextChange();
    void TextGasBg_TextChange();

    // Water resistivity estimates.
    void TextRo_TextChange();
    void TextNeutronW_TextChange();
    void TextDensityW_TextChange();
    void TextNACL_TextChange();
    void TextTemp_TextChange();

    // Evaluation interval depths and Rw.
    void TextTop1_TextChange();
    void TextTop2_TextChange();
    void TextTop3_TextChange();
    void TextTop4_TextChange();
    void TextTop5_TextChange();
    void TextTop6_TextChange();
    void TextBot1_TextChange();
    void TextBot2_TextChange();
    void TextBot3_TextChange();
    void TextBot4_TextChange();
    void TextBot5_TextChange();
    void TextBot6_TextChange();
    void TextRW1_TextChange();
    void TextRW2_TextChange();
    void TextRW3_TextChange();
    void TextRW4_TextChange();
    void TextRW5_TextChange();
    void TextRW6_TextChange();

    // Clear buttons.
    void ClearButton1_Action();
    void ClearButton2_Action();
    void ClearButton3_Action();
    void ClearButton4_Action();
    void ClearButton5_Action();

    // Model choices, help buttons and calibration.
    void HMParaButton_Action(int index);
    void ShaleInfo_Action();
    void SWInfo_Action();
    void PermInfo_Action();
    void TextCValue_TextChange();

    // Buttons outside the groups.
    void ChangedbButton_Action();
    void RunPreJRWButton_Action();
    void RunJRWButton_Action();
    void PlotLogButton_Action();
    void PlotPreJRWButton_Action();
    void PlotJRWButton_Action();
    void ButtonSaveImage_Action();

    // ---- Operations used by the handlers and by other windows ---------------------------
    // The whole zone's Rw in force, which the run reads and a saved model
    // holds: the number TextRW1 shows (0 when empty), or the last one stored
    // where its text begins with a number beyond the range of a double.
    double wholeZoneRw() const;
    void run_LogAnalysis();
    void Run_PreJRW(qint64 first, qint64 last);
    void SetAllParameters();
    void LoadData(qint64 i);
    static QString TableInfo_Strip(const QString &s);
    void SaveData();
    void SaveModel();
    void LoadModel();

private:
    void buildFrame();
    void buildWellInformation();
    void buildShaleParameters();
    void buildAnalysisParameters();
    void buildWaterResistivity();
    void buildLogData();
    void buildModelChoices();
    void buildTabOrder();
    void connectHandlers();
    void layoutContent();

    QWidget *m_content = nullptr;
    QRadioButton *m_hmMembers[19] = {};
};

} // namespace sandrill
