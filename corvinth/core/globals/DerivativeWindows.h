#pragma once

#include "corvinth/core/globals/ColumnLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvinth {

// The smoothing window each loaded well's derivative columns were taken with,
// so that a derivative is drawn with the window the smoothing buttons show:
// a column whose window is another one, or not known (a workspace's columns),
// is taken again before it is drawn. A window with which a column could not
// be taken is not tried again, nor any wider one: a window that finds no
// neighbour fails for every wider window too.
class DerivativeWindows
{
public:
    // The import takes each derivative with ImportWindow, and with
    // FallbackWindow where that finds no neighbour.
    static constexpr double ImportWindow = 0.1;
    static constexpr double FallbackWindow = 0.01;

    // Nothing known about any well.
    void clear() { m_wells.clear(); }

    // The windows of a well's fifteen derivative columns as the import took
    // them (a column the import could not take with any window is NaN).
    using Taken = std::array<double, ColumnLayout::DataCount>;
    void setWell(std::int64_t well, const Taken &windows);

    // Derivative column `column` (16..30) of `well` now holds the derivative
    // taken with `window`.
    void taken(std::int64_t well, int column, double window);
    // Taking it with `window` failed; the column kept its values.
    void failed(std::int64_t well, int column, double window);

    // Whether the column is to be taken again before it is drawn under
    // `window`: its window is another or unknown, and `window` is not known to
    // fail for it.
    bool needs(std::int64_t well, int column, double window) const;

private:
    struct Column
    {
        double window;   // NaN: not known
        double failsFrom; // the narrowest window known to fail; infinity: none
    };
    using Well = std::array<Column, ColumnLayout::DataCount>;
    Column *find(std::int64_t well, int column, bool grow);
    const Column *find(std::int64_t well, int column) const;

    std::vector<Well> m_wells;
};

} // namespace corvinth
