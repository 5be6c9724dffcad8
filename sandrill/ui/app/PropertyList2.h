#pragma once

#include "platform/ui/VListBox.h"

namespace sandrill {

// List of the results table and the point-entry grid. Row kind = row tag as a
// whole number (no tag = 0): kind 0 is a heading row (no background drawn at
// all, clicks swallowed); any other kind opens the clicked cell for editing.
class PropertyList2 : public VListBox
{
    Q_OBJECT

public:
    explicit PropertyList2(QWidget *parent = nullptr);

    bool Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect) override;
    bool Event_CellTextPaint(QPainter &g, int row, int col, const QRect &rect) override;
    bool Event_CellClick(int row, int col, int x, int y) override;

    // The row's kind: its tag as a whole number, 0 without a tag.
    static int rowKind(const VListBox &list, int row);
};

} // namespace sandrill
