/*
 * Holds one plot's model. addTrace colours each new trace from the palette and refits both axes.
 * fitAxis merges the traces' value summaries into limits through AxisFit, ticks that axis and
 * reports the refit to the owning figure. Ticking builds evenly spaced linear ticks or per-decade
 * log ticks, and setXTick / setYTick turn them into parallel label lists. The geometry methods map
 * data values to pixels of the figure's picture, through the rectangle and margins, and back
 * again. Create builds each graph inside a shared_ptr, which the methods calling shared_from_this
 * need.
 */
#include "plotlib/ui/Graph.h"

#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/TextLabel.h"
#include "plotlib/ui/Trace.h"

#include "plotlib/core/AxisFit.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Copied into mColors by Initialize; addTrace cycles through it by trace count.
const std::vector<PlotColor> kPalette{0x0000FF, 0x00CC00, 0xFF0000, 0x00CCCC, 0xFF00FF, 0xDDDD00};

// x coordinates 0, 1, ..., n-1 for the single-argument plots; n = 0 gives an empty vector.
std::vector<double> indexRange(std::size_t n)
{
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i)
        x[i] = static_cast<double>(i);
    return x;
}

} // namespace

Graph::Graph(Figure *figure) : mFigure(figure) {}

// The shared_ptr is built first so later shared_from_this calls work. The legend is made after
// Initialize because Initialize's Cleanup resets mLegend.
std::shared_ptr<Graph> Graph::Create(Figure *figure)
{
    std::shared_ptr<Graph> g(new Graph(figure));
    g->Initialize();
    g->mLegend = std::make_shared<::Legend>(g);
    return g;
}

Graph::~Graph() = default;

// ---------------------------------------------------------------- traces

std::shared_ptr<Trace> Graph::addTrace(std::shared_ptr<::Trace> trace)
{
    // Black (0x000000) counts as "no colour of its own". The third trace added (two already
    // present) takes mColors[2].
    if (trace->LineColor == 0x000000)
        trace->LineColor = mColors[mTraces.size() % mColors.size()];
    mTraces.push_back(trace);
    AutoFit();
    return trace;
}

std::shared_ptr<Trace> Graph::Plot(const std::vector<double> &x, const std::vector<double> &y,
                                   const QString &style)
{
    // Lengths that differ add nothing and return nullptr, so the limits stay unchanged.
    if (x.size() != y.size())
        return nullptr;
    return addTrace(std::make_shared<::Trace>(shared_from_this(), x, y, style));
}

std::shared_ptr<Trace> Graph::PlotValues(TraceValues x, TraceValues y, const QString &style)
{
    if (x.size() != y.size())
        return nullptr;
    auto t = std::make_shared<::Trace>(shared_from_this());
    t->x = x;
    t->y = y;
    // Each style part is read from the same string. A colour of 0 from GetColor lets addTrace pick
    // the palette colour.
    t->LineStyle = ::Trace::GetLineStyle(style);
    t->MarkerStyle = ::Trace::GetMarkerStyle(style);
    t->LineWidth = ::Trace::GetLineWidth(style);
    t->LineColor = ::Trace::GetColor(style);
    return addTrace(t);
}

std::shared_ptr<Trace> Graph::Plot(const std::vector<double> &y)
{
    return Plot(indexRange(y.size()), y, QString());
}

std::shared_ptr<Trace> Graph::StemPlot(const std::vector<double> &x, const std::vector<double> &y)
{
    if (x.size() != y.size())
        return nullptr;
    auto t = std::make_shared<::Trace>(shared_from_this(), x, y, QStringLiteral("o n"));
    t->Stem = true;
    t->MarkerSolid = true;
    addTrace(t);
    // addTrace has already refitted both axes. Only a Y range lying wholly above or below zero is
    // stretched to reach 0, and only the Y ticks are rebuilt; no refit is reported for this
    // widening.
    if (mMaxY < 0 || mMinY > 0) {
        if (mMaxY < 0)
            mMaxY = 0;
        if (mMinY > 0)
            mMinY = 0;
        AutoTickY();
    }
    return t;
}

std::shared_ptr<Trace> Graph::StemPlot(const std::vector<double> &y)
{
    return StemPlot(indexRange(y.size()), y);
}

std::shared_ptr<Trace> Graph::Trace(std::int64_t index) const
{
    // On an empty list the reported upper bound is -1.
    if (index < 0 || index >= TraceCount())
        throw VFailure::outOfBounds(index, TraceCount() - 1);
    return mTraces[static_cast<std::size_t>(index)];
}

std::int64_t Graph::IndexOfTrace(const std::shared_ptr<::Trace> &trace) const
{
    // Matches by pointer identity and returns the first match; -1 when absent.
    for (std::size_t i = 0; i < mTraces.size(); ++i)
        if (mTraces[i] == trace)
            return static_cast<std::int64_t>(i);
    return -1;
}

// ------------------------------------------------------ legend and labels

void Graph::setShowLegend(bool visible)
{
    // After Initialize the legend is gone, so this recreates it on demand.
    if (!mLegend)
        mLegend = std::make_shared<::Legend>(shared_from_this());
    mLegend->Visible = visible;
}

bool Graph::ShowLegend() const
{
    return mLegend && mLegend->Visible;
}

std::shared_ptr<TextLabel> Graph::AddTextLabel(const QString &text, double x, double y)
{
    auto label = std::make_shared<::TextLabel>(shared_from_this(), text, x, y);
    mTextLabels.push_back(label);
    return label;
}

std::shared_ptr<TextLabel> Graph::TextLabel(std::int64_t index) const
{
    if (index < 0 || index >= TextLabelCount())
        throw VFailure::outOfBounds(index, TextLabelCount() - 1);
    return mTextLabels[static_cast<std::size_t>(index)];
}

// ------------------------------------------------------ limits and scales

void Graph::SetLimits(double minX, double maxX, double minY, double maxY)
{
    // Ticks are rebuilt but nothing is reported to the figure, unlike a fit.
    mMinX = minX;
    mMaxX = maxX;
    mMinY = minY;
    mMaxY = maxY;
    AutoTick();
}

std::vector<double> Graph::Limits() const
{
    return {mMinX, mMaxX, mMinY, mMaxY};
}

void Graph::setLimits(const std::vector<double> &values)
{
    // Any size other than four is silently ignored.
    if (values.size() != 4)
        return;
    SetLimits(values[0], values[1], values[2], values[3]);
}

void Graph::setXScaleType(std::int64_t type)
{
    // Any value other than 1, such as 2 or -1, falls back to linear.
    mXScaleType = (type == 1) ? 1 : 0;
    AutoFitX();
}

void Graph::setYScaleType(std::int64_t type)
{
    mYScaleType = (type == 1) ? 1 : 0;
    AutoFitY();
}

// ---------------------------------------------------------------- fitting

double Graph::Log10(double value)
{
    // 0 gives -infinity and a negative value NaN, which the mapping and ticking paths then treat
    // as undefined.
    return std::log(value) / std::log(10.0);
}

bool Graph::IsDecadeBoundary(double value)
{
    const double l = Log10(value);
    // 1000 gives exactly 3 (true), 2000 gives 3.301 (false). NaN compares false, so it is never a
    // boundary.
    return std::abs(l - std::round(l)) < 0.000001;
}

double Graph::SmallestXgt0() const
{
    // Seeded with the current upper limit, so when no trace has a smaller positive value the
    // result is MaxX itself.
    double s = mMaxX;
    for (const auto &t : mTraces)
        if (t) {
            const double v = t->x.summary().minPositive;
            if (v < s)
                s = v;
        }
    return s;
}

double Graph::SmallestYgt0() const
{
    double s = mMaxY;
    for (const auto &t : mTraces)
        if (t) {
            const double v = t->y.summary().minPositive;
            if (v < s)
                s = v;
        }
    return s;
}

void Graph::AutoFit()
{
    AutoFitX();
    AutoFitY();
}

void Graph::AutoFitX()
{
    fitAxis(true);
}

void Graph::AutoFitY()
{
    fitAxis(false);
}

void Graph::fitAxis(bool xAxis)
{
    // References, so the fit writes straight into the X or Y limits chosen by xAxis.
    double &lo = xAxis ? mMinX : mMinY;
    double &hi = xAxis ? mMaxX : mMaxY;
    const bool log = (xAxis ? mXScaleType : mYScaleType) == 1;

    // Limits over every finite value of every trace, visible or not. Values
    // that are not finite take no part (they have no place on an axis).
    bool any = false;
    double mn = 0, mx = 0;
    for (const auto &t : mTraces) {
        if (!t)
            continue;
        const TraceValues::Summary &sum = (xAxis ? t->x : t->y).summary();
        if (!sum.any)
            continue;
        // The first trace with values seeds min and max; later traces only widen them.
        if (!any) {
            mn = sum.min;
            mx = sum.max;
            any = true;
            continue;
        }
        if (sum.min < mn)
            mn = sum.min;
        if (sum.max > mx)
            mx = sum.max;
    }
    if (!any) {
        // No traces, or no values to fit: the empty-axis limits.
        const AxisFit::Range r = log ? AxisFit::logarithmic(false, 0, 0) : AxisFit::linear(false, 0, 0);
        lo = r.lo;
        hi = r.hi;
        // The empty-axis case ticks but reports no refit to the figure.
        xAxis ? AutoTickX() : AutoTickY();
        return;
    }
    lo = mn;
    hi = mx; // the smallest positive value starts from the new upper limit
    const AxisFit::Range r = log ? AxisFit::logarithmic(true, mx, xAxis ? SmallestXgt0() : SmallestYgt0())
                                 : AxisFit::linear(true, mn, mx);
    lo = r.lo;
    hi = r.hi;
    xAxis ? AutoTickX() : AutoTickY();
    // 0 reports the X axis, 1 the Y axis, matching FigureEvents::AutoScale.
    reportAutoScale(xAxis ? 0 : 1);
}

void Graph::reportAutoScale(std::int64_t axis)
{
    // A free graph (no figure) refits silently.
    if (mFigure)
        mFigure->AutoScaleOccured(shared_from_this(), axis);
}

// ---------------------------------------------------------------- ticking

void Graph::AutoTick()
{
    AutoTickX();
    AutoTickY();
}

void Graph::tickLog(bool xAxis)
{
    double &lo = xAxis ? mMinX : mMinY;
    double &hi = xAxis ? mMaxX : mMaxY;
    // A non-positive lower limit is replaced in the member itself by the smallest positive trace
    // value.
    if (lo <= 0)
        lo = xAxis ? SmallestXgt0() : SmallestYgt0();
    // Invalid limits return with the tick list still empty, as AutoTickX / AutoTickY cleared it.
    if (!(lo > 0) || !(lo < hi) || !std::isfinite(lo) || !std::isfinite(hi))
        return;
    double e0, e1;
    if (xAxis) {
        // X widens to whole decades, while Y rounds. For lo = 5, hi = 50: X gives e0 = 0, e1 = 2,
        // ticks 5..9 and 10..50 (10 ticks). Y gives e0 = 1, e1 = 2, ticks 10, 20, 30, 40, 50 only.
        e0 = std::floor(Log10(lo));
        e1 = std::ceil(Log10(hi));
    } else {
        e0 = std::round(Log10(lo));
        e1 = std::round(Log10(hi));
    }
    std::vector<double> ticks;
    for (double e = e0; e < e1; e += 1) {
        const double decade = std::pow(10.0, e);
        for (int m = 1; m <= 9; ++m) {
            const double v = decade * m;
            if (lo <= v && v <= hi)
                ticks.push_back(v);
        }
    }
    // The loop stops before the decade of e1, so an upper limit such as 100 is added here.
    if (IsDecadeBoundary(hi))
        ticks.push_back(hi);
    xAxis ? setXTick(std::move(ticks)) : setYTick(std::move(ticks));
}

void Graph::AutoTickX()
{
    mXTick.clear();
    if (mXScaleType == 1) {
        tickLog(true);
        return;
    }
    // Also false for NaN limits; the tick list then stays empty and XMinorTick keeps its previous
    // values.
    if (!(mMinX < mMaxX))
        return;
    const int n = mTickMode.xSixths ? 6 : 10;
    std::vector<double> ticks;
    ticks.reserve(n + 1);
    // n + 1 ticks including both ends. For -1..1 with n = 10: -1, -0.8, ..., 1.
    for (int i = 0; i <= n; ++i)
        ticks.push_back(mMinX + (mMaxX - mMinX) * i / n);
    setXTick(std::move(ticks));
    const int m = mTickMode.xSixths ? 30 : 50;
    std::vector<double> minor;
    // m is five times n, so every fifth subdivision coincides with a major tick and is skipped.
    // With m = 50 that leaves 40 minor ticks.
    for (int k = 0; k <= m; ++k)
        if (k % 5 != 0)
            minor.push_back(mMinX + (mMaxX - mMinX) * k / m);
    XMinorTick = std::move(minor);
}

void Graph::AutoTickY()
{
    mYTick.clear();
    if (mYScaleType == 1) {
        tickLog(false);
        return;
    }
    if (!(mMinY < mMaxY))
        return;
    const int n = mTickMode.yTwentieths ? 20 : 10;
    std::vector<double> ticks;
    ticks.reserve(n + 1);
    for (int i = 0; i <= n; ++i)
        ticks.push_back(mMinY + (mMaxY - mMinY) * i / n);
    setYTick(std::move(ticks));
    std::vector<double> minor;
    // In twentieths mode the list starts with the literal value 0.0, not MinY. The 50-step minor
    // ticks are added only when X is not in sixths mode.
    if (mTickMode.yTwentieths) {
        minor.push_back(0.0);
        if (!mTickMode.xSixths)
            for (int k = 1; k <= 50; ++k)
                if (k % 5 != 0)
                    minor.push_back(mMinY + (mMaxY - mMinY) * k / 50);
    } else {
        for (int k = 0; k <= 50; ++k)
            if (k % 5 != 0)
                minor.push_back(mMinY + (mMaxY - mMinY) * k / 50);
    }
    YMinorTick = std::move(minor);
}

double Graph::XTick(std::int64_t index) const
{
    // A negative index yields 0 instead of throwing; only indexes past the end throw.
    if (index < 0)
        return 0;
    if (index >= static_cast<std::int64_t>(mXTick.size()))
        throw VFailure::outOfBounds(index, static_cast<std::int64_t>(mXTick.size()) - 1);
    return mXTick[static_cast<std::size_t>(index)];
}

double Graph::YTick(std::int64_t index) const
{
    if (index < 0)
        return 0;
    if (index >= static_cast<std::int64_t>(mYTick.size()))
        throw VFailure::outOfBounds(index, static_cast<std::int64_t>(mYTick.size()) - 1);
    return mYTick[static_cast<std::size_t>(index)];
}

QString Graph::tickText(double value, const QString &format)
{
    // Infinities and NaN bypass both formats.
    if (!std::isfinite(value))
        return NumberText::str(value);
    if (format.isEmpty()) {
        // Tick values carry the rounding noise of their arithmetic
        // (-1 + 2 * 4 / 10 is -0.19999999999999996); the label shows the
        // value to 12 significant digits.
        return NumberText::str(QString::number(value, 'g', 12).toDouble());
    }
    // A mask such as "0.00" or "#####0.000": as many decimals as the mask
    // has digit places after its point.
    const int dot = format.indexOf(QLatin1Char('.'));
    // Counts the run of '0' or '#' right after the first point. "#####0.000" gives 3 decimals;
    // "0." or a mask with no point gives 0.
    int decimals = 0;
    if (dot >= 0)
        for (int i = dot + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    return QString::number(value, 'f', decimals);
}

namespace {

// A tick that is zero but for rounding noise, next to ticks of ordinary
// size, is labelled as zero.
double cleanTick(double v, double largest)
{
    // With largest = 1, anything below 1e-12 becomes 0. With largest = 0 nothing changes, since
    // abs(v) < 0 is never true.
    return std::abs(v) < largest * 1e-12 ? 0.0 : v;
}

double largestMagnitude(const std::vector<double> &ticks)
{
    // Non-finite ticks are ignored; an empty list gives 0.
    double m = 0;
    for (double v : ticks)
        if (std::isfinite(v))
            m = std::max(m, std::abs(v));
    return m;
}

} // namespace

void Graph::setXTick(std::vector<double> ticks)
{
    mXTick = std::move(ticks);
    XTickLabel.clear();
    // XTickLabel is rebuilt with one entry per tick, index for index. On a log axis of 12 or more
    // ticks only decades get text. For 2..500 that is 22 ticks, of which only 10 and 100 are
    // labelled.
    const bool decadesOnly = mXScaleType == 1 && mXTick.size() >= 12;
    const double largest = largestMagnitude(mXTick);
    for (double v : mXTick)
        XTickLabel.push_back(!decadesOnly || IsDecadeBoundary(v) ? tickText(cleanTick(v, largest), XTickLabelFormat)
                                                                 : QString());
}

void Graph::setYTick(std::vector<double> ticks)
{
    mYTick = std::move(ticks);
    YTickLabel.clear();
    const bool decadesOnly = mYScaleType == 1 && mYTick.size() >= 12;
    const double largest = largestMagnitude(mYTick);
    for (double v : mYTick)
        YTickLabel.push_back(!decadesOnly || IsDecadeBoundary(v) ? tickText(cleanTick(v, largest), YTickLabelFormat)
                                                                 : QString());
}

// --------------------------------------------------------------- geometry

bool Graph::Contains(std::int64_t px, std::int64_t py) const
{
    // Inclusive on both sides, so a rectangle of width w covers w + 1 pixel columns.
    return Left() <= px && px <= Left() + Width() && Top() <= py && py <= Top() + Height();
}

bool Graph::BoxContains(std::int64_t px, std::int64_t py) const
{
    return mLeft + mMarginLeft <= px && px <= mLeft + mWidth - mMarginRight && mTop + mMarginTop <= py
           && py <= mTop + mHeight - mMarginBottom;
}

Graph::AxisMap Graph::xMap() const
{
    AxisMap m;
    // The minus 1 puts the lower limit on origin and the upper on origin + span. With left 0,
    // margin left 50, width 450, margin right 0 and limits -1..1, span is 399 and k is 199.5. The
    // value 0 maps to 249.5, which toPixel rounds to 250.
    const double span = static_cast<double>(mWidth - mMarginLeft - mMarginRight - 1);
    m.origin = static_cast<double>(mLeft + mMarginLeft);
    m.log = mXScaleType == 1;
    m.min = mMinX;
    if (m.log) {
        m.lgMin = Log10(mMinX);
        m.k = span / (Log10(mMaxX) - m.lgMin);
    } else {
        m.k = span / (mMaxX - mMinX);
    }
    return m;
}

Graph::AxisMap Graph::yMap() const
{
    AxisMap m;
    const double span = static_cast<double>(mHeight - mMarginTop - mMarginBottom - 1);
    // The origin is the box's bottom row and k is negative, so larger values go up. With top 0,
    // height 300 and no margins, MinY maps to row 299 and MaxY to row 0.
    m.origin = static_cast<double>(mTop + mHeight - mMarginBottom - 1);
    m.log = mYScaleType == 1;
    m.min = mMinY;
    if (m.log) {
        m.lgMin = Log10(mMinY);
        m.k = -span / (Log10(mMaxY) - m.lgMin);
    } else {
        m.k = -span / (mMaxY - mMinY);
    }
    return m;
}

std::int64_t Graph::Value2PixelX(double x) const
{
    // Builds a fresh AxisMap per call; loops should build xMap once instead.
    return xMap()(x);
}

std::int64_t Graph::Value2PixelY(double y) const
{
    return yMap()(y);
}

double Graph::Pixel2ValueX(std::int64_t px) const
{
    const double span = static_cast<double>(mWidth - mMarginLeft - mMarginRight - 1);
    const double d = static_cast<double>(px - (mLeft + mMarginLeft));
    double v;
    if (mXScaleType == 1) {
        const double k = span / (Log10(mMaxX) - Log10(mMinX));
        v = std::pow(10.0, (Log10(mMinX) * k + d) / k);
    } else {
        const double k = span / (mMaxX - mMinX);
        // Equivalent to MinX + d / k. Equal limits make k infinite and this NaN, so MinX is
        // returned below.
        v = (mMinX * k + d) / k;
    }
    return std::isfinite(v) ? v : mMinX;
}

double Graph::Pixel2ValueY(std::int64_t py) const
{
    const double span = static_cast<double>(mHeight - mMarginTop - mMarginBottom - 1);
    const double d = static_cast<double>(py - (mTop + mHeight - mMarginBottom - 1));
    double v;
    if (mYScaleType == 1) {
        const double k = -span / (Log10(mMaxY) - Log10(mMinY));
        v = std::pow(10.0, (Log10(mMinY) * k + d) / k);
    } else {
        const double k = -span / (mMaxY - mMinY);
        v = (mMinY * k + d) / k;
    }
    return std::isfinite(v) ? v : mMinY;
}

// ---------------------------------------------------- appearance, lifetime

void Graph::Cleanup()
{
    // Text labels survive; only the legend and traces go.
    mLegend.reset();
    mTraces.clear();
}

void Graph::Initialize()
{
    // Traces are dropped first, so the AutoFit at the end takes the empty-axis branch and reports
    // nothing.
    Cleanup();
    mColors = kPalette;
    AxisLabelSize = 14;
    Box = true;
    BoxColor = 0xFFFFFF;
    BoxFrame = true;
    BoxFrameColor = 0x000000;
    BoxSelected = false;
    GraphSelected = false;
    Grid = true;
    GridColor = 0xC0C0C0;
    MinorGridColor = 0xDFDFDF;
    TextFont = QStringLiteral("Arial");
    TickLabelSize = 12;
    Title.clear();
    TitleSize = 18;
    XLabel.clear();
    YLabel.clear();
    TextColor = 0x000000;
    SelectColor = PlotConst::SelectionColor;
    AutoFit();
}

float Graph::ScalingFactor() const
{
    if (!mFigure)
        return 1.0f;
    const float s = mFigure->ScalingFactor;
    // Guards the 0 before the first paint, as well as negative and non-finite values, by falling
    // back to 1.
    return (s > 0 && std::isfinite(s)) ? s : 1.0f;
}
