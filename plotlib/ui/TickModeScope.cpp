/*
 * Saves each graph's tick mode and sets the new one, then puts the saved modes back on
 * destruction. Graphs are held weakly, so ones destroyed meanwhile are skipped.
 */
#include "plotlib/ui/TickModeScope.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"

TickModeScope::TickModeScope(const std::shared_ptr<Graph> &graph, TickMode mode)
{
    if (!graph)
        return;
    m_saved.emplace_back(graph, graph->tickMode());
    graph->setTickMode(mode);
}

TickModeScope::TickModeScope(Figure &figure, TickMode mode)
{
    for (const auto &graph : figure.Graphs()) {
        if (!graph)
            continue;
        m_saved.emplace_back(graph, graph->tickMode());
        graph->setTickMode(mode);
    }
}

TickModeScope::~TickModeScope()
{
    // Restoring in reverse order means a graph saved twice ends with the mode it had first.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        if (auto g = it->first.lock())
            g->setTickMode(it->second);
}
