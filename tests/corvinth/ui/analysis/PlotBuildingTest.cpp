// The settings window's plot building seen on the analysis figure: set-up
// with placeholders, overlay rebuilds, read-back and colours.
#include "AnalysisFixture.h"

#include "corvinth/core/plots/OverlayPlot.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "platform/ui/Windows.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include <QLabel>

#include <cmath>
#include <utility>

using namespace corvinth;

namespace {

using PlotBuilding = AnalysisFixture;

} // namespace

// Start-up with one group, then two groups, and the workspace set-up with two
// placeholder traces in each reverse graph.
TEST_F(PlotBuilding, FigureSetUpWithPlaceholders)
{
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.GraphCount(), 2);
    EXPECT_EQ(f.Columns(), 1);
    for (int p = 0; p < 2; ++p) {
        const auto g = f.Graph(p);
        ASSERT_EQ(g->TraceCount(), 1);
        EXPECT_EQ(g->Trace(0)->x.size(), 11);
        EXPECT_EQ(g->Trace(0)->y(10), 1.0);
        EXPECT_EQ(g->Limits(), (std::vector<double>{0, 1, 0, 1}));
        EXPECT_FALSE(g->ShowLegend());
        EXPECT_EQ(g->XLabel, QStringLiteral("Time (Days)"));
        EXPECT_EQ(g->YLabel, QStringLiteral("Y-Data"));
    }
    EXPECT_EQ(f.Graph(0)->Title, QStringLiteral("VX Interference - Forward"));
    EXPECT_EQ(f.Graph(1)->Title, QStringLiteral("VX Interference - Reverse"));
    EXPECT_EQ(mw->eTitle->text(), QStringLiteral("VX Interference - Forward"));
    EXPECT_EQ(mw->eTitle1->text(), QStringLiteral("VX Interference - Reverse"));
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, f.Graph(1));

    // Stored limits typed before the first plot never show on a placeholder;
    // a forward x maximum other than exactly 1 leaves the group empty.
    GlobalData_Plots.GraphMinY(0) = -7;
    GlobalData_Plots.GraphMaxX(2) = 1.0000000000000002;
    pw->pNo->setListIndex(1);
    ASSERT_EQ(f.GraphCount(), 4);
    EXPECT_EQ(f.Rows(), 1);
    EXPECT_EQ(f.Graph(0)->Limits(), (std::vector<double>{0, 1, 0, 1}));
    EXPECT_EQ(f.Graph(2)->TraceCount(), 0);
    EXPECT_EQ(f.Graph(3)->TraceCount(), 0);
    EXPECT_EQ(GlobalData_Plots.iGraph, 2);

    GlobalData_Plots.GraphMaxX(2) = 1;
    mw->GenerateData1();
    EXPECT_EQ(f.Graph(0)->TraceCount(), 1);
    EXPECT_EQ(f.Graph(1)->TraceCount(), 2);
    EXPECT_EQ(f.Graph(2)->TraceCount(), 1);
    EXPECT_EQ(f.Graph(3)->TraceCount(), 2);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    // Group 1 is set up first and group 0 last.
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, f.Graph(1));
    EXPECT_EQ(GlobalData_PlotRefs.mTrace, f.Graph(1)->Trace(0));
}

// A complete choice rebuilds both plots of the group with the core's numbers:
// names, colours, labels, limits stored, placeholders gone.
TEST_F(PlotBuilding, RebuiltPlotsCarryTheOverlayNumbers)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    const auto fwd = f.Graph(0);
    const auto rev = f.Graph(1);
    ASSERT_EQ(fwd->TraceCount(), 2);
    EXPECT_EQ(fwd->Trace(0)->DisplayName, QStringLiteral("A: Oil Prod"));
    EXPECT_EQ(fwd->Trace(1)->DisplayName, QStringLiteral("B: Norm-Water Prod"));
    EXPECT_EQ(fwd->Trace(0)->LineColor, 0x000000u);
    EXPECT_EQ(fwd->Trace(1)->LineColor, 0x00CC00u);
    EXPECT_EQ(fwd->YLabel, QStringLiteral("Oil Prod & Norm-Water Prod"));
    EXPECT_EQ(rev->Trace(0)->DisplayName, QStringLiteral("B: Water Prod"));
    EXPECT_EQ(rev->Trace(1)->DisplayName, QStringLiteral("A: Norm-Oil Prod"));
    EXPECT_EQ(rev->YLabel, QStringLiteral("Water Prod & Norm-Oil Prod"));
    EXPECT_EQ(mw->eYlabel1->text(), QStringLiteral("Water Prod & Norm-Oil Prod"));
    EXPECT_FALSE(GlobalData_Plots.FirstTimePlot(0));
    EXPECT_FALSE(GlobalData_Plots.FirstTimePlot(1));

    // The traces and limits are those of the core for the same selection
    // (before the Reset presses of the click refit them, the limits agree too).
    GlobalData_Plots.iGraph = 0;
    mw->RefreshAll();
    for (int p = 0; p < 2; ++p) {
        const OverlaySelection sel(p);
        const OverlayPlot::Result r = OverlayPlot::build(sel.request());
        const auto g = f.Graph(p);
        EXPECT_EQ(g->Trace(0)->y.vec(), r.reference->y);
        EXPECT_EQ(g->Trace(1)->x.vec(), r.normalised->x);
        EXPECT_EQ(g->Trace(1)->y.vec(), r.normalised->y);
        EXPECT_EQ(g->Limits(), (std::vector<double>{r.limits.minX, r.limits.maxX, r.limits.minY, r.limits.maxY}));
        EXPECT_EQ(GlobalData_Plots.GraphMaxX(p), g->MaxX());
        EXPECT_EQ(GlobalData_Plots.GraphMinY(p + 4), r.referenceFit->minY);
        // Every rebuilt graph keeps a legend, shown as the settings say.
        ASSERT_TRUE(g->Legend());
        EXPECT_EQ(g->ShowLegend(), mw->cShowLegend->value());
    }
    // The settings window shows the plot current after the rebuild.
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, fwd);
    EXPECT_TRUE(fwd->GraphSelected);
    EXPECT_FALSE(rev->GraphSelected);
}

// Which groups a refresh rebuilds and which plot is current afterwards: the
// forward plot of the group that was current.
TEST_F(PlotBuilding, RefreshChoosesGroupsAndEndsOnTheForwardPlot)
{
    addTwoWells();
    choosePair();
    pw->pNo->setListIndex(1);
    ASSERT_EQ(GlobalData_Plots.iGraph, 2);
    clickColumn(true, 1);
    clickColumn(false, 3);
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.Graph(2)->TraceCount(), 2);

    struct Case
    {
        std::int64_t current;
        std::int64_t delayFact;
        QString maxX0, maxX2;
        bool group0, group1;
        std::int64_t after;
    } cases[] = {
        {1, 0, "100", "100", true, false, 0},
        {2, 0, "100", "100", false, true, 2},
        {3, 0, "100", "100", false, true, 2},
        {0, 1, "100", "100", true, true, 0},
        {0, 1, "100", "1", true, false, 0},
        {3, 1, "0.5", "100", false, true, 2},
    };
    for (const Case &c : cases) {
        const auto before0 = f.Graph(0)->Trace(0);
        const auto before2 = f.Graph(2)->Trace(0);
        GlobalData_Plots.DelayFact = c.delayFact;
        GlobalData_Plots.iGraph = c.current;
        {
            FlagGuard busy(GlobalData_General.NoCalc, 1);
            mw->eMaxX->setText(c.maxX0);
            mw->eMaxX2->setText(c.maxX2);
            GlobalData_General.NoCalc = 0;
        }
        mw->RefreshAll();
        EXPECT_EQ(f.Graph(0)->Trace(0) != before0, c.group0) << c.current;
        EXPECT_EQ(f.Graph(2)->Trace(0) != before2, c.group1) << c.current;
        EXPECT_EQ(GlobalData_Plots.iGraph, c.after) << c.current;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(f.Graph(p)->GraphSelected, p == c.after) << c.current << " " << p;
    }

    // NoCalc 1: nothing rebuilt, yet graph iGraph is selected in addition.
    const auto kept = f.Graph(0)->Trace(0);
    GlobalData_General.NoCalc = 1;
    GlobalData_Plots.iGraph = 1;
    mw->RefreshAll();
    GlobalData_General.NoCalc = 0;
    EXPECT_EQ(f.Graph(0)->Trace(0), kept);
    EXPECT_TRUE(f.Graph(1)->GraphSelected);
    EXPECT_TRUE(f.Graph(2)->GraphSelected);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, f.Graph(1));
}

// With a change flag set a plot with both traces keeps its stored limits.
TEST_F(PlotBuilding, ChangeFlagsKeepStoredLimits)
{
    addTwoWells();
    choosePair();
    GlobalData_Plots.iGraph = 0;
    GlobalData_Plots.GraphMinX(0) = -3;
    GlobalData_Plots.GraphMaxX(0) = 17;
    GlobalData_Plots.GraphMinY(0) = 5;
    GlobalData_Plots.GraphMaxY(0) = 6;
    GlobalData_Plots.ScalFact = 1;
    mw->RefreshAll();
    EXPECT_EQ(pw->DUT->Graph(0)->Limits(), (std::vector<double>{-3, 17, 5, 6}));
    EXPECT_EQ(mw->eMaxX->text(), QStringLiteral("17"));
    // A completed pair restored its delay, which raised the delay flag too.
    GlobalData_Plots.ScalFact = 0;
    mw->RefreshAll();
    EXPECT_EQ(pw->DUT->Graph(0)->MaxX(), 17);
    GlobalData_Plots.DelayFact = 0;
    mw->RefreshAll();
    EXPECT_NE(pw->DUT->Graph(0)->MaxX(), 17);
}

// The read-back shows trace iTrace of the current graph; a graph without it
// leaves the series controls alone, and the minor grid takes the grid colour.
TEST_F(PlotBuilding, ReadBackShowsTheSeriesTheControlsEdit)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    f.Graph(1)->Trace(1)->LineWidth = 4;
    f.Graph(1)->Trace(1)->MarkerStyle = 1;
    f.Graph(1)->MinorGridColor = 0x123456;
    GlobalData_Plots.iGraph = 1;
    GlobalData_Plots.iTrace = 1;
    // A series of another graph stays the last styled one, yet the controls
    // show graph 1's series 1.
    GlobalData_PlotRefs.mTrace = f.Graph(0)->Trace(0);
    mw->RefreshGUI();
    EXPECT_EQ(mw->TextLineW->text(), QStringLiteral("4"));
    EXPECT_EQ(mw->sLineWidth->value(), 4);
    EXPECT_EQ(mw->pMarkerStyle->listIndex(), 1);
    EXPECT_EQ(mw->wTraceColor->getColor(), f.Graph(1)->Trace(1)->LineColor);
    EXPECT_EQ(f.Graph(1)->MinorGridColor, f.Graph(1)->GridColor);
    EXPECT_EQ(mw->eMaxX1->text(), NumberText::str(f.Graph(1)->MaxX()));
    EXPECT_EQ(f.Graph(1)->Trace(1)->LineWidth, 4);
    EXPECT_EQ(f.Graph(0)->Trace(0)->LineWidth, 1);

    // A placeholder graph has no trace 1: the series controls stay.
    pw->ButtonClear->press();
    GlobalData_Plots.iGraph = 1;
    GlobalData_Plots.iTrace = 1;
    mw->RefreshGUI();
    EXPECT_EQ(mw->TextLineW->text(), QStringLiteral("4"));
    EXPECT_EQ(f.Graph(1)->Trace(0)->LineWidth, 1);
}

// Both colour tables, and an appearance change recolours without a rebuild.
TEST_F(PlotBuilding, LightAndDarkColours)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    f.Graph(0)->AddTextLabel(QStringLiteral("t"), 1, 1);
    const auto trace = f.Graph(0)->Trace(1);
    const PlotColor traceColour = trace->LineColor;

    Appearance::setOverride(true);
    for (const auto &g : f.Graphs()) {
        EXPECT_EQ(g->BoxColor, 0x1C1C1Cu);
        EXPECT_EQ(g->BoxFrameColor, 0xFFFFFFu);
        EXPECT_EQ(g->GridColor, 0x808080u);
        EXPECT_EQ(g->MinorGridColor, 0xC0C0C0u);
        EXPECT_EQ(g->TextColor, 0xFFFFFFu);
        EXPECT_EQ(g->Legend()->BoxColor, 0x1C1C1Cu);
        EXPECT_EQ(g->Legend()->TextColor, 0xFFFFFFu);
        EXPECT_EQ(g->SelectColor, PlotColor(Appearance::highlightColor().rgb() & 0xFFFFFF));
    }
    EXPECT_EQ(f.BackGroundColor(), PlotColor(Appearance::windowFillColor().rgb() & 0xFFFFFF));
    EXPECT_EQ(f.FrameColor(), 0xFFFFFFu);
    EXPECT_EQ(f.Graph(0)->TextLabel(0)->TextColor, 0xFFFFFFu);
    // No rebuild: the same trace objects, their colours, the selection.
    EXPECT_EQ(f.Graph(0)->Trace(1), trace);
    EXPECT_EQ(trace->LineColor, traceColour);

    Appearance::setOverride(false);
    for (const auto &g : f.Graphs()) {
        EXPECT_EQ(g->BoxColor, 0xFFFFFFu);
        EXPECT_EQ(g->GridColor, 0xC0C0C0u);
        EXPECT_EQ(g->MinorGridColor, 0x808080u);
        EXPECT_EQ(g->TextColor, 0x000000u);
        EXPECT_EQ(g->Legend()->BoxFrameColor, 0x000000u);
    }
    EXPECT_EQ(f.BackGroundColor(), 0xC0C0C0u);
    EXPECT_EQ(f.Graph(0)->Trace(1), trace);
    Appearance::setOverride(std::nullopt);
}

namespace {
// Contrast of two colours as the ratio of their relative luminances.
double contrast(PlotColor a, PlotColor b)
{
    auto luminance = [](PlotColor c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) + 0.0722 * channel(c & 0xFF);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

// In the dark every trace, frame, grid and text stands out from the plot box
// and the legend box; the reference trace, black in the light table, is white.
TEST_F(PlotBuilding, EveryTraceShowsOnTheDarkBox)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.Graph(0)->TraceCount(), 2);
    const auto reference = f.Graph(0)->Trace(0);
    EXPECT_EQ(reference->LineColor, 0x000000u);

    Appearance::setOverride(true);
    EXPECT_EQ(reference->LineColor, 0xFFFFFFu);
    auto checkVisible = [&] {
        for (const auto &g : f.Graphs()) {
            ASSERT_TRUE(g->Legend());
            for (PlotColor drawn : {g->BoxFrameColor, g->GridColor, g->MinorGridColor, g->TextColor,
                                    g->Legend()->BoxFrameColor, g->Legend()->TextColor})
                EXPECT_GE(contrast(drawn, g->BoxColor), 3) << std::hex << drawn;
            for (const auto &t : g->Traces()) {
                EXPECT_GE(contrast(t->LineColor, g->BoxColor), 3) << t->DisplayName.toStdString();
                EXPECT_GE(contrast(t->LineColor, g->Legend()->BoxColor), 3) << t->DisplayName.toStdString();
            }
        }
    };
    checkVisible();
    // A rebuild in the dark draws it white too, and the series controls show that.
    clickColumn(true, 1);
    ASSERT_GE(f.Graph(0)->TraceCount(), 1);
    EXPECT_EQ(f.Graph(0)->Trace(0)->LineColor, 0xFFFFFFu);
    checkVisible();

    // The second group's placeholders, in the palette's first colour.
    pw->pNo->setListIndex(1);
    ASSERT_EQ(f.GraphCount(), 4);
    ASSERT_GE(f.Graph(2)->TraceCount(), 1);
    checkVisible();

    Appearance::setOverride(false);
    EXPECT_EQ(f.Graph(0)->Trace(0)->LineColor, 0x000000u);
    EXPECT_EQ(f.Graph(0)->Trace(1)->LineColor, 0x00CC00u);
    EXPECT_EQ(f.Graph(2)->Trace(0)->LineColor, 0x0000FFu);
    Appearance::setOverride(std::nullopt);
}

// Series too short to normalise give an empty plot with finite limits.
TEST_F(PlotBuilding, ShortSeriesGiveAnEmptyPlot)
{
    addWell(QStringLiteral("A"), 4, [](std::int64_t s) { return double(s); },
            [](int, std::int64_t s) { return double(s); });
    addWell(QStringLiteral("B"), 4, [](std::int64_t s) { return double(s); },
            [](int, std::int64_t s) { return double(s); });
    choosePair();
    for (int p = 0; p < 2; ++p) {
        const auto g = pw->DUT->Graph(p);
        EXPECT_EQ(g->TraceCount(), 0);
        for (double v : g->Limits())
            EXPECT_TRUE(std::isfinite(v));
        ASSERT_TRUE(g->Legend());
    }
    EXPECT_TRUE(ui->messages().isEmpty());
}

// A plot that cannot be formed is labelled from the choices made now, as a
// formed plot is: the base well's water cut is all 0, so the reverse plot,
// which normalises it, stays empty, and its label, field and stored label no
// longer name the column ticked before.
TEST_F(PlotBuilding, PlotNotFormedIsLabelledFromTheChoices)
{
    constexpr int BHP = 5, WCut = 9; // list rows
    addWell(QStringLiteral("A"), 40, [](std::int64_t s) { return 30.0 * s; },
            [](int c, std::int64_t s) { return c == WCut + 1 ? 0.0 : 2000.0 - 3 * s; });
    addWell(QStringLiteral("B"), 40, [](std::int64_t s) { return 30.0 * s; },
            [](int c, std::int64_t s) { return c == WCut + 1 ? 0.3 : 2700.0 - 2 * s; });
    clickWell(0, 0);
    clickWell(1, 1);
    clickColumn(true, BHP);
    clickColumn(false, BHP);
    ASSERT_EQ(pw->DUT->Graph(1)->TraceCount(), 2);
    ASSERT_EQ(pw->DUT->Graph(1)->YLabel, QStringLiteral("BHP & Norm-BHP"));

    clickColumn(true, WCut);
    const auto forward = pw->DUT->Graph(0);
    const auto reverse = pw->DUT->Graph(1);
    EXPECT_EQ(forward->TraceCount(), 2);
    EXPECT_EQ(forward->YLabel, QStringLiteral("WCut & Norm-BHP"));
    EXPECT_EQ(reverse->TraceCount(), 0);
    for (const QString &label : {reverse->YLabel, mw->eYlabel1->text(), GlobalData_Plots.GraphTitle(1, 2)})
        EXPECT_EQ(label.toStdString(), "BHP & Norm-WCut");
}

TEST_F(PlotBuilding, WorkspaceSaveCounter)
{
    for (auto [n, text] : {std::pair<std::int64_t, const char *>{0, "1"}, {1, "1"}, {12, "12"}}) {
        mw->UpdateCounter(n);
        EXPECT_EQ(Windows::ref<PleaseWait>()->SetNum->text(), QString::fromLatin1(text));
    }
    EXPECT_EQ(Windows::ref<PleaseWait>()->LabelDec1->text(), QStringLiteral("Please Wait............."));
    EXPECT_EQ(Windows::ref<PleaseWait>()->LabelDec2->text(), QStringLiteral("Processing Well Dataset # "));
}

// A rebuild that fails part-way (a column name with no column behind it)
// leaves every graph with its legend, so the colours still apply.
TEST_F(PlotBuilding, FailedRebuildKeepsLegends)
{
    addTwoWells();
    choosePair();
    GlobalData_Data.outText_Data.redim(39);
    GlobalData_General.SelectedX(0, 0) = GlobalData_General.SelectedX(1, 0) = 0;
    GlobalData_General.SelectedX(0, 35) = GlobalData_General.SelectedX(1, 35) = 1;
    GlobalData_Plots.iGraph = 0;
    EXPECT_THROW(mw->RefreshAll(), VFailure);
    for (const auto &g : pw->DUT->Graphs())
        EXPECT_TRUE(g->Legend());
    Appearance::setOverride(true);
    EXPECT_EQ(pw->DUT->Graph(0)->Legend()->BoxColor, 0x1C1C1Cu);
    Appearance::setOverride(std::nullopt);
}
