/*
 * Works out which scroll bars a window smaller than its design size needs, and moves the window's
 * direct child controls by the scroll offset. layoutFor decides from sizes alone; relayout and the
 * Unscrolled scopes (enter, leave) move the controls back to their unscrolled places while code
 * lays them out, then apply the offset again and place the bars, the corner and the pinned bars.
 * Scroll bar value changes reach scrolledTo, which records m_offset and moves the controls at once
 * unless a scope is open. Wheel events on the window and keyboard focus changes also move the
 * bars.
 */
#include "platform/ui/WindowScroller.h"

#include <QApplication>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {
// Marks the scroll bars and the corner, so that shift and ensureVisible leave them alone.
const char *const kOwnPart = "varnexScrollPart";
// A pinned bar cut to the window's width keeps its laid-out width here, so that
// code inside an unscrolled scope sees the bar as laid out.
const char *const kLaidOutWidth = "varnexLaidOutWidth";
// The width a pinned bar was cut to: if it still has that width when a scope opens, nothing has
// resized it since, and it gets back its laid-out width.
const char *const kCutWidth = "varnexCutWidth";

// Menu and tool bars stay where they are, whole, while the rest scrolls beneath
// them: the program's commands are always in reach.
bool isPinned(const QWidget *w) { return qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w); }

} // namespace

QSize WindowScroller::barExtents(const QWidget *window)
{
    // Both directions use the style's one scroll bar extent.
    const int extent = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    return {extent, extent};
}

QSize WindowScroller::roomForBars(const QSize &window, const QSize &design, const QSize &bars)
{
    const Layout l = layoutFor(window, design, bars);
    QSize room(0, 0);
    // Room is given only in a direction where the window is at least the design size but loses it
    // to the other direction's bar.
    if (l.vertical && window.width() >= design.width() && window.width() - bars.width() < design.width())
        room.setWidth(design.width() + bars.width() - window.width());
    // For example, with design 400x300 and bars 15x15, a window of 390x310 scrolls horizontally,
    // and 310-15 < 300 forces a vertical bar too, so the height room is 300+15-310 = 5; at 390x315
    // only the horizontal bar remains.
    if (l.horizontal && window.height() >= design.height() && window.height() - bars.height() < design.height())
        room.setHeight(design.height() + bars.height() - window.height());
    return room;
}

WindowScroller::Layout WindowScroller::layoutFor(const QSize &window, const QSize &design, const QSize &bars)
{
    Layout l;
    l.contents = l.viewport = window;
    // Without a positive design size nothing scrolls: the viewport and the contents are the whole
    // window.
    if (design.width() <= 0 || design.height() <= 0)
        return l;
    bool horizontal = window.width() < design.width();
    bool vertical = window.height() < design.height();
    // A bar on one side takes room from the other direction.
    for (int pass = 0; pass < 2; ++pass) {
        // For example, with design 400x300, bars 15 and a window of 410x290, the height gives a
        // vertical bar, and then 410-15 < 400 adds a horizontal one.
        horizontal = horizontal || (vertical && window.width() - bars.width() < design.width());
        vertical = vertical || (horizontal && window.height() - bars.height() < design.height());
    }
    l.horizontal = horizontal;
    l.vertical = vertical;
    // Clamped at 0, so a window smaller than a bar still gets an empty viewport rather than a
    // negative one.
    l.viewport = QSize(std::max(0, window.width() - (vertical ? bars.width() : 0)),
                       std::max(0, window.height() - (horizontal ? bars.height() : 0)));
    // A direction that scrolls keeps the design extent; the other fills the viewport beside the
    // bar. The 410x290 example gives a viewport of 395x275 and contents of 400x300.
    l.contents = QSize(horizontal ? design.width() : l.viewport.width(),
                       vertical ? design.height() : l.viewport.height());
    return l;
}

// As a child of the window, the scroller is the one that of() finds and is destroyed with the
// window; the event filter catches wheel events on the window.
WindowScroller::WindowScroller(QWidget *window) : QObject(window), m_window(window)
{
    setObjectName(QStringLiteral("WindowScroller"));
    window->installEventFilter(this);
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // A field reached with the keyboard (or given the focus by code)
        // scrolls into view; a click leaves the view where the engineer put it.
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            // Focus that arrives while a mouse button is down comes from a click, so the view
            // stays where it is.
            if (now && now->window() == m_window && QGuiApplication::mouseButtons() == Qt::NoButton)
                ensureVisible(now);
        });
    }
}

WindowScroller *WindowScroller::of(const QWidget *window)
{
    // Only direct children are searched, so a scroller of a nested window is never picked up.
    return window ? window->findChild<WindowScroller *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool WindowScroller::isOwnPart(const QWidget *widget) { return widget && widget->property(kOwnPart).toBool(); }

QScrollBar *WindowScroller::horizontalBar() const { return m_horizontal; }
QScrollBar *WindowScroller::verticalBar() const { return m_vertical; }

WindowScroller::Layout WindowScroller::layout() const
{
    return layoutFor(m_window->size(), m_design, barExtents(m_window));
}

void WindowScroller::relayout(const std::function<void()> &layoutControls)
{
    // updateBars runs inside the scope: when setRange clamps a bar's value, scrolledTo only
    // records the new offset, and leave then applies it together with the bar placement.
    Unscrolled unscrolled(m_window);
    updateBars(layout());
    layoutControls();
}

// A QPointer, so that a scroller destroyed while the scope is open is not touched when the scope
// ends.
WindowScroller::Unscrolled::Unscrolled(const QWidget *window) : m_scroller(WindowScroller::of(window))
{
    if (m_scroller)
        m_scroller->enter();
}

WindowScroller::Unscrolled::~Unscrolled()
{
    if (m_scroller)
        m_scroller->leave();
}

void WindowScroller::enter()
{
    // Only the outermost scope moves anything.
    if (m_unscrolled++ > 0)
        return;
    // Scrolled controls stand at their unscrolled place minus the offset; adding it back gives the
    // layout code their unscrolled places.
    if (!m_offset.isNull())
        shift(m_offset);
    for (QObject *o : m_window->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Only pinned bars that placeParts cut still carry kLaidOutWidth.
        if (!w || w->isWindow() || !isPinned(w) || !w->property(kLaidOutWidth).isValid())
            continue;
        // Set anew by code since it was cut: that width is the laid-out one.
        if (w->width() == w->property(kCutWidth).toInt())
            w->resize(w->property(kLaidOutWidth).toInt(), w->height());
        // Cleared so that the next placeParts records the widths as laid out in this scope.
        w->setProperty(kLaidOutWidth, QVariant());
        w->setProperty(kCutWidth, QVariant());
    }
}

void WindowScroller::leave()
{
    // Only the outermost leave applies the offset and places the bars again.
    if (--m_unscrolled > 0)
        return;
    if (!m_offset.isNull())
        shift(-m_offset);
    // Uses the layout for the current size, which may have changed inside the scope.
    placeParts(layout());
}

void WindowScroller::shift(const QPoint &by)
{
    for (QObject *o : m_window->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Scroll bars, the corner, pinned bars and child windows keep their places.
        if (!w || w->isWindow() || isOwnPart(w) || isPinned(w))
            continue;
        w->move(w->pos() + by);
    }
}

void WindowScroller::scrolledTo(Qt::Orientation orientation, int value)
{
    // For example, going from offset (0,40) to a vertical value of 100 moves the controls by
    // (0,-60).
    QPoint next = m_offset;
    if (orientation == Qt::Horizontal)
        next.setX(value);
    else
        next.setY(value);
    // Inside an unscrolled scope the controls take the new offset when it ends.
    if (m_unscrolled == 0)
        shift(m_offset - next);
    m_offset = next;
}

QScrollBar *WindowScroller::makeBar(Qt::Orientation orientation)
{
    auto *bar = new QScrollBar(orientation, m_window);
    bar->setObjectName(orientation == Qt::Horizontal ? QStringLiteral("WindowHorizontalScrollBar")
                                                     : QStringLiteral("WindowVerticalScrollBar"));
    // NoFocus keeps focus on the form's controls; one step of the bar moves the view by 20 pixels.
    bar->setProperty(kOwnPart, true);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setSingleStep(20);
    // Hidden until placeParts shows it for a layout that scrolls in its direction.
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this, orientation](int v) { scrolledTo(orientation, v); });
    return bar;
}

void WindowScroller::updateBars(const Layout &l)
{
    // Bars are made only when first needed and are kept afterwards; in a direction that no longer
    // scrolls the range is 0.
    if (l.horizontal && !m_horizontal)
        m_horizontal = makeBar(Qt::Horizontal);
    if (l.vertical && !m_vertical)
        m_vertical = makeBar(Qt::Vertical);
    if (m_horizontal) {
        // The range is how far the contents stick out, 400-395 = 5 in the 410x290 example.
        m_horizontal->setRange(0, l.horizontal ? l.contents.width() - l.viewport.width() : 0);
        m_horizontal->setPageStep(std::max(1, l.viewport.width()));
    }
    if (m_vertical) {
        m_vertical->setRange(0, l.vertical ? l.contents.height() - l.viewport.height() : 0);
        // The pinned bars cover the top of the viewport, so a page is only the part below them.
        m_vertical->setPageStep(std::max(1, l.viewport.height() - pinnedHeight()));
    }
}

int WindowScroller::pinnedHeight() const
{
    // The lowest bottom edge of the pinned bars not hidden, which is where the scrolled area
    // starts.
    int bottom = 0;
    for (QObject *o : m_window->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && !w->isWindow() && isPinned(w) && !w->isHidden())
            bottom = std::max(bottom, w->y() + w->height());
    }
    return bottom;
}

void WindowScroller::placeParts(const Layout &l)
{
    const QSize bars = barExtents(m_window);
    const bool scrolls = l.horizontal || l.vertical;
    if (scrolls)
        for (QObject *o : m_window->children())
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow() && isPinned(w)) {
                // The form scrolls beneath it: the bar hides what is under it,
                // and it is no wider than the window, so none of it is cut off
                // (a tool bar too narrow for its buttons offers the rest in its menu).
                w->setAutoFillBackground(true);
                // Only a bar wider than the window is cut, and its laid-out width is kept for
                // enter to restore.
                if (w->width() > m_window->width()) {
                    w->setProperty(kLaidOutWidth, w->width());
                    w->setProperty(kCutWidth, m_window->width());
                    w->resize(m_window->width(), w->height());
                }
                // Raised over the scrolled controls that pass beneath it.
                w->raise();
            }
    if (m_vertical) {
        const int top = pinnedHeight();
        // The vertical bar starts below the pinned bars and runs to the bottom of the viewport.
        m_vertical->setGeometry(l.viewport.width(), top, bars.width(), std::max(0, l.viewport.height() - top));
        m_vertical->setVisible(l.vertical);
        if (l.vertical)
            m_vertical->raise();
    }
    if (m_horizontal) {
        m_horizontal->setGeometry(0, l.viewport.height(), l.viewport.width(), bars.height());
        m_horizontal->setVisible(l.horizontal);
        if (l.horizontal)
            m_horizontal->raise();
    }
    // The corner, made only once both bars are needed, fills the square where the two bars meet.
    if (l.horizontal && l.vertical && !m_corner) {
        m_corner = new QWidget(m_window);
        m_corner->setObjectName(QStringLiteral("WindowScrollCorner"));
        m_corner->setProperty(kOwnPart, true);
        m_corner->setAutoFillBackground(true);
    }
    if (m_corner) {
        m_corner->setGeometry(l.viewport.width(), l.viewport.height(), bars.width(), bars.height());
        m_corner->setVisible(l.horizontal && l.vertical);
        if (l.horizontal && l.vertical)
            m_corner->raise();
    }
}

void WindowScroller::ensureVisible(const QWidget *widget)
{
    // Inside a scope the controls stand at their unscrolled places, so their position would give a
    // wrong distance.
    if (!widget || m_unscrolled > 0 || !m_window->isAncestorOf(widget))
        return;
    // Focus inside the scroll bars, the corner or a pinned bar never scrolls the view.
    for (const QWidget *w = widget; w && w != m_window; w = w->parentWidget())
        if (isOwnPart(w) || isPinned(w))
            return;
    const Layout l = layout();
    const QRect r(widget->mapTo(m_window, QPoint(0, 0)), widget->size());
    // How far the view moves so that the widget's far edge and then its near
    // edge are inside it.
    auto along = [](int start, int end, int viewStart, int viewEnd) {
        // For example, with a view of 30..300 below pinned bars 30 high and a widget at 280..340,
        // d becomes 40; for a widget taller than the view the near edge wins, so its start is
        // shown.
        int d = 0;
        if (end > viewEnd)
            d = end - viewEnd;
        if (start - d < viewStart)
            d = start - viewStart;
        return d;
    };
    if (l.horizontal && m_horizontal)
        m_horizontal->setValue(m_horizontal->value() + along(r.left(), r.right() + 1, 0, l.viewport.width()));
    if (l.vertical && m_vertical)
        m_vertical->setValue(m_vertical->value()
                             + along(r.top(), r.bottom() + 1, pinnedHeight(), l.viewport.height()));
}

bool WindowScroller::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel over a part of the window that does not use it scrolls the window.
    if (watched == m_window && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A wheel event with vertical movement uses the vertical bar, otherwise the horizontal
        // one.
        const bool vertical = wheel->angleDelta().y() != 0;
        QScrollBar *bar = vertical ? m_vertical : m_horizontal;
        if (bar && bar->isVisible()) {
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
