#pragma once

#include "plotlib/core/PlotTypes.h"

#include <memory>
#include <utility>
#include <vector>

class Graph;
class Figure;

// Sets a tick mode on graphs for the lifetime of the guard and puts each
// graph's previous mode back when it ends, also when a failure unwinds.
//
//   { TickModeScope jrw(figure, TickMode{false, true}); ...build plots... }
//
// The figure form takes the graphs the figure holds when the guard is made;
// graphs that the figure creates later are not touched.
class TickModeScope
{
public:
    TickModeScope(const std::shared_ptr<Graph> &graph, TickMode mode);
    TickModeScope(Figure &figure, TickMode mode);
    ~TickModeScope();
    TickModeScope(const TickModeScope &) = delete;
    TickModeScope &operator=(const TickModeScope &) = delete;

private:
    std::vector<std::pair<std::weak_ptr<Graph>, TickMode>> m_saved;
};
