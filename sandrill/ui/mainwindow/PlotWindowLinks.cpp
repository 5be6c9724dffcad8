#include "sandrill/ui/mainwindow/PlotWindowLinks.h"

#include "platform/ui/VRadioSet.h"
#include "platform/ui/Windows.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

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
W *visibleWindow()
{
    W *w = Windows::existing<W>();
    return w && !w->isClosed() && w->isVisible() ? w : nullptr;
}

} // namespace

bool PlotWindowLinks::isVisible(Window w)
{
    switch (w) {
    case Window::PreAnalysis: return visibleWindow<PreJRWPlotWindow>() != nullptr;
    case Window::LogPlot: return visibleWindow<LogPlotWindow>() != nullptr;
    case Window::Results: return visibleWindow<JRWPlotWindow>() != nullptr;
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

void PlotWindowLinks::selectInterval(Window w, int member)
{
    switch (w) {
    case Window::PreAnalysis:
        notify(QStringLiteral("PreAnalysis.select %1").arg(member));
        if (auto *p = visibleWindow<PreJRWPlotWindow>())
            p->ShowInterval->select(member);
        break;
    case Window::LogPlot:
        notify(QStringLiteral("LogPlot.select %1").arg(member));
        if (auto *p = visibleWindow<LogPlotWindow>())
            p->ShowInterval->select(member);
        break;
    case Window::Results:
        notify(QStringLiteral("Results.select %1").arg(member));
        if (auto *p = visibleWindow<JRWPlotWindow>())
            p->ShowInterval->select(member);
        break;
    }
}

void PlotWindowLinks::setObserver(Observer o) { observer() = std::move(o); }

} // namespace sandrill
