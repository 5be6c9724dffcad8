#include "sandrill/ui/app/PropertyList101.h"

#include "sandrill/core/globals/Global_dBase.h"
#include "sandrill/ui/app/PropertyList2.h"

#include <QPainter>

namespace sandrill {

PropertyList101::PropertyList101(QWidget *parent) : VListBox(parent) {}

bool PropertyList101::Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect)
{
    if (row > rowCount() - 1)
        return false;
    const int kind = PropertyList2::rowKind(*this, row);
    if (kind == 0) {
        g.fillRect(QRect(0, 0, rect.width(), rect.height()), headingColor());
        return true;
    }
    if (kind == 2 && col == 1) {
        setCellType(row, 1, TypeCheckBox);
        // Rows beyond the tick array are left alone: the pickers size the
        // array to their rows before they fill the list.
        if (row <= Global_dBase.SelectedWell_tool.ubound())
            Global_dBase.SelectedWell_tool(row) = cellCheck(row, 1) ? 1 : 0;
        return false;
    }
    return false;
}

bool PropertyList101::Event_CellClick(int row, int col, int, int)
{
    const int kind = PropertyList2::rowKind(*this, row);
    if (kind == 0)
        return true;
    if (kind == 1 && col == 1)
        editCell(row, 1);
    return false;
}

} // namespace sandrill
