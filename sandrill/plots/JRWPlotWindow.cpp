/*
 * Builds the JRW results window: a row of buttons, a six-way interval selector and five plot
 * tracks, four of them with a coordinate read-out above. Choosing an interval copies that
 * interval's top and bottom from GlobalData_LAS.LASData into PlotTopJRW and PlotBottomJRW, and
 * LogPlots then redraws every track over the whole rows between them. Both export buttons go
 * through exportResults, which asks for a path, recomputes its own result rows and writes them as
 * CSV or LAS over that same row range. Event_Open sets up the resizing helper that Event_Resized
 * relies on, and enables the interval buttons.
 */
#include "sandrill/plots/JRWPlotWindow.h"

#include "platform/Handlers.h"
#include "platform/Interaction.h"
#include "platform/VFailure.h"
#include "platform/VPushButton.h"
#include "platform/VRadioSet.h"
#include "platform/VTextField.h"
#include "platform/WindowCapture.h"
#include "platform/Windows.h"
#include "plotlib/Figure.h"
#include "sandrill/app/GlobalData_LAS.h"
#include "sandrill/app/PleaseWait.h"
#include "sandrill/app/VXLogAnalysis.h"
#include "sandrill/plots/AnalysisReadouts.h"
#include "sandrill/plots/PlotWindowActivation.h"
#include "sandrill/plots/ResultFileText.h"
#include "sandrill/plots/ResultsCsvWriter.h"
#include "sandrill/plots/ResultsLasWriter.h"
#include "sandrill/plots/ResultsRecompute.h"
#include "sandrill/plots/ResultsTracks.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <cmath>

namespace {

// A centred read-out caption with a 10-pixel font, placed at design coordinates of the window.
QLabel *readoutLabel(QWidget *parent, int x, int y, int w, int h)
{
    auto *l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    f.setPixelSize(10);
    l->setFont(f);
    return l;
}

// A plot track that takes mouse events but never keyboard focus, so clicking a track leaves the
// focus where it was.
Figure *trackFigure(QWidget *parent, int x, int y, int w, int h)
{
    auto *f = new Figure(parent);
    f->setGeometry(x, y, w, h);
    f->setFocusPolicy(Qt::NoFocus);
    f->EnableMouseEvents = true;
    f->AntiAlias = true;
    f->ScalingFactor = 0;
    return f;
}

// The rows of a stored range: from the first whole row up to the last whole
// row not past the stored bottom.
std::int64_t firstRow(double v) { return static_cast<std::int64_t>(std::trunc(v)); }
// For a positive range both round down: top 1200.7 and bottom 1500.9 give rows 1200 to 1500.
std::int64_t lastRow(double v) { return static_cast<std::int64_t>(std::floor(v)); }

} // namespace

// Every control sits at fixed design coordinates. All controls are created before any handler is
// connected, so checking the first radio button here raises no interval action.
JRWPlotWindow::JRWPlotWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("JRWPlotWindow"));
    setWindowTitle(QStringLiteral("  JRW Plots"));
    setHasCloseBox(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setDesignSize(DesignWidth, DesignHeight);
    // The form was laid out for a compact system font; every control inherits it.
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);
    QFont bold = font();
    bold.setBold(true);

    WellName = new QLabel(this);
    WellName->setGeometry(12, 24, 402, 20);
    WellName->setFont(bold);
    SaveDatatoLASButton = new VPushButton(QStringLiteral("Export JRW Results to LAS"), this);
    SaveDatatoLASButton->setGeometry(414, 21, 174, 24);

    ShowIntervalBox = new QGroupBox(this);
    ShowIntervalBox->setGeometry(602, 9, 401, 40);
    LabelGRCl1 = new QLabel(QStringLiteral("Analysis Interval: "), ShowIntervalBox);
    // Children of the group box take coordinates relative to its origin at (602, 9), hence the
    // subtractions: this caption lands at (13, 12) inside the box.
    LabelGRCl1->setGeometry(615 - 602, 21 - 9, 100, 22);
    LabelGRCl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont labelFont = bold;
    labelFont.setPixelSize(10); // the caption just fits its designed width
    LabelGRCl1->setFont(labelFont);
    // The radio set belongs to the window while its buttons sit in the group box; member 0 is the
    // whole well and member k is interval k.
    ShowInterval = new VRadioSet(this);
    const char *captions[6] = {"Well", "1", "2", "3", "4", "5"};
    const int lefts[6] = {728, 783, 827, 871, 915, 959};
    for (int k = 0; k < 6; ++k) {
        auto *b = new QRadioButton(QString::fromLatin1(captions[k]), ShowIntervalBox);
        // The Well button is 49 pixels wide and the numbered ones 32; button "3" sits one pixel
        // higher than the others.
        b->setGeometry(lefts[k] - 602, (k == 3 ? 21 : 22) - 9, k == 0 ? 49 : 32, 20);
        b->setFont(bold);
        b->setChecked(k == 0);
        // Only Well starts enabled; the numbered intervals are enabled on open and on activation
        // once their values are given.
        b->setEnabled(k == 0);
        ShowInterval->add(b);
    }

    SaveDatatoCSVButton = new VPushButton(QStringLiteral("Export JRW Results to CSV"), this);
    SaveDatatoCSVButton->setGeometry(1020, 20, 174, 24);
    ButtonSaveImage = new VPushButton(QStringLiteral("Capture Screen"), this);
    ButtonSaveImage->setGeometry(1278, 20, 115, 25);
    ReturnButton = new VPushButton(QStringLiteral("Return"), this);
    ReturnButton->setGeometry(1496, 20, 90, 25);
    for (VPushButton *b : {SaveDatatoLASButton, SaveDatatoCSVButton, ButtonSaveImage, ReturnButton})
        b->setFont(bold);

    sCoordinates = readoutLabel(this, 10, 51, 340, 17);
    sCoordinates1 = readoutLabel(this, 362, 50, 340, 17);
    sCoordinates2 = readoutLabel(this, 715, 51, 340, 17);
    sCoordinates3 = readoutLabel(this, 1065, 51, 252, 17);
    Figure_Data = trackFigure(this, 10, 71, 340, 795);
    Figure_Data1 = trackFigure(this, 362, 71, 340, 795);
    Figure_Data2 = trackFigure(this, 715, 71, 340, 795);
    Figure_Data3 = trackFigure(this, 1065, 71, 260, 795);
    Figure_Data4 = trackFigure(this, 1335, 71, 260, 795);

    // Handlers, now that the designed values are in place.
    Handlers::on(ReturnButton, &VPushButton::Action, this, &JRWPlotWindow::ReturnButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &JRWPlotWindow::ButtonSaveImage_Action);
    Handlers::on(SaveDatatoCSVButton, &VPushButton::Action, this, &JRWPlotWindow::SaveDatatoCSVButton_Action);
    Handlers::on(SaveDatatoLASButton, &VPushButton::Action, this, &JRWPlotWindow::SaveDatatoLASButton_Action);
    Handlers::on(ShowInterval, &VRadioSet::Action, this, &JRWPlotWindow::ShowInterval_Action);
    // The pay and gas track has no read-out.
    AnalysisReadouts::attach(Figure_Data, sCoordinates);
    AnalysisReadouts::attach(Figure_Data1, sCoordinates1);
    AnalysisReadouts::attach(Figure_Data2, sCoordinates2);
    AnalysisReadouts::attach(Figure_Data3, sCoordinates3);
}

JRWPlotWindow::~JRWPlotWindow() = default;

// On opening, the selector goes back to Well, the resizing helper is set up at the design size,
// and the window is centred horizontally 200 pixels from the top. Intervals 1..5 are enabled when
// LASData(50 + 3k) is above zero; for example, interval 2 checks LASData(56).
void JRWPlotWindow::Event_Open()
{
    // Start-up creates this window with NoSIM at 100: nothing to set up then.
    if (GlobalData_LAS.NoSIM == 100)
        return;
    // "Well" is selected without redrawing: opening draws nothing.
    ShowInterval->member(0)->setChecked(true);
    RubberViews1.init(this, DesignWidth, DesignHeight);
    // Without a primary screen the window stays where it was.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(static_cast<int>((screen->geometry().width() - width()) * 0.5), 200);
    setWindowTitle(QStringLiteral("  JRW Plots"));
    for (int k = 1; k <= 5; ++k)
        ShowInterval->setMemberEnabled(k, GlobalData_LAS.LASData(50 + 3 * k) > 0);
}

// The same activation steps as the other analysis plot windows: well name, interval buttons, and a
// pending return to a main-window field.
void JRWPlotWindow::Event_Activate() { PlotWindowActivation::run(WellName, ShowInterval); }

// Resizing is left to the helper set up in Event_Open.
void JRWPlotWindow::Event_Resized() { RubberViews1.resize(); }

// A closed window is not brought back; otherwise it is shown, raised and activated from code.
void JRWPlotWindow::showFromCode()
{
    if (isClosed())
        return;
    showAndRaise();
    activateFromCode();
}

// All five tracks are rebuilt from the shared range, so a range changed anywhere in GlobalData_LAS
// shows on the next call.
void JRWPlotWindow::LogPlots()
{
    ResultsTracks::build({Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3, Figure_Data4},
                         firstRow(GlobalData_LAS.PlotTopJRW), lastRow(GlobalData_LAS.PlotBottomJRW));
}

// The main analysis window takes this window's place.
void JRWPlotWindow::ReturnButton_Action()
{
    hide();
    Windows::ref<VXLogAnalysis>()->showAndRaise();
}

void JRWPlotWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this, 0, QStringLiteral("VX JRWPlot WindowCapture.png"));
}

void JRWPlotWindow::SaveDatatoCSVButton_Action() { SaveJRWDataCSV(); }

void JRWPlotWindow::SaveDatatoLASButton_Action() { SaveJRWDataLAS(); }

// index is the selected member: 0 (Well) reads LASData(30) and LASData(31), and interval 2 reads
// LASData(34) and LASData(35). The range is stored in the shared data before redrawing, so the
// exports use it too.
void JRWPlotWindow::ShowInterval_Action(int index)
{
    GlobalData_LAS.PlotTopJRW = GlobalData_LAS.LASData(30 + 2 * index);
    GlobalData_LAS.PlotBottomJRW = GlobalData_LAS.LASData(31 + 2 * index);
    LogPlots();
}

void JRWPlotWindow::SaveJRWDataCSV() { exportResults(Format::Csv); }

void JRWPlotWindow::SaveJRWDataLAS() { exportResults(Format::Las); }

// The window is hidden while the save dialog is up and shown again whatever the answer; a
// cancelled dialog gives an empty path and ends the export. The suggested name strips the well
// name, so a well "A-1" gives "... Results A_1.csv".
void JRWPlotWindow::exportResults(Format format)
{
    const bool csv = format == Format::Csv;
    hide();
    const QString path = Interaction::instance().saveFile(
        QString(), QString(),
        ResultFileText::defaultName(QStringLiteral("Varnex JRW Results "), WellName->text(),
                                    csv ? QStringLiteral(".csv") : QStringLiteral(".LAS")),
        csv ? QStringLiteral("csv (*.csv)") : QStringLiteral("LAS (*.LAS)"));
    showFromCode();
    if (path.isEmpty())
        return;

    PleaseWait::Shown wait(QStringLiteral("Saving JRW Results....."));
    // The export's own results: what the plots show stays as it is.
    ResultsRows rows;
    const QString refused = ResultsRecompute::run(rows);
    // A non-empty text means the recompute refused. The wait window is hidden before the message
    // is shown, and nothing is written.
    if (!refused.isEmpty()) {
        if (PleaseWait *w = Windows::existing<PleaseWait>())
            w->hide();
        Interaction::instance().messageBox(refused);
        return;
    }
    const auto &las = GlobalData_LAS;
    // The rows point at the loaded log data and take the same whole-row range as the plots.
    rows.log = &las.LASLogData;
    rows.first = firstRow(las.PlotTopJRW);
    rows.last = lastRow(las.PlotBottomJRW);

    QString error;
    bool written = false;
    if (csv) {
        written = ResultsCsvWriter::write(path, rows, WellName->text(), &error);
    } else {
        const VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
        // The LAS header takes the first log unit (empty when no units are loaded) and the main
        // window's well, field and location texts.
        const ResultsLasWriter::Header header{las.LogUnits.size() > 0 ? las.LogUnits(0) : QString(),
                                              main->TextWellName->text(), main->TextFieldName->text(),
                                              main->TextLocation->text()};
        written = ResultsLasWriter::write(path, rows, header, &error);
    }
    // A failed write is raised as a failure that carries the writer's message, rather than
    // returned; by then the window is already visible again.
    if (!written)
        throw VFailure(VFailure::Kind::Other, ("results file not written: " + error).toStdString());
}
