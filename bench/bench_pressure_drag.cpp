// Dragging a gradient line's anchor over 5000 pressure points: one drag step
// moves the anchor, places the far end, writes the line trace, refreshes the
// axis fields and paints the figure. Target: at most 5 ms per step. The
// baseline is a full replot with its paint (what a drag must not cost).
#include "SandrillBenchMain.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace sandrill;

namespace {

constexpr int Points = 5000;

VXRFT_MDT *windowWithPoints()
{
    // A fresh window each time: the boxes start unticked.
    Windows::closeAll();
    GlobalData::resetAll();
    auto &rft = GlobalData_RFT;
    for (int i = 0; i < Points; ++i) {
        const double depth = 5000 + 0.5 * i;
        rft.DepthData(i) = depth;
        rft.PressData(i) = 1000 + 0.38 * (depth - 5000) + 3 * std::sin(i * 0.01);
    }
    rft.PresDataPoints = Points - 1;
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    w->AddLineBox(1)->setValue(true);
    w->AddLineBox(2)->setValue(true);
    w->AddLineBox(3)->setValue(true);
    w->Figure_RFT->grab();
    return w;
}

void BM_ReplotAndPaint(benchmark::State &state)
{
    VXRFT_MDT *w = nullptr;
    guarded(state, [&] { w = windowWithPoints(); });
    if (!w)
        return;
    for (auto _ : state) {
        guarded(state, [&] { w->requestReplot(); });
        QPixmap picture = w->Figure_RFT->grab();
        benchmark::DoNotOptimize(picture);
    }
    state.SetLabel("baseline");
}

void BM_DragStep(benchmark::State &state)
{
    VXRFT_MDT *w = nullptr;
    guarded(state, [&] { w = windowWithPoints(); });
    if (!w)
        return;
    auto g = w->Figure_RFT->Graph(0);
    const auto px = g->Value2PixelX(GlobalData_RFT.PlotXManualQ(RFTLinePoint::Anchor));
    const auto py = g->Value2PixelY(GlobalData_RFT.PlotYManualQ(RFTLinePoint::Anchor));
    guarded(state, [&] { w->Figure_RFT->Event_MouseDown(px, py); });
    if (GlobalData_RFT.DraggedPointIndex != 0)
        state.SkipWithError("the press did not hold the gas anchor");
    std::int64_t step = 0;
    for (auto _ : state) {
        const std::int64_t d = step++ % 40;
        guarded(state, [&] { w->Figure_RFT->Event_MouseDrag(px + d, py + d); });
        QPixmap picture = w->Figure_RFT->grab();
        benchmark::DoNotOptimize(picture);
    }
}

} // namespace

BENCHMARK(BM_ReplotAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runSandrillBenchmarks(argc, argv);
}
