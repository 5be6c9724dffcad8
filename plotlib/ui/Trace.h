#pragma once

#include "plotlib/core/PlotTypes.h"
#include "plotlib/core/TraceValues.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Graph;
class DrawSurface;

// One data series of a Graph: its own x and y values (a copy, or values
// shared with another holder until either changes them) and how it looks.
// Graphs create traces (Graph::Plot, Graph::PlotValues, Graph::StemPlot);
// the windows then set the public style fields directly.
//
// LineStyle: 0 solid, 1 dotted, 2 dash-dot, 3 dashed, 4 none.
// MarkerStyle: 0 point, 1 circle, 2 x, 3 plus, 4 star, 5 square, 6 diamond,
// 7 triangle, 8 none.
class Trace
{
public:
    enum LineStyles : std::int64_t { Solid = 0, Dotted = 1, DashDot = 2, Dashed = 3, NoLine = 4 };
    enum MarkerStyles : std::int64_t {
        Point = 0, Circle = 1, XMark = 2, Plus = 3, Star = 4, Square = 5, Diamond = 6,
        Triangle = 7, NoMarker = 8
    };

    // Copies x and y and reads the style string ("r o n", "b -- 2", ...).
    // Lengths are not compared here; Graph::Plot does that.
    Trace(const std::shared_ptr<Graph> &graph, const std::vector<double> &x,
          const std::vector<double> &y, const QString &style);
    // Empty trace: solid black line of width 1, no marker.
    explicit Trace(const std::shared_ptr<Graph> &graph);

    TraceValues x;
    TraceValues y;
    PlotColor LineColor = 0x000000;
    std::int64_t LineStyle = Solid;
    std::int64_t MarkerStyle = NoMarker;
    std::int64_t LineWidth = 1;
    std::int64_t MarkerSize = 7;
    bool Selected = false;
    QString DisplayName;
    bool MarkerSolid = false;
    bool Stem = false;
    bool Visible = true;

    // The owning graph (none once the graph is gone).
    std::shared_ptr<Graph> graph() const { return mGraph.lock(); }
    // The owning graph's scale factor; throws VFailure without a graph.
    float ScalingFactor() const;

    // Hit test at pixel (px, py): true when the pointer is on a point (index
    // = that point's position in x/y), a segment or a stem (index = -1).
    // index is left alone for a trace without values.
    bool Contains(double px, double py, std::int64_t &index) const;

    // Drawing (the current colour and pen of g are used by the three helpers).
    void Draw(DrawSurface *g) const;
    void DrawMarker(DrawSurface *g, std::int64_t px, std::int64_t py) const;
    void DrawLine(DrawSurface *g, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                  std::int64_t y2) const;
    void DrawStem(DrawSurface *g, std::int64_t px, std::int64_t y0, std::int64_t y1) const;

    // Style string readers (tokens separated by blanks, case ignored).
    static std::int64_t GetLineStyle(const QString &style);
    static std::int64_t GetMarkerStyle(const QString &style);
    static std::int64_t GetLineWidth(const QString &style);
    static PlotColor GetColor(const QString &style);

    // Pixel-level tests used by Contains.
    bool LineContains(double px, double py, double x1, double y1, double x2, double y2) const;
    bool MarkerContains(double px, double py, double mx, double my) const;

    // Clips the segment from the outside end (x1, y1) towards (x2, y2) to the
    // graph's limits; false when it does not meet them.
    bool FindEdgePoint(double x1, double y1, double x2, double y2, double &xe, double &ye) const;

private:
    friend class Graph;
    struct HitCache;
    void buildHitCache(const Graph &g) const;
    bool drawDecimated(DrawSurface *g, const Graph &graph) const;
    bool drawMonotone(DrawSurface *g, const Graph &graph) const;
    int containsMonotone(const Graph &g, double px, double py, std::int64_t &index) const;
    // +1 when the values never decrease, -1 when they never increase, 0
    // otherwise or with a NaN among them; kept with the values.
    int order(bool xAxis) const;

    std::weak_ptr<Graph> mGraph;
    mutable std::shared_ptr<HitCache> mHitCache;
};
