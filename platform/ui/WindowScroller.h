#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <functional>

class QScrollBar;
class QWidget;

// Keeps every control of a window that is smaller than its designed size
// within reach: in a direction where the window is smaller, the controls keep
// their designed extent and scroll, with a scroll bar on that side. At or
// above the designed size nothing changes.
//
// The window lays out its controls as if it were not scrolled, at
// contentsSize(); the scroller shifts its direct child widgets by the scroll
// offset. Menu bars and tool bars at the top stay in place, no wider than the
// window, above the rest.
class WindowScroller : public QObject
{
    Q_OBJECT

public:
    struct Layout
    {
        QSize contents;  // the size the controls are laid out at
        QSize viewport;  // the part of the window not covered by scroll bars
        bool horizontal = false;
        bool vertical = false;
    };
    // `bars`: the width of a vertical and the height of a horizontal scroll bar.
    static Layout layoutFor(const QSize &window, const QSize &design, const QSize &bars);
    // What a window of this size needs added so that a scroll bar in one
    // direction does not make it scroll in the other as well.
    static QSize roomForBars(const QSize &window, const QSize &design, const QSize &bars);
    // The width of a vertical and the height of a horizontal scroll bar.
    static QSize barExtents(const QWidget *window);

    explicit WindowScroller(QWidget *window);

    // The scroller of a window, or null.
    static WindowScroller *of(const QWidget *window);
    // The scroller's own widgets (scroll bars, corner), which no layout moves.
    static bool isOwnPart(const QWidget *widget);

    void setDesignSize(const QSize &design) { m_design = design; }
    QSize designSize() const { return m_design; }

    Layout layout() const;
    QSize contentsSize() const { return layout().contents; }
    QPoint offset() const { return m_offset; }
    // Null until the window first needs them.
    QScrollBar *horizontalBar() const;
    QScrollBar *verticalBar() const;

    // Lays the window out anew for its current size: `layoutControls` places
    // the controls unscrolled, then they are shifted by the offset.
    void relayout(const std::function<void()> &layoutControls);

    // Scrolls so that the widget (a descendant of the window) is in view.
    void ensureVisible(const QWidget *widget);

    // Code that places a window's controls outside its resize event does so
    // inside this scope: the controls are at their unscrolled places while it
    // lasts. Nested scopes are fine; a window without a scroller is left alone.
    class Unscrolled
    {
    public:
        explicit Unscrolled(const QWidget *window);
        ~Unscrolled();
        Unscrolled(const Unscrolled &) = delete;
        Unscrolled &operator=(const Unscrolled &) = delete;

    private:
        QPointer<WindowScroller> m_scroller;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void enter();
    void leave();
    void shift(const QPoint &by);
    void scrolledTo(Qt::Orientation orientation, int value);
    QScrollBar *makeBar(Qt::Orientation orientation);
    void updateBars(const Layout &l);
    void placeParts(const Layout &l);
    int pinnedHeight() const;

    QWidget *m_window;
    QSize m_design;
    QPoint m_offset;
    int m_unscrolled = 0; // depth of Unscrolled scopes
    QPointer<QScrollBar> m_horizontal;
    QPointer<QScrollBar> m_vertical;
    QPointer<QWidget> m_corner;
};
