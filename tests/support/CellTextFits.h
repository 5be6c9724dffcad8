#pragma once

#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>

// True when the cell's text shows whole in its column, in the font the cell
// is painted in (the item's own over the table's), inside the margins an item
// view keeps on each side of a cell's text.
inline bool cellTextFits(const QTableWidget *table, int row, int col)
{
    const QTableWidgetItem *item = table->item(row, col);
    if (!item || table->columnWidth(col) <= 0)
        return false;
    const QFont shown = item->font().resolve(table->font());
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    return QFontMetrics(shown).horizontalAdvance(item->text()) <= table->columnWidth(col) - 2 * margin;
}
