#include "sandrill/ui/mainwindow/PlotWindowLinks.h"

#include "platform/ui/VRadioSet.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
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

template <class W>
void callLogPlots(W *w)
{
    if constexpr (requires(W *x) { x->LogPlots(); })
        w->LogPlots();
}

template <class W>
constexpr bool hasLogPlots()
{
    return requires(W *x) { x->LogPlots(); };
}

template <class W>
void callSelect(W *w, int member)
{
    if constexpr (requires(W *x) { x->ShowInterval->select(member); })
        w->ShowInterval->select(member);
}

template <class W>
constexpr bool hasShowInterval()
{
    return requires(W *x) { x->ShowInterval->select(0); };
}

// The window draws and shows itself; without that call it is only shown or
// hidden, with its activate steps run at once.
template <class W>
void callDraw(W *w, std::int64_t first, std::int64_t last)
{
    if constexpr (requires(W *x) { x->drawPreAnalysis(first, last); }) {
        w->drawPreAnalysis(first, last);
    } else if (GlobalData_LAS.NoSIM == 0) {
        if (w->isClosed())
            return;
        w->showAndRaise();
        w->activateFromCode();
    } else {
        w->hide();
    }
}

template <class W>
constexpr bool hasDraw()
{
    return requires(W *x, std::int64_t r) { x->drawPreAnalysis(r, r); };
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
    callDraw(Windows::ref<PreJRWPlotWindow>(), first, last);
}

void PlotWindowLinks::redrawLogPlots()
{
    notify(QStringLiteral("LogPlot.LogPlots"));
    if (LogPlotWindow *w = Windows::existing<LogPlotWindow>(); w && !w->isClosed())
        callLogPlots(w);
}

void PlotWindowLinks::redrawResults()
{
    notify(QStringLiteral("Results.LogPlots"));
    callLogPlots(Windows::ref<JRWPlotWindow>());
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
            callSelect(p, member);
        break;
    case Window::LogPlot:
        notify(QStringLiteral("LogPlot.select %1").arg(member));
        if (auto *p = visibleWindow<LogPlotWindow>())
            callSelect(p, member);
        break;
    case Window::Results:
        notify(QStringLiteral("Results.select %1").arg(member));
        if (auto *p = visibleWindow<JRWPlotWindow>())
            callSelect(p, member);
        break;
    }
}

void PlotWindowLinks::setObserver(Observer o) { observer() = std::move(o); }

QStringList PlotWindowLinks::missingCalls()
{
    QStringList missing;
    if (!hasDraw<PreJRWPlotWindow>())
        missing << QStringLiteral("PreJRWPlotWindow::drawPreAnalysis(first, last)");
    if (!hasShowInterval<PreJRWPlotWindow>())
        missing << QStringLiteral("PreJRWPlotWindow::ShowInterval (VRadioSet *)");
    if (!hasLogPlots<LogPlotWindow>())
        missing << QStringLiteral("LogPlotWindow::LogPlots()");
    if (!hasShowInterval<LogPlotWindow>())
        missing << QStringLiteral("LogPlotWindow::ShowInterval (VRadioSet *)");
    if (!hasLogPlots<JRWPlotWindow>())
        missing << QStringLiteral("JRWPlotWindow::LogPlots()");
    if (!hasShowInterval<JRWPlotWindow>())
        missing << QStringLiteral("JRWPlotWindow::ShowInterval (VRadioSet *)");
    return missing;
}

} // namespace sandrill
