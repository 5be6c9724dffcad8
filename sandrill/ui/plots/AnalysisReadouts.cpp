/*
 * Turns a plot figure's hover events into text in a label and a change of the application's
 * cursor. attach puts two lambdas on the figure that forward to overTrace and overBox. Both return
 * false and change nothing while the loaded log has no rows. The cursor set here is one override
 * cursor shared by every read-out, so each call replaces what the last one set.
 */
#include "sandrill/ui/plots/AnalysisReadouts.h"

#include "platform/core/NumberText.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>

namespace sandrill {

namespace {

// A log counts as loaded only when its RowCount slot is above zero.
bool logLoaded() { return GlobalData_LAS.LASData(LASSlot::RowCount) > 0; }

// One cursor for the whole application; it stays as the last read-out left it.
void setAppCursor(Qt::CursorShape shape)
{
    // Qt override cursors stack. Changing the top one, once there is one, keeps the stack at a
    // single entry however many hovers call this.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    else
        QGuiApplication::setOverrideCursor(QCursor(shape));
}

void show(QLabel *label, const QString &text)
{
    label->setText(text);
    // repaint draws the label at once rather than when the event loop next gets to it.
    label->repaint();
}

} // namespace

QString AnalysisReadouts::traceText(const QString &name, double x, double y)
{
    return name + QStringLiteral(" - ") + QStringLiteral("Data (x / y) : ") + NumberText::str(x)
           + QStringLiteral("/ ") + NumberText::str(y);
}

bool AnalysisReadouts::overTrace(QLabel *label, const Trace &trace, std::int64_t pointIndex)
{
    if (!logLoaded())
        return false;
    // A negative index is taken as no point under the cursor: the label blanks and the arrow
    // returns, as over the box.
    if (pointIndex < 0) {
        show(label, QString());
        setAppCursor(Qt::ArrowCursor);
    } else {
        show(label, traceText(trace.DisplayName, trace.x(pointIndex), trace.y(pointIndex)));
        setAppCursor(Qt::PointingHandCursor);
    }
    return true;
}

bool AnalysisReadouts::overBox(QLabel *label)
{
    if (!logLoaded())
        return false;
    show(label, QString());
    setAppCursor(Qt::ArrowCursor);
    return true;
}

void AnalysisReadouts::attach(Figure *figure, QLabel *label)
{
    figure->Events.MouseOverTrace = [label](Figure &, const FigureEvents::GraphPtr &,
                                            const FigureEvents::TracePtr &trace, std::int64_t, std::int64_t, double,
                                            double, std::int64_t pointIndex) {
        // A null trace returns false without touching the label.
        return trace && overTrace(label, *trace, pointIndex);
    };
    figure->Events.MouseOverBox = [label](Figure &, const FigureEvents::GraphPtr &, std::int64_t, std::int64_t,
                                          double, double) { return overBox(label); };
}

} // namespace sandrill
