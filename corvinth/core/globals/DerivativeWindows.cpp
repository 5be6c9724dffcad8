/*
 * Keeps, for each well index, a fixed array of 15 window records, one per derivative column. find
 * maps a well and column to its record and grows the list only for writes. setWell records the
 * import's windows, taken and failed record later retakes, and needs answers before drawing. A
 * well with no record yet counts as unknown, so needs returns true for it.
 */
#include "corvinth/core/globals/DerivativeWindows.h"

#include "corvinth/core/globals/WellStore.h"

#include <cmath>
#include <limits>

namespace corvinth {

namespace {

constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
constexpr double Never = std::numeric_limits<double>::infinity();

} // namespace

// Column 16 maps to index 0 and column 30 to index 14. New wells start with an unknown window and
// no known failing window.
DerivativeWindows::Column *DerivativeWindows::find(std::int64_t well, int column, bool grow)
{
    if (well < 0 || well > WellStore::MaxWells || !ColumnLayout::isDerivative(column))
        return nullptr;
    const auto w = static_cast<std::size_t>(well);
    if (w >= m_wells.size()) {
        if (!grow)
            return nullptr;
        Well fresh;
        fresh.fill({Unknown, Never});
        m_wells.resize(w + 1, fresh);
    }
    return &m_wells[w][static_cast<std::size_t>(ColumnLayout::dataOf(column) - ColumnLayout::FirstData)];
}

// The read-only lookup never grows the list.
const DerivativeWindows::Column *DerivativeWindows::find(std::int64_t well, int column) const
{
    return const_cast<DerivativeWindows *>(this)->find(well, column, false);
}

void DerivativeWindows::setWell(std::int64_t well, const Taken &windows)
{
    for (int k = 0; k < ColumnLayout::DataCount; ++k) {
        Column *c = find(well, ColumnLayout::derivativeOf(ColumnLayout::FirstData + k), true);
        if (!c)
            return;
        // Examples: w = 0.1 fails from never; w = 0.01 fails from 0.1; NaN fails from 0.01.
        const double w = windows[static_cast<std::size_t>(k)];
        // A column the import could not take fails from the fallback window
        // on, one taken with the fallback from the import window on.
        *c = {w, std::isnan(w) ? FallbackWindow : w < ImportWindow ? ImportWindow : Never};
    }
}

// A known failure is kept only if it is wider than the new window. With failsFrom 0.1, taking with
// 0.05 keeps 0.1, while taking with 0.2 clears it to never.
void DerivativeWindows::taken(std::int64_t well, int column, double window)
{
    if (Column *c = find(well, column, true))
        *c = {window, c->failsFrom > window ? c->failsFrom : Never};
}

// The window stays unchanged; only the narrowest failing window is kept.
void DerivativeWindows::failed(std::int64_t well, int column, double window)
{
    if (Column *c = find(well, column, true))
        c->failsFrom = std::min(c->failsFrom, window);
}

bool DerivativeWindows::needs(std::int64_t well, int column, double window) const
{
    if (!ColumnLayout::isDerivative(column) || well < 1 || well > WellStore::MaxWells)
        return false;
    const Column *c = find(well, column);
    if (!c)
        return true;
    // A NaN window never compares equal, so an unknown column is retaken unless window >=
    // failsFrom.
    return !(c->window == window) && window < c->failsFrom;
}

} // namespace corvinth
