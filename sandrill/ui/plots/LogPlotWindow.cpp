/*
 * Builds the raw log plot window by hand: four Figure tracks, their read-out labels, a GR/SP radio
 * set, an interval radio set and curve check boxes in group boxes. Each control is then connected
 * to its handler. Curve controls start disabled and unchecked, and setCurveControl turns each on
 * as its curve is assigned. Almost every change goes through LogPlots, which gives TracksWhenShown
 * a step that builds all four tracks from the global inputs and the choices read at build time.
 * withOnePlot uses the static s_heldPlots and s_plotsDue so a batch of changes leads to one plot
 * at its end.
 */
#include "sandrill/ui/plots/LogPlotWindow.h"

#include "platform/core/Handlers.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/RubberViews.h"
#include "platform/core/UnwindAction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/AnalysisPlotForm.h"
#include "sandrill/ui/plots/AnalysisReadouts.h"
#include "sandrill/ui/plots/PlotWindowActivation.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/RawLogPlot.h"
#include "sandrill/ui/plots/TracksWhenShown.h"

#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <cmath>
#include <utility>

namespace sandrill {

namespace {

// Font sizes of the form are design pixels in a face with the common
// sans-serif metrics the captions were laid out for, so every caption fits
// its designed width whatever the desktop's own font is.
constexpr int SystemSize = 11;
// The read-out labels use the small size; the window, the buttons and the group captions use the
// system size or larger.
constexpr int SmallSize = 10;

QFont designFont(int pixelSize, bool bold)
{
    QFont f = DesignFont::font(pixelSize, bold);
    // Italic is cleared whatever DesignFont returns.
    f.setItalic(false);
    return f;
}

// The default is 11 px. The buttons, labels and radio buttons pass 12, while the check boxes take
// the default.
QFont boldFont(int pixelSize = SystemSize)
{
    return designFont(pixelSize, true);
}

QFont smallFont()
{
    return designFont(SmallSize, false);
}

// Designed black on the window's grey; in the dark the palette's text colour.
void blackText(QLabel *label)
{
    // keepDesignedColor keeps the designed black in a light palette and follows the palette's text
    // colour in a dark one.
    Appearance::keepDesignedColor(label, QPalette::WindowText, Qt::black);
}

// Controls inside a group box are placed in window coordinates.
void placeIn(QWidget *w, const QGroupBox *box, int left, int top, int width, int height)
{
    // Example: "Plot SP" at window x 183 in a box at 86 lands at 183 - 86 = 97 inside it, and y
    // 840 - 826 = 14.
    w->setGeometry(left - box->x(), top - box->y(), width, height);
}

} // namespace

LogPlotWindow::LogPlotWindow(QWidget *parent) : VWindow(parent), m_tracks(new TracksWhenShown(this))
{
    setObjectName(QStringLiteral("LogPlotWindow"));
    setWindowTitle(QStringLiteral("  Log Plots"));
    // No close box and no minimise button: the engineer leaves through Return.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowFullscreenButtonHint);
    setDesignSize(DesignWidth, DesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The base font for the window; most controls then set their own.
    setFont(designFont(SystemSize, false));
    buildControls();
    connectHandlers();
}

LogPlotWindow::~LogPlotWindow() = default;

void LogPlotWindow::buildControls()
{
    ReturnButton = new VPushButton(this);
    ReturnButton->setObjectName(QStringLiteral("ReturnButton"));
    ReturnButton->setText(QStringLiteral("Return"));
    ReturnButton->setGeometry(1248, 20, 90, 25);
    ReturnButton->setFont(boldFont(12));
    ReturnButton->setFocusPolicy(Qt::ClickFocus);

    ButtonSaveImage = new VPushButton(this);
    ButtonSaveImage->setObjectName(QStringLiteral("ButtonSaveImage"));
    ButtonSaveImage->setText(QStringLiteral("Capture Screen"));
    ButtonSaveImage->setGeometry(1023, 20, 115, 25);
    ButtonSaveImage->setFont(boldFont(12));
    ButtonSaveImage->setFocusPolicy(Qt::ClickFocus);

    WellName = new QLabel(this);
    WellName->setObjectName(QStringLiteral("WellName"));
    WellName->setGeometry(12, 24, 402, 20);
    WellName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WellName->setFont(boldFont(12));
    blackText(WellName);

    // Tracks are 336 px apart at x 14, 350, 686 and 1022, each 325 wide, leaving 11 px between
    // tracks.
    Figure **figs[4] = {&Figure_Data, &Figure_Data1, &Figure_Data2, &Figure_Data3};
    const char *figNames[4] = {"Figure_Data", "Figure_Data1", "Figure_Data2", "Figure_Data3"};
    for (int i = 0; i < 4; ++i) {
        Figure *f = new Figure(this);
        f->setObjectName(QString::fromLatin1(figNames[i]));
        f->setGeometry(14 + 336 * i, 87, 325, 737);
        f->EnableMouseEvents = true;
        f->AntiAlias = true;
        f->ScalingFactor = 0;
        f->setFocusPolicy(Qt::NoFocus);
        *figs[i] = f;
    }

    // The loop makes the first three read-outs. The fourth is built at the end at x 1022, which is
    // 14 + 336 * 3, the same slot the loop would give it.
    QLabel **labels[3] = {&sCoordinates, &sCoordinates1, &sCoordinates2};
    const char *labelNames[3] = {"sCoordinates", "sCoordinates1", "sCoordinates2"};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(labelNames[i]));
        l->setGeometry(14 + 336 * i, 66, 325, 17);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(smallFont());
        blackText(l);
        *labels[i] = l;
    }

    // Track 1: gamma ray or SP.
    ShowSPGRLogBox = new QGroupBox(this);
    ShowSPGRLogBox->setObjectName(QStringLiteral("ShowSPGRLogBox"));
    ShowSPGRLogBox->setGeometry(86, 826, 181, 40);
    auto *plotSP = new QRadioButton(QStringLiteral("Plot SP"), ShowSPGRLogBox);
    plotSP->setObjectName(QStringLiteral("ShowData1Button1"));
    placeIn(plotSP, ShowSPGRLogBox, 183, 840, 68, 20);
    auto *plotGR = new QRadioButton(QStringLiteral("Plot GR"), ShowSPGRLogBox);
    plotGR->setObjectName(QStringLiteral("ShowData1Button0"));
    placeIn(plotGR, ShowSPGRLogBox, 103, 840, 68, 20);
    // GR is added first, so member 0 is GR and member 1 is SP, although SP was created first.
    // choices reads them in that order. setCurveControl maps a column to member `index -
    // GRColumn`, which reaches member 1 only when SPColumn comes right after GRColumn.
    ShowData1Button = new VRadioSet(this);
    ShowData1Button->add(plotGR);
    ShowData1Button->add(plotSP);
    for (QRadioButton *b : {plotGR, plotSP}) {
        b->setFont(boldFont(12));
        b->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
        // Both stay disabled until setCurveControl reports their curve as assigned.
        b->setEnabled(false);
    }
    // GR is checked even while disabled, so choices asks for GR until SP is picked.
    plotGR->setChecked(true);

    // Rows: the well or one interval.
    ShowIntervalBox = new QGroupBox(this);
    ShowIntervalBox->setObjectName(QStringLiteral("ShowIntervalBox"));
    ShowIntervalBox->setGeometry(478, 9, 401, 40);
    LabelGRCl1 = new QLabel(QStringLiteral("Analysis Interval: "), ShowIntervalBox);
    LabelGRCl1->setObjectName(QStringLiteral("LabelGRCl1"));
    placeIn(LabelGRCl1, ShowIntervalBox, 491, 21, 100, 22);
    LabelGRCl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelGRCl1->setFont(boldFont(12));
    CaptionFit::label(LabelGRCl1);
    blackText(LabelGRCl1);
    ShowInterval = new VRadioSet(this);
    // Window coordinates of each interval button; "3" sits one pixel higher than the others.
    const struct
    {
        const char *caption;
        int left, top, width;
    } intervals[6] = {{"Well", 604, 22, 49}, {"1", 657, 22, 32}, {"2", 701, 22, 32},
                      {"3", 745, 21, 32},    {"4", 789, 22, 32}, {"5", 833, 22, 32}};
    // Only "Well" is enabled and checked at first.
    for (int k = 0; k < 6; ++k) {
        auto *b = new QRadioButton(QString::fromLatin1(intervals[k].caption), ShowIntervalBox);
        b->setObjectName(QStringLiteral("ShowInterval%1").arg(k));
        placeIn(b, ShowIntervalBox, intervals[k].left, intervals[k].top, intervals[k].width, 20);
        b->setFont(boldFont(12));
        b->setEnabled(k == 0);
        b->setChecked(k == 0);
        ShowInterval->add(b);
    }

    // Track 2: porosities.
    ShowPHID_N_SBox = new QGroupBox(this);
    ShowPHID_N_SBox->setObjectName(QStringLiteral("ShowPHID_N_SBox"));
    ShowPHID_N_SBox->setGeometry(343, 826, 343, 40);
    // Each check box is made disabled and unchecked at the system size; setCurveControl enables it
    // later.
    auto box = [](QGroupBox *parent, const char *name, const char *caption, int left, int top, int width) {
        auto *c = new VCheckBox(QString::fromLatin1(caption), parent);
        c->setObjectName(QString::fromLatin1(name));
        placeIn(c, parent, left, top, width, 20);
        c->setFont(boldFont());
        c->setEnabled(false);
        c->setChecked(false);
        return c;
    };
    // The creation order is not the left-to-right order (PHIS at 516 is made before PHIN at 433);
    // only the positions place them.
    CheckBoxPHID = box(ShowPHID_N_SBox, "CheckBoxPHID", "Plot PHID", 351, 840, 77);
    CheckBoxPHIS = box(ShowPHID_N_SBox, "CheckBoxPHIS", "Plot PHIS", 516, 840, 77);
    CheckBoxPHIN = box(ShowPHID_N_SBox, "CheckBoxPHIN", "Plot PHIN", 433, 840, 77);
    CheckBoxPhi = box(ShowPHID_N_SBox, "CheckBoxPhi", "Plot T-phi", 598, 840, 77);

    // Track 3: resistivities.
    ShowRT_RxoBox = new QGroupBox(this);
    ShowRT_RxoBox->setObjectName(QStringLiteral("ShowRT_RxoBox"));
    ShowRT_RxoBox->setGeometry(763, 826, 170, 40);
    CheckBoxRT = box(ShowRT_RxoBox, "CheckBoxRT", "Plot RT", 771, 840, 77);
    CheckBoxRXO = box(ShowRT_RxoBox, "CheckBoxRXO", "Plot RXO", 853, 840, 77);

    // Track 4: NMR permeability.
    ShowCMRBox = new QGroupBox(this);
    ShowCMRBox->setObjectName(QStringLiteral("ShowCMRBox"));
    ShowCMRBox->setGeometry(1124, 826, 123, 40);
    // The permeability box sits at y 836, four pixels above the other check boxes.
    CheckBoxPerm = box(ShowCMRBox, "CheckBoxPerm", "Plot T-Perm", 1144, 836, 93);

    // RubberViews1 is only created here, after the controls; Event_Resized checks it for null.
    RubberViews1 = std::make_unique<RubberViews>();

    sCoordinates3 = new QLabel(this);
    sCoordinates3->setObjectName(QStringLiteral("sCoordinates3"));
    sCoordinates3->setGeometry(1022, 66, 325, 17);
    sCoordinates3->setAlignment(Qt::AlignCenter);
    sCoordinates3->setFont(smallFont());
    blackText(sCoordinates3);
}

void LogPlotWindow::connectHandlers()
{
    Handlers::on(ReturnButton, &VPushButton::Action, this, &LogPlotWindow::ReturnButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &LogPlotWindow::ButtonSaveImage_Action);
    Handlers::on(ShowData1Button, &VRadioSet::Action, this, &LogPlotWindow::ShowData1Button_Action);
    Handlers::on(ShowInterval, &VRadioSet::Action, this, &LogPlotWindow::ShowInterval_Action);
    Handlers::on(CheckBoxPHID, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxPHID_Action);
    Handlers::on(CheckBoxPHIS, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxPHIS_Action);
    Handlers::on(CheckBoxPHIN, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxPHIN_Action);
    Handlers::on(CheckBoxPhi, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxPhi_Action);
    Handlers::on(CheckBoxRT, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxRT_Action);
    Handlers::on(CheckBoxRXO, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxRXO_Action);
    Handlers::on(CheckBoxPerm, &VCheckBox::Action, this, &LogPlotWindow::CheckBoxPerm_Action);

    using namespace std::placeholders;
    // std::bind passes the figure's eight MouseOverTrace arguments, or six MouseOverBox arguments,
    // to a member function that holds that track's read-out label.
    Figure_Data->Events.MouseOverTrace = std::bind(&LogPlotWindow::Figure_Data_MouseOverTrace, this, _1, _2, _3, _4,
                                                   _5, _6, _7, _8);
    Figure_Data->Events.MouseOverBox = std::bind(&LogPlotWindow::Figure_Data_MouseOverBox, this, _1, _2, _3, _4,
                                                 _5, _6);
    Figure_Data1->Events.MouseOverTrace = std::bind(&LogPlotWindow::Figure_Data1_MouseOverTrace, this, _1, _2, _3,
                                                    _4, _5, _6, _7, _8);
    Figure_Data1->Events.MouseOverBox = std::bind(&LogPlotWindow::Figure_Data1_MouseOverBox, this, _1, _2, _3, _4,
                                                  _5, _6);
    Figure_Data2->Events.MouseOverTrace = std::bind(&LogPlotWindow::Figure_Data2_MouseOverTrace, this, _1, _2, _3,
                                                    _4, _5, _6, _7, _8);
    Figure_Data2->Events.MouseOverBox = std::bind(&LogPlotWindow::Figure_Data2_MouseOverBox, this, _1, _2, _3, _4,
                                                  _5, _6);
    Figure_Data3->Events.MouseOverTrace = std::bind(&LogPlotWindow::Figure_Data3_MouseOverTrace, this, _1, _2, _3,
                                                    _4, _5, _6, _7, _8);
    Figure_Data3->Events.MouseOverBox = std::bind(&LogPlotWindow::Figure_Data3_MouseOverBox, this, _1, _2, _3, _4,
                                                  _5, _6);
}

// Tracks 1 to 4 in the order RawLogPlot builds them.
std::array<Figure *, 4> LogPlotWindow::figures() const
{
    return {Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3};
}

// The controls are read at call time. Because the request lambda calls this, the choices used are
// those in force when the tracks are built.
RawLogTracks::Choices LogPlotWindow::choices() const
{
    RawLogTracks::Choices c;
    // Member 0 is GR and member 1 is SP, matching the order the buttons were added.
    c.plotGR = ShowData1Button->member(0)->isChecked();
    c.plotSP = ShowData1Button->member(1)->isChecked();
    c.phid = CheckBoxPHID->value();
    c.phin = CheckBoxPHIN->value();
    c.phis = CheckBoxPHIS->value();
    c.nmrPhi = CheckBoxPhi->value();
    c.rt = CheckBoxRT->value();
    c.rxo = CheckBoxRXO->value();
    c.perm = CheckBoxPerm->value();
    return c;
}

// ---------------------------------------------------------------- window events

bool LogPlotWindow::designedVisible() const { return !PlotsKeptOffScreen::active(); }

// If the depth column slot or the import window's depth field reads -99, the window closes before
// anything is placed or plotted.
void LogPlotWindow::Event_Open()
{
    auto &las = GlobalData_LAS;
    // Nothing to plot while no depth curve is assigned.
    if (las.LASData(LASSlot::DepthColumn) == -99) {
        closeWindow();
        return;
    }
    if (NumberText::val(Windows::ref<LASImportWindow>()->TextDepth->text()) == -99) {
        closeWindow();
        return;
    }

    WellName->setText(Windows::ref<VXLogAnalysis>()->TextWellName->text());
    RubberViews1->init(this, DesignWidth, DesignHeight);

    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->geometry().width() : width();
    // Example: a 1920 px screen and a 1366 px window give x = trunc(554 * 0.5) = 277. With no
    // primary screen the spare width is zero and x is 0.
    move(static_cast<int>(std::trunc((screenWidth - width()) * 0.5)), 200);
    setWindowTitle(QStringLiteral("  Log Plots"));

    // Opening always plots the whole log, rows 1 to RowCount.
    las.PlotTop = 1;
    las.PlotBottom = las.LASData(LASSlot::RowCount);
    LogPlots();
}

void LogPlotWindow::Event_Activate()
{
    if (isClosed())
        return;
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();

    // Tracks built as the window appeared are this activation's rebuild.
    const bool built = m_tracks->takeBuiltAsShown();
    // When the UnwindAction below has set the flag, the next activation clears it and skips the
    // refresh, doing only the focus return.
    if (m_activationFailed) {
        m_activationFailed = false;
    } else {
        UnwindAction failed([this] { m_activationFailed = true; });
        showWellAndIntervals();
        if (!built)
            LogPlots();
    }

    // A main-window edit that is refreshing the plot windows gets its field back.
    PlotWindowActivation::returnToEditedField(main);
}

// For a newly loaded log: the well name, the interval buttons and a replot, unless the window is
// closed.
void LogPlotWindow::showLoadedLog()
{
    if (isClosed())
        return;
    showWellAndIntervals();
    LogPlots();
}

void LogPlotWindow::showWellAndIntervals()
{
    WellName->setText(Windows::ref<VXLogAnalysis>()->TextWellName->text());
    PlotWindowActivation::enableIntervals(ShowInterval);
}

void LogPlotWindow::Event_Resized()
{
    if (RubberViews1)
        RubberViews1->resize();
}

// ---------------------------------------------------------------- the plot

void LogPlotWindow::LogPlots()
{
    if (isClosed())
        return;
    // Inside withOnePlot the plot is only marked due. The outermost withOnePlot replots once when
    // the count falls back to zero.
    if (s_heldPlots > 0) {
        s_plotsDue = true;
        return;
    }
    // The curves and choices are read when the tracks are built.
    m_tracks->request([this] { RawLogPlot::build(figures(), RawLogTracks(RawLogTracks::globalInputs(), choices())); });
}

void LogPlotWindow::emptyPlots()
{
    // The tracks and all four read-outs are emptied.
    m_tracks->drop();
    AnalysisPlotForm::emptyTracks({Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3},
                                  {sCoordinates, sCoordinates1, sCoordinates2, sCoordinates3});
}

void LogPlotWindow::setCurveControl(int index, bool assigned)
{
    // GR and SP map to radio members by their offset from GRColumn.
    if (index == LASSlot::GRColumn || index == LASSlot::SPColumn) {
        ShowData1Button->setMemberEnabled(index - LASSlot::GRColumn, assigned);
        return;
    }
    VCheckBox *box = nullptr;
    // Curve columns map to their check boxes; any other index returns with nothing changed.
    switch (index) {
    case LASSlot::DensityColumn: box = CheckBoxPHID; break;
    case LASSlot::NeutronColumn: box = CheckBoxPHIN; break;
    case LASSlot::SonicColumn: box = CheckBoxPHIS; break;
    case LASSlot::NmrPorosityColumn: box = CheckBoxPhi; break;
    case LASSlot::RtColumn: box = CheckBoxRT; break;
    case LASSlot::RxoColumn: box = CheckBoxRXO; break;
    case LASSlot::NmrPermColumn: box = CheckBoxPerm; break;
    default: return;
    }
    // The value and the enabled state both follow `assigned`. An assigned curve is checked and can
    // be unchecked by the engineer, while an unassigned one reads false in choices.
    box->setValue(assigned);
    box->setEnabled(assigned);
}

// Nested calls count up. Example: an outer call makes the count 1 and an inner call makes it 2.
// LogPlots during either one only sets s_plotsDue. The inner exit drops the count to 1 and does
// not plot; the outer exit drops it to 0 and plots once. If `change` throws, `release` lowers the
// count, clears the due flag at zero so no plot follows, and the exception goes on.
void LogPlotWindow::withOnePlot(const std::function<void()> &change)
{
    ++s_heldPlots;
    {
        UnwindAction release([] {
            if (--s_heldPlots == 0)
                s_plotsDue = false;
        });
        change();
        release.dismiss();
    }
    // std::exchange reads and clears the due flag in one step. The window is looked up with
    // `existing`, and LogPlots returns at once for a closed window.
    if (--s_heldPlots == 0 && std::exchange(s_plotsDue, false)) {
        if (LogPlotWindow *window = Windows::existing<LogPlotWindow>())
            window->LogPlots();
    }
}

// ---------------------------------------------------------------- handlers

void LogPlotWindow::ReturnButton_Action() { AnalysisPlotForm::returnToMainWindow(this); }

void LogPlotWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

// Only track 1 is rebuilt, at once, bypassing m_tracks and any withOnePlot hold.
void LogPlotWindow::ShowData1Button_Action(int)
{
    // The curve follows the buttons' values, not the index that fired.
    if (isClosed())
        return;
    RawLogPlot::buildTrack1(Figure_Data, RawLogTracks(RawLogTracks::globalInputs(), choices()));
}

void LogPlotWindow::ShowInterval_Action(int index)
{
    if (isClosed())
        return;
    auto &las = GlobalData_LAS;
    // As in the results window, button index k reads the slots of interval k + 1, with index 0
    // being "Well".
    las.PlotTop = las.LASData(LASSlot::topRow(index + 1));
    las.PlotBottom = las.LASData(LASSlot::bottomRow(index + 1));
    LogPlots();
}

// Any curve check box replots all four tracks through LogPlots, so a withOnePlot hold applies to
// them.
void LogPlotWindow::CheckBoxPHID_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxPHIS_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxPHIN_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxPhi_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxRT_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxRXO_Action() { LogPlots(); }
void LogPlotWindow::CheckBoxPerm_Action() { LogPlots(); }

// ---------------------------------------------------------------- read-outs

bool LogPlotWindow::Figure_Data_MouseOverTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                               std::int64_t, double, double, std::int64_t pointIndex)
{
    // A null trace returns false and leaves the read-out as it was.
    return t && AnalysisReadouts::overTrace(sCoordinates, *t, pointIndex);
}

bool LogPlotWindow::Figure_Data_MouseOverBox(Figure &, const GraphPtr &, std::int64_t, std::int64_t, double,
                                             double)
{
    return AnalysisReadouts::overBox(sCoordinates);
}

bool LogPlotWindow::Figure_Data1_MouseOverTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                                std::int64_t, double, double, std::int64_t pointIndex)
{
    return t && AnalysisReadouts::overTrace(sCoordinates1, *t, pointIndex);
}

bool LogPlotWindow::Figure_Data1_MouseOverBox(Figure &, const GraphPtr &, std::int64_t, std::int64_t, double,
                                              double)
{
    return AnalysisReadouts::overBox(sCoordinates1);
}

bool LogPlotWindow::Figure_Data2_MouseOverTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                                std::int64_t, double, double, std::int64_t pointIndex)
{
    return t && AnalysisReadouts::overTrace(sCoordinates2, *t, pointIndex);
}

bool LogPlotWindow::Figure_Data2_MouseOverBox(Figure &, const GraphPtr &, std::int64_t, std::int64_t, double,
                                              double)
{
    return AnalysisReadouts::overBox(sCoordinates2);
}

bool LogPlotWindow::Figure_Data3_MouseOverTrace(Figure &, const GraphPtr &, const TracePtr &t, std::int64_t,
                                                std::int64_t, double, double, std::int64_t pointIndex)
{
    return t && AnalysisReadouts::overTrace(sCoordinates3, *t, pointIndex);
}

bool LogPlotWindow::Figure_Data3_MouseOverBox(Figure &, const GraphPtr &, std::int64_t, std::int64_t, double,
                                              double)
{
    return AnalysisReadouts::overBox(sCoordinates3);
}

} // namespace sandrill
