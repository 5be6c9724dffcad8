// Full analysis run on a synthetic 1,000,000-row log (GR, SP, density, neutron, sonic
// and Rt assigned, five intervals with their own Rw, default models), its row loops
// split over the cores. The target is one run in at most 100 ms; the baseline is a
// single pass that only reads the same log, so the ratio shows how far the run is from
// memory speed. FullRun alternates the matrix density, so every step computes;
// CutOffRun alternates a cut-off, after which the run keeps the saturation and
// permeability it computed before. FirstRun is the run that meets its per-row arrays
// unallocated (the first after an import), with the process's free memory handed back
// to the system before it; it fails when its new arrays are not made side by side
// (on a machine of more than one CPU, at most half of them have their pages mapped on
// the calling thread), when the full run after it takes any block anew, and, in a
// full benchmark run only, when the calling thread spends beyond a full run what
// making its new arrays one after another would take. PreAnalysis computes the
// pre-analysis curves after an edit that changes all of them, one that changes the
// apparent Rw only, and none.
#include "BenchMain.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/ParallelRows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "tests/sandrill/support/TestLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <time.h>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace sandrill;

namespace {

constexpr std::int64_t kRows = 1000000;

void buildSyntheticLog()
{
    GlobalData::resetAll();
    auto &las = GlobalData_LAS;
    auto &va = GlobalData_VX_LogAnalysis;
    TestLog log;
    log.curves = {{LASSlot::GRColumn, {}},      {LASSlot::SPColumn, {}},    {LASSlot::DensityColumn, {}},
                  {LASSlot::NeutronColumn, {}}, {LASSlot::SonicColumn, {}}, {LASSlot::RtColumn, {}}};
    for (auto &c : log.curves)
        c.values.reserve(kRows);
    log.depths.reserve(kRows);
    std::mt19937_64 gen(20261213);
    std::normal_distribution<double> noise(0.0, 1.0);
    for (std::int64_t r = 1; r <= kRows; ++r) {
        const double depth = 5000.0 + 0.5 * static_cast<double>(r);
        // Alternating sand and shale beds a few tens of feet thick.
        const double bed = 0.5 + 0.5 * std::sin(static_cast<double>(r) / 37.0) * std::cos(static_cast<double>(r) / 211.0);
        const double shale = std::clamp(bed + 0.08 * noise(gen), 0.0, 1.0);
        const double phi = std::clamp(0.28 - 0.22 * shale + 0.02 * noise(gen), 0.01, 0.35);
        log.depths.push_back(depth);
        log.curves[0].values.push_back((r % 9973 == 0) ? -999.25 : 20.0 + 110.0 * shale + 4.0 * noise(gen));
        log.curves[1].values.push_back(-60.0 + 70.0 * shale + 2.0 * noise(gen));
        log.curves[2].values.push_back(2.65 - 1.65 * phi + 0.01 * noise(gen));
        log.curves[3].values.push_back(phi + 0.25 * shale + 0.01 * noise(gen) - (r % 13 == 0 ? 0.08 : 0.0));
        log.curves[4].values.push_back(55.5 + 133.5 * phi + 30.0 * shale + noise(gen));
        log.curves[5].values.push_back(std::exp(
            0.5 + 2.5 * (1.0 - shale) * (0.5 + 0.5 * std::sin(static_cast<double>(r) / 997.0)) + 0.2 * noise(gen)));
    }
    log.install();
    const double rw[5] = {0.05, 0.08, 0.1, 0.12, 0.15};
    for (int i = 1; i <= 5; ++i) {
        const std::int64_t first = static_cast<std::int64_t>(i - 1) * 190000 + 20000;
        las.LASData(LASSlot::topRow(i + 1)) = static_cast<double>(first);
        las.LASData(LASSlot::bottomRow(i + 1)) = static_cast<double>(first + 150000);
        va.LA_RW(i + 1) = rw[i - 1];
    }
    va.LA_OilBo = 1.2;
    va.LA_GasBg = 0.005;
    va.LA_ResArea = 640;
}

void BM_FullRun(benchmark::State &state)
{
    buildSyntheticLog();
    LogAnalysisEngine engine;
    engine.run(0.2); // first run sizes the arrays
    bool flip = false;
    for (auto _ : state) {
        // A matrix density edit: every step computes anew.
        flip = !flip;
        GlobalData_LAS.LASData(LASSlot::DensityMatrix) = flip ? 2.66 : 2.65;
        auto result = engine.run(0.2);
        benchmark::DoNotOptimize(result.columns[0].values[0]);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kRows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FullRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A cut-off edit: the saturation and permeability computed before stand.
void BM_CutOffRun(benchmark::State &state)
{
    buildSyntheticLog();
    LogAnalysisEngine engine;
    engine.run(0.2);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        GlobalData_VX_LogAnalysis.LA_VshCutoff = flip ? 0.35 : 0.5;
        auto result = engine.run(0.2);
        benchmark::DoNotOptimize(result.columns[0].values[0]);
    }
}
BENCHMARK(BM_CutOffRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// CPU time of the calling thread: what the run keeps on the thread that waits
// for it, little swayed by other programs sharing the machine.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_FirstRun(benchmark::State &state)
{
    buildSyntheticLog();
    auto &va = GlobalData_VX_LogAnalysis;
    const std::vector<VArray<double> *> all = {
        &va.LA_GR, &va.LA_SP, &va.LA_DT,  &va.LA_RT, &va.LA_DP,   &va.LA_NP,   &va.LA_vsh,   &va.LA_phi,    &va.LA_SW,    &va.LA_Perm,
        &va.LA_TOCden, &va.LA_TOCson, &va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP, &va.LA_Gasflag};
    // The arrays the first run makes side by side (the log's inputs, net pay and volumes, TOC).
    const std::vector<VArray<double> *> fresh = {&va.LA_GR,  &va.LA_SP,  &va.LA_DT,     &va.LA_RT,     &va.LA_DP,
                                                 &va.LA_NP,  &va.LA_Pay, &va.LA_PV,     &va.LA_HPV,    &va.LA_KH,
                                                 &va.LA_OOIP, &va.LA_GIIP, &va.LA_TOCden, &va.LA_TOCson};
    std::vector<double> firsts, fulls, fills;
    // Over every first run: new blocks taken, those mapped on the calling
    // thread; and new blocks the full runs after them took.
    std::int64_t madeNew = 0, madeHere = 0, madeByFull = 0;
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        for (VArray<double> *a : all)
            *a = VArray<double>(10);
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        auto engine = std::make_unique<LogAnalysisEngine>();
        const LogAnalysisEngine::NewBlocks before = LogAnalysisEngine::newBlocks();
        const double start = threadCpuMs();
        state.ResumeTiming();
        auto result = engine->run(0.2);
        benchmark::DoNotOptimize(result.columns[0].values[0]);
        state.PauseTiming();
        const double end = threadCpuMs();
        const LogAnalysisEngine::NewBlocks first = LogAnalysisEngine::newBlocks();
        madeNew += first.mapped - before.mapped;
        madeHere += first.onCallingThread - before.onCallingThread;
        // A full run on the arrays the first one made, for the ratio below.
        flip = !flip;
        GlobalData_LAS.LASData(LASSlot::DensityMatrix) = flip ? 2.66 : 2.65;
        auto again = engine->run(0.2);
        benchmark::DoNotOptimize(again.columns[0].values[0]);
        const double later = threadCpuMs();
        madeByFull += LogAnalysisEngine::newBlocks().mapped - first.mapped;
        firsts.push_back(end - start);
        fulls.push_back(later - end);
        engine.reset();
        // The same new arrays made one after another here, for scale.
        for (VArray<double> *a : fresh)
            *a = VArray<double>(10);
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        const double fillStart = threadCpuMs();
        for (VArray<double> *a : fresh) {
            MemoryTuning::reserveMapped(a->vec(), kRows + 1);
            a->redim(kRows);
        }
        fills.push_back(threadCpuMs() - fillStart);
        state.ResumeTiming();
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const double ratio = median(fulls) > 0 ? median(firsts) / median(fulls) : 0.0;
    const double extraOverFill = median(fills) > 0 ? (median(firsts) - median(fulls)) / median(fills) : 0.0;
    state.counters["first_over_full"] = ratio;
    state.counters["extra_over_fill"] = extraOverFill;
    const double iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["new_arrays"] = static_cast<double>(madeNew) / iterations;
    state.counters["mapped_on_caller"] = static_cast<double>(madeHere) / iterations;
    std::fprintf(stderr, "first run: %.3g times a full run on the calling thread; its extra %.3g times making its arrays one after another\n", ratio, extraOverFill);
    std::fprintf(stderr, "first run: %.3g new arrays, %.3g of them mapped on the calling thread\n",
                 static_cast<double>(madeNew) / iterations, static_cast<double>(madeHere) / iterations);
    // What the speed is built from, whatever the machine's load: each array of
    // `fresh` is new to every first run and goes through the making side by
    // side, at most half of them on the calling thread; the full run after it
    // reuses them all.
    const std::int64_t expected = static_cast<std::int64_t>(fresh.size()) * state.iterations();
    if (madeNew != expected)
        state.SkipWithError("not every new array of the first run was made side by side with the others");
    else if (ParallelRows::cpus() > 1 && 2 * madeHere > madeNew)
        state.SkipWithError("the first run makes its new arrays one after another on the calling thread");
    else if (madeByFull != 0)
        state.SkipWithError("a full run after the first took new blocks for its arrays");
    // What a first run spends on the calling thread beyond a full run, against
    // making its new arrays one after another there: made one after another,
    // over that (1.4-2.2 measured); side by side over the cores, well under
    // (0.6-0.85) on a quiet machine, but 3.75 was read beside other jobs'
    // memory traffic, so only a full benchmark run judges it.
    else if (ParallelRows::cpus() > 1)
        timedVerdict(state, extraOverFill <= 1.2,
                     "the first run spends on the calling thread more than making its new arrays one after another");
}
BENCHMARK(BM_FirstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// Each per-row step alone, on the arrays of a full run (where the time goes).
void BM_Step(benchmark::State &state)
{
    buildSyntheticLog();
    LogAnalysisEngine engine;
    engine.run(0.2);
    const int step = static_cast<int>(state.range(0));
    for (auto _ : state) {
        switch (step) {
        case 0: engine.Calc_Vsh(1, kRows); break;
        case 1: engine.Calc_phi(1, kRows); break;
        case 2: engine.Calc_Sw(1, kRows); break;
        case 3: engine.Calc_Perm(1, kRows); break;
        default: engine.Calc_NetPay(1, kRows); break;
        }
    }
    static const char *const names[] = {"Calc_Vsh", "Calc_phi", "Calc_Sw", "Calc_Perm", "Calc_NetPay"};
    state.SetLabel(names[step]);
}
BENCHMARK(BM_Step)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Baseline_ReadLog(benchmark::State &state)
{
    buildSyntheticLog();
    const auto &log = GlobalData_LAS.LASLogData;
    for (auto _ : state) {
        double sum = 0;
        const double *p = log.data();
        const std::int64_t cols = log.cols();
        for (std::int64_t r = 1; r <= kRows; ++r) {
            const double *row = p + r * cols;
            sum += row[1] + row[2] + row[3] + row[4] + row[5] + row[6];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Baseline_ReadLog)->Unit(benchmark::kMillisecond)->UseRealTime();

// The pre-analysis curves after an edit: 0 the matrix density (every curve
// computed anew), 1 Archie's a (the apparent Rw only), 2 nothing changed.
void BM_PreAnalysis(benchmark::State &state)
{
    buildSyntheticLog();
    LogAnalysisEngine engine;
    engine.computePreAnalysis(1, kRows);
    const int edit = static_cast<int>(state.range(0));
    static const char *const labels[] = {"matrix density", "Archie a", "nothing"};
    state.SetLabel(labels[edit]);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (edit == 0)
            GlobalData_LAS.LASData(LASSlot::DensityMatrix) = flip ? 2.66 : 2.65;
        else if (edit == 1)
            GlobalData_VX_LogAnalysis.LA_WaterA = flip ? 0.62 : 1.0;
        const auto &curves = engine.computePreAnalysis(1, kRows);
        benchmark::DoNotOptimize(curves.values[0].data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PreAnalysis)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
