#include "sandrill/ui/import/LogTableHeader.h"

#include <QStyle>
#include <QStyleOptionHeader>

namespace sandrill {

LogTableHeader::LogTableHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setTextElideMode(Qt::ElideRight);
}

void LogTableHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The section's own rectangle is set by the caller after this; the label
    // area within it is what the text must fit.
    const QRect section = option->rect;
    option->rect = QRect(0, 0, sectionSize(logicalIndex), height());
    const int width = style()->subElementRect(QStyle::SE_HeaderLabel, option, this).width();
    option->rect = section;
    option->text = option->fontMetrics.elidedText(option->text, textElideMode(), width);
}

} // namespace sandrill
