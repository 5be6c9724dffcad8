/*
 * Presents the loaded log as a Qt table without copying it. reload() takes the curve and row
 * counts from the LAS settings into m_columns and m_rows inside a model reset, and data() and
 * headerData() read each cell or heading from the global log only when a view asks for it. heading
 * and cellText check every index against the global arrays, so a view left with an old shape gets
 * empty text instead of reading past the table.
 */
#include "sandrill/core/import/LogTableModel.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <algorithm>
#include <limits>

namespace sandrill {

LogTableModel::LogTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void LogTableModel::reload()
{
    const auto &las = GlobalData_LAS;
    // Negative counts clamp to 0, and both counts are capped so the cast to int stays in range; a
    // curve count of 3 gives 4 columns, the depth plus 3 curves.
    const std::int64_t n = std::max<std::int64_t>(0, static_cast<std::int64_t>(las.LASData(LASSlot::CurveCount)));
    const std::int64_t rows = std::max<std::int64_t>(0, static_cast<std::int64_t>(las.LASData(LASSlot::RowCount)));
    constexpr std::int64_t limit = std::numeric_limits<int>::max() - 1;
    beginResetModel();
    m_columns = static_cast<int>(std::min(n + 1, limit));
    m_rows = static_cast<int>(std::min(rows, limit));
    endResetModel();
}

void LogTableModel::clearRows()
{
    // Already empty: no reset, so attached views are not refreshed for nothing.
    if (m_rows == 0)
        return;
    beginResetModel();
    m_rows = 0;
    endResetModel();
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return {};
    return cellText(index.row(), index.column());
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return heading(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

QString LogTableModel::heading(int column)
{
    const auto &las = GlobalData_LAS;
    // A column past the stored names or units shows an empty name or unit, such as "5:  ()".
    const QString name = column < las.LogName.size() ? las.LogName(column) : QString();
    const QString unit = column < las.LogUnits.size() ? las.LogUnits(column) : QString();
    return NumberText::str(column) + QStringLiteral(": ") + name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

QString LogTableModel::cellText(int row, int column)
{
    const auto &data = GlobalData_LAS.LASLogData;
    // Table row 0 reads log row 1; a row or column outside the log's bounds gives empty text.
    const std::int64_t r = static_cast<std::int64_t>(row) + 1;
    if (r < 0 || r > data.rowUbound() || column < 0 || column > data.colUbound())
        return {};
    return NumberText::str(data.at(r, column));
}

} // namespace sandrill
