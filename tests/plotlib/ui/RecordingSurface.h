#pragma once

#include "plotlib/ui/DrawSurface.h"

#include <QString>

#include <string>
#include <vector>

// A drawing surface that records every call, with simple fixed text metrics:
// ascent = 0.75 x size, width = 0.5 x size per character, height = 1.2 x size.
class RecordingSurface : public DrawSurface
{
public:
    struct Call
    {
        std::string op;
        std::vector<double> a; // numeric arguments in call order
        QString text;
        PlotColor color = 0;   // colour current at the call
        double pen = 0;        // pen width current at the call
        double size = 0;       // text size current at the call
    };

    RecordingSurface(double w = 400, double h = 300) : m_w(w), m_h(h) {}

    // The reported size is the pixel size divided by the scale: with the default width of 400 and
    // a horizontal scale of 2, Width() returns 200.
    double Width() const override { return m_w / m_sx; }
    double Height() const override { return m_h / m_sy; }
    // Anti-aliasing is the only setting that leaves a record, with 1 for on and 0 for off as its
    // single argument.
    void setAntiAlias(bool on) override { add("antialias", {on ? 1.0 : 0.0}); }
    void setColor(PlotColor c) override { m_color = c; }
    void setPenWidth(double w) override { m_pen = w; }
    double penWidth() const override { return m_pen; }
    // Pen height is accepted and discarded; it is neither stored nor recorded.
    void setPenHeight(double) override {}
    void setFontName(const QString &n) override { m_font = n; }
    void setTextSize(double s) override { m_size = s; }
    double textSize() const override { return m_size; }
    double textAscent() override { return 0.75 * m_size; }
    double textWidth(const QString &t) override { return 0.5 * m_size * t.size(); }
    double textHeight(const QString &, double) override { return 1.2 * m_size; }
    void drawText(const QString &t, double x, double y, double wrap = 0, bool condense = false) override
    {
        add("text", {x, y, wrap, condense ? 1.0 : 0.0}, t);
    }
    // The font name argument is ignored; the fill colour is recorded as a number after size and
    // angle.
    void drawRotatedText(const QString &t, const QString &, double size, double angle, PlotColor fill,
                         double x, double y) override
    {
        add("rtext", {x, y, size, angle, double(fill)}, t);
    }
    void drawLine(double x1, double y1, double x2, double y2) override { add("line", {x1, y1, x2, y2}); }
    void drawRect(double x, double y, double w, double h) override { add("rect", {x, y, w, h}); }
    void fillRect(double x, double y, double w, double h) override { add("fillrect", {x, y, w, h}); }
    void drawOval(double x, double y, double w, double h) override { add("oval", {x, y, w, h}); }
    void fillOval(double x, double y, double w, double h) override { add("filloval", {x, y, w, h}); }
    void drawPolygon(const std::vector<QPointF> &p) override { add("poly", flat(p)); }
    void fillPolygon(const std::vector<QPointF> &p) override { add("fillpoly", flat(p)); }
    // Only the image's width and height are recorded, after the position, not its pixels.
    void drawPicture(const QImage &pic, double x, double y) override
    {
        add("picture", {x, y, double(pic.width()), double(pic.height())});
    }
    void drawPictureScaled(const QImage &pic, double x, double y, double w, double h) override
    {
        add("picturescaled", {x, y, w, h, double(pic.width()), double(pic.height())});
    }
    double horizontalScale() const override { return m_sx; }
    double verticalScale() const override { return m_sy; }
    void setScales(double sx, double sy) override
    {
        m_sx = sx;
        m_sy = sy;
    }

    std::vector<Call> calls;
    std::vector<Call> of(const std::string &op) const;
    void clear() { calls.clear(); }

private:
    static std::vector<double> flat(const std::vector<QPointF> &p);
    // Copies m_color, m_pen and m_size at call time, so a later setter never changes records
    // already made.
    void add(const std::string &op, std::vector<double> a, const QString &t = QString())
    {
        calls.push_back({op, std::move(a), t, m_color, m_pen, m_size});
    }
    double m_w, m_h;
    double m_sx = 1, m_sy = 1;
    PlotColor m_color = 0;
    // The defaults are pen width 1 and text size 12: with size 12, textWidth("ab") is 12 and
    // textAscent() is 9.
    double m_pen = 1;
    double m_size = 12;
    QString m_font;
};
