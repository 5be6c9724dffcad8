#pragma once

#include <QStringList>
#include <QTableWidget>
#include <QVariant>
#include <QVector>

class QPainter;

// The list box: rows of text cells, optional heading row, row tags, check-box
// and editable cells, and cell events that a subclass overrides.
//
// Rows and columns count from 0. Accessors with a row or column out of range
// throw VFailure. Cells open for inline editing only through editCell() or a
// click on a cell of type Editable; an inline edit that is committed raises
// CellAction(row, col). Selection changes raise Change().
//
// Cell events (each returns true when handled, the list then skips its own
// default for that step):
// - Event_CellBackgroundPaint: the painter is translated and clipped to the
//   cell; rect is the cell's area at (0, 0). Default: normal, alternating or
//   selection background.
// - Event_CellTextPaint: same painter and rect. Default: the cell's text and
//   check box.
// - Event_CellClick: x, y relative to the cell. Default: select the row,
//   toggle a check-box cell, open an Editable cell for editing.
// The handlers run inside the failure guard.
class VListBox : public QTableWidget
{
    Q_OBJECT

public:
    enum CellType { TypeNormal = 0, TypeCheckBox = 1, TypeEditable = 2 };

    explicit VListBox(QWidget *parent = nullptr);
    ~VListBox() override;

    // Columns.
    void setColumnCount(int columns);
    int columnCount() const { return QTableWidget::columnCount(); }
    // Column widths in percent of the list's width (missing entries share the rest).
    void setColumnWidthsPercent(const QList<double> &percents);
    // A column of check boxes is never narrower than a whole box with the
    // style's margins, whatever its percentage.
    void setCheckBoxColumn(int col);
    // The width a cell needs to show its check box whole.
    int checkBoxCellWidth() const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int col) const;
    // Heading row (column captions); an empty list hides the heading.
    void setHeadingRow(const QStringList &captions);
    bool hasHeading() const;

    // Rows.
    int rowCount() const { return QTableWidget::rowCount(); }
    int lastIndex() const { return rowCount() - 1; }
    // Adds a row at the end with the given cell texts; returns its index.
    int addRow(const QStringList &cells = {});
    int addRow(const QString &firstCell) { return addRow(QStringList{firstCell}); }
    void removeRowAt(int row);
    void removeAllRows();

    // Cells.
    QString cell(int row, int col) const;
    void setCell(int row, int col, const QString &text);
    CellType cellType(int row, int col) const;
    void setCellType(int row, int col, CellType type);
    bool cellCheck(int row, int col) const;
    void setCellCheck(int row, int col, bool checked);
    // Opens the cell for inline editing (during a click: after the click's default).
    void editCell(int row, int col);
    bool isEditing() const { return state() == EditingState; }

    // Row tags; a row without a tag has an invalid QVariant (kind 0).
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant &tag);

    // Selection.
    int listIndex() const; // selected row, -1 none
    void setListIndex(int row);

    // Rows of the designed height, or of a line of the list's font where
    // that is taller, so that no row cuts what hangs below its line.
    void setDefaultRowHeight(int pixels);
    void setFontSize(int points);

    // Cell events for subclasses.
    virtual bool Event_CellBackgroundPaint(QPainter &g, int row, int col, const QRect &rect);
    virtual bool Event_CellTextPaint(QPainter &g, int row, int col, const QRect &rect);
    virtual bool Event_CellClick(int row, int col, int x, int y);

    // Delegate entry points (they run the events inside the failure guard).
    bool runBackgroundPaint(QPainter &g, int row, int col, const QRect &cellRect);
    bool runTextPaint(QPainter &g, int row, int col, const QRect &cellRect);

signals:
    void CellAction(int row, int col);
    void Change();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    friend class VListBoxDelegate;
    QTableWidgetItem *itemAt(int row, int col) const; // checked; creates the item when missing
    void checkRow(int row) const;
    void checkCol(int col) const;
    void applyColumnWidths();
    void followAppearance();
    void applyRowHeight();
    int textLineHeight() const; // a line of the list's font: ascent and descent

    QList<double> m_widthPercents;
    QList<int> m_checkBoxColumns;
    QVector<Qt::Alignment> m_alignments;
    bool m_inClick = false;
    int m_pendingEditRow = -1;
    int m_pendingEditCol = -1;
    int m_designedRowHeight = 0; // 0: the view's own default
};
