#pragma once

#include <memory>

class Graph;
class Trace;

namespace corvinth {

// The window-side part of the plot settings module: references to objects
// that the analysis figure owns (the current graph that the settings window's
// graph controls act on, and the series whose style the series controls show).
struct GlobalData_PlotRefsModule
{
    std::shared_ptr<Graph> mGraph;
    std::shared_ptr<Trace> mTrace;
};

// The one instance, reached as GlobalData_PlotRefs.mGraph / .mTrace.
inline GlobalData_PlotRefsModule GlobalData_PlotRefs;

} // namespace corvinth
