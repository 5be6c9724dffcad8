// A 1,000,000-row, 10-curve LAS file imported through the import window, as an
// engineer does it: the main window and the import window are open, the file
// is read and checked, replaces the loaded log, and the table is painted.
//   BM_ImportToTable: fields still -99 (a first import: no log plot window).
//   BM_ImportWithPlots: every curve assigned from an earlier import, so the log
//     plot window opens and is painted too.
//   BM_Continue: Continue after a first import with the curves then typed in,
//     up to the main window and the log plot window painted (includes the
//     first analysis run).
//   BM_ReadOnly: the reader alone on the same file, the baseline.
// Target: each import at most 1 s. Run a benchmark alone (--benchmark_filter)
// for a first iteration on memory no earlier benchmark has used.
#include "FirstIteration.h"
#include "SandrillBenchMain.h"
#include "LasSample.h"

#include "platform/core/MemoryTuning.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/LasReader.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

using namespace sandrill;

namespace {

struct Setup
{
    QTemporaryDir dir;
    QString path;
    VXLogAnalysis *main = nullptr;
    LASImportWindow *window = nullptr;

    Setup()
    {
        path = dir.filePath(QStringLiteral("bench.las"));
        if (!writeLasSample(path, 1'000'000, 10)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            std::exit(2);
        }
        GlobalData::resetAll();
        ScriptedInteraction::installNew();
        main = Windows::ref<VXLogAnalysis>();
        main->show();
        window = Windows::ref<LASImportWindow>();
        window->show();
        window->raise();
        QApplication::processEvents();
    }

    void setFields(bool assigned)
    {
        VTextField *fields[] = {window->TextDepth, window->TextGR,   window->TextSP, window->TextDens,
                                window->TextNeut,  window->TextSon,  window->TextPoro, window->TextRt,
                                window->TextRxo,   window->TextPerm};
        int column = 0;
        for (VTextField *f : fields)
            f->setText(assigned ? QString::number(column++) : QStringLiteral("-99"));
    }

    // The import as the button runs it after its dialog, then the painting
    // that the return to the event loop does.
    void import(benchmark::State &state)
    {
        guarded(state, [&] {
            if (!window->importLasFile(path))
                state.SkipWithError("the window refused the file");
        });
        window->Listbox_Data->viewport()->repaint();
        if (LogPlotWindow *plot = Windows::existing<LogPlotWindow>(); plot && plot->isVisible())
            plot->repaint();
        QApplication::processEvents();
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_ImportToTable(benchmark::State &state)
{
    Setup &s = setup();
    s.setFields(false);
    FirstIteration first;
    for (auto _ : state) {
        first.start();
        s.import(state);
        first.stop(state);
    }
}

void BM_ImportWithPlots(benchmark::State &state)
{
    Setup &s = setup();
    s.setFields(true);
    for (auto _ : state)
        s.import(state);
}

void BM_Continue(benchmark::State &state)
{
    Setup &s = setup();
    FirstIteration first;
    for (auto _ : state) {
        // A first import, then the curves typed in: the log plot window is
        // not open yet and its boxes are as designed.
        state.PauseTiming();
        if (LogPlotWindow *plot = Windows::existing<LogPlotWindow>())
            plot->closeWindow();
        QApplication::processEvents();
        s.window->show();
        s.setFields(false);
        s.import(state);
        s.setFields(true);
        state.ResumeTiming();
        first.start();
        guarded(state, [&] { s.window->ContinueButton_Action(); });
        s.main->repaint();
        if (LogPlotWindow *plot = Windows::existing<LogPlotWindow>(); plot && plot->isVisible())
            plot->repaint();
        QApplication::processEvents();
        first.stop(state);
    }
}

void BM_ReadOnly(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(LasReader::readFile(s.path).ok);
}

} // namespace

BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportToTable)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportWithPlots)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Continue)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return runSandrillBenchmarks(argc, argv);
}
