#pragma once

#include <QString>

#include <cstdint>

class QLabel;

class Figure;
class Trace;

namespace sandrill {


// The depth read-outs above the tracks of the analysis plot windows: over a
// point of a trace the label shows the curve's name, value and plotted depth
// and the application's cursor becomes a pointing hand; over the plot box
// elsewhere the label is cleared and the arrow returns. Nothing happens
// while no log rows are loaded.
class AnalysisReadouts
{
public:
    // "Vsh - Data (x / y) : 0.25/ -950".
    static QString traceText(const QString &name, double x, double y);

    // Routes the figure's MouseOverTrace and MouseOverBox events to `label`.
    static void attach(Figure *figure, QLabel *label);

    // The two handlers (true = handled).
    static bool overTrace(QLabel *label, const Trace &trace, std::int64_t pointIndex);
    static bool overBox(QLabel *label);
};

} // namespace sandrill
