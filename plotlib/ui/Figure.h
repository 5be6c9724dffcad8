#pragma once

#include "plotlib/core/PlotTypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class Graph;
class Trace;
class Figure;
class DrawSurface;
class QTimer;
class QPainter;

// The events a figure raises to its window. Set any subset; an event without
// a handler is not raised and a Boolean one then counts as false. A handler
// returning true takes the event and ends the search for that press, release
// or move. x and y are pixels of the figure's picture; xValue / yValue the
// data values there (computed only for handled events); pointIndex the point
// hit, or -1 for a segment or stem.
struct FigureEvents
{
    using GraphPtr = std::shared_ptr<Graph>;
    using TracePtr = std::shared_ptr<Trace>;
    using I = std::int64_t;

    std::function<bool(::Figure &, const GraphPtr &, I x, I y)> GraphClick;
    std::function<bool(::Figure &, const GraphPtr &, const TracePtr &, I x, I y, double xValue,
                       double yValue, I pointIndex)>
        TraceClick;
    std::function<bool(::Figure &, const GraphPtr &, I x, I y, double xValue, double yValue)>
        MouseOverBox;
    std::function<bool(::Figure &, const GraphPtr &, I x, I y)> MouseOverGraph;
    std::function<void(::Figure &, I x, I y)> MouseMove;
    std::function<bool(::Figure &, const GraphPtr &, I x, I y, double xValue, double yValue)>
        BoxClick;
    std::function<bool(::Figure &, const GraphPtr &, const TracePtr &, I x, I y, double xValue,
                       double yValue, I pointIndex)>
        MouseOverTrace;
    std::function<void(::Figure &, I x, I y)> FigureClick;
    std::function<bool(::Figure &, const GraphPtr &, const TracePtr &, I x, I y, double xValue,
                       double yValue, I pointIndex)>
        MouseDownTrace;
    std::function<bool(::Figure &, const GraphPtr &, I x, I y, double xValue, double yValue)>
        MouseDownBox;
    std::function<bool(::Figure &, const GraphPtr &, I x, I y)> MouseDownGraph;
    std::function<void(::Figure &, I x, I y)> MouseDownFigure;
    std::function<void(::Figure &, const GraphPtr &, I axis)> AutoScale; // axis 0 X, 1 Y
    std::function<void(::Figure &)> Open;
    std::function<void(::Figure &, I x, I y)> MouseDrag;
    std::function<void(::Figure &, I x, I y)> DoubleClick;
    std::function<bool(::Figure &, I x, I y, I deltaX, I deltaY)> MouseWheel;
};

// The plotting canvas: a widget holding a uniform grid of graphs, drawn
// through an off-screen picture, turning the mouse into FigureEvents.
//
// Behaviour: Sandrill draws paints at the window's scale through a retina
// flag and scales the mouse by the factor of the last paint; Corvinth (set
// with setBehaviour) draws exports at the target's own drawing scale, puts
// ScalingFactor back to 1 after every drawing, reads the window's scale
// factor anew on every mouse event, and fills a graph's box before its title.
class Figure : public QWidget
{
    Q_OBJECT

public:
    enum class Behaviour { Sandrill, Corvinth };

    explicit Figure(QWidget *parent = nullptr);
    ~Figure() override;

    void setBehaviour(Behaviour behaviour) { mBehaviour = behaviour; }
    Behaviour behaviour() const { return mBehaviour; }
    // True while Corvinth's figure draws a printed page: the page is drawn at
    // several times the screen's scale, and its graphs keep the screen's
    // proportions also where the screen uses fixed pixel distances.
    bool drawingPrintedPage() const { return mPrintedPage; }

    // Grid set-up; every form first drops the graphs and resets the colours.
    void Initialize(std::int64_t rows, std::int64_t columns); // (rows+1) x (columns+1) graphs
    void Initialize(std::int64_t n);                          // n+1 graphs, close to a square
    void Initialize();                                        // one graph

    // Throw VFailure for an index outside the list. (row, column) is not
    // checked beyond that: a column past the last reaches the next row.
    std::shared_ptr<::Graph> Graph(std::int64_t row, std::int64_t column) const;
    std::shared_ptr<::Graph> Graph(std::int64_t index) const;
    std::vector<std::shared_ptr<::Graph>> &Graphs() { return mGraphs; }
    const std::vector<std::shared_ptr<::Graph>> &Graphs() const { return mGraphs; }
    std::int64_t IndexOfGraph(const std::shared_ptr<::Graph> &graph) const;
    std::int64_t GraphCount() const { return static_cast<std::int64_t>(mGraphs.size()); }
    std::int64_t Rows() const { return mRows; }       // upper bound of the row index
    std::int64_t Columns() const { return mColumns; } // upper bound of the column index

    PlotColor BackGroundColor() const { return mBackGroundColor; }
    void setBackGroundColor(PlotColor c) { mBackGroundColor = c; }
    PlotColor FrameColor() const { return mFrameColor; }
    void setFrameColor(PlotColor c) { mFrameColor = c; }

    // Clears every trace, box and graph selection (no redraw).
    void DeselectAll();

    // Called by graphs after an automatic refit; raises AutoScale.
    void AutoScaleOccured(const std::shared_ptr<::Graph> &graph, std::int64_t axis);

    // Asks for a repaint; requests in one event turn give one paint. From
    // another thread the request is carried over by a one-shot timer.
    void Redraw();

    // Draws the figure onto g (printing true keeps the control's aspect
    // ratio). Sandrill: at the last paint's ScalingFactor on a picture of
    // g's size. Corvinth: at the ScalingFactor the caller set, copied at g's
    // drawing scales, which are 1 afterwards.
    void DrawToGraphics(DrawSurface *g, bool printing);
    // Convenience: DrawToGraphics on a painter whose user space is w x h.
    // The figure draws through a picture of that size (64 Mpixel at most),
    // so a printer is best drawn on at screen resolution or with its painter
    // scaled to points.
    void DrawToPainter(QPainter &painter, double width, double height, bool printing);

    // The drawing itself (paint and export); toTargetScale only in Corvinth.
    void Draw(DrawSurface *g, bool printing, bool toTargetScale = false);
    // Draws the pictures of the figures given that are shown (Soon: that will
    // be when their window is) and wait for a paint side by side, one figure
    // per core, inside this call; their paints then show the pictures as they
    // are, so that a window raised or uncovered is painted at once. The same pictures as the paints
    // would draw (Sandrill figures only; a figure whose drawing fails is left
    // to its paint).
    enum class Showing { Now, Soon };
    static void drawPictures(const std::vector<Figure *> &figures, Showing showing = Showing::Now);
    // Gives every graph its cell of a width x height picture.
    void SetGraphLocations(std::int64_t width, std::int64_t height);

    bool IsRetina() const { return mIsRetina; }
    bool IsRetina_() const { return false; }
    // The window the figure was built in (or its current window).
    QWidget *ParentWindow() const;

    // Pointer handlers; x, y in points from the top left of the control.
    bool Event_MouseDown(std::int64_t x, std::int64_t y);
    void Event_MouseUp(std::int64_t x, std::int64_t y);
    void Event_MouseMove(std::int64_t x, std::int64_t y);
    void Event_MouseDrag(std::int64_t x, std::int64_t y);
    void Event_DoubleClick(std::int64_t x, std::int64_t y);
    bool Event_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t deltaX, std::int64_t deltaY);
    void Event_Open();

    // Public fields.
    bool EnableMouseEvents = true;
    // Device pixels per point as the last paint (or mouse event in Corvinth)
    // found it; 0 until the first paint, which the drawing treats as 1.
    float ScalingFactor = 0;
    bool AntiAlias = true;
    FigureEvents Events;

    // Failures thrown inside Qt's event handlers (paint, mouse) go here; the
    // programs route them to their unhandled-failure handler.
    static void setFailureHandler(std::function<void(const std::exception &)> handler);

    // Diagnostics: number of complete drawings, and the size of the picture
    // of the last one.
    std::int64_t drawCount() const { return mDrawCount; }
    QSize lastPictureSize() const { return mLastPictureSize; }

protected:
    // The window's current scale factor (tests override it).
    virtual double windowScaleFactor() const;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Cleanup();
    void SetDefaults();
    void RedrawNow();
    QImage drawPicture(std::int64_t pw, std::int64_t ph);
    void convert(std::int64_t &x, std::int64_t &y);
    template <class Fn>
    void guarded(Fn &&fn);

    enum class Walk { Press, Release };
    bool walk(Walk kind, std::int64_t x, std::int64_t y);

    std::vector<std::shared_ptr<::Graph>> mGraphs;
    std::int64_t mRows = 0;
    std::int64_t mColumns = 0;
    PlotColor mBackGroundColor = 0xC0C0C0;
    PlotColor mFrameColor = 0x000000;
    QTimer *mRedrawTimer = nullptr;
    QPointer<QWidget> mParentWindow;
    bool mIsRetina = false;
    Behaviour mBehaviour = Behaviour::Sandrill;

    // Off-screen cache of the last paint.
    QImage mCache;
    float mCacheScale = -1;
    QSize mCacheSize;
    std::atomic<bool> mDirty{true};
    bool mOpened = false;
    bool mPressAccepted = false;
    bool mKeepPicture = false;
    bool mPrintedPage = false;
    std::int64_t mDrawCount = 0;
    QSize mLastPictureSize;
};
