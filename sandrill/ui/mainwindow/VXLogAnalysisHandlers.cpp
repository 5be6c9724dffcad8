// The main window's handlers: every edit is stored in the data model at once;
// a parameter or Rw edit then refreshes the open plot windows and re-runs the
// analysis; the toolbar and the buttons navigate and reach the tools database.
// Flow and field codes: docs/mainwindow.md.

#include "sandrill/ui/app/VXLogAnalysis.h"

#include "platform/core/FlagGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/ResultsGrid.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/core/intervals/IntervalRowSearch.h"
#include "sandrill/core/parameters/ParameterFields.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/mainwindow/PressureWindowLink.h"
#include "sandrill/ui/mainwindow/ProgramEnd.h"
#include "sandrill/core/parameters/RwEstimate.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/ui/models/LogModelActions.h"
#include "sandrill/ui/models/ToolsDatabase.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/PlotPictures.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QLabel>

#include <cmath>
#include <optional>

namespace sandrill {

namespace {

using Links = PlotWindowLinks;
using PlotWin = PlotWindowLinks::Window;

auto &las() { return GlobalData_LAS; }
auto &va() { return GlobalData_VX_LogAnalysis; }

// A field's number as typed; none for a number beyond the range of a double,
// which leaves the field's text and the model's value as they are.
std::optional<double> numberOf(const VTextField *field) { return NumberText::typed(field->text()); }

std::int64_t wholeRow(double row) { return static_cast<std::int64_t>(std::trunc(row)); }

void message(const QString &text) { Interaction::instance().messageBox(text, Interaction::Ok); }

// What the engineer typed shows in the field before the refreshes and the run
// it starts keep the event loop busy.
void showTyped(QWidget *field)
{
    if (field->hasFocus())
        WindowPaint::control(field);
}

void runPreAnalysisForPlotRange(VXLogAnalysis &w)
{
    w.Run_PreJRW(wholeRow(las().PlotTopPre), wholeRow(las().PlotBottomPre));
}

// A numeric parameter field: store unless below its floor; then, unless code
// is filling the window, refresh the plot windows that draw from the value
// and run the analysis.
void parameterEdited(VXLogAnalysis &w, const char *fieldName)
{
    const ParameterFields::Field *field = ParameterFields::find(QLatin1String(fieldName));
    auto *control = w.findChild<VTextField *>(QLatin1String(fieldName));
    if (!field || !control)
        throw VFailure(VFailure::Kind::NilObject, std::string("no parameter field ") + fieldName);

    const PlotPictures pictures;
    const auto value = ParameterFields::accepted(*field, control->text());
    if (!value)
        return;
    field->store(*value);
    if (las().NoSIM == -11)
        return;
    showTyped(control);

    using Seq = ParameterFields::Sequence;
    switch (field->sequence) {
    case Seq::PreAnalysisRefresh: {
        FlagGuard returnMod(las().ReturnMod, field->code);
        if (Links::isVisible(PlotWin::PreAnalysis))
            runPreAnalysisForPlotRange(w);
        las().ReturnMod = 0;
        va().MainRun = -2;
        w.run_LogAnalysis();
        break;
    }
    case Seq::PreAnalysisAndLogRefresh: {
        FlagGuard returnMod(las().ReturnMod, field->code);
        if (Links::isVisible(PlotWin::PreAnalysis))
            runPreAnalysisForPlotRange(w);
        // The pre-analysis window's activation has taken the code.
        las().ReturnMod = field->code;
        if (Links::isVisible(PlotWin::LogPlot))
            Links::redrawLogPlots();
        las().ReturnMod = 0;
        va().MainRun = -2;
        w.run_LogAnalysis();
        break;
    }
    case Seq::RunUnderCode: {
        FlagGuard returnMod(las().ReturnMod, field->code);
        va().MainRun = -2;
        w.run_LogAnalysis();
        las().ReturnMod = 0;
        break;
    }
    case Seq::RunOnly:
        va().MainRun = -2;
        w.run_LogAnalysis();
        break;
    }
}

void estimateRwFromLogs(VXLogAnalysis &w)
{
    const auto rw =
        RwEstimate::fromLogs(va().LA_NeutronW, va().LA_DensityW, va().LA_Ro, va().LA_WaterA, va().LA_WaterM);
    if (!rw)
        return;
    va().LA_RWLog = *rw;
    w.TextRwLog->setText(RwEstimate::shown(*rw));
}

void estimateRwFromSalinity(VXLogAnalysis &w)
{
    const auto rw = RwEstimate::fromSalinity(va().LATempF, va().LA_NACL);
    if (!rw)
        return;
    va().LA_RWSal = *rw;
    w.TextRwSalinity->setText(RwEstimate::shown(*rw));
}

// Selects evaluation column k in the open plot windows. The code goes back
// into ReturnMod before each window, since a window's activation takes it.
void selectIntervalInPlots(int k, int code)
{
    const int member = k - 1;
    FlagGuard returnMod(las().ReturnMod, code);
    if (Links::isVisible(PlotWin::PreAnalysis))
        Links::selectInterval(PlotWin::PreAnalysis, member);
    las().ReturnMod = code;
    if (Links::isVisible(PlotWin::LogPlot))
        Links::selectInterval(PlotWin::LogPlot, member);
    las().ReturnMod = code;
    if (Links::isVisible(PlotWin::Results))
        Links::selectInterval(PlotWin::Results, member);
    las().ReturnMod = 0;
}

void intervalTopEdited(VXLogAnalysis &w, int k)
{
    const PlotPictures pictures;
    VTextField *top = w.textTop(k);
    if (top->text().isEmpty())
        top->setText(QStringLiteral("0"));
    const auto typed = numberOf(top);
    if (!typed)
        return;
    va().LA_Top(k) = *typed;
    las().LASData(LASSlot::topDepth(k)) = *typed;
    if (!IntervalRowSearch::findTop(k))
        return;
    if (las().NoSIM == -11)
        return;
    const auto bottom = numberOf(w.textBot(k));
    if (!bottom || *bottom <= *typed)
        return;
    showTyped(top);
    selectIntervalInPlots(k, ParameterFields::topCode(k));
}

void intervalBottomEdited(VXLogAnalysis &w, int k)
{
    const PlotPictures pictures;
    VTextField *bottom = w.textBot(k);
    const auto typed = numberOf(bottom);
    if (!typed)
        return;
    va().LA_Bot(k) = *typed;
    las().LASData(LASSlot::bottomDepth(k)) = *typed;
    if (!IntervalRowSearch::findBottom(k))
        return;
    if (las().NoSIM == -11)
        return;
    const auto rw = numberOf(w.textRW(k));
    if (!rw || *rw <= 0)
        return;
    const auto top = numberOf(w.textTop(k));
    if (!top || *typed <= *top)
        return;
    showTyped(bottom);
    selectIntervalInPlots(k, ParameterFields::bottomCode(k));
}

void rwEdited(VXLogAnalysis &w, int k)
{
    const PlotPictures pictures;
    const auto rw = numberOf(w.textRW(k));
    if (!rw || !(*rw > 0))
        return;
    va().LA_RW(k) = *rw;
    if (las().NoSIM == -11)
        return;
    showTyped(w.textRW(k));
    va().MainRun = -2;
    w.run_LogAnalysis();
    const auto top = numberOf(w.textTop(k));
    const auto bottom = numberOf(w.textBot(k));
    if (!top || !bottom || !(*top < *bottom))
        return;
    selectIntervalInPlots(k, ParameterFields::rwCode(k));
}

// Clear button n: intervals n..5 (columns n + 1..6) emptied, then one run.
void clearIntervalsFrom(VXLogAnalysis &w, int n)
{
    for (int k = n + 1; k <= 6; ++k)
        w.textBot(k)->setText(QString());
    for (int k = n + 1; k <= 6; ++k)
        w.textTop(k)->setText(QStringLiteral("0"));
    for (int k = n + 1; k <= 6; ++k)
        w.textRW(k)->setText(QString());
    las().LASData(LASSlot::ColumnsInUse) = n;
    // The Rw handlers ignore an empty text: the cleared columns drop out here.
    va().LA_RW.redim(n);
    va().LA_RW.redim(6);
    va().MainRun = -1;
    w.run_LogAnalysis();
    va().MainRun = 0;
}

// Jorwick and Pre-JRW with no log loaded (before an import, after Clear Data,
// after a model saved without its log) say so rather than do nothing.
bool saidNoLogLoaded()
{
    if (las().LASData(LASSlot::CurveCount) > 0)
        return false;
    message(QStringLiteral("No log is loaded: import a log under Load Log Data, assign its curves and press "
                           "Continue, or load a model saved with its log."));
    return true;
}

// Jorwick and Pre-JRW on a log imported and not handed over: no curve to
// compute from until Continue, which they say, as the analysis exports do.
bool saidNotHandedOver()
{
    if (LogAnalysisEngine::curvesHandedOver())
        return false;
    message(QString::fromLatin1(LogAnalysisEngine::MsgNotHandedOver));
    return true;
}

// A run that stops leaves no results in force (the engine has forgotten
// them): neither the grid nor the results window shows those of the run or
// the log before.
void showNoResults(VXLogAnalysis &w)
{
    ResultsGrid::reset(w.RunLogResultsListbox);
    Links::dropResults();
}

void showHelpPage(double page)
{
    GlobalData_Main.HelpWindowIndex = page;
    HelpWindow *help = Windows::ref<HelpWindow>();
    help->showAndRaise();
    // The page is built on activation; have it now, not when the window
    // system gets round to it.
    help->activateFromCode();
}

} // namespace

// ---------------------------------------------------------------------------
// Window events
// ---------------------------------------------------------------------------

void VXLogAnalysis::Event_Close()
{
    // Closing the main window ends the program in every case; a database that
    // does not close cleanly is reported first.
    QString error;
    try {
        error = ToolsDatabase::closeForExit();
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown failure");
    }
    if (!error.isEmpty()) {
        try {
            message(QStringLiteral("The Varnex Tools Database could not be closed cleanly. ERROR: ") + error);
        } catch (...) {
        }
    }
    ProgramEnd::request();
}

// ---------------------------------------------------------------------------
// Toolbar and unit popup
// ---------------------------------------------------------------------------

void VXLogAnalysis::MainToolbar_Action(const QString &itemName)
{
    auto &db = Global_dBase;

    if (itemName == QLatin1String("ExitProg")) {
        closeWindow();
        return;
    }
    if (itemName == QLatin1String("SaveModel")) {
        if (LogModelActions::saidNothingToSave())
            return;
        if (!ToolsDatabase::openedForRequest())
            return;
        SaveModel();
        return;
    }
    if (itemName == QLatin1String("LoadModel")) {
        db.changedb = 2;
        if (!ToolsDatabase::openedForRequest())
            return;
        LoadModel();
        return;
    }
    if (itemName == QLatin1String("LAS_Analysis")) {
        hide();
        LASImportWindow *import = Windows::ref<LASImportWindow>();
        import->showAndRaise();
        if (las().LASData(LASSlot::CurveCount) > 0) {
            import->SaveDatatoCSVButton->setVisible(true);
            import->WellName->setText(TextWellName->text());
        } else {
            import->SaveDatatoCSVButton->setVisible(false);
        }
        return;
    }
    if (itemName == QLatin1String("LoadModelOld"))
        return;
    if (itemName == QLatin1String("LogAnalysisRFT")) {
        PressureWindowLink::open(va().LA_WellName);
        hide();
        return;
    }
    if (itemName == QLatin1String("InfoButton"))
        showHelpPage(1);
}

void VXLogAnalysis::Popup_Units_Change() {}

// ---------------------------------------------------------------------------
// Well information: stored with every comma escaped; never a run
// ---------------------------------------------------------------------------

void VXLogAnalysis::TextWellName_TextChange()
{
    va().LA_WellName = WellTextEscape::escape(TextWellName->text());
    LogModelActions::wellNameShown(TextWellName->text());
}
void VXLogAnalysis::TextLocation_TextChange() { va().LA_Location = WellTextEscape::escape(TextLocation->text()); }
void VXLogAnalysis::TextFieldName_TextChange() { va().LA_FieldName = WellTextEscape::escape(TextFieldName->text()); }
void VXLogAnalysis::TextZone_TextChange() { va().LA_Zone = WellTextEscape::escape(TextZone->text()); }
void VXLogAnalysis::TextKBElev_TextChange()
{
    if (const auto typed = numberOf(TextKBElev))
        va().LA_KBElev = *typed;
}
void VXLogAnalysis::TextDate_TextChange() { va().LA_Date = WellTextEscape::escape(TextDate->text()); }
void VXLogAnalysis::TextComments_TextChange()
{
    va().LA_Comments = WellTextEscape::escape(TextComments->text());
}

// ---------------------------------------------------------------------------
// Analysis parameters
// ---------------------------------------------------------------------------

void VXLogAnalysis::TextGRClean_TextChange() { parameterEdited(*this, "TextGRClean"); }
void VXLogAnalysis::TextGRShale_TextChange() { parameterEdited(*this, "TextGRShale"); }
void VXLogAnalysis::TextSPClean_TextChange() { parameterEdited(*this, "TextSPClean"); }
void VXLogAnalysis::TextSPShale_TextChange() { parameterEdited(*this, "TextSPShale"); }
void VXLogAnalysis::TextNeuShale_TextChange() { parameterEdited(*this, "TextNeuShale"); }
void VXLogAnalysis::TextDenShale_TextChange() { parameterEdited(*this, "TextDenShale"); }
void VXLogAnalysis::TextSonShale_TextChange() { parameterEdited(*this, "TextSonShale"); }
void VXLogAnalysis::TextWaterA_TextChange() { parameterEdited(*this, "TextWaterA"); }
void VXLogAnalysis::TextWaterM_TextChange() { parameterEdited(*this, "TextWaterM"); }
void VXLogAnalysis::TextWaterN_TextChange() { parameterEdited(*this, "TextWaterN"); }
void VXLogAnalysis::TextSonWater_TextChange() { parameterEdited(*this, "TextSonWater"); }
void VXLogAnalysis::TextSonMatrix_TextChange() { parameterEdited(*this, "TextSonMatrix"); }
void VXLogAnalysis::TextrhoWater_TextChange() { parameterEdited(*this, "TextrhoWater"); }
void VXLogAnalysis::TextrhoMatrix_TextChange() { parameterEdited(*this, "TextrhoMatrix"); }
void VXLogAnalysis::TextResShale_TextChange() { parameterEdited(*this, "TextResShale"); }
void VXLogAnalysis::TextVshCutoff_TextChange() { parameterEdited(*this, "TextVshCutoff"); }
void VXLogAnalysis::TextSWCutoff_TextChange() { parameterEdited(*this, "TextSWCutoff"); }
void VXLogAnalysis::TextPoroCutoff_TextChange() { parameterEdited(*this, "TextPoroCutoff"); }
void VXLogAnalysis::TextResArea_TextChange() { parameterEdited(*this, "TextResArea"); }
void VXLogAnalysis::TextOilBo_TextChange() { parameterEdited(*this, "TextOilBo"); }
void VXLogAnalysis::TextGasBg_TextChange() { parameterEdited(*this, "TextGasBg"); }

// ---------------------------------------------------------------------------
// Water-resistivity estimates: advice only, never a run
// ---------------------------------------------------------------------------

void VXLogAnalysis::TextRo_TextChange()
{
    const auto typed = numberOf(TextRo);
    if (!typed)
        return;
    va().LA_Ro = *typed;
    estimateRwFromLogs(*this);
}

void VXLogAnalysis::TextNeutronW_TextChange()
{
    const auto typed = numberOf(TextNeutronW);
    if (!typed)
        return;
    va().LA_NeutronW = RwEstimate::porosityFraction(*typed);
    estimateRwFromLogs(*this);
}

void VXLogAnalysis::TextDensityW_TextChange()
{
    const auto typed = numberOf(TextDensityW);
    if (!typed)
        return;
    va().LA_DensityW = RwEstimate::porosityFraction(*typed);
    estimateRwFromLogs(*this);
}

void VXLogAnalysis::TextTemp_TextChange()
{
    const auto typed = numberOf(TextTemp);
    if (!typed)
        return;
    va().LA_Temp = *typed;
    va().LATempF = RwEstimate::temperatureF(va().LA_Temp, GlobalData_Conv.Oilfield_Metric_Flag);
    estimateRwFromSalinity(*this);
}

void VXLogAnalysis::TextNACL_TextChange()
{
    const auto typed = numberOf(TextNACL);
    if (!typed)
        return;
    va().LA_NACL = *typed;
    estimateRwFromSalinity(*this);
}

// ---------------------------------------------------------------------------
// Evaluation interval depths
// ---------------------------------------------------------------------------

void VXLogAnalysis::TextTop1_TextChange()
{
    const auto typed = numberOf(TextTop1);
    if (!typed)
        return;
    va().LA_Top(1) = *typed;
    las().LASData(LASSlot::topDepth(1)) = *typed;
    IntervalRowSearch::findTop(1);
    if (las().JRWFirstTime == 0) {
        las().PlotTopJRW = las().LASData(LASSlot::topRow(1));
        las().PlotTopPre = las().LASData(LASSlot::topRow(1));
    }
}

void VXLogAnalysis::TextBot1_TextChange()
{
    const auto typed = numberOf(TextBot1);
    if (!typed)
        return;
    va().LA_Bot(1) = *typed;
    las().LASData(LASSlot::bottomDepth(1)) = *typed;
    IntervalRowSearch::findBottom(1);
    if (las().JRWFirstTime == 0) {
        las().PlotBottomJRW = las().LASData(LASSlot::bottomRow(1));
        las().PlotBottomPre = las().LASData(LASSlot::bottomRow(1));
    }
}

void VXLogAnalysis::TextTop2_TextChange() { intervalTopEdited(*this, 2); }
void VXLogAnalysis::TextTop3_TextChange() { intervalTopEdited(*this, 3); }
void VXLogAnalysis::TextTop4_TextChange() { intervalTopEdited(*this, 4); }
void VXLogAnalysis::TextTop5_TextChange() { intervalTopEdited(*this, 5); }
void VXLogAnalysis::TextTop6_TextChange() { intervalTopEdited(*this, 6); }
void VXLogAnalysis::TextBot2_TextChange() { intervalBottomEdited(*this, 2); }
void VXLogAnalysis::TextBot3_TextChange() { intervalBottomEdited(*this, 3); }
void VXLogAnalysis::TextBot4_TextChange() { intervalBottomEdited(*this, 4); }
void VXLogAnalysis::TextBot5_TextChange() { intervalBottomEdited(*this, 5); }
void VXLogAnalysis::TextBot6_TextChange() { intervalBottomEdited(*this, 6); }

// ---------------------------------------------------------------------------
// Evaluation Rw values
// ---------------------------------------------------------------------------

void VXLogAnalysis::TextRW1_TextChange() { rwEdited(*this, 1); }
void VXLogAnalysis::TextRW2_TextChange() { rwEdited(*this, 2); }
void VXLogAnalysis::TextRW3_TextChange() { rwEdited(*this, 3); }
void VXLogAnalysis::TextRW4_TextChange() { rwEdited(*this, 4); }
void VXLogAnalysis::TextRW5_TextChange() { rwEdited(*this, 5); }
void VXLogAnalysis::TextRW6_TextChange() { rwEdited(*this, 6); }

// ---------------------------------------------------------------------------
// Interval clear buttons
// ---------------------------------------------------------------------------

void VXLogAnalysis::ClearButton1_Action() { clearIntervalsFrom(*this, 1); }
void VXLogAnalysis::ClearButton2_Action() { clearIntervalsFrom(*this, 2); }
void VXLogAnalysis::ClearButton3_Action() { clearIntervalsFrom(*this, 3); }
void VXLogAnalysis::ClearButton4_Action() { clearIntervalsFrom(*this, 4); }
void VXLogAnalysis::ClearButton5_Action() { clearIntervalsFrom(*this, 5); }

// ---------------------------------------------------------------------------
// Model choices, help buttons and calibration
// ---------------------------------------------------------------------------

void VXLogAnalysis::HMParaButton_Action(int index)
{
    const PlotPictures pictures;
    if ((index == 1 || index == 3) && va().LA_ResShale == 0) {
        message(index == 1 ? QStringLiteral("Rshale cannot be 0 for the Simandoux model")
                           : QStringLiteral("Rshale cannot be 0 for the Poupon model"));
        HMParaButton->select(0);
        return;
    }
    const ModelChoice choice = hmParaChoice(index);
    switch (choice.box) {
    case ModelChoice::Box::None: return;
    case ModelChoice::Box::Saturation: va().LA_SwModel = choice.code; break;
    case ModelChoice::Box::Permeability: va().LA_PermModel = choice.code; break;
    case ModelChoice::Box::Shale: va().LA_ShaleModel = choice.code; break;
    case ModelChoice::Box::Porosity: va().LA_PorosityModel = choice.code; break;
    }
    if (va().MainRun == 1)
        run_LogAnalysis();
}

void VXLogAnalysis::ShaleInfo_Action() { showHelpPage(2); }
void VXLogAnalysis::SWInfo_Action() { showHelpPage(3); }
void VXLogAnalysis::PermInfo_Action() { showHelpPage(4); }

void VXLogAnalysis::TextCValue_TextChange()
{
    const PlotPictures pictures;
    const auto typed = numberOf(TextCValue);
    if (!typed)
        return;
    va().LA_PermC = *typed;
    if (va().MainRun == 1) {
        showTyped(TextCValue);
        // The run shows the results window; its activation gives the keys
        // back to this field, so the next digit typed is not lost to it.
        FlagGuard returnMod(las().ReturnMod, ParameterFields::CalibrationCode);
        run_LogAnalysis();
        las().ReturnMod = 0;
    }
}

// ---------------------------------------------------------------------------
// Buttons outside the groups
// ---------------------------------------------------------------------------

void VXLogAnalysis::ChangedbButton_Action()
{
    auto &db = Global_dBase;
    db.changedb = 1;
    // The database in use stays open until another one has opened in its
    // place: a cancel or a failed change keeps it, without a wait for it.
    SaveData();
    db.changedb = 0;
}

void VXLogAnalysis::RunPreJRWButton_Action()
{
    // Before Continue the first pre-analysis of the log is not spent on
    // curves it does not have yet.
    if (saidNoLogLoaded() || saidNotHandedOver())
        return;
    if (las().JRWFirstTime == 0)
        las().JRWFirstTime = 1;
    runPreAnalysisForPlotRange(*this);
}

void VXLogAnalysis::RunJRWButton_Action()
{
    if (saidNoLogLoaded() || saidNotHandedOver())
        return;
    const PlotPictures pictures;
    run_LogAnalysis();
}

void VXLogAnalysis::PlotLogButton_Action() { Windows::ref<LogPlotWindow>()->showAndRaise(); }
void VXLogAnalysis::PlotPreJRWButton_Action() { Windows::ref<PreJRWPlotWindow>()->showAndRaise(); }
void VXLogAnalysis::PlotJRWButton_Action() { Windows::ref<JRWPlotWindow>()->showAndRaise(); }

void VXLogAnalysis::ButtonSaveImage_Action()
{
    WindowCapture::CaptureWindow(this);
}

// ---------------------------------------------------------------------------
// The analysis run and the pre-analysis
// ---------------------------------------------------------------------------

double VXLogAnalysis::wholeZoneRw() const { return numberOf(TextRW1).value_or(va().LA_RW(1)); }

void VXLogAnalysis::run_LogAnalysis()
{
    if (!(las().LASData(LASSlot::CurveCount) > 0))
        return;
    // A log imported but not yet handed over with Continue has no curve
    // assigned: an edit or Jorwick computes nothing for it and says nothing.
    if (!LogAnalysisEngine::curvesHandedOver())
        return;
    LogAnalysisEngine &engine = LogAnalysisEngine::shared();
    // A whole-zone Rw typed beyond the range of a double is no number: as in
    // every typed field, the model keeps the last Rw and the run goes on with
    // it (a message here would take the keys typed after it). An empty field,
    // or 0 and below, gives the run no Rw: it stops at its first guard.
    const double rw1 = wholeZoneRw();
    if (!(rw1 > 0)) {
        const LogAnalysisEngine::RunResult stopped = engine.run(rw1);
        showNoResults(*this);
        message(stopped.message);
        return;
    }
    PlotJRWButton->setVisible(true);

    PropertyList2 *table = RunLogResultsListbox;
    ResultsGrid::reset(table);

    LogAnalysisEngine::RunResult result;
    try {
        result = engine.run(rw1);
    } catch (...) {
        // Stopped part way: no column of it is shown.
        showNoResults(*this);
        throw;
    }
    switch (result.status) {
    case LogAnalysisEngine::Status::NothingLoaded: return;
    case LogAnalysisEngine::Status::NeedsRw:
        showNoResults(*this);
        message(result.message);
        return;
    case LogAnalysisEngine::Status::ModelRefused:
        // The saturation step stops the run: after its own message the failure
        // goes on to the program's handler, which gives the general one.
        showNoResults(*this);
        message(result.message);
        throw VFailure(VFailure::Kind::Other, "water saturation model refused");
    case LogAnalysisEngine::Status::Ran: break;
    }

    ResultsGrid::write(table, result);

    switch (LogAnalysisEngine::plotHandOver(va().MainRun)) {
    case LogAnalysisEngine::PlotHandOver::LeaveAlone: break;
    case LogAnalysisEngine::PlotHandOver::RefreshIfVisible:
        if (Links::isVisible(PlotWin::Results)) {
            va().MainRun = 1;
            Links::redrawResults();
        }
        break;
    case LogAnalysisEngine::PlotHandOver::ShowAndDraw:
        Links::showResults();
        Links::redrawResults();
        va().MainRun = 1;
        break;
    }
}

void VXLogAnalysis::Run_PreJRW(qint64 first, qint64 last)
{
    // A log not yet handed over has no curve assigned: an edit computes no
    // pre-analysis of it, nor sets the curve boxes up for none.
    if (!LogAnalysisEngine::curvesHandedOver())
        return;
    const PlotPictures pictures;
    PlotPreJRWButton->setVisible(true);
    // Curves, the first run's check boxes, tracks, and showing: the window's.
    Links::drawPreAnalysis(first, last);
}

// ---------------------------------------------------------------------------
// Tools database
// ---------------------------------------------------------------------------

void VXLogAnalysis::SaveData() { ToolsDatabase::open(this); }

void VXLogAnalysis::SaveModel() { LogModelActions::saveModel(); }

void VXLogAnalysis::LoadModel() { LogModelActions::loadModel(); }

} // namespace sandrill
