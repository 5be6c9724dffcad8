#pragma once

#include <QAbstractTableModel>

#include <cstdint>

namespace sandrill {

// The import table's model: reads the loaded log (GlobalData_LAS) on demand,
// one column per curve (column 0 the depth), one row per log row. It keeps
// only the shape it was last loaded with, so a view never asks for a cell the
// log does not hold.
class LogTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit LogTableModel(QObject *parent = nullptr);

    // Takes the shape of the loaded log: n + 1 columns and N rows.
    void reload();
    // No rows; the column count stays as it was.
    void clearRows();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The heading of a column: "k: name (unit)".
    static QString heading(int column);
    // The text of a cell (log row r = table row + 1).
    static QString cellText(int row, int column);

private:
    int m_rows = 0;
    int m_columns = 1;
};

} // namespace sandrill
