// Peak memory of a working session on a 1,000,000-row, 10-curve LAS log, in a
// process of its own: the load picker opened with no log loaded and cancelled
// (a tools database that holds a model of such a log), the import through the
// import window (table painted), Continue with the curves typed in, Pre-JRW,
// the results (Jorwick), the save picker opened and cancelled, the model saved
// to the tools database, then loaded three times, every window on screen
// painted after each step. Reported: the process's peak resident memory over
// the whole run, never reset (peak_MB, VmHWM, in 10^6 bytes) and that peak
// over the log's numbers (peak_x_log; its 10 curves as doubles, 80 MB). Each
// step's resident and peak memory go to stderr, so a change shows where it
// moved.
// Fails when: peak_x_log is above 10 (800 MB); a thread runs beside the event
// loop while a load picker is open (with and without a log loaded); the
// memory a picker mapped for a first load or a first save is not given back
// on Cancel.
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
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

using namespace sandrill;

namespace {

constexpr int kRows = 1'000'000;
constexpr int kCurves = 10;

struct Memory
{
    double residentMB = 0, peakMB = 0;
};

// VmRSS and VmHWM of this process (0 where /proc has no such file).
Memory memoryNow()
{
    Memory m;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return m;
    for (const QByteArray &line : status.readAll().split('\n')) {
        const auto kib = [&line] { return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024.0 / 1e6; };
        if (line.startsWith("VmRSS:"))
            m.residentMB = kib();
        else if (line.startsWith("VmHWM:"))
            m.peakMB = kib();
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

// Threads of this process now (0 where /proc has none to count).
int threadCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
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
// (run in a process of its own, so that none of its memory counts here).
int writeModel(const char *path)
{
    LogModel m;
    m.unitWord = QStringLiteral("Oilfield");
    m.texts[LogModel::WellName] = QStringLiteral("Stored");
    for (double &v : m.lasData)
        v = -99;
    m.lasData[LASSlot::CurveCount] = kCurves;
    m.lasData[LASSlot::RowCount] = kRows;
    m.lasData[LASSlot::DepthColumn] = 0;
    m.lasData[LASSlot::NeutronMatrix] = 0;
    m.curves = kCurves;
    m.rows = kRows;
    m.names = VArray<QString>(kCurves, QStringLiteral("C"));
    m.units = VArray<QString>(kCurves, QStringLiteral("UNIT"));
    m.log.reset(kRows, kCurves);
    for (std::int64_t r = 1; r <= kRows; ++r)
        for (std::int64_t c = 0; c <= kCurves; ++c)
            m.log(r, c) = c == 0 ? 1000.0 + 0.5 * static_cast<double>(r) : ((r * 7 + c * 13) % 10000) * 0.0137 + c;
    SqliteDatabase db(QString::fromLocal8Bit(path));
    if (!db.connect(true))
        return 1;
    return ModelTables::save(db, QStringLiteral("JRWModel_Stored"), QStringLiteral("Stored"), LogModelRecord::encode(m))
                   .ok()
               ? 0
               : 1;
}

void BM_SessionPeak(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.las"));
    if (!writeLasSample(path, kRows, kCurves)) {
        state.SkipWithError("could not write the log");
        return;
    }
    auto *ui = dynamic_cast<ScriptedInteraction *>(&Interaction::instance());
    if (!ui) {
        state.SkipWithError("no scripted interaction");
        return;
    }
    // The tools database the session saves to and loads from, holding a model
    // of another log of this size.
    const QString dbPath = dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb"));
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-model"), dbPath}) != 0) {
        state.SkipWithError("could not store the first model");
        return;
    }
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dbPath);
    if (!Global_dBase.VarnexHBQdb->connect(true)) {
        state.SkipWithError("no tools database");
        return;
    }
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    const auto confirm = [&](int row) {
        ChooseWells *p = Windows::existing<ChooseWells>();
        if (!p || row < 1 || p->PropList1->rowCount() <= row)
            return false;
        p->PropList1->setCellCheck(row, 1, true);
        p->ContinueExport->press();
        return true;
    };
    // The picker's row of the model the session saved (not the stored one).
    const auto sessionRow = [] {
        ChooseWells *p = Windows::existing<ChooseWells>();
        for (int r = 1; p && r < p->PropList1->rowCount(); ++r)
            if (p->PropList1->cell(r, 2) != QStringLiteral("Stored"))
                return r;
        return -1;
    };
    // A step failed when it left no log (its messages go to stderr either way).
    const auto failed = [&](const char *step) {
        for (const QString &text : ui->messages())
            std::fprintf(stderr, "%s said: %s\n", step, qPrintable(text));
        ui->clearRecords();
        if (GlobalData_LAS.LASData(LASSlot::CurveCount) == kCurves)
            return false;
        state.SkipWithError(step);
        return true;
    };
    for (auto _ : state) {
        report("start");
        main->show();
        paintShown();

        // The first load's picker: with no log loaded it maps memory for the
        // load between the picker's input, on the event loop's thread, and
        // gives it back when the engineer cancels.
        {
            const Memory before = memoryNow();
            const int threads = threadCount();
            guarded(state, [&] { main->MainToolbar->press(QStringLiteral("LoadModel")); });
            ChooseWells *p = Windows::existing<ChooseWells>();
            if (!p || !p->isVisible() || p->PropList1->rowCount() < 2) {
                state.SkipWithError("no load picker with the stored model");
                return;
            }
            takeAMomentToChoose();
            const Memory open = memoryNow();
            std::fprintf(stderr, "%-22s resident %7.0f MB  peak %7.0f MB  (mapped for the load: %.0f MB)\n",
                         "picker, no log", open.residentMB, open.peakMB, open.residentMB - before.residentMB);
            if (threadCount() > threads)
                state.SkipWithError("a thread runs beside the event loop while the first load's picker is open");
            guarded(state, [&] { p->CancelWellsExport->press(); });
            QApplication::processEvents();
            report("picker cancelled");
            if (memoryNow().residentMB > before.residentMB + 16)
                state.SkipWithError("the memory the picker mapped stays after Cancel");
        }

        import->show();
        paintShown();
        ui->clearRecords();
        ui->queueOpenFile(path);
        guarded(state, [&] { import->ImportLAS(); });
        paintShown();
        report("import");
        if (failed("the import"))
            return;

        main->TextRW1->setText(QStringLiteral("0.05"));
        const char *columns[] = {"0", "1", "2", "3", "4", "5"};
        VTextField *fields[] = {import->TextDepth, import->TextGR, import->TextSon,
                                import->TextDens,  import->TextNeut, import->TextRt};
        for (int i = 0; i < 6; ++i)
            fields[i]->setText(QString::fromLatin1(columns[i]));
        guarded(state, [&] { import->ContinueButton->press(); });
        paintShown();
        report("continue");
        guarded(state, [&] { main->RunPreJRWButton->press(); });
        paintShown();
        report("pre-jrw");
        guarded(state, [&] { main->RunJRWButton->press(); });
        paintShown();
        report("results");
        if (failed("the analysis"))
            return;

        // The first save's picker maps the record's memory between its input
        // and gives it back on Cancel; then the save.
        {
            const Memory before = memoryNow();
            guarded(state, [&] { main->MainToolbar->press(QStringLiteral("SaveModel")); });
            ChooseWells *p = Windows::existing<ChooseWells>();
            if (!p || !p->isVisible()) {
                state.SkipWithError("no picker to save with");
                return;
            }
            takeAMomentToChoose();
            std::fprintf(stderr, "%-22s resident %7.0f MB  (mapped for the save: %.0f MB)\n", "save picker",
                         memoryNow().residentMB, memoryNow().residentMB - before.residentMB);
            guarded(state, [&] { p->CancelWellsExport->press(); });
            QApplication::processEvents();
            if (memoryNow().residentMB > before.residentMB + 16)
                state.SkipWithError("the memory the save picker mapped stays after Cancel");
        }
        guarded(state, [&] {
            main->MainToolbar->press(QStringLiteral("SaveModel"));
            ChooseWells *p = Windows::existing<ChooseWells>();
            takeAMomentToChoose();
            if (!p || !confirm(p->PropList1->rowCount() - 1))
                state.SkipWithError("no picker to save with");
        });
        paintShown();
        report("save");
        if (failed("the save"))
            return;

        for (int load = 1; load <= 3; ++load) {
            ui->clearRecords();
            guarded(state, [&] {
                const int threads = threadCount();
                main->MainToolbar->press(QStringLiteral("LoadModel"));
                QApplication::processEvents();
                // While the picker is on screen nothing may run beside the event loop.
                if (threadCount() > threads)
                    state.SkipWithError("a thread runs beside the event loop while the picker is open");
                else if (!confirm(sessionRow()))
                    state.SkipWithError("no model listed");
            });
            paintShown();
            report(load == 1 ? "load 1" : load == 2 ? "load 2" : "load 3");
            if (failed("the load"))
                return;
        }
    }
    Global_dBase.VarnexHBQdb.reset();
    const double logMB = double(kRows) * kCurves * sizeof(double) / 1e6;
    const Memory m = memoryNow();
    state.counters["peak_MB"] = m.peakMB;
    state.counters["peak_x_log"] = m.peakMB / logMB;
    if (m.peakMB / logMB > 10)
        state.SkipWithError("the session's peak memory is above 10 times the log's numbers");
}

} // namespace

BENCHMARK(BM_SessionPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-model") == 0)
        return writeModel(argv[2]);
    return runSandrillBenchmarks(argc, argv);
}
