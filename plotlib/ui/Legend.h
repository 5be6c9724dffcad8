#pragma once

#include "plotlib/core/PlotTypes.h"

#include <cstdint>
#include <memory>

class Graph;
class DrawSurface;

// The box inside a graph's plot box listing its visible traces, one row each
// with the trace's DisplayName and a sample of its line and marker.
//
// Location: 0 top right, 1 top left, 2 bottom right, 3 bottom left, 4 top,
// 5 bottom, 6 right, 7 left. Any other value stores 0.
class Legend
{
public:
    explicit Legend(const std::shared_ptr<Graph> &graph);
    Legend(const std::shared_ptr<Graph> &graph, std::int64_t location);

    void Draw(DrawSurface *g) const;

    std::int64_t Location() const { return mLocation; }
    void setLocation(std::int64_t location);

    // The owning graph's scale factor; throws VFailure without a graph.
    float ScalingFactor() const;
    std::shared_ptr<Graph> graph() const { return mGraph.lock(); }

    std::int64_t TextSize = 11;
    bool Visible = false;
    PlotColor BoxColor = 0xFFFFFF;
    PlotColor BoxFrameColor = 0x000000;
    PlotColor TextColor = 0x000000;

private:
    void SetDefaults();

    std::int64_t mLocation = 0;
    std::weak_ptr<Graph> mGraph;
};
