#pragma once

// Finds the texts a window's controls cut at its present size: every shown
// label, group box title, push button, check box, radio button, column and
// row heading, tab, list row and popup menu item (each as the closed box
// shows it) whose text, in the font it is drawn in, needs more room than the
// style leaves it inside its control.
//
// Across, a line needs its advance width (as the control's own size hint
// counts it). Up and down, what counts is where
// the glyphs are once the lines are placed as the control aligns them: a
// line's box holds room for accents above the capitals, which a tight row
// need not show.

#include "platform/ui/VPopupMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace TextsCut {

// What the text's glyphs take in a box of the given size: the widest line,
// and the top and bottom of the ink, relative to the box.
struct Placed
{
    double width = 0;
    double inkTop = 0;
    double inkBottom = 0;
};

inline QString withoutMnemonics(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

// An item view centres its text's layout in whole pixels: the layout's height
// cut to a whole number, the room left over halved towards zero (a row lower
// than its text loses the odd pixel at the bottom).
inline double centredTop(int boxHeight, double layoutHeight, bool wholePixels)
{
    if (!wholePixels)
        return (boxHeight - layoutHeight) / 2;
    return (boxHeight - static_cast<int>(layoutHeight)) / 2;
}

inline Placed place(const QFont &font, const QString &text, const QSize &box, Qt::Alignment align, bool wrap,
                    bool wholePixels = false)
{
    QString laid = text;
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    const QFontMetricsF fm(font);
    Placed p;
    double y = 0;
    struct Line
    {
        double baseline;
        QString text;
    };
    QList<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrap ? box.width() : 1e6);
        line.setPosition(QPointF(0, y));
        lines.append({y + line.ascent(), laid.mid(line.textStart(), line.textLength())});
        y += line.height();
    }
    layout.endLayout();
    for (int i = 0; i < lines.size(); ++i) {
        QString &t = lines[i].text;
        if (t.endsWith(QChar::LineSeparator))
            t.chop(1);
        // A blank where a line wraps is not drawn; blanks that end the text are.
        const QString drawn = i + 1 < lines.size() && wrap ? t.trimmed() : t;
        p.width = std::max(p.width, fm.horizontalAdvance(drawn));
        t = t.trimmed();
    }
    double top = 0;
    if (align & Qt::AlignBottom)
        top = box.height() - y;
    else if (!(align & Qt::AlignTop))
        top = centredTop(box.height(), y, wholePixels);
    p.inkTop = box.height();
    p.inkBottom = 0;
    for (const Line &l : lines) {
        if (l.text.isEmpty())
            continue;
        const QRectF ink = fm.tightBoundingRect(l.text);
        p.inkTop = std::min(p.inkTop, top + l.baseline + ink.top());
        p.inkBottom = std::max(p.inkBottom, top + l.baseline + ink.bottom());
    }
    return p;
}

// Appends a line for the text when it does not show whole in the box.
inline void check(const QWidget *w, const QFont &font, const QString &what, const QString &text, const QSize &box,
                  Qt::Alignment align, bool wrap, QStringList &cut, bool wholePixels = false)
{
    if (text.trimmed().isEmpty())
        return;
    const Placed p = place(font, text, box, align, wrap, wholePixels);
    // Half a pixel either way is rounding of where the text starts.
    const bool across = p.width <= box.width() + 0.5;
    const bool down = p.inkTop >= -0.5 && p.inkBottom <= box.height() + 0.5;
    if (across && down)
        return;
    cut << QStringLiteral("%1 %2%3 \"%4\" needs %5 across and glyphs from %6 to %7 down, in %8x%9 (%10 %11px)")
               .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), what, text)
               .arg(p.width, 0, 'f', 1)
               .arg(p.inkTop, 0, 'f', 1)
               .arg(p.inkBottom, 0, 'f', 1)
               .arg(box.width())
               .arg(box.height())
               .arg(QFontInfo(font).family())
               .arg(QFontInfo(font).pixelSize());
}

inline void label(const QLabel *l, QStringList &cut)
{
    if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText)
        return;
    // Where the label draws its text: its contents less margin and indent.
    QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = QFontMetrics(l->font()).horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
    const Qt::Alignment a = l->alignment();
    if (indent > 0) {
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    const QString text = l->buddy() ? withoutMnemonics(l->text()) : l->text();
    check(l, l->font(), QString(), text, r.size(), a, l->wordWrap(), cut);
}

inline void button(QAbstractButton *b, QStringList &cut)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (qobject_cast<QCheckBox *>(b))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(b))
        contents = QStyle::SE_RadioButtonContents;
    else if (auto *p = qobject_cast<QPushButton *>(b)) {
        align = Qt::AlignCenter;
        if (p->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (p->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isFlat())
            opt.features |= QStyleOptionButton::Flat;
    } else
        return; // tool buttons take the size of their text
    QSize box = b->style()->subElementRect(contents, &opt, b).size();
    if (!b->icon().isNull())
        box.rwidth() -= b->iconSize().width() + 4;
    check(b, b->font(), QString(), withoutMnemonics(b->text()), box, align, false, cut);
}

inline void groupBox(const QGroupBox *g, QStringList &cut)
{
    if (g->title().isEmpty())
        return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable())
        opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat())
        opt.features |= QStyleOptionFrame::Flat;
    // The style gives the title a place of its text's size; the box cuts what
    // of that place lies outside it.
    const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    const QRect shown = title.intersected(g->rect());
    if (shown != title)
        cut << QStringLiteral("%1 %2 title \"%3\" needs %4x%5 at %6,%7 in %8x%9")
                   .arg(QString::fromLatin1(g->metaObject()->className()), g->objectName(), g->title())
                   .arg(title.width())
                   .arg(title.height())
                   .arg(title.x())
                   .arg(title.y())
                   .arg(g->width())
                   .arg(g->height());
}

inline void header(const QHeaderView *h, QStringList &cut)
{
    const QAbstractItemModel *m = h->model();
    if (!m)
        return;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
            continue;
        const QString text = m->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        const QVariant own = m->headerData(i, h->orientation(), Qt::FontRole);
        const QFont font = own.isValid() ? own.value<QFont>().resolve(h->font()) : h->font();
        const QSize box = h->orientation() == Qt::Horizontal
                              ? QSize(h->sectionSize(i) - 2 * margin, h->height())
                              : QSize(h->width() - 2 * margin, h->sectionSize(i));
        check(h, font, QStringLiteral(" heading %1").arg(i), text, box, Qt::AlignCenter, false, cut);
    }
}

inline void tabs(const QTabBar *t, QStringList &cut)
{
    const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
    for (int i = 0; i < t->count(); ++i)
        check(t, t->font(), QStringLiteral(" tab %1").arg(i), withoutMnemonics(t->tabText(i)),
              t->tabRect(i).size() - QSize(space, 0), Qt::AlignCenter, false, cut);
}

// Every cell a list holds (headings, row labels, the rows it was given), in
// the font each is painted in, inside the margins an item view keeps on each
// side of a cell's text, within its row's height (less the grid line).
inline void cells(const QTableWidget *t, QStringList &cut)
{
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    const int grid = t->showGrid() ? 1 : 0;
    for (int row = 0; row < t->rowCount(); ++row)
        for (int col = 0; col < t->columnCount(); ++col) {
            const QTableWidgetItem *item = t->item(row, col);
            if (!item || t->isColumnHidden(col) || t->isRowHidden(row))
                continue;
            const QSize box(t->columnWidth(col) - grid - 2 * margin, t->rowHeight(row) - grid);
            const Qt::Alignment align = Qt::Alignment(item->textAlignment()) & Qt::AlignVertical_Mask;
            check(t, item->font().resolve(t->font()), QStringLiteral(" cell %1,%2").arg(row).arg(col), item->text(),
                  box, align ? align : Qt::AlignVCenter, false, cut, true);
        }
}

// Each designed item of a popup menu as the closed box shows it when chosen:
// in the font it is drawn in there, in the box's text field less the pixel the
// style keeps on each side. The names of the machine's font families that a
// font menu lists are the machine's, not the design's.
inline void comboBox(const QComboBox *c, QStringList &cut)
{
    if (c->isEditable())
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    opt.frame = c->hasFrame();
    opt.subControls = QStyle::SC_All;
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    const QSize box = field.adjusted(1, 0, -1, 0).size();
    const QStringList families = QFontDatabase::families();
    const auto *popup = qobject_cast<const VPopupMenu *>(c);
    for (int i = 0; i < c->count(); ++i) {
        const QString text = c->itemText(i);
        if (families.contains(text))
            continue;
        check(c, popup ? popup->closedFont(text) : c->font(), QStringLiteral(" item %1").arg(i), text, box,
              Qt::AlignLeft | Qt::AlignVCenter, false, cut);
    }
}

// Every text the window's shown controls cut, one line each.
inline QStringList inWindow(QWidget *window)
{
    QStringList cut;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->width() <= 0 || w->height() <= 0)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w))
            label(l, cut);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            button(b, cut);
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            groupBox(g, cut);
        else if (auto *h = qobject_cast<QHeaderView *>(w))
            header(h, cut);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            tabs(t, cut);
        else if (auto *t = qobject_cast<QTableWidget *>(w))
            cells(t, cut);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            comboBox(c, cut);
    }
    return cut;
}

// Opens each window, shows it at its designed size and names every text cut,
// window by window; a window that does not open is named too.
template <class Window>
QStringList inWindowsAtDesignedSize(const std::vector<std::function<Window *()>> &windows)
{
    QStringList cut;
    for (const auto &open : windows) {
        Window *w = open();
        if (!w || w->isClosed()) {
            cut << QStringLiteral("a window did not open");
            continue;
        }
        w->showAndRaise();
        w->resize(w->designSize());
        QApplication::processEvents();
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (w->size() != w->designSize())
            cut << QStringLiteral("%1: not at its designed size").arg(name);
        for (const QString &c : inWindow(w))
            cut << QStringLiteral("%1: %2").arg(name, c);
    }
    return cut;
}

} // namespace TextsCut
