/*
 * The handlers behind the settings window's controls: limit, title, y-label and factor fields for
 * each plot slot k, controls that style the current graph, and controls that style the selected
 * series. Each handler reaches the analysis window's figure through figure(). It picks a graph by
 * index with graphAt, or takes the current graph from GlobalData_PlotRefs, writes the control's
 * value into it and redraws. The TextChange handlers store the number or text in the global plot
 * data without touching a graph; the matching Commit handlers apply it. The TypedLimits bits and
 * m_editMarkedLimits record which limits the engineer typed, so a fit or a rejected commit can
 * keep or restore them.
 */
#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/core/globals/GlobalData_Data.h"
#include "corvinth/core/globals/GlobalData_General.h"
#include "corvinth/core/globals/GlobalData_Plots.h"
#include "corvinth/core/plots/OverlayPlot.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "platform/core/NumberText.h"
#include "platform/core/FlagGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"

#include <optional>

namespace corvinth {

// The handlers act on the analysis window's figure. None of them fails when
// the graph, legend or series it would act on is not there: it does nothing.

Figure *MainWindow::figure()
{
    // With no analysis window the figure is null; graphAt and redraw test for that.
    PlotWindow *pw = Windows::existing<PlotWindow>();
    return pw ? pw->DUT : nullptr;
}

std::shared_ptr<Graph> MainWindow::graphAt(std::int64_t k)
{
    Figure *dut = figure();
    // Valid slots run from 0 to GraphCount minus one: with 5 graphs, k = 5 or k = -1 gives null.
    if (!dut || k < 0 || k >= dut->GraphCount())
        return nullptr;
    return dut->Graph(k);
}

// This is whatever graph was last stored in mGraph by makeCurrent, UpdatePlot, RefreshGUI or the
// figure set-up, and it may be null.
std::shared_ptr<Graph> MainWindow::currentGraph() { return GlobalData_PlotRefs.mGraph; }

std::shared_ptr<Legend> MainWindow::currentLegend()
{
    const auto graph = currentGraph();
    return graph ? graph->Legend() : nullptr;
}

std::shared_ptr<Trace> MainWindow::selectedSeries()
{
    // The series comes from the indices iGraph and iTrace, not from mGraph, so it follows the slot
    // last made current by index.
    const auto graph = graphAt(GlobalData_Plots.iGraph);
    const std::int64_t i = GlobalData_Plots.iTrace;
    if (!graph || i < 0 || i >= graph->TraceCount())
        return nullptr;
    return graph->Trace(i);
}

// Callers pass a graph obtained from graphAt, so the figure exists when select dereferences
// figure(). Deselecting every graph first leaves this one as the only selected graph.
void MainWindow::makeCurrent(std::int64_t k, const std::shared_ptr<Graph> &graph, bool select)
{
    GlobalData_Plots.iGraph = k;
    if (select) {
        figure()->DeselectAll();
        graph->GraphSelected = true;
    }
    GlobalData_PlotRefs.mGraph = graph;
}

void MainWindow::redraw()
{
    if (Figure *dut = figure())
        dut->Redraw();
}

void MainWindow::seriesChanged(const std::shared_ptr<Trace> &series)
{
    // Selected is cleared before the redraw, so the edited series is drawn without its selection
    // mark.
    series->Selected = false;
    redraw();
    GlobalData_PlotRefs.mTrace = series;
}

// ------------------------------------------------------------ per-plot fields

namespace {

// Maps a limit to its per-slot global array. The return after the switch serves only a value
// outside the four enumerators, as in the three helpers below.
VArray<double> &limitArray(PlotGroupControls::Limit which)
{
    switch (which) {
    case PlotGroupControls::MaxX: return GlobalData_Plots.GraphMaxX;
    case PlotGroupControls::MinX: return GlobalData_Plots.GraphMinX;
    case PlotGroupControls::MaxY: return GlobalData_Plots.GraphMaxY;
    case PlotGroupControls::MinY: return GlobalData_Plots.GraphMinY;
    }
    return GlobalData_Plots.GraphMaxX;
}

bool isX(PlotGroupControls::Limit which) { return which == PlotGroupControls::MaxX || which == PlotGroupControls::MinX; }

double graphLimit(const Graph &graph, PlotGroupControls::Limit which)
{
    switch (which) {
    case PlotGroupControls::MaxX: return graph.MaxX();
    case PlotGroupControls::MinX: return graph.MinX();
    case PlotGroupControls::MaxY: return graph.MaxY();
    case PlotGroupControls::MinY: return graph.MinY();
    }
    return graph.MaxX();
}

double limitOf(const OverlayPlot::Limits &limits, PlotGroupControls::Limit which)
{
    switch (which) {
    case PlotGroupControls::MaxX: return limits.maxX;
    case PlotGroupControls::MinX: return limits.minX;
    case PlotGroupControls::MaxY: return limits.maxY;
    case PlotGroupControls::MinY: return limits.minY;
    }
    return limits.maxX;
}

void setGraphLimit(Graph &graph, PlotGroupControls::Limit which, double v)
{
    switch (which) {
    case PlotGroupControls::MaxX: graph.setMaxX(v); break;
    case PlotGroupControls::MinX: graph.setMinX(v); break;
    case PlotGroupControls::MaxY: graph.setMaxY(v); break;
    case PlotGroupControls::MinY: graph.setMinY(v); break;
    }
}

} // namespace

// If the field's text reads as a number, that number is used; otherwise the stored limit is used.
// For example, the text "abc" with GraphMaxX(0) = 10 gives 10.
double MainWindow::limitInForce(int k, PlotGroupControls::Limit which) const
{
    return NumberText::typed(group(k).limit(which)->text()).value_or(limitArray(which)(k));
}

void MainWindow::limit_TextChange(int k, PlotGroupControls::Limit which)
{
    VTextField *field = group(k).limit(which);
    // A number beyond the range of a double is none: the field keeps the
    // text, the plot its limit, typed or fitted.
    const std::optional<double> typedValue = NumberText::typed(field->text());
    if (!typedValue)
        return;
    const double v = *typedValue;
    // This is a reference into the global array, assigned only at the end, after the comparison
    // below has read the old value.
    double &stored = limitArray(which)(k);
    // A text the engineer edited is a typed limit; another number set from
    // code replaces it.
    std::uint8_t &typed = GlobalData_Plots.TypedLimits(k);
    const unsigned bit = PlotGroupControls::limitBit(which);
    std::uint8_t &editMarked = m_editMarkedLimits[static_cast<std::size_t>(k)];
    // When the engineer edits a limit that was not typed before, editMarked records that this edit
    // alone made it typed, so a rejected commit can undo exactly that.
    if (field->isModified()) {
        if (!(typed & bit))
            editMarked |= bit;
        typed |= bit;
    } else {
        // Text set from code clears typed only when it changes the value: with 10 stored and
        // typed, code setting "10" keeps the flag, but "12" clears it.
        editMarked &= ~bit;
        if (!(v == stored))
            typed &= ~bit;
    }
    stored = v;
}

// A typed limit is shown as NumberText writes it; a fitted one is shown formatted like a tick
// label by limitText.
QString MainWindow::limitShown(int k, PlotGroupControls::Limit which, double value)
{
    const bool typed = GlobalData_Plots.TypedLimits(k) & PlotGroupControls::limitBit(which);
    return typed ? NumberText::str(value) : limitText(value);
}

void MainWindow::showLimit(int k, PlotGroupControls::Limit which, double value)
{
    group(k).limit(which)->setText(limitShown(k, which, value));
}

void MainWindow::limit_Commit(int k, PlotGroupControls::Limit which)
{
    const auto graph = graphAt(k);
    VTextField *field = group(k).limit(which);
    const std::optional<double> typedValue = NumberText::typed(field->text());
    if (!graph || !typedValue)
        return;
    // The graph is selected only after the field reads as a number and the graph exists.
    makeCurrent(k, graph, true);
    const double v = *typedValue;
    const unsigned bit = PlotGroupControls::limitBit(which);
    std::uint8_t &editMarked = m_editMarkedLimits[static_cast<std::size_t>(k)];
    // A minimum at or above its maximum leaves the axis without ticks and the
    // plot without data: the limit in force stays, and the engineer is told.
    const bool minimum = which == PlotGroupControls::MinX || which == PlotGroupControls::MinY;
    // The partner is the other end of the same axis: MinX pairs with MaxX and MaxY with MinY.
    const PlotGroupControls::Limit other =
        isX(which) ? (minimum ? PlotGroupControls::MaxX : PlotGroupControls::MinX)
                   : (minimum ? PlotGroupControls::MaxY : PlotGroupControls::MinY);
    const double otherValue = graphLimit(*graph, other);
    // The test is strict, so equal values are rejected too: a MinX of 5 against a graph MaxX of 5
    // fails.
    if (!(minimum ? v < otherValue : otherValue < v)) {
        // The field shows the limit in force, typed or fitted as it was
        // before this edit.
        const bool inForceTyped = (GlobalData_Plots.TypedLimits(k) & bit) && !(editMarked & bit);
        std::uint8_t &typed = GlobalData_Plots.TypedLimits(k);
        // markInForce runs before showLimit so limitShown picks the right format. It runs again
        // afterwards because a text-change handler run by setText may have changed the bit.
        auto markInForce = [&] { typed = static_cast<std::uint8_t>(inForceTyped ? typed | bit : typed & ~bit); };
        markInForce();
        showLimit(k, which, graphLimit(*graph, which));
        markInForce();
        // The restored state is settled, so the edit mark goes.
        editMarked &= ~bit;
        redraw();
        // Because this runs after showLimit, field->text() fills %8 with the limit in force, not
        // the rejected number.
        const QString axis = isX(which) ? QStringLiteral("x") : QStringLiteral("y");
        Interaction::instance().messageBox(
            QStringLiteral("%1: the %2 %3 %4 is not %5 the %2 %6 %7, so the axis would show nothing. The %2 %3 "
                           "stays %8.")
                .arg(QString::fromLatin1(PlotSlots::caption(k)), axis,
                     minimum ? QStringLiteral("minimum") : QStringLiteral("maximum"), NumberText::str(v),
                     minimum ? QStringLiteral("below") : QStringLiteral("above"),
                     minimum ? QStringLiteral("maximum") : QStringLiteral("minimum"),
                     limitShown(k, other, otherValue), field->text()));
        return;
    }
    // An accepted commit settles the limit, whether the engineer typed it or code set it.
    editMarked &= ~bit;
    setGraphLimit(*graph, which, v);
    // Only the edited axis gets new ticks; the other axis keeps its own.
    if (isX(which))
        graph->AutoTickX();
    else
        graph->AutoTickY();
    redraw();
}

// The title is only stored here; it reaches the graph when eTitle_Commit runs.
void MainWindow::eTitle_TextChange(int k) { GlobalData_Plots.GraphTitle(k, PlotSlots::Title) = group(k).eTitle->text(); }

void MainWindow::eYlabel_TextChange(int k)
{
    VTextField *field = group(k).eYlabel;
    QString &stored = GlobalData_Plots.GraphTitle(k, PlotSlots::YLabel);
    // A label the engineer edited is typed; another label set from code replaces it.
    std::uint8_t &typed = GlobalData_Plots.TypedYLabel(k);
    // This follows the same rule as limits: an edit marks the label typed, and a label set from
    // code clears the flag only when it differs from the stored text.
    if (field->isModified())
        typed = 1;
    else if (field->text() != stored)
        typed = 0;
    stored = field->text();
}

void MainWindow::eTitle_Commit(int k)
{
    const auto graph = graphAt(k);
    if (!graph)
        return;
    // Passing false makes the slot current without changing which graph is shown as selected.
    makeCurrent(k, graph, false);
    graph->Title = group(k).eTitle->text();
    redraw();
}

void MainWindow::eYlabel_Commit(int k)
{
    const auto graph = graphAt(k);
    if (!graph)
        return;
    makeCurrent(k, graph, false);
    graph->YLabel = group(k).eYlabel->text();
    redraw();
}

void MainWindow::factor_TextChange(int k, PlotGroupControls::Factor which)
{
    // A number beyond the range of a double is none: the factor in force stays.
    const std::optional<double> typedValue = NumberText::typed(group(k).factor(which)->text());
    if (!typedValue)
        return;
    const double v = *typedValue;
    const bool scaling = which == PlotGroupControls::Scaling;
    (scaling ? GlobalData_Data.ScalFactor : GlobalData_Data.ShifFactor)(k) = v;
    // While controls are filled from code, the flag that factor_Commit needs stays unarmed, so
    // filling rebuilds nothing.
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    (scaling ? GlobalData_Plots.ScalFact : GlobalData_Plots.ShiftFact) = 1;
}

void MainWindow::factor_Commit(int k, PlotGroupControls::Factor which)
{
    // One flag per kind for all four plots: any edit of a scaling (shift)
    // field arms the commits of all four.
    const std::int64_t flag =
        which == PlotGroupControls::Scaling ? GlobalData_Plots.ScalFact : GlobalData_Plots.ShiftFact;
    // A field holding no number rebuilds nothing.
    if (flag == 0 || !NumberText::typed(group(k).factor(which)->text()))
        return;
    // The flag is not cleared here, so it stays armed for later commits of the same kind.
    const auto graph = graphAt(k);
    if (!graph)
        return;
    makeCurrent(k, graph, true);
    // The whole overlay is rebuilt so the new factor takes effect in the plotted data.
    RefreshAll();
}

void MainWindow::pAutoFitX_Action(int k) { resetAxis(k, true); }

void MainWindow::pAutoFitY_Action(int k) { resetAxis(k, false); }

void MainWindow::pressForChoice(VPushButton *reset, bool keepTyped)
{
    // FlagGuard holds m_keepTypedLimits at keepTyped while the press runs, so a resetAxis reached
    // from that press sees the choice.
    FlagGuard choice(m_keepTypedLimits, keepTyped);
    reset->press();
    m_keepTypedLimits = false;
}

void MainWindow::resetAxis(int k, bool x)
{
    const auto graph = graphAt(k);
    if (!graph)
        return;
    makeCurrent(k, graph, false);
    const unsigned axisBits = x ? PlotSlots::XBits : PlotSlots::YBits;
    // A press fits the whole axis and forgets what was typed for it, except
    // where a choice has just formed the plot: the limits typed for it stay.
    std::uint8_t &typed = GlobalData_Plots.TypedLimits(k);
    // A plain press forgets the typed limits of this axis, so kept is then empty and the fit
    // stands alone.
    if (!m_keepTypedLimits)
        typed &= ~axisBits;
    unsigned kept = typed & axisBits;
    const std::array<PlotGroupControls::Limit, 2> axis =
        x ? std::array{PlotGroupControls::MinX, PlotGroupControls::MaxX}
          : std::array{PlotGroupControls::MinY, PlotGroupControls::MaxY};
    if (x)
        graph->AutoFitX();
    else
        graph->AutoFitY();
    // A kept limit that the fit of the other would meet or cross is fitted too.
    const OverlayPlot::Limits shown = OverlayPlot::keepTyped(
        {graph->MinX(), graph->MaxX(), graph->MinY(), graph->MaxY()},
        {GlobalData_Plots.GraphMinX(k), GlobalData_Plots.GraphMaxX(k), GlobalData_Plots.GraphMinY(k),
         GlobalData_Plots.GraphMaxY(k)},
        kept);
    typed = static_cast<std::uint8_t>((typed & ~axisBits) | kept);
    // Only kept limits overwrite the fit, for example a typed MinX with a fitted MaxX.
    for (const auto which : axis)
        if (kept & PlotGroupControls::limitBit(which))
            setGraphLimit(*graph, which, limitOf(shown, which));
    // Both fields show what the graph now holds, formatted by whether each limit is typed.
    for (const auto which : axis)
        showLimit(k, which, graphLimit(*graph, which));
    if (x)
        graph->AutoTickX();
    else
        graph->AutoTickY();
    redraw();
}

// ------------------------------------------------- current graph: general, text

void MainWindow::pLocation_Change()
{
    const auto legend = currentLegend();
    if (!legend)
        return;
    // A row index equal to the legend's stored location returns before any redraw.
    const int row = pLocation->listIndex();
    if (row == legend->Location())
        return;
    legend->setLocation(row); // no row (-1) stores 0
    redraw();
}

void MainWindow::cShowLegend_Action()
{
    const auto graph = currentGraph();
    // Each of these checks returns when the control already matches the graph, so setting a
    // control to the graph's own value redraws nothing.
    if (!graph || cShowLegend->value() == graph->ShowLegend())
        return;
    graph->setShowLegend(cShowLegend->value());
    redraw();
}

void MainWindow::cShowMinorGrid_Action()
{
    const auto graph = currentGraph();
    if (!graph || cShowMinorGrid->value() == graph->MinorGrid)
        return;
    graph->MinorGrid = cShowMinorGrid->value();
    redraw();
}

void MainWindow::cShowGrid_Action()
{
    const auto graph = currentGraph();
    if (!graph || cShowGrid->value() == graph->Grid)
        return;
    graph->Grid = cShowGrid->value();
    // Switching the grid also copies the grid colour to the minor grid.
    graph->MinorGridColor = graph->GridColor;
    redraw();
}

// The pointer to member picks which Graph size field to set, so one body serves the three sliders
// below.
void MainWindow::applyGraphSize(VSlider *slider, std::int64_t Graph::*size)
{
    // A value from code beyond the slider's range shows clamped; the graph
    // keeps the value it has.
    if (slider->clampedFromCode())
        return;
    const auto graph = currentGraph();
    if (!graph || slider->value() == (*graph).*size)
        return;
    (*graph).*size = slider->value();
    redraw();
}

void MainWindow::sTickLabelSize_ValueChanged() { applyGraphSize(sTickLabelSize, &Graph::TickLabelSize); }

void MainWindow::sAxisLabelSize_ValueChanged() { applyGraphSize(sAxisLabelSize, &Graph::AxisLabelSize); }

void MainWindow::sTitleSize_ValueChanged() { applyGraphSize(sTitleSize, &Graph::TitleSize); }

void MainWindow::sLegendTextSize_ValueChanged()
{
    // This follows the same rule as applyGraphSize, applied to the legend's own text size.
    if (sLegendTextSize->clampedFromCode())
        return;
    const auto legend = currentLegend();
    if (!legend || sLegendTextSize->value() == legend->TextSize)
        return;
    legend->TextSize = sLegendTextSize->value();
    redraw();
}

void MainWindow::pFont_Change()
{
    // While controls are being filled from code, the font popup changes nothing.
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    const auto graph = currentGraph();
    if (!graph || pFont->listIndex() < 0)
        return;
    const QString font = pFont->currentText();
    // The comparison ignores case, so choosing a font that differs only in case redraws nothing.
    if (font.compare(graph->TextFont, Qt::CaseInsensitive) == 0)
        return;
    graph->TextFont = font;
    redraw();
}

// ---------------------------------------------------------- selected series

void MainWindow::wTraceColor_ColorChange(PlotColor colour)
{
    const auto series = selectedSeries();
    // The top byte is dropped before the comparison: 0xFF336699 becomes 0x336699.
    const PlotColor rgb = colour & 0xFFFFFF;
    if (!series || rgb == series->LineColor)
        return;
    series->LineColor = rgb;
    seriesChanged(series);
}

void MainWindow::pLineStyle_Change()
{
    const auto series = selectedSeries();
    if (!series || pLineStyle->listIndex() == series->LineStyle)
        return;
    series->LineStyle = pLineStyle->listIndex();
    seriesChanged(series);
}

void MainWindow::pMarkerStyle_Change()
{
    const auto series = selectedSeries();
    if (!series || pMarkerStyle->listIndex() == series->MarkerStyle)
        return;
    series->MarkerStyle = pMarkerStyle->listIndex();
    seriesChanged(series);
}

void MainWindow::sLineWidth_ValueChanged()
{
    if (sLineWidth->clampedFromCode())
        return;
    const auto series = selectedSeries();
    if (!series || sLineWidth->value() == series->LineWidth)
        return;
    // The text beside the slider mirrors its number.
    TextLineW->setText(QString::number(sLineWidth->value()));
    series->LineWidth = sLineWidth->value();
    seriesChanged(series);
}

void MainWindow::sMarkerSize_ValueChanged()
{
    if (sMarkerSize->clampedFromCode())
        return;
    const auto series = selectedSeries();
    if (!series || sMarkerSize->value() == series->MarkerSize)
        return;
    // The text beside the slider shows the new marker size.
    TextMarkerW->setText(QString::number(sMarkerSize->value()));
    series->MarkerSize = sMarkerSize->value();
    seriesChanged(series);
}

void MainWindow::cMarkerSolid_Action()
{
    const auto series = selectedSeries();
    if (!series || cMarkerSolid->value() == series->MarkerSolid)
        return;
    series->MarkerSolid = cMarkerSolid->value();
    seriesChanged(series);
}

} // namespace corvinth
