// Rebuilding and painting the four raw-log tracks of a 1,000,000-row log
// (nine curves, every box ticked). Target: rebuild + paint under 200 ms.
// The baseline is one plain pass over the ten columns of the log (reading
// every value once), so the ratio shows what the plot costs over touching
// the data.
//
// The curves of a rebuild are about 144 MB of memory. The program keeps
// freed blocks for reuse instead of handing them back to the system and
// faulting them in again on every rebuild (MemoryTuning); so does this
// benchmark, to measure what the program does.
#include "SandrillBenchMain.h"
#include "platform/core/MemoryTuning.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/plots/RawLogPlot.h"
#include "sandrill/core/plots/RawLogTracks.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

using namespace sandrill;

namespace {

constexpr std::int64_t Rows = 1000000;

void loadBigLog()
{
    GlobalData::resetAll();
    auto &las = GlobalData_LAS;
    las.LASLogData.reset(Rows, 9);
    las.LogName.redim(9);
    const char *n[] = {"DEPT", "GR", "SP", "RHOB", "NPHI", "DT", "TPHI", "RT", "RXO", "PERM"};
    for (int c = 0; c < 10; ++c)
        las.LogName(c) = QString::fromLatin1(n[c]);
    for (std::int64_t r = 1; r <= Rows; ++r) {
        const double d = 1000 + 0.1 * r;
        const double s = std::sin(r * 0.001) * 0.5 + 0.5;
        const double t = std::sin(r * 0.0173) * 0.5 + 0.5;
        double *row = las.LASLogData.data() + r * 10;
        row[0] = d;
        row[1] = 20 + 110 * s * t;
        row[2] = -60 + 40 * s;
        row[3] = 2.2 + 0.4 * t;
        row[4] = 0.05 + 0.3 * (1 - t);
        row[5] = 60 + 50 * (1 - t);
        row[6] = 0.3 * (1 - t);
        row[7] = std::pow(10.0, 0.3 + 2.5 * t);
        row[8] = std::pow(10.0, 0.1 + 1.5 * s);
        row[9] = std::pow(10.0, 3 * t);
        if (r % 997 == 0)
            row[1 + r % 9] = -999.25; // scattered absent samples
    }
    las.LASData(LASSlot::RowCount) = Rows;
    for (int e = LASSlot::DepthColumn; e <= LASSlot::NmrPermColumn; ++e)
        las.LASData(e) = e - LASSlot::DepthColumn;
    las.LASData(LASSlot::SonicFluid) = 189;
    las.LASData(LASSlot::SonicMatrix) = 55.5;
    las.LASData(LASSlot::DensityFluid) = 1.0;
    las.LASData(LASSlot::DensityMatrix) = 2.65;
    las.PlotTop = 1;
    las.PlotBottom = Rows;
}

RawLogTracks::Choices everything()
{
    RawLogTracks::Choices c;
    c.phid = c.phin = c.phis = c.nmrPhi = c.rt = c.rxo = c.perm = true;
    return c;
}

struct Tracks
{
    std::array<std::unique_ptr<Figure>, 4> owned;
    std::array<Figure *, 4> figures{};
    Tracks()
    {
        for (std::size_t i = 0; i < 4; ++i) {
            owned[i] = std::make_unique<Figure>();
            owned[i]->resize(325, 737);
            figures[i] = owned[i].get();
        }
    }
};

void BM_ReadAllCurves(benchmark::State &state)
{
    const auto &log = GlobalData_LAS.LASLogData;
    for (auto _ : state) {
        double sum = 0;
        for (std::int64_t r = 1; r <= Rows; ++r)
            for (int c = 0; c <= 9; ++c)
                sum += log.at(r, c);
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel("baseline");
}

void BM_RebuildFourTracks(benchmark::State &state)
{
    Tracks t;
    for (auto _ : state)
        RawLogPlot::build(t.figures, RawLogTracks(RawLogTracks::globalInputs(), everything()));
}

void BM_RebuildAndPaintFourTracks(benchmark::State &state)
{
    Tracks t;
    for (auto _ : state) {
        RawLogPlot::build(t.figures, RawLogTracks(RawLogTracks::globalInputs(), everything()));
        for (Figure *f : t.figures) {
            QPixmap picture = f->grab();
            benchmark::DoNotOptimize(picture);
        }
    }
}

// The import's hand-over ticks the curve boxes one by one, each tick
// rebuilding all four tracks, and the window is painted once afterwards.
void BM_TickSevenBoxesThenPaint(benchmark::State &state)
{
    Tracks t;
    for (auto _ : state) {
        RawLogTracks::Choices c;
        bool *boxes[] = {&c.phid, &c.phin, &c.phis, &c.nmrPhi, &c.rt, &c.rxo, &c.perm};
        for (bool *b : boxes) {
            *b = true;
            RawLogPlot::build(t.figures, RawLogTracks(RawLogTracks::globalInputs(), c));
        }
        for (Figure *f : t.figures) {
            QPixmap picture = f->grab();
            benchmark::DoNotOptimize(picture);
        }
    }
}

} // namespace

BENCHMARK(BM_ReadAllCurves)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildFourTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAndPaintFourTracks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TickSevenBoxesThenPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runSandrillBenchmarks(argc, argv, loadBigLog);
}
