#pragma once

#include "plotlib/core/PlotTypes.h"
#include "plotlib/core/TraceValues.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class Figure;
class Trace;
class Legend;
class TextLabel;
class DrawSurface;

// One plot of a Figure: a rectangle of the figure's picture with the plot box
// inside its four margins, two axes (linear or decimal-log) with limits,
// ticks and labels, appearance fields, and the traces, legend and text
// labels it owns.
//
// Pixels are whole pixels of the figure's off-screen picture. Getter/setter
// pairs are Name() / setName(); the public fields are read and written
// directly by the windows. Plot windows add traces with Plot, set limits,
// texts and appearance, then ask the figure to Redraw.
class Graph : public std::enable_shared_from_this<Graph>
{
public:
    // Creates a graph of the figure (nullptr for a free graph, which draws at
    // scale 1 and reports no refits): default appearance, no traces, an
    // invisible legend, linear axes -1..1 with their ticks.
    static std::shared_ptr<Graph> Create(Figure *figure);
    ~Graph();
    Graph(const Graph &) = delete;
    Graph &operator=(const Graph &) = delete;

    // --- traces -------------------------------------------------------
    // A new trace from x, y and a style string; none (nullptr) when x and y
    // differ in length. A trace without a colour of its own takes the palette
    // colour (trace count mod 6). Both axes are refitted.
    std::shared_ptr<::Trace> Plot(const std::vector<double> &x, const std::vector<double> &y,
                                  const QString &style = QString());
    // As Plot, with values taken over instead of copied: a vector moved in,
    // or a trace's values shared with it until either side changes them
    // (one depth column for all the traces of a track).
    std::shared_ptr<::Trace> PlotValues(TraceValues x, TraceValues y, const QString &style = QString());
    // x = 0, 1, 2, ...
    std::shared_ptr<::Trace> Plot(const std::vector<double> &y);
    // Stems with solid circles and no line; the Y range is widened to 0.
    std::shared_ptr<::Trace> StemPlot(const std::vector<double> &x, const std::vector<double> &y);
    std::shared_ptr<::Trace> StemPlot(const std::vector<double> &y);

    // Throws VFailure for an index outside 0..TraceCount-1.
    std::shared_ptr<::Trace> Trace(std::int64_t index) const;
    std::int64_t IndexOfTrace(const std::shared_ptr<::Trace> &trace) const;
    std::int64_t TraceCount() const { return static_cast<std::int64_t>(mTraces.size()); }
    // The graph's own list, not a copy.
    std::vector<std::shared_ptr<::Trace>> &Traces() { return mTraces; }
    const std::vector<std::shared_ptr<::Trace>> &Traces() const { return mTraces; }

    // --- legend and labels ---------------------------------------------
    std::shared_ptr<::Legend> Legend() const { return mLegend; }
    // Creates a legend when there is none, then sets its Visible.
    void setShowLegend(bool visible);
    bool ShowLegend() const;

    std::shared_ptr<::TextLabel> AddTextLabel(const QString &text, double x, double y);
    std::shared_ptr<::TextLabel> TextLabel(std::int64_t index) const;
    std::int64_t TextLabelCount() const { return static_cast<std::int64_t>(mTextLabels.size()); }
    std::vector<std::shared_ptr<::TextLabel>> &TextLabels() { return mTextLabels; }
    const std::vector<std::shared_ptr<::TextLabel>> &TextLabels() const { return mTextLabels; }

    // --- limits and scales ----------------------------------------------
    // Plain stores: ticks stay until AutoTick / AutoTickX / AutoTickY.
    double MinX() const { return mMinX; }
    double MaxX() const { return mMaxX; }
    double MinY() const { return mMinY; }
    double MaxY() const { return mMaxY; }
    void setMinX(double v) { mMinX = v; }
    void setMaxX(double v) { mMaxX = v; }
    void setMinY(double v) { mMinY = v; }
    void setMaxY(double v) { mMaxY = v; }
    // Stores all four, then re-ticks both axes.
    void SetLimits(double minX, double maxX, double minY, double maxY);
    // MinX, MaxX, MinY, MaxY; a list of other than four values is ignored.
    std::vector<double> Limits() const;
    void setLimits(const std::vector<double> &values);

    // 0 linear, 1 decimal logarithmic; any other value stores 0. Setting
    // refits that axis.
    std::int64_t XScaleType() const { return mXScaleType; }
    std::int64_t YScaleType() const { return mYScaleType; }
    void setXScaleType(std::int64_t type);
    void setYScaleType(std::int64_t type);

    // --- fitting and ticking ----------------------------------------------
    void AutoFit();  // AutoFitX, then AutoFitY
    void AutoFitX(); // fit to all traces, tick, report the refit to the figure
    void AutoFitY();
    void AutoTick(); // AutoTickX, then AutoTickY
    void AutoTickX();
    void AutoTickY();

    const std::vector<double> &XTick() const { return mXTick; }
    const std::vector<double> &YTick() const { return mYTick; }
    // 0 for a negative index; VFailure past the last tick.
    double XTick(std::int64_t index) const;
    double YTick(std::int64_t index) const;
    // Stores the ticks and rebuilds the labels (decades only on a log axis
    // with 12 ticks or more).
    void setXTick(std::vector<double> ticks);
    void setYTick(std::vector<double> ticks);

    double SmallestXgt0() const;
    double SmallestYgt0() const;
    static bool IsDecadeBoundary(double value);
    static double Log10(double value); // ln(v) / ln(10)

    // Tick mode used by AutoTickX / AutoTickY on linear axes.
    TickMode tickMode() const { return mTickMode; }
    void setTickMode(TickMode mode) { mTickMode = mode; }

    // --- geometry -----------------------------------------------------------
    std::int64_t Left() const { return mLeft; }
    std::int64_t Top() const { return mTop; }
    std::int64_t Width() const { return mWidth; }
    std::int64_t Height() const { return mHeight; }
    void setLeft(std::int64_t v) { mLeft = v; }
    void setTop(std::int64_t v) { mTop = v; }
    void setWidth(std::int64_t v) { mWidth = v; }
    void setHeight(std::int64_t v) { mHeight = v; }
    // Recomputed by every Draw.
    std::int64_t MarginLeft() const { return mMarginLeft; }
    std::int64_t MarginTop() const { return mMarginTop; }
    std::int64_t MarginRight() const { return mMarginRight; }
    std::int64_t MarginBottom() const { return mMarginBottom; }
    void setMarginLeft(std::int64_t v) { mMarginLeft = v; }
    void setMarginTop(std::int64_t v) { mMarginTop = v; }
    void setMarginRight(std::int64_t v) { mMarginRight = v; }
    void setMarginBottom(std::int64_t v) { mMarginBottom = v; }

    // Inside the rectangle / the plot box, edges (and one pixel beyond the
    // last column and row) included.
    bool Contains(std::int64_t px, std::int64_t py) const;
    bool BoxContains(std::int64_t px, std::int64_t py) const;

    // Data value <-> pixel. A value without a defined pixel (NaN, infinity,
    // equal limits, a value or limit <= 0 on a log axis) gives a saturated
    // pixel (see PlotConst::pixelDefined).
    std::int64_t Value2PixelX(double x) const;
    std::int64_t Value2PixelY(double y) const;
    // The same conversion prepared once for loops over many values.
    struct AxisMap
    {
        bool log = false;
        double k = 0;      // pixels per unit (per decade on a log axis)
        double lgMin = 0;  // Log10 of the lower limit (log axis)
        double min = 0;    // lower limit (linear axis)
        double origin = 0; // pixel of the lower limit
        std::int64_t operator()(double v) const
        {
            return toPixel(log ? k * (Graph::Log10(v) - lgMin) + origin : k * (v - min) + origin);
        }
    };
    // Nearest whole pixel, halves away from zero; NaN and values beyond
    // +-PlotConst::PixelLimit saturate.
    static std::int64_t toPixel(double v)
    {
        constexpr double lim = double(PlotConst::PixelLimit);
        if (!(v > -lim && v < lim))
            return v >= lim ? PlotConst::PixelLimit : -PlotConst::PixelLimit;
        std::int64_t r = static_cast<std::int64_t>(v); // towards zero
        const double frac = v - static_cast<double>(r);
        if (frac >= 0.5)
            ++r;
        else if (frac <= -0.5)
            --r;
        return r;
    }
    AxisMap xMap() const;
    AxisMap yMap() const;
    // Inverse without rounding; MinX / MinY where the axis has no extent.
    double Pixel2ValueX(std::int64_t px) const;
    double Pixel2ValueY(std::int64_t py) const;

    // --- appearance and lifetime --------------------------------------------
    // Default appearance again; drops traces and legend, keeps text labels,
    // scale types, MinorGrid, rectangle and margins; refits both axes.
    void Initialize();

    // The figure's scale factor; 1 while it is not yet set (0) or there is no
    // figure.
    float ScalingFactor() const;
    Figure *figure() const { return mFigure; }

    // Palette handed to new traces without a colour of their own.
    const std::vector<PlotColor> &Colors() const { return mColors; }

    // Lays out the margins and paints the whole graph on g (nothing when g is
    // null).
    void Draw(DrawSurface *g);

    // Public fields.
    std::vector<QString> XTickLabel;
    std::vector<QString> YTickLabel;
    std::vector<double> XMinorTick;
    std::vector<double> YMinorTick;
    bool Grid = true;
    bool Box = true;
    PlotColor BoxColor = 0xFFFFFF;
    bool BoxFrame = true;
    PlotColor BoxFrameColor = 0x000000;
    PlotColor GridColor = 0xC0C0C0;
    std::int64_t TickLabelSize = 12;
    std::int64_t TitleSize = 18;
    std::int64_t AxisLabelSize = 14;
    QString TextFont = QStringLiteral("Arial");
    QString XLabel;
    QString YLabel;
    QString Title;
    bool BoxSelected = false;
    bool GraphSelected = false;
    // Plot box as last drawn: left, top, width + 1, height + 1.
    std::vector<std::int64_t> BoxDimensions{0, 0, 0, 0};
    PlotColor TextColor = 0x000000;
    bool MinorGrid = false;
    PlotColor MinorGridColor = 0xDFDFDF;
    // Colour of every selection highlight; Initialize resets it.
    PlotColor SelectColor = PlotConst::SelectionColor;
    // Formats for the tick labels; empty: the default number text of the
    // value to 12 significant digits (so -0.19999999999999996 reads "-0.2").
    // A format such as "0.00" or "#####0.000" gives that many decimals.
    QString XTickLabelFormat;
    QString YTickLabelFormat;

    // A tick label's text for the value under a label format (empty: the
    // default conversion); windows that show a limit beside the ticks use it.
    static QString tickText(double value, const QString &format);

private:
    explicit Graph(Figure *figure);
    friend class Figure;

    void Cleanup();
    void detachFigure() { mFigure = nullptr; }
    std::shared_ptr<::Trace> addTrace(std::shared_ptr<::Trace> trace);
    void fitAxis(bool xAxis);
    void tickLog(bool xAxis);
    void reportAutoScale(std::int64_t axis);

    double mMinX = -1, mMaxX = 1, mMinY = -1, mMaxY = 1;
    std::vector<PlotColor> mColors;
    std::int64_t mLeft = 0, mTop = 0;
    std::vector<std::shared_ptr<::Trace>> mTraces;
    std::int64_t mWidth = 0, mHeight = 0;
    Figure *mFigure = nullptr;
    std::int64_t mMarginLeft = 0, mMarginTop = 0, mMarginRight = 0, mMarginBottom = 0;
    std::vector<double> mXTick, mYTick;
    std::int64_t mYScaleType = 0;
    std::shared_ptr<::Legend> mLegend;
    std::int64_t mXScaleType = 0;
    std::vector<std::shared_ptr<::TextLabel>> mTextLabels;
    TickMode mTickMode;
};
