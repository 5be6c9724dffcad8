// Save and load of a log model with a 1,000,000-row, 11-curve log (values
// with the four decimals of an LAS file) in a tools database on disk.
// Targets: each at most 1 s, peak memory above the starting point at most
// three times the record's size. The baseline writes the same bytes without
// building the record (save) and reads them without decoding (load), so the
// ratios show what the record costs over SQLite's own work.
//
// Peak memory is the process's high-water mark, reset before each step
// (/proc/self/clear_refs); BM_PeakMemory reports it as a multiple of the
// record's size.
#include "BenchMain.h"
#include "platform/core/MemoryTuning.h"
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
#include <functional>
#include <malloc.h>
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
    las.LASData(LASSlot::CurveCount) = kCurves;
    las.LASData(LASSlot::RowCount) = kRows;
    las.LASData(LASSlot::DepthColumn) = 0;
    las.LASData(LASSlot::GRColumn) = 1;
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
    QString path = QDir(dir.path()).filePath(QStringLiteral("bench.KVZdb"));
    Fixture()
    {
        buildLog();
        SqliteDatabase db(path);
        db.connect(true);
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

const QString BenchTable = QStringLiteral("JRWModel_Bench");
const QString BaselineTable = QStringLiteral("JRWModel_Baseline");

// Each step opens the database as the program does for a save or a load, so
// nothing of the stored model is in SQLite's cache beforehand.
std::int64_t saveOnce(const QString &table)
{
    SqliteDatabase db(fixture().path);
    db.connect(false);
    const QByteArray record = LogModelState::encode();
    if (!ModelTables::save(db, table, QStringLiteral("Bench"), record).ok())
        return -1;
    return record.size();
}

std::int64_t loadOnce(const QString &table)
{
    SqliteDatabase db(fixture().path);
    db.connect(false);
    ModelTables::ReadResult read = ModelTables::read(db, table);
    const std::int64_t size = read.bytes.size();
    LogModelRecord::Decoded d = LogModelRecord::decode(read.bytes);
    read.bytes = QByteArray();
    if (!d.ok())
        return -1;
    LogModelState::install(std::move(d.model));
    return size;
}

void BM_SaveModel(benchmark::State &state)
{
    saveOnce(BenchTable); // a model of this well is already stored
    for (auto _ : state)
        if (saveOnce(BenchTable) < 0)
            state.SkipWithError("save failed");
}

void BM_SaveBaselineBytesOnly(benchmark::State &state)
{
    fixture();
    const QByteArray record = LogModelState::encode();
    auto once = [&] {
        SqliteDatabase db(fixture().path);
        db.connect(false);
        ModelTables::save(db, BaselineTable, QStringLiteral("Baseline"), record);
    };
    once();
    for (auto _ : state)
        once();
}

void BM_LoadModel(benchmark::State &state)
{
    saveOnce(BenchTable);
    for (auto _ : state)
        if (loadOnce(BenchTable) < 0)
            state.SkipWithError("load failed");
}

void BM_LoadBaselineBytesOnly(benchmark::State &state)
{
    for (auto _ : state) {
        SqliteDatabase db(fixture().path);
        db.connect(false);
        ModelTables::ReadResult read = ModelTables::read(db, BaselineTable);
        benchmark::DoNotOptimize(read.bytes.data());
    }
}

// Peak memory of one save and one load. The program keeps freed memory for
// reuse, so free heap pages are handed back first: what the step touches then
// shows as the process's new high-water mark. Runs last (the trim undoes
// the allocator settings the timings run with).
void BM_PeakMemory(benchmark::State &state)
{
    double save = 0, load = 0, size = 0;
    for (auto _ : state) {
        auto peakOf = [](const std::function<std::int64_t()> &step, double &bytes) {
            malloc_trim(0);
            const std::int64_t before = statusKb("VmRSS:");
            resetPeak();
            bytes = static_cast<double>(step());
            return static_cast<double>(statusKb("VmHWM:") - before) * 1024.0;
        };
        save = peakOf([] { return saveOnce(BenchTable); }, size);
        load = peakOf([] { return loadOnce(BenchTable); }, size);
    }
    state.counters["record_MB"] = size / 1e6;
    state.counters["save_peak_x_record"] = save / size;
    state.counters["load_peak_x_record"] = load / size;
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
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The program's allocator settings, as in its main().
int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
