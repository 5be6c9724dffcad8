// Picking on the analysis figure: the pointer read-out, graph and series
// presses that make a plot current and re-tick the lists from its choices.
#include "corvinth/ui/analysis/PlotWindow.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/NumberText.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>

#include <cmath>

namespace corvinth {

namespace {

// One cursor for the whole application; it stays as the last read-out left it.
void setAppCursor(Qt::CursorShape shape)
{
    // An override already in force is changed rather than pushed again, so Qt's override stack
    // holds at most one entry from the read-out.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

// At most seven significant digits, so the read-out fits its line.
QString readoutNumber(double v)
{
    // Infinite values, NaN and zero skip the rounding and are formatted as they are.
    if (!std::isfinite(v) || v == 0)
        return NumberText::str(v);
    // Rounds through text to seven significant digits and back to a double, so NumberText formats
    // the rounded value. For example, 3.14159265 becomes 3.141593.
    return NumberText::str(QString::number(v, 'g', 7).toDouble());
}

} // namespace

QString PlotWindow::readoutText(const QString &name, double x, double y)
{
    return name + QStringLiteral(" -  X-Data = ") + readoutNumber(x) + QStringLiteral(" / Y-Data = ")
           + readoutNumber(y);
}

void PlotWindow::connectFigure()
{
    // Each figure event goes to a member handler. The pixel and data coordinates are dropped, and
    // the mouse-over-trace handler keeps only the point index.
    FigureEvents &e = DUT->Events;
    e.MouseOverTrace = [this](Figure &, const GraphPtr &g, const TracePtr &t, std::int64_t, std::int64_t, double,
                              double, std::int64_t i) { return DUT_MouseOverTrace(g, t, i); };
    e.MouseOverBox = [this](Figure &, const GraphPtr &, std::int64_t, std::int64_t, double, double) {
        return DUT_MouseOverBox();
    };
    e.MouseDownTrace = [this](Figure &, const GraphPtr &g, const TracePtr &t, std::int64_t, std::int64_t, double,
                              double, std::int64_t) { return DUT_MouseDownTrace(g, t); };
    e.MouseDownGraph = [this](Figure &, const GraphPtr &g, std::int64_t, std::int64_t) {
        return DUT_MouseDownGraph(g);
    };
    e.MouseDownFigure = [this](Figure &, std::int64_t, std::int64_t) { DUT_MouseDownFigure(); };
}

bool PlotWindow::DUT_MouseOverTrace(const GraphPtr &graph, const TracePtr &trace, std::int64_t pointIndex)
{
    const std::int64_t i = DUT->IndexOfGraph(graph);
    // Graphs 0 and 2 put the read-out on the left, and every other graph puts it on the right.
    sCoordinates->setAlignment(((i == 0 || i == 2) ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    // A negative point index names no sample, so the read-out is emptied and the arrow is shown.
    if (pointIndex < 0) {
        setAppCursor(Qt::ArrowCursor);
        sCoordinates->setText(QString());
    } else {
        const QString text = readoutText(trace->DisplayName, trace->x(pointIndex), trace->y(pointIndex));
        setAppCursor(Qt::PointingHandCursor);
        sCoordinates->setText(text);
    }
    return true;
}

bool PlotWindow::DUT_MouseOverBox()
{
    sCoordinates->setText(QString());
    setAppCursor(Qt::ArrowCursor);
    return true;
}

bool PlotWindow::DUT_MouseDownTrace(const GraphPtr &graph, const TracePtr &trace)
{
    auto &plots = GlobalData_Plots;
    // With no wells loaded, a press changes nothing and is still reported as handled.
    if (GlobalData_Data.wellCount() <= 0)
        return true;
    DUT->DeselectAll();
    plots.iGraph = DUT->IndexOfGraph(graph);
    // The series is matched by display name against trace 0, and any other name becomes series 1.
    // Two traces with the same name both resolve to 0.
    plots.iTrace = trace->DisplayName == graph->Trace(0)->DisplayName ? 0 : 1;
    const TracePtr s = graph->Trace(plots.iTrace);
    graph->GraphSelected = true;
    s->Selected = true;
    // The pressed graph and series become the settings window's current ones.
    mGraph = graph;
    GlobalData_PlotRefs.mGraph = graph;
    GlobalData_PlotRefs.mTrace = s;

    MainWindow *mw = Windows::ref<MainWindow>();
    // The series controls are loaded from the pressed series. Width and marker size are truncated
    // for the sliders, while the text fields show the full values.
    mw->wTraceColor->setColor(s->LineColor);
    mw->pLineStyle->setListIndex(static_cast<int>(s->LineStyle));
    mw->sLineWidth->setValue(static_cast<int>(s->LineWidth));
    mw->TextLineW->setText(QString::number(s->LineWidth));
    mw->pMarkerStyle->setListIndex(static_cast<int>(s->MarkerStyle));
    mw->sMarkerSize->setValue(static_cast<int>(s->MarkerSize));
    mw->TextMarkerW->setText(QString::number(s->MarkerSize));
    mw->cMarkerSolid->setValue(s->MarkerSolid);
    DUT->Redraw();

    // NoCalc is raised while the lists are re-ticked, so the list click handlers return at once
    // instead of rebuilding.
    FlagGuard busy(GlobalData_General.NoCalc, 1);
    recheckLists(plots.iGraph);
    GlobalData_General.NoCalc = 0;
    return true;
}

bool PlotWindow::DUT_MouseDownGraph(const GraphPtr &graph)
{
    auto &gen = GlobalData_General;
    // With no wells loaded, NoCalc is cleared and nothing is selected.
    if (GlobalData_Data.wellCount() <= 0) {
        gen.NoCalc = 0;
        return true;
    }
    DUT->DeselectAll();
    GlobalData_Plots.iGraph = DUT->IndexOfGraph(graph);
    // Only this window's mGraph changes here. The shared refs set by a series press are left as
    // they are.
    mGraph = graph;
    graph->GraphSelected = true;
    FlagGuard busy(gen.NoCalc, 1);
    recheckLists(GlobalData_Plots.iGraph);
    Windows::ref<MainWindow>()->RefreshGUI();
    DUT->Redraw();
    gen.NoCalc = 0;
    return true;
}

void PlotWindow::DUT_MouseDownFigure()
{
    // A press on the figure outside a graph clears every selection.
    DUT->DeselectAll();
    DUT->Redraw();
}

void PlotWindow::recheckLists(std::int64_t plot)
{
    auto &gen = GlobalData_General;
    auto &plots = GlobalData_Plots;
    // Plots 0 and 1 form the first group, in rows 0 and 1. Any other plot belongs to the second
    // group, in rows 2 and 3.
    const std::int64_t f = (plot == 0 || plot == 1) ? 0 : 2;
    const std::int64_t r = f + 1;
    const std::int64_t last = GlobalData_Data.outText_Data.ubound();
    // iGraphOld is reused to hold the row ticked for the group's first plot, or -1 for none, and
    // the last ticked row wins. That row is then ticked for both plots of the group. A row ticked
    // only for the second plot is dropped.
    auto recheck = [&](PropertyList *list, VArray2D<std::int64_t> &flags) {
        plots.iGraphOld = -1;
        for (std::int64_t k = 0; k <= last; ++k) {
            setChosen(list, static_cast<int>(k), false);
            if (flags(f, k) == 1)
                plots.iGraphOld = k;
            flags(f, k) = 0;
            flags(r, k) = 0;
        }
        if (plots.iGraphOld >= 0) {
            setChosen(list, static_cast<int>(plots.iGraphOld), true);
            flags(f, plots.iGraphOld) = 1;
            flags(r, plots.iGraphOld) = 1;
        }
        list->viewport()->repaint();
    };
    recheck(PropListXAxis, gen.SelectedX);
    recheck(PropListYAxis, gen.SelectedY);
    // iGraphOld now holds the Y list's result, so with no Y column ticked the well list is left
    // alone.
    if (plots.iGraphOld < 0)
        return;
    const std::int64_t n = GlobalData_Data.wellCount();
    // Only the first ticked interfering well is drawn as chosen again. The base well list is not
    // touched.
    for (std::int64_t i = 0; i < n; ++i)
        if (gen.SelectedWell(1, i) == 1) {
            setChosen(PropListWells1, static_cast<int>(i), true);
            PropListWells1->viewport()->repaint();
            break;
        }
}

} // namespace corvinth
