#pragma once

#include "plotlib/core/PlotTypes.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QString>

#include <vector>

// What the plot objects draw on: a small interface so that the drawing can
// go to a QPainter (screen, picture, printer) or be recorded in tests.
//
// Coordinates are pixels, x to the right, y downwards. Pen model: the pen is
// a square of pen width that hangs right and below the point it is put at, so
// a line from (x1, y1) to (x2, y2) covers x1..x2 + pen and an outlined
// rectangle (x, y, w, h) stays inside x..x + w. Callers that want a line
// centred on a coordinate shift it by half the pen width themselves.
class DrawSurface
{
public:
    virtual ~DrawSurface() = default;

    // Size of the surface in its own (current-scale) units.
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    virtual void setAntiAlias(bool on) = 0;
    virtual void setColor(PlotColor color) = 0;
    virtual void setPenWidth(double width) = 0;
    virtual double penWidth() const = 0;
    virtual void setPenHeight(double height) = 0;

    // Text: size is in pixels of the surface (a point on a 72 dpi picture).
    virtual void setFontName(const QString &name) = 0;
    virtual void setTextSize(double size) = 0;
    virtual double textSize() const = 0;
    virtual double textAscent() = 0;
    virtual double textWidth(const QString &text) = 0;
    virtual double textHeight(const QString &text, double wrapWidth) = 0;
    // Text with the left end of its baseline at (x, y). With condense on, a
    // text wider than wrapWidth is shortened with an ellipsis.
    virtual void drawText(const QString &text, double x, double y, double wrapWidth = 0,
                          bool condense = false) = 0;
    // A text turned by angle radians about (x, y) and centred on it, drawn in
    // its own font, size and colour; the surface's state is left alone.
    virtual void drawRotatedText(const QString &text, const QString &font, double size,
                                 double angle, PlotColor fill, double x, double y) = 0;

    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // Many lines with the same pen, as drawLine would draw them one by one.
    virtual void drawLines(const std::vector<QLineF> &lines)
    {
        for (const QLineF &l : lines)
            drawLine(l.x1(), l.y1(), l.x2(), l.y2());
    }
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void drawOval(double x, double y, double w, double h) = 0;
    virtual void fillOval(double x, double y, double w, double h) = 0;
    virtual void drawPolygon(const std::vector<QPointF> &points) = 0;
    virtual void fillPolygon(const std::vector<QPointF> &points) = 0;

    // A picture at its own size with its top left at (x, y), or scaled into
    // the rectangle (x, y, w, h).
    virtual void drawPicture(const QImage &picture, double x, double y) = 0;
    virtual void drawPictureScaled(const QImage &picture, double x, double y, double w,
                                   double h) = 0;

    // Drawing scales of the surface (units of the device per unit of the
    // surface); a printer page or a picture may have scales other than 1.
    virtual double horizontalScale() const { return 1.0; }
    virtual double verticalScale() const { return 1.0; }
    virtual void setScales(double sx, double sy)
    {
        (void)sx;
        (void)sy;
    }
};
