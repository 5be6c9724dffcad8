/*
 * Moves a reader's checked log into the global GlobalData_LAS store and answers questions about
 * it. prepare does all the allocation: it copies names and units, records the first and last
 * depth, puts an empty row 0 ahead of the values in the log's own vector, reverses the row order
 * for descending depth and hands the vector to a VArray2D. install then only moves the prepared
 * parts into the globals and rebuilds the summary slots, so prepare must run first; store does
 * both. curveCount and rowCount read those slots back.
 */
#include "sandrill/core/import/LoadedLog.h"

#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sandrill {

void LoadedLog::empty()
{
    auto &las = GlobalData_LAS;
    las.LogName = VArray<QString>(0);
    las.LogUnits = VArray<QString>(0);
    las.LASLogData.reset(0, 0);
    las.LASData = VArray<double>(LASSlot::UpperBound);
}

LoadedLog::Prepared LoadedLog::prepare(ImportedLog &log)
{
    Prepared p;
    const std::int64_t n = log.curveCount;
    const std::int64_t rows = log.rowCount;
    const std::int64_t width = n + 1;
    p.curves = n;
    p.rows = rows;
    p.names = VArray<QString>(n);
    p.units = VArray<QString>(n);
    // Runs over 0..n inclusive; any name or unit the log lacks is left as an empty string.
    for (std::int64_t k = 0; k <= n; ++k) {
        p.names(k) = k < log.names.size() ? log.names.at(k) : QString();
        p.units(k) = k < log.units.size() ? log.units.at(k) : QString();
    }
    p.firstDepth = rows > 0 ? log.at(0, 0) : 0.0;
    p.lastDepth = rows > 0 ? log.at(rows - 1, 0) : 0.0;

    // Only the first two depths decide the order; equal depths keep it.
    const bool reverse = rows >= 2 && log.at(0, 0) > log.at(1, 0);
    // Row 0 goes in front of the values in their own memory, so a large log
    // is never held twice: in the room a reader left there, or made by
    // moving the values up in their memory.
    std::vector<double> &values = log.values;
    const std::size_t room = static_cast<std::size_t>(width);
    values.resize(log.lead + static_cast<std::size_t>(rows * width));
    // There are three ways to get width zeros in front: reuse the lead the reader reserved, insert
    // into spare capacity without reallocating, or drop any other lead and copy once into a new
    // vector.
    if (log.lead == room) {
        std::fill_n(values.begin(), room, 0.0);
    } else if (log.lead == 0 && values.capacity() - values.size() >= room) {
        values.insert(values.begin(), room, 0.0);
    } else {
        values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(log.lead));
        std::vector<double> moved;
        moved.reserve(values.size() + room);
        moved.resize(room);
        moved.insert(moved.end(), values.begin(), values.end());
        values.swap(moved);
    }
    if (reverse) {
        // Starts past row 0; with three rows, rows 1 and 3 swap and row 2 stays.
        double *const first = values.data() + width;
        for (std::int64_t r = 0, s = rows - 1; r < s; ++r, --s)
            std::swap_ranges(first + r * width, first + (r + 1) * width, first + s * width);
    }
    p.data.adopt(std::move(values), rows, n);
    if (reverse) {
        p.lastDepth = p.firstDepth;
        // Row 1 now holds the source's last depth, so 30, 20, 10 gives firstDepth 10 and lastDepth
        // 30.
        p.firstDepth = p.data(1, 0);
    }
    log.values = std::vector<double>();
    log.lead = 0;
    return p;
}

void LoadedLog::install(Prepared &&p)
{
    auto &las = GlobalData_LAS;
    // Copied here because units is moved away on the next lines.
    const QString depthUnit = p.units(0);
    las.LogName = std::move(p.names);
    las.LogUnits = std::move(p.units);
    las.LASLogData = std::move(p.data);
    las.LASData.fill(0.0);
    las.LASData.redim(LASSlot::UpperBound);
    las.LASData(LASSlot::MetricDepth) = depthUnit.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? 1.0 : 0.0;
    las.LASData(LASSlot::CurveCount) = static_cast<double>(p.curves);
    las.LASData(LASSlot::FirstDepth) = p.firstDepth;
    las.LASData(LASSlot::LastDepth) = p.lastDepth;
    las.LASData(LASSlot::RowCount) = static_cast<double>(p.rows);
    // A unit of METERS sets this flag to 1, while MetricDepth, which needs exactly M, stays 0.
    GlobalData_Conv.Oilfield_Metric_Flag = isMetricUnit(depthUnit) ? 1.0 : 0.0;
}

void LoadedLog::store(ImportedLog &&log)
{
    install(prepare(log));
}

bool LoadedLog::isMetricUnit(const QString &unit)
{
    return unit.startsWith(QLatin1Char('M'), Qt::CaseInsensitive);
}

std::int64_t LoadedLog::curveCount()
{
    return static_cast<std::int64_t>(GlobalData_LAS.LASData(LASSlot::CurveCount));
}

std::int64_t LoadedLog::rowCount()
{
    return static_cast<std::int64_t>(GlobalData_LAS.LASData(LASSlot::RowCount));
}

bool LoadedLog::isAssignedColumn(double column)
{
    return isAssignedColumn(column, curveCount());
}

bool LoadedLog::isAssignedColumn(double column, std::int64_t curves)
{
    // Values such as 2.5, 0, NaN and n+1 are all refused.
    return std::isfinite(column) && column >= 1 && column <= static_cast<double>(curves)
        && column == std::trunc(column);
}

} // namespace sandrill
