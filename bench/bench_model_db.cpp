// Save and load of a log model with a 1,000,000-row, 11-curve log (values
// with the four decimals of an LAS file; six of the curves assigned) in a
// tools database on disk, along the program's path: the record written into
// and read into the memory the last record left, the samples read into the
// old log's memory.
// A load is timed as the engineer waits for it: from the load picker's
// confirm, through the program's windows (offscreen), to the main window's
// form filled and painted with the loaded model and its analysis. A save too:
// from the save picker's confirm (the well's row ticked, after the moment the
// engineer takes there) to the message that the model is saved; the first save
// of a well (no model of it stored) and a save again over its stored model are
// timed apart, since the second replaces a table the first does not have.
// Targets: each at most 1 s, peak memory above the starting point at most
// three times the record's size. The baseline writes the same bytes without
// building the record (save) and reads them without decoding (load), so the
// ratios show what the record and the load's windows and analysis cost over
// SQLite's own work (BM_FirstSave, BM_SaveAgain and BM_LoadModel report
// x_bytes_only themselves, against the bytes alone written or read in the same
// iteration, a first save against a first save).
// A load that runs the analysis more than once, or does not fill the form,
// fails, as does a save that says anything but that the model is saved.
//
// BM_DecodeNumbers judges the decoder's reading of the samples against a
// plain loop of this program's own over the same cells, in CPU time (see
// there): a full run fails when the decoder costs more than allowed.
//
// Peak memory is the process's high-water mark, reset before each step
// (/proc/self/clear_refs); BM_PeakMemory reports it as a multiple of the
// record's size.
//
// BM_FirstLoadAfterStart, BM_FirstSaveThenLoad and BM_SaveAgainThenLoad run
// in processes of their own started for each iteration, the program started
// in each, so their figures hold every fresh page the steps fault in (nothing
// is warmed up before the clock starts). The first load of a session (no log
// yet): its time is the load after the engineer took a moment in the picker
// (which maps memory ahead meanwhile), the memory it faults in is measured on
// a load confirmed at once; then the load after it in the same process. The
// save benchmarks: in a session whose log has been analysed, the well's first
// save into a tools database the program made (nothing stored), a load, the
// save again over the stored model, a load; BM_FirstSaveThenLoad's time is the
// first save and the load after it, BM_SaveAgainThenLoad's the save again and
// the load after that. Fails when a load after a load, a save after a save or
// a load after a save faults in fresh pages for more than a tenth of the
// record, or the first load for more than its record, its log and the
// analysis it runs.
#include "SandrillBenchMain.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/ParallelRows.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VApplication.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/models/RecordMemory.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/models/ToolsDatabase.h"
#include "tests/sandrill/support/TestLog.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <alloca.h>
#include <malloc.h>
#include <numeric>
#include <random>
#include <string>
#include <time.h>

using namespace sandrill;

namespace {

constexpr std::int64_t kRows = 1000000;
constexpr std::int64_t kCurves = 11;
// What the load's analysis writes per row: the nineteen per-row arrays, the
// depths and the working columns.
constexpr double AnalysisBytesPerRow = 22 * sizeof(double);

double round4(double v) { return std::round(v * 1e4) / 1e4; }

VXLogAnalysis *mainWindow() { return Windows::ref<VXLogAnalysis>(); }

// The session's log as Continue leaves it: installed through the import's
// path, six curves assigned, the whole zone's depths and Rw in the form, and
// analysed.
void buildLog()
{
    TestLog log;
    const int assignments[kCurves] = {LASSlot::GRColumn, LASSlot::SPColumn, LASSlot::DensityColumn, LASSlot::NeutronColumn,
                                LASSlot::SonicColumn, LASSlot::RtColumn, 0, 0, 0, 0, 0};
    for (int slot : assignments)
        log.curves.push_back({slot, {}});
    std::mt19937_64 gen(20261213);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    log.depths.reserve(kRows);
    for (auto &c : log.curves)
        c.values.reserve(kRows);
    for (std::int64_t r = 1; r <= kRows; ++r) {
        log.depths.push_back(5000.0 + 0.5 * static_cast<double>(r));
        for (std::int64_t c = 1; c <= kCurves; ++c)
            log.curves[static_cast<std::size_t>(c - 1)].values.push_back(
                round4(std::pow(10.0, static_cast<double>(c % 4) - 1.0) * (1.0 + 99.0 * u(gen))));
    }
    log.install();
    VXLogAnalysis *main = mainWindow();
    {
        GlobalData_LAS.NoSIM = -11;
        main->TextTop1->setText(QStringLiteral("5000.5"));
        main->TextBot1->setText(QString::number(5000.0 + 0.5 * static_cast<double>(kRows), 'f', 1));
        main->TextWellName->setText(QStringLiteral("Bench"));
        GlobalData_LAS.NoSIM = 0;
    }
    main->TextRW1->setText(QStringLiteral("0.2")); // runs the analysis
}

std::int64_t statusKb(const char *key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = key;
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0)
            return std::stoll(line.substr(k.size()));
    return 0;
}

void resetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

const QString BenchTable = QStringLiteral("JRWModel_Bench");
const QString BaselineTable = QStringLiteral("JRWModel_Baseline");

// The program's tools database on the file at path.
void useDatabase(const QString &path)
{
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(path);
    Global_dBase.VarnexHBQdb->connect(false);
}

// A new tools database at path, made as the program makes one.
void makeDatabase(const QString &path)
{
    SqliteDatabase db(path);
    db.connect(true);
    db.setPageSizeIfEmpty(SqliteDatabase::NewPageSize);
}

struct Fixture
{
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("bench.KVZdb"));
    Fixture()
    {
        makeDatabase(path);
        buildLog();
        useDatabase(path);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// A save opens the database as the program does, so nothing of the stored
// model is in SQLite's cache beforehand; the record's memory is the one the
// last record left, as in the program.
std::int64_t saveTo(const QString &path, const QString &table)
{
    SqliteDatabase db(path);
    db.connect(false);
    QByteArray record = LogModelState::encode(RecordMemory::take());
    const bool saved = ModelTables::save(db, table, QStringLiteral("Bench"), record).ok();
    const std::int64_t size = record.size();
    RecordMemory::keep(std::move(record));
    return saved ? size : -1;
}

std::int64_t saveOnce(const QString &table) { return saveTo(fixture().path, table); }

// Analysis runs that reached their steps, by the engine's own count.
std::int64_t analysisRuns()
{
    const auto &c = LogAnalysisEngine::shared().stepCounts();
    return c.shaleRuns + c.shaleKept + c.wholeRunsKept;
}

// The load picker open on the tools database in use, the stored model ticked;
// with `moment`, the engineer takes a moment to confirm (the event loop runs
// what the picker asked to have mapped ahead).
ChooseWells *pickerReady(bool moment)
{
    mainWindow()->MainToolbar->press(QStringLiteral("LoadModel"));
    ChooseWells *picker = Windows::existing<ChooseWells>();
    if (!picker || picker->PropList1->rowCount() < 2)
        return nullptr;
    picker->PropList1->setCellCheck(1, 1, true);
    QApplication::processEvents();
    for (int i = 0; moment && i < 1000 && MemoryTuning::mapAheadLeft() > 0; ++i)
        QApplication::processEvents();
    return picker;
}

// What is wrong with the load just made, or nothing: a message, other than
// one run of the analysis, or the form not showing the loaded model.
std::string loadFault(std::int64_t runsBefore)
{
    auto *ui = dynamic_cast<ScriptedInteraction *>(&Interaction::instance());
    if (ui && !ui->messages().isEmpty())
        return "the load said: " + ui->messages().join(QStringLiteral(" | ")).toStdString();
    if (analysisRuns() - runsBefore != 1)
        return "the load ran the analysis " + std::to_string(analysisRuns() - runsBefore) + " times";
    VXLogAnalysis *main = mainWindow();
    if (main->TextWellName->text() != QStringLiteral("Bench") || main->RunLogResultsListbox->cell(0, 1).isEmpty())
        return "the form does not show the loaded model";
    return {};
}

// Resident pages of the program's files (its code, its libraries' and
// fonts'), in KiB: as other programs need memory, these are dropped and read
// again when next used, long before the process's own memory would be swapped
// out (where there is swap at all).
std::int64_t filePagesKb()
{
    return statusKb("RssFile:") + statusKb("RssShmem:");
}

// One step's time and the fresh pages it faulted in: its peak resident
// memory above what the process held when it began (the kept heap hands
// nothing back meanwhile), less the pages of files it held more at its end
// (code used for the first time, or pages dropped for other programs before
// it and read again during it), in MB. A step that fails has no time.
struct Step
{
    double ms = -1;
    double freshMB = 0;
};

template <class F>
Step measured(const F &step)
{
    const std::int64_t before = statusKb("VmRSS:"), filesBefore = filePagesKb();
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    if (!step())
        return {};
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const std::int64_t filesAgain = std::max<std::int64_t>(filePagesKb() - filesBefore, 0);
    return {ms, static_cast<double>(statusKb("VmHWM:") - before - filesAgain) * 1024 / 1e6};
}

void clearMessages()
{
    if (auto *ui = dynamic_cast<ScriptedInteraction *>(&Interaction::instance()))
        ui->clearRecords();
}

// A load through the picker, from its confirm (`moment` as in pickerReady,
// before the clock starts).
Step loadStep(bool moment)
{
    ChooseWells *picker = pickerReady(moment);
    if (!picker)
        return {};
    clearMessages();
    const std::int64_t runs = analysisRuns();
    const Step step = measured([picker] {
        picker->ContinueExport->press();
        return true;
    });
    if (const std::string fault = loadFault(runs); !fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return {};
    }
    return step;
}

// The save picker open on the tools database in use, the row of the well's
// own name ticked, after the moment the engineer takes to confirm (the first
// save of a session maps the record's memory meanwhile).
ChooseWells *savePickerReady()
{
    mainWindow()->MainToolbar->press(QStringLiteral("SaveModel"));
    ChooseWells *picker = Windows::existing<ChooseWells>();
    if (!picker || !picker->isVisible() || picker->mode() != ChooseWells::Mode::Save
        || picker->PropList1->rowCount() < 2)
        return nullptr;
    picker->PropList1->setCellCheck(picker->PropList1->rowCount() - 1, 1, true);
    QApplication::processEvents();
    for (int i = 0; i < 1000 && MemoryTuning::mapAheadLeft() > 0; ++i)
        QApplication::processEvents();
    return picker;
}

// What is wrong with the save just made, or nothing: any message but the one
// that the model is saved.
std::string saveFault()
{
    auto *ui = dynamic_cast<ScriptedInteraction *>(&Interaction::instance());
    if (!ui)
        return {};
    const QStringList said = ui->messages();
    if (said.size() != 1 || !said.first().startsWith(QStringLiteral("Model successfully saved")))
        return "the save said: " + said.join(QStringLiteral(" | ")).toStdString();
    return {};
}

// A save through the picker, from its confirm.
Step saveStep()
{
    ChooseWells *picker = savePickerReady();
    if (!picker)
        return {};
    clearMessages();
    const Step step = measured([picker] {
        picker->ContinueExport->press();
        return true;
    });
    if (const std::string fault = saveFault(); !fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        return {};
    }
    return step;
}

// The steps of a process of its own (see main), in the program as it starts:
// one line of figures on stdout.
int runInOwnProcess(int argc, char **argv, const char *what, const QString &path)
{
    // As the program's main() does first.
    MemoryTuning::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VApplication app(argc, argv);
    ScriptedInteraction::installNew();
    QTemporaryDir workingFolder;
    QDir::setCurrent(workingFolder.path());
    std::vector<Step> steps;
    int status = 0;
    {
        Varnex program;
        benchmain::countFailures();
        if (!FailureGuard::run([&] { program.Event_Open(); }))
            return 1;
        useDatabase(path);
        bool ran = true;
        if (std::strcmp(what, "first-load") == 0) {
            // As a session starts: no log, nothing of a record; the engineer
            // confirms at once.
            steps.push_back(loadStep(false));
            steps.push_back(loadStep(false));
        } else if (std::strcmp(what, "first-load-after-a-moment") == 0) {
            steps.push_back(loadStep(true));
        } else if (std::strcmp(what, "save-load") == 0) {
            // A session with its log analysed: the well's first save, a load,
            // the save again over the stored model, a load.
            ran = FailureGuard::run([] { buildLog(); });
            for (int i = 0; ran && i < 2; ++i) {
                steps.push_back(saveStep());
                steps.push_back(loadStep(false));
            }
        } else {
            status = 2;
        }
        if (!ran || benchmain::failures() > 0)
            status = 1;
        Windows::closeAll();
    }
    for (const Step &s : steps) {
        if (s.ms < 0)
            return 1;
        std::printf("%.3f %.3f ", s.ms, s.freshMB);
    }
    std::printf("\n");
    return status;
}

// Runs this program again for the steps `what` on a copy of the stored
// model's database, or with `newDatabase` on a tools database the program
// made that holds nothing; the figures it prints, or nothing when it failed.
std::vector<Step> inOwnProcess(const char *what, bool newDatabase = false)
{
    QTemporaryDir dir;
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.KVZdb"));
    if (newDatabase)
        makeDatabase(copy);
    else if (!QFile::copy(fixture().path, copy))
        return {};
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--own-process"), QString::fromLatin1(what), copy});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    std::vector<Step> steps;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        steps.push_back({numbers[i].toDouble(), numbers[i + 1].toDouble()});
    return steps;
}

// The first load of a session: the record read into new memory, the log
// decoded into new memory, the analysis written into new memory, every page
// faulted in by the load itself when it is confirmed at once.
void BM_FirstLoadAfterStart(benchmark::State &state)
{
    saveOnce(BenchTable);
    std::vector<Step> atOnce, afterAMoment;
    for (auto _ : state) {
        afterAMoment = inOwnProcess("first-load-after-a-moment");
        atOnce = inOwnProcess("first-load");
        if (afterAMoment.size() != 1 || atOnce.size() != 2) {
            state.SkipWithError("the load in a process of its own failed");
            return;
        }
        state.SetIterationTime(afterAMoment[0].ms / 1e3);
    }
    const double recordMB = static_cast<double>(saveOnce(BenchTable)) / 1e6;
    const double logMB = static_cast<double>((kRows + 1) * (kCurves + 1)) * sizeof(double) / 1e6;
    const double analysisMB = static_cast<double>(kRows) * AnalysisBytesPerRow / 1e6;
    std::fprintf(stderr,
                 "first load: %.1f ms after a moment in the picker; confirmed at once %.1f ms, %.1f MB of fresh "
                 "pages; the next: %.1f ms, %.1f MB\n",
                 afterAMoment[0].ms, atOnce[0].ms, atOnce[0].freshMB, atOnce[1].ms, atOnce[1].freshMB);
    state.counters["at_once_ms"] = atOnce[0].ms;
    state.counters["first_fresh_MB"] = atOnce[0].freshMB;
    state.counters["next_load_ms"] = atOnce[1].ms;
    state.counters["next_fresh_MB"] = atOnce[1].freshMB;
    // The record, the log and the analysis, each had once.
    if (atOnce[0].freshMB > 1.1 * (recordMB + logMB + analysisMB))
        state.SkipWithError("the first load faults in more than its record, its log and its analysis");
    if (atOnce[1].freshMB > recordMB / 10)
        state.SkipWithError("a load after a load faults in fresh pages for its record, log or analysis");
}

// The well's first save, a load, the save again and a load, in a session
// whose log has just been analysed (see the top); `first` picks the pair
// timed: the first save and the load after it, or the save again and the load
// after that.
void saveThenLoad(benchmark::State &state, bool first)
{
    fixture();
    std::vector<Step> steps;
    for (auto _ : state) {
        steps = inOwnProcess("save-load", true);
        if (steps.size() != 4) {
            state.SkipWithError("the save and load in a process of its own failed");
            return;
        }
        const std::size_t timed = first ? 0 : 2;
        state.SetIterationTime((steps[timed].ms + steps[timed + 1].ms) / 1e3);
    }
    const double recordMB = static_cast<double>(saveOnce(BenchTable)) / 1e6;
    const char *names[] = {"first_save", "load_after_first_save", "save_again", "load_after_save_again"};
    for (std::size_t i = 0; i < 4; ++i) {
        state.counters[std::string(names[i]) + "_ms"] = steps[i].ms;
        state.counters[std::string(names[i]) + "_fresh_MB"] = steps[i].freshMB;
    }
    for (std::size_t i = 0; i < 4; ++i)
        std::fprintf(stderr, "%s: %.1f ms, %.1f MB of fresh pages\n", names[i], steps[i].ms, steps[i].freshMB);
    if (steps[1].freshMB > recordMB / 10 || steps[2].freshMB > recordMB / 10 || steps[3].freshMB > recordMB / 10)
        state.SkipWithError("a save or load after a save faults in fresh pages for its record or log");
}

void BM_FirstSaveThenLoad(benchmark::State &state) { saveThenLoad(state, true); }
void BM_SaveAgainThenLoad(benchmark::State &state) { saveThenLoad(state, false); }

// The stored bytes written, no record built: in milliseconds.
double bytesOnlySaveMs(const QByteArray &record)
{
    QElapsedTimer clock;
    clock.start();
    SqliteDatabase db(fixture().path);
    db.connect(false);
    ModelTables::save(db, BaselineTable, QStringLiteral("Baseline"), record);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Neither the well's model nor the baseline's bytes stored: the next save of
// each is a first save.
void dropStored()
{
    SqliteDatabase db(fixture().path);
    db.connect(false);
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + SqliteDatabase::quoteIdentifier(BenchTable));
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + SqliteDatabase::quoteIdentifier(BaselineTable));
}

// The save of the session's model, as the engineer waits for it, against the
// same bytes alone written in the same iteration: with `again` over the model
// stored for its well (and the bytes over theirs), else as the well's first
// save (and the bytes' first).
void saveModel(benchmark::State &state, bool again)
{
    fixture();
    const QByteArray record = LogModelState::encode();
    if (again) {
        saveOnce(BenchTable); // a model of this well is already stored
        bytesOnlySaveMs(record);
    }
    double saveMs = 0, bytesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!again)
            dropStored();
        bytesMs += bytesOnlySaveMs(record);
        ChooseWells *picker = savePickerReady();
        if (!picker) {
            state.SkipWithError("the save picker did not open");
            return;
        }
        if (ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, BenchTable).has_value() != again) {
            state.SkipWithError(again ? "no model of the well is stored" : "a model of the well is stored");
            return;
        }
        clearMessages();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        picker->ContinueExport->press();
        saveMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        static std::string fault;
        fault = saveFault();
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    state.counters["x_bytes_only"] = saveMs / bytesMs;
}

void BM_FirstSave(benchmark::State &state) { saveModel(state, false); }
void BM_SaveAgain(benchmark::State &state) { saveModel(state, true); }

void BM_SaveBaselineBytesOnly(benchmark::State &state)
{
    fixture();
    const QByteArray record = LogModelState::encode();
    auto once = [&] {
        SqliteDatabase db(fixture().path);
        db.connect(false);
        ModelTables::save(db, BaselineTable, QStringLiteral("Baseline"), record);
    };
    once();
    for (auto _ : state)
        once();
}

// The stored bytes read, nothing decoded: in milliseconds.
double bytesOnlyMs()
{
    QElapsedTimer clock;
    clock.start();
    SqliteDatabase db(fixture().path);
    db.connect(false);
    ModelTables::ReadResult read = ModelTables::read(db, BenchTable);
    benchmark::DoNotOptimize(read.bytes.data());
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The load of the stored model over the same log, as the engineer waits for
// it, against the bytes alone read in the same iteration.
void BM_LoadModel(benchmark::State &state)
{
    saveOnce(BenchTable);
    double loadMs = 0, bytesMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bytesMs += bytesOnlyMs();
        ChooseWells *picker = pickerReady(true);
        if (!picker) {
            state.SkipWithError("no model listed");
            return;
        }
        clearMessages();
        const std::int64_t runs = analysisRuns();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        picker->ContinueExport->press();
        loadMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        static std::string fault;
        fault = loadFault(runs);
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            return;
        }
    }
    state.counters["x_bytes_only"] = loadMs / bytesMs;
}

void BM_LoadBaselineBytesOnly(benchmark::State &state)
{
    for (auto _ : state) {
        SqliteDatabase db(fixture().path);
        db.connect(false);
        ModelTables::ReadResult read = ModelTables::read(db, BaselineTable);
        benchmark::DoNotOptimize(read.bytes.data());
    }
}

// Peak memory of one save and one load. The program keeps freed memory for
// reuse, so free heap pages are handed back first: what the step touches then
// shows as the process's new high-water mark. Runs last (the trim undoes
// the allocator settings the timings run with).
void BM_PeakMemory(benchmark::State &state)
{
    double save = 0, load = 0;
    std::int64_t size = 0;
    for (auto _ : state) {
        auto peakOf = [](const std::function<void()> &step) {
            malloc_trim(0);
            const std::int64_t before = statusKb("VmRSS:");
            resetPeak();
            step();
            return static_cast<double>(statusKb("VmHWM:") - before) * 1024.0;
        };
        save = peakOf([&size] { size = saveOnce(BenchTable); });
        ChooseWells *picker = pickerReady(false);
        if (!picker) {
            state.SkipWithError("no model listed");
            return;
        }
        load = peakOf([picker] { picker->ContinueExport->press(); });
    }
    const double bytes = static_cast<double>(size);
    state.counters["record_MB"] = bytes / 1e6;
    state.counters["save_peak_x_record"] = save / bytes;
    state.counters["load_peak_x_record"] = load / bytes;
}

// The record alone, without the database.
void BM_EncodeOnly(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        const QByteArray record = LogModelState::encode();
        benchmark::DoNotOptimize(record.data());
    }
}

void BM_DecodeOnly(benchmark::State &state)
{
    fixture();
    const QByteArray record = LogModelState::encode();
    for (auto _ : state) {
        LogModelRecord::Decoded d = LogModelRecord::decode(record);
        benchmark::DoNotOptimize(d.model.log.data());
    }
}

// The same cells read by a plain loop of this program's own, with no call per
// cell but the search for its comma (as the decoder searches): the digits
// gathered into an integer and divided once by a power of ten, nothing
// checked (the bench's cells are all plain decimals). Reads the cells from p
// to end into out; returns how many.
std::int64_t referenceRead(const char *p, const char *end, double *out)
{
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::int64_t k = 0;
    while (p < end) {
        const void *comma = std::memchr(p, ',', static_cast<std::size_t>(std::min<std::ptrdiff_t>(end - p, 32)));
        const char *stop = comma ? static_cast<const char *>(comma) : end;
        const bool negative = *p == '-';
        p += negative;
        std::uint64_t mantissa = 0;
        while (p < stop && *p != '.')
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        int decimals = 0;
        for (p += p < stop; p < stop; ++decimals)
            mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
        const double v = static_cast<double>(mantissa) / powers[std::min(decimals, 22)];
        out[k++] = negative ? -v : v;
        p = comma ? stop + 1 : end;
    }
    return k;
}

// CPU time of the process, every thread's: what other programs take of the
// cores meanwhile does not count, what the readings' threads cost each other
// on shared cores does.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The decoder's reading of the samples alone (Reading::takeModel, into the
// memory the last load left, its parts side by side as in a load) against
// referenceRead of the same cells in as many parts side by side, alternating
// in each iteration, in the process's CPU time. Each iteration's reading
// starts at another place in the page of its stack (takeShifted), and the
// verdict is on the whole CPU time of each, the decoder's over the
// reference's. The decoder checks each cell's form and may read any number,
// so it costs somewhat more than the reference; a call per cell (a reading the
// compiler no longer inlines into the loop) keeps its position in memory,
// costs twice as much at many stack places, and fails the verdict of a full
// run. Every run, the smoke run too, fails when the two readings differ in any
// bit.
// Reading::takeModel with its first part's stack `shift` bytes deeper: where a
// reading's locals lie within a page changes what a reading that keeps them in
// memory costs (a process gets its stack at a random place).
[[gnu::noinline]] LogModel takeShifted(LogModelRecord::Reading &reading, VArray2D<double> &kept, std::size_t shift)
{
    volatile char *room = static_cast<char *>(alloca(shift + 16));
    room[0] = 0;
    return reading.takeModel(kept);
}

void BM_DecodeNumbers(benchmark::State &state)
{
    // What a full run allows the decoder over the reference: inlined, it
    // measured 1.4 times (as before the reading became a template); with a
    // call per cell, 2.4-2.9 times.
    constexpr double Allowed = 1.8;
    fixture();
    const QByteArray record = LogModelState::encode();
    VArray2D<double> kept;
    // One reading first, so that every timed one reuses the log's memory.
    std::int64_t width = 0, total = 0;
    {
        LogModelRecord::Reading reading(record);
        if (!reading.ok()) {
            state.SkipWithError("the record does not decode");
            return;
        }
        LogModel m = reading.takeModel(kept);
        width = m.curves + 1;
        total = m.rows * width;
        kept = std::move(m.log);
    }
    // The samples are the record's last cells, each followed by a comma but
    // maybe the last; the reference's parts start at cells as the decoder's
    // do (a part per 250,000 values, at most one per core and 8).
    const char *end = record.constData() + record.size();
    const char *first = end - (record.endsWith(',') ? 1 : 0);
    for (std::int64_t commas = 0; first > record.constData(); --first)
        if (first[-1] == ',' && ++commas == total)
            break;
    const int parts = std::min(ParallelRows::partsFor(total, 250000), 8);
    std::vector<const char *> cuts{first};
    std::vector<std::int64_t> starts{0};
    std::int64_t cell = 0;
    for (const char *p = first; p < end && static_cast<int>(cuts.size()) < parts; ++p)
        if (*p == ',' && ++cell == total * static_cast<std::int64_t>(cuts.size()) / parts) {
            cuts.push_back(p + 1);
            starts.push_back(cell);
        }
    cuts.push_back(end);
    std::vector<double> reference(static_cast<std::size_t>(total));
    std::vector<std::int64_t> read(cuts.size() - 1);
    const auto referenceParts = [&] {
        ParallelRows::run(
            0, static_cast<std::int64_t>(read.size()) - 1,
            [&](std::int64_t from, std::int64_t to) {
                for (std::int64_t i = from; i <= to; ++i) {
                    const auto at = static_cast<std::size_t>(i);
                    read[at] = referenceRead(cuts[at], cuts[at + 1], reference.data() + starts[at]);
                }
            },
            1);
    };
    std::vector<double> decoderMs, referenceMs;
    bool same = true;
    for (auto _ : state) {
        LogModelRecord::Reading reading(record);
        const double start = processCpuMs();
        LogModel m = takeShifted(reading, kept, static_cast<std::size_t>(decoderMs.size() * 272 % 4096));
        const double between = processCpuMs();
        referenceParts();
        decoderMs.push_back(between - start);
        referenceMs.push_back(processCpuMs() - between);
        std::int64_t cells = 0;
        for (std::int64_t n : read)
            cells += n;
        same = same && cells == total && m.log.cols() == width
               && std::memcmp(m.log.data() + width, reference.data(), static_cast<std::size_t>(total) * sizeof(double))
                      == 0;
        kept = std::move(m.log);
    }
    if (!same) {
        state.SkipWithError("the decoder's samples differ from the reference reading of the same cells");
        return;
    }
    const auto sum = [](const std::vector<double> &v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    const double ratio = sum(referenceMs) > 0 ? sum(decoderMs) / sum(referenceMs) : 0.0;
    const double n = static_cast<double>(std::max<std::size_t>(decoderMs.size(), 1));
    state.counters["parts"] = parts;
    state.counters["decoder_cpu_ms"] = sum(decoderMs) / n;
    state.counters["reference_cpu_ms"] = sum(referenceMs) / n;
    state.counters["x_reference"] = ratio;
    std::fprintf(stderr, "decoder's samples in %d parts: %.1f ms of CPU, %.2f times the reference reading (%.1f ms)\n",
                 parts, sum(decoderMs) / n, ratio, sum(referenceMs) / n);
    timedVerdict(state, ratio <= Allowed,
                 "the decoder's reading of the samples costs more than 1.8 times the reference reading");
}

} // namespace

BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DecodeNumbers)->Unit(benchmark::kMillisecond)->Iterations(15)->UseRealTime();
BENCHMARK(BM_FirstSave)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveAgain)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveBaselineBytesOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadBaselineBytesOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FirstLoadAfterStart)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_FirstSaveThenLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_SaveAgainThenLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--own-process") == 0)
        return runInOwnProcess(argc, argv, argv[2], QString::fromLocal8Bit(argv[3]));
    return runSandrillBenchmarks(argc, argv, [] { fixture(); });
}
