// Peak memory of a working session on a 1,000,000-row, 10-curve LAS log, in a
// process of its own: the import through the import window (table painted),
// Continue with the curves typed in, Pre-JRW, the results (Jorwick), the model
// saved to the tools database, then loaded three times, every window on screen
// painted after each step. Reported: the process's peak resident memory
// (peak_MB, VmHWM, in 10^6 bytes) and that peak over the log's numbers
// (peak_x_log; its 10 curves as doubles, 80 MB). Each step's resident and peak
// memory go to stderr, so a change shows where it moved.
// Target: peak_x_log at most 10 (800 MB).
#include "SandrillBenchMain.h"
#include "LasSample.h"

#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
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

void report(const char *step)
{
    const Memory m = memoryNow();
    std::fprintf(stderr, "%-22s resident %7.0f MB  peak %7.0f MB\n", step, m.residentMB, m.peakMB);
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
    // The tools database the session saves to and loads from.
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb")));
    if (!Global_dBase.VarnexHBQdb->connect(true)) {
        state.SkipWithError("no tools database");
        return;
    }
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    const auto confirm = [&](int row) {
        ChooseWells *p = Windows::existing<ChooseWells>();
        if (!p || p->PropList1->rowCount() <= row)
            return false;
        p->PropList1->setCellCheck(row, 1, true);
        p->ContinueExport->press();
        return true;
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

        guarded(state, [&] {
            main->MainToolbar->press(QStringLiteral("SaveModel"));
            ChooseWells *p = Windows::existing<ChooseWells>();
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
                else if (!confirm(1))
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
}

} // namespace

BENCHMARK(BM_SessionPeak)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return runSandrillBenchmarks(argc, argv);
}
