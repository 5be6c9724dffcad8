// Peak memory of working sessions on a 1,000,000-row, 10-curve LAS log, each
// entry in a process of its own (this program started again for it), so that
// its peak holds its own steps alone. A tools database holds a model of another
// log of that size; every window on screen is painted after each step.
// - BM_SessionPeak: the load picker opened with no log loaded and cancelled,
//   the import through the import window (table painted), Continue with the
//   curves typed in, Pre-JRW, the results (Jorwick), the three exports (results
//   CSV and LAS, pre-analysis CSV), the save picker opened and cancelled, the
//   model saved to the tools database, then loaded three times.
// - BM_LoadThenImportPeak: the stored model loaded first, then a new log
//   imported, Continue, parameter edits, and the model saved.
// - BM_LoadThenExportsPeak: a log imported, Continue, the model saved and
//   loaded again, the results window shown (JRW Plots), Pre-JRW, then the
//   three exports: what a load leaves, with the record's memory kept for the
//   next save or load, under the exports.
// - BM_ClearAndReimportPeak: a log imported, Continue, Pre-JRW, the model
//   saved, Clear Data; imported again, Continue, Pre-JRW, saved, the stored
//   model loaded; imported a third time, Continue, saved.
// - BM_LoadThenSecondLogPeak: a log imported, Continue, Pre-JRW, JRW Plots,
//   the model saved and loaded again, JRW Plots, Pre-JRW; then another log of
//   the same size imported over it (no Clear Data), Continue, and the
//   pre-analysis export.
// - BM_LoadThenSecondLogExportsPeak: the same with the three exports wherever
//   both windows are open: before the save, after the load, and after the
//   second log's Continue (JRW Plots first).
// - BM_WholeRunPeak: a whole working run with every export: a log imported,
//   Continue, Pre-JRW, JRW Plots, an edit of each kind typed and taken back
//   with both windows open, the three exports, the model saved and loaded
//   again, JRW Plots, Pre-JRW, the three exports again; then another log
//   imported over it, Continue, Clear Data, the first log imported again and
//   Continue.
// Reported: the process's peak resident memory over the whole session, never
// reset (peak_MB, VmHWM, in 10^6 bytes) and that peak over the log's numbers
// (peak_x_log; its 10 curves as doubles, 80 MB). Each step's resident and peak
// memory go to stderr (each export's too), so a change shows where it moved.
// Fails when: peak_x_log is above 10 (800 MB), in the test command's smoke
// run too (memory does not swing with the machine's load); a thread runs
// beside the event loop while a load picker is open (with and without a log
// loaded); a picker for a first load or a first save did not map what it
// asked for (at least the record's size) before Cancel, or that memory is not
// given back on Cancel (both read on the process's own memory, not on its
// files' pages); the first import's own peak (where it shows: nothing before
// it peaked higher) is above twice the log's numbers; an export says anything or
// writes no file; the exports leave memory of their own resident (what they
// computed to write).
#include "SandrillBenchMain.h"
#include "LasSample.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace sandrill;

namespace {

constexpr int kRows = 1'000'000;
constexpr int kCurves = 10;
// The log's numbers in 10^6 bytes: its curves as doubles.
constexpr double kLogMB = double(kRows) * kCurves * sizeof(double) / 1e6;

// The process's resident memory, its peak, and the part of it that is its own
// (anonymous) memory: as other programs need memory, pages of the program's
// files are dropped and read again when next used, long before its own memory
// would be swapped out (where there is swap at all).
struct Memory
{
    double residentMB = 0, peakMB = 0, anonymousMB = 0;
};

// VmRSS, VmHWM and RssAnon of this process (0 where /proc has no such file).
Memory memoryNow()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kib = [&line] {
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toDouble() * 1024.0 / 1e6;
        };
        if (line.startsWith("VmRSS:"))
            m.residentMB = kib();
        else if (line.startsWith("VmHWM:"))
            m.peakMB = kib();
        else if (line.startsWith("RssAnon:"))
            m.anonymousMB = kib();
    }
    return m;
}

void paintShown()
{
    for (VWindow *w : std::initializer_list<VWindow *>{
             Windows::existing<VXLogAnalysis>(), Windows::existing<LASImportWindow>(),
             Windows::existing<LogPlotWindow>(), Windows::existing<PreJRWPlotWindow>(),
             Windows::existing<JRWPlotWindow>()})
        if (w && w->isVisible())
            benchmark::DoNotOptimize(w->grab());
    QApplication::processEvents();
}

// Threads of this process that are not ending, by id (none where /proc has
// none to list). A worker joined a moment ago can still be listed while the
// kernel ends it; it is marked as exiting (the kernel's PF_EXITING flag in its
// stat line) before its join returns, so it does not count however busy the
// machine is. Nor do the threads of Qt's own pool: its image conversions run
// their parts there and wait for them, and the threads then park until used
// again or ended after a while idle, so when the pool starts another one
// depends on timing (the program never hands the pool work of its own).
QSet<QString> liveThreads()
{
    constexpr unsigned long Exiting = 0x4;
    QSet<QString> live;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &id : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue; // gone since the listing
        const QByteArray line = stat.readAll();
        const qsizetype nameEnd = line.lastIndexOf(')');
        if (line.mid(line.indexOf('(') + 1, nameEnd - line.indexOf('(') - 1) == "Thread (pooled)")
            continue;
        // After the name: state, parent, group, session, tty, terminal
        // group, flags.
        const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
        bool ok = false;
        const unsigned long flags = fields.value(6).toULong(&ok);
        if (ok && !(flags & Exiting))
            live.insert(id);
    }
    return live;
}

// A thread started since `before` that is not ending.
bool newThreadRuns(const QSet<QString> &before)
{
    return !(liveThreads() - before).isEmpty();
}

// The engineer takes a moment to choose in a picker: the event loop runs
// until what the picker asked to have mapped ahead is mapped.
void takeAMomentToChoose()
{
    for (int i = 0; i < 500 && MemoryTuning::mapAheadLeft() > 0; ++i)
        QApplication::processEvents();
}

void report(const char *step)
{
    const Memory m = memoryNow();
    std::fprintf(stderr, "%-22s resident %7.0f MB  peak %7.0f MB\n", step, m.residentMB, m.peakMB);
}

// Writes a tools database holding a model of a log the size of the session's
// (in the process that starts the sessions, whose memory is not measured).
bool writeModel(const QString &path)
{
    LogModel m;
    m.unitWord = QStringLiteral("Oilfield");
    m.texts[LogModel::WellName] = QStringLiteral("Stored");
    // An analysed well, as a save leaves it: the parameters in record order
    // (gamma ray, SP, shale, Archie, sonic; cutoffs, reserves; water, the
    // model choices, permeability C), the whole zone with its Rw.
    const double parameters[LogModel::ParameterCount] = {
        20,  120, -80,  0,   0.3, 0.1,  100, 2,   1,     2,
        2,   189, 55.5, 0.5, 0.6, 0.06, 640, 1.2, 0.005, 0,
        1,   1,   0,    150, 0,   1,    1,   1,   1,     250};
    std::copy(std::begin(parameters), std::end(parameters), m.parameters.begin());
    const double last = 1000.0 + 0.5 * kRows;
    m.top[1] = 1000.5;
    m.bottom[1] = last;
    m.rw[1] = 0.05;
    for (int slot = LASSlot::DepthColumn; slot <= LASSlot::NmrPermColumn; ++slot)
        m.lasData[static_cast<std::size_t>(slot)] = -99;
    m.lasData[LASSlot::SwExtColumn] = -99;
    const std::pair<int, double> settings[] = {
        {LASSlot::MetricDepth, 0},      {LASSlot::CurveCount, kCurves},   {LASSlot::FirstDepth, 1000.5},
        {LASSlot::LastDepth, last},     {LASSlot::RowCount, kRows},       {LASSlot::ColumnsInUse, 1},
        {LASSlot::NeutronMatrix, 0},    {LASSlot::DepthColumn, 0},        {LASSlot::GRColumn, 1},
        {LASSlot::SonicColumn, 2},      {LASSlot::DensityColumn, 3},      {LASSlot::NeutronColumn, 4},
        {LASSlot::RtColumn, 5},         {LASSlot::SonicFluid, 189},       {LASSlot::SonicMatrix, 55.5},
        {LASSlot::DensityFluid, 1},     {LASSlot::DensityMatrix, 2.65},   {LASSlot::topRow(1), 1},
        {LASSlot::bottomRow(1), kRows}, {LASSlot::topDepth(1), 1000.5},   {LASSlot::bottomDepth(1), last},
        {LASSlot::rw(1), 0.05},
    };
    for (const auto &[slot, value] : settings)
        m.lasData[static_cast<std::size_t>(slot)] = value;
    m.curves = kCurves;
    m.rows = kRows;
    m.names = VArray<QString>(kCurves, QStringLiteral("C"));
    m.units = VArray<QString>(kCurves, QStringLiteral("UNIT"));
    m.log.reset(kRows, kCurves);
    for (std::int64_t r = 1; r <= kRows; ++r)
        for (std::int64_t c = 0; c <= kCurves; ++c)
            m.log(r, c) = c == 0 ? 1000.0 + 0.5 * static_cast<double>(r) : ((r * 7 + c * 13) % 10000) * 0.0137 + c;
    SqliteDatabase db(path);
    return db.connect(true)
           && ModelTables::save(db, QStringLiteral("JRWModel_Stored"), QStringLiteral("Stored"),
                                LogModelRecord::encode(m))
                  .ok();
}

// The log and the tools database the sessions start from, written once by
// the process that starts them.
struct Files
{
    QTemporaryDir dir;
    QString las = dir.filePath(QStringLiteral("session.las"));
    QString database = dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb"));
    QString secondLas = dir.filePath(QStringLiteral("second.las"));
    bool written = writeLasSample(las, kRows, kCurves) && writeLasSample(secondLas, kRows, kCurves, 2)
                   && writeModel(database);
};

// Set in a session's own process: the log, another log of the same size and
// the copy of the database it works on.
struct SessionFiles
{
    QString las, secondLas, database;
};

std::optional<SessionFiles> &ownProcess()
{
    static std::optional<SessionFiles> files;
    return files;
}

// Runs the entry `name` in a process of its own, on a copy of the database;
// its counters become the entry's, and so does its failure.
void inOwnProcess(benchmark::State &state, const char *name)
{
    static Files files;
    if (!files.written) {
        state.SkipWithError("could not write the log or the stored model");
        return;
    }
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb"));
        if (!QFile::copy(files.database, copy)) {
            state.SkipWithError("could not copy the tools database");
            return;
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments = {QStringLiteral("--session"), files.las, files.secondLas, copy,
                                 QStringLiteral("--benchmark_filter=^%1(/|$)").arg(QLatin1String(name)),
                                 QStringLiteral("--benchmark_format=json")};
        if (benchmain::smokeRun())
            arguments << QStringLiteral("--smoke");
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit) {
            state.SkipWithError("the session's process did not end normally");
            return;
        }
        const QJsonArray runs = QJsonDocument::fromJson(child.readAllStandardOutput())
                                    .object()
                                    .value(QStringLiteral("benchmarks"))
                                    .toArray();
        if (runs.size() != 1) {
            state.SkipWithError("the session's process reported no figures");
            return;
        }
        const QJsonObject run = runs.at(0).toObject();
        for (const char *counter : {"peak_MB", "peak_x_log"})
            if (run.contains(QLatin1String(counter)))
                state.counters[counter] = run.value(QLatin1String(counter)).toDouble();
        if (run.value(QStringLiteral("error_occurred")).toBool()) {
            state.SkipWithError(qPrintable(run.value(QStringLiteral("error_message")).toString()));
            return;
        }
        if (child.exitCode() != 0) {
            state.SkipWithError("the session's process failed");
            return;
        }
    }
}

// The steps of a session in its own process. A step that fails fails the
// entry (and returns false).
struct Session
{
    benchmark::State &state;
    ScriptedInteraction *ui = nullptr;
    VXLogAnalysis *main = nullptr;
    LASImportWindow *import = nullptr;

    explicit Session(benchmark::State &s) : state(s) {}
    ~Session() { Global_dBase.VarnexHBQdb.reset(); }

    bool open()
    {
        ui = dynamic_cast<ScriptedInteraction *>(&Interaction::instance());
        if (!ui) {
            state.SkipWithError("no scripted interaction");
            return false;
        }
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(ownProcess()->database);
        if (!Global_dBase.VarnexHBQdb->connect(true)) {
            state.SkipWithError("no tools database");
            return false;
        }
        main = Windows::ref<VXLogAnalysis>();
        import = Windows::ref<LASImportWindow>();
        return true;
    }

    // Bytes of the largest model the database lists.
    static std::int64_t storedRecordBytes()
    {
        return ModelTables::list(Global_dBase.VarnexHBQdb.get(), ModelTables::LogPrefix, ModelTables::ListCapacity)
            .largestRecord;
    }

    static bool confirm(int row)
    {
        ChooseWells *p = Windows::existing<ChooseWells>();
        if (!p || row < 1 || p->PropList1->rowCount() <= row)
            return false;
        p->PropList1->setCellCheck(row, 1, true);
        p->ContinueExport->press();
        return true;
    }

    // The picker's first row whose well name is `name` (with `other`: is not);
    // -1 when there is none.
    static int rowOf(const QString &name, bool other)
    {
        ChooseWells *p = Windows::existing<ChooseWells>();
        for (int r = 1; p && r < p->PropList1->rowCount(); ++r)
            if ((p->PropList1->cell(r, 2) == name) != other)
                return r;
        return -1;
    }

    // A step failed when it left no log (its messages go to stderr either way).
    bool failed(const char *step)
    {
        for (const QString &text : ui->messages())
            std::fprintf(stderr, "%s said: %s\n", step, qPrintable(text));
        ui->clearRecords();
        if (GlobalData_LAS.LASData(LASSlot::CurveCount) == kCurves)
            return false;
        state.SkipWithError(step);
        return true;
    }

    // The picker of the toolbar item, opened and cancelled: once the engineer
    // has taken a moment it has mapped what it asked for (at least `atLeast`
    // bytes) on the event loop's thread, and Cancel gives that back.
    bool pickerMapsAndCancelGivesBack(const char *item, const char *what, std::int64_t atLeast)
    {
        const Memory before = memoryNow();
        const QSet<QString> threads = liveThreads();
        guarded(state, [&] { main->MainToolbar->press(QLatin1String(item)); });
        ChooseWells *p = Windows::existing<ChooseWells>();
        if (!p || !p->isVisible() || p->PropList1->rowCount() < 2) {
            state.SkipWithError((std::string("no ") + what + " with the stored model").c_str());
            return false;
        }
        // Nothing is mapped before the event loop runs: this is the request.
        const double askedMB = static_cast<double>(MemoryTuning::mapAheadLeft()) / 1e6;
        takeAMomentToChoose();
        const Memory open = memoryNow();
        const double mappedMB = open.anonymousMB - before.anonymousMB;
        std::fprintf(stderr, "%-22s resident %7.0f MB  peak %7.0f MB  (asked to map %.0f MB, mapped %.0f MB)\n",
                     what, open.residentMB, open.peakMB, askedMB, mappedMB);
        if (newThreadRuns(threads)) {
            state.SkipWithError((std::string("a thread runs beside the event loop while the ") + what + " is open").c_str());
            return false;
        }
        if (askedMB < static_cast<double>(atLeast) / 1e6 || mappedMB < 0.9 * askedMB) {
            state.SkipWithError((std::string("the ") + what + " did not map what it asked for, at least the record").c_str());
            return false;
        }
        guarded(state, [&] { p->CancelWellsExport->press(); });
        QApplication::processEvents();
        report("picker cancelled");
        if (memoryNow().anonymousMB > before.anonymousMB + 16) {
            state.SkipWithError((std::string("the memory the ") + what + " mapped stays after Cancel").c_str());
            return false;
        }
        return true;
    }

    // The import window's Import LAS with the session's log (or another).
    // The first log of a session, where nothing earlier peaked above what is
    // resident, shows the import's own peak: above twice the log's numbers it
    // fails (the file's text, some 130 MB, resident whole beside the log read
    // from it took 2.8 times).
    bool importLog(const QString &las = ownProcess()->las)
    {
        import->show();
        paintShown();
        const Memory before = memoryNow();
        const bool first = GlobalData_LAS.LASData(LASSlot::CurveCount) <= 0;
        ui->clearRecords();
        ui->queueOpenFile(las);
        guarded(state, [&] { import->ImportLAS(); });
        paintShown();
        report("import");
        if (failed("the import"))
            return false;
        if (!first || before.peakMB > before.residentMB + 8)
            return true;
        const double ownPeakMB = memoryNow().peakMB - before.residentMB;
        std::fprintf(stderr, "%-22s own peak %+.0f MB\n", "import", ownPeakMB);
        if (ownPeakMB > 2 * kLogMB) {
            state.SkipWithError("the import's own peak is above twice the log's numbers");
            return false;
        }
        return true;
    }

    // A digit typed at the end of each field and taken back again, as the
    // engineer tries a value (each keystroke runs the field's handler).
    void typeAndTakeBack(std::initializer_list<VTextField *> fields)
    {
        for (VTextField *field : fields) {
            const QString was = field->text();
            guarded(state, [&] { field->setText(was + QLatin1Char('1')); });
            paintShown();
            guarded(state, [&] { field->setText(was); });
            paintShown();
        }
        report("edits");
    }

    // The curves typed in, after a moment at the import window, and Continue.
    void continueWithCurves()
    {
        takeAMomentToChoose();
        main->TextRW1->setText(QStringLiteral("0.05"));
        const char *columns[] = {"0", "1", "2", "3", "4", "5"};
        VTextField *fields[] = {import->TextDepth, import->TextGR, import->TextSon,
                                import->TextDens,  import->TextNeut, import->TextRt};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(QString::fromLatin1(columns[i]));
        click(import->ContinueButton, "continue");
    }

    // A button pressed, what the windows show painted.
    void click(VPushButton *button, const char *step)
    {
        guarded(state, [&] { button->press(); });
        paintShown();
        report(step);
    }

    // The results (Jorwick), then the exports.
    bool resultsAndExports()
    {
        click(main->RunJRWButton, "results");
        if (failed("the analysis"))
            return false;
        return exports();
    }

    // The analysis's three exports, each to a file of its own: the results as
    // CSV and as LAS from the results window, the pre-analysis curves as CSV
    // from its window (open since Pre-JRW); with `preAnalysisOnly`, the last
    // alone. What they computed to write goes with them: the process's own
    // memory is no more than it was before them, but for what the first
    // export sets up once (the writers' buffers: 4-8 MB).
    bool exports(bool preAnalysisOnly = false)
    {
        JRWPlotWindow *results = Windows::existing<JRWPlotWindow>();
        PreJRWPlotWindow *pre = Windows::existing<PreJRWPlotWindow>();
        if ((!results && !preAnalysisOnly) || !pre) {
            state.SkipWithError("the results or the pre-analysis window is not open for the exports");
            return false;
        }
        // The engineer first cancels the results' save dialog: the window is
        // hidden and shown again (about 8 MB of pictures made anew once),
        // which the exports' own memory does not include.
        if (!preAnalysisOnly) {
            ui->clearRecords();
            ui->queueSaveFile(QString());
            guarded(state, [&] { results->SaveDatatoCSVButton->press(); });
            paintShown();
        }
        const Memory before = memoryNow();
        QTemporaryDir dir;
        std::vector<std::pair<VPushButton *, const char *>> exports;
        if (!preAnalysisOnly)
            exports = {{results->SaveDatatoCSVButton, "results.csv"}, {results->SaveDatatoLASButton, "results.LAS"}};
        exports.emplace_back(pre->SaveDatatoCSVButton, "prejrw.csv");
        for (const auto &[button, name] : exports) {
            const QString path = dir.filePath(QLatin1String(name));
            ui->clearRecords();
            ui->queueSaveFile(path);
            guarded(state, [&] { button->press(); });
            paintShown();
            report(name);
            for (const QString &text : ui->messages())
                std::fprintf(stderr, "the export to %s said: %s\n", name, qPrintable(text));
            if (!ui->messages().isEmpty() || QFileInfo(path).size() == 0) {
                state.SkipWithError((std::string("the export to ") + name + " wrote nothing").c_str());
                return false;
            }
        }
        const Memory after = memoryNow();
        std::fprintf(stderr, "%-22s resident %7.0f MB  peak %7.0f MB  (own memory %+.0f MB)\n", "exports",
                     after.residentMB, after.peakMB, after.anonymousMB - before.anonymousMB);
        if (after.anonymousMB > before.anonymousMB + 16) {
            state.SkipWithError("what the exports computed stays resident after them");
            return false;
        }
        return true;
    }

    // The save picker, a moment to choose, the new well's row confirmed.
    bool saveNew()
    {
        guarded(state, [&] {
            main->MainToolbar->press(QStringLiteral("SaveModel"));
            ChooseWells *p = Windows::existing<ChooseWells>();
            takeAMomentToChoose();
            if (!p || !confirm(p->PropList1->rowCount() - 1))
                state.SkipWithError("no picker to save with");
        });
        paintShown();
        report("save");
        return !failed("the save");
    }

    // The load picker, a moment to choose, the row of the well named (or not
    // named, with `other`) `name` confirmed.
    bool load(const QString &name, bool other, const char *step)
    {
        ui->clearRecords();
        guarded(state, [&] {
            const QSet<QString> threads = liveThreads();
            main->MainToolbar->press(QStringLiteral("LoadModel"));
            QApplication::processEvents();
            // While the picker is on screen nothing may run beside the event loop.
            if (newThreadRuns(threads))
                state.SkipWithError("a thread runs beside the event loop while the picker is open");
            takeAMomentToChoose();
            if (!confirm(rowOf(name, other)))
                state.SkipWithError("no model listed");
        });
        paintShown();
        report(step);
        return !failed("the load");
    }

    // The peak of the whole session, never reset; above 10 times the log's
    // numbers it fails the entry, in the smoke run too: memory does not move
    // with the machine's load.
    void finish()
    {
        const Memory m = memoryNow();
        state.counters["peak_MB"] = m.peakMB;
        state.counters["peak_x_log"] = m.peakMB / kLogMB;
        std::fprintf(stderr, "%-22s peak %7.0f MB, %.2f times the log's numbers\n", "session", m.peakMB,
                     m.peakMB / kLogMB);
        if (m.peakMB / kLogMB > 10)
            state.SkipWithError("the session's peak memory is above 10 times the log's numbers");
    }
};

const QString StoredWell = QStringLiteral("Stored");

// Runs a session's steps in a process of its own (see main), from the main
// window shown as the program starts; `steps` says false when one failed (it
// has said why), and the session's peak is then not judged.
template <class Steps>
void session(benchmark::State &state, const char *name, const Steps &steps)
{
    if (!ownProcess())
        return inOwnProcess(state, name);
    Session s(state);
    if (!s.open())
        return;
    for (auto _ : state) {
        report("start");
        s.main->show();
        paintShown();
        if (!steps(s))
            return;
    }
    s.finish();
}

void BM_SessionPeak(benchmark::State &state)
{
    session(state, "BM_SessionPeak", [](Session &s) {
        // The first load's picker: with no log loaded it maps memory for the
        // load between the picker's input, and gives it back on Cancel.
        if (!s.pickerMapsAndCancelGivesBack("LoadModel", "load picker, no log", Session::storedRecordBytes())
            || !s.importLog())
            return false;
        s.continueWithCurves();
        s.click(s.main->RunPreJRWButton, "pre-jrw");
        if (!s.resultsAndExports())
            return false;
        // The first save's picker maps the record's memory between its input
        // and gives it back on Cancel; then the save.
        if (!s.pickerMapsAndCancelGivesBack("SaveModel", "save picker", LogModelState::estimatedRecordBytes())
            || !s.saveNew())
            return false;
        for (const char *step : {"load 1", "load 2", "load 3"})
            if (!s.load(StoredWell, true, step))
                return false;
        return true;
    });
}

void BM_LoadThenImportPeak(benchmark::State &state)
{
    session(state, "BM_LoadThenImportPeak", [&state](Session &s) {
        if (!s.load(StoredWell, false, "load") || !s.importLog())
            return false;
        s.continueWithCurves();
        const std::pair<VTextField *, const char *> edits[] = {
            {s.main->TextRW1, "0.06"}, {s.main->TextGRClean, "25"}, {s.main->TextWaterM, "2.1"}};
        for (const auto &[field, text] : edits)
            guarded(state, [&] { field->setText(QLatin1String(text)); });
        paintShown();
        report("edits");
        return s.saveNew();
    });
}

void BM_LoadThenExportsPeak(benchmark::State &state)
{
    session(state, "BM_LoadThenExportsPeak", [](Session &s) {
        if (!s.importLog())
            return false;
        s.continueWithCurves();
        // The model saved and loaded again: the exports then meet what a load
        // leaves, not what the run after Continue left.
        if (!s.saveNew() || !s.load(StoredWell, true, "load"))
            return false;
        s.click(s.main->PlotJRWButton, "results shown");
        s.click(s.main->RunPreJRWButton, "pre-jrw");
        return !s.failed("the analysis") && s.exports();
    });
}

void BM_ClearAndReimportPeak(benchmark::State &state)
{
    session(state, "BM_ClearAndReimportPeak", [](Session &s) {
        // Each round: a log imported, analysed and saved; then Clear Data,
        // the stored model loaded, or nothing.
        for (int round = 1; round <= 3; ++round) {
            if (!s.importLog())
                return false;
            s.continueWithCurves();
            if (round < 3)
                s.click(s.main->RunPreJRWButton, "pre-jrw");
            if (!s.saveNew())
                return false;
            if (round == 1) {
                s.click(s.import->ClearButton, "clear data");
            } else if (round == 2 && !s.load(StoredWell, false, "load")) {
                return false;
            }
        }
        return true;
    });
}

// A log imported, Continue, Pre-JRW, JRW Plots, the model saved and loaded
// again, JRW Plots, Pre-JRW; then another log imported over it (no Clear
// Data), Continue and the pre-analysis export; with `everyExport`, the three
// exports wherever both windows are open (JRW Plots after the second log's
// Continue for its own).
bool secondLogAfterLoad(Session &s, bool everyExport)
{
    if (!s.importLog())
        return false;
    s.continueWithCurves();
    s.click(s.main->RunPreJRWButton, "pre-jrw");
    s.click(s.main->PlotJRWButton, "results shown");
    if (s.failed("the analysis") || (everyExport && !s.exports()) || !s.saveNew()
        || !s.load(StoredWell, true, "load"))
        return false;
    s.click(s.main->PlotJRWButton, "results shown");
    s.click(s.main->RunPreJRWButton, "pre-jrw");
    if (s.failed("the analysis") || (everyExport && !s.exports()))
        return false;
    if (!s.importLog(ownProcess()->secondLas))
        return false;
    s.continueWithCurves();
    if (everyExport)
        s.click(s.main->PlotJRWButton, "results shown");
    return !s.failed("the analysis") && s.exports(!everyExport);
}

void BM_LoadThenSecondLogPeak(benchmark::State &state)
{
    session(state, "BM_LoadThenSecondLogPeak", [](Session &s) { return secondLogAfterLoad(s, false); });
}

void BM_LoadThenSecondLogExportsPeak(benchmark::State &state)
{
    session(state, "BM_LoadThenSecondLogExportsPeak", [](Session &s) { return secondLogAfterLoad(s, true); });
}

void BM_WholeRunPeak(benchmark::State &state)
{
    session(state, "BM_WholeRunPeak", [](Session &s) {
        if (!s.importLog())
            return false;
        s.continueWithCurves();
        s.click(s.main->RunPreJRWButton, "pre-jrw");
        s.click(s.main->PlotJRWButton, "results shown");
        if (s.failed("the analysis"))
            return false;
        // Shale cut-off, Archie's a, m and n, the whole zone's Rw.
        s.typeAndTakeBack({s.main->TextVshCutoff, s.main->TextWaterA, s.main->TextWaterM, s.main->TextWaterN,
                           s.main->TextRW1});
        if (s.failed("the edits") || !s.exports() || !s.saveNew() || !s.load(StoredWell, true, "load"))
            return false;
        s.click(s.main->PlotJRWButton, "results shown");
        s.click(s.main->RunPreJRWButton, "pre-jrw");
        if (s.failed("the analysis") || !s.exports() || !s.importLog(ownProcess()->secondLas))
            return false;
        s.continueWithCurves();
        s.click(s.import->ClearButton, "clear data");
        if (!s.importLog())
            return false;
        s.continueWithCurves();
        return !s.failed("the analysis");
    });
}

} // namespace

BENCHMARK(BM_SessionPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadThenImportPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadThenExportsPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClearAndReimportPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadThenSecondLogPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LoadThenSecondLogExportsPeak)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WholeRunPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    // A session's own process: --session <log> <second log> <database>, then
    // the entry's own arguments.
    if (argc >= 5 && std::strcmp(argv[1], "--session") == 0) {
        ownProcess() = SessionFiles{QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                    QString::fromLocal8Bit(argv[4])};
        argv[4] = argv[0];
        return runSandrillBenchmarks(argc - 4, argv + 4);
    }
    QCoreApplication app(argc, argv); // the path of this program, for the sessions' processes
    return runBenchmarks(argc, argv);
}
