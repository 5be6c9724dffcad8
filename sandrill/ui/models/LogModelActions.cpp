#include "sandrill/ui/models/LogModelActions.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/models/RecordMemory.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/mainwindow/PlotWindowLinks.h"
#include "sandrill/ui/models/LogModelForm.h"
#include "sandrill/ui/models/LogModelRestore.h"
#include "sandrill/ui/models/ModelStore.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PlotPictures.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/plots/ReplacedLogViews.h"

#include <QFileInfo>
#include <QLabel>

#include <algorithm>
#include <optional>
#include <utility>

namespace sandrill {

namespace {

VXLogAnalysis *mainWindow() { return Windows::ref<VXLogAnalysis>(); }

void message(const QString &text) { ModelStore::message(text); }

SqliteDatabase *openDatabase() { return ModelStore::openDatabase(); }

ModelTables::Listing listModels(int capacity, bool *inUse)
{
    return ModelStore::list(ModelTables::LogPrefix, capacity, LogModelActions::tooManyModelsMessage, inUse);
}

// Unit switch, its hidden popup and the captions that name units, as the
// import sets them: before the fields are refilled, since the temperature
// field's handler converts by the switch.
void applyUnits(VXLogAnalysis *main, bool metric)
{
    GlobalData_Conv.Oilfield_Metric_Flag = metric ? 1.0 : 0.0;
    main->Popup_Units->setCurrentIndex(metric ? 1 : 0);
    main->LabeKBElevft->setText(metric ? QStringLiteral("meter") : QStringLiteral("feet"));
    main->LabelTemp->setText(metric ? QStringLiteral("Interval temperature, ˚C")
                                    : QStringLiteral("Interval temperature, ˚F"));
}

// Selects the members the model's numbers stand for; true when it selected any.
bool selectModelChoices(VXLogAnalysis *main)
{
    const auto &va = GlobalData_VX_LogAnalysis;
    struct Group
    {
        double value;
        std::initializer_list<std::pair<double, int>> members;
    };
    const Group groups[] = {
        {va.LA_ShaleModel, {{1, 8}, {2, 9}, {3, 10}, {4, 11}, {5, 12}}},
        {va.LA_PorosityModel, {{1, 13}, {2, 14}, {3, 15}, {4, 16}, {5, 17}, {6, 18}}},
        {va.LA_SwModel, {{1, 0}, {2, 1}, {3, 3}}},
        {va.LA_PermModel, {{1, 4}, {2, 5}}},
    };
    bool selected = false;
    for (const Group &g : groups) {
        for (const auto &[code, member] : g.members) {
            if (g.value == code) {
                main->HMParaButton->select(member);
                selected = true;
                break;
            }
        }
    }
    return selected;
}

// The message of a record that cannot be loaded (reading null: none was read).
QString refusalMessage(const ModelTables::ReadResult &read, const LogModelRecord::Reading *reading)
{
    const QString note = ToolsDatabaseFile::loadFailedNote(SqliteDatabase::failureOf(read.databaseCode));
    const QString why = note.isEmpty() ? QString() : QStringLiteral("\n\n") + note;
    if (read.status == ModelTables::ReadStatus::ReadFailed)
        return QStringLiteral("Error reading model.") + why;
    if (!reading)
        return QStringLiteral("Error loading model") + why;
    if (reading->status() == LogModelRecord::Decoded::Status::WrongVersion)
        return QStringLiteral("JRW 2025 cannot read older JRW models");
    return QStringLiteral("This model cannot be loaded: its record is damaged (") + reading->detail()
           + QStringLiteral("). The current analysis is unchanged.");
}

// The mapping the picker asked for while it is open (0 for none): the memory
// the load or save it is open for will write.
std::uint64_t s_pickerMapping = 0;

void hideIfOpen(VWindow *w)
{
    if (w)
        w->hide();
}

} // namespace

QString LogModelActions::databaseFileName()
{
    const SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    return db ? QFileInfo(db->path()).fileName() : QStringLiteral("KVZ Tools Database.KVZdb");
}

QString LogModelActions::offeredWellName(const QString &text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        return text.chopped(2);
    if (text.endsWith(QLatin1Char('\n')))
        return text.chopped(1);
    return text;
}

QString LogModelActions::noModelsMessage()
{
    return QStringLiteral("There are no Jorwick Models in the ") + databaseFileName() + QStringLiteral(" database.");
}

QString LogModelActions::tooManyModelsMessage(long long found, int shown)
{
    return QStringLiteral("The %1 database holds %2 Jorwick Models; the list shows the first %3 of them.")
        .arg(databaseFileName())
        .arg(found)
        .arg(shown);
}

void LogModelActions::saveModel()
{
    // A picker it replaces will not load or save.
    pickerCancelled();
    Global_dBase.changedb = 0;
    const QString offered = offeredWellName(mainWindow()->TextWellName->text());
    bool inUse = false;
    const ModelTables::Listing listing = listModels(ModelTables::ListCapacity - 1, &inUse);
    if (inUse)
        return;
    Windows::ref<ChooseWells>()->openFor(ChooseWells::Mode::Save, listing.tables, listing.wellNames, offered);
    // The first save of a session writes its record into fresh memory (a
    // later one into the memory the last record left): while the engineer
    // chooses, it is mapped between the picker's input.
    const std::int64_t record = LogModelState::estimatedRecordBytes();
    if (record > RecordMemory::kept())
        s_pickerMapping = MemoryTuning::mapAheadWhenIdle(static_cast<std::size_t>(record + record / 8));
}

void LogModelActions::loadModel()
{
    // A picker it replaces will not load or save.
    pickerCancelled();
    bool inUse = false;
    const ModelTables::Listing listing = listModels(ModelTables::ListCapacity, &inUse);
    if (inUse) {
        Global_dBase.changedb = 0;
        return;
    }
    if (listing.tables.isEmpty()) {
        message(noModelsMessage());
        Global_dBase.changedb = 0;
        return;
    }
    Windows::ref<ChooseWells>()->openFor(ChooseWells::Mode::Load, listing.tables, listing.wellNames);
    // The first load of a session writes all its memory fresh: the record as
    // read, the log decoded from it, the analysis and the tracks, some five
    // times the record. While the engineer chooses, it is mapped between the
    // picker's input. With a log in place the load reuses its memory, and
    // mapping more would only add to the session's peak.
    if (LoadedLog::rowCount() <= 0) {
        constexpr std::size_t LoadBytesPerRecordByte = 5;
        s_pickerMapping = MemoryTuning::mapAheadWhenIdle(
            static_cast<std::size_t>(std::max<std::int64_t>(listing.largestRecord, 0)) * LoadBytesPerRecordByte);
    }
}

void LogModelActions::saveToDatabase(const QString &wellName)
{
    ModelStore::save(
        ModelTables::LogPrefix, wellName,
        QStringLiteral("The model of well \"%1\" is stored under the same name (%2). "
                       "Replace it with this model of well \"%3\"?"),
        [&wellName] { mainWindow()->TextWellName->setText(wellName); },
        [] { return LogModelState::encode(LogModelForm::capture(*mainWindow()), RecordMemory::take()); },
        [](QByteArray &&record) { RecordMemory::keep(std::move(record)); });
}

bool LogModelActions::saidNotHandedOver()
{
    if (LoadedLog::curveCount() <= 0 || LogAnalysisEngine::curvesHandedOver())
        return false;
    message(QString::fromLatin1(LogAnalysisEngine::MsgNotHandedOver));
    return true;
}

bool LogModelActions::saidNothingToSave()
{
    if (saidNotHandedOver())
        return true;
    // The Rw the model would hold is the field's, not the one an earlier run
    // stored (an Rw edit stores no number of 0 or below). A model with none
    // above 0 would load into an empty field and stop there.
    if (!(mainWindow()->wholeZoneRw() > 0)) {
        message(QStringLiteral("No data to save"));
        return true;
    }
    return false;
}

void LogModelActions::wellNameShown(const QString &text)
{
    if (ChooseWells *picker = Windows::existing<ChooseWells>())
        picker->followNewEntry(offeredWellName(text));
}

bool LogModelActions::saveChosen(const QString &wellName)
{
    // The picker stays open while the form changes: what it would save is
    // refused here as at the toolbar, and the picker's memory goes back as
    // after a cancel.
    if (saidNothingToSave()) {
        pickerCancelled();
        return false;
    }
    // What the picker has mapped is the save's; nothing more is.
    MemoryTuning::stopMapAhead(std::exchange(s_pickerMapping, 0));
    saveToDatabase(wellName);
    if (Global_dBase.FailSave == 1) {
        Global_dBase.FailSave = 0;
        return false;
    }
    message(QStringLiteral("Model successfully saved to the Varnex Tools Database: ") + databaseFileName());
    return true;
}

void LogModelActions::pickerCancelled() { MemoryTuning::giveBackMapAhead(std::exchange(s_pickerMapping, 0)); }

void LogModelActions::afterPicker()
{
    hideIfOpen(Windows::existing<PreJRWPlotWindow>());
    mainWindow()->PlotPreJRWButton->setVisible(false);
}

void LogModelActions::loadChosen(const QString &table)
{
    // The fields it fills and the run at its end paint once, at the end; the
    // plot windows it hides are not shown on the way.
    const PlotPictures pictures;
    const PlotsKeptOffScreen offScreen;
    auto &las = GlobalData_LAS;
    auto &va = GlobalData_VX_LogAnalysis;
    VXLogAnalysis *main = mainWindow();
    Global_dBase.changedb = 0;
    main->ChangedbButton->setEnabled(true);
    // What the picker has mapped is the load's; nothing more is.
    MemoryTuning::stopMapAhead(std::exchange(s_pickerMapping, 0));

    // The notice stays until the form shows the loaded model.
    std::optional<PleaseWait::Shown> wait(std::in_place, QStringLiteral("Loading Model....."));

    // Read and check the whole record before anything changes.
    SqliteDatabase *db = openDatabase();
    ModelTables::ReadResult read;
    // The record's memory is kept for the next save or load however this
    // ends (after the reading that looks into it).
    struct KeepRecordMemory
    {
        QByteArray &bytes;
        ~KeepRecordMemory() { RecordMemory::keep(std::move(bytes)); }
    } keepRecordMemory{read.bytes};
    if (db)
        read = ModelTables::read(*db, table, RecordMemory::take());
    std::optional<LogModelRecord::Reading> reading;
    if (read.status == ModelTables::ReadStatus::Ok)
        reading.emplace(read.bytes);
    if (!reading || !reading->ok()) {
        wait.reset();
        message(refusalMessage(read, reading ? &*reading : nullptr));
        return;
    }

    // Whatever can still fail for want of memory comes first, while the
    // loaded log, the form and the windows are as they were: the memory the
    // run writes, then the new log's (taken from the old log where it fits,
    // the point from which the load cannot go back). Nothing after it asks
    // for memory in proportion to the log.
    LogAnalysisEngine::shared().reserveRows(reading->fields().hasLog() ? reading->fields().rows : 0);
    LogModel model = reading->takeModel(las.LASLogData);
    // The plot windows the load hides when it ends go now, before anything
    // redraws them (the pre-analysis with its button, afterwards).
    hideIfOpen(Windows::existing<LogPlotWindow>());
    hideIfOpen(Windows::existing<JRWPlotWindow>());
    hideIfOpen(Windows::existing<PreJRWPlotWindow>());
    LogModelState::install(std::move(model));
    // Before the fields are refilled: the temperature field's handler converts
    // by the unit switch.
    applyUnits(main, GlobalData_Conv.Oilfield_Metric_Flag != 0);

    PlotWindowLinks::startOnNewLog();
    const bool hasLog = las.LASData(LASSlot::CurveCount) > 0;
    // The fields, the restore and the model choices store what they are given
    // and start no run: the analysis runs once, at the end.
    FlagGuard noRun(va.MainRun, -1.0);
    if (hasLog)
        LogModelRestore::allowModelChoices(main);

    // Well texts come back with their commas; the handlers store them escaped.
    for (QString *text : {&va.LA_WellName, &va.LA_Location, &va.LA_FieldName, &va.LA_Zone, &va.LA_Date,
                          &va.LA_Comments})
        *text = WellTextEscape::unescape(*text);
    main->TextWellName->setText(va.LA_WellName);
    main->TextLocation->setText(va.LA_Location);
    main->TextFieldName->setText(va.LA_FieldName);
    main->TextZone->setText(va.LA_Zone);
    main->TextKBElev->setText(NumberText::str(va.LA_KBElev));
    main->TextDate->setText(va.LA_Date);
    main->TextComments->setText(va.LA_Comments);

    {
        FlagGuard noSim(las.NoSIM, -11);
        const std::pair<VTextField *, double> parameters[] = {
            {main->TextGRClean, va.LA_GR0},         {main->TextGRShale, va.LA_GR100},
            {main->TextSPClean, va.LA_SP0},         {main->TextSPShale, va.LA_SP100},
            {main->TextNeuShale, va.LA_NPShale},    {main->TextDenShale, va.LA_DPShale},
            {main->TextSonShale, va.LA_DTShale},    {main->TextResShale, va.LA_ResShale},
            {main->TextWaterA, va.LA_WaterA},       {main->TextWaterM, va.LA_WaterM},
            {main->TextWaterN, va.LA_WaterN},       {main->TextSonWater, va.LA_DTWater},
            {main->TextSonMatrix, va.LA_DTMatrix},  {main->TextrhoMatrix, las.LASData(LASSlot::DensityMatrix)},
            {main->TextrhoWater, las.LASData(LASSlot::DensityFluid)},  {main->TextVshCutoff, va.LA_VshCutoff},
            {main->TextSWCutoff, va.LA_SwCutoff},   {main->TextPoroCutoff, va.LA_PoroCutoff},
            {main->TextResArea, va.LA_ResArea},     {main->TextOilBo, va.LA_OilBo},
            {main->TextGasBg, va.LA_GasBg},         {main->TextRo, va.LA_Ro},
            {main->TextNeutronW, va.LA_NeutronW},   {main->TextDensityW, va.LA_DensityW},
            {main->TextNACL, va.LA_NACL},           {main->TextTemp, va.LA_Temp},
            {main->TextCValue, va.LA_PermC},
        };
        // Values are taken before any handler runs: a handler may derive from
        // what an earlier field stored.
        for (const auto &[field, value] : parameters)
            field->setText(NumberText::str(value));

        // A column whose top is 0 is unused: its bottom is emptied. A top
        // above the datum (below 0) is a real interval and keeps its bottom.
        for (int k = 1; k <= 6; ++k) {
            const double top = va.LA_Top(k);
            const double bottom = va.LA_Bot(k);
            if (top != 0) {
                main->textTop(k)->setText(NumberText::str(top));
                main->textBot(k)->setText(NumberText::str(bottom));
            } else {
                main->textTop(k)->setText(QStringLiteral("0"));
                main->textBot(k)->setText(QString());
            }
        }
        for (int k = 1; k <= 6; ++k) {
            const double rw = va.LA_RW(k);
            main->textRW(k)->setText(rw > 0 ? NumberText::str(rw) : QString());
        }
        las.NoSIM = 0;
    }

    if (hasLog)
        LogModelRestore::run(main);
    const bool chosen = selectModelChoices(main);

    if (hasLog) {
        // The one run, on everything restored: as a model choice's run, it
        // gives the results window its tracks for when it is next shown.
        va.MainRun = chosen ? 1 : -1;
        main->run_LogAnalysis();
        va.MainRun = 1;
    } else {
        va.MainRun = noRun.before();
        // No analysis runs: nothing of the replaced log's results and tracks
        // stays on show.
        ReplacedLogViews::clear();
    }

    hideIfOpen(Windows::existing<LogPlotWindow>());
    hideIfOpen(Windows::existing<LASImportWindow>());
    hideIfOpen(Windows::existing<JRWPlotWindow>());
    // The form shows the loaded model before the notice goes.
    main->repaint();
    // Stored samples read as missing are said once, over the loaded model
    // (its text made once the model is in place).
    if (const QString samplesNotice = reading->beyondRangeNotice(); !samplesNotice.isEmpty()) {
        wait.reset();
        message(samplesNotice);
    }
}

} // namespace sandrill
