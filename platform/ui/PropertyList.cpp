#include "platform/ui/PropertyList.h"

#include <QPainter>

PropertyList::PropertyList(QWidget *parent) : VListBox(parent) { setCheckBoxColumn(1); }

qint64 PropertyList::rowKind(const VListBox &list, int row)
{
    const QVariant tag = list.rowTag(row);
    return tag.isValid() ? tag.toLongLong() : 0;
}

int PropertyList::addTaggedRow(const QStringList &cells, qint64 tag)
{
    const int row = addRow(cells);
    setRowTag(row, tag);
    if (tag == CheckBoxRow && columnCount() > 1)
        setCellType(row, 1, TypeCheckBox);
    return row;
}

bool PropertyList::Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect)
{
    if (row > rowCount() - 1)
        return false;
    const qint64 kind = rowKind(*this, row);
    if (kind == HeadingRow) {
        g.fillRect(QRect(0, 0, rect.width(), rect.height()), headingColor());
        // The tint is light in either appearance: its text stays black, also
        // where a dark palette makes the list's text white.
        if (QTableWidgetItem *it = item(row, col); it && !it->data(Qt::ForegroundRole).isValid())
            it->setForeground(Qt::black);
        return true;
    }
    if (kind == CheckBoxRow && col == 1)
        setCellType(row, 1, TypeCheckBox); // no-op once it is one
    return false;
}

bool PropertyList::Event_CellClick(int row, int col, int x, int y)
{
    return m_cellClick ? m_cellClick(row, col, x, y) : false;
}
