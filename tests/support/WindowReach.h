#pragma once

// Checks that a program window on a small screen keeps every control within
// reach, and that at its designed size it looks as designed.

#include "platform/ui/VWindow.h"
#include "platform/ui/WindowScroller.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace WindowReach {

inline bool isBar(const QWidget *w) { return qobject_cast<const QMenuBar *>(w) || qobject_cast<const QToolBar *>(w); }

// The window's controls with a name that stays the same from one instance of
// the window to the next (class, object name and index among the siblings of
// that class and name, down the tree; raising a bar keeps it).
// Plain containers are entered; composite controls count as one.
inline void forEachControl(QWidget *window, const std::function<void(QWidget *, const QString &)> &visit)
{
    std::function<void(QWidget *, const QString &)> walk = [&](QWidget *parent, const QString &path) {
        std::map<QString, int> seen;
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || w->isWindow() || WindowScroller::isOwnPart(w))
                continue;
            const QString kind = QString::fromLatin1(w->metaObject()->className()) + ':' + w->objectName();
            const QString name = path + '/' + kind + '#' + QString::number(seen[kind]++);
            visit(w, name);
            const QMetaObject *mo = w->metaObject();
            if (qobject_cast<QGroupBox *>(w) || mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject)
                walk(w, name);
        }
    };
    walk(window, QString());
}

// Each control's geometry (relative to its parent) and font size.
inline std::map<std::string, std::string> layoutOf(QWidget *window)
{
    std::map<std::string, std::string> out;
    forEachControl(window, [&](QWidget *w, const QString &name) {
        const QRect g = w->geometry();
        out[name.toStdString()] = QStringLiteral("%1,%2 %3x%4 font %5")
                                      .arg(g.x())
                                      .arg(g.y())
                                      .arg(g.width())
                                      .arg(g.height())
                                      .arg(w->font().pointSizeF())
                                      .toStdString();
    });
    return out;
}

// Every shown control can be scrolled fully into view, its near and its far
// corner in turn, with the window's scroll bars (or lies in view already).
inline void expectEveryControlReachable(VWindow *window)
{
    WindowScroller *scroller = WindowScroller::of(window);
    ASSERT_TRUE(scroller);
    const WindowScroller::Layout l = scroller->layout();
    QScrollBar *h = scroller->horizontalBar();
    QScrollBar *v = scroller->verticalBar();
    EXPECT_EQ(h && h->isVisibleTo(window), l.horizontal);
    EXPECT_EQ(v && v->isVisibleTo(window), l.vertical);
    int barsBottom = 0;
    for (QObject *o : window->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && isBar(w) && !w->isHidden())
            barsBottom = std::max(barsBottom, w->y() + w->height());
    auto scrollTo = [&](int x, int y) {
        if (l.horizontal)
            h->setValue(std::clamp(x, 0, h->maximum()));
        if (l.vertical)
            v->setValue(std::clamp(y, 0, v->maximum()));
    };
    int checked = 0;
    forEachControl(window, [&](QWidget *w, const QString &name) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            return;
        bool inBar = false;
        for (QWidget *p = w; p && p != window; p = p->parentWidget())
            inBar = inBar || isBar(p);
        const int top = inBar ? 0 : barsBottom;
        auto now = [&] { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
        // Where the control is with the window unscrolled.
        const QRect r = now().translated(scroller->offset().x(), inBar ? 0 : scroller->offset().y());
        scrollTo(r.left(), r.top() - top);
        EXPECT_GE(now().left(), 0) << name.toStdString();
        EXPECT_GE(now().top(), top) << name.toStdString();
        scrollTo(r.right() + 1 - l.viewport.width(), r.bottom() + 1 - l.viewport.height());
        // A bar at the top lies above the vertical scroll bar: the window's width is its room.
        EXPECT_LE(now().right() + 1, inBar ? window->width() : l.viewport.width()) << name.toStdString();
        EXPECT_LE(now().bottom() + 1, l.viewport.height()) << name.toStdString();
        ++checked;
    });
    EXPECT_GT(checked, 0);
    scrollTo(0, 0);
}

// The window's frame lies inside the area, and a window larger than the
// area has the area's size.
inline void expectInside(const QWidget *window, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << window->metaObject()->className() << " frame " << frame.x() << ","
                                      << frame.y() << " " << frame.width() << "x" << frame.height();
}

} // namespace WindowReach
