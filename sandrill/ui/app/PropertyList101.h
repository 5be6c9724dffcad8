#pragma once

#include "platform/ui/VListBox.h"

namespace sandrill {

// List of the two model pickers. Row kind = row tag as a whole number (no tag
// = 0): kind 0 is a heading row painted RGB 66CCFF whose clicks are swallowed;
// kind 1 opens column 1 for editing on a click there; kind 2 turns column 1
// into a check box whose state is mirrored into
// Global_dBase.SelectedWell_tool(row) each time the cell is painted.
class PropertyList101 : public VListBox
{
    Q_OBJECT

public:
    explicit PropertyList101(QWidget *parent = nullptr);

    bool Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect) override;
    bool Event_CellClick(int row, int col, int x, int y) override;

    static QColor headingColor() { return QColor(0x66, 0xCC, 0xFF); }
};

} // namespace sandrill
