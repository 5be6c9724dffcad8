// The plot building of the settings window: the figure set-up with its
// placeholder plots, the overlay rebuild, the read-back of the current plot
// into the settings controls, the light and dark colours and the refresh
// cycle that every plot-changing event ends in.
#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/core/globals/GlobalData_Data.h"
#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/globals/GlobalData_Plots.h"
#include "corvinth/core/plots/FigureColors.h"
#include "corvinth/core/plots/OverlayPlot.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/core/UsefulStuff.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include <QLabel>

namespace corvinth {

namespace {

// This requires the analysis window and its figure to exist; every function here reaches the
// figure through it.
Figure &dut()
{
    return *Windows::ref<PlotWindow>()->DUT;
}

PlotColor rgb(const QColor &c)
{
    // QColor::rgb gives ARGB; masking keeps red, green and blue, so 0xFF336699 becomes 0x336699.
    return static_cast<PlotColor>(c.rgb() & 0xFFFFFF);
}

// A graph's legend; a graph that lost it (a rebuild that failed after the
// graph was reset) gets a hidden one again.
std::shared_ptr<Legend> legendOf(Graph &g)
{
    if (!g.Legend())
        g.setShowLegend(false);
    return g.Legend();
}

// The figure set-up shared by start-up, the group count, Clear Data and the
// workspace load; the workspace load puts two placeholder traces into each
// reverse graph.
void setUpFigure(MainWindow &mw, int reversePlaceholders)
{
    auto &plots = GlobalData_Plots;
    // The figure gets 2n+1 graphs; for n = 1 that is Initialize(3), and g runs 1 then 0, covering
    // forward plots 2 and 0.
    const std::int64_t n = Windows::ref<PlotWindow>()->pNo->listIndex();
    Figure &f = dut();
    f.Initialize(2 * n + 1);
    // The placeholder trace draws y equal to x over the range 0 to 1 in steps of 0.1.
    const std::vector<double> x = UsefulStuff::MakeRange(0, 1, 0.1);
    const std::vector<double> &y = x;
    // The loop counts down, so mGraph and mTrace end on the lowest plot that got a placeholder.
    for (std::int64_t g = n; g >= 0; --g) {
        const std::int64_t forward = 2 * g;
        // A group gets placeholders only while its forward plot is marked first-time and its
        // stored maximum x is 1; other groups are left as they are.
        if (!(plots.GraphMaxX(forward) == 1 && plots.FirstTimePlot(forward)))
            continue;
        for (std::int64_t p = forward; p <= forward + 1; ++p) {
            const std::shared_ptr<Graph> G = f.Graph(p);
            // The forward plot gets one placeholder trace and the reverse plot gets
            // reversePlaceholders traces, 1 or 2.
            const int traces = p == forward ? 1 : reversePlaceholders;
            for (int i = 0; i < traces; ++i)
                G->Plot(x, y, QString());
            G->Title = plots.GraphTitle(p, 0);
            G->XLabel = plots.GraphTitle(p, 1);
            G->YLabel = plots.GraphTitle(p, 2);
            // Stored only: the scale types refit both axes to the placeholder.
            G->setMaxX(plots.GraphMaxX(p));
            G->setMinX(plots.GraphMinX(p));
            G->setMaxY(plots.GraphMaxY(p));
            G->setMinY(plots.GraphMinY(p));
            G->setXScaleType(0);
            G->setYScaleType(0);
            legendOf(*G)->setLocation(0);
            G->setShowLegend(false);
            GlobalData_PlotRefs.mGraph = G;
            GlobalData_PlotRefs.mTrace = G->Trace(0);
            const PlotGroupControls &c = mw.group(static_cast<int>(p));
            c.eTitle->setText(plots.GraphTitle(p, 0));
            c.eYlabel->setText(plots.GraphTitle(p, 2));
            G->TextFont = mw.pFont->currentText();
        }
    }
    // Limits the engineer typed for a plot stay on its graph, placeholder or
    // empty, as in its fields; the rebuild that forms it keeps them too.
    for (std::int64_t p = 0; p < f.GraphCount() && p < PlotSlots::UsedCount; ++p) {
        // Only the LimitBits are used, and writing typed back drops any other bits in the slot's
        // flags.
        unsigned typed = plots.TypedLimits(p) & PlotSlots::LimitBits;
        if (typed == 0)
            continue;
        const std::shared_ptr<Graph> G = f.Graph(p);
        const OverlayPlot::Limits shown = OverlayPlot::keepTyped(
            {G->MinX(), G->MaxX(), G->MinY(), G->MaxY()},
            {plots.GraphMinX(p), plots.GraphMaxX(p), plots.GraphMinY(p), plots.GraphMaxY(p)}, typed);
        plots.TypedLimits(p) = static_cast<std::uint8_t>(typed);
        G->SetLimits(shown.minX, shown.maxX, shown.minY, shown.maxY);
    }
    // Slot 0 becomes current, and the colour scheme is applied to the new graphs before the
    // redraw.
    plots.iGraph = 0;
    mw.SetColors();
    f.Redraw();
}

} // namespace

void MainWindow::GenerateData()
{
    // Used where each reverse graph needs one placeholder trace.
    setUpFigure(*this, 1);
}

void MainWindow::GenerateData1()
{
    // Used where each reverse graph needs two placeholder traces.
    setUpFigure(*this, 2);
}

void MainWindow::UpdatePlot()
{
    auto &plots = GlobalData_Plots;
    // NoCalc set to 1 suppresses every rebuild.
    if (GlobalData_General.NoCalc == 1)
        return;
    Figure &f = dut();
    const bool twoGroups = Windows::ref<PlotWindow>()->pNo->listIndex() == 1;
    const std::int64_t start = plots.iGraph;
    auto groups = [&] {
        return OverlayPlot::groupsToRebuild(start, plots.DelayFact == 1, limitInForce(0, PlotGroupControls::MaxX),
                                            limitInForce(2, PlotGroupControls::MaxX), twoGroups);
    };
    // The forward plot of the group being rebuilt becomes the current plot once all rebuilds are
    // done.
    plots.iGraphOld = groups().forwardPlot;

    // Rebuilds slot p from scratch: the graph is cleared, the request is built and recorded, the
    // traces and limits are set, and the fields and stored limits are updated from the result.
    auto rebuild = [&](std::int64_t p) {
        plots.iGraph = p;
        const std::shared_ptr<Graph> G = f.Graph(p);
        G->Initialize();
        // Every graph keeps a legend, also when this rebuild fails part-way.
        G->setShowLegend(false);
        GlobalData_PlotRefs.mGraph = G;

        // A derivative is drawn with the smoothing window in force.
        if (!m_restoring)
            Windows::ref<PlotWindow>()->takeDrawnDerivatives(p);
        OverlaySelection selection(p);
        // A workspace load draws its plots with the limits the file holds.
        if (m_restoring)
            selection.request().wasFormed = true;
        OverlayPlot::Request &rq = selection.request();
        // A workspace load with drawn values uses the delay, scale and shift from the file. In
        // every case the stored values then match what is drawn.
        if (m_restoring && m_restoringDrawn) {
            rq.interDelay = plots.DrawnDelay(p);
            rq.scale = plots.DrawnScale(p);
            rq.shift = plots.DrawnShift(p);
        }
        plots.DrawnDelay(p) = rq.interDelay;
        plots.DrawnScale(p) = rq.scale;
        plots.DrawnShift(p) = rq.shift;
        OverlayPlot::Result r = OverlayPlot::build(selection.request());
        if (r.reference) {
            auto t = G->PlotValues(std::move(r.reference->x), std::move(r.reference->y), QString());
            t->DisplayName = r.reference->name;
            // The reference trace is always black.
            t->LineColor = 0x000000;
        }
        if (r.referenceFit) {
            // The reference fit goes to slot p+4, so plot 3 writes slot 7.
            plots.GraphMaxX(p + 4) = r.referenceFit->maxX;
            plots.GraphMinX(p + 4) = r.referenceFit->minX;
            plots.GraphMaxY(p + 4) = r.referenceFit->maxY;
            plots.GraphMinY(p + 4) = r.referenceFit->minY;
        }
        if (r.normalised) {
            auto t = G->PlotValues(std::move(r.normalised->x), std::move(r.normalised->y), QString());
            t->DisplayName = r.normalised->name;
        }
        G->setMaxX(r.limits.maxX);
        G->setMinX(r.limits.minX);
        G->setMaxY(r.limits.maxY);
        G->setMinY(r.limits.minY);
        plots.GraphTitle(p, 2) = r.yLabel;
        // An axis whose typed limit the fit would have crossed is fitted whole.
        plots.TypedLimits(p) = static_cast<std::uint8_t>(r.typedLimits);

        const PlotGroupControls &c = group(static_cast<int>(p));
        c.eTitle->setText(plots.GraphTitle(p, 0));
        c.eYlabel->setText(plots.GraphTitle(p, 2));
        G->Title = plots.GraphTitle(p, 0);
        G->XLabel = plots.GraphTitle(p, 1);
        G->YLabel = plots.GraphTitle(p, 2);
        // The stored limits are read back from the graph after the setters, so they hold what the
        // graph took.
        plots.GraphMaxX(p) = G->MaxX();
        plots.GraphMinX(p) = G->MinX();
        plots.GraphMaxY(p) = G->MaxY();
        plots.GraphMinY(p) = G->MinY();
        plots.FirstTimePlot(p) = 0;
        // A plot counts as formed only if at least one trace was drawn.
        plots.Formed(p) = r.reference || r.normalised ? 1 : 0;
        G->AutoTick();
        G->setShowLegend(cShowLegend->value());
        legendOf(*G)->setLocation(pLocation->listIndex());
        G->TextFont = pFont->currentText();
        // RefreshGUI reads iGraph, which is p here, so the controls show each plot as it is
        // rebuilt.
        if (plots.pNoChange == 0)
            RefreshGUI();
    };

    // Groups in m_heldGroups keep their graphs; each group rebuilds forward then reverse.
    if (groups().group0 && !m_heldGroups[0]) {
        rebuild(0);
        rebuild(1);
    }
    // The second test reads the x-maximum field again, after group 0.
    if (groups().group1 && !m_heldGroups[1]) {
        rebuild(2);
        rebuild(3);
    }
    // The forward plot recorded before the rebuild becomes current and the only selected graph,
    // whichever slots were rebuilt.
    plots.iGraph = plots.iGraphOld;
    f.DeselectAll();
    const std::shared_ptr<Graph> current = f.Graph(plots.iGraph);
    current->GraphSelected = true;
    GlobalData_PlotRefs.mGraph = current;
}

void MainWindow::RefreshAll()
{
    // Colours are applied after the rebuild so the new graphs and traces take the scheme; the
    // reselect runs even when UpdatePlot returns early.
    UpdatePlot();
    SetColors();
    Figure &f = dut();
    const std::shared_ptr<Graph> current = f.Graph(GlobalData_Plots.iGraph);
    current->GraphSelected = true;
    GlobalData_PlotRefs.mGraph = current;
    f.Redraw();
}

QString MainWindow::limitText(double value)
{
    // Fitted limits are written like tick labels, with an empty format.
    return Graph::tickText(value, QString());
}

void MainWindow::RefreshGUI()
{
    const std::int64_t p = GlobalData_Plots.iGraph;
    // Only slots 0 to 3 have group controls.
    if (p < 0 || p > 3)
        return;
    const std::shared_ptr<Graph> G = dut().Graph(p);
    GlobalData_PlotRefs.mGraph = G;

    const PlotGroupControls &c = group(static_cast<int>(p));
    // showLimit formats each limit by its typed bit.
    showLimit(static_cast<int>(p), PlotGroupControls::MinX, G->MinX());
    showLimit(static_cast<int>(p), PlotGroupControls::MaxX, G->MaxX());
    showLimit(static_cast<int>(p), PlotGroupControls::MinY, G->MinY());
    showLimit(static_cast<int>(p), PlotGroupControls::MaxY, G->MaxY());
    c.eTitle->setText(G->Title);
    c.eYlabel->setText(G->YLabel);

    const std::shared_ptr<Legend> legend = legendOf(*G);
    cShowLegend->setValue(G->ShowLegend());
    pLocation->setListIndex(static_cast<int>(legend->Location()));
    cShowGrid->setValue(G->Grid);
    cShowMinorGrid->setValue(G->MinorGrid);
    sAxisLabelSize->setValue(static_cast<int>(G->AxisLabelSize));
    sTickLabelSize->setValue(static_cast<int>(G->TickLabelSize));
    sTitleSize->setValue(static_cast<int>(G->TitleSize));
    sLegendTextSize->setValue(static_cast<int>(legend->TextSize));

    // The series controls edit trace iTrace of this graph, so they show that
    // one; a graph without it leaves them as they are.
    const std::int64_t i = GlobalData_Plots.iTrace;
    if (i >= 0 && i < G->TraceCount()) {
        const std::shared_ptr<Trace> s = G->Trace(i);
        wTraceColor->setColor(s->LineColor);
        pLineStyle->setListIndex(static_cast<int>(s->LineStyle));
        sLineWidth->setValue(static_cast<int>(s->LineWidth));
        TextLineW->setText(QString::number(s->LineWidth));
        pMarkerStyle->setListIndex(static_cast<int>(s->MarkerStyle));
        sMarkerSize->setValue(static_cast<int>(s->MarkerSize));
        TextMarkerW->setText(QString::number(s->MarkerSize));
        cMarkerSolid->setValue(s->MarkerSolid);
    }

    // This keeps the minor grid in the grid colour, as cShowGrid_Action does.
    G->MinorGridColor = G->GridColor;
    // The font match here is exact, unlike the case-insensitive test in pFont_Change; with no
    // match the popup keeps its row.
    for (int row = 0; row < pFont->count(); ++row)
        if (pFont->itemText(row) == G->TextFont) {
            pFont->setListIndex(row);
            break;
        }
}

void MainWindow::SetColors() { applyColors(Appearance::isDark()); }

void MainWindow::applyColors(bool dark)
{
    // The scheme comes from the dark flag and the system's window fill and highlight colours; null
    // graphs and labels are skipped.
    const FigureColors c = FigureColors::scheme(dark, rgb(Appearance::windowFillColor()),
                                                rgb(Appearance::highlightColor()));
    Figure &f = dut();
    f.setBackGroundColor(c.background);
    f.setFrameColor(c.frame);
    for (const std::shared_ptr<Graph> &g : f.Graphs()) {
        if (!g)
            continue;
        g->BoxColor = c.box;
        g->BoxFrameColor = c.boxFrame;
        g->GridColor = c.grid;
        g->MinorGridColor = c.minorGrid;
        g->TextColor = c.text;
        if (const std::shared_ptr<Legend> legend = g->Legend()) {
            legend->BoxColor = c.legendBox;
            legend->BoxFrameColor = c.legendFrame;
            legend->TextColor = c.legendText;
        }
        g->SelectColor = c.select;
        for (const std::shared_ptr<TextLabel> &label : g->TextLabels())
            if (label)
                label->TextColor = c.labelText;
    }
    // Traces are recoloured after the graphs, each from its own current colour.
    applyTraceColors(dark);
}

void MainWindow::SetTraceColors() { applyTraceColors(Appearance::isDark()); }

void MainWindow::applyTraceColors(bool dark)
{
    for (const std::shared_ptr<Graph> &g : dut().Graphs())
        if (g)
            for (const std::shared_ptr<Trace> &t : g->Traces())
                if (t)
                    t->LineColor = FigureColors::traceColor(t->LineColor, dark);
}

void MainWindow::UpdateCounter(std::int64_t n)
{
    PleaseWait *w = Windows::ref<PleaseWait>();
    // A count of 0 is shown as 1.
    w->SetNum->setText(n == 0 ? QStringLiteral("1") : QString::number(n));
    // The save keeps the event loop busy: the counter is painted now.
    w->repaintNow({w->LabelDec1, w->LabelDec2, w->SetNum});
}

} // namespace corvinth
