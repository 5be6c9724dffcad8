// Editing on a 1,000,000-row log, each case timed from the user's action to the end of
// the repaint of every window it changes (grab paints every figure synchronously):
//  - EditToRepaint: a net-pay cut-off edit in the main window with the results plot
//    window open (the handler stores the value, runs the analysis, redraws the results
//    tracks); the shale cut-off goes between 0.35 and 0.5, which moves pay on this log.
//    Target: at most 100 ms.
//  - EditBothWindowsOpen: the same edit with the pre-analysis window open too, both
//    windows repainted. Target: at most 200 ms.
//  - PreAnalysisWholeWell: the pre-analysis window's "Well" choice after a change of
//    the matrix density (every track's curves change), repainted. Target: at most 200 ms.
//  - EditKind/k: one edit of each kind with both analysis windows open, both
//    repainted: a cut-off, Archie's a, m and n, the whole zone's Rw, a shale-model
//    choice (the label names it). Target: each at most 200 ms. Each edit must redraw
//    a results track, and an edit of a or m the pre-analysis window's apparent-Rw
//    track, or the entry fails. For a and m, an n edit is timed after each of their
//    edits: x_n_edit is their time over the n edits' (target: at most 1.5).
//  - EditKindRandomLog/k: the same on a log of uniform random readings (0 to 150, one
//    in a hundred missing) instead of smooth curves: most apparent-Rw values then lie
//    beyond the track's logarithmic axis, on both sides. Same targets.
//  - FirstPreAnalysis: the main window's Pre-JRW on a log whose pre-analysis was never
//    drawn, up to the pre-analysis window painted (its first iteration, on memory no
//    earlier case has used, reported apart as first_ms). Target: at most 300 ms.
//  - ModelLoad: the model picker's confirm for a stored model of this log, up to every
//    window left on screen painted. Target: at most 500 ms.
//  - ContinueAfterImport: Continue in the import window after a 1,000,000-row LAS import,
//    up to the main window repainted with the results. Before each import the analysis
//    arrays are dropped and free memory handed back to the system, so that the first
//    analysis meets what it meets in a new session. Target: at most 300 ms.
//  - ContinuePreAnalysisOpen: the same with the pre-analysis window open, which draws the
//    new log's pre-analysis during the hand-over, up to both windows repainted, timed in
//    the same iteration against Continue with the window hidden plus the log's first
//    Pre-JRW (continue_ms, first_prejrw_ms). Target: x_apart, its time over theirs, at
//    most 1.2: no more than theirs, with room for a busy machine's noise (from run to
//    run it moved between 0.96 and 1.11 on two cores; the tracks built and drawn twice
//    took it to 1.34-1.41). Every run fails the entry unless the hand-over builds the
//    window's tracks once and draws each track's picture once, and the window (after
//    the first Pre-JRW too) shows every row of the new log.
//  - TypedDigitPainted: a digit typed into Archie's a (focused) with both analysis windows
//    open, timed from the key to the field's own paint (the edit's pre-analysis, run and
//    redraws follow it; edit_ms counts the whole). Target: at most 20 ms. A digit not
//    painted during its edit fails the entry.
//  - RaisedWindowRepaint: the whole pre-analysis, results and main windows repainted from
//    what they last drew, as when the window system raises or uncovers them after an edit
//    (the on-screen cost the cases above, which paint only what changed, leave out).
//    Target: at most 30 ms for the three.
// Baselines in the same run: the analysis of a cut-off edit alone, the five results tracks rebuilt alone,
// and one forced repaint of the results window, so the ratios show where the time goes.
// The program keeps freed memory for reuse (MemoryTuning); so does this benchmark,
// so that a rebuild reuses the blocks of the one before as it does in the program.
#include "FirstIteration.h"
#include "SandrillBenchMain.h"
#include "platform/core/MemoryTuning.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelState.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/plots/TracksWhenShown.h"
#include "tests/sandrill/support/TestLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace sandrill;

namespace {

constexpr std::int64_t kRows = 1000000;
ScriptedInteraction *g_ui = nullptr;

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
        // A tight streak where the neutron reading hovers about zero, and a washed-out
        // stretch where every 50th gamma-ray reading is missing.
        const bool tight = r > 200000 && r <= 400000;
        log.curves[2].values.push_back(tight ? 0.02 * noise(gen) : phi + 0.25 * shale + 0.01 * noise(gen));
        if (r > 600000 && r <= 700000 && r % 50 == 0)
            log.curves[0].values.back() = -999.25;
        log.curves[3].values.push_back(55.5 + 133.5 * phi + 30.0 * shale + noise(gen));
        log.curves[4].values.push_back(std::exp(0.5 + 2.0 * (1.0 - shale) + 0.2 * noise(gen)));
    }
    log.wholeZoneRw = 0.05;
    log.install();
    las.PlotTopJRW = 1;
    las.PlotBottomJRW = static_cast<double>(kRows);
}

// A log shaped like a generated test file: every reading uniform random between 0 and
// 150, one in a hundred missing, depths every 0.1 m.
void loadRandomLog()
{
    auto &las = GlobalData_LAS;
    TestLog log;
    log.depthUnit = QStringLiteral("M");
    log.curves = {{LASSlot::GRColumn, {}},     {LASSlot::SPColumn, {}},    {LASSlot::DensityColumn, {}},
                  {LASSlot::NeutronColumn, {}}, {LASSlot::SonicColumn, {}}, {LASSlot::RtColumn, {}}};
    for (auto &c : log.curves)
        c.values.reserve(kRows);
    log.depths.reserve(kRows);
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> reading(0.0, 150.0), chance(0.0, 1.0);
    for (std::int64_t r = 0; r < kRows; ++r) {
        log.depths.push_back(1000.0 + 0.1 * static_cast<double>(r));
        for (auto &c : log.curves)
            c.values.push_back(chance(gen) > 0.01 ? reading(gen) : -999.25);
    }
    log.wholeZoneRw = 0.05;
    log.install();
    las.PlotTopJRW = 1;
    las.PlotBottomJRW = static_cast<double>(kRows);
}

enum class LogShape { Smooth, Random };

struct Setup
{
    VXLogAnalysis *main = nullptr;
    JRWPlotWindow *results = nullptr;
    LogShape shape = LogShape::Smooth;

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
        // The whole zone's depths, as Continue leaves them.
        main->TextTop1->setText(QString::number(3000.5, 'f', 1));
        main->TextBot1->setText(QString::number(3000.0 + 0.5 * static_cast<double>(kRows), 'f', 1));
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

// The log of that shape in place, analysed, the results window drawn and the
// pre-analysis window, where open, drawn for the whole log.
void useLog(LogShape shape)
{
    Setup &s = setup();
    if (s.shape == shape)
        return;
    auto &las = GlobalData_LAS;
    if (shape == LogShape::Random)
        loadRandomLog();
    else
        loadSyntheticLog();
    s.shape = shape;
    las.NoSIM = -11;
    s.main->TextRW1->setText(QStringLiteral("0.05"));
    s.main->TextTop1->setText(QString::number(las.LASData(LASSlot::FirstDepth), 'f', 1));
    s.main->TextBot1->setText(QString::number(las.LASData(LASSlot::LastDepth), 'f', 1));
    las.NoSIM = 0;
    GlobalData_VX_LogAnalysis.MainRun = 0;
    s.main->run_LogAnalysis();
    s.results->grab();
    if (PreJRWPlotWindow *pre = Windows::existing<PreJRWPlotWindow>(); pre && pre->isVisible()) {
        las.PlotTopPre = las.LASData(LASSlot::topRow(1));
        las.PlotBottomPre = las.LASData(LASSlot::bottomRow(1));
        s.main->RunPreJRWButton->press();
        pre->grab();
    }
}

// The pre-analysis window open on the whole well with every curve the log allows, as the
// main window's Pre-JRW button leaves it.
PreJRWPlotWindow *preAnalysisOpen()
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = Windows::existing<PreJRWPlotWindow>();
    if (!pre || !pre->isVisible()) {
        // The window opens only with a depth curve assigned in the import window.
        Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
        GlobalData_LAS.PlotTopPre = GlobalData_LAS.LASData(LASSlot::topRow(1));
        GlobalData_LAS.PlotBottomPre = GlobalData_LAS.LASData(LASSlot::bottomRow(1));
        s.main->RunPreJRWButton->press();
        pre = Windows::ref<PreJRWPlotWindow>();
        pre->grab();
    }
    return pre;
}

// Pre-JRW pressed for the first time on this log: the window as start-up
// leaves it (made and hidden), the pre-analysis never run.
void BM_FirstPreAnalysis(benchmark::State &state)
{
    Setup &s = setup();
    auto &las = GlobalData_LAS;
    FirstIteration first;
    PreJRWPlotWindow *pre = nullptr;
    for (auto _ : state) {
        state.PauseTiming();
        if (PreJRWPlotWindow *old = Windows::existing<PreJRWPlotWindow>())
            old->closeWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        las.NoSIM = 100;
        Windows::ref<PreJRWPlotWindow>()->hide();
        las.NoSIM = 0;
        las.JRWFirstTime = 0;
        Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
        las.PlotTopPre = las.LASData(LASSlot::topRow(1));
        las.PlotBottomPre = las.LASData(LASSlot::bottomRow(1));
        QApplication::processEvents();
        state.ResumeTiming();
        first.start();
        s.main->RunPreJRWButton->press();
        pre = Windows::ref<PreJRWPlotWindow>();
        benchmark::DoNotOptimize(pre->grab());
        first.stop(state);
    }
    std::size_t traces = 0;
    for (Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2})
        traces += f->Graphs().empty() ? 0 : f->Graphs().front()->Traces().size();
    state.counters["curves"] = static_cast<double>(traces);
}

// One edit of each kind, typed or clicked in the main window, with both
// analysis windows open; each iteration goes between two values.
struct EditKind
{
    const char *label;
    std::function<void(VXLogAnalysis &, bool)> edit;
};

const std::vector<EditKind> &editKinds()
{
    auto field = [](VTextField *VXLogAnalysis::*f, const char *a, const char *b) {
        return [f, a, b](VXLogAnalysis &m, bool flip) { (m.*f)->setText(QString::fromLatin1(flip ? a : b)); };
    };
    static const std::vector<EditKind> kinds = {
        {"cut-off Vsh", field(&VXLogAnalysis::TextVshCutoff, "0.35", "0.5")},
        {"Archie a", field(&VXLogAnalysis::TextWaterA, "0.62", "1")},
        {"Archie m", field(&VXLogAnalysis::TextWaterM, "1.8", "2")},
        {"Archie n", field(&VXLogAnalysis::TextWaterN, "2.3", "2")},
        {"Rw of the zone", field(&VXLogAnalysis::TextRW1, "0.06", "0.05")},
        // Gamma ray or Clavier: every result track changes.
        {"shale model", [](VXLogAnalysis &m, bool flip) { m.HMParaButton->select(flip ? 9 : 8); }},
    };
    return kinds;
}

std::int64_t resultDrawCount(const JRWPlotWindow &w)
{
    return w.Figure_Data->drawCount() + w.Figure_Data1->drawCount() + w.Figure_Data2->drawCount()
           + w.Figure_Data3->drawCount() + w.Figure_Data4->drawCount();
}

std::int64_t preDrawCount(const PreJRWPlotWindow &w)
{
    return w.Figure_Data->drawCount() + w.Figure_Data1->drawCount() + w.Figure_Data2->drawCount();
}

// Points of the curves the pre-analysis window's apparent-Rw track shows, and how many
// of them lie beyond its axis.
std::pair<std::int64_t, std::int64_t> rwaPoints(const PreJRWPlotWindow &w)
{
    std::int64_t points = 0, beyond = 0;
    for (const auto &g : w.Figure_Data2->Graphs())
        if (g)
            for (const auto &t : g->Traces())
                if (t) {
                    points += t->x.size();
                    for (double v : t->x)
                        beyond += !(v >= g->MinX() && v <= g->MaxX());
                }
    return {points, beyond};
}

void editKindOn(benchmark::State &state, LogShape shape)
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = preAnalysisOpen();
    useLog(shape);
    const std::size_t k = static_cast<std::size_t>(state.range(0));
    const EditKind &kind = editKinds().at(k);
    state.SetLabel(kind.label);
    // Archie's a and m change the apparent Rw; each is timed against an n edit.
    const bool rwaKind = k == 1 || k == 2;
    const EditKind &nEdit = editKinds().at(3);
    const auto [rwaShown, rwaBeyond] = rwaPoints(*pre);
    if (rwaShown == 0) {
        state.SkipWithError("the pre-analysis window shows no apparent Rw");
        return;
    }
    // What the random log is for: most of its apparent Rw beyond the axis.
    if (shape == LogShape::Random && rwaBeyond * 2 < rwaShown) {
        state.SkipWithError("the random log's apparent Rw lies mostly inside the axis");
        return;
    }
    // The analysis window is open and armed for a model choice.
    GlobalData_VX_LogAnalysis.MainRun = 1;
    // The value the first timed edit leaves, so that every timed edit changes it.
    kind.edit(*s.main, false);
    if (rwaKind)
        nEdit.edit(*s.main, false);
    s.results->grab();
    pre->grab();
    const std::int64_t resultDraws = resultDrawCount(*s.results);
    const std::int64_t preDraws = preDrawCount(*pre);
    std::int64_t rwaDraws = 0;
    double kindMs = 0, nMs = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const std::int64_t rwaBefore = pre->Figure_Data2->drawCount();
        const std::int64_t resultsBefore = resultDrawCount(*s.results);
        QElapsedTimer clock;
        clock.start();
        kind.edit(*s.main, flip);
        benchmark::DoNotOptimize(s.results->grab());
        benchmark::DoNotOptimize(pre->grab());
        kindMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        rwaDraws += pre->Figure_Data2->drawCount() - rwaBefore;
        if (resultDrawCount(*s.results) == resultsBefore) {
            state.SkipWithError("the edit redrew no results track");
            break;
        }
        if (rwaKind && pre->Figure_Data2->drawCount() == rwaBefore) {
            state.SkipWithError("the edit did not redraw the apparent-Rw track");
            break;
        }
        if (rwaKind) {
            state.PauseTiming();
            clock.restart();
            nEdit.edit(*s.main, flip);
            benchmark::DoNotOptimize(s.results->grab());
            benchmark::DoNotOptimize(pre->grab());
            nMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
            state.ResumeTiming();
        }
    }
    // Tracks drawn anew per edit in each window (5 results tracks, 3 pre-analysis tracks).
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["results_tracks"] = static_cast<double>(resultDrawCount(*s.results) - resultDraws) / n;
    state.counters["pre_tracks"] = static_cast<double>(preDrawCount(*pre) - preDraws) / n;
    state.counters["rwa_track"] = static_cast<double>(rwaDraws) / n;
    state.counters["rwa_beyond"] = static_cast<double>(rwaBeyond) / static_cast<double>(rwaShown);
    if (rwaKind && nMs > 0)
        state.counters["x_n_edit"] = kindMs / nMs;
}

void BM_EditKind(benchmark::State &state)
{
    editKindOn(state, LogShape::Smooth);
}

void BM_EditKindRandomLog(benchmark::State &state)
{
    editKindOn(state, LogShape::Random);
}

void BM_TypedDigitPainted(benchmark::State &state)
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = preAnalysisOpen();
    VTextField *field = s.main->TextWaterA;
    s.main->showAndRaise();
    QApplication::processEvents();
    field->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    struct PaintClock : QObject
    {
        QElapsedTimer clock;
        double paintedMs = -1;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && paintedMs < 0)
                paintedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            return false;
        }
    } paints;
    field->installEventFilter(&paints);
    double editMs = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        // Between 0.62 and 0.621: one digit typed, then taken back.
        QKeyEvent key(QEvent::KeyPress, flip ? Qt::Key_1 : Qt::Key_Backspace, Qt::NoModifier,
                      flip ? QStringLiteral("1") : QString());
        field->setCursorPosition(static_cast<int>(field->text().size()));
        paints.paintedMs = -1;
        paints.clock.start();
        QApplication::sendEvent(field, &key);
        editMs += static_cast<double>(paints.clock.nsecsElapsed()) / 1e6;
        if (paints.paintedMs < 0) {
            state.SkipWithError("the digit was not painted during its edit");
            break;
        }
        state.SetIterationTime(paints.paintedMs / 1e3);
        benchmark::DoNotOptimize(pre->grab());
    }
    field->removeEventFilter(&paints);
    state.counters["edit_ms"] = editMs / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_RaisedWindowRepaint(benchmark::State &state)
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = preAnalysisOpen();
    s.results->showFromCode();
    s.main->TextVshCutoff->setText(QStringLiteral("0.4"));
    QApplication::processEvents();
    const std::int64_t drawsBefore = pre->Figure_Data->drawCount() + s.results->Figure_Data->drawCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(pre->grab());
        benchmark::DoNotOptimize(s.results->grab());
        benchmark::DoNotOptimize(s.main->grab());
    }
    // Shown from the kept pictures: no track drawn again.
    state.counters["track_redraws"] = static_cast<double>(pre->Figure_Data->drawCount()
                                                          + s.results->Figure_Data->drawCount() - drawsBefore);
}

// A tools database holding a model of this log, saved once.
struct StoredModel
{
    QTemporaryDir dir;
    bool ok = false;
    StoredModel()
    {
        setup();
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb")));
        if (!Global_dBase.VarnexHBQdb->connect(true))
            return;
        ok = ModelTables::save(*Global_dBase.VarnexHBQdb, QStringLiteral("JRWModel_Bench"), QStringLiteral("Bench"),
                               LogModelState::encode())
                 .ok();
    }
};

void BM_ModelLoad(benchmark::State &state)
{
    Setup &s = setup();
    static StoredModel stored;
    if (!stored.ok) {
        state.SkipWithError("no stored model");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The windows an engineer has open while working on a log.
        preAnalysisOpen();
        s.results->showFromCode();
        g_ui->clearRecords();
        s.main->MainToolbar->press(QStringLiteral("LoadModel"));
        ChooseWells *picker = Windows::existing<ChooseWells>();
        if (!picker || picker->PropList1->rowCount() < 2) {
            state.SkipWithError("no model listed");
            return;
        }
        picker->PropList1->setCellCheck(1, 1, true);
        QApplication::processEvents();
        state.ResumeTiming();
        picker->ContinueExport->press();
        // Every window the load leaves on screen, painted.
        benchmark::DoNotOptimize(s.main->grab());
        for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<JRWPlotWindow>(),
                                                           Windows::existing<PreJRWPlotWindow>(),
                                                           Windows::existing<LogPlotWindow>()})
            if (w && w->isVisible())
                benchmark::DoNotOptimize(w->grab());
    }
    if (!g_ui->messages().isEmpty()) {
        static std::string why;
        why = "load said: " + g_ui->messages().join(QStringLiteral(" | ")).toStdString();
        state.SkipWithError(why.c_str());
    }
}

void BM_EditToRepaint(benchmark::State &state)
{
    Setup &s = setup();
    const std::int64_t drawsBefore = s.results->Figure_Data->drawCount();
    const std::int64_t payDrawsBefore = s.results->Figure_Data4->drawCount();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        s.main->TextVshCutoff->setText(flip ? QStringLiteral("0.35") : QStringLiteral("0.5"));
        // The window's paint, done now (grab paints every figure synchronously).
        benchmark::DoNotOptimize(s.results->grab());
    }
    // Paints per edit of the shale track (unchanged by a cut-off) and of the pay track.
    state.counters["vsh_track_redraws"] =
        static_cast<double>(s.results->Figure_Data->drawCount() - drawsBefore) / static_cast<double>(state.iterations());
    state.counters["pay_track_redraws"] =
        static_cast<double>(s.results->Figure_Data4->drawCount() - payDrawsBefore) / static_cast<double>(state.iterations());
}

void BM_EditBothWindowsOpen(benchmark::State &state)
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = preAnalysisOpen();
    const std::int64_t payDrawsBefore = s.results->Figure_Data4->drawCount();
    const std::int64_t preDrawsBefore = pre->Figure_Data->drawCount();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        s.main->TextVshCutoff->setText(flip ? QStringLiteral("0.35") : QStringLiteral("0.5"));
        benchmark::DoNotOptimize(s.results->grab());
        benchmark::DoNotOptimize(pre->grab());
    }
    // Paints of the results window's pay track and the pre-analysis window's shale
    // track per edit (the edit changes the first, not the second).
    state.counters["pay_track_redraws"] =
        static_cast<double>(s.results->Figure_Data4->drawCount() - payDrawsBefore) / static_cast<double>(state.iterations());
    state.counters["pre_redraws"] =
        static_cast<double>(pre->Figure_Data->drawCount() - preDrawsBefore) / static_cast<double>(state.iterations());
}

void BM_PreAnalysisWholeWell(benchmark::State &state)
{
    Setup &s = setup();
    PreJRWPlotWindow *pre = preAnalysisOpen();
    const std::int64_t drawsBefore = pre->Figure_Data1->drawCount();
    bool flip = false;
    for (auto _ : state) {
        state.PauseTiming();
        flip = !flip;
        // Store the matrix density without the field's own refreshes.
        GlobalData_LAS.NoSIM = -11;
        s.main->TextrhoMatrix->setText(flip ? QStringLiteral("2.68") : QStringLiteral("2.65"));
        GlobalData_LAS.NoSIM = 0;
        state.ResumeTiming();
        pre->ShowInterval->select(0);
        benchmark::DoNotOptimize(pre->grab());
    }
    state.counters["track_redraws"] =
        static_cast<double>(pre->Figure_Data1->drawCount() - drawsBefore) / static_cast<double>(state.iterations());
    std::size_t traces = 0;
    for (Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2})
        traces += f->Graphs().empty() ? 0 : f->Graphs().front()->Traces().size();
    state.counters["curves"] = static_cast<double>(traces);
}

// The analysis of the cut-off edit above, alone (a run that met everything as
// the run before left it would be kept whole and cost next to nothing).
void BM_AnalysisRunOnly(benchmark::State &state)
{
    setup();
    auto &va = GlobalData_VX_LogAnalysis;
    const double cutoff = va.LA_VshCutoff;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        va.LA_VshCutoff = flip ? 0.35 : 0.5;
        benchmark::DoNotOptimize(LogAnalysisEngine::shared().run(QStringLiteral("0.05")).status);
    }
    va.LA_VshCutoff = cutoff;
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

// A LAS file of the size of the synthetic log, with the curves the analysis reads; the
// seed gives its readings.
bool writeLas(const QString &path, std::uint64_t seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("~VERSION INFORMATION\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n"
               " WRAP.   NO  : ONE LINE PER DEPTH STEP\n~WELL INFORMATION\n STRT.FT   3000.5 : START DEPTH\n"
               " NULL.     -999.2500 : NULL VALUE\n WELL.     BENCH WELL #2 : WELL\n FLD .     BENCH FIELD : FIELD\n"
               " LOC .     SEC 2 : LOCATION\n~CURVE INFORMATION\n"
               " DEPT.FT : DEPTH\n GR  .GAPI : GAMMA RAY\n RHOB.G/C3 : DENSITY\n NPHI.V/V : NEUTRON\n"
               " DT  .US/F : SONIC\n RT  .OHMM : RESISTIVITY\n~A\n");
    std::mt19937_64 gen(seed);
    std::normal_distribution<double> noise(0.0, 1.0);
    QByteArray block;
    char line[160];
    for (std::int64_t r = 1; r <= kRows; ++r) {
        const double x = static_cast<double>(r);
        const double shale = std::clamp(0.5 + 0.5 * std::sin(x / 41.0) * std::cos(x / 193.0) + 0.05 * noise(gen), 0.0, 1.0);
        const double phi = std::clamp(0.28 - 0.22 * shale + 0.02 * noise(gen), 0.01, 0.35);
        const int n = std::snprintf(line, sizeof line, "%.1f %.4f %.4f %.4f %.4f %.4f\n", 3000.0 + 0.5 * x,
                                    r % 9973 == 0 ? -999.25 : 20.0 + 110.0 * shale + 3.0 * noise(gen),
                                    2.65 - 1.65 * phi + 0.01 * noise(gen), phi + 0.25 * shale + 0.01 * noise(gen),
                                    55.5 + 133.5 * phi + 30.0 * shale + noise(gen),
                                    std::exp(0.5 + 2.0 * (1.0 - shale) + 0.2 * noise(gen)));
        block.append(line, n);
        if (block.size() > (1 << 22)) {
            file.write(block);
            block.clear();
        }
    }
    file.write(block);
    return file.error() == QFileDevice::NoError;
}

// Drops the analysis arrays and hands free memory back to the system, so that the next
// run meets them unallocated as the first run of a session does.
void forgetAnalysisArrays()
{
    auto &va = GlobalData_VX_LogAnalysis;
    for (VArray<double> *a : {&va.LA_GR, &va.LA_SP, &va.LA_DT, &va.LA_RT, &va.LA_DP, &va.LA_NP, &va.LA_vsh, &va.LA_phi,
                              &va.LA_SW, &va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson, &va.LA_Pay, &va.LA_PV, &va.LA_HPV,
                              &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP, &va.LA_Gasflag})
        *a = VArray<double>(10);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// A 1,000,000-row LAS file read in the import window and its curves assigned, ready for
// Continue: each time the other of two files of different readings, so that nothing
// computed for the log before is kept for it. newSession: before the import the analysis
// arrays are dropped and free memory handed back, as at the start of a session; otherwise
// the arrays of the log before stay, as for every log after a session's first.
LASImportWindow *readNewLog(benchmark::State &state, bool newSession)
{
    static QTemporaryDir dir;
    static const std::array<QString, 2> paths = {dir.path() + QStringLiteral("/continue.las"),
                                                 dir.path() + QStringLiteral("/continue2.las")};
    static const bool written = writeLas(paths[0], 11) && writeLas(paths[1], 12);
    static std::size_t next = 0;
    if (!written) {
        state.SkipWithError("no LAS file");
        return nullptr;
    }
    if (newSession)
        forgetAnalysisArrays();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    import->show();
    if (!import->importLasFile(paths[next++ % paths.size()])) {
        static std::string why;
        why = "import refused: " + g_ui->messages().join(QStringLiteral(" | ")).toStdString();
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    const std::pair<VTextField *, const char *> assign[] = {
        {import->TextDepth, "0"}, {import->TextGR, "1"}, {import->TextDens, "2"},
        {import->TextNeut, "3"},  {import->TextSon, "4"}, {import->TextRt, "5"}};
    for (const auto &[field, text] : assign)
        field->setText(QString::fromLatin1(text));
    Windows::ref<VXLogAnalysis>()->TextRW1->setText(QStringLiteral("0.05"));
    QApplication::processEvents();
    return import;
}

// The pre-analysis window shows the log read last: every row of it in its porosity track.
bool showsNewLog(PreJRWPlotWindow *pre)
{
    return pre && pre->isVisible() && pre->Figure_Data1->GraphCount() > 0
           && pre->Figure_Data1->Graph(0)->TraceCount() > 0
           && static_cast<std::int64_t>(pre->Figure_Data1->Graph(0)->Trace(0)->y.vec().size()) == kRows;
}

double msSince(const QElapsedTimer &clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

void BM_ContinueAfterImport(benchmark::State &state)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    for (auto _ : state) {
        state.PauseTiming();
        for (VWindow *w : std::initializer_list<VWindow *>{Windows::existing<JRWPlotWindow>(),
                                                           Windows::existing<PreJRWPlotWindow>()})
            if (w)
                w->hide();
        LASImportWindow *import = readNewLog(state, true);
        if (!import)
            return;
        state.ResumeTiming();
        import->ContinueButton->press();
        benchmark::DoNotOptimize(main->grab());
    }
}

// Continue with the pre-analysis window open, which draws the new log's pre-analysis as
// part of the hand-over, timed up to both windows repainted; against it, in the same
// iteration, Continue with the window hidden and then the log's first Pre-JRW, each up
// to its windows repainted. The two go first in turn. As for any log handed over while
// the window is open (a log before it was), the analysis arrays of the log before stay;
// before each Continue the memory the import asks to be mapped while the engineer
// assigns the curves is mapped.
void BM_ContinuePreAnalysisOpen(benchmark::State &state)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    double openMs = 0, continueMs = 0, firstMs = 0;
    std::int64_t iteration = 0;
    for (auto _ : state) {
        if (JRWPlotWindow *results = Windows::existing<JRWPlotWindow>())
            results->hide();
        const auto apart = [&] {
            if (PreJRWPlotWindow *open = Windows::existing<PreJRWPlotWindow>())
                open->hide();
            LASImportWindow *import = readNewLog(state, false);
            if (!import)
                return false;
            MemoryTuning::finishMapAhead();
            QElapsedTimer clock;
            clock.start();
            import->ContinueButton->press();
            benchmark::DoNotOptimize(main->grab());
            continueMs += msSince(clock);
            clock.restart();
            main->RunPreJRWButton->press();
            PreJRWPlotWindow *pre = Windows::existing<PreJRWPlotWindow>();
            if (pre)
                benchmark::DoNotOptimize(pre->grab());
            firstMs += msSince(clock);
            if (!showsNewLog(pre)) {
                state.SkipWithError("the first Pre-JRW does not show the log handed over");
                return false;
            }
            return true;
        };
        const auto open = [&] {
            PreJRWPlotWindow *pre = preAnalysisOpen();
            LASImportWindow *import = readNewLog(state, false);
            if (!import)
                return false;
            MemoryTuning::finishMapAhead();
            // Built once and each track's picture drawn once, whatever draws it.
            const auto *tracks = pre->findChild<TracksWhenShown *>();
            const std::int64_t builds = tracks ? tracks->builds() : 0;
            const std::int64_t draws = preDrawCount(*pre);
            QElapsedTimer clock;
            clock.start();
            import->ContinueButton->press();
            benchmark::DoNotOptimize(main->grab());
            benchmark::DoNotOptimize(pre->grab());
            const double ms = msSince(clock);
            openMs += ms;
            state.SetIterationTime(ms / 1e3);
            if (!showsNewLog(pre)) {
                state.SkipWithError("the open pre-analysis window does not show the log handed over");
                return false;
            }
            if (!tracks || tracks->builds() != builds + 1) {
                state.SkipWithError("the hand-over did not build the pre-analysis tracks exactly once");
                return false;
            }
            if (preDrawCount(*pre) != draws + 3) {
                state.SkipWithError("the hand-over did not draw each pre-analysis track's picture exactly once");
                return false;
            }
            return true;
        };
        const bool done = iteration++ % 2 == 0 ? apart() && open() : open() && apart();
        if (!done)
            return;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["continue_ms"] = continueMs / n;
    state.counters["first_prejrw_ms"] = firstMs / n;
    state.counters["x_apart"] = openMs / (continueMs + firstMs);
    // The two sides do the same work, so on a loaded machine with two cores
    // either can come out a few per cent ahead from run to run; the tracks
    // built and drawn a second time cost about a third more.
    constexpr double Margin = 1.2;
    timedVerdict(state, openMs <= Margin * (continueMs + firstMs),
                 "Continue with the pre-analysis window open costs more than 1.2 times Continue and a first Pre-JRW apart");
}

} // namespace

// First: no pre-analysis has run in the process yet.
BENCHMARK(BM_FirstPreAnalysis)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_EditToRepaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EditBothWindowsOpen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PreAnalysisWholeWell)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_AnalysisRunOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LogPlotsOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RepaintOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_EditKind)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_TypedDigitPainted)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_RaisedWindowRepaint)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ModelLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
// After the entries above: it replaces their log with one of random readings.
BENCHMARK(BM_EditKindRandomLog)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(6);
// Last: they replace the log the cases above work on.
BENCHMARK(BM_ContinueAfterImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ContinuePreAnalysisOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

int main(int argc, char **argv)
{
    // No dialog waits for an answer.
    return runSandrillBenchmarks(argc, argv, [] { g_ui = ScriptedInteraction::installNew(); });
}
