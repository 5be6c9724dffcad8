#pragma once

#include "platform/ui/VListBox.h"

#include <QColor>
#include <functional>

// A list whose row tag (a whole number; no tag reads as 0) gives each row its
// kind: tag 0 a heading row painted in light blue (66CCFF), tag 2 a check-box
// row whose column 1 is a check box; other tags are plain rows. The owner is
// handed its data (rows, tags) and may take cell clicks through
// setCellClickHandler: a handler that returns true keeps the list from
// selecting the row or toggling the box itself.
class PropertyList : public VListBox
{
    Q_OBJECT

public:
    static constexpr qint64 HeadingRow = 0;
    static constexpr qint64 CheckBoxRow = 2;
    static QColor headingColor() { return QColor(0x66, 0xCC, 0xFF); }

    explicit PropertyList(QWidget *parent = nullptr);

    // The row's kind: its tag as a whole number, 0 without a tag.
    static qint64 rowKind(const VListBox &list, int row);

    // Appends a row with the tag (column 1 of a check-box row becomes a check box at once).
    int addTaggedRow(const QStringList &cells, qint64 tag);

    using CellClickHandler = std::function<bool(int row, int col, int x, int y)>;
    void setCellClickHandler(CellClickHandler handler) { m_cellClick = std::move(handler); }

    bool Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect) override;
    bool Event_CellClick(int row, int col, int x, int y) override;

private:
    CellClickHandler m_cellClick;
};
