/*
 * Carries out the plot drawing calls on a QPainter, keeping its own current colour, pen size, font
 * name and text size. Each colour or pen setter rebuilds the painter's pen at once, while font
 * changes only mark the font stale and it is rebuilt on the next text call. Strokes are shifted by
 * half the pen so that a point covers the pen's square below and right of it, and rectangle
 * outlines are filled as strips inside the rectangle. Sizes and text sizes are in user-space
 * pixels: device size and the world transform's scale convert between them.
 */
#include "plotlib/ui/QPainterSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

QColor toQColor(PlotColor c)
{
    // Takes a 0xRRGGBB value and yields an opaque colour; 0x336699 gives red 0x33, green 0x66,
    // blue 0x99, and any bits above 24 are dropped.
    return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

} // namespace

QPainterSurface::QPainterSurface(QPainter *painter, double width, double height)
    : m_painter(painter)
{
    // The device size is fixed from the scale at construction; Width and Height divide by the
    // current scale, so 400 at scale 2 stores 800 and reads back as 200 after setScales(4, 4).
    m_deviceWidth = width * horizontalScale();
    m_deviceHeight = height * verticalScale();
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    applyPen();
}

double QPainterSurface::Width() const
{
    const double s = horizontalScale();
    return s > 0 ? m_deviceWidth / s : m_deviceWidth;
}

double QPainterSurface::Height() const
{
    const double s = verticalScale();
    return s > 0 ? m_deviceHeight / s : m_deviceHeight;
}

void QPainterSurface::setAntiAlias(bool on)
{
    m_painter->setRenderHint(QPainter::Antialiasing, on);
}

void QPainterSurface::setColor(PlotColor color)
{
    m_color = color;
    applyPen();
}

void QPainterSurface::setPenWidth(double width)
{
    m_penWidth = width;
    applyPen();
}

void QPainterSurface::setPenHeight(double height)
{
    m_penHeight = height;
    applyPen();
}

double QPainterSurface::pen() const
{
    // Qt has one pen size; the plots always set both alike.
    const double p = std::max(m_penWidth, m_penHeight);
    // Zero, negative or non-finite sizes fall back to a 1-pixel pen.
    return (p > 0 && std::isfinite(p)) ? p : 1.0;
}

void QPainterSurface::applyPen()
{
    QPen pen(toQColor(m_color));
    pen.setWidthF(this->pen());
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
    // No brush, so ellipses and polygons drawn through the pen are outlines only; the fill methods
    // set their own brush.
    m_painter->setBrush(Qt::NoBrush);
}

QFont QPainterSurface::makeFont(const QString &name, double size) const
{
    // "System" and "SmallSystem" name no installed font: they stand for the
    // system's own fonts.
    QFont f;
    if (name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
        f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else if (name.compare(QStringLiteral("SmallSystem"), Qt::CaseInsensitive) == 0)
        f = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    else
        f = QFont(name);
    // Text sizes are pixels of the user space, whatever the device's dpi.
    const QPaintDevice *dev = m_painter->device();
    // Point size = pixels * 72 / dpi, so 12 pixels at 96 dpi gives 9 points; without a device, or
    // with zero dpi, pixels equal points, and sizes below 0.1 are raised to 0.1.
    const double dpi = dev ? dev->logicalDpiY() : 72.0;
    const double pt = std::max(0.1, size) * 72.0 / (dpi > 0 ? dpi : 72.0);
    f.setPointSizeF(pt);
    return f;
}

void QPainterSurface::setFontName(const QString &name)
{
    m_fontName = name;
    m_fontDirty = true;
}

void QPainterSurface::setTextSize(double size)
{
    m_textSize = size;
    m_fontDirty = true;
}

static QFontMetricsF metricsFor(QPainter *painter, const QFont &font)
{
    return QFontMetricsF(font, painter->device());
}

double QPainterSurface::textAscent()
{
    if (m_fontDirty) {
        m_font = makeFont(m_fontName, m_textSize);
        m_fontDirty = false;
    }
    return metricsFor(m_painter, m_font).ascent();
}

double QPainterSurface::textWidth(const QString &text)
{
    if (m_fontDirty) {
        m_font = makeFont(m_fontName, m_textSize);
        m_fontDirty = false;
    }
    return metricsFor(m_painter, m_font).horizontalAdvance(text);
}

double QPainterSurface::textHeight(const QString &text, double wrapWidth)
{
    if (m_fontDirty) {
        m_font = makeFont(m_fontName, m_textSize);
        m_fontDirty = false;
    }
    const QFontMetricsF fm = metricsFor(m_painter, m_font);
    if (text.isEmpty() || !(wrapWidth > 0))
        return fm.height();
    // Wraps at word breaks inside a rectangle tall enough never to cut the text; the result is
    // never less than one line.
    const QRectF r = fm.boundingRect(QRectF(0, 0, wrapWidth, 1e6), Qt::TextWordWrap, text);
    return std::max(r.height(), fm.height());
}

void QPainterSurface::drawText(const QString &text, double x, double y, double wrapWidth, bool condense)
{
    if (text.isEmpty())
        return;
    if (m_fontDirty) {
        m_font = makeFont(m_fontName, m_textSize);
        m_fontDirty = false;
    }
    m_painter->setFont(m_font);
    QString shown = text;
    // Condensed text longer than wrapWidth is cut on the right with an ellipsis; y is the
    // baseline.
    if (condense && wrapWidth > 0)
        shown = metricsFor(m_painter, m_font).elidedText(text, Qt::ElideRight, wrapWidth);
    m_painter->drawText(QPointF(x, y), shown);
}

void QPainterSurface::drawRotatedText(const QString &text, const QString &font, double size, double angle,
                                      PlotColor fill, double x, double y)
{
    if (text.isEmpty())
        return;
    // Uses its own font, size and colour; save and restore leave the current pen, font and
    // transform as they were.
    const QFont f = makeFont(font, size);
    const QFontMetricsF fm = metricsFor(m_painter, f);
    m_painter->save();
    m_painter->setFont(f);
    m_painter->setPen(toQColor(fill));
    m_painter->translate(x, y);
    // The angle arrives in radians and QPainter wants degrees.
    m_painter->rotate(angle * 180.0 / M_PI);
    // Centred on the point along the text and across its height.
    m_painter->drawText(QPointF(-0.5 * fm.horizontalAdvance(text), 0.5 * (fm.ascent() - fm.descent())), text);
    m_painter->restore();
}

void QPainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    const double p = pen(), h = 0.5 * p;
    if (x1 == x2 && y1 == y2) {
        // Qt puts the square cap of a line without length one pixel off at
        // odd pen widths; the pen's square at the point is what it covers.
        m_painter->fillRect(QRectF(x1, y1, p, p), toQColor(m_color));
        return;
    }
    // With pen 3, a line from (10, 10) to (20, 10) is stroked from (11.5, 11.5) to (21.5, 11.5),
    // and its square caps cover x 10 to 23 and y 10 to 13.
    m_painter->drawLine(QPointF(x1 + h, y1 + h), QPointF(x2 + h, y2 + h));
}

void QPainterSurface::drawLines(const std::vector<QLineF> &lines)
{
    const double p = pen(), h = 0.5 * p;
    const QColor colour = toQColor(m_color);
    // A line along a pixel row or column with a pen of whole pixels covers
    // a rectangle of whole pixels: filled directly, it costs a fraction of
    // stroking it and gives the same pixels.
    const bool wholePen = p == std::trunc(p);
    auto whole = [](double v) { return v == std::trunc(v); };
    std::vector<QLineF> stroked;
    stroked.reserve(lines.size());
    for (const QLineF &l : lines) {
        const double x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
        const double y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
        // A horizontal line from (10, 5) to (20, 5) with pen 1 fills the rectangle (10, 5, 11, 1),
        // the same pixels the offset stroke with caps covers; zero-length lines always become a
        // p-sized square.
        if (l.p1() == l.p2() || (wholePen && (x1 == x2 || y1 == y2) && whole(x1) && whole(x2) && whole(y1) && whole(y2)))
            m_painter->fillRect(QRectF(x1, y1, x2 - x1 + p, y2 - y1 + p), colour);
        else
            stroked.emplace_back(QPointF(l.x1() + h, l.y1() + h), QPointF(l.x2() + h, l.y2() + h));
    }
    // QPainter takes an int count.
    constexpr std::size_t chunk = 1u << 20;
    // Up to 1 << 20 lines per call, so each count fits in an int.
    for (std::size_t at = 0; at < stroked.size(); at += chunk)
        m_painter->drawLines(stroked.data() + at, static_cast<int>(std::min(chunk, stroked.size() - at)));
}

void QPainterSurface::drawRect(double x, double y, double w, double h)
{
    // The outline lies inside the rectangle; four strips keep its corners
    // and edges crisp with anti-aliasing on.
    const double p = pen();
    const QColor c = toQColor(m_color);
    // Too small for a separate outline, the rectangle is filled solid, with negative sizes treated
    // as 0.
    if (w <= 2 * p || h <= 2 * p) {
        m_painter->fillRect(QRectF(x, y, std::max(0.0, w), std::max(0.0, h)), c);
        return;
    }
    // For 100 by 50 with pen 3: strips 100 by 3 at top and bottom, and 3 by 44 down each side
    // between them.
    m_painter->fillRect(QRectF(x, y, w, p), c);
    m_painter->fillRect(QRectF(x, y + h - p, w, p), c);
    m_painter->fillRect(QRectF(x, y + p, p, h - 2 * p), c);
    m_painter->fillRect(QRectF(x + w - p, y + p, p, h - 2 * p), c);
}

void QPainterSurface::fillRect(double x, double y, double w, double h)
{
    m_painter->fillRect(QRectF(x, y, w, h), toQColor(m_color));
}

void QPainterSurface::drawOval(double x, double y, double w, double h)
{
    const double p = pen();
    // Inset by half the pen so the stroke stays within the w by h rectangle.
    m_painter->drawEllipse(QRectF(x + 0.5 * p, y + 0.5 * p, std::max(0.0, w - p), std::max(0.0, h - p)));
}

void QPainterSurface::fillOval(double x, double y, double w, double h)
{
    // No pen, so the fill covers exactly the rectangle, with nothing added outside it.
    m_painter->save();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(toQColor(m_color));
    m_painter->drawEllipse(QRectF(x, y, w, h));
    m_painter->restore();
}

void QPainterSurface::drawPolygon(const std::vector<QPointF> &points)
{
    const double h = 0.5 * pen();
    QPolygonF poly;
    for (const QPointF &p : points)
        poly << QPointF(p.x() + h, p.y() + h);
    // Vertices shift by half the pen like lines, but fillPolygon uses its points unshifted.
    m_painter->drawPolygon(poly);
}

void QPainterSurface::fillPolygon(const std::vector<QPointF> &points)
{
    QPolygonF poly;
    for (const QPointF &p : points)
        poly << p;
    m_painter->save();
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(toQColor(m_color));
    m_painter->drawPolygon(poly);
    m_painter->restore();
}

void QPainterSurface::drawPicture(const QImage &picture, double x, double y)
{
    // Drawn at the image's own pixel size in user space.
    m_painter->drawImage(QRectF(x, y, picture.width(), picture.height()), picture);
}

void QPainterSurface::drawPictureScaled(const QImage &picture, double x, double y, double w, double h)
{
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(QRectF(x, y, w, h), picture);
    m_painter->restore();
}

double QPainterSurface::horizontalScale() const
{
    return m_painter->worldTransform().m11();
}

double QPainterSurface::verticalScale() const
{
    return m_painter->worldTransform().m22();
}

void QPainterSurface::setScales(double sx, double sy)
{
    const QTransform t = m_painter->worldTransform();
    // Replaces the scale while keeping the translation; any rotation or shear in the transform is
    // dropped.
    m_painter->setWorldTransform(QTransform(sx, 0, 0, sy, t.dx(), t.dy()));
}
