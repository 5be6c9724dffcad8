#pragma once

#include "platform/ui/VControlSet.h"
#include "platform/ui/VWindow.h"

#include <QImage>

#include <array>
#include <optional>
#include <cstdint>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;

class Figure;
class Graph;
class RubberViews;
class Trace;
class VCheckBox;
class VPopupMenu;
class VPushButton;
class VTextField;

namespace sandrill {

// The pressure-gradient window: the pressure points against depth with the
// gas, oil and water gradient lines, the fluid properties the gradients
// imply, the contacts where the lines cross, the axis fields of the plot and
// the buttons that lead to the point entry, the tools database and pictures.
//
// Every replot is a request through the hidden popup Popup_Options_RFT,
// whose change handler is the plot routine; it does nothing while
// GlobalData_RFT.Wait_to_Plot is 1.
class VXRFT_MDT : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 1055;
    static constexpr int DesignHeight = 699;

    explicit VXRFT_MDT(QWidget *parent = nullptr);
    ~VXRFT_MDT() override;

    QString captureFileName() const override { return QStringLiteral("VX P-Grad WindowCapture.png"); }
    void Event_Open() override;
    void Event_Resized() override;
    void Event_Close() override;

    // ---- Plot ---------------------------------------------------------------------------
    // The replot request: runs the plot routine (unless Wait_to_Plot is 1).
    void requestReplot();
    void Popup_Options_RFT_Change(); // the plot routine
    void GenerateData();             // a fresh figure with one graph in mGraph
    void RefreshEverything();
    void RefreshGUI();
    // Rebuild the axis's tick marks from the graph's limits and the increment
    // field; false (ticks unchanged) when the spacing is refused.
    bool SetXTickMarks();
    bool SetYTickMarks();

    std::shared_ptr<Graph> mGraph;

    // ---- Handlers -------------------------------------------------------------------------
    void AddLineBox_Action(int index); // 1 gas, 2 oil, 3 water
    void TextGradGas_TextChange();
    void TextGradOil_TextChange();
    void TextGradWater_TextChange();
    void ButtonCalcGOC_Action();
    void ButtonCalcOWC_Action();
    void ButtonCalcGWC_Action();
    void UpdateGraphButton_Action();
    void ContinueButton_Action();
    void LoadDataButton_Action();
    void SaveDataButton_Action();
    void SaveGraphButton_Action();
    void SaveGraphButton4_Action();
    void ButtonSaveImage_Action();
    void ChangedbButton_Action();
    void TextWellName_TextChange();

    // Axis fields: Return, Enter, Tab or a focus loss commits.
    void eMinX_Commit();
    void eMaxX_Commit();
    void eMinY_Commit();
    void eMaxY_Commit();
    void eTickX_Commit();
    void eTickY_Commit();

    using GraphPtr = std::shared_ptr<Graph>;
    using TracePtr = std::shared_ptr<Trace>;
    bool Figure_RFT_MouseOverTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                                   double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_RFT_MouseOverBox(Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xValue,
                                 double yValue);
    bool Figure_RFT_MouseDownTrace(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                                   double xValue, double yValue, std::int64_t pointIndex);
    bool Figure_RFT_TraceClick(Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                               double xValue, double yValue, std::int64_t pointIndex);
    void Figure_RFT_MouseDrag(Figure &f, std::int64_t x, std::int64_t y);
    // A release that no trace took ends the hold as well.
    void Figure_RFT_FigureClick(Figure &f, std::int64_t x, std::int64_t y);

    // Draws the figure alone into a picture of its size (no scale factor).
    QImage plotPicture();

    // The three gradient fields (gas, oil, water), each raising its handler.
    void setGradients(const std::array<QString, 3> &texts);
    // The texts the lines are placed with: a field's text unless it holds a
    // number beyond the range of a double, which leaves its line as it was.
    const std::array<QString, 3> &gradientsInForce() const { return m_gradients; }

    // The line check box of a line: 1 gas, 2 oil, 3 water.
    VCheckBox *AddLineBox(int index) const;
    // The text of the pointer read-out over a point.
    static QString readoutText(double x, double y);

    // ---- Controls ----------------------------------------------------------------------------
    std::unique_ptr<RubberViews> RubberViews1;
    QFrame *Rectangle2 = nullptr;
    QLabel *sCoordinates = nullptr;
    VPushButton *SaveDataButton = nullptr;
    VControlSet<VCheckBox> AddLineBoxes; // members 0..2 are the boxes 1..3
    QGroupBox *eAxisSettingBox = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    VTextField *eMinY = nullptr;
    VTextField *eMinX = nullptr;
    VTextField *eMaxX = nullptr;
    VTextField *eMaxY = nullptr;
    VTextField *eTickY = nullptr;
    VTextField *eTickX = nullptr;
    QLabel *sGrid4 = nullptr;
    QLabel *sMax1 = nullptr;
    QLabel *sMin1 = nullptr;
    QLabel *sCoordinates2 = nullptr;
    Figure *Figure_RFT = nullptr;
    VPushButton *ContinueButton = nullptr;
    VPushButton *LoadDataButton = nullptr;
    QLabel *sMin2 = nullptr;
    VTextField *TextGradGas = nullptr;
    VTextField *TextGradOil = nullptr;
    VTextField *TextGradWater = nullptr;
    QLabel *Labelpsift1 = nullptr;
    QLabel *Labelpsift2 = nullptr;
    QLabel *Labelpsift = nullptr;
    QGroupBox *eAxisSettingBox1 = nullptr;
    VTextField *TextOilAPI = nullptr;
    VTextField *TextWaterGrad = nullptr;
    QLabel *sMax2 = nullptr;
    QLabel *sMin3 = nullptr;
    QLabel *sMin4 = nullptr;
    VTextField *TextOilSG = nullptr;
    QLabel *sMax3 = nullptr;
    VTextField *TextWaterppm = nullptr;
    QGroupBox *eAxisSettingBox2 = nullptr;
    VTextField *TextGOC = nullptr;
    VTextField *TextOWC = nullptr;
    VTextField *TextGWC = nullptr;
    VPushButton *ButtonCalcGOC = nullptr;
    VPushButton *ButtonCalcOWC = nullptr;
    VPushButton *ButtonCalcGWC = nullptr;
    QLabel *sMin7 = nullptr;
    QLabel *sMin6 = nullptr;
    QLabel *sMin5 = nullptr;
    VPushButton *UpdateGraphButton = nullptr;
    VPushButton *SaveGraphButton = nullptr;
    VTextField *TextWellName = nullptr;
    VPushButton *SaveGraphButton4 = nullptr;
    VPopupMenu *Popup_Options_RFT = nullptr;
    QLabel *sCoordinates5 = nullptr;
    VPushButton *ChangedbButton = nullptr;
    VPushButton *ButtonSaveImage = nullptr;

private:
    void buildControls();
    void connectHandlers();
    // The graph, made when a path reaches the window before any plot.
    Graph &graph();
    void commitLimit(VTextField *field);
    // The gradient a line's field holds, kept as its text in force; none when
    // the field holds no number.
    std::optional<double> takeGradient(int line, VTextField *field);
    double gradientInForce(int line) const;
    void calculateContact(int kind, VTextField *field);
    // Keeps the gradient texts for the window made after this one.
    void rememberGradients();
    void savePlotPicture(const QString &path);
    void endHold();

    std::array<QString, 3> m_gradients;
};

} // namespace sandrill
