#pragma once

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace sandrill {

// Pixels that trace `trace` of graph 0 paints inside the graph's plot box
// strictly between the depths yFrom and yTo (values as plotted, minus the
// depth), two pixels kept clear of each end for the pen and the smoothing:
// the figure is painted with the trace and without it, and the pixels that
// differ are counted. A line broken between two rows paints none there.
inline int inkBetween(Figure *figure, int trace, double yFrom, double yTo)
{
    const int w = figure->width(), h = figure->height();
    auto paint = [&] {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        figure->DrawToPainter(p, w, h, false);
        return img;
    };
    const auto g = figure->Graph(0);
    const auto t = g->Trace(trace);
    const QImage with = paint();
    t->Visible = false;
    const QImage without = paint();
    t->Visible = true;

    const auto a = g->Value2PixelY(yFrom), b = g->Value2PixelY(yTo);
    const int top = static_cast<int>(std::min(a, b)) + 3, bottom = static_cast<int>(std::max(a, b)) - 3;
    const int left = static_cast<int>(g->Left() + g->MarginLeft()) + 1;
    const int right = static_cast<int>(g->Left() + g->Width() - g->MarginRight()) - 2;
    int n = 0;
    for (int y = std::max(top, 0); y <= std::min(bottom, h - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, w - 1); ++x)
            n += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
    return n;
}

} // namespace sandrill
