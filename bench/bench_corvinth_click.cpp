// A click in the analysis window's interfering-well list with two wells of
// 30,000 samples loaded and both plot groups complete: the rebuild of all four
// overlay plots, the colours, the eight Reset presses and one paint of the
// figure at the window's size, timed from the click to the end of the paint.
// Baselines in the same run: the paint alone, and the overlay numbers of the
// four plots alone (no graphs). Target: the click at most 50 ms.
#include "CorvinthBenchMain.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/plots/OverlayPlot.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace corvinth;

namespace {

constexpr std::int64_t kSamples = 30000;

void addWell(PlotWindow *pw, const QString &name, double phase)
{
    auto &data = GlobalData_Data;
    const std::int64_t w = data.wellCount() + 1;
    data.PlotData.redimWells(w);
    WellStore::Columns cols;
    for (int c = 0; c < ColumnLayout::ColumnCount; ++c) {
        cols[c].resize(kSamples);
        for (std::int64_t s = 0; s < kSamples; ++s) {
            const double t = 0.25 * double(s);
            cols[c][s] = c == 0 ? t : 500.0 + 100.0 * std::sin(t / (40.0 + c) + phase) + 0.01 * t;
        }
    }
    data.PlotData.setWell(w, std::move(cols));
    data.WellData(w) = kSamples - 1;
    data.WellName(w) = name;
    data.WellName(0) = QString::number(w);
    for (PropertyList *l : {pw->PropListWells, pw->PropListWells1}) {
        l->addTaggedRow(QStringList{QString(), QString(), name}, PropertyList::CheckBoxRow);
    }
    if (w == 1)
        for (PropertyList *l : {pw->PropListXAxis, pw->PropListYAxis})
            for (int k = 0; k <= data.outText_Data.ubound(); ++k) {
                l->addTaggedRow(QStringList{QString(), QString(), QStringLiteral("  ") + data.outText_Data(k)},
                                PropertyList::CheckBoxRow);
            }
}

// After start-up: two wells, both plot groups complete.
struct Setup
{
    PlotWindow *pw = nullptr;
    MainWindow *mw = nullptr;

    Setup()
    {
        pw = Windows::ref<PlotWindow>();
        mw = Windows::ref<MainWindow>();
        pw->resize(PlotWindow::DesignWidth, PlotWindow::DesignHeight);
        addWell(pw, QStringLiteral("A"), 0.0);
        addWell(pw, QStringLiteral("B"), 1.3);
        pw->pNo->setListIndex(1);
        // Group 1 and group 2 columns, then the wells.
        GlobalData_Plots.iGraph = 0;
        pw->PropListXAxis->Event_CellClick(0, 2, 1, 1);
        pw->PropListYAxis->Event_CellClick(5, 2, 1, 1);
        GlobalData_Plots.iGraph = 2;
        pw->PropListXAxis->Event_CellClick(16, 2, 1, 1);
        pw->PropListYAxis->Event_CellClick(2, 2, 1, 1);
        pw->PropListWells->Event_CellClick(0, 2, 1, 1);
        pw->PropListWells1->Event_CellClick(1, 2, 1, 1);
        pw->grab();
    }
};

Setup &setup()
{
    static Setup s;
    return s;
}

void BM_WellClickToPaint(benchmark::State &state)
{
    Setup &s = setup();
    const std::int64_t drawsBefore = s.pw->DUT->drawCount();
    for (auto _ : state) {
        guarded(state, [&] { s.pw->PropListWells1->Event_CellClick(1, 2, 1, 1); });
        // The paint the click asked for, done now.
        benchmark::DoNotOptimize(s.pw->DUT->grab());
    }
    state.counters["paints_per_click"] =
        double(s.pw->DUT->drawCount() - drawsBefore) / double(state.iterations());
    state.counters["graphs"] = double(s.pw->DUT->GraphCount());
}

void BM_PaintOnly(benchmark::State &state)
{
    Setup &s = setup();
    for (auto _ : state) {
        guarded(state, [&] { s.pw->DUT->Redraw(); });
        benchmark::DoNotOptimize(s.pw->DUT->grab());
    }
}

void BM_OverlayNumbersOnly(benchmark::State &state)
{
    setup();
    for (auto _ : state)
        for (int p = 0; p < 4; ++p) {
            const OverlaySelection sel(p);
            benchmark::DoNotOptimize(OverlayPlot::build(sel.request()).limits);
        }
}

} // namespace

BENCHMARK(BM_WellClickToPaint)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PaintOnly)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OverlayNumbersOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char **argv)
{
    return runCorvinthBenchmarks(argc, argv, [] { setup(); });
}
