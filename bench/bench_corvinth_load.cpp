// Targets: a 30,000-sample daily well loaded from the tools database with its
// fifteen derivatives within 100 ms; a smoothing click (the chosen derivative
// columns of the base and interfering wells, then the plot refresh) within
// 20 ms; all fifteen derivatives of that well recomputed within 50 ms.
// Baseline in the same run: reading the same history rows without building
// anything.

#include "CorvinthBenchMain.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/wells/ToolsTables.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/Windows.h"
#include "tests/corvinth/support/ToolsFixture.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <stdexcept>

using namespace corvinth;
namespace fx = corvinth::fixture;

namespace {

constexpr std::int64_t LastRow = 30000;
const QString Table = QStringLiteral("Well_40");

SqliteDatabase &tools()
{
    static QTemporaryDir dir;
    static std::unique_ptr<SqliteDatabase> db;
    if (!db) {
        fx::Well w;
        w.id = 40;
        w.name = QStringLiteral("Delta daily");
        w.lastRow = LastRow;
        w.periods = fx::dailyPeriods(LastRow + 1);
        fx::writeDatabase(dir.filePath("bench.KVZdb"), {w});
        db = std::make_unique<SqliteDatabase>(dir.filePath("bench.KVZdb"));
        db->connect();
    }
    return *db;
}

void BM_Baseline_ReadRows(benchmark::State &state)
{
    SqliteDatabase &db = tools();
    for (auto _ : state) {
        SqliteStatement st = db.prepare("SELECT * FROM \"Well_40\" ORDER BY rowid");
        double sum = 0;
        while (st.step())
            for (int c = 2; c < st.columnCount(); ++c)
                sum += st.columnDouble(c);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Baseline_ReadRows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadWell(benchmark::State &state)
{
    SqliteDatabase &db = tools();
    for (auto _ : state) {
        ToolsTables::History h = ToolsTables::loadHistory(db, Table, LastRow, 0, "Delta", {});
        if (!h.ok)
            state.SkipWithError(h.message.toStdString().c_str());
        benchmark::DoNotOptimize(h.columns[30].data());
    }
}
BENCHMARK(BM_LoadWell)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FifteenDerivatives(benchmark::State &state)
{
    ToolsTables::History h = ToolsTables::loadHistory(tools(), Table, LastRow, 0, "Delta", {});
    for (auto _ : state) {
        ToolsTables::computeDerivatives(h.columns, {});
        benchmark::DoNotOptimize(h.columns[16].data());
    }
}
BENCHMARK(BM_FifteenDerivatives)->Unit(benchmark::kMillisecond)->UseRealTime();

// The smoothing button's handler after start-up (the analysis figure laid out)
// with the well loaded twice (base and interfering), a derivative column chosen
// in both column lists for plot 0.
void BM_SmoothingClick(benchmark::State &state)
{
    PlotWindow *pw = Windows::ref<PlotWindow>();
    guarded(state, [&] {
        ToolsTables::History h = ToolsTables::loadHistory(tools(), Table, LastRow, 0, "Delta", {});
        if (!h.ok)
            throw std::runtime_error(h.message.toStdString());
        GlobalData_Data.PlotData.redimWells(2);
        GlobalData_Data.PlotData.setWell(1, h.columns);
        GlobalData_Data.PlotData.setWell(2, h.columns);
        GlobalData_Data.WellName(0) = "2";
        GlobalData_Data.WellData(1) = GlobalData_Data.WellData(2) = LastRow;
        GlobalData_General.SelectedWell(0, 0) = 1;
        GlobalData_General.SelectedWell(1, 1) = 1;
        GlobalData_General.SelectedX(0, ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1) = 1;
        GlobalData_General.SelectedY(0, ColumnLayout::derivativeOf(ColumnLayout::OilProd) - 1) = 1;
    });
    int i = 0;
    for (auto _ : state)
        guarded(state, [&] { pw->SmoothButton_Action(1 + (i++ % 3)); });
}
BENCHMARK(BM_SmoothingClick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runCorvinthBenchmarks(argc, argv);
}
