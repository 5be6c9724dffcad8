/*
 * Records each child widget's design geometry and font once, entering plain containers only. Each
 * resize then maps every recorded rectangle by the window's width and height ratios. Both
 * recording and resizing run with the window's scroll offset undone, so scrolled positions never
 * enter the design. Fonts shrink only below the design size and return to their recorded state
 * once it is reached again.
 */
#include "platform/ui/RubberViews.h"

#include "platform/ui/WindowScroller.h"

#include <QFrame>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <cmath>

namespace {
// Dynamic property set by keepFont and read by record; a control carrying it is recorded with
// scalesFont false.
const char *const kKeepFont = "varnexKeepsFont";

// Only plain containers are entered; composite controls lay out their own parts.
bool isContainer(const QWidget *w)
{
    if (qobject_cast<const QGroupBox *>(w))
        return true;
    const QMetaObject *mo = w->metaObject();
    // The metaobject must match exactly, so subclasses such as a QLabel (a QFrame) are recorded
    // but not entered.
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject;
}
} // namespace

void RubberViews::init(QWidget *window, int designW, int designH)
{
    m_window = window;
    m_design = QSize(designW, designH);
    // Re-init drops the earlier records, so controls added since then are picked up.
    m_controls.clear();
    if (window) {
        const WindowScroller::Unscrolled unscrolled(window);
        record(window);
    }
}

void RubberViews::record(QWidget *parent)
{
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || WindowScroller::isOwnPart(w))
            continue;
        m_controls.append({w, w->geometry(), w->font(), w->testAttribute(Qt::WA_SetFont),
                           !w->property(kKeepFont).toBool()});
        if (isContainer(w))
            record(w);
    }
}

void RubberViews::resize()
{
    if (!m_window || m_design.width() <= 0 || m_design.height() <= 0)
        return;
    // A window smaller than designed keeps its designed layout and scrolls.
    const WindowScroller *scroller = WindowScroller::of(m_window);
    const QSize size = scroller ? scroller->contentsSize() : m_window->size();
    const double sx = double(size.width()) / m_design.width();
    const double sy = double(size.height()) / m_design.height();
    const WindowScroller::Unscrolled unscrolled(m_window);
    for (const Control &c : m_controls) {
        if (!c.widget)
            continue;
        const QRect &d = c.design;
        // Edges are rounded rather than sizes, so neighbouring controls stay flush: design x 10
        // and width 20 at sx 1.5 give left 15, right 45 and width 30.
        const int left = int(std::lround(d.x() * sx));
        const int top = int(std::lround(d.y() * sy));
        const int right = int(std::lround((d.x() + d.width()) * sx));
        const int bottom = int(std::lround((d.y() + d.height()) * sy));
        c.widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
    // The smaller factor decides, so a window narrowed but not shortened still shrinks its fonts.
    scaleFonts(std::min(sx, sy));
}

void RubberViews::keepFont(QWidget *control) { control->setProperty(kKeepFont, true); }

void RubberViews::scaleFonts(double factor)
{
    const bool shrunk = factor < 1.0;
    if (!shrunk && !m_fontsScaled)
        return; // enlarged windows look as they always did
    m_fontsScaled = shrunk;
    for (const Control &c : m_controls) {
        if (!c.widget || !c.scalesFont)
            continue;
        if (!shrunk) {
            // Back to the design: inherited fonts are inherited again.
            c.widget->setFont(c.ownFont ? c.font : QFont());
            continue;
        }
        QFont f = c.font;
        // A font sized in points scales its point size and one sized in pixels scales its pixel
        // size; neither goes below 1.
        if (f.pointSizeF() > 0)
            f.setPointSizeF(std::max(1.0, f.pointSizeF() * factor));
        else if (f.pixelSize() > 0)
            f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * factor))));
        if (c.widget->font() != f)
            c.widget->setFont(f);
    }
}
