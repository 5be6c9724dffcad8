/*
 * Draws a text label at a data position of a graph it holds weakly. The anchor is mapped to pixels
 * and the text is measured on the surface. The text is then shifted by the alignment codes before
 * it is drawn.
 */
#include "plotlib/ui/TextLabel.h"

#include "plotlib/ui/DrawSurface.h"
#include "plotlib/ui/Graph.h"

#include "platform/core/VFailure.h"

#include <cmath>

TextLabel::TextLabel(const std::shared_ptr<Graph> &graph) : mGraph(graph)
{
    SetDefaults();
}

TextLabel::TextLabel(const std::shared_ptr<Graph> &graph, const QString &text, double px, double py)
    : Text(text), x(px), y(py), mGraph(graph)
{
    SetDefaults();
}

void TextLabel::SetDefaults()
{
    TextColor = 0x000000;
    TextFont = QStringLiteral("Arial");
    TextSize = 12;
}

float TextLabel::ScalingFactor() const
{
    // Draw quietly skips a label whose graph has gone, but this throws.
    auto g = mGraph.lock();
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "text label without a graph");
    return g->ScalingFactor();
}

void TextLabel::Draw(DrawSurface *g) const
{
    auto graph = mGraph.lock();
    if (!Visible || !g || !graph)
        return;
    // The font size follows the graph's scale factor: TextSize 12 at factor 2 gives 24-pixel text.
    const double s = graph->ScalingFactor();
    g->setFontName(graph->TextFont);
    g->setTextSize(TextSize * s);
    g->setColor(TextColor);
    const std::int64_t px = graph->Value2PixelX(x);
    const std::int64_t py = graph->Value2PixelY(y);
    // An anchor that maps to no defined pixel draws nothing.
    if (!PlotConst::pixelDefined(px) || !PlotConst::pixelDefined(py))
        return;
    const std::int64_t w = static_cast<std::int64_t>(std::trunc(g->textWidth(Text)));
    // The height is measured at a wrap width one pixel beyond the text's own width.
    const std::int64_t h = static_cast<std::int64_t>(std::trunc(g->textHeight(Text, double(w + 1))));
    std::int64_t dx = 0, dy = 0;
    // With w = 41 and centring, dx = trunc(-20.5) = -20. With VerticalAlignment 1 and h = 15, dy =
    // trunc(7.5) = 7.
    if (HorizontalAlignment == 1)
        dx = static_cast<std::int64_t>(std::trunc(-w * 0.5));
    else if (HorizontalAlignment == 2)
        dx = -w;
    if (VerticalAlignment == 1)
        dy = static_cast<std::int64_t>(std::trunc(h * 0.5));
    else if (VerticalAlignment == 2)
        dy = h;
    g->drawText(Text, double(px + dx), double(py + dy));
}
