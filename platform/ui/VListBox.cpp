/*
 * Builds the list box on a table widget. A proxy style holds back the view's own row-panel
 * drawing, and the delegate sends each cell's paint through the list's background and text events,
 * drawing the default only for a step that an event left undone. Cells are table items made on
 * demand by itemAt; cell type, check state and row tag live in item data roles. A left press runs
 * the click event first and then the default selection, toggle or edit; an editCell call made
 * inside the click waits until after that default. Column widths and row heights are worked out
 * again on resize and font change.
 */
#include "platform/ui/VListBox.h"

#include "platform/core/FailureGuard.h"
#include "platform/core/VFailure.h"
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyleOptionViewItem>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {
// Item data roles for the cell type and the row tag, placed above Qt::UserRole so they do not
// clash with Qt's own roles.
constexpr int CellTypeRole = Qt::UserRole + 1;
constexpr int RowTagRole = Qt::UserRole + 2;

constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// One flag for all lists: true only while the delegate's own row-panel call runs, so the style
// lets that single call through.
bool g_delegatePaintsRowPanel = false;

// Every cell item is enabled, selectable and editable. Whether a click opens an editor is decided
// by the cell type and by NoEditTriggers, not by these flags.
QTableWidgetItem *newCellItem(const QString &text, Qt::Alignment alignment)
{
    auto *it = new QTableWidgetItem(text);
    it->setTextAlignment(alignment);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return it;
}

// Runs one cell paint event in cell coordinates, clipped to the cell. A paint
// failure is reported where it happens.
template <class Event>
bool runCellPaint(QPainter &g, const QRect &cellRect, Event event)
{
    bool handled = false;
    // The save and restore keep this translation and clip out of the default drawing that follows
    // in the delegate.
    g.save();
    g.translate(cellRect.topLeft());
    const QRect local(QPoint(0, 0), cellRect.size());
    g.setClipRect(local);
    FailureGuard::Barrier barrier;
    // If the event throws, handled is never assigned and stays false, so the default drawing still
    // runs for that step.
    FailureGuard::run([&] { handled = event(local); });
    g.restore();
    return handled;
}

// The view draws each cell's row panel (selection, alternating colour) before
// the delegate runs; the list's background event must be able to skip it, so
// the panel is drawn by the delegate instead.
class VListBoxStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        // Any row panel that the view asks for itself is dropped here; only the delegate's flagged
        // call reaches the base style.
        if (pe == PE_PanelItemViewRow && !g_delegatePaintsRowPanel)
            return;
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
};
} // namespace

// Paints every cell through the list's cell events, then lets the style draw
// whatever the events left to the default.
class VListBoxDelegate : public QStyledItemDelegate
{
public:
    explicit VListBoxDelegate(VListBox *list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *w = opt.widget;
        QStyle *style = w ? w->style() : QApplication::style();
        const int row = index.row(), col = index.column();

        // When the background event declines, the delegate draws the row panel and then the item
        // with its text, icon and check box stripped, so this pass paints background only.
        const bool bgHandled = m_list->runBackgroundPaint(*p, row, col, opt.rect);
        if (!bgHandled) {
            g_delegatePaintsRowPanel = true;
            style->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, p, w);
            g_delegatePaintsRowPanel = false;
            QStyleOptionViewItem bg = opt;
            bg.text.clear();
            bg.icon = QIcon();
            bg.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasCheckIndicator
                             | QStyleOptionViewItem::HasDecoration);
            style->drawControl(QStyle::CE_ItemViewItem, &bg, p, w);
        }

        // A handled text event ends the paint, and the background drawn above stays as it is.
        if (m_list->runTextPaint(*p, row, col, opt.rect))
            return;
        // Text and check box over the background drawn above: keep the colour
        // that the selection gives the text, draw no background again.
        // Read the cell again: its background event may have set its text colour.
        QStyleOptionViewItem fg = option;
        initStyleOption(&fg, index);
        // The flags are cleared just below, so the selected text colour is copied in by hand. It
        // is copied only when the selection background was drawn here; a handled background keeps
        // the normal text colour.
        if (!bgHandled && (opt.state & QStyle::State_Selected))
            fg.palette.setColor(QPalette::Text, opt.palette.color(QPalette::HighlightedText));
        // Clearing selection, focus, hover, alternate rows and the background brush stops this
        // second pass from painting over the background.
        fg.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        fg.features &= ~QStyleOptionViewItem::Alternate;
        fg.backgroundBrush = QBrush();
        style->drawControl(QStyle::CE_ItemViewItem, &fg, p, w);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // CellAction comes after the edit is written to the model, so a handler that reads cell()
        // sees the new text.
        QStyledItemDelegate::setModelData(editor, model, index);
        const int row = index.row(), col = index.column();
        FailureGuard::run([&] { emit m_list->CellAction(row, col); });
    }

private:
    VListBox *m_list;
};

VListBox::VListBox(QWidget *parent) : QTableWidget(parent)
{
    auto *style = new VListBoxStyle;
    // setStyle leaves ownership with the caller, so the list becomes the style's parent and frees
    // it.
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new VListBoxDelegate(this));
    // The view never opens editors by itself. Editing starts only through editCell, which a click
    // on an Editable cell also calls.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { emit Change(); });
    connect(&Appearance::instance(), &Appearance::changed, this, &VListBox::followAppearance);
    // Applies the current appearance once at creation; later switches arrive through the
    // connection above.
    followAppearance();
}

void VListBox::followAppearance()
{
    // The style outlines an item view's check box in a darker shade of the
    // window colour, which vanishes on a dark list; in the dark a list takes
    // its text colour as window colour, so the outline is a mid grey.
    QPalette p;
    if (Appearance::isDark()) {
        p = palette();
        p.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Text));
    }
    setPalette(p);
}

VListBox::~VListBox() = default;

void VListBox::setColumnCount(int columns)
{
    QTableWidget::setColumnCount(columns);
    // New columns take the default alignment, so m_alignments keeps one entry per column.
    m_alignments.resize(columns, DefaultAlignment);
    applyColumnWidths();
}

void VListBox::setColumnWidthsPercent(const QList<double> &percents)
{
    m_widthPercents = percents;
    applyColumnWidths();
}

void VListBox::applyColumnWidths()
{
    const int n = columnCount();
    // With no columns or no percentages yet, the view's own widths stand.
    if (n == 0 || m_widthPercents.isEmpty())
        return;
    double given = 0;
    int missing = 0;
    for (int c = 0; c < n; ++c) {
        if (c < m_widthPercents.size())
            given += m_widthPercents[c];
        else
            ++missing;
    }
    // Example: percents {20, 30} over 4 columns give given = 50 and missing = 2, so rest = 25
    // each. When the given percents pass 100, rest is 0.
    const double rest = missing > 0 ? std::max(0.0, 100.0 - given) / missing : 0.0;
    // Widths come from the viewport, the area inside the frame and scroll bar, so they follow a
    // scroll bar that appears or goes.
    const int total = viewport()->width();
    const int boxWidth = m_checkBoxColumns.isEmpty() ? 0 : checkBoxCellWidth();
    QList<int> widths;
    int grown = 0;
    for (int c = 0; c < n; ++c) {
        const double pct = c < m_widthPercents.size() ? m_widthPercents[c] : rest;
        // The cast drops fractions, so a few pixels can stay unused at the right. Example: 400 px
        // gives widths 80, 120, 100, 100.
        const int width = static_cast<int>(total * pct / 100.0);
        widths << (m_checkBoxColumns.contains(c) ? std::max(width, boxWidth) : width);
        grown += widths.back() - width;
    }
    // What a check-box column grew by comes off the last column, so the
    // columns still fit the list's width.
    if (grown > 0 && !m_checkBoxColumns.contains(n - 1))
        widths.back() = std::max(0, widths.back() - grown);
    for (int c = 0; c < n; ++c)
        setColumnWidth(c, widths[c]);
}

void VListBox::setCheckBoxColumn(int col)
{
    // A column given twice is stored once. The index is not checked against the column count, so
    // it can name a column added later.
    if (!m_checkBoxColumns.contains(col))
        m_checkBoxColumns << col;
    applyColumnWidths();
}

int VListBox::checkBoxCellWidth() const
{
    // The style places the box after a margin from the cell's left edge; the
    // same margin on the right keeps its edge off the next cell.
    QStyleOptionViewItem opt;
    opt.initFrom(this);
    opt.features = QStyleOptionViewItem::HasCheckIndicator;
    // A wide trial rect, one default row high; only the box's place from the left edge matters.
    opt.rect = QRect(0, 0, 200, std::max(1, verticalHeader()->defaultSectionSize()));
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
    // Example: a box from x = 4 to x = 19 needs 20 + 4 = 24 pixels.
    return box.right() + 1 + std::max(0, box.left());
}

void VListBox::setColumnAlignment(int col, Qt::Alignment alignment)
{
    checkCol(col);
    // An alignment with no vertical part is centred vertically, like the default.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignVCenter;
    // Keeps the index below in range should the list of alignments be shorter than the columns.
    if (m_alignments.size() <= col)
        m_alignments.resize(columnCount(), DefaultAlignment);
    m_alignments[col] = alignment;
    // Existing items take the alignment now; items made later take it from m_alignments in addRow
    // and itemAt.
    for (int r = 0; r < rowCount(); ++r)
        if (QTableWidgetItem *it = item(r, col))
            it->setTextAlignment(alignment);
}

Qt::Alignment VListBox::columnAlignment(int col) const
{
    checkCol(col);
    // Falls back to the default alignment when no entry is stored for an existing column.
    return m_alignments.value(col, DefaultAlignment);
}

void VListBox::setHeadingRow(const QStringList &captions)
{
    // Hiding keeps the old labels; only the heading's visibility changes.
    if (captions.isEmpty()) {
        horizontalHeader()->setVisible(false);
        return;
    }
    // More captions than columns adds columns, through setColumnCount so alignments and widths
    // follow.
    if (captions.size() > columnCount())
        setColumnCount(static_cast<int>(captions.size()));
    setHorizontalHeaderLabels(captions);
    horizontalHeader()->setVisible(true);
}

bool VListBox::hasHeading() const { return horizontalHeader()->isVisible(); }

int VListBox::addRow(const QStringList &cells)
{
    const int row = rowCount();
    if (cells.size() > columnCount())
        setColumnCount(static_cast<int>(cells.size()));
    insertRow(row);
    // Every column gets an item. Where cells is shorter, value() gives an empty text.
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, newCellItem(cells.value(c), m_alignments.value(c, DefaultAlignment)));
    return row;
}

void VListBox::removeRowAt(int row)
{
    checkRow(row);
    removeRow(row);
}

// Drops all rows but keeps columns, heading, alignments and widths.
void VListBox::removeAllRows() { setRowCount(0); }

void VListBox::checkRow(int row) const
{
    // The failure carries the highest valid index, which is -1 for an empty list.
    if (row < 0 || row >= rowCount())
        throw VFailure::outOfBounds(row, rowCount() - 1);
}

void VListBox::checkCol(int col) const
{
    if (col < 0 || col >= columnCount())
        throw VFailure::outOfBounds(col, columnCount() - 1);
}

QTableWidgetItem *VListBox::itemAt(int row, int col) const
{
    checkRow(row);
    checkCol(col);
    QTableWidgetItem *it = item(row, col);
    // A read of an empty cell stores an empty item, so later reads, writes, types and tags all act
    // on the same item.
    if (!it) {
        it = newCellItem(QString(), m_alignments.value(col, DefaultAlignment));
        const_cast<VListBox *>(this)->setItem(row, col, it);
    }
    return it;
}

QString VListBox::cell(int row, int col) const { return itemAt(row, col)->text(); }

void VListBox::setCell(int row, int col, const QString &text) { itemAt(row, col)->setText(text); }

VListBox::CellType VListBox::cellType(int row, int col) const
{
    const QVariant v = itemAt(row, col)->data(CellTypeRole);
    // A cell with no stored type reads as TypeNormal.
    return v.isValid() ? static_cast<CellType>(v.toInt()) : TypeNormal;
}

void VListBox::setCellType(int row, int col, CellType type)
{
    QTableWidgetItem *it = itemAt(row, col);
    // Returns early only when the same type is already stored; a TypeNormal that was never stored
    // is still written.
    if (cellType(row, col) == type && it->data(CellTypeRole).isValid())
        return;
    it->setData(CellTypeRole, static_cast<int>(type));
    // A new check-box cell starts unchecked, but a check state it already holds is kept. Any other
    // type clears the check state, which removes the box.
    if (type == TypeCheckBox) {
        if (!it->data(Qt::CheckStateRole).isValid())
            it->setCheckState(Qt::Unchecked);
    } else {
        it->setData(Qt::CheckStateRole, QVariant());
    }
}

bool VListBox::cellCheck(int row, int col) const
{
    // Only a full check counts; a partly checked cell reads false.
    return itemAt(row, col)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

void VListBox::setCellCheck(int row, int col, bool checked)
{
    itemAt(row, col)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void VListBox::editCell(int row, int col)
{
    // The item is fetched first, so bad indexes throw even when the edit is deferred.
    QTableWidgetItem *it = itemAt(row, col);
    // Inside a click handler the edit is only recorded; mousePressEvent opens it after the click's
    // default selection.
    if (m_inClick) {
        m_pendingEditRow = row;
        m_pendingEditCol = col;
        return;
    }
    setCurrentItem(it);
    editItem(it);
}

// Tags are stored on the column 0 item, so with no columns checkCol throws.
QVariant VListBox::rowTag(int row) const { return itemAt(row, 0)->data(RowTagRole); }

void VListBox::setRowTag(int row, const QVariant &tag) { itemAt(row, 0)->setData(RowTagRole, tag); }

int VListBox::listIndex() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // Single selection keeps at most one range; the top row of the first range is the selected
    // row.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void VListBox::setListIndex(int row)
{
    // Any negative row clears the selection instead of throwing.
    if (row < 0) {
        clearSelection();
        return;
    }
    checkRow(row);
    selectRow(row);
}

void VListBox::setDefaultRowHeight(int pixels)
{
    m_designedRowHeight = pixels;
    applyRowHeight();
}

int VListBox::textLineHeight() const
{
    const QFontMetricsF fm(font());
    // Rounds up, so a line of 11.2 + 3.1 = 14.3 pixels needs 15.
    return static_cast<int>(std::ceil(fm.ascent() + fm.descent()));
}

void VListBox::applyRowHeight()
{
    // A designed height of 0 or less leaves the view's own row heights.
    if (m_designedRowHeight <= 0)
        return;
    // The item view centres a line in its row and clips it there: a row
    // lower than a line of this machine's face cuts what hangs below it.
    const int pixels = std::max(m_designedRowHeight, textLineHeight());
    // Lowers the header's minimum when needed, so heights below it are not raised to it.
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
    // The default covers new rows; rows that exist already are set one by one.
    for (int r = 0; r < rowCount(); ++r)
        setRowHeight(r, pixels);
}

void VListBox::setFontSize(int points)
{
    QFont f = font();
    f.setPointSize(points);
    // setFont raises a FontChange, and changeEvent then works out the row height again.
    setFont(f);
}

// The default events return false, so each step falls back to the list's own behaviour.
bool VListBox::Event_CellBackgroundPaint(QPainter &, int, int, const QRect &) { return false; }

bool VListBox::Event_CellTextPaint(QPainter &, int, int, const QRect &) { return false; }

bool VListBox::Event_CellClick(int, int, int, int) { return false; }

bool VListBox::runBackgroundPaint(QPainter &g, int row, int col, const QRect &cellRect)
{
    return runCellPaint(g, cellRect, [&](const QRect &rect) { return Event_CellBackgroundPaint(g, row, col, rect); });
}

bool VListBox::runTextPaint(QPainter &g, int row, int col, const QRect &cellRect)
{
    return runCellPaint(g, cellRect, [&](const QRect &rect) { return Event_CellTextPaint(g, row, col, rect); });
}

void VListBox::mousePressEvent(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    // Presses outside any cell, and buttons other than the left one, go straight to the table.
    if (!index.isValid() || e->button() != Qt::LeftButton) {
        QTableWidget::mousePressEvent(e);
        return;
    }
    const int row = index.row(), col = index.column();
    const QRect r = visualRect(index);
    // The press point relative to the cell's top left, the x, y that Event_CellClick receives.
    const QPoint local = e->position().toPoint() - r.topLeft();

    bool handled = false;
    // While m_inClick is set, editCell only records its cell; old records are cleared first.
    m_inClick = true;
    m_pendingEditRow = m_pendingEditCol = -1;
    FailureGuard::run([&] { handled = Event_CellClick(row, col, local.x(), local.y()); });
    m_inClick = false;
    // A handled click skips the selection and every default.
    if (handled) {
        e->accept();
        return;
    }

    QTableWidget::mousePressEvent(e);
    // Defaults after the selection: a check-box cell toggles, an editable cell opens.
    if (row < rowCount() && col < columnCount()) {
        const CellType type = cellType(row, col);
        if (type == TypeCheckBox)
            setCellCheck(row, col, !cellCheck(row, col));
        else if (type == TypeEditable && m_pendingEditRow < 0)
            editCell(row, col);
    }
    // A recorded edit is opened last, if its cell still exists after the click.
    if (m_pendingEditRow >= 0 && m_pendingEditRow < rowCount() && m_pendingEditCol < columnCount()) {
        const int pr = m_pendingEditRow, pc = m_pendingEditCol;
        m_pendingEditRow = m_pendingEditCol = -1;
        editCell(pr, pc);
    }
}

void VListBox::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click is two clicks for the cell events; nothing else.
    mousePressEvent(e);
}

void VListBox::resizeEvent(QResizeEvent *e)
{
    QTableWidget::resizeEvent(e);
    // Widths are percentages of the viewport, so they are worked out again for the new size.
    applyColumnWidths();
}

void VListBox::changeEvent(QEvent *e)
{
    QTableWidget::changeEvent(e);
    // The line height depends on the font, so the row height follows a font change.
    if (e->type() == QEvent::FontChange)
        applyRowHeight();
}
