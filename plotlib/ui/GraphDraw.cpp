// Graph::Draw: the layout of the margins and the painting of one graph.
#include "plotlib/ui/Graph.h"

#include "plotlib/ui/DrawSurface.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include <cmath>

namespace {

// Non-finite input (NaN or infinite) gives 0 instead of an undefined conversion; other values lose
// their fraction toward zero, so 2.9 gives 2 and -2.9 gives -2.
std::int64_t trunc64(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int64_t>(std::trunc(v));
}

// Where a tick label lies along its axis, in pixels; none for a label that is
// not drawn or is empty.
struct LabelSpan
{
    // Extent along the axis in pixels: for an X label its left and right edges, for a Y label half
    // an ascent either side of the tick.
    double lo = 0, hi = 0;
    // An absent span is never kept and never blocks another; decade marks which pass of
    // labelsThatFit considers it.
    bool present = false;
    bool decade = false;
};

// The ticks of a log axis crowd toward each decade's end, so their labels
// would run together on a narrow plot: a label that would come within `gap`
// of one already kept is left out. Decade labels are kept first, so the ends
// of the scale keep theirs; the others follow in order.
std::vector<bool> labelsThatFit(const std::vector<LabelSpan> &spans, double gap)
{
    std::vector<bool> kept(spans.size(), false);
    std::vector<std::size_t> placed;
    // Accepted indices build up across both passes, so labels from the second pass are tested
    // against the first pass's as well.
    auto place = [&](bool decades) {
        for (std::size_t i = 0; i < spans.size(); ++i) {
            const LabelSpan &s = spans[i];
            if (!s.present || s.decade != decades)
                continue;
            bool clear = true;
            for (std::size_t k : placed)
                if (s.lo < spans[k].hi + gap && spans[k].lo < s.hi + gap) {
                    clear = false;
                    break;
                }
            if (clear) {
                kept[i] = true;
                placed.push_back(i);
            }
        }
    };
    // Decade labels must be placed first so ordinary labels give way to them, never the reverse.
    place(true);
    place(false);
    return kept;
}

} // namespace

void Graph::Draw(DrawSurface *g)
{
    if (!g)
        return;
    const double sf = ScalingFactor();
    // Under the Corvinth behaviour the box is filled before the title is drawn; whichever comes
    // later covers the other where they overlap.
    const bool boxBeforeTitle = mFigure && mFigure->behaviour() == Figure::Behaviour::Corvinth;

    // Layout.
    g->setFontName(TextFont);
    g->setPenWidth(sf);
    g->setPenHeight(sf);
    // Base margin on every side, 20 pixels scaled, so sf 1.5 gives 30; each text element present
    // below adds its height to the margin on its side.
    const std::int64_t b = trunc64(sf * 20);
    mMarginLeft = mMarginTop = mMarginRight = mMarginBottom = b;

    g->setTextSize(static_cast<float>(TitleSize * sf));
    // The title adds its ascent and a 10-pixel gap; at sf 1 with ascent 14 the top margin becomes
    // 20 + 14 + 10 = 44.
    if (!Title.isEmpty())
        mMarginTop = trunc64(g->textAscent() + mMarginTop + 10 * sf);
    g->setTextSize(static_cast<float>(AxisLabelSize * sf));
    if (!XLabel.isEmpty())
        mMarginBottom = trunc64(g->textAscent() + mMarginBottom + 10 * sf);
    if (!YLabel.isEmpty())
        mMarginLeft = trunc64(g->textAscent() + mMarginLeft + 10 * sf);
    g->setTextSize(static_cast<float>(TickLabelSize * sf));
    // X tick labels reserve space only when there are at least two: one line's ascent plus 3
    // pixels under the box.
    if (XTickLabel.size() >= 2)
        mMarginBottom = trunc64(g->textAscent() + mMarginBottom + 3 * sf);
    // The left margin takes the widest Y tick label, truncated, plus 4 pixels, the same 4 that
    // separates right-aligned labels from the box when they are drawn.
    if (YTickLabel.size() >= 2) {
        std::int64_t w = 0;
        for (const QString &label : YTickLabel) {
            const double lw = g->textWidth(label);
            if (lw > w)
                w = trunc64(lw);
        }
        mMarginLeft = trunc64(double(w + mMarginLeft) + 4 * sf);
    }

    // W and H are one less than the box's pixel size, so R and B are its last column and row;
    // mWidth 400 with margins 60 and 20 gives W 319, a box 320 wide from L to R.
    const double L = double(mLeft + mMarginLeft);
    const double T = double(mTop + mMarginTop);
    const double W = double(mWidth - mMarginLeft - mMarginRight - 1);
    const double H = double(mHeight - mMarginTop - mMarginBottom - 1);
    const double B = T + H;
    const double R = L + W;

    // 1. selection frame of the whole graph
    if (GraphSelected) {
        g->setColor(SelectColor);
        // The pen is thickened only for this frame and set back to sf, since every later stroke
        // assumes it.
        g->setPenWidth(3 * sf);
        g->setPenHeight(3 * sf);
        g->drawRect(double(mLeft), double(mTop), double(mWidth), double(mHeight));
        g->setPenWidth(sf);
        g->setPenHeight(sf);
    }

    auto drawTitle = [&] {
        g->setColor(TextColor);
        if (!Title.isEmpty()) {
            g->setTextSize(static_cast<float>(TitleSize * sf));
            // The baseline sits a fixed 10 pixels above the box; on a printed
            // page, drawn at several times the screen's scale, the gap grows
            // with the scale so the title stays clear of the box.
            const double gap = mFigure && mFigure->drawingPrintedPage() ? 10 * sf : 10;
            g->drawText(Title, mLeft + 0.5 * mWidth - 0.5 * g->textWidth(Title), double(mTop + mMarginTop) - gap);
        }
    };
    auto fillBox = [&] {
        if (Box) {
            g->setColor(BoxColor);
            g->fillRect(L, T, W + 1, H + 1);
        }
        // BoxDimensions is stored whether or not the box is filled, because Legend::Draw reads it
        // to place itself inside the plot box.
        BoxDimensions = {static_cast<std::int64_t>(L), static_cast<std::int64_t>(T),
                         static_cast<std::int64_t>(W + 1), static_cast<std::int64_t>(H + 1)};
    };
    if (boxBeforeTitle) {
        fillBox();
        drawTitle();
    } else {
        drawTitle();
        fillBox();
    }

    // grids
    if (Grid) {
        g->setColor(MinorGridColor);
        if (MinorGrid) {
            // Minor grid lines are drawn only on axes of scale type 0, and only for ticks whose
            // pixel is defined.
            if (mXScaleType == 0)
                for (double v : XMinorTick) {
                    const std::int64_t px = Value2PixelX(v);
                    if (PlotConst::pixelDefined(px))
                        g->drawLine(double(px), B, double(px), T);
                }
            if (mYScaleType == 0)
                for (double v : YMinorTick) {
                    const std::int64_t py = Value2PixelY(v);
                    if (PlotConst::pixelDefined(py))
                        g->drawLine(L, double(py), R, double(py));
                }
        }
        g->setColor(GridColor);
        // Major lines skip ticks lying exactly on the axis ends, where the frame runs instead.
        for (double v : mXTick)
            if (mMinX < v && v < mMaxX) {
                const std::int64_t px = Value2PixelX(v);
                if (PlotConst::pixelDefined(px))
                    g->drawLine(double(px), B, double(px), T);
            }
        for (double v : mYTick)
            if (mMinY < v && v < mMaxY) {
                const std::int64_t py = Value2PixelY(v);
                if (PlotConst::pixelDefined(py))
                    g->drawLine(L, double(py), R, double(py));
            }
    }

    // frame
    if (BoxSelected) {
        g->setColor(SelectColor);
        g->setPenWidth(3 * sf);
        g->setPenHeight(3 * sf);
        g->drawRect(L, T, W + 1, H + 1);
        g->setPenWidth(sf);
        g->setPenHeight(sf);
    } else if (BoxFrame) {
        g->setColor(BoxFrameColor);
        g->drawRect(L, T, W + 1, H + 1);
    }

    // ticks and tick labels
    g->setColor(BoxFrameColor);
    g->setTextSize(static_cast<float>(TickLabelSize * sf));
    // This ascent sets both the height of the Y label spans and the baseline of the X labels below
    // the box.
    const double ascent = g->textAscent();
    // Which labels a log axis has room for (a linear axis draws all of them).
    std::vector<LabelSpan> xSpans(mXTick.size()), ySpans(mYTick.size());
    // A span is measured only for a tick in range, with a defined pixel and a non-empty label;
    // every other entry stays absent, including ticks beyond the end of XTickLabel.
    for (std::size_t i = 0; i < mXTick.size() && i < XTickLabel.size(); ++i) {
        const double v = mXTick[i];
        const std::int64_t px = Value2PixelX(v);
        if (mMinX <= v && v <= mMaxX && PlotConst::pixelDefined(px) && !XTickLabel[i].isEmpty()) {
            const double w = g->textWidth(XTickLabel[i]);
            xSpans[i] = {double(px) - 0.5 * w, double(px) + 0.5 * w, true, IsDecadeBoundary(v)};
        }
    }
    for (std::size_t j = 0; j < mYTick.size() && j < YTickLabel.size(); ++j) {
        const double v = mYTick[j];
        const std::int64_t py = Value2PixelY(v);
        if (mMinY <= v && v <= mMaxY && PlotConst::pixelDefined(py) && !YTickLabel[j].isEmpty())
            ySpans[j] = {double(py) - 0.5 * ascent, double(py) + 0.5 * ascent, true, IsDecadeBoundary(v)};
    }
    // On scale type 1, X labels must be one space's width apart and Y labels a quarter ascent
    // apart; other scales keep every label.
    const std::vector<bool> xKept = mXScaleType == 1 ? labelsThatFit(xSpans, g->textWidth(QStringLiteral(" ")))
                                                     : std::vector<bool>(xSpans.size(), true);
    const std::vector<bool> yKept = mYScaleType == 1 ? labelsThatFit(ySpans, 0.25 * ascent)
                                                     : std::vector<bool>(ySpans.size(), true);
    for (std::size_t i = 0; i < mXTick.size(); ++i) {
        const double v = mXTick[i];
        if (!(mMinX <= v && v <= mMaxX))
            continue;
        const std::int64_t pxi = Value2PixelX(v);
        if (!PlotConst::pixelDefined(pxi))
            continue;
        const double px = double(pxi);
        // Tick marks go only on inner ticks, on both the bottom and top edges, while labels also
        // appear at the ends because the range test above is inclusive.
        if (mMinX < v && v < mMaxX) {
            g->setColor(BoxFrameColor);
            g->drawLine(px, B, px, B - 5);
            g->drawLine(px, T, px, T + 5);
        }
        if (i < XTickLabel.size() && (xKept[i] || XTickLabel[i].isEmpty())) {
            g->setColor(TextColor);
            // Centred under the tick, with its baseline one ascent plus 3 scaled pixels below B.
            g->drawText(XTickLabel[i], px - 0.5 * g->textWidth(XTickLabel[i]), B + ascent + 3 * sf);
        }
    }
    for (std::size_t j = 0; j < mYTick.size(); ++j) {
        const double v = mYTick[j];
        if (!(mMinY <= v && v <= mMaxY))
            continue;
        const std::int64_t pyi = Value2PixelY(v);
        if (!PlotConst::pixelDefined(pyi))
            continue;
        const double py = double(pyi);
        if (mMinY < v && v < mMaxY) {
            g->setColor(BoxFrameColor);
            // Marks reach 5 scaled pixels in from both the left and right edges.
            g->drawLine(L, py, L + 5 * sf, py);
            g->drawLine(R, py, R - 5 * sf, py);
        }
        if (j < YTickLabel.size() && (yKept[j] || YTickLabel[j].isEmpty())) {
            g->setColor(TextColor);
            // Right-aligned 4 scaled pixels left of the box; the baseline half an ascent below the
            // tick centres the ascent on it.
            g->drawText(YTickLabel[j], L - g->textWidth(YTickLabel[j]) - 4 * sf, py + 0.5 * ascent);
        }
    }

    // axis labels
    g->setColor(TextColor);
    g->setTextSize(static_cast<float>(AxisLabelSize * sf));
    // Centred under the box, with its baseline b above the graph's bottom edge, inside the margin
    // reserved for it.
    if (!XLabel.isEmpty())
        g->drawText(XLabel, L + 0.5 * W - 0.5 * g->textWidth(XLabel), double(mTop + mHeight - b));
    if (!YLabel.isEmpty()) {
        const double a = g->textAscent();
        // A quarter turn of -pi/2 makes it read upward; it is centred on the box's vertical
        // middle, B - 0.5 * H, and half an ascent right of the base margin.
        g->drawRotatedText(YLabel, TextFont, static_cast<float>(AxisLabelSize * sf), -1.5707963268, TextColor,
                           double(mLeft + b) + 0.5 * a, B - 0.5 * H);
    }

    // traces, legend, text labels
    for (const auto &t : mTraces)
        if (t)
            t->Draw(g);
    // Traces, legend and text labels come last, each over what came before; the legend relies on
    // the BoxDimensions stored above during this same call.
    if (mLegend)
        mLegend->Draw(g);
    for (const auto &label : mTextLabels)
        if (label)
            label->Draw(g);
}
