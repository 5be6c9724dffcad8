#include "tests/sandrill/support/AnalysisPlotsFixture.h"
#include "tests/sandrill/support/LogPlotFixture.h"

#include "tests/sandrill/support/PlotWindowTestBase.h"
#include "tests/sandrill/ui/plots/TracePixels.h"

#include "platform/core/FailureGuard.h"
#include "platform/core/TextFileSave.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/core/VFailure.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowFront.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/AnalysisReadouts.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PlotsKeptOffScreen.h"
#include "sandrill/ui/plots/PlotWindowActivation.h"
#include "sandrill/ui/plots/PreAnalysisTracks.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/plots/ResultsTracks.h"
#include "sandrill/ui/plots/TracksWhenShown.h"
#include "sandrill/core/export/ResultsCsvWriter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

using namespace sandrill;

namespace {

class AnalysisPlotWindows : public PlotWindowTestBase
{
protected:
    // The start-up sequence: both windows created with NoSIM 100, hidden.
    static void startUp()
    {
        GlobalData_LAS.NoSIM = 100;
        Windows::ref<PreJRWPlotWindow>()->hide();
        Windows::ref<JRWPlotWindow>()->hide();
        GlobalData_LAS.NoSIM = 0;
    }

    // Per-row results of the five-row fixture log, as a run leaves them: a
    // run finishes on the log, and its arrays then hold the values below.
    static void loadResults()
    {
        loadFullFixtureLog();
        ASSERT_EQ(LogAnalysisEngine::shared().run(0.2).status, LogAnalysisEngine::Status::Ran);
        auto &va = GlobalData_VX_LogAnalysis;
        va.LA_vsh = rowArray({0.25, 0.5, 0.75, 1, 0});
        va.LA_phi = rowArray({0.1, 0.2, 0.05, 0, 0.3});
        va.LA_SW = rowArray({0.3, 0.6, 1, 0.9, 0.2});
        va.LA_Perm = rowArray({0.5, 800, 12, 3.5, 100});
        va.LA_Pay = rowArray({0.5, 0, -1, std::nan(""), 1e-9});
        va.LA_Gasflag = rowArray({1, 0, 1, 0, 0});
        GlobalData_LAS.PlotTopJRW = 1;
        GlobalData_LAS.PlotBottomJRW = 5;
    }

    // The five-row fixture log analysed with a whole-zone Rw and its results
    // shown, as the results button leaves it; the pre-analysis first where asked.
    static VXLogAnalysis *showFixtureResults(bool preAnalysis)
    {
        loadFullFixtureLog();
        VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
        main->TextRW1->setText(QStringLiteral("0.05"));
        if (preAnalysis) {
            Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
            main->RunPreJRWButton->press();
        }
        GlobalData_VX_LogAnalysis.MainRun = 0;
        main->run_LogAnalysis(); // shows and draws the results window
        return main;
    }

    static std::vector<double> xs(const Figure *f, int trace) { return f->Graph(0)->Trace(trace)->x.vec(); }
    static std::vector<double> ys(const Figure *f, int trace) { return f->Graph(0)->Trace(trace)->y.vec(); }
    static QString name(const Figure *f, int trace) { return f->Graph(0)->Trace(trace)->DisplayName; }
};

const std::vector<double> kDepths = {-1000, -1000.5, -1001, -1001.5, -1002};

// x values with the gaps (NaN) written as -1, so that they compare.
std::vector<double> gapsMarked(const std::vector<double> &x)
{
    std::vector<double> m;
    for (double v : x)
        m.push_back(std::isnan(v) ? -1 : v);
    return m;
}

} // namespace

TEST_F(AnalysisPlotWindows, StartUpInstancesStayInert)
{
    startUp();
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    auto *jrw = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(pre && jrw);
    EXPECT_FALSE(pre->isClosed());
    EXPECT_FALSE(pre->isVisible());
    EXPECT_FALSE(jrw->isVisible());
    EXPECT_EQ(pre->windowTitle(), QStringLiteral("  PreJRW Plots"));
    EXPECT_EQ(jrw->windowTitle(), QStringLiteral("  JRW Plots"));
    EXPECT_EQ(pre->size(), QSize(1358, 886));
    EXPECT_EQ(jrw->size(), QSize(1606, 886));
    EXPECT_FALSE(pre->RubberViews1.isInitialised());
    EXPECT_FALSE(jrw->RubberViews1.isInitialised());
    for (VRadioSet *set : {pre->ShowInterval, jrw->ShowInterval}) {
        ASSERT_EQ(set->count(), 6);
        EXPECT_EQ(set->selectedIndex(), 0);
        EXPECT_TRUE(set->memberEnabled(0));
        for (int k = 1; k <= 5; ++k)
            EXPECT_FALSE(set->memberEnabled(k)) << k;
    }
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c) {
        EXPECT_FALSE(pre->curveBox(c)->isEnabled()) << c;
        EXPECT_FALSE(pre->curveBox(c)->value()) << c;
    }
    for (Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2})
        EXPECT_EQ(f->GraphCount(), 0);
    EXPECT_EQ(pre->CheckBoxPHIND->text(), QStringLiteral("PHI_N-D"));
    EXPECT_EQ(pre->CheckBoxRWAt->text(), QStringLiteral("Rwa_T"));
    EXPECT_EQ(jrw->SaveDatatoLASButton->text(), QStringLiteral("Export JRW Results to LAS"));
    // "Analysis Interval: " shows whole at its designed width, whatever the font.
    for (QLabel *l : {pre->LabelGRCl1, jrw->LabelGRCl1}) {
        EXPECT_EQ(l->size(), QSize(100, 22));
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
    }
    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
}

TEST_F(AnalysisPlotWindows, OpenAfterStartUpClosesWithoutDepthAndSetsUpOtherwise)
{
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = -99;
    auto *pre = Windows::ref<PreJRWPlotWindow>();
    EXPECT_TRUE(pre->isClosed());
    EXPECT_FALSE(Windows::exists<PreJRWPlotWindow>());

    loadResults();
    GlobalData_LAS.LASData(LASSlot::topDepth(3)) = 1000.5; // interval 2 given
    auto *jrw = Windows::ref<JRWPlotWindow>();
    EXPECT_TRUE(jrw->RubberViews1.isInitialised());
    EXPECT_TRUE(jrw->ShowInterval->memberEnabled(2));
    EXPECT_FALSE(jrw->ShowInterval->memberEnabled(1));
    EXPECT_EQ(jrw->Figure_Data->GraphCount(), 0); // opening draws nothing
}

TEST_F(AnalysisPlotWindows, ResultsTracks)
{
    startUp();
    loadResults();
    auto *w = Windows::existing<JRWPlotWindow>();
    w->LogPlots();
    EXPECT_EQ(failures, 0);

    struct Track
    {
        Figure *figure;
        QStringList names;
        std::vector<PlotColor> colours;
        double minX, maxX;
        std::int64_t scale;
        bool grid, minorGrid;
    } tracks[] = {
        {w->Figure_Data, {"Vsh"}, {0x000000}, 0, 1, 0, true, false},
        {w->Figure_Data1, {"Porosity"}, {0x000000}, 0, 0.3, 0, true, true},
        {w->Figure_Data2, {"Sw"}, {0x000000}, 0, 1, 0, true, false},
        {w->Figure_Data3, {"Perm"}, {0x000000}, 0.1, 1000, 1, true, false},
        {w->Figure_Data4, {"Pay Flag", "Gas Flag"}, {0x000000, 0xFF0000}, 0, 1.1, 0, false, false},
    };
    for (const Track &t : tracks) {
        ASSERT_EQ(t.figure->GraphCount(), 1);
        const auto g = t.figure->Graph(0);
        ASSERT_EQ(g->TraceCount(), t.names.size());
        for (int i = 0; i < t.names.size(); ++i) {
            EXPECT_EQ(name(t.figure, i), t.names[i]);
            EXPECT_EQ(g->Trace(i)->LineColor, t.colours[static_cast<std::size_t>(i)]);
            EXPECT_EQ(g->Trace(i)->LineWidth, 1);
            EXPECT_EQ(g->Trace(i)->LineStyle, 0);
            EXPECT_EQ(ys(t.figure, i), kDepths);
        }
        EXPECT_DOUBLE_EQ(g->MinX(), t.minX);
        EXPECT_DOUBLE_EQ(g->MaxX(), t.maxX);
        EXPECT_EQ(g->XScaleType(), t.scale);
        EXPECT_EQ(g->YScaleType(), 0);
        EXPECT_EQ(g->Grid, t.grid);
        EXPECT_EQ(g->MinorGrid, t.minorGrid);
        EXPECT_TRUE(g->ShowLegend());
        EXPECT_TRUE(g->Title.isEmpty());
        EXPECT_TRUE(g->XLabel.isEmpty() && g->YLabel.isEmpty());
        // Depth axis in twentieths; tick modes back to normal afterwards.
        EXPECT_EQ(g->YTick().size(), 21u);
        EXPECT_EQ(g->tickMode(), TickMode{});
    }
    // Row 5 misses its gamma ray and SP (which the default shale model reads):
    // a gap in every track.
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data, 0)), (std::vector<double>{0.25, 0.5, 0.75, 1, -1}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data3, 0)), (std::vector<double>{0.5, 800, 12, 3.5, -1}));
    // Pay flag: 0.5 for any positive pay, 0 for zero, negative or NaN.
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data4, 0)), (std::vector<double>{0.5, 0, 0, 0, -1}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data4, 1)), (std::vector<double>{1, 0, 1, 0, -1}));

    // X ticks: tenths on Vsh and Sw, 0.05 steps on porosity, two ticks on the flags,
    // the decades of the data's fitted range on permeability.
    EXPECT_EQ(w->Figure_Data->Graph(0)->XTick().size(), 11u);
    const auto &poro = w->Figure_Data1->Graph(0)->XTick();
    ASSERT_EQ(poro.size(), 7u);
    EXPECT_NEAR(poro[1], 0.05, 1e-12);
    const auto flags = w->Figure_Data4->Graph(0);
    EXPECT_EQ(flags->XTick(), (std::vector<double>{0, 1.1}));
    EXPECT_EQ(flags->XTickLabel, (std::vector<QString>{"0", "1.1"}));
    const auto &perm = w->Figure_Data3->Graph(0)->XTick();
    ASSERT_FALSE(perm.empty());
    EXPECT_NEAR(perm.front(), 0.1, 1e-12);
    EXPECT_NEAR(perm.back(), 1000, 1e-9);
    EXPECT_EQ(GlobalData_LAS.JRW_1, 0);
    EXPECT_EQ(GlobalData_LAS.JRW_2, 0);
}

namespace {

constexpr double Null = -999.25;

// Seven rows (depths 1000..1006): the gamma ray is missing on row 3 and Rt on
// row 5; everything else is read.
void loadLogWithGaps()
{
    loadLog({1000, 1001, 1002, 1003, 1004, 1005, 1006},
            {
                {LASSlot::GRColumn, {30, 40, Null, 60, 70, 50, 40}},
                {LASSlot::SPColumn, {-20, -15, -10, -5, 0, -10, -20}},
                {LASSlot::DensityColumn, {2.3, 2.35, 2.4, 2.45, 2.3, 2.35, 2.4}},
                {LASSlot::NeutronColumn, {0.25, 0.2, 0.22, 0.18, 0.2, 0.24, 0.26}},
                {LASSlot::RtColumn, {10, 20, 30, 15, Null, 25, 12}},
            });
}

// The results window at its designed size showing a run on that log with the
// gamma-ray shale model, density porosity and Archie, the arrays as a run
// leaves them (a missing reading gives a placeholder value); perm is the
// permeability column.
JRWPlotWindow *showResultsOfLogWithGaps(const std::vector<double> &perm)
{
    loadLogWithGaps();
    auto &va = GlobalData_VX_LogAnalysis;
    va.LA_ShaleModel = 1;
    va.LA_PorosityModel = 2;
    va.LA_SwModel = 1;
    // The run finishes on the log; its arrays then hold the values below.
    EXPECT_EQ(LogAnalysisEngine::shared().run(0.2).status, LogAnalysisEngine::Status::Ran);
    va.LA_vsh = rowArray({0.3, 0.4, 0, 0.6, 0.7, 0.5, 0.4});
    va.LA_phi = rowArray({0.2, 0.18, 0.1, 0.15, 0.2, 0.17, 0.16});
    va.LA_SW = rowArray({0.4, 0.5, 1, 0.6, 1, 0.45, 0.7});
    va.LA_Perm = rowArray(perm);
    va.LA_Pay = rowArray({1, 1, 0, 0, 0, 1, 0});
    va.LA_Gasflag = rowArray({1, 1, 0, 0, 0, 1, 0});
    GlobalData_LAS.PlotTopJRW = 1;
    GlobalData_LAS.PlotBottomJRW = 7;
    auto *w = Windows::existing<JRWPlotWindow>();
    w->resize(1606, 886);
    w->LogPlots();
    return w;
}

// The pre-analysis window at its designed size drawn for the whole of that log.
PreJRWPlotWindow *showPreAnalysisOfLogWithGaps()
{
    loadLogWithGaps();
    GlobalData_LAS.JRWFirstTime = 1;
    auto *w = Windows::existing<PreJRWPlotWindow>();
    w->resize(1358, 886);
    w->drawPreAnalysis(1, 7);
    return w;
}

} // namespace

TEST_F(AnalysisPlotWindows, MissingReadingsBreakTheResultCurves)
{
    startUp();
    auto *w = showResultsOfLogWithGaps({50, 30, 1, 10, 50, 20, 15});
    auto &va = GlobalData_VX_LogAnalysis;
    EXPECT_EQ(failures, 0);

    // Each track breaks where a reading it is computed from is missing: the
    // gamma ray feeds them all, Rt only the saturation and what follows it.
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data, 0)), (std::vector<double>{0.3, 0.4, -1, 0.6, 0.7, 0.5, 0.4}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data1, 0)), (std::vector<double>{0.2, 0.18, -1, 0.15, 0.2, 0.17, 0.16}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data2, 0)), (std::vector<double>{0.4, 0.5, -1, 0.6, -1, 0.45, 0.7}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data3, 0)), (std::vector<double>{50, 30, -1, 10, 50, 20, 15}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data4, 0)), (std::vector<double>{0.5, 0.5, -1, 0, -1, 0.5, 0}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data4, 1)), (std::vector<double>{1, 1, -1, 0, -1, 1, 0}));
    EXPECT_EQ(ys(w->Figure_Data, 0), (std::vector<double>{-1000, -1001, -1002, -1003, -1004, -1005, -1006}));
    // The depth axes and the fixed X axes are as without gaps.
    EXPECT_EQ(w->Figure_Data->Graph(0)->YTick().size(), 21u);
    EXPECT_DOUBLE_EQ(w->Figure_Data->Graph(0)->MinX(), 0);
    // The arrays keep the numbers the run computed.
    EXPECT_EQ(va.LA_vsh(3), 0);
    EXPECT_EQ(va.LA_SW(5), 1);

    // Drawn: no line from row 2 to row 4 on the shale volume, which goes on
    // from row 4 to row 6; the saturation also breaks at row 5.
    EXPECT_EQ(inkBetween(w->Figure_Data, 0, -1001, -1003), 0);
    EXPECT_GT(inkBetween(w->Figure_Data, 0, -1003, -1005), 0);
    EXPECT_EQ(inkBetween(w->Figure_Data2, 0, -1003, -1005), 0);
    EXPECT_GT(inkBetween(w->Figure_Data2, 0, -1005, -1006), 0);

    // With the SP as the shale model the gamma ray no longer matters.
    va.LA_ShaleModel = 3;
    w->LogPlots();
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data, 0)), (std::vector<double>{0.3, 0.4, 0, 0.6, 0.7, 0.5, 0.4}));
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data2, 0)), (std::vector<double>{0.4, 0.5, 1, 0.6, -1, 0.45, 0.7}));

    // A row without a depth has no place on the depth axis and breaks every curve.
    GlobalData_LAS.LASLogData(6, 0) = Null;
    w->LogPlots();
    EXPECT_EQ(failures, 0);
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3, w->Figure_Data4}) {
        const auto g = f->Graph(0);
        EXPECT_TRUE(std::isnan(g->Trace(0)->x(5)) || std::isnan(g->Trace(0)->y(5)));
        EXPECT_GE(g->MinY(), -1010);
        EXPECT_LE(g->MaxY(), -1000);
    }
    EXPECT_EQ(inkBetween(w->Figure_Data, 0, -1004, -1006), 0);
    EXPECT_EQ(GlobalData_LAS.LASLogData(6, 0), Null);
}

TEST_F(AnalysisPlotWindows, MissingReadingsBreakThePreAnalysisCurves)
{
    startUp();
    auto *w = showPreAnalysisOfLogWithGaps();
    EXPECT_EQ(failures, 0);

    auto curve = [](Figure *f, const QString &name) {
        for (const auto &t : f->Graph(0)->Traces())
            if (t->DisplayName == name)
                return gapsMarked(t->x.vec());
        ADD_FAILURE() << "no curve " << name.toStdString();
        return std::vector<double>{};
    };
    auto gapRows = [](const std::vector<double> &x) {
        std::vector<int> rows;
        for (std::size_t k = 0; k < x.size(); ++k)
            if (x[k] == -1)
                rows.push_back(static_cast<int>(k) + 1);
        return rows;
    };
    // Each curve breaks on the rows of its own readings only.
    EXPECT_EQ(gapRows(curve(w->Figure_Data, "Vsh-GR")), (std::vector<int>{3}));
    EXPECT_EQ(gapRows(curve(w->Figure_Data, "Vsh-Clav")), (std::vector<int>{3}));
    EXPECT_TRUE(gapRows(curve(w->Figure_Data, "Vsh-SP")).empty());
    EXPECT_TRUE(gapRows(curve(w->Figure_Data, "Vsh-ND")).empty());
    EXPECT_TRUE(gapRows(curve(w->Figure_Data1, "PHID")).empty());
    EXPECT_EQ(gapRows(curve(w->Figure_Data2, "Rwa-D")), (std::vector<int>{5}));
    EXPECT_EQ(gapRows(curve(w->Figure_Data2, "Rwa-ND")), (std::vector<int>{5}));
    // The curves the engine keeps are the numbers it computed.
    const auto &pre = LogAnalysisEngine::shared().preAnalysis();
    EXPECT_EQ(pre.values[LogAnalysisEngine::VshGR][2], 0);

    // Vsh-GR is the black curve of its track: no line across row 3.
    EXPECT_EQ(inkBetween(w->Figure_Data, 0, -1001, -1003), 0);
    EXPECT_GT(inkBetween(w->Figure_Data, 0, -1003, -1005), 0);
}

TEST_F(AnalysisPlotWindows, ResultsIntervalButtonsRowRangesAndFailures)
{
    startUp();
    loadResults();
    GlobalData_LAS.LASData(LASSlot::topRow(4)) = 2; // interval 3: rows 2..3
    GlobalData_LAS.LASData(LASSlot::bottomRow(4)) = 3;
    auto *w = Windows::existing<JRWPlotWindow>();
    w->ShowInterval->select(3);
    EXPECT_EQ(GlobalData_LAS.PlotTopJRW, 2);
    EXPECT_EQ(GlobalData_LAS.PlotBottomJRW, 3);
    EXPECT_EQ(ys(w->Figure_Data2, 0), (std::vector<double>{-1000.5, -1001}));
    w->ShowInterval->select(0);
    EXPECT_EQ(ys(w->Figure_Data2, 0), kDepths);

    // One row: one point per trace; an empty range: no points, legends still shown.
    GlobalData_LAS.PlotTopJRW = GlobalData_LAS.PlotBottomJRW = 4;
    w->LogPlots();
    EXPECT_EQ(xs(w->Figure_Data1, 0), std::vector<double>{0});
    GlobalData_LAS.PlotTopJRW = 3;
    GlobalData_LAS.PlotBottomJRW = 2;
    EXPECT_NO_THROW(w->LogPlots());
    EXPECT_TRUE(xs(w->Figure_Data4, 1).empty());
    EXPECT_TRUE(w->Figure_Data4->Graph(0)->ShowLegend());

    // Rows past the results: a failure, and no graph keeps a special tick mode.
    GlobalData_LAS.PlotTopJRW = 1;
    GlobalData_LAS.PlotBottomJRW = 6;
    EXPECT_THROW(w->LogPlots(), VFailure);
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3, w->Figure_Data4})
        for (const auto &g : f->Graphs())
            EXPECT_EQ(g->tickMode(), TickMode{});

    // No results in force (the last run stopped, here for want of an Rw):
    // empty tracks over any rows, although the arrays still hold rows, and no
    // failure.
    ASSERT_EQ(LogAnalysisEngine::shared().run(0.0).status, LogAnalysisEngine::Status::NeedsRw);
    GlobalData_LAS.PlotBottomJRW = 6;
    w->sCoordinates->setText(QStringLiteral("Vsh 0.5"));
    EXPECT_NO_THROW(w->LogPlots());
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3, w->Figure_Data4})
        EXPECT_EQ(f->GraphCount(), 0);
    EXPECT_TRUE(w->sCoordinates->text().isEmpty());
}

TEST_F(AnalysisPlotWindows, PreAnalysisFirstRunSetsUpBoxesAndDrawsTracks)
{
    startUp();
    // Gamma ray, density and neutron only.
    loadLog({950, 951, 952}, {{LASSlot::GRColumn, {30, 60, 90}}, {LASSlot::DensityColumn, {2.3, 2.4, 2.5}}, {LASSlot::NeutronColumn, {0.2, 0.25, 0.3}}});
    GlobalData_LAS.JRWFirstTime = 1;
    auto *w = Windows::existing<PreJRWPlotWindow>();
    w->drawPreAnalysis(1, 3);
    EXPECT_EQ(failures, 0);

    using E = LogAnalysisEngine;
    for (int c = 0; c < E::PreCurveCount; ++c) {
        const bool on = c == E::VshGR || c == E::VshClav || c == E::PHID || c == E::PHIN || c == E::PHIND
                        || c == E::VshND;
        EXPECT_EQ(w->curveBox(c)->isEnabled(), on) << c;
        EXPECT_EQ(w->curveBox(c)->value(), on) << c;
    }
    EXPECT_EQ(GlobalData_LAS.JRWFirstTime, -1);
    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
    EXPECT_EQ(w->ShowInterval->selectedIndex(), 0);
    EXPECT_TRUE(w->isVisible());

    auto names = [](Figure *f) {
        QStringList n;
        std::vector<PlotColor> c;
        for (const auto &t : f->Graph(0)->Traces())
            n << t->DisplayName + QStringLiteral(":") + QString::number(t->LineColor, 16);
        return n;
    };
    EXPECT_EQ(names(w->Figure_Data), (QStringList{"Vsh-GR:0", "Vsh-Clav:ff0000", "Vsh-ND:ff00"}));
    EXPECT_EQ(names(w->Figure_Data1), (QStringList{"PHID:ff0000", "PHIN:ff", "PHIN-D:0"}));
    EXPECT_TRUE(names(w->Figure_Data2).isEmpty());
    EXPECT_EQ(ys(w->Figure_Data1, 0), (std::vector<double>{-950, -951, -952}));

    const auto g0 = w->Figure_Data->Graph(0), g1 = w->Figure_Data1->Graph(0), g2 = w->Figure_Data2->Graph(0);
    EXPECT_DOUBLE_EQ(g0->MinX(), 0);
    EXPECT_DOUBLE_EQ(g0->MaxX(), 1);
    EXPECT_DOUBLE_EQ(g1->MaxX(), 0.6);
    EXPECT_TRUE(g1->MinorGrid);
    EXPECT_FALSE(g0->MinorGrid);
    EXPECT_EQ(g1->XTick().size(), 7u);
    EXPECT_EQ(g0->XTick().size(), 11u);
    EXPECT_EQ(g2->XScaleType(), 1);
    EXPECT_DOUBLE_EQ(g2->MinX(), 0.01);
    EXPECT_DOUBLE_EQ(g2->MaxX(), 10);
    for (const auto &g : {g0, g1, g2}) {
        EXPECT_TRUE(g->ShowLegend());
        EXPECT_EQ(g->YTick().size(), 21u);
        EXPECT_EQ(g->tickMode(), TickMode{});
    }

    // Unticking under NoSIM 1 changes the box only; unticked curves are not drawn.
    GlobalData_LAS.NoSIM = 1;
    w->CheckBoxVshc->setValue(false);
    GlobalData_LAS.NoSIM = 0;
    w->drawPreAnalysis(2, 3);
    EXPECT_EQ(names(w->Figure_Data), (QStringList{"Vsh-GR:0", "Vsh-ND:ff00"}));
    EXPECT_EQ(xs(w->Figure_Data, 0).size(), 2u);
    EXPECT_TRUE(w->CheckBoxVshg->value()); // a later run does not set the boxes up again
}

TEST_F(AnalysisPlotWindows, PreAnalysisNewLogWithoutACurveNeverFails)
{
    startUp();
    loadFullFixtureLog();
    GlobalData_LAS.JRWFirstTime = 1;
    auto *w = Windows::existing<PreJRWPlotWindow>();
    w->drawPreAnalysis(1, 5);
    EXPECT_EQ(w->Figure_Data2->Graph(0)->TraceCount(), 5);
    EXPECT_TRUE(w->CheckBoxRWAt->value());

    // A later log without Rt and NMR: the boxes follow it, nothing fails.
    loadLog({1, 2}, {{LASSlot::GRColumn, {30, 60}}, {LASSlot::DensityColumn, {2.3, 2.4}}});
    w->drawPreAnalysis(1, 2);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(w->CheckBoxRWAd->isEnabled());
    EXPECT_FALSE(w->CheckBoxRWAd->value());
    EXPECT_FALSE(w->CheckBoxPHIN->value());
    EXPECT_TRUE(w->CheckBoxPHID->value());
    EXPECT_EQ(w->Figure_Data2->Graph(0)->TraceCount(), 0);
    EXPECT_EQ(w->Figure_Data1->Graph(0)->TraceCount(), 1);

    // A row range past the log fails, with NoSIM as it was.
    EXPECT_THROW(w->drawPreAnalysis(1, 9), VFailure);
    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
}

TEST_F(AnalysisPlotWindows, PreAnalysisIntervalButtonsSetTheRows)
{
    startUp();
    loadFullFixtureLog();
    GlobalData_LAS.LASData(LASSlot::topRow(3)) = 2;
    GlobalData_LAS.LASData(LASSlot::bottomRow(3)) = 4;
    auto *w = Windows::existing<PreJRWPlotWindow>();
    w->ShowInterval->select(2);
    EXPECT_EQ(GlobalData_LAS.PlotTopPre, 2);
    EXPECT_EQ(GlobalData_LAS.PlotBottomPre, 4);
    w->ShowInterval->select(0);
    EXPECT_EQ(GlobalData_LAS.PlotTopPre, 1);
    EXPECT_EQ(GlobalData_LAS.PlotBottomPre, 5);
}

TEST_F(AnalysisPlotWindows, ReadoutTexts)
{
    EXPECT_EQ(AnalysisReadouts::traceText("Vsh", 0.25, -950), QStringLiteral("Vsh - Data (x / y) : 0.25/ -950"));
    EXPECT_EQ(AnalysisReadouts::traceText("", 1, -1000.5), QStringLiteral(" - Data (x / y) : 1/ -1000.5"));
    EXPECT_EQ(AnalysisReadouts::traceText("Perm", 800, -951), QStringLiteral("Perm - Data (x / y) : 800/ -951"));
    // At most 7 significant digits: a permeability of a million and more still fits.
    EXPECT_EQ(AnalysisReadouts::traceText("Perm", 1234567.891, -1078.4476), QStringLiteral("Perm - Data (x / y) : 1234568/ -1078.448"));
}

TEST_F(AnalysisPlotWindows, ReadoutsUnderTheMouse)
{
    startUp();
    loadResults();
    GlobalData_LAS.LASLogData(1, 0) = 950;
    auto *w = Windows::existing<JRWPlotWindow>();
    w->show();
    w->LogPlots();
    for (Figure *f : {w->Figure_Data, w->Figure_Data3, w->Figure_Data4})
        f->grab(); // lays the graphs out as a paint does
    auto pointer = [](Figure *f, double x, double y) {
        const auto g = f->Graph(0);
        const double s = f->ScalingFactor > 0 ? f->ScalingFactor : 1;
        f->Event_MouseMove(static_cast<std::int64_t>(g->Value2PixelX(x) / s),
                           static_cast<std::int64_t>(g->Value2PixelY(y) / s));
    };

    pointer(w->Figure_Data, 0.25, -950);
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral("Vsh - Data (x / y) : 0.25/ -950"));
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(w->sCoordinates1->text().isEmpty());

    // The permeability read-out shows the value as stored on the log axis.
    pointer(w->Figure_Data3, 800, -1000.5);
    EXPECT_EQ(w->sCoordinates3->text(), QStringLiteral("Perm - Data (x / y) : 800/ -1000.5"));

    // An empty part of the plot box: empty label, arrow.
    pointer(w->Figure_Data, 0.9, -950);
    EXPECT_TRUE(w->sCoordinates->text().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    // The flags track has no read-out.
    EXPECT_FALSE(w->Figure_Data4->Events.MouseOverTrace);
    EXPECT_FALSE(w->Figure_Data4->Events.MouseOverBox);

    // Without loaded rows nothing changes.
    pointer(w->Figure_Data, 0.25, -950);
    GlobalData_LAS.LASData(LASSlot::RowCount) = 0;
    pointer(w->Figure_Data, 0.9, -950);
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral("Vsh - Data (x / y) : 0.25/ -950"));
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
}

TEST_F(AnalysisPlotWindows, ActivationRefreshesAndReturnsTheFocusForEveryCode)
{
    startUp();
    auto *main = Windows::ref<VXLogAnalysis>();
    main->TextWellName->setText(QStringLiteral("Well #1/A"));
    GlobalData_LAS.LASData(LASSlot::topDepth(2)) = 100;
    GlobalData_LAS.LASData(LASSlot::topDepth(4)) = -5;
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    auto *jrw = Windows::existing<JRWPlotWindow>();

    // No code: label and buttons only.
    pre->activateFromCode();
    EXPECT_EQ(pre->WellName->text(), QStringLiteral("Well #1/A"));
    EXPECT_TRUE(pre->ShowInterval->memberEnabled(1));
    EXPECT_FALSE(pre->ShowInterval->memberEnabled(3));

    const char *fields[37] = {"TextWaterA", "TextWaterM", "TextWaterN", "TextSonWater", "TextSonMatrix",
                              "TextrhoWater", "TextrhoMatrix", "TextResShale", "TextVshCutoff", "TextSWCutoff",
                              "TextPoroCutoff", "TextGRClean", "TextGRShale", "TextSPClean", "TextSPShale",
                              "TextNeuShale", "TextDenShale", "TextSonShale", "TextTop1", "TextBot1",
                              "TextTop2", "TextBot2", "TextTop3", "TextBot3", "TextTop4", "TextBot4",
                              "TextTop5", "TextBot5", "TextTop6", "TextBot6", "TextRW1", "TextRW2",
                              "TextRW3", "TextRW4", "TextRW5", "TextRW6", "TextCValue"};
    for (int code = 1; code <= 37; ++code) {
        VTextField *field = PlotWindowActivation::fieldForCode(*main, code);
        ASSERT_TRUE(field) << code;
        EXPECT_EQ(field->objectName(), QString::fromLatin1(fields[code - 1])) << code;
        main->hide();
        GlobalData_LAS.ReturnMod = code;
        (code % 2 ? static_cast<VWindow *>(pre) : static_cast<VWindow *>(jrw))->activateFromCode();
        EXPECT_EQ(GlobalData_LAS.ReturnMod, 0) << code;
        EXPECT_TRUE(main->isVisible()) << code;
        if (field->isEnabled()) { // the whole zone's depth fields are display-only
            EXPECT_EQ(main->focusWidget(), field) << code;
        }
    }
    for (const std::int64_t other : {38, -1}) {
        main->hide();
        GlobalData_LAS.ReturnMod = other;
        jrw->activateFromCode();
        EXPECT_EQ(GlobalData_LAS.ReturnMod, other);
        EXPECT_FALSE(main->isVisible());
    }
}

TEST_F(AnalysisPlotWindows, EveryKeyTypedIntoTheCalibrationStaysInItsField)
{
    // With a result shown, each calibration edit shows and draws the results
    // window; the keys typed after the first must still reach the field,
    // whether the window was open or opens with that edit.
    startUp();
    VXLogAnalysis *main = showFixtureResults(false);
    auto *results = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(results && results->isVisible());
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open);
        if (!open)
            results->hide();
        main->showAndRaise();
        QApplication::processEvents();
        main->TextCValue->setFocus(Qt::MouseFocusReason);
        main->TextCValue->selectAll();
        for (const char key : {'2', '5'}) {
            QWidget *target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            QTest::keyClick(target, key);
            QApplication::processEvents();
        }
        EXPECT_EQ(main->TextCValue->text(), QStringLiteral("25"));
        EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_PermC, 25);
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), main->TextCValue);
        EXPECT_EQ(GlobalData_LAS.ReturnMod, 0);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(AnalysisPlotWindows, ShowingFromCodeDuringAnEditReturnsTheFocus)
{
    startUp();
    loadLog({950, 951}, {{LASSlot::GRColumn, {30, 60}}});
    auto *main = Windows::ref<VXLogAnalysis>();
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    GlobalData_LAS.JRWFirstTime = -1;
    GlobalData_LAS.ReturnMod = 14; // TextSPClean
    pre->drawPreAnalysis(1, 2);
    EXPECT_TRUE(pre->isVisible());
    EXPECT_EQ(GlobalData_LAS.ReturnMod, 0);
    EXPECT_EQ(main->focusWidget(), main->TextSPClean);
}

TEST_F(AnalysisPlotWindows, ResultsExportsWriteTheirOwnComputationAndKeepThePlots)
{
    startUp();
    loadResults();
    Windows::ref<VXLogAnalysis>()->TextWellName->setText(QStringLiteral("Well #1/A"));
    auto *w = Windows::existing<JRWPlotWindow>();
    w->showFromCode();
    w->LogPlots();
    const VArray<double> shownVsh = GlobalData_VX_LogAnalysis.LA_vsh;
    QTemporaryDir dir;

    // Cancel: no file, the window is back.
    w->SaveJRWDataCSV();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests()[0].suggestedName, QStringLiteral("Varnex JRW Results Well__1_A.csv"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    const QString csv = dir.filePath("r.csv"), las = dir.filePath("r.LAS");
    ui->queueSaveFile(csv);
    w->SaveJRWDataCSV();
    ui->queueSaveFile(las);
    w->SaveJRWDataLAS();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(ui->saveRequests()[2].suggestedName, QStringLiteral("Varnex JRW Results Well__1_A.LAS"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Windows::ref<PleaseWait>()->LabelDec1->text(), QStringLiteral("Saving JRW Results....."));
    EXPECT_FALSE(Windows::ref<PleaseWait>()->isVisible());

    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    EXPECT_EQ(lines[1], "Well #1/A");
    EXPECT_EQ(lines[2], "Depth,Vsh,Porosity,Water Saturation,Pay,Gas Flag,Permeability,TOC-Sonic,TOC-Density");
    EXPECT_EQ(lines.size(), 3 + 5 + 1);
    EXPECT_NE(lines[3].split(',')[1], "0.25"); // the recomputed value, not the shown one
    EXPECT_TRUE(QFile::exists(las));

    // What the windows show is unchanged.
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_vsh, shownVsh);
    EXPECT_EQ(gapsMarked(xs(w->Figure_Data, 0)), (std::vector<double>{0.25, 0.5, 0.75, 1, -1}));
}

TEST_F(AnalysisPlotWindows, AFailedExportWriteSaysSoAndKeepsTheEarlierFile)
{
    startUp();
    loadResults();
    GlobalData_LAS.PlotTopPre = 1;
    GlobalData_LAS.PlotBottomPre = 5;
    auto *results = Windows::existing<JRWPlotWindow>();
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        QString target;
        std::function<void()> press;
    };
    const QString takesNone = fileInAFolderThatTakesNone(QStringLiteral("x.csv"));
    const QString old = unreplaceableFile(dir.path(), "earlier", ".csv");
    const std::function<void()> csv = [&] { results->SaveDatatoCSVButton->press(); };
    const std::function<void()> las = [&] { results->SaveDatatoLASButton->press(); };
    const std::function<void()> preCsv = [&] { pre->SaveDatatoCSVButton->press(); };
    const Case cases[] = {{"results CSV, a folder that takes none", takesNone, csv},
                          {"results CSV over a file", old, csv},
                          {"results LAS over a file", old, las},
                          {"pre-analysis CSV, a folder that takes none", takesNone, preCsv},
                          {"pre-analysis CSV over a file", old, preCsv}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ui->clearRecords();
        ui->queueSaveFile(c.target);
        c.press();
        QString reason;
        EXPECT_FALSE(TextFileSave::saveAtomically(c.target, [](QIODevice &) { return true; }, &reason));
        ASSERT_FALSE(reason.isEmpty());
        // The file's fault, not the analysis's.
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The file could not be saved: ") + reason});
        EXPECT_EQ(failures, 0);
        EXPECT_FALSE(Windows::ref<PleaseWait>()->isVisible());
        EXPECT_EQ(fileBytes(old), "earlier");
    }

    // A disk that fills as the file is written is told as full.
    const Case filling[] = {{"results CSV", old, csv}, {"results LAS", old, las}, {"pre-analysis CSV", old, preCsv}};
    for (const Case &c : filling) {
        SCOPED_TRACE(c.name);
        ui->clearRecords();
        ui->queueSaveFile(c.target);
        {
            FillingDisk disk(10);
            c.press();
        }
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The file could not be saved: No space left on device")});
        EXPECT_EQ(fileBytes(old), "earlier");
    }
}

TEST_F(AnalysisPlotWindows, PreAnalysisExportUsesTheShownRows)
{
    startUp();
    loadFullFixtureLog();
    // A file is written once a run has finished on the log.
    ASSERT_EQ(LogAnalysisEngine::shared().run(0.2).status, LogAnalysisEngine::Status::Ran);
    auto *w = Windows::existing<PreJRWPlotWindow>();
    w->WellName->setText(QStringLiteral("a,b"));
    GlobalData_LAS.PlotTopPre = 2;
    GlobalData_LAS.PlotBottomPre = 3;
    QTemporaryDir dir;
    const QString path = dir.filePath("p.csv");
    ui->queueSaveFile(path);
    w->SaveDatatoCSVButton->press();
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests()[0].suggestedName, QStringLiteral("Varnex preJRW Data a_b.csv"));
    EXPECT_EQ(Windows::ref<PleaseWait>()->LabelDec1->text(), QStringLiteral("Saving preJRW Data....."));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3 + 2 + 1);
    EXPECT_EQ(lines[1], "a,b");
    EXPECT_TRUE(lines[3].startsWith("1000.5,"));
    EXPECT_TRUE(lines[4].startsWith("1001,"));
}

namespace {

// Everything a track shows, gaps and signs of zero told apart.
std::vector<std::string> trackContents(const Figure *f)
{
    std::vector<std::string> out;
    auto bits = [](const std::vector<double> &v) {
        std::string s;
        for (double d : v)
            s += std::to_string(std::bit_cast<std::uint64_t>(d)) + ",";
        return s;
    };
    out.push_back("graphs " + std::to_string(f->GraphCount()));
    for (const auto &g : f->Graphs()) {
        out.push_back("limits " + std::to_string(g->MinX()) + " " + std::to_string(g->MaxX()) + " "
                      + std::to_string(g->MinY()) + " " + std::to_string(g->MaxY()) + " scale "
                      + std::to_string(g->XScaleType()) + " minor " + std::to_string(g->MinorGrid));
        out.push_back("ticks " + bits(g->XTick()) + " / " + bits(g->YTick()));
        for (const auto &t : g->Traces())
            out.push_back(t->DisplayName.toStdString() + " " + std::to_string(t->LineColor) + " x " + bits(t->x.vec())
                          + " y " + bits(t->y.vec()));
    }
    return out;
}

} // namespace

TEST_F(AnalysisPlotWindows, ResultsRebuildRedrawsOnlyTheTracksThatChange)
{
    startUp();
    auto *w = showResultsOfLogWithGaps({50, 30, 1, 0, 50, 20, 15});
    auto &va = GlobalData_VX_LogAnalysis;
    const std::array<Figure *, 5> figures = {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3,
                                             w->Figure_Data4};

    const struct
    {
        const char *change;
        std::function<void()> apply;
        std::vector<int> redrawn; // figures given new traces
    } cases[] = {
        {"nothing", [] {}, {}},
        {"pay on row 2", [&] { va.LA_Pay(2) = 0; }, {4}},
        {"gas flag on row 6", [&] { va.LA_Gasflag(6) = 0; }, {4}},
        {"porosity on row 4", [&] { va.LA_phi(4) = 0.151; }, {1}},
        {"permeability 0 to -0", [&] { va.LA_Perm(4) = -0.0; }, {3}},
        {"saturation on a gap row", [&] { va.LA_SW(5) = 0.9; }, {}},
        {"shale model moves the gaps", [&] { va.LA_ShaleModel = 3; }, {0, 1, 2, 3, 4}},
        {"a depth edited in the log", [&] { GlobalData_LAS.LASLogData(2, 0) = 1001.5; }, {0, 1, 2, 3, 4}},
        {"a range of other rows", [&] { GlobalData_LAS.PlotTopJRW = 2; }, {0, 1, 2, 3, 4}},
        {"the same range again", [] {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        std::array<std::shared_ptr<Trace>, 5> before;
        std::array<std::int64_t, 5> drawsBefore{};
        w->grab();
        for (std::size_t i = 0; i < figures.size(); ++i) {
            before[i] = figures[i]->Graph(0)->Trace(0);
            drawsBefore[i] = figures[i]->drawCount();
        }
        c.apply();
        w->LogPlots();
        w->grab();
        EXPECT_EQ(failures, 0);

        // What is shown is what a rebuild from scratch shows.
        std::array<std::unique_ptr<Figure>, 5> fresh;
        for (auto &f : fresh)
            f = std::make_unique<Figure>();
        ResultsTracks::build({fresh[0].get(), fresh[1].get(), fresh[2].get(), fresh[3].get(), fresh[4].get()},
                             static_cast<std::int64_t>(GlobalData_LAS.PlotTopJRW),
                             static_cast<std::int64_t>(GlobalData_LAS.PlotBottomJRW));
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(trackContents(figures[i]), trackContents(fresh[i].get())) << "track " << i;
            const bool redrawn = std::find(c.redrawn.begin(), c.redrawn.end(), static_cast<int>(i)) != c.redrawn.end();
            EXPECT_EQ(figures[i]->Graph(0)->Trace(0) != before[i], redrawn) << "track " << i;
            EXPECT_EQ(figures[i]->drawCount() > drawsBefore[i], redrawn) << "track " << i;
        }
    }
}

TEST_F(AnalysisPlotWindows, EveryPreAnalysisTraceHoldsItsOwnCurveBitForBit)
{
    startUp();
    auto *w = showPreAnalysisOfLogWithGaps();
    EXPECT_EQ(failures, 0);
    const auto &pre = LogAnalysisEngine::shared().preAnalysis();
    // The traces' copies are made side by side: each must carry the values of
    // the curve it is named after, the same bits, a gap only where one of its
    // readings is missing.
    int traces = 0;
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2}) {
        for (const auto &t : f->Graph(0)->Traces()) {
            SCOPED_TRACE(t->DisplayName.toStdString());
            int curve = -1;
            for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c)
                if (LogAnalysisEngine::preCurveName(c) == t->DisplayName)
                    curve = c;
            ASSERT_GE(curve, 0);
            const std::vector<double> &values = pre.values[static_cast<std::size_t>(curve)];
            const std::vector<double> x = t->x.vec();
            ASSERT_EQ(x.size(), 7u);
            int gaps = 0;
            for (std::size_t k = 0; k < x.size(); ++k) {
                if (std::isnan(x[k]) && !std::isnan(values[k])) {
                    ++gaps;
                    continue;
                }
                EXPECT_EQ(std::bit_cast<std::uint64_t>(x[k]), std::bit_cast<std::uint64_t>(values[k])) << "row " << k + 1;
            }
            EXPECT_LE(gaps, 1); // one missing reading per curve in this log at most
            ++traces;
        }
    }
    EXPECT_GE(traces, 10);
}

TEST_F(AnalysisPlotWindows, PreAnalysisRedrawRedrawsOnlyTheTracksThatChange)
{
    startUp();
    auto *w = showPreAnalysisOfLogWithGaps();
    const std::array<Figure *, 3> figures = {w->Figure_Data, w->Figure_Data1, w->Figure_Data2};
    auto &va = GlobalData_VX_LogAnalysis;

    const struct
    {
        const char *change;
        std::function<void()> apply;
        std::vector<int> redrawn;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"gamma-ray clean value", [&] { va.LA_GR0 = va.LA_GR0 + 5; }, {0}},
        {"PHIN unticked", [&] { w->CheckBoxPHIN->setValue(false); }, {1}},
        {"matrix density", [&] { GlobalData_LAS.LASData(LASSlot::DensityMatrix) = 2.68; }, {0, 1, 2}},
        {"a reading gone missing", [&] { GlobalData_LAS.LASLogData(4, 1) = Null; }, {0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change);
        std::array<std::shared_ptr<Trace>, 3> before;
        for (std::size_t i = 0; i < figures.size(); ++i)
            before[i] = figures[i]->Graph(0)->Trace(0);
        {
            // The box's own action redraws; hold it back so that the redraw below is the one looked at.
            GlobalData_LAS.NoSIM = 1;
            c.apply();
            GlobalData_LAS.NoSIM = 0;
        }
        w->drawPreAnalysis(1, 7);
        EXPECT_EQ(failures, 0);

        std::array<std::unique_ptr<Figure>, 3> fresh;
        for (auto &f : fresh)
            f = std::make_unique<Figure>();
        std::array<bool, LogAnalysisEngine::PreCurveCount> ticked{};
        for (int k = 0; k < LogAnalysisEngine::PreCurveCount; ++k)
            ticked[static_cast<std::size_t>(k)] = w->curveBox(k)->value();
        PreAnalysisTracks::build({fresh[0].get(), fresh[1].get(), fresh[2].get()}, ticked,
                                 LogAnalysisEngine::shared().preAnalysis(), 1, 7);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(trackContents(figures[i]), trackContents(fresh[i].get())) << "track " << i;
            const bool redrawn = std::find(c.redrawn.begin(), c.redrawn.end(), static_cast<int>(i)) != c.redrawn.end();
            EXPECT_EQ(figures[i]->Graph(0)->Trace(0) != before[i], redrawn) << "track " << i;
        }
    }
}

TEST_F(AnalysisPlotWindows, AnEditDrawsTheChangedTracksOfBothWindowsBeforeTheirPaint)
{
    startUp();
    VXLogAnalysis *main = showFixtureResults(true);
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    auto *results = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(pre && pre->isVisible() && results && results->isVisible());
    const std::vector<Figure *> figures = {pre->Figure_Data,      pre->Figure_Data1,     pre->Figure_Data2,
                                           results->Figure_Data,  results->Figure_Data1, results->Figure_Data2,
                                           results->Figure_Data3, results->Figure_Data4};
    pre->grab();
    results->grab();

    // The matrix density: every pre-analysis track changes. The tracks that
    // change are drawn by the end of the edit, each once, side by side; the
    // paints that follow only show them.
    std::vector<std::int64_t> before;
    for (Figure *f : figures)
        before.push_back(f->drawCount());
    main->TextrhoMatrix->setText(QStringLiteral("2.71"));
    EXPECT_EQ(failures, 0);
    std::vector<std::int64_t> drawn;
    for (std::size_t i = 0; i < figures.size(); ++i)
        drawn.push_back(figures[i]->drawCount() - before[i]);
    EXPECT_EQ(drawn[0], 1);
    EXPECT_EQ(drawn[1], 1);
    EXPECT_EQ(drawn[2], 1);
    pre->grab();
    results->grab();
    for (std::size_t i = 0; i < figures.size(); ++i)
        EXPECT_EQ(figures[i]->drawCount() - before[i], drawn[i]) << "figure " << i;

    // Archie's a: the apparent-Rw track alone changes. It too is drawn by the
    // end of the edit, with nothing left to draw when the window system is
    // asked to restack: the edit raises no plot window (raised and sent back
    // behind the main window, it would show over it for a moment), only the
    // main window comes back, active, with the edited field.
    QApplication::processEvents();
    QStringList raised;
    WindowFront::setObserver([&](QWidget *w, bool activate) {
        std::int64_t draws = 0;
        for (Figure *f : figures)
            draws += f->drawCount();
        raised << QString::fromLatin1(w->metaObject()->className()) + (activate ? " active " : " ")
                      + QString::number(draws);
    });
    before.clear();
    std::int64_t total = 0;
    for (Figure *f : figures) {
        before.push_back(f->drawCount());
        total += f->drawCount();
    }
    main->TextWaterA->setText(QStringLiteral("0.7"));
    EXPECT_EQ(figures[2]->drawCount() - before[2], 1);
    EXPECT_EQ(figures[0]->drawCount() - before[0], 0);
    total += 1;
    EXPECT_TRUE(raised.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(raised, QStringList{QStringLiteral("sandrill::VXLogAnalysis active ") + QString::number(total)});
    EXPECT_EQ(GlobalData_LAS.ReturnMod, 0);
    EXPECT_EQ(main->focusWidget(), main->TextWaterA);
    WindowFront::setObserver(nullptr);

    // The window's activate steps ran without it coming forward: when the
    // engineer clicks into it, they run again.
    main->TextWellName->setText(QStringLiteral("Renamed"));
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(pre, &activate);
    EXPECT_EQ(pre->WellName->text(), QStringLiteral("Renamed"));
}

namespace {

// What a plot window's tracks hold: the number of points of every trace.
std::vector<std::size_t> pointCounts(const std::vector<Figure *> &figures)
{
    std::vector<std::size_t> counts;
    for (const Figure *f : figures) {
        counts.push_back(static_cast<std::size_t>(f->GraphCount()));
        for (std::int64_t g = 0; g < f->GraphCount(); ++g)
            for (const auto &t : f->Graph(g)->Traces())
                counts.push_back(t->y.vec().size());
    }
    return counts;
}

} // namespace

TEST_F(AnalysisPlotWindows, TracksAskedForWhileKeptOffScreenAreBuiltWhenTheWindowIsNextShownWhateverShowsIt)
{
    startUp();
    VXLogAnalysis *main = showFixtureResults(true);
    main->PlotLogButton->press();
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    auto *results = Windows::existing<JRWPlotWindow>();
    auto *logPlot = Windows::existing<LogPlotWindow>();
    ASSERT_TRUE(pre && pre->isVisible() && results && results->isVisible() && logPlot && logPlot->isVisible());
    auto &las = GlobalData_LAS;

    struct Case
    {
        const char *what;
        VWindow *window;
        std::vector<Figure *> figures;
        std::function<void(int lastRow)> ask; // the window's own request for its tracks
        std::function<void()> empty;          // a new log: the tracks emptied (none for the log plots)
    };
    const Case cases[] = {
        {"pre-analysis", pre, {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2},
         [&](int last) {
             las.PlotBottomPre = last;
             pre->drawPreAnalysis(1, last);
         },
         [&] { pre->emptyPlots(); }},
        {"results", results,
         {results->Figure_Data, results->Figure_Data1, results->Figure_Data2, results->Figure_Data3,
          results->Figure_Data4},
         [&](int last) {
             las.PlotBottomJRW = last;
             results->LogPlots();
         },
         [&] { results->emptyPlots(); }},
        {"log plots", logPlot,
         {logPlot->Figure_Data, logPlot->Figure_Data1, logPlot->Figure_Data2, logPlot->Figure_Data3},
         [&](int last) {
             las.PlotBottom = last;
             logPlot->LogPlots();
         },
         nullptr},
    };
    const struct
    {
        const char *how;
        std::function<void(VWindow *)> show;
    } shows[] = {
        {"shown", [](VWindow *w) { w->show(); }},
        {"shown and raised", [](VWindow *w) { w->showAndRaise(); }},
    };
    for (const Case &c : cases) {
        // The tracks of three rows and of the whole log, built on screen.
        c.ask(3);
        const std::vector<std::size_t> threeRows = pointCounts(c.figures);
        c.ask(5);
        const std::vector<std::size_t> wholeLog = pointCounts(c.figures);
        ASSERT_NE(threeRows, wholeLog) << c.what;
        const TracksWhenShown *tracks = c.window->findChild<TracksWhenShown *>();
        ASSERT_TRUE(tracks) << c.what;
        for (const auto &s : shows) {
            SCOPED_TRACE(std::string(c.what) + ", " + s.how);
            c.window->hide();
            const std::int64_t builds = tracks->builds();
            {
                // A model load: hidden, the window builds nothing.
                const PlotsKeptOffScreen offScreen;
                c.ask(3);
                EXPECT_FALSE(c.window->isVisible());
                EXPECT_EQ(pointCounts(c.figures), wholeLog);
            }
            EXPECT_EQ(pointCounts(c.figures), wholeLog);
            EXPECT_EQ(tracks->builds(), builds);
            // The tracks are there before the window first paints, built
            // once (the log plots' activation does not build them again).
            s.show(c.window);
            EXPECT_EQ(pointCounts(c.figures), threeRows);
            EXPECT_EQ(tracks->builds(), builds + 1);
            EXPECT_EQ(failures, 0);
            c.ask(5);
        }
        if (!c.empty)
            continue;
        // Tracks emptied meanwhile (a new log): the window shows them empty,
        // not the tracks asked for before.
        c.window->hide();
        {
            const PlotsKeptOffScreen offScreen;
            c.ask(3);
            c.empty();
        }
        const std::vector<std::size_t> emptied = pointCounts(c.figures);
        c.window->showAndRaise();
        EXPECT_EQ(pointCounts(c.figures), emptied) << c.what;
        EXPECT_EQ(emptied, std::vector<std::size_t>(c.figures.size(), 0)) << c.what;
    }
}

TEST_F(AnalysisPlotWindows, APreAnalysisWindowThatOpensHasItsPicturesDrawnBeforeItIsShown)
{
    startUp();
    loadFullFixtureLog();
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->TextRW1->setText(QStringLiteral("0.05"));
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
    PreJRWPlotWindow *pre = Windows::ref<PreJRWPlotWindow>();
    ASSERT_FALSE(pre->isVisible());
    struct ShowWatch : QObject
    {
        PreJRWPlotWindow *window;
        std::vector<std::int64_t> drawsAtShow;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show && drawsAtShow.empty())
                for (Figure *f : {window->Figure_Data, window->Figure_Data1, window->Figure_Data2})
                    drawsAtShow.push_back(f->drawCount());
            return false;
        }
    } watch;
    watch.window = pre;
    pre->installEventFilter(&watch);
    main->RunPreJRWButton->press();
    pre->removeEventFilter(&watch);
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(pre->isVisible());
    ASSERT_EQ(watch.drawsAtShow.size(), 3u);
    for (std::int64_t draws : watch.drawsAtShow)
        EXPECT_EQ(draws, 1);
    // Its paint then only shows them.
    pre->grab();
    EXPECT_EQ(pre->Figure_Data->drawCount(), 1);
}

// Shows the main window and the two analysis plot windows on a real display
// for a look at them, each for the given time, over a log with absent samples:
// VARNEX_PLOTS_LOOK=<seconds> QT_QPA_PLATFORM=xcb test_sandrill_analysisplots --gtest_filter=*Look*
TEST_F(AnalysisPlotWindows, LookAtTheWindows)
{
    const int seconds = qEnvironmentVariableIntValue("VARNEX_PLOTS_LOOK");
    if (seconds <= 0)
        GTEST_SKIP() << "set VARNEX_PLOTS_LOOK to look at the windows";
    startUp();
    const double columns[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(LogPlotFixture::loadLas("kestrel_4_11.las", columns));
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
    Windows::ref<LASImportWindow>()->hide();
    auto *m = Windows::ref<VXLogAnalysis>();
    m->TextWellName->setText(QStringLiteral("Kestrel 4-11"));
    m->TextTop1->setText(QStringLiteral("1001.5"));
    m->TextBot1->setText(QStringLiteral("1078.4476")); // four decimals, as a log may give
    // The well column stays the whole log (the texts above are only for a look).
    GlobalData_LAS.LASData(LASSlot::topRow(1)) = 1;
    GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = GlobalData_LAS.LASData(LASSlot::RowCount);
    auto wait = [seconds](const char *what) {
        std::fprintf(stderr, "showing %s\n", what);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < seconds * 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    m->showAndRaise();
    wait("main window");
    GlobalData_VX_LogAnalysis.MainRun = 0;
    GlobalData_LAS.PlotTopJRW = GlobalData_LAS.PlotTopPre = 1;
    GlobalData_LAS.PlotBottomJRW = GlobalData_LAS.PlotBottomPre = GlobalData_LAS.LASData(LASSlot::RowCount);
    m->run_LogAnalysis();
    wait("results");
    m->RunPreJRWButton_Action();
    wait("pre-analysis");
}
