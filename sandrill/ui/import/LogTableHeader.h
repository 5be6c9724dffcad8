#pragma once

#include <QHeaderView>

namespace sandrill {

// The import table's column headings. A heading wider than its column shows
// its start, cut with "…" at the end: the style this program runs with
// centres the whole text and clips it at both sides, whatever the header's
// elide mode, so the text is cut here, where the column's width is known.
class LogTableHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit LogTableHeader(QWidget *parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};

} // namespace sandrill
