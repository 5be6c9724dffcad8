/*
 * A Qt widget that lays out a grid of graphs, renders them off-screen into one picture and routes
 * mouse input to the handlers in Events. Graphs sit in mGraphs row by row at index column + row *
 * (mColumns + 1), where mRows and mColumns hold the last row and column index, not counts. A paint
 * reuses the cached picture while mDirty is clear and the scale and size still match. Otherwise
 * Draw builds a new picture through drawPicture, which also lays out every graph, so mouse hit
 * tests follow the layout of the last drawing. Qt events enter through guarded, which passes any
 * std::exception to the handler set by setFailureHandler or logs a warning.
 */
#include "plotlib/ui/Figure.h"

#include "plotlib/ui/Graph.h"
#include "plotlib/ui/QPainterSurface.h"
#include "plotlib/ui/Trace.h"

#include "platform/core/ParallelRows.h"
#include "platform/core/UnwindAction.h"
#include "platform/core/VFailure.h"

#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QtDebug>

#include <cmath>

namespace {

// One handler shared by all figures, created on first use. While it is empty, guarded logs a
// warning instead.
std::function<void(const std::exception &)> &failureHandler()
{
    static std::function<void(const std::exception &)> handler;
    return handler;
}

// Truncates toward zero, so -2.7 gives -2. NaN and infinities become 0.
std::int64_t trunc64(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<std::int64_t>(std::trunc(v));
}

// Larger off-screen pictures are refused rather than allocated.
constexpr std::int64_t kMaxPictureSide = 16384;
// At four bytes per ARGB32 pixel, this caps a picture at 256 MiB.
constexpr std::int64_t kMaxPicturePixels = 64 * 1024 * 1024;

} // namespace

Figure::Figure(QWidget *parent) : QWidget(parent)
{
    mParentWindow = parent ? parent->window() : nullptr;
    // Mouse tracking delivers moves with no button held, which Event_MouseMove turns into the
    // hover events.
    setMouseTracking(true);
    // Qt is told not to erase the background first, because a paint draws a picture over the
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // The timeout of this zero-interval single-shot timer runs RedrawNow on the widget's thread;
    // Redraw starts it from other threads.
    mRedrawTimer = new QTimer(this);
    mRedrawTimer->setSingleShot(true);
    mRedrawTimer->setInterval(0);
    connect(mRedrawTimer, &QTimer::timeout, this, [this] { RedrawNow(); });
    SetDefaults();
}

Figure::~Figure()
{
    // Cleanup empties mGraphs, so this copy keeps the graphs alive until each is detached from
    // this figure.
    auto graphs = mGraphs;
    Cleanup();
    for (auto &g : graphs)
        g->detachFigure();
}

void Figure::setFailureHandler(std::function<void(const std::exception &)> handler)
{
    failureHandler() = std::move(handler);
}

template <class Fn>
void Figure::guarded(Fn &&fn)
{
    // Only std::exception and its subclasses are caught here; other exception types pass on to the
    // caller.
    try {
        fn();
    } catch (const std::exception &e) {
        if (failureHandler())
            failureHandler()(e);
        else
            qWarning("plot figure: %s", e.what());
    }
}

// ------------------------------------------------------------------ grid

void Figure::SetDefaults()
{
    setBackGroundColor(0xC0C0C0);
    setFrameColor(0x000000);
}

void Figure::Cleanup()
{
    // Each graph is reset with Initialize before the figure drops its references, so holders
    // elsewhere keep a reset graph.
    for (auto &g : mGraphs)
        if (g)
            g->Initialize();
    mGraphs.clear();
    SetDefaults();
}

void Figure::Initialize(std::int64_t rows, std::int64_t columns)
{
    // The arguments are last indices, so rows 1 and columns 2 give a 2 by 3 grid of six graphs.
    mRows = rows;
    mColumns = columns;
    Cleanup();
    // A negative argument leaves no graphs. mRows or mColumns keep the negative value, so
    // SetGraphLocations loops over nothing.
    if (rows < 0 || columns < 0)
        return;
    const std::int64_t count = (rows + 1) * (columns + 1);
    // Checked after Cleanup, so a refused grid leaves the figure empty rather than half built.
    if (count > 10000)
        throw VFailure(VFailure::Kind::Other, "figure grid too large");
    mGraphs.resize(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i <= mRows; ++i)
        for (std::int64_t j = 0; j <= mColumns; ++j)
            mGraphs[static_cast<std::size_t>(j + i * (mColumns + 1))] = Graph::Create(this);
}

void Figure::Initialize(std::int64_t n)
{
    Cleanup();
    // n is a last index, so there are n + 1 graphs, and any n below 0 gives none.
    const std::int64_t count = std::max<std::int64_t>(0, n + 1);
    if (count > 10000)
        throw VFailure(VFailure::Kind::Other, "figure grid too large");
    mGraphs.resize(static_cast<std::size_t>(count));
    // For n = 4: count is 5, sqrt 2.24 rounds to 2, so mRows = 1; mColumns = ceil(5 / 2) - 1 = 2,
    // a 2 by 3 grid whose sixth cell stays empty.
    mRows = std::max<std::int64_t>(0, trunc64(std::round(std::sqrt(double(count))) - 1));
    mColumns = std::max<std::int64_t>(0, trunc64(std::ceil(double(count) / double(mRows + 1)) - 1));
    for (auto &g : mGraphs)
        g = Graph::Create(this);
}

void Figure::Initialize()
{
    // n = 0 gives a single graph in a 1 by 1 grid.
    Initialize(std::int64_t(0));
}

std::shared_ptr<Graph> Figure::Graph(std::int64_t row, std::int64_t column) const
{
    // Only the flat index is range-checked, so row 0, column mColumns + 1 names the first graph of
    // row 1.
    return Graph(row * (mColumns + 1) + column);
}

std::shared_ptr<Graph> Figure::Graph(std::int64_t index) const
{
    if (index < 0 || index >= GraphCount())
        throw VFailure::outOfBounds(index, GraphCount() - 1);
    return mGraphs[static_cast<std::size_t>(index)];
}

std::int64_t Figure::IndexOfGraph(const std::shared_ptr<::Graph> &graph) const
{
    // Compares by pointer identity and returns -1 when the graph is not in this figure.
    for (std::size_t i = 0; i < mGraphs.size(); ++i)
        if (mGraphs[i] == graph)
            return static_cast<std::int64_t>(i);
    return -1;
}

void Figure::SetGraphLocations(std::int64_t width, std::int64_t height)
{
    for (std::int64_t i = 0; i <= mRows; ++i)
        for (std::int64_t j = 0; j <= mColumns; ++j) {
            const std::int64_t k = j + i * (mColumns + 1);
            // Skips cells past the last graph, which Initialize(n) can leave, and empty slots.
            if (k < 0 || k >= GraphCount() || !mGraphs[static_cast<std::size_t>(k)])
                continue;
            auto &g = mGraphs[static_cast<std::size_t>(k)];
            g->setWidth(trunc64(double(width) / double(mColumns + 1)));
            g->setHeight(trunc64(double(height) / double(mRows + 1)));
            // Each left is computed from the whole width, never summed from cell widths. Width 100
            // over 3 columns gives cells 33 wide at lefts 0, 33 and 66, so truncation never
            // accumulates.
            g->setLeft(trunc64(double(width * j) / double(mColumns + 1)));
            g->setTop(trunc64(double(height * i) / double(mRows + 1)));
        }
}

void Figure::DeselectAll()
{
    // Only the flags change, and nothing here calls Redraw, so a cached picture can still show the
    // old selection.
    for (auto &g : mGraphs) {
        if (!g)
            continue;
        for (auto &t : g->Traces())
            if (t)
                t->Selected = false;
        g->BoxSelected = false;
        g->GraphSelected = false;
    }
}

void Figure::AutoScaleOccured(const std::shared_ptr<::Graph> &graph, std::int64_t axis)
{
    // Forwards a graph's autoscale of the given axis, if a handler is set.
    if (Events.AutoScale)
        Events.AutoScale(*this, graph, axis);
}

// ------------------------------------------------------------- repainting

void Figure::Redraw()
{
    // Marking the figure dirty makes the next paint draw afresh instead of reusing mCache.
    mDirty = true;
    // update() is called only on the widget's own thread. Elsewhere, the timer's timeout later
    // calls RedrawNow on that thread, and requests before it fires collapse into one.
    if (QThread::currentThread() == thread()) {
        update();
        return;
    }
    // Not the GUI thread: only arm the one-shot timer there.
    QMetaObject::invokeMethod(mRedrawTimer, "start", Qt::QueuedConnection);
}

void Figure::RedrawNow()
{
    // Qt merges the paint that update() schedules with any already pending.
    mDirty = true;
    update();
}

QWidget *Figure::ParentWindow() const
{
    // Uses the window of the parent given at construction while that pointer is set, and this
    // widget's own window otherwise.
    if (mParentWindow)
        return mParentWindow.data();
    return window();
}

double Figure::windowScaleFactor() const
{
    const QWidget *w = ParentWindow();
    // Device pixels per widget pixel, for example 2 on a high-density screen.
    return w ? w->devicePixelRatioF() : devicePixelRatioF();
}

void Figure::paintEvent(QPaintEvent *)
{
    guarded([this] {
        QPainter painter(this);
        ScalingFactor = static_cast<float>(windowScaleFactor());
        const float sf = ScalingFactor;
        // The cache is reused only if nothing changed since it was drawn and it matches the
        // current scale and widget size.
        if (!mDirty && !mCache.isNull() && mCacheScale == sf && mCacheSize == size()) {
            // Shown as the drawing shows a new picture.
            QPainterSurface shown(&painter, width(), height());
            // The cache holds device pixels: at scale 1 it is drawn as is, while at scale 2 a 100
            // by 50 widget has a 200 by 100 cache squeezed into it.
            if (mCache.size() == size())
                shown.drawPicture(mCache, 0, 0);
            else
                shown.drawPictureScaled(mCache, 0, 0, width(), height());
            return;
        }
        QPainterSurface surface(&painter, width(), height());
        // Sandrill enlarges its picture on a dense screen; Draw clears mIsRetina again once it has
        // drawn.
        if (mBehaviour == Behaviour::Sandrill)
            mIsRetina = sf > 1;
        // Only a drawing made from this paint is kept as mCache. The flag is cleared on failure
        // too, so later prints or exports through Draw never replace it.
        mKeepPicture = true;
        try {
            Draw(&surface, false, false);
        } catch (...) {
            mKeepPicture = false;
            throw;
        }
        mKeepPicture = false;
        // Only a completed drawing clears mDirty and records the scale and size the cache matches.
        // After a throw the figure stays dirty, so the next paint tries again.
        mDirty = false;
        mCacheScale = sf;
        mCacheSize = size();
    });
}

void Figure::Draw(DrawSurface *g, bool printing, bool toTargetScale)
{
    if (!g)
        throw VFailure(VFailure::Kind::NilObject, "no drawing surface");
    const bool corvinth = mBehaviour == Behaviour::Corvinth;
    const double gw = g->Width(), gh = g->Height();
    std::int64_t w, h;
    // On screen the picture takes the surface's size. When printing, it keeps the widget's aspect
    // ratio and fits the page: a 400 by 200 widget on an 800 by 800 page gives a = 2, so w = 800
    // and h = 400.
    if (!printing) {
        w = trunc64(gw);
        h = trunc64(gh);
    } else {
        double a = double(width()) / double(height());
        // A widget with a zero side gives a zero, infinite or NaN ratio, so the page's own ratio
        // is used instead.
        if (!(std::isfinite(a) && a > 0))
            a = gw / gh;
        if (a > gw / gh) {
            w = trunc64(gw);
            h = trunc64(double(w) / a);
        } else {
            h = trunc64(gh);
            w = trunc64(double(h) * a);
        }
    }
    const double sf = ScalingFactor;
    // Corvinth enlarges whenever ScalingFactor exceeds 1, unless drawing to a target scale.
    // Sandrill enlarges only when mIsRetina is set, as paintEvent sets it for a dense screen.
    const bool enlarged = corvinth ? (sf > 1 && !toTargetScale) : mIsRetina;
    // At scale 2, a 300 by 200 figure gives a 600 by 400 picture.
    const std::int64_t pw = enlarged ? trunc64(sf * double(w)) : w;
    const std::int64_t ph = enlarged ? trunc64(sf * double(h)) : h;
    // Refused before any allocation. Negative sizes pass this check and leave drawPicture with
    // nothing to draw.
    if (pw > kMaxPictureSide || ph > kMaxPictureSide || (pw > 0 && ph > 0 && pw * ph > kMaxPicturePixels))
        throw VFailure(VFailure::Kind::Other, "figure picture too large");

    // mPrintedPage is true only for a Corvinth print, and only while drawPicture runs.
    mPrintedPage = corvinth && printing;
    UnwindAction pageFailed([this] { mPrintedPage = false; });
    const QImage picture = drawPicture(pw, ph);
    mPrintedPage = false;

    if (!picture.isNull()) {
        // When drawing to the target scale, the picture was made at the plain w by h size. The
        // surface scales are reset to 1 and the picture is stretched to w * sx by h * sy, so a 500
        // by 300 figure at scale 2 fills 1000 by 600.
        if (corvinth && toTargetScale) {
            const double sx = g->horizontalScale(), sy = g->verticalScale();
            const std::int64_t w2 = trunc64(sx * double(w)), h2 = trunc64(sy * double(h));
            g->setScales(1, 1);
            g->drawPictureScaled(picture, 0, 0, double(w2), double(h2));
        } else if (enlarged) {
            if (corvinth)
                g->drawPictureScaled(picture, 0, 0, double(w), double(h));
            else
                g->drawPictureScaled(picture, 0, 0, gw, gh);
        } else {
            g->drawPicture(picture, 0, 0);
        }
    }
    // Negative sizes are recorded as 0.
    mLastPictureSize = QSize(int(std::max<std::int64_t>(0, pw)), int(std::max<std::int64_t>(0, ph)));
    // Counts every drawing, exports included.
    ++mDrawCount;
    if (mKeepPicture)
        mCache = picture;
    // Corvinth drops ScalingFactor back to 1 after each drawing, and paintEvent and convert set it
    // again. Sandrill clears mIsRetina, so only a paint that sets it enlarges.
    if (corvinth)
        ScalingFactor = 1;
    else
        mIsRetina = false;
}

QImage Figure::drawPicture(std::int64_t pw, std::int64_t ph)
{
    QImage picture;
    // A zero or negative side gives a null picture, which Draw does not draw.
    if (pw <= 0 || ph <= 0)
        return picture;
    const double sf = ScalingFactor;
    picture = QImage(int(pw), int(ph), QImage::Format_ARGB32_Premultiplied);
    // 72 dpi: a text size is a number of pixels of the picture.
    picture.setDotsPerMeterX(2835);
    picture.setDotsPerMeterY(2835);
    QPainter painter(&picture);
    QPainterSurface pg(&painter, double(pw), double(ph));
    pg.setAntiAlias(AntiAlias);
    pg.setColor(mBackGroundColor);
    pg.fillRect(0, 0, pg.Width(), pg.Height());
    // The frame pen is one device pixel per unit of scale, 2 wide at scale 2, with 1 used for a
    // zero, negative or non-finite factor.
    const double pen = (sf > 0 && std::isfinite(sf)) ? sf : 1.0;
    pg.setPenWidth(pen);
    pg.setPenHeight(pen);
    pg.setColor(mFrameColor);
    pg.drawRect(0, 0, pg.Width(), pg.Height());
    // Graph locations are laid out in picture pixels, which is why convert scales mouse positions
    // by ScalingFactor.
    SetGraphLocations(trunc64(pg.Width()), trunc64(pg.Height()));
    // Iterates a copy, so a change to mGraphs during drawing does not disturb the loop.
    const auto graphs = mGraphs;
    for (const auto &graph : graphs)
        if (graph)
            graph->Draw(&pg);
    return picture;
}

void Figure::drawPictures(const std::vector<Figure *> &figures, Showing showing)
{
    // What the paint of each figure would set up before it draws.
    struct Job
    {
        Figure *figure;
        float scale;
        QSize size;
        std::int64_t pw, ph;
        QImage picture;
        bool drawn = false;
    };
    std::vector<Job> jobs;
    for (Figure *f : figures) {
        // Only dirty Sandrill figures with a non-empty size take part; the others are left to
        // their own paint.
        if (!f || !f->mDirty || f->mBehaviour != Behaviour::Sandrill || f->width() <= 0
            || f->height() <= 0)
            continue;
        // Showing::Now needs a figure visible right now; otherwise it counts if it would be
        // visible once its window is shown.
        if (showing == Showing::Now ? !f->isVisible() : !f->isVisibleTo(f->window()))
            continue;
        const float sf = static_cast<float>(f->windowScaleFactor());
        // Sized exactly as paintEvent's Sandrill path sizes it, so the next paint finds a matching
        // cache.
        const bool enlarged = sf > 1;
        const std::int64_t pw = enlarged ? trunc64(sf * double(f->width())) : f->width();
        const std::int64_t ph = enlarged ? trunc64(sf * double(f->height())) : f->height();
        if (pw > kMaxPictureSide || ph > kMaxPictureSide || pw * ph > kMaxPicturePixels)
            continue; // its paint reports it
        jobs.push_back({f, sf, f->size(), pw, ph, QImage()});
    }
    // Also one figure alone: drawn now, not by a paint that a raised or
    // uncovered window waits for.
    if (jobs.empty())
        return;
    for (Job &j : jobs) {
        // Set before any drawing starts, because drawPicture reads ScalingFactor for its frame
        // pen.
        j.figure->ScalingFactor = j.scale;
        j.figure->mIsRetina = j.scale > 1;
        // Worked out here once, so that the parts only read them.
        for (const auto &graph : j.figure->mGraphs)
            if (graph)
                for (const auto &trace : graph->Traces())
                    if (trace) {
                        // Summaries live in value blocks that copies share, possibly between
                        // figures drawn on different threads, so they are filled on this thread
                        // beforehand.
                        trace->x.summary();
                        trace->y.summary();
                    }
    }
    // Each figure draws only its own graphs into its own picture.
    ParallelRows::run(
        0, static_cast<std::int64_t>(jobs.size()) - 1,
        [&jobs](std::int64_t from, std::int64_t to) {
            for (std::int64_t i = from; i <= to; ++i) {
                Job &j = jobs[static_cast<std::size_t>(i)];
                try {
                    j.picture = j.figure->drawPicture(j.pw, j.ph);
                    j.drawn = true;
                } catch (...) {
                    // Left for the paint, which draws it again and reports the failure.
                }
            }
        },
        1);
    // Back on the calling thread, each drawn picture becomes the cache, with the scale and size
    // paintEvent checks, and update() lets the next paint show it straight from the cache.
    for (Job &j : jobs) {
        Figure *f = j.figure;
        // Reset for every job, drawn or not, as Draw does after its own drawing.
        f->mIsRetina = false;
        if (!j.drawn)
            continue;
        f->mCache = std::move(j.picture);
        f->mCacheScale = j.scale;
        f->mCacheSize = j.size;
        f->mDirty = false;
        f->mLastPictureSize = QSize(int(j.pw), int(j.ph));
        ++f->mDrawCount;
        f->update();
    }
}

void Figure::DrawToGraphics(DrawSurface *g, bool printing)
{
    // Corvinth exports draw at the surface's target scale. mKeepPicture is false here, so mCache
    // is left as it was.
    Draw(g, printing, mBehaviour == Behaviour::Corvinth);
    // The layout now follows the export; the next paint lays out the screen
    // again so that the mouse meets what is shown.
    mDirty = true;
    update();
}

void Figure::DrawToPainter(QPainter &painter, double width, double height, bool printing)
{
    // Lets a caller draw the figure through its own QPainter over a width by height area.
    QPainterSurface surface(&painter, width, height);
    DrawToGraphics(&surface, printing);
}

// ------------------------------------------------------------------ mouse

void Figure::convert(std::int64_t &x, std::int64_t &y)
{
    // Corvinth reads the window's scale at each mouse event, because its ScalingFactor drops to 1
    // after every drawing. Sandrill keeps the factor of its last paint.
    if (mBehaviour == Behaviour::Corvinth)
        ScalingFactor = static_cast<float>(windowScaleFactor());
    const double s = static_cast<double>(ScalingFactor);
    // Converts widget pixels to picture pixels: at scale 2, (10, 7) becomes (20, 14).
    x = trunc64(double(x) * s);
    y = trunc64(double(y) * s);
}

bool Figure::walk(Walk kind, std::int64_t x, std::int64_t y)
{
    const bool press = kind == Walk::Press;
    // Press and release share this hit test but use different handler sets: MouseDown handlers for
    // a press, Click handlers for a release.
    const auto &traceEvent = press ? Events.MouseDownTrace : Events.TraceClick;
    const auto &boxEvent = press ? Events.MouseDownBox : Events.BoxClick;
    const auto &graphEvent = press ? Events.MouseDownGraph : Events.GraphClick;
    const auto graphs = mGraphs; // handlers may rebuild the figure
    // Graphs are tried in grid order. Inside a plot box, the traces come first, with the hit index
    // from Contains, then the box, then the graph. The first handler that returns true ends the
    // walk.
    for (const auto &graph : graphs) {
        if (!graph || !graph->Contains(x, y))
            continue;
        if (graph->BoxContains(x, y)) {
            if (traceEvent) {
                const auto traces = graph->Traces();
                for (const auto &trace : traces) {
                    std::int64_t index = -1;
                    if (trace && trace->Contains(double(x), double(y), index)
                        && traceEvent(*this, graph, trace, x, y, graph->Pixel2ValueX(x), graph->Pixel2ValueY(y),
                                      index))
                        return true;
                }
            }
            if (boxEvent && boxEvent(*this, graph, x, y, graph->Pixel2ValueX(x), graph->Pixel2ValueY(y)))
                return true;
        }
        // Reached outside the box too, or when no box or trace handler took the event. A false
        // result lets the next graph containing the point try.
        if (graphEvent && graphEvent(*this, graph, x, y))
            return true;
    }
    const auto &figureEvent = press ? Events.MouseDownFigure : Events.FigureClick;
    // The figure handler's result is ignored.
    if (figureEvent)
        figureEvent(*this, x, y);
    // Returns true even when no handler took the event, so the press is accepted and its release
    // is delivered.
    return true;
}

bool Figure::Event_MouseDown(std::int64_t x, std::int64_t y)
{
    convert(x, y);
    // With mouse events disabled the press is refused, which also suppresses its release and any
    // drag.
    if (!EnableMouseEvents)
        return false;
    return walk(Walk::Press, x, y);
}

void Figure::Event_MouseUp(std::int64_t x, std::int64_t y)
{
    convert(x, y);
    // Not gated on EnableMouseEvents here; mouseReleaseEvent calls this only after an accepted
    // press.
    walk(Walk::Release, x, y);
}

void Figure::Event_MouseMove(std::int64_t x, std::int64_t y)
{
    convert(x, y);
    if (!EnableMouseEvents)
        return;
    const auto graphs = mGraphs;
    for (const auto &graph : graphs) {
        if (!graph || !graph->Contains(x, y))
            continue;
        // Over a graph but outside its box, only MouseOverGraph runs and the search stops. Moves
        // outside every graph reach MouseMove.
        if (!graph->BoxContains(x, y)) {
            if (Events.MouseOverGraph)
                Events.MouseOverGraph(*this, graph, x, y);
            return;
        }
        if (Events.MouseOverTrace) {
            const auto traces = graph->Traces();
            for (const auto &trace : traces) {
                std::int64_t index = -1;
                if (trace && trace->Contains(double(x), double(y), index)
                    && Events.MouseOverTrace(*this, graph, trace, x, y, graph->Pixel2ValueX(x),
                                             graph->Pixel2ValueY(y), index))
                    return;
            }
        }
        // The box handler's result is ignored.
        if (Events.MouseOverBox)
            Events.MouseOverBox(*this, graph, x, y, graph->Pixel2ValueX(x), graph->Pixel2ValueY(y));
        // Only the first graph containing the point is considered, whatever its handlers return.
        return;
    }
    if (Events.MouseMove)
        Events.MouseMove(*this, x, y);
}

void Figure::Event_MouseDrag(std::int64_t x, std::int64_t y)
{
    convert(x, y);
    // Drags get no hit testing and go to one handler, delivered only for an accepted press.
    if (Events.MouseDrag)
        Events.MouseDrag(*this, x, y);
}

void Figure::Event_DoubleClick(std::int64_t x, std::int64_t y)
{
    convert(x, y);
    if (Events.DoubleClick)
        Events.DoubleClick(*this, x, y);
}

bool Figure::Event_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY)
{
    convert(x, y);
    // The result tells Qt whether the wheel was taken.
    return Events.MouseWheel ? Events.MouseWheel(*this, x, y, deltaX, deltaY) : false;
}

void Figure::Event_Open()
{
    // Qt widgets are double-buffered already; Sandrill's switch needs nothing.
    if (Events.Open)
        Events.Open(*this);
}

// --------------------------------------------------------- Qt's events

void Figure::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Events.Open runs on the first show only; hiding and showing again does not repeat it.
    if (!mOpened) {
        mOpened = true;
        guarded([this] { Event_Open(); });
    }
}

void Figure::mousePressEvent(QMouseEvent *event)
{
    // Only the left button is handled; other buttons are ignored and pass to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    bool accepted = false;
    guarded([&] { accepted = Event_MouseDown(p.x(), p.y()); });
    // A press whose handler throws stays unaccepted, so its release and drags are not delivered.
    mPressAccepted = accepted;
    event->setAccepted(accepted);
}

void Figure::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mPressAccepted) {
        event->ignore();
        return;
    }
    // Cleared before the handler runs, so each accepted press delivers at most one release.
    mPressAccepted = false;
    const QPoint p = event->position().toPoint();
    guarded([&] { Event_MouseUp(p.x(), p.y()); });
}

void Figure::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // While the left button is held, a move is a drag and is never also delivered as a hover move.
    if (event->buttons() & Qt::LeftButton) {
        if (mPressAccepted)
            guarded([&] { Event_MouseDrag(p.x(), p.y()); });
        return;
    }
    guarded([&] { Event_MouseMove(p.x(), p.y()); });
}

void Figure::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The second press of a double click is a press like the first.
    mousePressEvent(event);
    // The double-click handler runs whatever the press returned.
    const QPoint p = event->position().toPoint();
    guarded([&] { Event_DoubleClick(p.x(), p.y()); });
}

void Figure::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Positive amounts scroll down and right, in wheel steps.
    const std::int64_t dx = -event->angleDelta().x() / 120;
    // angleDelta counts 120 per ordinary wheel step, and integer division drops partial steps: a
    // delta of -240 gives 2, a high-resolution delta of 60 gives 0.
    const std::int64_t dy = -event->angleDelta().y() / 120;
    bool taken = false;
    guarded([&] { taken = Event_MouseWheel(p.x(), p.y(), dx, dy); });
    // Qt passes an unaccepted wheel event on to the parent widget.
    event->setAccepted(taken);
}
