/*
 * Counts nested PlotPictures scopes in one shared counter, and only the outermost scope's end
 * draws anything. Drawing happens only if that end is not due to a new exception. It then collects
 * the figures of whichever of PreJRWPlotWindow, JRWPlotWindow and LogPlotWindow are shown and
 * draws them all in one call.
 */
#include "sandrill/ui/plots/PlotPictures.h"

#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <QList>
#include <QWidget>

#include <exception>
#include <vector>

namespace sandrill {

namespace {

int &depth()
{
    static int d = 0;
    return d;
}

} // namespace

// Records how many exceptions are already in flight, so the destructor can tell a normal end from
// unwinding.
PlotPictures::PlotPictures() : m_failuresBefore(std::uncaught_exceptions()) { ++depth(); }

PlotPictures::~PlotPictures()
{
    // The counter is decremented in every case; only when it reaches zero is the in-flight count
    // compared, and a higher count means the scope is ending by unwinding, so nothing is drawn.
    if (--depth() == 0 && std::uncaught_exceptions() == m_failuresBefore)
        drawShown();
}

void PlotPictures::drawShown()
{
    std::vector<Figure *> figures;
    if (auto *w = Windows::shown<PreJRWPlotWindow>())
        figures.insert(figures.end(), {w->Figure_Data, w->Figure_Data1, w->Figure_Data2});
    if (auto *w = Windows::shown<JRWPlotWindow>())
        figures.insert(figures.end(), {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3, w->Figure_Data4});
    if (auto *w = Windows::shown<LogPlotWindow>())
        figures.insert(figures.end(), {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3});
    Figure::drawPictures(figures);
}

void PlotPictures::drawBeforeShowing(QWidget *window)
{
    // A missing window, or one already on screen, is skipped here.
    if (!window || window->isVisible())
        return;
    const QList<Figure *> found = window->findChildren<Figure *>();
    Figure::drawPictures(std::vector<Figure *>(found.begin(), found.end()), Figure::Showing::Soon);
}

} // namespace sandrill
