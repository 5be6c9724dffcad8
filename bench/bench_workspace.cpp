// Save and load of a two-well workspace (modules <-> file) whose wells reach the sample bound of
// 30,000: 3 x 31 x 30,001 history values (well index 0 included), full-precision
// rates and derivatives as the program computes them. Target: each at most
// 300 ms. The baseline is a plain copy of the same file's bytes, so the ratio
// shows how far the codec is from memory speed.
#include "BenchMain.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"
#include "corvinth/core/workspace/WorkspaceGlobals.h"
#include "corvinth/core/globals/GlobalData.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/TextFileSave.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace corvinth;

namespace {

WorkspaceState twoWellState()
{
    WorkspaceState s;
    s.WellBound = 2;
    s.ColumnBound = 30;
    s.SampleBound = 30000;
    s.WellCountText = QStringLiteral("2");
    s.Wells = {{QStringLiteral("North-7"), 30000}, {QStringLiteral("South-3"), 30000}};
    const char *names[] = {"Oil Prod", "Gas Prod", "Water Prod", "THP", "CHP", "BHP", "Liquid Prod", "GOR",
                           "WOR", "WCut", "OCut", "WGR", "CGR", "WI Rate", "GI Rate"};
    for (const char *n : names)
        s.ColumnNames.push_back(QString::fromLatin1(n));
    for (const char *n : names)
        s.ColumnNames.push_back(QStringLiteral("d(%1)/dt").arg(QString::fromLatin1(n)));
    s.ColumnUnits.assign(30, QString());
    s.Graphs.resize(2);
    for (auto &g : s.Graphs)
        g.Traces.resize(4);
    s.LastSample = 30000;
    s.Histories.assign(s.historyCount(), 0.0);
    std::mt19937_64 gen(20261213);
    std::uniform_real_distribution<double> noise(0.9, 1.1);
    for (int w = 1; w <= 2; ++w)
        for (int c = 0; c <= 30; ++c)
            for (int t = 0; t <= 30000; ++t)
                s.Histories[s.historyIndex(w, c, t)] =
                    c == 0 ? t * 0.5 : (1000.0 / (c + w)) * std::exp(-t / 9000.0) * noise(gen);
    s.Distances.assign(4, 1200);
    s.Delays.assign(4, 5);
    return s;
}

// The modules hold the workspace, as after a load.
void applyToModules(const WorkspaceState &s)
{
    WorkspaceGlobals::applyPlotRecords(s);
    WorkspaceGlobals::applyWellsAndSelections(s);
    WorkspaceGlobals::applyDataBlock(s);
}

WorkspaceGlobals::WindowValues windowOf(const WorkspaceState &s)
{
    return {s.DelayText, s.PoroText, s.VisText, s.CtText, s.DistText, s.GroupIndex, s.Graphs};
}

struct Fixture
{
    Fixture()
    {
        GlobalData::resetAll();
        GlobalData::setPlotDefaults();
        GlobalData::setStartDateDefaults();
        applyToModules(state);
    }
    WorkspaceState state = twoWellState();
    QTemporaryDir dir;
    QString path = QDir(dir.path()).filePath(QStringLiteral("bench.qmwIWS"));
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The save from the modules to the file: gather, encode, atomic write.
void BM_WorkspaceSave(benchmark::State &st)
{
    Fixture &f = fixture();
    for (auto _ : st) {
        const auto r = WorkspaceEncoder::encode(WorkspaceGlobals::gather(windowOf(f.state)));
        QString error;
        const bool ok = TextFileSave::saveAtomically(
            f.path, [&](QIODevice &d) { return d.write(r.bytes().data(), qint64(r.bytes().size())) == qint64(r.bytes().size()); }, &error);
        if (!ok)
            st.SkipWithError("save failed");
        st.counters["MB"] = double(r.bytes().size()) / 1e6;
    }
}

// The encoding alone.
void BM_WorkspaceEncodeOnly(benchmark::State &st)
{
    Fixture &f = fixture();
    for (auto _ : st) {
        const auto r = WorkspaceEncoder::encode(f.state);
        benchmark::DoNotOptimize(r.bytes().data());
    }
}

// The load from the file to the modules: read, decode and check, apply.
void BM_WorkspaceLoad(benchmark::State &st)
{
    Fixture &f = fixture();
    {
        const auto r = WorkspaceEncoder::encode(f.state);
        QFile out(f.path);
        out.open(QIODevice::WriteOnly);
        out.write(r.bytes().data(), qint64(r.bytes().size()));
    }
    for (auto _ : st) {
        QFile in(f.path);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        const auto r = WorkspaceDecoder::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        if (!r.ok())
            st.SkipWithError("load refused");
        applyToModules(r.state);
    }
}

void BM_CopyFileBytesBaseline(benchmark::State &st)
{
    Fixture &f = fixture();
    const auto r = WorkspaceEncoder::encode(f.state);
    for (auto _ : st) {
        std::string copy(r.bytes());
        benchmark::DoNotOptimize(copy.data());
    }
}

} // namespace

BENCHMARK(BM_WorkspaceSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkspaceEncodeOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkspaceLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFileBytesBaseline)->Unit(benchmark::kMillisecond);
int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
