// Save and load of a log model with a 1,000,000-row, 11-curve log (values
// with the four decimals of an LAS file) in a tools database on disk.
// Targets: each at most 1 s, peak memory above the starting point at most
// three times the record's size. The baseline writes the same bytes without
// building the record (save) and reads them without decoding (load), so the
// ratios show what the record costs over SQLite's own work.
//
// Peak memory is the process's high-water mark, reset before each step
// (/proc/self/clear_refs); it is reported as peak_x_record.
#include "platform/core/SqliteDatabase.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

using namespace sandrill;

namespace {

constexpr std::int64_t kRows = 1000000;
constexpr std::int64_t kCurves = 11;

double round4(double v) { return std::round(v * 1e4) / 1e4; }

void buildLog()
{
    GlobalData::resetAll();
    auto &las = GlobalData_LAS;
    las.LASLogData.reset(kRows, kCurves);
    las.LogName = VArray<QString>(kCurves);
    las.LogUnits = VArray<QString>(kCurves);
    for (std::int64_t c = 0; c <= kCurves; ++c) {
        las.LogName(c) = c == 0 ? QStringLiteral("DEPT") : QStringLiteral("CURVE%1").arg(c);
        las.LogUnits(c) = c == 0 ? QStringLiteral("FT") : QStringLiteral("UNIT");
    }
    std::mt19937_64 gen(20261213);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (std::int64_t r = 1; r <= kRows; ++r) {
        las.LASLogData(r, 0) = 5000.0 + 0.5 * static_cast<double>(r);
        for (std::int64_t c = 1; c <= kCurves; ++c)
            las.LASLogData(r, c) = round4(std::pow(10.0, static_cast<double>(c % 4) - 1.0) * (1.0 + 99.0 * u(gen)));
    }
    for (int i = 10; i <= 19; ++i)
        las.LASData(i) = -99;
    las.LASData(1) = kCurves;
    las.LASData(4) = kRows;
    las.LASData(10) = 0;
    las.LASData(11) = 1;
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.2;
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

struct Fixture
{
    QTemporaryDir dir;
    SqliteDatabase db{QDir(dir.path()).filePath(QStringLiteral("bench.KVZdb"))};
    Fixture()
    {
        buildLog();
        db.connect(true);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_SaveModel(benchmark::State &state)
{
    Fixture &f = fixture();
    double peak = 0, size = 0;
    for (auto _ : state) {
        const std::int64_t before = statusKb("VmRSS:");
        resetPeak();
        const QByteArray record = LogModelState::encode();
        const ModelTables::SaveResult r = ModelTables::save(f.db, QStringLiteral("JRWModel_Bench"), QStringLiteral("Bench"), record);
        if (!r.ok())
            state.SkipWithError("save failed");
        size = static_cast<double>(record.size());
        peak = static_cast<double>(statusKb("VmHWM:") - before) * 1024.0;
    }
    state.counters["record_MB"] = size / 1e6;
    state.counters["peak_x_record"] = peak / size;
}

void BM_SaveBaselineBytesOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray record = LogModelState::encode();
    for (auto _ : state)
        ModelTables::save(f.db, QStringLiteral("JRWModel_Baseline"), QStringLiteral("Baseline"), record);
}

void BM_LoadModel(benchmark::State &state)
{
    Fixture &f = fixture();
    ModelTables::save(f.db, QStringLiteral("JRWModel_Bench"), QStringLiteral("Bench"), LogModelState::encode());
    double peak = 0, size = 0;
    for (auto _ : state) {
        const std::int64_t before = statusKb("VmRSS:");
        resetPeak();
        ModelTables::ReadResult read = ModelTables::read(f.db, QStringLiteral("JRWModel_Bench"));
        size = static_cast<double>(read.bytes.size());
        LogModelRecord::Decoded d = LogModelRecord::decode(read.bytes);
        read.bytes = QByteArray();
        if (!d.ok())
            state.SkipWithError("load failed");
        LogModelState::install(std::move(d.model));
        peak = static_cast<double>(statusKb("VmHWM:") - before) * 1024.0;
    }
    state.counters["record_MB"] = size / 1e6;
    state.counters["peak_x_record"] = peak / size;
}

void BM_LoadBaselineBytesOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        ModelTables::ReadResult read = ModelTables::read(f.db, QStringLiteral("JRWModel_Baseline"));
        benchmark::DoNotOptimize(read.bytes.data());
    }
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

} // namespace

BENCHMARK(BM_EncodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveModel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SaveBaselineBytesOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_LoadBaselineBytesOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

BENCHMARK_MAIN();
