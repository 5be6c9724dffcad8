#pragma once

#include "plotlib/ui/DrawSurface.h"

#include <QFont>
#include <QPen>

class QPainter;
class QPaintDevice;

// DrawSurface over a QPainter (widget, QImage, QPrinter). Text sizes are
// pixels of the painter's user space whatever the device's resolution.
// Width and Height are the given size divided by the current drawing
// scales; setScales replaces the scale of the painter's world transform.
class QPainterSurface : public DrawSurface
{
public:
    // painter must be active; width and height are the size of the device in
    // the painter's current user units (its world transform at this moment).
    QPainterSurface(QPainter *painter, double width, double height);

    double Width() const override;
    double Height() const override;

    void setAntiAlias(bool on) override;
    void setColor(PlotColor color) override;
    void setPenWidth(double width) override;
    double penWidth() const override { return m_penWidth; }
    void setPenHeight(double height) override;

    void setFontName(const QString &name) override;
    void setTextSize(double size) override;
    double textSize() const override { return m_textSize; }
    double textAscent() override;
    double textWidth(const QString &text) override;
    double textHeight(const QString &text, double wrapWidth) override;
    void drawText(const QString &text, double x, double y, double wrapWidth = 0,
                  bool condense = false) override;
    void drawRotatedText(const QString &text, const QString &font, double size, double angle,
                         PlotColor fill, double x, double y) override;

    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawLines(const std::vector<QLineF> &lines) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawOval(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPolygon(const std::vector<QPointF> &points) override;
    void fillPolygon(const std::vector<QPointF> &points) override;

    void drawPicture(const QImage &picture, double x, double y) override;
    void drawPictureScaled(const QImage &picture, double x, double y, double w, double h) override;

    double horizontalScale() const override;
    double verticalScale() const override;
    void setScales(double sx, double sy) override;

    QPainter *painter() const { return m_painter; }

private:
    QFont makeFont(const QString &name, double size) const;
    void applyPen();
    double pen() const;

    QPainter *m_painter;
    double m_deviceWidth = 0; // extent at drawing scale 1
    double m_deviceHeight = 0;
    PlotColor m_color = 0;
    double m_penWidth = 1;
    double m_penHeight = 1;
    QString m_fontName = QStringLiteral("Arial");
    double m_textSize = 12;
    QFont m_font;
    bool m_fontDirty = true;
};
