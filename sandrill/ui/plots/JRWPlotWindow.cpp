/*
 * Builds the results plot window from the shared AnalysisPlotForm parts and connects its buttons
 * and interval choice to the handlers below. Drawing goes through TracksWhenShown: LogPlots hands
 * it a build step, which reads the global row range and results when it runs. The interval buttons
 * write PlotTopJRW and PlotBottomJRW from the LAS slots and replot. Both exports read that same
 * range. An export checks that there are rows, hides the window during the save dialog, recomputes
 * results into its own ResultsRows under a wait window, then writes CSV or LAS.
 */
#include "sandrill/ui/plots/JRWPlotWindow.h"

#include "platform/core/Handlers.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/plots/AnalysisPlotForm.h"
#include "sandrill/ui/plots/AnalysisReadouts.h"
#include "sandrill/ui/plots/PlotWindowActivation.h"
#include "sandrill/core/export/ExportRows.h"
#include "sandrill/core/export/ResultFileText.h"
#include "sandrill/core/export/FileSaveMessage.h"
#include "sandrill/core/export/ResultsCsvWriter.h"
#include "sandrill/core/export/ResultsLasWriter.h"
#include "sandrill/core/export/ResultsRecompute.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/ResultsTracks.h"
#include "sandrill/ui/plots/TracksWhenShown.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

namespace sandrill {

namespace {

// The rows of a stored range: from the first whole row up to the last whole
// row not past the stored bottom.
std::int64_t firstRow(double v) { return static_cast<std::int64_t>(std::trunc(v)); }
// firstRow truncates toward zero and lastRow floors, so they differ only below zero. 10.6 gives 10
// for both, while -0.5 gives first 0 and last -1.
std::int64_t lastRow(double v) { return static_cast<std::int64_t>(std::floor(v)); }

} // namespace

JRWPlotWindow::JRWPlotWindow(QWidget *parent) : VWindow(parent), m_tracks(new TracksWhenShown(this))
{
    const QFont bold = AnalysisPlotForm::setUpWindow(this, QStringLiteral("JRWPlotWindow"),
                                                     QStringLiteral("  JRW Plots"), DesignWidth, DesignHeight);

    WellName = AnalysisPlotForm::wellNameLabel(this, bold);
    SaveDatatoLASButton = new VPushButton(QStringLiteral("Export JRW Results to LAS"), this);
    SaveDatatoLASButton->setGeometry(414, 21, 174, 24);

    // The button positions are form x values; intervalChoice subtracts left, so "Well" at 728 sits
    // at 728 - 602 = 126 inside the group.
    const auto interval = AnalysisPlotForm::intervalChoice(this, bold, 602, {728, 783, 827, 871, 915, 959});
    ShowIntervalBox = interval.box;
    LabelGRCl1 = interval.caption;
    ShowInterval = interval.buttons;

    SaveDatatoCSVButton = new VPushButton(QStringLiteral("Export JRW Results to CSV"), this);
    SaveDatatoCSVButton->setGeometry(1020, 20, 174, 24);
    ButtonSaveImage = new VPushButton(QStringLiteral("Capture Screen"), this);
    ButtonSaveImage->setGeometry(1278, 20, 115, 25);
    ReturnButton = new VPushButton(QStringLiteral("Return"), this);
    ReturnButton->setGeometry(1496, 20, 90, 25);
    // The four buttons take the bold font that setUpWindow returned.
    for (VPushButton *b : {SaveDatatoLASButton, SaveDatatoCSVButton, ButtonSaveImage, ReturnButton})
        b->setFont(bold);

    // Each read-out shares its track's x: 10, 362 and 715 with width 340. The fourth is 252 wide
    // over a 260-wide track at 1065.
    sCoordinates = AnalysisPlotForm::readoutLabel(this, 10, 51, 340, 17);
    sCoordinates1 = AnalysisPlotForm::readoutLabel(this, 362, 50, 340, 17);
    sCoordinates2 = AnalysisPlotForm::readoutLabel(this, 715, 51, 340, 17);
    sCoordinates3 = AnalysisPlotForm::readoutLabel(this, 1065, 51, 252, 17);
    Figure_Data = AnalysisPlotForm::trackFigure(this, 10, 71, 340, 795);
    Figure_Data1 = AnalysisPlotForm::trackFigure(this, 362, 71, 340, 795);
    Figure_Data2 = AnalysisPlotForm::trackFigure(this, 715, 71, 340, 795);
    Figure_Data3 = AnalysisPlotForm::trackFigure(this, 1065, 71, 260, 795);
    Figure_Data4 = AnalysisPlotForm::trackFigure(this, 1335, 71, 260, 795);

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

// Hidden by design while PlotsKeptOffScreen is active, so an action that hides the window at its
// end does not flash it first.
bool JRWPlotWindow::designedVisible() const { return !PlotsKeptOffScreen::active(); }

void JRWPlotWindow::Event_Open()
{
    // Start-up creates this window with NoSIM at 100: nothing to set up then.
    if (GlobalData_LAS.NoSIM == 100)
        return;
    // "Well" is selected without redrawing: opening draws nothing.
    ShowInterval->member(0)->setChecked(true);
    AnalysisPlotForm::placeOnOpen(this, RubberViews1, DesignWidth, DesignHeight, QStringLiteral("  JRW Plots"));
    // intervalChoice leaves every button but "Well" disabled; enableIntervals is the step that can
    // enable the others.
    PlotWindowActivation::enableIntervals(ShowInterval);
}

// Activation passes the well-name label and the interval set to the shared PlotWindowActivation
// steps.
void JRWPlotWindow::Event_Activate() { PlotWindowActivation::run(WellName, ShowInterval); }

void JRWPlotWindow::Event_Resized() { RubberViews1.resize(); }

void JRWPlotWindow::showFromCode() { AnalysisPlotForm::showFromCode(this, *m_tracks); }

// The lambda captures this and reads the globals only when m_tracks runs it. A range changed
// before the window shows is therefore the one drawn.
void JRWPlotWindow::LogPlots()
{
    // The rows are read when the tracks are built.
    m_tracks->request([this] {
        // Only a run that finished on the log loaded now has results: where
        // none did (a log not yet analysed, a run that stopped) there is
        // nothing to draw, and nothing failed.
        if (!LogAnalysisEngine::shared().resultsOfLoadedLog()) {
            // All five figures are cleared but only four read-outs, since the fifth track has
            // none.
            AnalysisPlotForm::emptyTracks({Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3, Figure_Data4},
                                          {sCoordinates, sCoordinates1, sCoordinates2, sCoordinates3});
            return;
        }
        // The stored range is turned into whole rows the same way the export does, so plots and
        // files cover the same rows.
        ResultsTracks::build({Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3, Figure_Data4},
                             firstRow(GlobalData_LAS.PlotTopJRW), lastRow(GlobalData_LAS.PlotBottomJRW));
    });
}

void JRWPlotWindow::emptyPlots()
{
    m_tracks->drop();
    AnalysisPlotForm::emptyTracks({Figure_Data, Figure_Data1, Figure_Data2, Figure_Data3, Figure_Data4},
                                  {sCoordinates, sCoordinates1, sCoordinates2, sCoordinates3});
}

void JRWPlotWindow::ReturnButton_Action() { AnalysisPlotForm::returnToMainWindow(this); }

void JRWPlotWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

void JRWPlotWindow::SaveDatatoCSVButton_Action() { SaveJRWDataCSV(); }

void JRWPlotWindow::SaveDatatoLASButton_Action() { SaveJRWDataLAS(); }

void JRWPlotWindow::ShowInterval_Action(int index)
{
    // Index 0 is "Well", so the button with index k reads the slots of k + 1. Button "3" has index
    // 3 and reads topRow(4) and bottomRow(4).
    GlobalData_LAS.PlotTopJRW = GlobalData_LAS.LASData(LASSlot::topRow(index + 1));
    GlobalData_LAS.PlotBottomJRW = GlobalData_LAS.LASData(LASSlot::bottomRow(index + 1));
    LogPlots();
}

void JRWPlotWindow::SaveJRWDataCSV() { exportResults(Format::Csv); }

void JRWPlotWindow::SaveJRWDataLAS() { exportResults(Format::Las); }

void JRWPlotWindow::exportResults(Format format)
{
    // Said before the save dialog: no file name is asked for a file that
    // would hold no row.
    if (const QString none = ExportRows::missing(ExportRows::Kind::Analysis); !none.isEmpty()) {
        Interaction::instance().messageBox(none, Interaction::Ok);
        return;
    }
    const bool csv = format == Format::Csv;
    // The window hides during the save dialog and comes back through showFromCode afterwards.
    // showFromCode does nothing for a closed window or one kept off screen.
    hide();
    const QString path = Interaction::instance().saveFile(
        QString(), QString(),
        ResultFileText::defaultName(QStringLiteral("Varnex JRW Results "), WellName->text(),
                                    csv ? QStringLiteral(".csv") : QStringLiteral(".LAS")),
        csv ? QStringLiteral("csv (*.csv)") : QStringLiteral("LAS (*.LAS)"));
    // It comes back whether or not a file was chosen; an empty path then ends the export with
    // nothing written.
    showFromCode();
    if (path.isEmpty())
        return;

    QString error;
    bool written = false;
    {
        // The wait window stays up for this block only. On a refusal it is hidden by hand, because
        // the message box runs while `wait` is still in scope.
        PleaseWait::Shown wait(QStringLiteral("Saving JRW Results....."));
        // The export's own results: what the plots show stays as it is.
        ResultsRows rows;
        // A non-empty text means the recompute refused. The export returns with `written` still
        // false, and that return also skips the save-failure message.
        const QString refused = ResultsRecompute::run(rows);
        if (!refused.isEmpty()) {
            if (PleaseWait *w = Windows::existing<PleaseWait>())
                w->hide();
            Interaction::instance().messageBox(refused);
            return;
        }
        const auto &las = GlobalData_LAS;
        // rows points at the global log data; first and last use the same conversions as LogPlots.
        rows.log = &las.LASLogData;
        rows.first = firstRow(las.PlotTopJRW);
        rows.last = lastRow(las.PlotBottomJRW);

        if (csv) {
            written = ResultsCsvWriter::write(path, rows, WellName->text(), &error);
        } else {
            const VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
            // An empty units list gives an empty first unit. Well, field and location come from
            // the main window's fields at the time of the write.
            const ResultsLasWriter::Header header{las.LogUnits.size() > 0 ? las.LogUnits(0) : QString(),
                                                  main->TextWellName->text(), main->TextFieldName->text(),
                                                  main->TextLocation->text()};
            written = ResultsLasWriter::write(path, rows, header, &error);
        }
    }
    // A failed write is the file's fault, not the analysis's; the earlier file stays.
    if (!written)
        Interaction::instance().messageBox(FileSaveMessage::text(error), Interaction::Ok);
}

} // namespace sandrill
