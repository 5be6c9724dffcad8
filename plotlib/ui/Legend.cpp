/*
 * Paints a graph's legend: a framed box inside the plot box with one row per visible trace,
 * showing its name right-aligned next to a sample of its line and marker. The graph is held
 * weakly, and Draw reads the graph's scale, font, traces and BoxDimensions from it, so it must run
 * after Graph::Draw has stored the box, as Graph::Draw itself arranges. The box is sized from the
 * widest name plus padding and a fixed sample length, placed by location, then clamped to the plot
 * box; rows that will not fit end in an ellipsis.
 */
#include "plotlib/ui/Legend.h"

#include "plotlib/ui/DrawSurface.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include "platform/core/VFailure.h"

#include <algorithm>
#include <cmath>

Legend::Legend(const std::shared_ptr<Graph> &graph) : mGraph(graph)
{
    SetDefaults();
}

Legend::Legend(const std::shared_ptr<Graph> &graph, std::int64_t location) : mGraph(graph)
{
    setLocation(location);
    SetDefaults();
}

void Legend::SetDefaults()
{
    BoxColor = 0xFFFFFF;
    BoxFrameColor = 0x000000;
    TextColor = 0x000000;
}

void Legend::setLocation(std::int64_t location)
{
    // Values outside 0 through 7, negatives included, are stored as 0, the top-right placement.
    mLocation = (location >= 0 && location <= 7) ? location : 0;
}

float Legend::ScalingFactor() const
{
    auto g = mGraph.lock();
    // Unlike Draw, which quietly does nothing, this throws VFailure of kind NilObject once the
    // graph has gone.
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "legend without a graph");
    return g->ScalingFactor();
}

void Legend::Draw(DrawSurface *g) const
{
    auto graph = mGraph.lock();
    if (!Visible || !g || !graph)
        return;
    const double s = graph->ScalingFactor();
    g->setFontName(graph->TextFont);
    g->setTextSize(static_cast<float>(TextSize * s));
    g->setPenWidth(s);
    g->setPenHeight(s);

    // Padding p and sample length L scale with the graph; at s 1 with a widest name of 60, w = 3 *
    // 5 + 60 + 36 = 111.
    const std::int64_t p = static_cast<std::int64_t>(std::trunc(5 * s));
    const std::int64_t L = static_cast<std::int64_t>(std::trunc(36 * s));
    std::int64_t T = 0;
    // The name column uses the widest name among all traces, hidden ones included.
    for (const auto &t : graph->Traces())
        if (t)
            T = std::max(T, static_cast<std::int64_t>(std::trunc(g->textWidth(t->DisplayName))));
    std::int64_t w = 3 * p + T + L;
    // Row height is the height of "Gg" wrapped at the box width, which the surface never lets fall
    // below one line.
    const std::int64_t r = static_cast<std::int64_t>(std::trunc(g->textHeight(QStringLiteral("Gg"), double(w))));
    std::vector<std::shared_ptr<Trace>> rows;
    for (const auto &t : graph->Traces())
        if (t && t->Visible)
            rows.push_back(t);
    const std::int64_t n = static_cast<std::int64_t>(rows.size());
    std::int64_t h = n * r + 2 * p;

    const auto &bd = graph->BoxDimensions;
    // Entries missing from BoxDimensions count as 0.
    const std::int64_t bx = bd.size() > 0 ? bd[0] : 0, by = bd.size() > 1 ? bd[1] : 0;
    const std::int64_t bw = bd.size() > 2 ? bd[2] : 0, bh = bd.size() > 3 ? bd[3] : 0;
    std::int64_t x = 0, y = 0;
    switch (mLocation) {
    case 1: x = bx + p; y = by + p; break;
    case 2: x = bx + bw - w - p; y = by + bh - p - h; break;
    case 3: x = bx + p; y = by + bh - p - h; break;
    case 4: x = bx + bw / 2 - w / 2; y = by + p; break;
    case 5: x = bx + bw / 2 - w / 2; y = by + bh - h - p; break;
    case 6: x = bx + bw - w - p; y = by + bh / 2 - h / 2; break;
    case 7: x = bx + p; y = by + bh / 2 - h / 2; break;
    default: x = bx + bw - w - p; y = by + p; break;
    }
    // Position is already fixed from the unclamped size; only the drawn size is limited to the
    // plot box less padding on both sides.
    w = std::min(w, bw - 2 * p);
    h = std::min(h, bh - 2 * p);

    g->setColor(BoxColor);
    g->fillRect(double(x), double(y), double(w), double(h));
    g->setColor(BoxFrameColor);
    g->drawRect(double(x), double(y), double(w), double(h));

    for (std::int64_t k = 0; k < n; ++k) {
        const auto &t = rows[static_cast<std::size_t>(k)];
        const std::int64_t tx = x + p;
        const std::int64_t ty = y + (k + 1) * r;
        g->setColor(TextColor);
        const double nameWidth = g->textWidth(t->DisplayName);
        // A row whose successor's baseline would pass the bottom padding gets "..." instead,
        // unless it is the last row; with h 50, r 15, p 5 the third row's test, y + 60 > y + 45,
        // triggers it.
        if (k != n - 1 && y + (k + 2) * r > y + h - p) {
            g->drawText(QStringLiteral("..."), double(tx + T) - nameWidth, double(ty), double(w), true);
            break;
        }
        g->drawText(t->DisplayName, double(tx + T) - nameWidth, double(ty), double(w), true);
        g->setColor(t->LineColor);
        g->setPenWidth(t->LineWidth * s);
        g->setPenHeight(t->LineWidth * s);
        // The sample starts p right of the name column, half a row above the baseline, with the
        // marker at its middle.
        const std::int64_t sx = tx + T + p;
        const std::int64_t sy = ty - r / 2;
        t->DrawMarker(g, sx + L / 2, sy);
        t->DrawLine(g, sx, sy, sx + L, sy);
    }
}
