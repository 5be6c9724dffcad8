// Save and load of a log model with a 1,000,000-row, 11-curve log (values
// with the four decimals of an LAS file) in a tools database on disk, along
// the program's path: the record written into and read into the memory the
// last record left, the samples read into the old log's memory.
// Targets: each at most 1 s, peak memory above the starting point at most
// three times the record's size. The baseline writes the same bytes without
// building the record (save) and reads them without decoding (load), so the
// ratios show what the record costs over SQLite's own work.
//
// Peak memory is the process's high-water mark, reset before each step
// (/proc/self/clear_refs); BM_PeakMemory reports it as a multiple of the
// record's size.
//
// BM_FirstLoadAfterStart and BM_SaveThenLoad run in processes of their own
// started for each iteration, so their figures hold every fresh page the
// steps fault in (nothing is warmed up before the clock starts): the first
// load of a session (no log yet) against the load after it in the same
// process, and a save then a load, then a second save and load, with the
// fresh pages each faulted in. Fails when a load after a load, a save after a
// save or a load after a save faults in fresh pages for more than a tenth of
// the record, or the first load for more than its record and its log.
#include "BenchMain.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/SqliteDatabase.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/models/RecordMemory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstring>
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
// nothing of the stored model is in SQLite's cache beforehand; the record's
// memory is the one the last record left, as in the program.
std::int64_t saveTo(const QString &path, const QString &table)
{
    SqliteDatabase db(path);
    db.connect(false);
    QByteArray record = LogModelState::encode(RecordMemory::take());
    const bool saved = ModelTables::save(db, table, QStringLiteral("Bench"), record).ok();
    const std::int64_t size = record.size();
    RecordMemory::keep(std::move(record));
    return saved ? size : -1;
}

std::int64_t loadFrom(const QString &path, const QString &table)
{
    SqliteDatabase db(path);
    db.connect(false);
    ModelTables::ReadResult read = ModelTables::read(db, table, RecordMemory::take());
    const std::int64_t size = read.bytes.size();
    bool ok = false;
    {
        LogModelRecord::Reading reading(read.bytes);
        if (read.status == ModelTables::ReadStatus::Ok && reading.ok()) {
            LogModelState::install(reading.takeModel(GlobalData_LAS.LASLogData));
            ok = true;
        }
    }
    RecordMemory::keep(std::move(read.bytes));
    return ok ? size : -1;
}

std::int64_t saveOnce(const QString &table) { return saveTo(fixture().path, table); }
std::int64_t loadOnce(const QString &table) { return loadFrom(fixture().path, table); }

// One step's time and the fresh pages it faulted in: its peak resident
// memory above what the process held when it began (the kept heap hands
// nothing back meanwhile), in MB.
struct Step
{
    double ms = -1;
    double freshMB = 0;
};

template <class F>
Step timed(const F &step)
{
    const std::int64_t before = statusKb("VmRSS:");
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    if (step() < 0)
        return {};
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return {ms, static_cast<double>(statusKb("VmHWM:") - before) * 1024 / 1e6};
}

// The steps of a process of its own (see main): one line of figures on stdout.
int runInOwnProcess(const char *what, const QString &path)
{
    std::vector<Step> steps;
    if (std::strcmp(what, "first-load") == 0) {
        // As a session starts: no log, nothing of a record.
        for (int i = 0; i < 2; ++i)
            steps.push_back(timed([&] { return loadFrom(path, BenchTable); }));
    } else if (std::strcmp(what, "save-load") == 0) {
        // A session with its log in memory: save, load, save, load.
        buildLog();
        for (int i = 0; i < 2; ++i) {
            steps.push_back(timed([&] { return saveTo(path, BenchTable); }));
            steps.push_back(timed([&] { return loadFrom(path, BenchTable); }));
        }
    } else {
        return 2;
    }
    for (const Step &s : steps) {
        if (s.ms < 0)
            return 1;
        std::printf("%.3f %.3f ", s.ms, s.freshMB);
    }
    std::printf("\n");
    return 0;
}

// Runs this program again for the steps `what` on a copy of the stored
// model's database; the figures it prints, or nothing when it failed.
std::vector<Step> inOwnProcess(const char *what)
{
    QTemporaryDir dir;
    const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.KVZdb"));
    if (!QFile::copy(fixture().path, copy))
        return {};
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--own-process"), QString::fromLatin1(what), copy});
    if (!child.waitForFinished(300000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    const QList<QByteArray> numbers = child.readAllStandardOutput().simplified().split(' ');
    std::vector<Step> steps;
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2)
        steps.push_back({numbers[i].toDouble(), numbers[i + 1].toDouble()});
    return steps;
}

// The first load of a session: the record read into new memory, the log
// decoded into new memory, every page faulted in by the load itself.
void BM_FirstLoadAfterStart(benchmark::State &state)
{
    saveOnce(BenchTable);
    std::vector<Step> steps;
    for (auto _ : state) {
        steps = inOwnProcess("first-load");
        if (steps.size() != 2) {
            state.SkipWithError("the load in a process of its own failed");
            return;
        }
        state.SetIterationTime(steps[0].ms / 1e3);
    }
    const double recordMB = static_cast<double>(saveOnce(BenchTable)) / 1e6;
    std::fprintf(stderr, "first load: %.1f ms, %.1f MB of fresh pages; the next: %.1f ms, %.1f MB\n", steps[0].ms,
                 steps[0].freshMB, steps[1].ms, steps[1].freshMB);
    state.counters["first_fresh_MB"] = steps[0].freshMB;
    state.counters["next_load_ms"] = steps[1].ms;
    state.counters["next_fresh_MB"] = steps[1].freshMB;
    state.counters["first_x_next"] = steps[0].ms / steps[1].ms;
    // The record and the log, each had once.
    if (steps[0].freshMB > 2.2 * recordMB)
        state.SkipWithError("the first load faults in more than its record and its log");
    if (steps[1].freshMB > recordMB / 10)
        state.SkipWithError("a load after a load faults in fresh pages for its record or log");
}

// A save, a load, a second save and a load, in a session whose log has just
// been built: the time is that of the first save and the load after it.
void BM_SaveThenLoad(benchmark::State &state)
{
    saveOnce(BenchTable);
    std::vector<Step> steps;
    for (auto _ : state) {
        steps = inOwnProcess("save-load");
        if (steps.size() != 4) {
            state.SkipWithError("the save and load in a process of its own failed");
            return;
        }
        state.SetIterationTime((steps[0].ms + steps[1].ms) / 1e3);
    }
    const double recordMB = static_cast<double>(saveOnce(BenchTable)) / 1e6;
    const char *names[] = {"save", "load", "save2", "load2"};
    for (std::size_t i = 0; i < 4; ++i) {
        state.counters[std::string(names[i]) + "_ms"] = steps[i].ms;
        state.counters[std::string(names[i]) + "_fresh_MB"] = steps[i].freshMB;
    }
    for (std::size_t i = 0; i < 4; ++i)
        std::fprintf(stderr, "%s: %.1f ms, %.1f MB of fresh pages\n", names[i], steps[i].ms, steps[i].freshMB);
    if (steps[1].freshMB > recordMB / 10 || steps[2].freshMB > recordMB / 10 || steps[3].freshMB > recordMB / 10)
        state.SkipWithError("a save or load after a save faults in fresh pages for its record or log");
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
BENCHMARK(BM_FirstLoadAfterStart)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_SaveThenLoad)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The program's allocator settings, as in its main().
int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--own-process") == 0) {
        // As the program's main() does first.
        MemoryTuning::keepFreedMemory();
        return runInOwnProcess(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    QCoreApplication app(argc, argv); // the path of this program, for the runs of their own
    return runBenchmarks(argc, argv);
}
