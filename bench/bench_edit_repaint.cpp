// A parameter edit in the main window with a 1,000,000-row log loaded and the results
// plot window open: the field's handler stores the value, runs the analysis and redraws
// the five results tracks; the time runs from the edit to the end of the window's
// repaint. Baselines in the same run: the analysis alone, the five tracks rebuilt
// alone, and one repaint of the window with nothing changed, so the ratios show where
// the time of an edit goes. Target: edit to repaint well under 300 ms.
// The program keeps freed memory for reuse (MemoryTuning); so does this benchmark,
// so that a rebuild reuses the blocks of the one before as it does in the program.
#include "platform/core/MemoryTuning.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "tests/sandrill/support/TestLog.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

using namespace sandrill;

namespace {

constexpr std::int64_t kRows = 1000000;

void loadSyntheticLog()
{
    auto &las = GlobalData_LAS;
    TestLog log;
    log.curves = {{LASSlot::GRColumn, {}},    {LASSlot::DensityColumn, {}}, {LASSlot::NeutronColumn, {}},
                  {LASSlot::SonicColumn, {}}, {LASSlot::RtColumn, {}}};
    for (auto &c : log.curves)
        c.values.reserve(kRows);
    log.depths.reserve(kRows);
    std::mt19937_64 gen(7);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::int64_t r = 1; r <= kRows; ++r) {
        const double x = static_cast<double>(r);
        const double shale = std::clamp(0.5 + 0.5 * std::sin(x / 41.0) * std::cos(x / 193.0) + 0.05 * noise(gen), 0.0, 1.0);
        const double phi = std::clamp(0.28 - 0.22 * shale + 0.02 * noise(gen), 0.01, 0.35);
        log.depths.push_back(3000.0 + 0.5 * x);
        log.curves[0].values.push_back(20.0 + 110.0 * shale + 3.0 * noise(gen));
        log.curves[1].values.push_back(2.65 - 1.65 * phi + 0.01 * noise(gen));
        log.curves[2].values.push_back(phi + 0.25 * shale + 0.01 * noise(gen));
        log.curves[3].values.push_back(55.5 + 133.5 * phi + 30.0 * shale + noise(gen));
        log.curves[4].values.push_back(std::exp(0.5 + 2.0 * (1.0 - shale) + 0.2 * noise(gen)));
    }
    log.wholeZoneRw = 0.05;
    log.install();
    las.PlotTopJRW = 1;
    las.PlotBottomJRW = static_cast<double>(kRows);
}

struct Setup
{
    VXLogAnalysis *main = nullptr;
    JRWPlotWindow *results = nullptr;

    Setup()
    {
        GlobalData::resetAll();
        GlobalData_LAS.NoSIM = 100;
        Windows::ref<JRWPlotWindow>()->hide();
        GlobalData_LAS.NoSIM = 0;
        main = Windows::ref<VXLogAnalysis>();
        loadSyntheticLog();
        GlobalData_LAS.NoSIM = -11; // fill the fields without runs
        main->TextRW1->setText(QStringLiteral("0.05"));
        GlobalData_LAS.NoSIM = 0;
        // A first analysis that shows and draws the results window.
        GlobalData_VX_LogAnalysis.MainRun = 0;
        main->run_LogAnalysis();
        results = Windows::ref<JRWPlotWindow>();
        if (!results->isVisible()) {
            // Without the main window's run in place, draw it directly.
            LogAnalysisEngine::shared().run(QStringLiteral("0.05"));
            results->showFromCode();
            results->LogPlots();
        }
        results->grab();
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_EditToRepaint(benchmark::State &state)
{
    Setup &s = setup();
    const std::int64_t drawsBefore = s.results->Figure_Data->drawCount();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        s.main->TextVshCutoff->setText(flip ? QStringLiteral("0.5") : QStringLiteral("0.6"));
        // The window's paint, done now (grab paints every figure synchronously).
        benchmark::DoNotOptimize(s.results->grab());
    }
    state.counters["track_redraws"] =
        static_cast<double>(s.results->Figure_Data->drawCount() - drawsBefore) / static_cast<double>(state.iterations());
}

void BM_AnalysisRunOnly(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(LogAnalysisEngine::shared().run(QStringLiteral("0.05")).status);
}

void BM_LogPlotsOnly(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state)
        s.results->LogPlots();
}

void BM_RepaintOnly(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        for (Figure *f : {s.results->Figure_Data, s.results->Figure_Data1, s.results->Figure_Data2,
                          s.results->Figure_Data3, s.results->Figure_Data4})
            f->Redraw();
        benchmark::DoNotOptimize(s.results->grab());
    }
}

} // namespace

BENCHMARK(BM_EditToRepaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_AnalysisRunOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LogPlotsOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    MemoryTuning::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Windows::closeAll();
    return 0;
}
