/*
 * Gives the results table and point-entry grid their row rules: rowKind turns a row's tag into a
 * kind, and the paint and click hooks leave kind-0 heading rows bare and inert while any other row
 * edits the clicked cell.
 */
#include "sandrill/ui/app/PropertyList2.h"

namespace sandrill {

PropertyList2::PropertyList2(QWidget *parent) : VListBox(parent) {}

int PropertyList2::rowKind(const VListBox &list, int row)
{
    const QVariant tag = list.rowTag(row);
    // The number is truncated, so a tag of 1.9 gives kind 1; a tag that does not convert to a
    // number reads as 0, a heading.
    return tag.isValid() ? static_cast<int>(tag.toDouble()) : 0;
}

bool PropertyList2::Event_CellBackgroundPaint(QPainter &, int row, int, const QRect &)
{
    if (row > rowCount() - 1)
        return false;
    // A heading row gets no background at all: no selection, no alternating colour.
    return rowKind(*this, row) == 0;
}

bool PropertyList2::Event_CellTextPaint(QPainter &, int, int, const QRect &) { return false; }

bool PropertyList2::Event_CellClick(int row, int col, int, int)
{
    if (rowKind(*this, row) == 0)
        return true;
    editCell(row, col);
    return false;
}

} // namespace sandrill
