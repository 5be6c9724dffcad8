/*
 * Drives the pre-analysis plot window: three depth tracks of shale volume, porosity and apparent
 * Rw for the loaded log, fourteen curve check boxes, an interval choice and CSV and image export.
 * Every redraw goes through the main window's Run_PreJRW, which calls back drawPreAnalysis. The
 * interval buttons, every check box and drawHandedOver all start it, using the rows held in
 * GlobalData_LAS.PlotTopPre..PlotBottomPre. Two shared globals steer the flow: NoSIM at 1 silences
 * the check boxes' handler while they are set up, and JRWFirstTime 1 marks a first run, which only
 * sets up the boxes and selects interval 0 so that the interval action does the drawing.
 * m_setUpFor records the assignments and the log the boxes were last set up for, and track
 * building is handed to m_tracks as a request.
 */
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/ui/VCheckBox.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/AnalysisPlotForm.h"
#include "sandrill/ui/plots/AnalysisReadouts.h"
#include "sandrill/ui/plots/PlotWindowActivation.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/core/export/ExportRows.h"
#include "sandrill/core/export/FileSaveMessage.h"
#include "sandrill/core/export/PreAnalysisCsvWriter.h"
#include "sandrill/ui/plots/PreAnalysisTracks.h"
#include "sandrill/core/export/ResultFileText.h"
#include "sandrill/ui/plots/TracksWhenShown.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <cmath>
#include <utility>

namespace sandrill {

namespace {

// Truncates toward zero, so 12.9 gives row 12 and -0.5 gives row 0; depth rows are held as doubles
// in PlotTopPre and PlotBottomPre.
std::int64_t rowOf(double v) { return static_cast<std::int64_t>(std::trunc(v)); }

} // namespace

PreJRWPlotWindow::PreJRWPlotWindow(QWidget *parent) : VWindow(parent), m_tracks(new TracksWhenShown(this))
{
    const QFont bold = AnalysisPlotForm::setUpWindow(this, QStringLiteral("PreJRWPlotWindow"),
                                                     QStringLiteral("  PreJRW Plots"), DesignWidth, DesignHeight);

    WellName = AnalysisPlotForm::wellNameLabel(this, bold);

    const auto interval = AnalysisPlotForm::intervalChoice(this, bold, 478, {604, 658, 702, 746, 790, 834});
    ShowIntervalBox = interval.box;
    LabelGRCl1 = interval.caption;
    ShowInterval = interval.buttons;

    SaveDatatoCSVButton = new VPushButton(QStringLiteral("Export preJRW Data to CSV"), this);
    SaveDatatoCSVButton->setGeometry(891, 20, 174, 24);
    ButtonSaveImage = new VPushButton(QStringLiteral("Capture Screen"), this);
    ButtonSaveImage->setGeometry(1091, 20, 115, 25);
    ReturnButton = new VPushButton(QStringLiteral("Return"), this);
    ReturnButton->setGeometry(1240, 20, 90, 25);
    for (VPushButton *b : {SaveDatatoCSVButton, ButtonSaveImage, ReturnButton})
        b->setFont(bold);

    sCoordinates = AnalysisPlotForm::readoutLabel(this, 10, 66, 440, 17);
    sCoordinates1 = AnalysisPlotForm::readoutLabel(this, 456, 66, 440, 17);
    sCoordinates2 = AnalysisPlotForm::readoutLabel(this, 903, 66, 440, 17);
    Figure_Data = AnalysisPlotForm::trackFigure(this, 10, 87, 440, 737);
    Figure_Data1 = AnalysisPlotForm::trackFigure(this, 456, 87, 440, 737);
    Figure_Data2 = AnalysisPlotForm::trackFigure(this, 903, 87, 440, 737);

    ShowVshBox = new QGroupBox(this);
    ShowVshBox->setGeometry(57, 826, 347, 40);
    ShowPHID_N_SBox = new QGroupBox(this);
    ShowPHID_N_SBox->setGeometry(497, 826, 359, 40);
    ShowRWABox = new QGroupBox(this);
    ShowRWABox->setGeometry(932, 826, 374, 40);
    // Geometry is given in window coordinates and shifted into the group box; Vsh-GR at left 65 in
    // ShowVshBox at (57, 826) lands at (8, 14). Boxes start unticked and disabled until
    // setUpCheckBoxes enables the ones whose curve is available.
    auto box = [&](QGroupBox *group, const char *caption, int left, int width) {
        auto *c = new VCheckBox(QString::fromLatin1(caption), group);
        c->setGeometry(left - group->x(), 840 - group->y(), width, 20);
        QFont boxFont = bold;
        boxFont.setPixelSize(10); // captions fit their designed widths
        c->setFont(boxFont);
        c->setChecked(false);
        c->setEnabled(false);
        return c;
    };
    CheckBoxVshg = box(ShowVshBox, "Vsh-GR", 65, 77);
    CheckBoxVshc = box(ShowVshBox, "Vsh-Clav", 147, 77);
    CheckBoxVshx = box(ShowVshBox, "Vsh-ND", 230, 77);
    CheckBoxVshs = box(ShowVshBox, "Vsh-SP", 312, 77);
    CheckBoxPHID = box(ShowPHID_N_SBox, "PHID", 505, 58);
    CheckBoxPHIN = box(ShowPHID_N_SBox, "PHIN", 575, 55);
    CheckBoxPHIS = box(ShowPHID_N_SBox, "PHIS", 642, 54);
    CheckBoxPHIND = box(ShowPHID_N_SBox, "PHI_N-D", 708, 70);
    CheckBoxPHIT = box(ShowPHID_N_SBox, "T-PHI", 790, 57);
    CheckBoxRWAd = box(ShowRWABox, "Rwa_D", 946, 58);
    CheckBoxRWAn = box(ShowRWABox, "Rwa_N", 1012, 63);
    CheckBoxRWAs = box(ShowRWABox, "Rwa_S", 1081, 63);
    CheckBoxRWAnd = box(ShowRWABox, "Rwa_ND", 1151, 70);
    CheckBoxRWAt = box(ShowRWABox, "Rwa_T", 1235, 57);

    // Handlers, now that the designed values are in place.
    Handlers::on(ReturnButton, &VPushButton::Action, this, &PreJRWPlotWindow::ReturnButton_Action);
    Handlers::on(ButtonSaveImage, &VPushButton::Action, this, &PreJRWPlotWindow::ButtonSaveImage_Action);
    Handlers::on(SaveDatatoCSVButton, &VPushButton::Action, this, &PreJRWPlotWindow::SaveDatatoCSVButton_Action);
    Handlers::on(ShowInterval, &VRadioSet::Action, this, &PreJRWPlotWindow::ShowInterval_Action);
    // All fourteen boxes share one handler, which redraws the current rows; the loop must stay
    // within 0..PreCurveCount-1, since curveBox throws outside that range.
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c)
        Handlers::on(curveBox(c), &VCheckBox::Action, this, &PreJRWPlotWindow::CheckBoxPHID_Action);
    AnalysisReadouts::attach(Figure_Data, sCoordinates);
    AnalysisReadouts::attach(Figure_Data1, sCoordinates1);
    AnalysisReadouts::attach(Figure_Data2, sCoordinates2);
}

PreJRWPlotWindow::~PreJRWPlotWindow() = default;

// Maps a LogAnalysisEngine::PreCurve value to its box; VshND maps to CheckBoxVshx and RwaNMR to
// CheckBoxRWAt. Any other value throws VFailure::outOfBounds with PreCurveCount - 1 as the highest
// index.
VCheckBox *PreJRWPlotWindow::curveBox(int curve) const
{
    using E = LogAnalysisEngine;
    switch (curve) {
    case E::VshGR: return CheckBoxVshg;
    case E::VshClav: return CheckBoxVshc;
    case E::VshSP: return CheckBoxVshs;
    case E::VshND: return CheckBoxVshx;
    case E::PHID: return CheckBoxPHID;
    case E::PHIN: return CheckBoxPHIN;
    case E::PHIS: return CheckBoxPHIS;
    case E::PHIND: return CheckBoxPHIND;
    case E::TPHI: return CheckBoxPHIT;
    case E::RwaD: return CheckBoxRWAd;
    case E::RwaN: return CheckBoxRWAn;
    case E::RwaS: return CheckBoxRWAs;
    case E::RwaND: return CheckBoxRWAnd;
    case E::RwaNMR: return CheckBoxRWAt;
    default: throw VFailure::outOfBounds(curve, E::PreCurveCount - 1);
    }
}

bool PreJRWPlotWindow::designedVisible() const { return !PlotsKeptOffScreen::active(); }

void PreJRWPlotWindow::Event_Open()
{
    // Start-up creates this window with NoSIM at 100: nothing to set up then.
    if (GlobalData_LAS.NoSIM == 100)
        return;
    // A depth column of -99, either in the global data or in the import window's depth field,
    // closes the window instead of setting it up.
    if (GlobalData_LAS.LASData(LASSlot::DepthColumn) == -99
        || NumberText::val(Windows::ref<LASImportWindow>()->TextDepth->text()) == -99) {
        closeWindow();
        return;
    }
    WellName->setText(Windows::ref<VXLogAnalysis>()->TextWellName->text());
    PlotWindowActivation::enableIntervals(ShowInterval);
    AnalysisPlotForm::placeOnOpen(this, RubberViews1, DesignWidth, DesignHeight, QStringLiteral("  PreJRW Plots"));
}

void PreJRWPlotWindow::Event_Activate() { PlotWindowActivation::run(WellName, ShowInterval); }

void PreJRWPlotWindow::Event_Resized() { RubberViews1.resize(); }

void PreJRWPlotWindow::showFromCode() { AnalysisPlotForm::showFromCode(this, *m_tracks); }

// A snapshot of which curves the assignments allow, plus the log data's address and shape;
// std::as_const selects the const data() overload. drawPreAnalysis compares it with m_setUpFor to
// decide whether the boxes need setting up again.
PreJRWPlotWindow::SetUpKey PreJRWPlotWindow::currentKey()
{
    SetUpKey key;
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c)
        key.available[static_cast<std::size_t>(c)] = LogAnalysisEngine::preCurveAvailable(c);
    key.log = std::as_const(GlobalData_LAS.LASLogData).data();
    key.rows = GlobalData_LAS.LASLogData.rows();
    key.cols = GlobalData_LAS.LASLogData.cols();
    return key;
}

void PreJRWPlotWindow::setUpCheckBoxes()
{
    using E = LogAnalysisEngine;
    // Group by group: first the enabled state of every box of the group, then
    // the ticks (the caller holds NoSIM at 1, so the boxes' action does nothing).
    static const std::vector<std::vector<int>> groups = {
        {E::VshGR, E::VshClav}, {E::VshSP},           {E::PHID, E::RwaD},           {E::PHIN, E::RwaN},
        {E::PHIS, E::RwaS},     {E::TPHI, E::RwaNMR}, {E::PHIND, E::VshND, E::RwaND},
    };
    const SetUpKey key = currentKey();
    for (const auto &group : groups) {
        for (int c : group)
            curveBox(c)->setEnabled(key.available[static_cast<std::size_t>(c)]);
        for (int c : group)
            curveBox(c)->setValue(key.available[static_cast<std::size_t>(c)]);
    }
    // Recorded only after every group has been set, so a throw part-way leaves the previous key
    // and the next draw sets up again.
    m_setUpFor = key;
}

std::array<bool, LogAnalysisEngine::PreCurveCount> PreJRWPlotWindow::tickedCurves() const
{
    // Value-initialised to all false, then each entry is filled from its box in PreCurve order,
    // the order PreAnalysisTracks::build indexes.
    std::array<bool, LogAnalysisEngine::PreCurveCount> ticked{};
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c)
        ticked[static_cast<std::size_t>(c)] = curveBox(c)->value();
    return ticked;
}

void PreJRWPlotWindow::emptyPlots()
{
    // Drops what m_tracks holds before the figures are emptied.
    m_tracks->drop();
    AnalysisPlotForm::emptyTracks({Figure_Data, Figure_Data1, Figure_Data2}, {sCoordinates, sCoordinates1, sCoordinates2});
}

void PreJRWPlotWindow::drawPreAnalysis(qint64 first, qint64 last)
{
    auto &las = GlobalData_LAS;
    const bool firstRun = las.JRWFirstTime == 1;
    // While m_setUpFor is still empty it compares unequal to any key, so the first call off a
    // first run also sets up the boxes.
    const bool logChanged = !firstRun && m_setUpFor != currentKey();
    if (firstRun || logChanged) {
        // Holds NoSIM at 1 so that setValue on each box does not re-enter Run_PreJRW through
        // CheckBoxPHID_Action. NoSIM is then set to 0 on a first run and to its earlier value
        // otherwise.
        FlagGuard noSim(las.NoSIM, 1);
        setUpCheckBoxes();
        las.NoSIM = firstRun ? 0 : noSim.before();
    }

    if (firstRun) {
        // The first run ends on the whole zone, whose interval action draws
        // those rows and shows the window: the tracks are built there, once.
        FlagGuard firstTime(las.JRWFirstTime, -1);
        // Selecting member 0 fires ShowInterval_Action, which calls Run_PreJRW and so re-enters
        // this method with JRWFirstTime no longer 1; that nested call draws the whole zone.
        ShowInterval->select(0);
        return;
    }

    // first and last are captured by value, and both the curve computation and the read of the
    // ticked boxes happen when the request runs, not now.
    m_tracks->request([this, first, last] {
        const auto &curves = LogAnalysisEngine::shared().computePreAnalysis(first, last);
        PreAnalysisTracks::build({Figure_Data, Figure_Data1, Figure_Data2}, tickedCurves(), curves, first, last);
    });
    // With NoSIM 0 the window is shown. Under drawHandedOver (m_inPlace) a visible window only
    // runs its activate steps and is not brought to the front. Any other NoSIM hides it.
    if (las.NoSIM == 0) {
        if (m_inPlace && isVisible())
            activateFromCode();
        else
            showFromCode();
    } else {
        hide();
    }
}

void PreJRWPlotWindow::drawHandedOver()
{
    if (isClosed() || !isVisible())
        return;
    auto &las = GlobalData_LAS;
    // A JRWFirstTime of 0 becomes 1 so that this draw takes the first-run path and sets up the
    // boxes; other values are left as they are.
    if (las.JRWFirstTime == 0)
        las.JRWFirstTime = 1;
    // Restores m_inPlace when the scope ends, also when Run_PreJRW throws.
    const QScopedValueRollback<bool> inPlace(m_inPlace, true);
    Windows::ref<VXLogAnalysis>()->Run_PreJRW(rowOf(las.PlotTopPre), rowOf(las.PlotBottomPre));
}

void PreJRWPlotWindow::ReturnButton_Action() { AnalysisPlotForm::returnToMainWindow(this); }

void PreJRWPlotWindow::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

void PreJRWPlotWindow::SaveDatatoCSVButton_Action()
{
    SavepreJRWData(rowOf(GlobalData_LAS.PlotTopPre), rowOf(GlobalData_LAS.PlotBottomPre));
}

void PreJRWPlotWindow::ShowInterval_Action(int index)
{
    // The radio index is offset by one into the LAS slots: member 0, the whole zone, reads
    // topRow(1) and bottomRow(1).
    GlobalData_LAS.PlotTopPre = GlobalData_LAS.LASData(LASSlot::topRow(index + 1));
    GlobalData_LAS.PlotBottomPre = GlobalData_LAS.LASData(LASSlot::bottomRow(index + 1));
    Windows::ref<VXLogAnalysis>()->Run_PreJRW(rowOf(GlobalData_LAS.PlotTopPre), rowOf(GlobalData_LAS.PlotBottomPre));
}

void PreJRWPlotWindow::CheckBoxPHID_Action()
{
    // NoSIM is 1 while setUpCheckBoxes ticks the boxes, so those changes trigger no redraw.
    if (GlobalData_LAS.NoSIM == 1)
        return;
    Windows::ref<VXLogAnalysis>()->Run_PreJRW(rowOf(GlobalData_LAS.PlotTopPre), rowOf(GlobalData_LAS.PlotBottomPre));
}

void PreJRWPlotWindow::SavepreJRWData(qint64 top, qint64 bottom)
{
    // Said before the save dialog, as the results exports do. The curves are
    // the log's own: a run that stopped takes nothing from them.
    if (const QString none = ExportRows::missing(ExportRows::Kind::PreAnalysis); !none.isEmpty()) {
        Interaction::instance().messageBox(none, Interaction::Ok);
        return;
    }
    // The parameters and assignments in force now; the curves are computed
    // afresh while the file is written.
    const auto input = PreAnalysisCsvWriter::Input::fromGlobals(WellName->text(), top, bottom);

    // Hidden while the save dialog is open; showFromCode brings it back whether or not a path was
    // chosen.
    hide();
    const QString path = Interaction::instance().saveFile(
        QString(), QString(), ResultFileText::defaultName(QStringLiteral("Varnex preJRW Data "), WellName->text(),
                                                          QStringLiteral(".csv")),
        QStringLiteral("csv (*.csv)"));
    showFromCode();
    if (path.isEmpty())
        return;

    QString error;
    bool written = false;
    {
        // The wait notice lives only for the write, so it is gone before any error message
        // appears.
        PleaseWait::Shown wait(QStringLiteral("Saving preJRW Data....."));
        written = PreAnalysisCsvWriter::write(path, input, &error);
    }
    if (!written)
        Interaction::instance().messageBox(FileSaveMessage::text(error), Interaction::Ok);
}

} // namespace sandrill
