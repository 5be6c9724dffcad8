#include "plotlib/ui/Trace.h"

#include "plotlib/ui/DrawSurface.h"
#include "plotlib/ui/Graph.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

// Above this many points the drawing merges runs of segments that lie on one
// pixel row or column and skips markers on pixels that already have one.
constexpr std::int64_t kDenseTrace = 4096;

QStringList tokens(const QString &style)
{
    QStringList parts = style.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    for (QString &p : parts)
        p = p.trimmed().toLower();
    return parts;
}

std::int64_t truncHalf(double penWidth)
{
    // Trunc(pen width) \ 2
    return static_cast<std::int64_t>(std::trunc(penWidth)) / 2;
}

double roundHalfAway(double v)
{
    return std::round(v);
}

} // namespace

// Pixel positions of the trace with repeated pixels dropped, kept until the
// values, the layout or the limits change.
struct Trace::HitCache
{
    std::uint64_t xVersion = 0, yVersion = 0;
    std::int64_t n = -1;
    std::vector<double> key;
    std::vector<std::int32_t> X, Y;
    std::vector<std::int64_t> idx;
    int yOrder = 0; // +1 non-decreasing, -1 non-increasing, 0 neither
    int xOrder = 0;
};

Trace::Trace(const std::shared_ptr<Graph> &graph, const std::vector<double> &xs,
             const std::vector<double> &ys, const QString &style)
    : x(xs), y(ys), mGraph(graph)
{
    LineStyle = GetLineStyle(style);
    MarkerStyle = GetMarkerStyle(style);
    LineWidth = GetLineWidth(style);
    LineColor = GetColor(style);
}

Trace::Trace(const std::shared_ptr<Graph> &graph) : mGraph(graph) {}

float Trace::ScalingFactor() const
{
    auto g = mGraph.lock();
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "trace without a graph");
    return g->ScalingFactor();
}

// ------------------------------------------------------------ style string

std::int64_t Trace::GetLineStyle(const QString &style)
{
    for (const QString &t : tokens(style)) {
        if (t == QLatin1String("-") || t == QLatin1String("solid"))
            return Solid;
        if (t == QLatin1String(":") || t == QLatin1String("dotted"))
            return Dotted;
        if (t == QLatin1String("-.") || t == QLatin1String("dashdot"))
            return DashDot;
        if (t == QLatin1String("--") || t == QLatin1String("dashed"))
            return Dashed;
        if (t == QLatin1String("n") || t == QLatin1String("none"))
            return NoLine;
    }
    return Solid;
}

std::int64_t Trace::GetMarkerStyle(const QString &style)
{
    for (const QString &t : tokens(style)) {
        if (t == QLatin1String(".") || t == QLatin1String("point"))
            return Point;
        if (t == QLatin1String("o") || t == QLatin1String("circle"))
            return Circle;
        if (t == QLatin1String("x"))
            return XMark;
        if (t == QLatin1String("+") || t == QLatin1String("plus"))
            return Plus;
        if (t == QLatin1String("*") || t == QLatin1String("star"))
            return Star;
        if (t == QLatin1String("s") || t == QLatin1String("square"))
            return Square;
        if (t == QLatin1String("d") || t == QLatin1String("diamond"))
            return Diamond;
        if (t == QLatin1String("t") || t == QLatin1String("triangle"))
            return Triangle;
    }
    return NoMarker;
}

std::int64_t Trace::GetLineWidth(const QString &style)
{
    for (const QString &t : tokens(style)) {
        const double v = NumberText::val(t);
        if (v > 0) {
            // A width beyond any screen is taken as the largest sensible one.
            return static_cast<std::int64_t>(std::trunc(std::min(v, 10000.0)));
        }
    }
    return 1;
}

PlotColor Trace::GetColor(const QString &style)
{
    for (const QString &t : tokens(style)) {
        if (t == QLatin1String("b") || t == QLatin1String("blue"))
            return 0x0000FF;
        if (t == QLatin1String("g") || t == QLatin1String("green"))
            return 0x00CC00;
        if (t == QLatin1String("r") || t == QLatin1String("red"))
            return 0xFF0000;
        if (t == QLatin1String("c") || t == QLatin1String("cyan"))
            return 0x00CCCC;
        if (t == QLatin1String("m") || t == QLatin1String("magenta"))
            return 0xFF00FF;
        if (t == QLatin1String("y") || t == QLatin1String("yellow"))
            return 0xDDDD00;
    }
    return 0x000000;
}

// --------------------------------------------------------------- hit test

bool Trace::MarkerContains(double px, double py, double mx, double my) const
{
    const std::int64_t t = MarkerStyle == NoMarker ? 3 : std::max<std::int64_t>(3, MarkerSize / 2);
    return std::abs(mx - px) <= t && std::abs(my - py) <= t;
}

bool Trace::LineContains(double px, double py, double x1, double y1, double x2, double y2) const
{
    const double len = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    const double d = std::abs((y1 - py) * (x2 - x1) - (x1 - px) * (y2 - y1)) / len;
    if (d >= 3)
        return false;
    const double e1 = std::sqrt((x1 - px) * (x1 - px) + (y1 - py) * (y1 - py));
    const double e2 = std::sqrt((x2 - px) * (x2 - px) + (y2 - py) * (y2 - py));
    return e1 <= len + 3 && e2 <= len + 3;
}

void Trace::buildHitCache(const Graph &g) const
{
    std::vector<double> key{double(g.Left()), double(g.Top()), double(g.Width()), double(g.Height()),
                            double(g.MarginLeft()), double(g.MarginTop()), double(g.MarginRight()),
                            double(g.MarginBottom()), g.MinX(), g.MaxX(), g.MinY(), g.MaxY(),
                            double(g.XScaleType()), double(g.YScaleType())};
    const std::int64_t n = x.size();
    if (mHitCache && mHitCache->n == n && mHitCache->xVersion == x.version()
        && mHitCache->yVersion == y.version() && mHitCache->key.size() == key.size()
        && std::equal(key.begin(), key.end(), mHitCache->key.begin(),
                      [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }))
        return;

    auto c = std::make_shared<HitCache>();
    c->xVersion = x.version();
    c->yVersion = y.version();
    c->n = n;
    c->key = std::move(key);
    const Graph::AxisMap mx = g.xMap(), my = g.yMap();
    const double *xs = x.data();
    const double *ys = y.data();
    if (y.size() < n)
        throw VFailure::outOfBounds(y.size(), n - 1);
    bool up = true, down = true, right = true, left = true;
    for (std::int64_t i = 0; i < n; ++i) {
        const auto X = static_cast<std::int32_t>(mx(xs[i]));
        const auto Y = static_cast<std::int32_t>(my(ys[i]));
        if (!c->X.empty()) {
            const std::int32_t lx = c->X.back(), ly = c->Y.back();
            if (X == lx && Y == ly)
                continue;
            up = up && Y >= ly;
            down = down && Y <= ly;
            right = right && X >= lx;
            left = left && X <= lx;
        }
        c->X.push_back(X);
        c->Y.push_back(Y);
        c->idx.push_back(i);
    }
    c->yOrder = up ? 1 : (down ? -1 : 0);
    c->xOrder = right ? 1 : (left ? -1 : 0);
    mHitCache = c;
}

namespace {

// Kept positions k with lo <= order * v[k] <= hi (v sorted by order).
std::pair<std::int64_t, std::int64_t> window(const std::vector<std::int32_t> &v, int order, double lo,
                                             double hi)
{
    auto key = [&](std::int64_t k) { return order * static_cast<double>(v[static_cast<std::size_t>(k)]); };
    std::int64_t a = 0, b = static_cast<std::int64_t>(v.size());
    while (a < b) { // first k with key >= lo
        const std::int64_t m = (a + b) / 2;
        if (key(m) < lo)
            a = m + 1;
        else
            b = m;
    }
    const std::int64_t first = a;
    a = first;
    b = static_cast<std::int64_t>(v.size());
    while (a < b) { // first k with key > hi
        const std::int64_t m = (a + b) / 2;
        if (key(m) <= hi)
            a = m + 1;
        else
            b = m;
    }
    return {first, a - 1};
}

} // namespace

bool Trace::Contains(double px, double py, std::int64_t &index) const
{
    if (x.empty())
        return false;
    auto g = mGraph.lock();
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "trace without a graph");
    if (x.size() > kDenseTrace && !Stem) {
        const int r = containsMonotone(*g, px, py, index);
        if (r >= 0)
            return r == 1;
    }
    buildHitCache(*g);
    const HitCache &c = *mHitCache;
    index = -1;
    const std::int64_t n = static_cast<std::int64_t>(c.X.size());
    auto X = [&](std::int64_t k) { return static_cast<double>(c.X[static_cast<std::size_t>(k)]); };
    auto Y = [&](std::int64_t k) { return static_cast<double>(c.Y[static_cast<std::size_t>(k)]); };
    auto segmentUsable = [&](std::int64_t k) {
        return PlotConst::pixelDefined(c.X[k]) && PlotConst::pixelDefined(c.Y[k])
               && PlotConst::pixelDefined(c.X[k + 1]) && PlotConst::pixelDefined(c.Y[k + 1]);
    };
    const bool lines = LineStyle != NoLine && x.size() >= 2;

    // Points are found by binary search where the kept pixels run one way
    // along an axis (depth tracks, time series); otherwise every one is tried.
    std::int64_t lo = 0, hi = n - 1;
    bool stemsLocal = false;
    const double reach = std::max<double>(3, MarkerSize / 2) + 5;
    if (c.yOrder != 0) {
        const auto w = window(c.Y, c.yOrder, c.yOrder * py - reach, c.yOrder * py + reach);
        lo = w.first;
        hi = w.second;
    } else if (c.xOrder != 0) {
        auto w = window(c.X, c.xOrder, c.xOrder * px - reach, c.xOrder * px + reach);
        lo = w.first;
        hi = w.second;
        stemsLocal = true;
    }

    for (std::int64_t k = lo; k <= hi; ++k)
        if (MarkerContains(px, py, X(k), Y(k))) {
            index = c.idx[static_cast<std::size_t>(k)];
            return true;
        }
    if (lines)
        for (std::int64_t k = std::max<std::int64_t>(lo - 1, 0); k <= std::min(hi, n - 2); ++k)
            if (segmentUsable(k) && LineContains(px, py, X(k), Y(k), X(k + 1), Y(k + 1)))
                return true;
    if (Stem) {
        const double base = static_cast<double>(g->Value2PixelY(0));
        const std::int64_t a = (c.yOrder == 0 && stemsLocal) ? lo : 0;
        const std::int64_t b = (c.yOrder == 0 && stemsLocal) ? hi : n - 1;
        if (PlotConst::pixelDefined(static_cast<std::int64_t>(base)))
            for (std::int64_t k = a; k <= b; ++k)
                if (PlotConst::pixelDefined(c.X[k]) && PlotConst::pixelDefined(c.Y[k])
                    && LineContains(px, py, X(k), base, X(k), Y(k)))
                    return true;
    }
    return false;
}

// ---------------------------------------------------------------- drawing

namespace {

struct Limits
{
    double minX, maxX, minY, maxY;
};

// Where the segment from the outside end (x1, y1) towards (x2, y2) meets the
// edge of the limits; false when it does not meet them.
bool edgePoint(const Limits &lim, double x1, double y1, double x2, double y2, double &xe, double &ye)
{
    const double m = (y2 - y1) / (x2 - x1);
    const double b = y1 - m * x1;
    const double minX = lim.minX, maxX = lim.maxX, minY = lim.minY, maxY = lim.maxY;
    double ex, ey;
    auto sideX = [&](double edge) {
        ex = edge;
        ey = m * edge + b;
        if (ey < minY) {
            ey = minY;
            ex = (minY - b) / m;
            if (ex < minX || ex > maxX)
                return false;
        } else if (ey > maxY) {
            ey = maxY;
            ex = (maxY - b) / m;
            if (ex < minX || ex > maxX)
                return false;
        }
        return true;
    };
    auto sideY = [&](double edge) {
        ey = edge;
        ex = (x2 == x1) ? x1 : (edge - b) / m;
        if (ex < minX) {
            ex = minX;
            ey = m * minX + b;
            if (ey < minY || ey > maxY)
                return false;
        } else if (ex > maxX) {
            ex = maxX;
            ey = m * maxX + b;
            if (ey < minY || ey > maxY)
                return false;
        }
        return true;
    };
    if (x1 < minX) {
        if (!sideX(minX))
            return false;
    } else if (x1 > maxX) {
        if (!sideX(maxX))
            return false;
    } else if (y1 < minY) {
        if (!sideY(minY))
            return false;
    } else if (y1 > maxY) {
        if (!sideY(maxY))
            return false;
    } else {
        ex = x1;
        ey = y1;
    }
    const bool inX = std::min(x1, x2) <= ex && ex <= std::max(x1, x2);
    const bool inY = std::min(y1, y2) <= ey && ey <= std::max(y1, y2);
    if (!inX || !inY)
        return false;
    xe = ex;
    ye = ey;
    return true;
}

} // namespace

bool Trace::FindEdgePoint(double x1, double y1, double x2, double y2, double &xe, double &ye) const
{
    auto g = mGraph.lock();
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "trace without a graph");
    return edgePoint({g->MinX(), g->MaxX(), g->MinY(), g->MaxY()}, x1, y1, x2, y2, xe, ye);
}

void Trace::DrawLine(DrawSurface *g, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                     std::int64_t y2) const
{
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "no drawing surface");
    const std::int64_t h = truncHalf(g->penWidth());
    const double ax = double(x1 - h), ay = double(y1 - h), bx = double(x2 - h), by = double(y2 - h);
    if (LineStyle == Solid) {
        g->drawLine(ax, ay, bx, by);
        return;
    }
    if (LineStyle != Dotted && LineStyle != DashDot && LineStyle != Dashed)
        return;
    const double s = ScalingFactor();
    const double L = std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay));
    double P = 0;
    struct Mark { double d0, d1; };
    Mark marks[2];
    int count = 0;
    if (LineStyle == Dotted) {
        P = std::trunc((LineWidth + 6) * s);
        marks[count++] = {0, std::trunc(2 * s)};
    } else if (LineStyle == DashDot) {
        P = std::trunc((LineWidth + 18) * s);
        const double A = std::trunc(8 * s);
        marks[count++] = {0, A};
        marks[count++] = {A + 4, A + 4 + std::trunc(2 * s)};
    } else {
        P = std::trunc((LineWidth + 16) * s);
        marks[count++] = {0, std::trunc(8 * s)};
    }
    // A pattern that cannot be laid (no period, or more marks than any
    // screen holds) is drawn solid.
    const double periods = L / P;
    if (L <= P || !(P > 0) || !std::isfinite(periods) || periods > 100000) {
        g->drawLine(ax, ay, bx, by);
        return;
    }
    const std::int64_t N = static_cast<std::int64_t>(roundHalfAway(periods));
    for (std::int64_t k = 0; k < N; ++k)
        for (int j = 0; j < count; ++j) {
            const double d0 = k * P + marks[j].d0, d1 = k * P + marks[j].d1;
            g->drawLine(roundHalfAway(ax + d0 / L * (bx - ax)), roundHalfAway(ay + d0 / L * (by - ay)),
                        roundHalfAway(ax + d1 / L * (bx - ax)), roundHalfAway(ay + d1 / L * (by - ay)));
        }
}

void Trace::DrawMarker(DrawSurface *g, std::int64_t px, std::int64_t py) const
{
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "no drawing surface");
    const double s = ScalingFactor();
    const std::int64_t ms = MarkerSize;
    const double S = std::trunc(ms * s);
    const double H = std::trunc((ms / 2) * s);
    const double T = std::trunc((ms / 3) * s);
    const double Q = std::trunc(((2 * ms) / 3) * s);
    const bool shifted = MarkerStyle == XMark || MarkerStyle == Plus || MarkerStyle == Star
                         || ((MarkerStyle == Square || MarkerStyle == Diamond || MarkerStyle == Triangle)
                             && !MarkerSolid);
    double x = double(px), y = double(py);
    if (shifted) {
        const std::int64_t h = truncHalf(g->penWidth());
        x -= double(h);
        y -= double(h);
    }
    auto poly = [&](std::vector<QPointF> pts) {
        if (MarkerSolid)
            g->fillPolygon(pts);
        else
            g->drawPolygon(pts);
    };
    switch (MarkerStyle) {
    case Point:
        g->fillOval(x - 1, y - 1, 3 * s, 3 * s);
        break;
    case Circle:
        if (MarkerSolid)
            g->fillOval(x - H, y - H, S, S);
        else
            g->drawOval(x - H, y - H, S, S);
        break;
    case XMark:
    case Star:
        g->drawLine(x - H, y - H, x + H, y + H);
        g->drawLine(x - H, y + H, x + H, y - H);
        if (MarkerStyle == XMark)
            break;
        [[fallthrough]];
    case Plus:
        g->drawLine(x, y - H, x, y + H);
        g->drawLine(x - H, y, x + H, y);
        break;
    case Square:
        poly({{x - H, y - H}, {x - H, y + H}, {x + H, y + H}, {x + H, y - H}});
        break;
    case Diamond:
        poly({{x, y + H}, {x + H, y}, {x, y - H}, {x - H, y}});
        break;
    case Triangle:
        poly({{x, y - Q}, {x + H, y + T}, {x - H, y + T}});
        break;
    default:
        break;
    }
}

void Trace::DrawStem(DrawSurface *g, std::int64_t px, std::int64_t y0, std::int64_t y1) const
{
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "no drawing surface");
    const std::int64_t h = truncHalf(g->penWidth());
    g->drawLine(double(px - h), double(y0 - h), double(px - h), double(y1 - h));
}

namespace {

struct SegmentDrawer
{
    const Trace &trace;
    DrawSurface *g;
    const Graph &graph;
    Graph::AxisMap mx, my;
    double minX, maxX, minY, maxY;

    bool outside(double vx, double vy) const { return vx < minX || vx > maxX || vy < minY || vy > maxY; }

    struct PixelLine { std::int64_t x1, y1, x2, y2; };

    bool line(double ax, double ay, double bx, double by, PixelLine &out) const
    {
        const std::int64_t x1 = mx(ax), y1 = my(ay), x2 = mx(bx), y2 = my(by);
        if (!PlotConst::pixelDefined(x1) || !PlotConst::pixelDefined(y1) || !PlotConst::pixelDefined(x2)
            || !PlotConst::pixelDefined(y2))
            return false;
        out = {x1, y1, x2, y2};
        return true;
    }

    // The segment from the previous point to the current one clipped to the
    // limits, in data values: from (ax, ay) to (bx, by), an end moved to the
    // edge first; false when none is drawn.
    bool clipValues(double xp, double yp, double xi, double yi, double &ax, double &ay, double &bx,
                    double &by) const
    {
        if (!std::isfinite(xp) || !std::isfinite(yp) || !std::isfinite(xi) || !std::isfinite(yi))
            return false;
        if ((xp < minX && xi < minX) || (xp > maxX && xi > maxX) || (yp < minY && yi < minY)
            || (yp > maxY && yi > maxY))
            return false;
        const Limits lim{minX, maxX, minY, maxY};
        const bool prevOut = outside(xp, yp);
        const bool curOut = outside(xi, yi);
        if (prevOut) {
            double ex, ey;
            if (!edgePoint(lim, xp, yp, xi, yi, ex, ey))
                return false;
            xp = ex;
            yp = ey;
        }
        if (curOut) {
            double ex, ey;
            if (!edgePoint(lim, xi, yi, xp, yp, ex, ey))
                return false;
            ax = ex, ay = ey, bx = xp, by = yp;
            return true;
        }
        ax = xp, ay = yp, bx = xi, by = yi;
        return true;
    }

    // The same as a pixel line.
    bool clip(double xp, double yp, double xi, double yi, PixelLine &out) const
    {
        double ax, ay, bx, by;
        return clipValues(xp, yp, xi, yi, ax, ay, bx, by) && line(ax, ay, bx, by, out);
    }

    void segment(double xp, double yp, double xi, double yi) const
    {
        PixelLine l;
        if (clip(xp, yp, xi, yi, l))
            trace.DrawLine(g, l.x1, l.y1, l.x2, l.y2);
    }
};

// Solid lines of one pen handed to the surface in batches, each shifted as
// Trace::DrawLine shifts a solid line.
class LineBatch
{
public:
    LineBatch(DrawSurface *g, std::int64_t shift) : m_g(g), m_shift(double(shift)) { m_lines.reserve(kSize); }
    void add(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
    {
        m_lines.emplace_back(double(x1) - m_shift, double(y1) - m_shift, double(x2) - m_shift,
                             double(y2) - m_shift);
        if (m_lines.size() >= kSize)
            flush();
    }
    void flush()
    {
        if (!m_lines.empty())
            m_g->drawLines(m_lines);
        m_lines.clear();
    }

private:
    static constexpr std::size_t kSize = 4096;
    DrawSurface *m_g;
    double m_shift;
    std::vector<QLineF> m_lines;
};

} // namespace

void Trace::Draw(DrawSurface *g) const
{
    if (!Visible)
        return;
    if (MarkerStyle == NoMarker && LineStyle == NoLine)
        return;
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "no drawing surface");
    auto graph = mGraph.lock();
    if (!graph)
        throw VFailure(VFailure::Kind::NilObject, "trace without a graph");
    const double s = graph->ScalingFactor();
    if (Selected) {
        g->setColor(graph->SelectColor);
        g->setPenWidth((LineWidth + 2) * s);
        g->setPenHeight((LineWidth + 2) * s);
    } else {
        g->setColor(LineColor);
        g->setPenWidth(LineWidth * s);
        g->setPenHeight(LineWidth * s);
    }
    const std::int64_t n = x.size();
    if (y.size() < n)
        throw VFailure::outOfBounds(y.size(), n - 1);
    if (n == 0)
        return;
    if (drawDecimated(g, *graph))
        return;

    SegmentDrawer seg{*this, g, *graph, graph->xMap(), graph->yMap(), graph->MinX(), graph->MaxX(),
                      graph->MinY(), graph->MaxY()};
    const bool markers = MarkerStyle >= Point && MarkerStyle <= Triangle;
    // Dense traces draw one marker per pixel.
    std::vector<bool> marked;
    std::int64_t bx0 = 0, by0 = 0, bw = 0, bh = 0;
    if (markers && n > kDenseTrace) {
        bx0 = graph->Left() + graph->MarginLeft();
        by0 = graph->Top() + graph->MarginTop();
        bw = graph->Width() - graph->MarginLeft() - graph->MarginRight();
        bh = graph->Height() - graph->MarginTop() - graph->MarginBottom();
        if (bw > 0 && bh > 0 && bw * bh < 50000000)
            marked.assign(static_cast<std::size_t>(bw * bh), false);
    }
    const double *xs = x.data();
    const double *ys = y.data();
    std::int64_t pxp = 0, pyp = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const double xi = xs[i], yi = ys[i];
        const std::int64_t pxi = seg.mx(xi), pyi = seg.my(yi);
        if (i > 0 && pxi == pxp && pyi == pyp)
            continue;
        const bool defined = PlotConst::pixelDefined(pxi) && PlotConst::pixelDefined(pyi);
        if (markers && defined && seg.minX <= xi && xi <= seg.maxX && seg.minY <= yi && yi <= seg.maxY) {
            bool draw = true;
            if (!marked.empty()) {
                const std::int64_t cx = pxi - bx0, cy = pyi - by0;
                if (cx >= 0 && cy >= 0 && cx < bw && cy < bh) {
                    auto bit = marked[static_cast<std::size_t>(cy * bw + cx)];
                    draw = !bit;
                    bit = true;
                }
            }
            if (draw)
                DrawMarker(g, pxi, pyi);
        }
        if (Stem && defined && seg.minX <= xi && xi <= seg.maxX && std::isfinite(yi)) {
            double base = 0, top = yi;
            if (!((seg.minY > 0 && seg.minY > top) || (seg.maxY < 0 && top > seg.maxY))) {
                base = std::clamp(base, std::min(seg.minY, seg.maxY), std::max(seg.minY, seg.maxY));
                top = std::clamp(top, std::min(seg.minY, seg.maxY), std::max(seg.minY, seg.maxY));
                const std::int64_t b = seg.my(base), t = seg.my(top);
                if (PlotConst::pixelDefined(b) && PlotConst::pixelDefined(t))
                    DrawStem(g, pxi, b, t);
            }
        }
        if (i > 0 && LineStyle != NoLine)
            seg.segment(xs[i - 1], ys[i - 1], xi, yi);
        pxp = pxi;
        pyp = pyi;
    }
}

// Solid lines without markers or stems over many points: segments that lie
// on one pixel column (or row) are merged into one line from the lowest to
// the highest pixel they reach, and diagonal pixel segments already drawn are
// not drawn again. The pixels covered stay those of the segment-by-segment
// drawing.
bool Trace::drawDecimated(DrawSurface *g, const Graph &graph) const
{
    const std::int64_t n = x.size();
    const bool markers = MarkerStyle >= Point && MarkerStyle <= Triangle;
    if (n <= kDenseTrace || markers || Stem || LineStyle != Solid)
        return false;
    if (drawMonotone(g, graph))
        return true;

    SegmentDrawer seg{*this, g, graph, graph.xMap(), graph.yMap(), graph.MinX(), graph.MaxX(),
                      graph.MinY(), graph.MaxY()};
    enum class Run { None, Column, Row };
    Run run = Run::None;
    std::int64_t fixed = 0, lo = 0, hi = 0;
    auto flush = [&] {
        if (run == Run::Column)
            DrawLine(g, fixed, lo, fixed, hi);
        else if (run == Run::Row)
            DrawLine(g, lo, fixed, hi, fixed);
        run = Run::None;
    };
    std::unordered_set<std::uint64_t> drawn;
    auto pack = [](std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
        return (std::uint64_t(std::uint16_t(a)) << 48) | (std::uint64_t(std::uint16_t(b)) << 32)
               | (std::uint64_t(std::uint16_t(c)) << 16) | std::uint64_t(std::uint16_t(d));
    };

    const double *xs = x.data();
    const double *ys = y.data();
    std::int64_t pxp = seg.mx(xs[0]), pyp = seg.my(ys[0]);
    bool prevIn = xs[0] >= seg.minX && xs[0] <= seg.maxX && ys[0] >= seg.minY && ys[0] <= seg.maxY
                  && PlotConst::pixelDefined(pxp) && PlotConst::pixelDefined(pyp);
    for (std::int64_t i = 1; i < n; ++i) {
        const double xi = xs[i], yi = ys[i];
        const std::int64_t pxi = seg.mx(xi), pyi = seg.my(yi);
        if (pxi == pxp && pyi == pyp)
            continue;
        // Comparisons fail for NaN, so this also keeps out undefined values.
        const bool curIn = xi >= seg.minX && xi <= seg.maxX && yi >= seg.minY && yi <= seg.maxY
                           && PlotConst::pixelDefined(pxi) && PlotConst::pixelDefined(pyi);
        if (prevIn && curIn) {
            if (pxi == pxp) {
                if (run == Run::Column && fixed == pxp) {
                    lo = std::min(lo, pyi);
                    hi = std::max(hi, pyi);
                } else {
                    flush();
                    run = Run::Column;
                    fixed = pxp;
                    lo = std::min(pyp, pyi);
                    hi = std::max(pyp, pyi);
                }
            } else if (pyi == pyp) {
                if (run == Run::Row && fixed == pyp) {
                    lo = std::min(lo, pxi);
                    hi = std::max(hi, pxi);
                } else {
                    flush();
                    run = Run::Row;
                    fixed = pyp;
                    lo = std::min(pxp, pxi);
                    hi = std::max(pxp, pxi);
                }
            } else {
                flush();
                const std::uint64_t key = (pxp < pxi || (pxp == pxi && pyp < pyi)) ? pack(pxp, pyp, pxi, pyi)
                                                                                  : pack(pxi, pyi, pxp, pyp);
                if (drawn.insert(key).second)
                    DrawLine(g, pxp, pyp, pxi, pyi);
            }
        } else {
            seg.segment(xs[i - 1], ys[i - 1], xi, yi);
        }
        pxp = pxi;
        pyp = pyi;
        prevIn = curIn;
    }
    flush();
    return true;
}

int Trace::order(bool xAxis) const
{
    return (xAxis ? x : y).summary().order;
}

// Values that run one way along one axis (depth tracks, time series): the
// points that share a pixel row (or column) are found by binary search and
// blocks beyond a limit are passed over at once. Every segment inside a row
// lies on that row, so the row draws the union of its segments' pixels as a
// few lines: a run of points inside the limits covers its lowest to its
// highest value, a segment from a point inside to one beyond a limit reaches
// that limit, and one between points beyond opposite limits the whole row.
// The values are only compared with the limits; a row converts the few
// values that end its lines to pixels. Each clipping that decides a line is
// the one the point-by-point drawing does, so the pixels are the same. Gaps
// (a point without a value) stay gaps.
bool Trace::drawMonotone(DrawSurface *g, const Graph &graph) const
{
    const std::int64_t n = x.size();
    const int yo = order(false);
    const int xo = yo != 0 ? 0 : order(true);
    const bool rows = yo != 0; // runs along pixel rows (y monotone)
    if (!rows && xo == 0)
        return false;
    const double *xs = x.data();
    const double *ys = y.data();
    const double *run = rows ? ys : xs;   // the monotone values
    const double *other = rows ? xs : ys; // the others
    const bool runLog = rows ? graph.YScaleType() == 1 : graph.XScaleType() == 1;
    const bool otherLog = rows ? graph.XScaleType() == 1 : graph.YScaleType() == 1;
    if (runLog && !(run[0] > 0 && run[n - 1] > 0))
        return false;

    const Graph::AxisMap mx = graph.xMap(), my = graph.yMap();
    const Graph::AxisMap &runMap = rows ? my : mx;
    const Graph::AxisMap &otherMap = rows ? mx : my;
    const double runMin = rows ? graph.MinY() : graph.MinX(), runMax = rows ? graph.MaxY() : graph.MaxX();
    const double otherMin = rows ? graph.MinX() : graph.MinY(), otherMax = rows ? graph.MaxX() : graph.MaxY();
    // On a log axis with a positive lower limit, inside the limits means a
    // value > 0 too.
    const bool plainLimits = !otherLog || otherMin > 0;
    const SegmentDrawer seg{*this, g, graph, mx, my, graph.MinX(), graph.MaxX(), graph.MinY(), graph.MaxY()};
    LineBatch lines(g, truncHalf(g->penWidth()));

    // The line being gathered along one pixel row (column): pixels lo..hi.
    bool open = false;
    std::int64_t spanLine = 0, spanLo = 0, spanHi = 0;
    auto flush = [&] {
        if (!open)
            return;
        if (rows)
            lines.add(spanLo, spanLine, spanHi, spanLine);
        else
            lines.add(spanLine, spanLo, spanLine, spanHi);
        open = false;
    };
    // Lines that overlap make one line; so do lines that end on neighbouring
    // pixels, as long as the pen is at least a pixel wide.
    const std::int64_t reach = g->penWidth() >= 1 ? 1 : 0;
    // A line along pixel row (column) `line` (a single pixel when a == b).
    auto addSpan = [&](std::int64_t line, std::int64_t a, std::int64_t b) {
        const std::int64_t lo = std::min(a, b), hi = std::max(a, b);
        if (open && spanLine == line && lo <= spanHi + reach && hi >= spanLo - reach) {
            spanLo = std::min(spanLo, lo);
            spanHi = std::max(spanHi, hi);
            return;
        }
        flush();
        open = true;
        spanLine = line;
        spanLo = lo;
        spanHi = hi;
    };
    // The segment from point k - 1 to point k, as the point-by-point drawing has it.
    auto step = [&](std::int64_t k) {
        const double xp = xs[k - 1], yp = ys[k - 1], xi = xs[k], yi = ys[k];
        if (mx(xp) == mx(xi) && my(yp) == my(yi))
            return;
        SegmentDrawer::PixelLine l;
        if (!seg.clip(xp, yp, xi, yi, l))
            return;
        if (rows && l.y1 == l.y2)
            addSpan(l.y1, l.x1, l.x2);
        else if (!rows && l.x1 == l.x2)
            addSpan(l.x1, l.y1, l.y2);
        else
            lines.add(l.x1, l.y1, l.x2, l.y2);
    };
    // A point whose segments with its inside neighbours need no clipping.
    auto inside = [&](std::int64_t k) {
        const double o = other[k], v = run[k];
        return o >= otherMin && o <= otherMax && v >= runMin && v <= runMax && (!otherLog || o > 0);
    };
    // Last index j >= i for which pred(j) holds, pred being true from i on
    // and then false (monotone values).
    auto lastWhere = [&](std::int64_t i, auto pred) {
        std::int64_t lo = i, hi = n - 1;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo + 1) / 2;
            if (pred(mid))
                lo = mid;
            else
                hi = mid - 1;
        }
        return lo;
    };

    // Points i..j on row r, segment by segment: runs of inside points draw
    // the line from their lowest to their highest value, other segments are
    // clipped one by one.
    auto exactRow = [&](std::int64_t i, std::int64_t j, std::int64_t r) {
        double lo = other[i], hi = other[i];
        bool chain = false;
        auto endChain = [&] {
            if (!chain)
                return;
            chain = false;
            const std::int64_t a = otherMap(lo), b = otherMap(hi);
            if (a != b && PlotConst::pixelDefined(a) && PlotConst::pixelDefined(b) && PlotConst::pixelDefined(r))
                addSpan(r, a, b);
        };
        bool prevIn = inside(i);
        if (prevIn)
            chain = true;
        for (std::int64_t k = i + 1; k <= j; ++k) {
            const bool in = inside(k);
            if (in && prevIn) {
                const double o = other[k];
                lo = std::min(lo, o);
                hi = std::max(hi, o);
            } else {
                endChain();
                // Both ends beyond one limit, or one without a value: the
                // segment draws nothing.
                const double op = other[k - 1], o = other[k];
                if (!(std::isnan(op) || std::isnan(o) || (op < otherMin && o < otherMin)
                      || (op > otherMax && o > otherMax)))
                    step(k);
                if (in) {
                    chain = true;
                    lo = hi = other[k];
                }
            }
            prevIn = in;
        }
        endChain();
    };

    // Rows whose points all lie within the run axis' limits are drawn from
    // comparisons with the other axis' limits.
    const std::int64_t pMin = otherMap(otherMin), pMax = otherMap(otherMax);
    const bool byLimits = plainLimits && otherMin < otherMax && PlotConst::pixelDefined(pMin)
                          && PlotConst::pixelDefined(pMax) && pMin != pMax;
    enum Side : int { In, Below, Above, Gap };
    auto sideOf = [&](double o) {
        if (o >= otherMin && o <= otherMax)
            return In;
        if (!(std::abs(o) <= std::numeric_limits<double>::max()))
            return Gap; // no value: no segment touches it
        return o < otherMin ? Below : Above;
    };
    std::vector<std::pair<double, double>> runsInside;
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    // False when the row needs the segment-by-segment drawing: an inside
    // point meets a limit on the limit's own pixel (whether that segment is
    // drawn depends on the pixel of the point beyond).
    auto rowByLimits = [&](std::int64_t i, std::int64_t j, std::int64_t r) {
        runsInside.clear();
        spans.clear();
        // The inside values joined to the lower (upper) limit by a segment:
        // the highest (lowest) of them.
        double belowReach = -std::numeric_limits<double>::infinity();
        double aboveReach = std::numeric_limits<double>::infinity();
        bool whole = false;
        // A segment clipped at an edge other than the limit itself (the
        // ends of a row beyond the run axis' limits): converted as it is.
        auto exactSegment = [&](std::int64_t k) {
            const double xp = xs[k - 1], yp = ys[k - 1], xi = xs[k], yi = ys[k];
            if (mx(xp) == mx(xi) && my(yp) == my(yi))
                return true;
            SegmentDrawer::PixelLine l;
            if (!seg.clip(xp, yp, xi, yi, l))
                return true;
            if (rows ? (l.y1 != r || l.y2 != r) : (l.x1 != r || l.x2 != r))
                return false;
            spans.emplace_back(rows ? l.x1 : l.y1, rows ? l.x2 : l.y2);
            return true;
        };
        double lo = 0, hi = 0;
        std::int64_t count = 0; // points in the current run inside
        int prev = sideOf(other[i]);
        if (prev == In) {
            lo = hi = other[i];
            count = 1;
        }
        for (std::int64_t k = i + 1; k <= j; ++k) {
            const double o = other[k];
            const int cur = sideOf(o);
            if (cur == In && prev == In) {
                lo = o < lo ? o : lo;
                hi = o > hi ? o : hi;
                ++count;
                continue;
            }
            if (prev == In && count >= 2)
                runsInside.emplace_back(lo, hi);
            if (cur == In) {
                lo = hi = o;
                count = 1;
            }
            if (cur != prev && cur != Gap && prev != Gap) {
                double ax, ay, bx, by;
                if (prev == In || cur == In) {
                    // From a limit to an inside point: only a point further
                    // from that limit than any before can add pixels.
                    const double v = prev == In ? other[k - 1] : o;
                    const bool low = prev == Below || cur == Below;
                    if (low ? v > belowReach : v < aboveReach) {
                        if (seg.clipValues(xs[k - 1], ys[k - 1], xs[k], ys[k], ax, ay, bx, by)) {
                            const double edge = rows ? ax : ay; // the inside end is (bx, by)
                            if (edge == (low ? otherMin : otherMax))
                                (low ? belowReach : aboveReach) = v;
                            else if (!exactSegment(k))
                                return false;
                        }
                    }
                } else if (seg.clipValues(xs[k - 1], ys[k - 1], xs[k], ys[k], ax, ay, bx, by)) {
                    // Across the row from one limit to the other.
                    const double ea = rows ? ax : ay, eb = rows ? bx : by;
                    if ((ea == otherMin && eb == otherMax) || (ea == otherMax && eb == otherMin)) {
                        whole = true;
                        break;
                    }
                    if (!exactSegment(k))
                        return false;
                }
            }
            prev = cur;
        }
        if (whole) {
            addSpan(r, pMin, pMax);
            return true;
        }
        if (prev == In && count >= 2)
            runsInside.emplace_back(lo, hi);
        // A segment from a limit to a point on the limit's own pixel is not
        // drawn when the point beyond shares that pixel.
        std::int64_t pBelow = 0, pAbove = 0;
        if (belowReach > -std::numeric_limits<double>::infinity()) {
            pBelow = otherMap(belowReach);
            if (pBelow == pMin)
                return false;
            spans.emplace_back(pMin, pBelow);
        }
        if (aboveReach < std::numeric_limits<double>::infinity()) {
            pAbove = otherMap(aboveReach);
            if (pAbove == pMax)
                return false;
            spans.emplace_back(pAbove, pMax);
        }
        for (const auto &[a, b] : runsInside) {
            if (b <= belowReach || a >= aboveReach)
                continue; // within a line from a limit
            const std::int64_t pa = otherMap(a), pb = otherMap(b);
            if (pa != pb)
                spans.emplace_back(pa, pb);
        }
        for (auto &s : spans)
            if (s.first > s.second)
                std::swap(s.first, s.second);
        std::sort(spans.begin(), spans.end());
        for (const auto &[a, b] : spans)
            addSpan(r, a, b);
        return true;
    };

    std::int64_t i = 0;
    while (i < n) {
        if (i > 0)
            step(i); // the segment arriving at the first point of this block
        const double v = run[i];
        if (v > runMax || v < runMin) {
            // A block beyond one limit of the run axis: no segment inside it
            // meets the limits.
            const bool above = v > runMax;
            const std::int64_t j =
                lastWhere(i, [&](std::int64_t k) { return above ? run[k] > runMax : run[k] < runMin; });
            i = j + 1;
            continue;
        }
        const std::int64_t r = runMap(v);
        const std::int64_t j = lastWhere(i, [&](std::int64_t k) { return runMap(run[k]) == r; });
        // The run values lie between those of the block's ends.
        const bool rowInside = run[j] >= runMin && run[j] <= runMax && PlotConst::pixelDefined(r);
        if (!(byLimits && rowInside && rowByLimits(i, j, r)))
            exactRow(i, j, r);
        i = j + 1;
    }
    flush();
    lines.flush();
    return true;
}

// Hit test of a dense trace whose values run one way along an axis: only the
// points whose pixel row (or column) lies near the pointer, found by binary
// search, are converted. -1 when the trace does not qualify.
int Trace::containsMonotone(const Graph &g, double px, double py, std::int64_t &index) const
{
    const std::int64_t n = x.size();
    if (y.size() < n)
        throw VFailure::outOfBounds(y.size(), n - 1);
    const int yo = order(false);
    const int xo = yo != 0 ? 0 : order(true);
    const bool rows = yo != 0;
    if (!rows && xo == 0)
        return -1;
    const double *run = rows ? y.data() : x.data();
    if ((rows ? g.YScaleType() : g.XScaleType()) == 1 && !(run[0] > 0 && run[n - 1] > 0))
        return -1;
    const Graph::AxisMap mx = g.xMap(), my = g.yMap();
    const Graph::AxisMap &runMap = rows ? my : mx;
    const double p = rows ? py : px;
    // A marker reaches t pixels, a segment's band 3 / sqrt(2) + 3 at most.
    const double reach = std::max<double>({3.0, double(MarkerSize / 2), 4.25}) + 1;
    const std::int64_t first = runMap(run[0]), last = runMap(run[n - 1]);
    const int dir = last >= first ? 1 : -1;
    auto q = [&](std::int64_t k) { return dir * double(runMap(run[k])); };
    // lo: first index with q >= dir * p - reach; hi: last index with q <= dir * p + reach.
    std::int64_t a = 0, b = n;
    while (a < b) {
        const std::int64_t m = a + (b - a) / 2;
        if (q(m) < dir * p - reach)
            a = m + 1;
        else
            b = m;
    }
    const std::int64_t lo = a;
    a = lo;
    b = n;
    while (a < b) {
        const std::int64_t m = a + (b - a) / 2;
        if (q(m) <= dir * p + reach)
            a = m + 1;
        else
            b = m;
    }
    const std::int64_t hi = a - 1;

    struct P { double X, Y; std::int64_t idx; bool defined; };
    std::vector<P> pts;
    pts.reserve(std::size_t(std::max<std::int64_t>(0, hi - lo + 3)));
    const std::int64_t from = std::max<std::int64_t>(lo - 1, 0), to = std::min(hi + 1, n - 1);
    std::int64_t lx = 0, ly = 0;
    if (from > 0) {
        lx = mx(x.data()[from - 1]);
        ly = my(y.data()[from - 1]);
    }
    for (std::int64_t k = from; k <= to; ++k) {
        const std::int64_t X = mx(x.data()[k]), Y = my(y.data()[k]);
        const bool repeat = k > 0 && X == lx && Y == ly;
        lx = X;
        ly = Y;
        if (repeat && k != from)
            continue;
        pts.push_back({double(X), double(Y), k, PlotConst::pixelDefined(X) && PlotConst::pixelDefined(Y)});
    }
    index = -1;
    for (const P &pt : pts)
        if (pt.idx >= lo && pt.idx <= hi && MarkerContains(px, py, pt.X, pt.Y)) {
            index = pt.idx;
            return 1;
        }
    if (LineStyle != NoLine && n >= 2)
        for (std::size_t k = 0; k + 1 < pts.size(); ++k)
            if (pts[k].defined && pts[k + 1].defined
                && LineContains(px, py, pts[k].X, pts[k].Y, pts[k + 1].X, pts[k + 1].Y))
                return 1;
    return 0;
}
