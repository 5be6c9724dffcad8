#include "sandrill/ui/mainwindow/PlotWindowLinks.h"

#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QLabel>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

namespace sandrill {

namespace {

PlotWindowLinks::Observer &observer()
{
    static PlotWindowLinks::Observer o;
    return o;
}

void notify(const QString &call)
{
    if (observer())
        observer()(call);
}

template <class W>
void showWellChosen()
{
    // Checked without its action: the rows are set already, and a window
    // that is not shown has nothing to redraw yet.
    if (W *w = Windows::existing<W>(); w && !w->isClosed())
        w->ShowInterval->member(0)->setChecked(true);
}

} // namespace

bool PlotWindowLinks::isVisible(Window w)
{
    switch (w) {
    case Window::PreAnalysis: return Windows::shown<PreJRWPlotWindow>() != nullptr;
    case Window::LogPlot: return Windows::shown<LogPlotWindow>() != nullptr;
    case Window::Results: return Windows::shown<JRWPlotWindow>() != nullptr;
    }
    return false;
}

void PlotWindowLinks::drawPreAnalysis(std::int64_t first, std::int64_t last)
{
    notify(QStringLiteral("PreAnalysis.draw %1-%2").arg(first).arg(last));
    Windows::ref<PreJRWPlotWindow>()->drawPreAnalysis(first, last);
}

void PlotWindowLinks::redrawLogPlots()
{
    notify(QStringLiteral("LogPlot.LogPlots"));
    if (LogPlotWindow *w = Windows::existing<LogPlotWindow>(); w && !w->isClosed())
        w->LogPlots();
}

void PlotWindowLinks::redrawResults()
{
    notify(QStringLiteral("Results.LogPlots"));
    Windows::ref<JRWPlotWindow>()->LogPlots();
}

void PlotWindowLinks::showResults()
{
    notify(QStringLiteral("Results.show"));
    Windows::ref<JRWPlotWindow>()->showFromCode();
}

void PlotWindowLinks::dropResults()
{
    if (auto *results = Windows::existing<JRWPlotWindow>(); results && !results->isClosed())
        results->emptyPlots();
}

void PlotWindowLinks::selectInterval(Window w, int member)
{
    switch (w) {
    case Window::PreAnalysis:
        notify(QStringLiteral("PreAnalysis.select %1").arg(member));
        if (auto *p = Windows::shown<PreJRWPlotWindow>())
            p->ShowInterval->select(member);
        break;
    case Window::LogPlot:
        notify(QStringLiteral("LogPlot.select %1").arg(member));
        if (auto *p = Windows::shown<LogPlotWindow>())
            p->ShowInterval->select(member);
        break;
    case Window::Results:
        notify(QStringLiteral("Results.select %1").arg(member));
        if (auto *p = Windows::shown<JRWPlotWindow>())
            p->ShowInterval->select(member);
        break;
    }
}

void PlotWindowLinks::startOnNewLog()
{
    auto &las = GlobalData_LAS;
    const double rows = std::max(0.0, std::trunc(las.LASData(LASSlot::RowCount)));
    las.PlotTop = las.PlotTopPre = las.PlotTopJRW = 1;
    las.PlotBottom = las.PlotBottomPre = las.PlotBottomJRW = rows;
    // Until the pre-analysis is started on this log, the whole-zone depth
    // fields keep setting the pre-analysis and results rows, and its first
    // run sets up the check boxes for this log's curves.
    las.JRWFirstTime = 0;
    showWellChosen<PreJRWPlotWindow>();
    showWellChosen<LogPlotWindow>();
    showWellChosen<JRWPlotWindow>();
    // The old log's pre-analysis and results are gone with it: an open window
    // must not show them under the new well's name.
    if (auto *pre = Windows::existing<PreJRWPlotWindow>(); pre && !pre->isClosed())
        pre->emptyPlots();
    if (auto *results = Windows::existing<JRWPlotWindow>(); results && !results->isClosed())
        results->emptyPlots();
}

void PlotWindowLinks::showWellName()
{
    const QString name = Windows::ref<VXLogAnalysis>()->TextWellName->text();
    if (auto *pre = Windows::existing<PreJRWPlotWindow>(); pre && !pre->isClosed())
        pre->WellName->setText(name);
    if (auto *results = Windows::existing<JRWPlotWindow>(); results && !results->isClosed())
        results->WellName->setText(name);
}

void PlotWindowLinks::setObserver(Observer o) { observer() = std::move(o); }

} // namespace sandrill
