#pragma once

#include "plotlib/core/PlotTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

class Graph;
class DrawSurface;

// A text anchored at a data position of its graph (Graph::AddTextLabel).
//
// HorizontalAlignment: 0 starts at the anchor, 1 centred on it, 2 ends at it.
// VerticalAlignment: 0 baseline on the anchor, 1 baseline half a text height
// below, 2 a full text height below. Other values act as 0.
class TextLabel
{
public:
    explicit TextLabel(const std::shared_ptr<Graph> &graph);
    TextLabel(const std::shared_ptr<Graph> &graph, const QString &text, double x, double y);

    void Draw(DrawSurface *g) const;

    // The owning graph's scale factor; throws VFailure without a graph.
    float ScalingFactor() const;
    std::shared_ptr<Graph> graph() const { return mGraph.lock(); }

    std::int64_t TextSize = 12;
    bool Visible = true;
    PlotColor TextColor = 0x000000;
    QString Text;
    double x = 0;
    double y = 0;
    // Kept with the label; drawing uses the graph's TextFont.
    QString TextFont = QStringLiteral("Arial");
    std::int64_t HorizontalAlignment = 0;
    std::int64_t VerticalAlignment = 0;

private:
    void SetDefaults();

    std::weak_ptr<Graph> mGraph;
};
