/*
 * Runs the pressure-gradient window: a figure of the pressure points and up to three gradient
 * lines (gas, oil, water) taken from GlobalData_RFT, with axis, gradient, contact and picture
 * controls around it. Every redraw goes through requestReplot, which assigns index 0 to the hidden
 * Popup_Options_RFT; since that popup fires on every assignment, Popup_Options_RFT_Change rebuilds
 * the figure unless Wait_to_Plot is 1, the flag batch changes set to hold back both redraws and
 * the line boxes' handler. m_gradients holds the last gradient texts that parsed; lines, fluid
 * properties and contacts use these, and each accepted change is also copied into GlobalData_RFT
 * so a later opening can show them again. Mouse events from the figure show read-outs and let the
 * engineer drag a line's anchor.
 */
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/UnwindAction.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/RubberViews.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/export/FileSaveMessage.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_Main.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/globals/Global_dBase.h"
#include "sandrill/core/parameters/WellNameStrip.h"
#include "sandrill/core/pressure/AxisTicks.h"
#include "sandrill/core/pressure/FluidContact.h"
#include "sandrill/core/pressure/FluidProperties.h"
#include "sandrill/core/pressure/GradientLines.h"
#include "sandrill/core/pressure/PressurePlotModel.h"
#include "sandrill/ui/app/AppPictures.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/PressureModels.h"
#include "sandrill/ui/pressure/PressureUnits.h"

#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace sandrill {

namespace {

// Font sizes are design pixels in a face with the common sans-serif metrics
// the captions were laid out for.
constexpr int SystemSize = 12;
constexpr int DefaultSize = 11;
constexpr int SmallSize = 10;
constexpr int GroupSize = 14;

// Sets only WindowText in a copy of the widget's palette; every other role keeps what the widget
// had.
void blackText(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    w->setPalette(p);
}

// Controls inside a group box are placed in window coordinates.
void placeIn(QWidget *w, const QWidget *box, int left, int top, int width, int height)
{
    // Example: Label1 at window (940, 502) inside the box at (796, 482) lands at (144, 20) in box
    // coordinates.
    w->setGeometry(left - box->x(), top - box->y(), width, height);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, Qt::Alignment align, bool bold,
              int size = SystemSize)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    // The caller's horizontal alignment is always combined with vertical centring.
    l->setAlignment(align | Qt::AlignVCenter);
    l->setFont(DesignFont::font(size, bold));
    blackText(l);
    return l;
}

VTextField *field(QWidget *parent, const char *name, const QString &text, bool editable)
{
    auto *f = new VTextField(text, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setAlignment(Qt::AlignCenter);
    f->setFont(DesignFont::font(SystemSize, false));
    f->setReadOnly(!editable);
    // Read-only fields (fluid properties, contacts) take no focus; editable ones take it by click
    // only.
    f->setFocusPolicy(editable ? Qt::ClickFocus : Qt::NoFocus); // not tab stops
    return f;
}

VPushButton *bevel(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new VPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(DesignFont::font(SystemSize, true));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setFont(DesignFont::font(GroupSize, true));
    blackText(g); // on the panel's grey in either appearance
    return g;
}

// The application's one pointer shape; it stays as the last read-out left it.
void setAppCursor(Qt::CursorShape shape)
{
    // Changing the existing override instead of pushing another keeps Qt's override-cursor stack
    // at one entry however many read-outs run.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void showReadout(QLabel *l, const QString &text)
{
    l->setText(text);
    // repaint draws at once instead of waiting for the event loop, so the read-out keeps up with
    // pointer moves.
    l->repaint();
}

// A label read-out keeps to 7 significant digits so the text fits.
QString readoutNumber(double v)
{
    // Rounds through a 7-significant-digit text and back, e.g. 1234.56789 becomes 1234.568 before
    // NumberText formats it.
    return NumberText::str(QString::number(v, 'g', 7).toDouble());
}

// Any nonzero flag means metric, as in PressureUnits.
bool metricUnits() { return GlobalData_Conv.Oilfield_Metric_Flag != 0; }

// Runs a figure event inside the failure guard, so a failure reaches the
// program's handler like every other handler's.
template <class Fn>
bool guardedEvent(Fn &&fn)
{
    // result stays false unless fn runs to its end and returns true; the figure gets that value
    // back.
    bool result = false;
    FailureGuard::run([&] { result = fn(); });
    return result;
}

} // namespace

VXRFT_MDT::VXRFT_MDT(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("VXRFT_MDT"));
    setWindowTitle(QStringLiteral("  Pressure Gradient Analysis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    setDesignSize(DesignWidth, DesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setFont(DesignFont::font(SystemSize, false));
    // Handlers are connected only after every control exists and holds its first text, so nothing
    // done while building reaches a handler.
    buildControls();
    // The built-in field texts, the oilfield defaults, are the first gradients in force.
    m_gradients = {TextGradGas->text(), TextGradOil->text(), TextGradWater->text()};
    connectHandlers();
}

VXRFT_MDT::~VXRFT_MDT() = default;

void VXRFT_MDT::buildControls()
{
    // RubberViews1 is made here and set up in Event_Open with the design size; Event_Resized
    // passes resizes to it.
    RubberViews1 = std::make_unique<RubberViews>();

    Rectangle2 = new QFrame(this);
    Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
    Rectangle2->setGeometry(19, 46, 1015, 633);
    Rectangle2->setFrameShape(QFrame::Box);
    Rectangle2->setLineWidth(1);
    Rectangle2->setAutoFillBackground(true);
    {
        QPalette p = Rectangle2->palette();
        p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::WindowText, Qt::black);
        Rectangle2->setPalette(p);
    }

    // sCoordinates is the pointer read-out, written by showReadout from the mouse handlers.
    sCoordinates = label(this, "sCoordinates", QString(), Qt::AlignRight, false, SmallSize);
    sCoordinates->setGeometry(456, 66, 328, 16);

    SaveDataButton = bevel(this, "SaveDataButton", QStringLiteral("Save to VX dB"));
    SaveDataButton->setGeometry(930, 60, 94, 24);

    // The arrays are indexed together: box i is the gas, oil or water box, added to AddLineBoxes
    // in that order so AddLineBox(1) is gas.
    const char *boxNames[3] = {"AddLineBox1", "AddLineBox2", "AddLineBox3"};
    const char *boxCaptions[3] = {"Add Gas Line", "Add Oil Line", "Add Water Line"};
    const int boxTops[3] = {155, 176, 199};
    const int boxHeights[3] = {22, 22, 20};
    for (int i = 0; i < 3; ++i) {
        auto *c = new VCheckBox(QString::fromLatin1(boxCaptions[i]), this);
        c->setObjectName(QString::fromLatin1(boxNames[i]));
        c->setGeometry(813, boxTops[i], 110, boxHeights[i]);
        c->setFont(DesignFont::font(DefaultSize, true));
        c->setFocusPolicy(Qt::StrongFocus);
        blackText(c); // on the panel's grey in either appearance
        AddLineBoxes.add(c);
    }

    // The y-axis fields stand in the left column (x 880) and the x-axis fields in the right (x
    // 945), each as minimum, maximum and increment.
    eAxisSettingBox = group(this, "eAxisSettingBox", QStringLiteral("Axis Settings"));
    eAxisSettingBox->setGeometry(796, 482, 222, 136);
    Label1 = label(eAxisSettingBox, "Label1", QStringLiteral("x Axis"), Qt::AlignHCenter, true);
    placeIn(Label1, eAxisSettingBox, 940, 502, 65, 20);
    Label2 = label(eAxisSettingBox, "Label2", QStringLiteral("y Axis"), Qt::AlignHCenter, true);
    placeIn(Label2, eAxisSettingBox, 875, 502, 65, 20);
    eMinY = field(eAxisSettingBox, "eMinY", QString(), true);
    placeIn(eMinY, eAxisSettingBox, 880, 550, 55, 22);
    eMinX = field(eAxisSettingBox, "eMinX", QString(), true);
    placeIn(eMinX, eAxisSettingBox, 945, 524, 55, 22);
    eMaxX = field(eAxisSettingBox, "eMaxX", QString(), true);
    placeIn(eMaxX, eAxisSettingBox, 945, 550, 55, 22);
    eMaxY = field(eAxisSettingBox, "eMaxY", QString(), true);
    placeIn(eMaxY, eAxisSettingBox, 880, 524, 55, 22);
    eTickY = field(eAxisSettingBox, "eTickY", QString(), true);
    placeIn(eTickY, eAxisSettingBox, 880, 576, 55, 22);
    eTickX = field(eAxisSettingBox, "eTickX", QString(), true);
    placeIn(eTickX, eAxisSettingBox, 945, 576, 55, 22);
    sGrid4 = label(eAxisSettingBox, "sGrid4", QStringLiteral("Increment:"), Qt::AlignRight, true);
    placeIn(sGrid4, eAxisSettingBox, 800, 577, 76, 20);
    sMax1 = label(eAxisSettingBox, "sMax1", QStringLiteral("Maximum:"), Qt::AlignRight, true);
    placeIn(sMax1, eAxisSettingBox, 800, 551, 76, 20);
    sMin1 = label(eAxisSettingBox, "sMin1", QStringLiteral("Minimum:"), Qt::AlignRight, true);
    placeIn(sMin1, eAxisSettingBox, 800, 525, 76, 20);

    sCoordinates2 = label(this, "sCoordinates2", QString(), Qt::AlignRight, false, SmallSize);
    sCoordinates2->setGeometry(456, 82, 328, 13);

    Figure_RFT = new Figure(this);
    Figure_RFT->setObjectName(QStringLiteral("Figure_RFT"));
    Figure_RFT->setGeometry(39, 95, 745, 565);
    Figure_RFT->AntiAlias = true;
    Figure_RFT->ScalingFactor = 0;
    // Mouse events enabled here reach the handlers wired at the end of connectHandlers.
    Figure_RFT->EnableMouseEvents = true;
    Figure_RFT->setFocusPolicy(Qt::NoFocus);

    ContinueButton = bevel(this, "ContinueButton", QStringLiteral("Continue"));
    ContinueButton->setGeometry(941, 636, 83, 24);
    LoadDataButton = bevel(this, "LoadDataButton", QStringLiteral("Load Data"));
    LoadDataButton->setGeometry(796, 60, 94, 24);

    sMin2 = label(this, "sMin2", QStringLiteral("Gradients"), Qt::AlignHCenter, true);
    sMin2->setGeometry(921, 135, 65, 20);
    TextGradGas = field(this, "TextGradGas", QStringLiteral("0.15"), true);
    TextGradGas->setGeometry(926, 155, 55, 20);
    TextGradOil = field(this, "TextGradOil", QStringLiteral("0.38"), true);
    TextGradOil->setGeometry(926, 176, 55, 22);
    TextGradWater = field(this, "TextGradWater", QStringLiteral("0.45"), true);
    TextGradWater->setGeometry(926, 199, 55, 20);
    // These psi/ft captions are replaced with the system's unit by Event_Open and
    // PressureUnits::show.
    Labelpsift1 = label(this, "Labelpsift1", QStringLiteral("psi/ft"), Qt::AlignLeft, false);
    Labelpsift1->setGeometry(982, 176, 36, 20);
    Labelpsift2 = label(this, "Labelpsift2", QStringLiteral("psi/ft"), Qt::AlignLeft, false);
    Labelpsift2->setGeometry(982, 199, 36, 20);
    Labelpsift = label(this, "Labelpsift", QStringLiteral("psi/ft"), Qt::AlignLeft, false);
    Labelpsift->setGeometry(982, 155, 36, 20);

    eAxisSettingBox1 = group(this, "eAxisSettingBox1", QStringLiteral("Fluid Properties"));
    eAxisSettingBox1->setGeometry(832, 234, 155, 133);
    TextOilAPI = field(eAxisSettingBox1, "TextOilAPI", QString(), false);
    placeIn(TextOilAPI, eAxisSettingBox1, 915, 261, 55, 22);
    TextWaterGrad = field(eAxisSettingBox1, "TextWaterGrad", QString(), false);
    placeIn(TextWaterGrad, eAxisSettingBox1, 915, 314, 55, 22);
    sMax2 = label(eAxisSettingBox1, "sMax2", QStringLiteral("Water SG"), Qt::AlignRight, false);
    placeIn(sMax2, eAxisSettingBox1, 846, 315, 65, 20);
    sMin3 = label(eAxisSettingBox1, "sMin3", QStringLiteral("Oil API"), Qt::AlignRight, false);
    placeIn(sMin3, eAxisSettingBox1, 846, 262, 65, 20);
    sMin4 = label(eAxisSettingBox1, "sMin4", QStringLiteral("Oil SG"), Qt::AlignRight, false);
    placeIn(sMin4, eAxisSettingBox1, 846, 284, 65, 20);
    TextOilSG = field(eAxisSettingBox1, "TextOilSG", QString(), false);
    placeIn(TextOilSG, eAxisSettingBox1, 915, 283, 55, 22);
    sMax3 = label(eAxisSettingBox1, "sMax3", QStringLiteral("Water ppm"), Qt::AlignRight, false);
    placeIn(sMax3, eAxisSettingBox1, 846, 337, 65, 20);
    TextWaterppm = field(eAxisSettingBox1, "TextWaterppm", QString(), false);
    placeIn(TextWaterppm, eAxisSettingBox1, 915, 336, 55, 22);

    eAxisSettingBox2 = group(this, "eAxisSettingBox2", QStringLiteral("Fluid Contacts"));
    eAxisSettingBox2->setGeometry(796, 376, 223, 96);
    // Contacts start at "n/a", the text calculateContact writes when a contact is not available.
    TextGOC = field(eAxisSettingBox2, "TextGOC", QStringLiteral("n/a"), false);
    placeIn(TextGOC, eAxisSettingBox2, 955, 397, 55, 22);
    TextOWC = field(eAxisSettingBox2, "TextOWC", QStringLiteral("n/a"), false);
    placeIn(TextOWC, eAxisSettingBox2, 955, 419, 55, 22);
    TextGWC = field(eAxisSettingBox2, "TextGWC", QStringLiteral("n/a"), false);
    placeIn(TextGWC, eAxisSettingBox2, 955, 441, 55, 22);
    const char *calcNames[3] = {"ButtonCalcGOC", "ButtonCalcOWC", "ButtonCalcGWC"};
    VPushButton **calcs[3] = {&ButtonCalcGOC, &ButtonCalcOWC, &ButtonCalcGWC};
    // The Calculate buttons stack 22 pixels apart: i 0, 1, 2 land at y 398, 420, 442, beside the
    // GOC, OWC and GWC fields.
    for (int i = 0; i < 3; ++i) {
        auto *b = new VPushButton(QStringLiteral("Calculate"), eAxisSettingBox2);
        b->setObjectName(QString::fromLatin1(calcNames[i]));
        placeIn(b, eAxisSettingBox2, 870, 398 + 22 * i, 80, 20);
        b->setFont(DesignFont::font(DefaultSize, false));
        b->setFocusPolicy(Qt::StrongFocus);
        *calcs[i] = b;
    }
    sMin7 = label(eAxisSettingBox2, "sMin7", QStringLiteral("Gas-Water"), Qt::AlignRight, true);
    placeIn(sMin7, eAxisSettingBox2, 800, 442, 66, 20);
    sMin6 = label(eAxisSettingBox2, "sMin6", QStringLiteral("Oil-Water"), Qt::AlignRight, true);
    placeIn(sMin6, eAxisSettingBox2, 800, 420, 66, 20);
    sMin5 = label(eAxisSettingBox2, "sMin5", QStringLiteral("Gas-Oil"), Qt::AlignRight, true);
    placeIn(sMin5, eAxisSettingBox2, 800, 398, 66, 20);

    UpdateGraphButton = bevel(this, "UpdateGraphButton", QStringLiteral("Update Graph"));
    UpdateGraphButton->setGeometry(796, 100, 94, 24);
    SaveGraphButton = bevel(this, "SaveGraphButton", QStringLiteral("Save Graph"));
    SaveGraphButton->setGeometry(930, 100, 94, 24);

    TextWellName = new VTextField(this);
    TextWellName->setObjectName(QStringLiteral("TextWellName"));
    TextWellName->setGeometry(39, 66, 351, 22);
    TextWellName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    TextWellName->setFont(DesignFont::font(SystemSize, false));
    TextWellName->setFocusPolicy(Qt::StrongFocus);

    SaveGraphButton4 = new VPushButton(this);
    SaveGraphButton4->setObjectName(QStringLiteral("SaveGraphButton4"));
    SaveGraphButton4->setIcon(QIcon(AppPictures::RFT()));
    SaveGraphButton4->setText(QStringLiteral("   Save Graph"));
    SaveGraphButton4->setFont(DesignFont::font(SystemSize, true));
    SaveGraphButton4->setFocusPolicy(Qt::NoFocus);
    SaveGraphButton4->setGeometry(796, 636, 130, 24);

    Popup_Options_RFT = new VPopupMenu(this);
    Popup_Options_RFT->setObjectName(QStringLiteral("Popup_Options_RFT"));
    // The popup has one row and stays hidden; with fire-on-every-assignment each setListIndex(0)
    // in requestReplot raises Change even when the index is already 0.
    Popup_Options_RFT->addRow(QStringLiteral("q/q\u2090\u1D65/AOF"));
    Popup_Options_RFT->setGeometry(130, 14, 100, 22);
    Popup_Options_RFT->setFocusPolicy(Qt::NoFocus);
    Popup_Options_RFT->setFireOnEveryAssignment(true);
    Popup_Options_RFT->hide();

    sCoordinates5 = label(this, "sCoordinates5", QString(), Qt::AlignRight, true);
    // sCoordinates5 shows the database caption that Event_Open copies from the main window.
    sCoordinates5->setGeometry(682, 16, 352, 20);

    ChangedbButton = new VPushButton(QStringLiteral("Open VX dB"), this);
    ChangedbButton->setObjectName(QStringLiteral("ChangedbButton"));
    ChangedbButton->setGeometry(19, 14, 100, 22);
    ChangedbButton->setFont(DesignFont::font(SystemSize, true));
    ChangedbButton->setFocusPolicy(Qt::NoFocus);

    ButtonSaveImage = new VPushButton(QStringLiteral("Capture Screen"), this);
    ButtonSaveImage->setObjectName(QStringLiteral("ButtonSaveImage"));
    ButtonSaveImage->setGeometry(469, 14, 115, 22);
    ButtonSaveImage->setFont(DesignFont::font(SystemSize, true));
    ButtonSaveImage->setFocusPolicy(Qt::NoFocus);

    // Tab moves among the well name, the line boxes and the Calculate buttons.
    setTabOrder(TextWellName, AddLineBoxes(0));
    // Tab skips the axis, gradient and read-only fields, which take focus by click or not at all.
    setTabOrder(AddLineBoxes(0), AddLineBoxes(1));
    setTabOrder(AddLineBoxes(1), AddLineBoxes(2));
    setTabOrder(AddLineBoxes(2), ButtonCalcGOC);
    setTabOrder(ButtonCalcGOC, ButtonCalcOWC);
    setTabOrder(ButtonCalcOWC, ButtonCalcGWC);
}

void VXRFT_MDT::connectHandlers()
{
    Handlers::on(SaveDataButton, &VPushButton::Action, this, &VXRFT_MDT::SaveDataButton_Action);
    // The group passes each box's zero-based index; the handler receives 1 to 3, the numbering of
    // AddLineBox.
    AddLineBoxes.on(&VCheckBox::Action, this, [this](int i) { AddLineBox_Action(i + 1); });
    Handlers::on(eMinX, &VTextField::Commit, this, &VXRFT_MDT::eMinX_Commit);
    Handlers::on(eMaxX, &VTextField::Commit, this, &VXRFT_MDT::eMaxX_Commit);
    Handlers::on(eMinY, &VTextField::Commit, this, &VXRFT_MDT::eMinY_Commit);
    Handlers::on(eMaxY, &VTextField::Commit, this, &VXRFT_MDT::eMaxY_Commit);
    Handlers::on(eTickX, &VTextField::Commit, this, &VXRFT_MDT::eTickX_Commit);
    Handlers::on(eTickY, &VTextField::Commit, this, &VXRFT_MDT::eTickY_Commit);
    Handlers::on(ContinueButton, &VPushButton::Action, this, &VXRFT_MDT::ContinueButton_Action);
    Handlers::on(LoadDataButton, &VPushButton::Action, this, &VXRFT_MDT::LoadDataButton_Action);
    Handlers::on(TextGradGas, &VTextField::TextChange, this, &VXRFT_MDT::TextGradGas_TextChange);
    Handlers::on(TextGradOil, &VTextField::TextChange, this, &VXRFT_MDT::TextGradOil_TextChange);
    Handlers::on(TextGradWater, &VTextField::TextChange, this, &VXRFT_MDT::TextGradWater_TextChange);
    Handlers::on(ButtonCalcGOC, &VPushButton::Action, this, &VXRFT_MDT::ButtonCalcGOC_Action);
    Handlers::on(ButtonCalcOWC, &VPushButton::Action, this, &VXRFT_MDT::ButtonCalcOWC_Action);
    Handlers::on(ButtonCalcGWC, &VPushButton::Action, this, &VXRFT_MDT::ButtonCalcGWC_Action);
    Handlers::on(UpdateGraphButton, &VPushButton::Action, this, &VXRFT_MDT::UpdateGraphButton_Action);
    Handlers::on(SaveGraphButton, &VPushButton::Action, this, &VXRFT_MDT::SaveGraphButton_Action);
    Handlers::on(TextWellName, &VTextField::TextChange, this, &VXRFT_MDT::TextWellName_TextChange);
    Handlers::on(SaveGraphButton4, &VPushButton::Action, this, &VXRFT_MDT::SaveGraphButton4_Action);
    Handlers::on(Popup_Options_RFT, &VPopupMenu::Change, this, &VXRFT_MDT::Popup_Options_RFT_Change);
    Handlers::on(ChangedbButton, &VPushButton::Action, this, &VXRFT_MDT::ChangedbButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &VXRFT_MDT::ButtonSaveImage_Action);

    auto &ev = Figure_RFT->Events;
    // Each figure event runs inside guardedEvent; the four that return bool hand their result
    // back, while drag and figure click return nothing to the figure.
    ev.MouseOverTrace = [this](Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                               double xv, double yv, std::int64_t i) {
        return guardedEvent([&] { return Figure_RFT_MouseOverTrace(f, g, t, x, y, xv, yv, i); });
    };
    ev.MouseOverBox = [this](Figure &f, const GraphPtr &g, std::int64_t x, std::int64_t y, double xv, double yv) {
        return guardedEvent([&] { return Figure_RFT_MouseOverBox(f, g, x, y, xv, yv); });
    };
    ev.MouseDownTrace = [this](Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                               double xv, double yv, std::int64_t i) {
        return guardedEvent([&] { return Figure_RFT_MouseDownTrace(f, g, t, x, y, xv, yv, i); });
    };
    ev.TraceClick = [this](Figure &f, const GraphPtr &g, const TracePtr &t, std::int64_t x, std::int64_t y,
                           double xv, double yv, std::int64_t i) {
        return guardedEvent([&] { return Figure_RFT_TraceClick(f, g, t, x, y, xv, yv, i); });
    };
    ev.MouseDrag = [this](Figure &f, std::int64_t x, std::int64_t y) {
        guardedEvent([&] {
            Figure_RFT_MouseDrag(f, x, y);
            return true;
        });
    };
    ev.FigureClick = [this](Figure &f, std::int64_t x, std::int64_t y) {
        guardedEvent([&] {
            Figure_RFT_FigureClick(f, x, y);
            return true;
        });
    };
}

// AddLineBox(1) is member 0, the gas box; an index below 1 is sent to member 99 instead of a
// negative index.
VCheckBox *VXRFT_MDT::AddLineBox(int index) const { return AddLineBoxes.member(index - 1 < 0 ? 99 : index - 1); }

// ---------------------------------------------------------------- window events

void VXRFT_MDT::Event_Open()
{
    // RubberViews1 is set up with this window and its design size at each opening, before any
    // resize reaches it.
    RubberViews1->init(this, DesignWidth, DesignHeight);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : width();
    // Centred horizontally on the primary screen, 100 pixels from the top: a 1920-pixel screen and
    // a 1060-pixel window give x 430; without a screen the window's own width is used, giving x 0.
    move(static_cast<int>(std::trunc((screenWidth - width()) * 0.5)), 100);
    setWindowTitle(QStringLiteral("  Pressure Gradient Analysis"));

    // A window made anew shows the unit system and the gradients in force,
    // the database in use and the line boxes as the lines stand, and draws
    // the points already loaded.
    auto &rft = GlobalData_RFT;
    // The database caption is copied only when the main window exists.
    if (const VXLogAnalysis *main = Windows::existing<VXLogAnalysis>())
        sCoordinates5->setText(main->sCoordinates5->text());
    {
        FlagGuard wait(rft.Wait_to_Plot, std::int64_t(1));
        const bool metric = metricUnits();
        for (QLabel *l : {Labelpsift, Labelpsift1, Labelpsift2})
            l->setText(PressureUnits::gradientUnit(metric));
        // ShownGradientsUnits holds 1 or 0 once rememberGradients has run; with it negative under
        // oilfield units neither branch runs and the fields keep their texts, on a fresh window
        // the built-in oilfield defaults.
        if (rft.ShownGradientsUnits == (metric ? 1 : 0)) {
            // The texts the lines were placed with: showing them again moves
            // no line (a stored or dragged line stays exactly as it is).
            std::array<std::vector<double>, 6> lines;
            // Both ends of all three lines are copied out before setGradients, whose handlers
            // re-place far ends, and written back afterwards.
            for (int i = 0; i < 3; ++i) {
                lines[2 * i] = GradientLines::xs(rft, GradientLines::Line(i)).vec();
                lines[2 * i + 1] = GradientLines::ys(rft, GradientLines::Line(i)).vec();
            }
            setGradients(std::array<QString, 3>(rft.ShownGradients));
            for (int i = 0; i < 3; ++i) {
                GradientLines::xs(rft, GradientLines::Line(i)).vec() = lines[2 * i];
                GradientLines::ys(rft, GradientLines::Line(i)).vec() = lines[2 * i + 1];
            }
        } else if (rft.ShownGradientsUnits >= 0 || metric) {
            // The unit system changed meanwhile: its defaults, the far ends
            // following them, as a change of units in an open window does.
            setGradients(PressureUnits::defaultGradients(metric));
        }
        // A box is ticked only for a flag of exactly 1; its handler returns at once while
        // Wait_to_Plot is 1.
        AddLineBox(1)->setValue(rft.LineSlopeQ == 1);
        AddLineBox(2)->setValue(rft.LineSlopeH == 1);
        AddLineBox(3)->setValue(rft.LineSlopeO == 1);
        rft.Wait_to_Plot = 0;
    }
    // One redraw, after Wait_to_Plot has been cleared.
    requestReplot();
}

void VXRFT_MDT::Event_Resized()
{
    if (RubberViews1)
        RubberViews1->resize();
}

// Closing this window brings the main window forward.
void VXRFT_MDT::Event_Close() { Windows::ref<VXLogAnalysis>()->showAndRaise(); }

// ---------------------------------------------------------------- the plot

void VXRFT_MDT::requestReplot() { Popup_Options_RFT->setListIndex(0); }

void VXRFT_MDT::Popup_Options_RFT_Change()
{
    auto &rft = GlobalData_RFT;
    // During a batch change nothing is drawn; the batch ends with its own requestReplot.
    if (rft.Wait_to_Plot == 1)
        return;
    // The model is built from the arrays before GenerateData starts the figure afresh; with no
    // points the figure is left with its blank graph.
    const PressurePlotModel model = PressurePlotModel::build(rft);
    GenerateData();
    if (!model.hasPoints)
        return;

    auto points = mGraph->Plot(model.x, model.y, QString());
    points->LineStyle = Trace::NoLine;
    points->LineColor = 0x000000;
    points->MarkerStyle = Trace::Circle;
    points->MarkerSolid = false;
    points->DisplayName = QStringLiteral("Pressure Data");

    if (model.hasLines) {
        for (const auto &line : model.lines) {
            auto t = mGraph->Plot(line.x, line.y, QString());
            if (line.shown) {
                t->LineColor = line.color;
                t->LineWidth = 3;
                t->DisplayName = line.name;
            } else {
                // A hidden line is still plotted, with width 0, so the traces after it keep their
                // indices.
                t->LineWidth = 0;
            }
        }
    }
    mGraph->setShowLegend(true);
    mGraph->YLabel = QStringLiteral("Depth");
    mGraph->XLabel = QStringLiteral("Pressure");
    RefreshEverything();
}

void VXRFT_MDT::GenerateData()
{
    // The figure is initialised afresh and mGraph is taken as its graph 0; RefreshEverything then
    // fills the axis fields from that graph.
    Figure_RFT->Initialize(0);
    mGraph = Figure_RFT->Graph(0);
    RefreshEverything();
}

Graph &VXRFT_MDT::graph()
{
    // A caller before the first plot gets a graph made on demand.
    if (!mGraph)
        GenerateData();
    return *mGraph;
}

void VXRFT_MDT::RefreshEverything()
{
    RefreshGUI();
    Figure_RFT->Redraw();
}

void VXRFT_MDT::RefreshGUI()
{
    Graph &g = graph();
    // The axis fields are rewritten from the graph after each change, so a typed value shows as
    // the graph took it.
    eMinX->setText(NumberText::str(g.MinX()));
    eMaxX->setText(NumberText::str(g.MaxX()));
    eMinY->setText(NumberText::str(g.MinY()));
    eMaxY->setText(NumberText::str(g.MaxY()));
    // An axis left with fewer than two ticks keeps the spacing shown.
    if (const auto s = AxisTicks::spacing(g.XTick()))
        eTickX->setText(NumberText::str(*s));
    if (const auto s = AxisTicks::spacing(g.YTick()))
        eTickY->setText(NumberText::str(*s));
    // The legend is switched on and placed at location 0 on every refresh.
    g.setShowLegend(true);
    g.Legend()->setLocation(0);
}

bool VXRFT_MDT::SetXTickMarks()
{
    Graph &g = graph();
    // Returns false and leaves the ticks as they are when eTickX holds no number or
    // AxisTicks::make gives none for the current limits.
    const auto spacing = NumberText::typed(eTickX->text());
    const auto ticks = spacing ? AxisTicks::make(g.MinX(), g.MaxX(), *spacing) : std::nullopt;
    if (!ticks)
        return false;
    g.setXTick(*ticks);
    return true;
}

bool VXRFT_MDT::SetYTickMarks()
{
    Graph &g = graph();
    // Same rule as SetXTickMarks, for the y axis and eTickY.
    const auto spacing = NumberText::typed(eTickY->text());
    const auto ticks = spacing ? AxisTicks::make(g.MinY(), g.MaxY(), *spacing) : std::nullopt;
    if (!ticks)
        return false;
    g.setYTick(*ticks);
    return true;
}

// ---------------------------------------------------------------- axis fields

void VXRFT_MDT::commitLimit(VTextField *f)
{
    Graph &g = graph();
    // One routine serves the four limit fields; the field itself decides the axis and which limit
    // changes.
    const bool xAxis = f == eMinX || f == eMaxX;
    VTextField *minField = xAxis ? eMinX : eMinY;
    VTextField *maxField = xAxis ? eMaxX : eMaxY;
    VTextField *tickField = xAxis ? eTickX : eTickY;
    // A number beyond the range of a double is none: the axis keeps its limit.
    const auto typed = NumberText::typed(f->text());
    if (!typed)
        return;
    const double value = *typed;
    // The other limit is the one in force where its field holds no number.
    const double minimum = NumberText::typed(minField->text()).value_or(xAxis ? g.MinX() : g.MinY());
    const double maximum = NumberText::typed(maxField->text()).value_or(xAxis ? g.MaxX() : g.MaxY());
    tickField->setText(NumberText::str((maximum - minimum) * 0.5));
    if (f == eMinX)
        g.setMinX(value);
    else if (f == eMaxX)
        g.setMaxX(value);
    else if (f == eMinY)
        g.setMinY(value);
    else
        g.setMaxY(value);
    // Ticks are rebuilt from that increment only for scale types other than 1; with type 1 no
    // ticks are set here.
    if (xAxis ? g.XScaleType() != 1 : g.YScaleType() != 1) {
        if (xAxis)
            SetXTickMarks();
        else
            SetYTickMarks();
    }
    // The refresh rewrites all axis fields from the graph, the increment included.
    RefreshEverything();
}

void VXRFT_MDT::eMinX_Commit() { commitLimit(eMinX); }
void VXRFT_MDT::eMaxX_Commit() { commitLimit(eMaxX); }
void VXRFT_MDT::eMinY_Commit() { commitLimit(eMinY); }
void VXRFT_MDT::eMaxY_Commit() { commitLimit(eMaxY); }

void VXRFT_MDT::eTickX_Commit()
{
    // A rejected increment changes nothing; the refresh then shows the spacing in force where the
    // axis has two ticks or more.
    SetXTickMarks();
    RefreshEverything();
}

void VXRFT_MDT::eTickY_Commit()
{
    SetYTickMarks();
    RefreshEverything();
}

// ---------------------------------------------------------------- lines

void VXRFT_MDT::AddLineBox_Action(int)
{
    auto &rft = GlobalData_RFT;
    // Boxes ticked by code during a batch do not rebuild the lines.
    if (rft.Wait_to_Plot == 1)
        return;
    // All three boxes are applied together whichever one changed, each with its gradient in force
    // rather than its field's text.
    GradientLines::applyBoxes(rft, metricUnits(),
                              {AddLineBox(1)->value(), AddLineBox(2)->value(), AddLineBox(3)->value()},
                              {gradientInForce(GradientLines::Gas), gradientInForce(GradientLines::Oil),
                               gradientInForce(GradientLines::Water)});
    requestReplot();
}

void VXRFT_MDT::setGradients(const std::array<QString, 3> &texts)
{
    // Each setText fires that field's TextChange handler, which takes the gradient, moves the far
    // end and may ask for a replot.
    TextGradGas->setText(texts[GradientLines::Gas]);
    TextGradOil->setText(texts[GradientLines::Oil]);
    TextGradWater->setText(texts[GradientLines::Water]);
}

void VXRFT_MDT::rememberGradients()
{
    // All three: a field never edited still holds the text its line uses.
    auto &rft = GlobalData_RFT;
    // Copies all three texts and the unit system into GlobalData_RFT, where Event_Open finds them.
    rft.ShownGradients = m_gradients;
    rft.ShownGradientsUnits = metricUnits() ? 1 : 0;
}

std::optional<double> VXRFT_MDT::takeGradient(int line, VTextField *field)
{
    const auto g = NumberText::typed(field->text());
    // A text that parses becomes the gradient in force and is remembered; otherwise m_gradients
    // keeps the last good text while the field shows the typed one.
    if (g) {
        m_gradients[static_cast<std::size_t>(line)] = field->text();
        rememberGradients();
    }
    return g;
}

double VXRFT_MDT::gradientInForce(int line) const
{
    // Reads the stored text, not the field, so a field holding no number leaves the last good
    // gradient in use.
    return NumberText::val(m_gradients[static_cast<std::size_t>(line)]);
}

void VXRFT_MDT::TextGradGas_TextChange()
{
    auto &rft = GlobalData_RFT;
    const auto g = takeGradient(GradientLines::Gas, TextGradGas);
    if (!g)
        return;
    GradientLines::placeFarEnd(rft, GradientLines::Gas, *g);
    // The far end moves whether or not the gas line is shown; a redraw is asked for only when
    // LineSlopeQ is 1.
    if (rft.LineSlopeQ == 1)
        requestReplot();
}

void VXRFT_MDT::TextGradOil_TextChange()
{
    auto &rft = GlobalData_RFT;
    const auto typed = takeGradient(GradientLines::Oil, TextGradOil);
    if (!typed)
        return;
    const double g = *typed;
    // Oil SG comes from the gradient under the current units, and API from the SG text as shown,
    // not from the unformatted value.
    TextOilSG->setText(NumberText::str(FluidProperties::specificGravity(g, metricUnits())));
    TextOilAPI->setText(NumberText::str(FluidProperties::apiGravity(NumberText::val(TextOilSG->text()))));
    GradientLines::placeFarEnd(rft, GradientLines::Oil, g);
    if (rft.LineSlopeH == 1)
        requestReplot();
}

void VXRFT_MDT::TextGradWater_TextChange()
{
    auto &rft = GlobalData_RFT;
    const auto typed = takeGradient(GradientLines::Water, TextGradWater);
    if (!typed)
        return;
    const double g = *typed;
    // TextWaterGrad, captioned Water SG, takes the specific gravity; the ppm value is worked from
    // that shown text.
    TextWaterGrad->setText(NumberText::str(FluidProperties::specificGravity(g, metricUnits())));
    TextWaterppm->setText(NumberText::str(FluidProperties::salinityPpm(NumberText::val(TextWaterGrad->text()))));
    GradientLines::placeFarEnd(rft, GradientLines::Water, g);
    if (rft.LineSlopeO == 1)
        requestReplot();
}

// ---------------------------------------------------------------- contacts

void VXRFT_MDT::calculateContact(int kind, VTextField *f)
{
    const auto &rft = GlobalData_RFT;
    const auto k = static_cast<FluidContact::Kind>(kind);
    // FluidContact::available decides from the three slope flags; when it refuses, the field reads
    // n/a and nothing is computed.
    if (!FluidContact::available(k, rft.LineSlopeQ, rft.LineSlopeH, rft.LineSlopeO)) {
        f->setText(QStringLiteral("n/a"));
        return;
    }
    // Gas-oil pairs the gas and oil lines, oil-water the oil and water lines, gas-water the gas
    // and water lines; the upper line is the lighter fluid's.
    const auto upper = k == FluidContact::Kind::OilWater ? GradientLines::Oil : GradientLines::Gas;
    const auto lower = k == FluidContact::Kind::GasOil ? GradientLines::Oil : GradientLines::Water;
    const double gU = gradientInForce(upper);
    const double gL = gradientInForce(lower);
    using P = RFTLinePoint;
    // The crossing depth is worked from the upper line's anchor and the lower line's far end, each
    // with its gradient in force.
    const double y = FluidContact::crossingY(gU, GradientLines::xs(rft, upper)(P::Anchor),
                                             GradientLines::ys(rft, upper)(P::Anchor), gL,
                                             GradientLines::xs(rft, lower)(P::FarEnd),
                                             GradientLines::ys(rft, lower)(P::FarEnd));
    f->setText(FluidContact::depthText(y));
}

void VXRFT_MDT::ButtonCalcGOC_Action() { calculateContact(int(FluidContact::Kind::GasOil), TextGOC); }
void VXRFT_MDT::ButtonCalcOWC_Action() { calculateContact(int(FluidContact::Kind::OilWater), TextOWC); }
void VXRFT_MDT::ButtonCalcGWC_Action() { calculateContact(int(FluidContact::Kind::GasWater), TextGWC); }

// ---------------------------------------------------------------- buttons

void VXRFT_MDT::UpdateGraphButton_Action() { requestReplot(); }

void VXRFT_MDT::ContinueButton_Action()
{
    // This window hides and the main window is raised, as Event_Close does on closing.
    hide();
    Windows::ref<VXLogAnalysis>()->showAndRaise();
}

void VXRFT_MDT::LoadDataButton_Action()
{
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    // Both unit captions follow the current flag before the input window is shown.
    input->LabelUnits->setText(PressureUnits::caption(metricUnits()));
    Windows::ref<ImportWindow>()->LabelUnits->setText(PressureUnits::caption(metricUnits()));
    hide();
    input->showAndRaise();
}

void VXRFT_MDT::SaveDataButton_Action() { PressureModels::saveButton(this); }

void VXRFT_MDT::ChangedbButton_Action()
{
    auto &db = Global_dBase;
    // changedb 1 marks the request as a change of database during the main window's SaveData, and
    // is set back to 0 once SaveData returns.
    db.changedb = 1;
    // The database in use stays open until another one has opened in its
    // place: a cancel or a failed change keeps it, without a wait for it.
    Windows::ref<VXLogAnalysis>()->SaveData();
    db.changedb = 0;
}

void VXRFT_MDT::TextWellName_TextChange()
{
    // The text goes into LA_WellName as typed, and an open save picker follows it.
    GlobalData_VX_LogAnalysis.LA_WellName = TextWellName->text();
    PressureModels::wellNameShown(TextWellName->text());
}

// ---------------------------------------------------------------- pictures

QImage VXRFT_MDT::plotPicture()
{
    QImage picture(Figure_RFT->width(), Figure_RFT->height(), QImage::Format_ARGB32_Premultiplied);
    // White fill first, so any part the figure does not paint is white in the PNG.
    picture.fill(Qt::white);
    QPainter painter(&picture);
    Figure_RFT->DrawToPainter(painter, picture.width(), picture.height(), false);
    // The painter is ended before the image is returned.
    painter.end();
    return picture;
}

void VXRFT_MDT::savePlotPicture(const QString &path)
{
    QString error;
    // A failed write is reported with FileSaveMessage's wording; nothing else changes.
    if (!WindowCapture::savePng(plotPicture(), path, &error))
        Interaction::instance().messageBox(FileSaveMessage::text(error), Interaction::Ok);
}

void VXRFT_MDT::SaveGraphButton_Action()
{
    // The suggested name puts the well name, stripped by TableInfo_Strip, between the prefix and
    // ".png".
    const QString name = QStringLiteral("PressureGradientPlot ")
                         + WellNameStrip::TableInfo_Strip(GlobalData_VX_LogAnalysis.LA_WellName)
                         + QStringLiteral(".png");
    const QString path = Interaction::instance().saveFile(QString(), GlobalData_Main.VX_Directory, name,
                                                          QStringLiteral("png (*.png)"));
    // An empty path writes nothing.
    if (path.isEmpty())
        return;
    savePlotPicture(path);
}

void VXRFT_MDT::SaveGraphButton4_Action()
{
    // The window stays hidden while the dialog and the write run.
    hide();
    // The window comes back whatever the dialog and the write end in.
    UnwindAction showAgain([this] { show(); });
    const QString path = Interaction::instance().saveFile(QString(), GlobalData_Main.VX_Directory,
                                                          QStringLiteral("P-D Plot.png"),
                                                          QStringLiteral("png (*.png)"));
    if (!path.isEmpty())
        savePlotPicture(path);
    show();
}

void VXRFT_MDT::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

// ---------------------------------------------------------------- pointer

QString VXRFT_MDT::readoutText(double x, double y)
{
    // Example: x 1234.56789 and y 0.5 give the prefix followed by 1234.568 and 0.5, each formatted
    // by NumberText.
    return QStringLiteral("Data (x / y) : ") + readoutNumber(x) + QStringLiteral(" / ") + readoutNumber(y);
}

bool VXRFT_MDT::Figure_RFT_MouseOverTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                          std::int64_t, double, double, std::int64_t pointIndex)
{
    // With PresDataPoints below 1 or no trace the event returns false and the read-out is left as
    // it is.
    if (GlobalData_RFT.PresDataPoints < 1 || !t)
        return false;
    QString text;
    // A negative index means the pointer is on the trace but not at a point: arrow cursor and an
    // empty read-out.
    if (pointIndex < 0) {
        setAppCursor(Qt::ArrowCursor);
    } else {
        text = readoutText(t->x(pointIndex), t->y(pointIndex));
        setAppCursor(Qt::PointingHandCursor);
    }
    showReadout(sCoordinates, text);
    return true;
}

bool VXRFT_MDT::Figure_RFT_MouseOverBox(Figure &, const GraphPtr &, std::int64_t, std::int64_t, double, double)
{
    if (GlobalData_RFT.PresDataPoints < 1)
        return false;
    // Over the graph box but off every trace the read-out clears and the arrow returns.
    showReadout(sCoordinates, QString());
    setAppCursor(Qt::ArrowCursor);
    return true;
}

bool VXRFT_MDT::Figure_RFT_MouseDownTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                          std::int64_t, double, double, std::int64_t pointIndex)
{
    auto &rft = GlobalData_RFT;
    if (rft.PresDataPoints < 1)
        return false;
    // The trace under the press is held even when no drag can start from it; TraceClick or
    // FigureClick clears it.
    rft.ClickedTrace = t;
    // Only a two-point trace can start a drag.
    if (!t || t->x.size() != 2)
        return false;
    // A drag already in progress keeps its point.
    if (rft.DraggedPointIndex >= 0)
        return true;
    if (pointIndex < 0)
        return false;
    // The held point index is what MouseDrag checks; endHold sets it back to -1.
    rft.DraggedPointIndex = pointIndex;
    return true;
}

bool VXRFT_MDT::Figure_RFT_TraceClick(Figure &, const GraphPtr &, const TracePtr &, std::int64_t, std::int64_t,
                                      double, double, std::int64_t)
{
    if (GlobalData_RFT.PresDataPoints < 1)
        return false;
    // A click on a trace ends the hold.
    endHold();
    return true;
}

// A click anywhere else on the figure also ends the hold.
void VXRFT_MDT::Figure_RFT_FigureClick(Figure &, std::int64_t, std::int64_t) { endHold(); }

void VXRFT_MDT::endHold()
{
    GlobalData_RFT.DraggedPointIndex = -1;
    // Drops the held trace, so the next press starts with none.
    GlobalData_RFT.ClickedTrace.reset();
}

void VXRFT_MDT::Figure_RFT_MouseDrag(Figure &, std::int64_t x, std::int64_t y)
{
    auto &rft = GlobalData_RFT;
    // Needs a line added through the Return hand-over (AddedLine), a held trace and a held point.
    if (rft.AddedLine < 1 || !rft.ClickedTrace || rft.DraggedPointIndex < 0)
        return;
    if (Figure_RFT->GraphCount() < 1)
        return;
    const auto g = Figure_RFT->Graph(0);
    const std::int64_t k = g->IndexOfTrace(rft.ClickedTrace);
    // Only traces 1 to 3 are lines, and only point 0 moves; holding point 1 leaves the line where
    // it is.
    if (k < 1 || k > 3 || rft.DraggedPointIndex != 0)
        return;
    const auto line = static_cast<GradientLines::Line>(k - 1);
    // The pointer's pixel position is turned into data values, and dragAnchor moves the line in
    // GlobalData_RFT from there with its gradient in force.
    GradientLines::dragAnchor(rft, line, g->Pixel2ValueX(x), g->Pixel2ValueY(y), gradientInForce(line));
    const auto &xs = GradientLines::xs(rft, line);
    const auto &ys = GradientLines::ys(rft, line);
    Trace &t = *rft.ClickedTrace;
    // Both ends are copied into the held trace in place and redrawn without a full replot, so the
    // trace indices and the hold stay valid during the drag.
    t.x.set(0, xs(0));
    t.y.set(0, ys(0));
    t.x.set(1, xs(1));
    t.y.set(1, ys(1));
    RefreshEverything();
}

} // namespace sandrill
