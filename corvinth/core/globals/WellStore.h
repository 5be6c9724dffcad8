#pragma once

#include "corvinth/core/globals/ColumnLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvinth {

// The loaded histories: well w, column c, sample s. Each well is stored on its
// own, sized to its own samples, so adding a well touches no other well's data.
// Reading behaves like one dense array of bounds (0..wellUbound, 0..30, 0..30000):
// a sample past a well's own end reads 0; an index outside those bounds is a
// failure (VFailure), never a read of foreign memory.
class WellStore
{
public:
    static constexpr std::int64_t MaxWells = 1000;
    static constexpr std::int64_t MaxSample = 30000;
    using Columns = std::array<std::vector<double>, ColumnLayout::ColumnCount>;

    // -1 while empty; wells 0..wellUbound exist (well 0 is never loaded).
    std::int64_t wellUbound() const { return static_cast<std::int64_t>(m_wells.size()) - 1; }
    bool empty() const { return m_wells.empty(); }
    void clear() { m_wells.clear(); }

    // Grows or shrinks the well bound; wells that stay keep their samples,
    // new wells have none (every sample reads 0).
    void redimWells(std::int64_t ubound);

    // Stores well w (w within 0..wellUbound): every column must have the same
    // length, at most MaxSample + 1 samples. The columns are moved in.
    void setWell(std::int64_t w, Columns columns);

    // Value of sample s of column c of well w (0 past the well's samples).
    double operator()(std::int64_t w, std::int64_t c, std::int64_t s) const;
    // Writes one value; a sample past the well's end grows that well (every
    // column) up to it, as the dense array would already have held it.
    void set(std::int64_t w, std::int64_t c, std::int64_t s, double value);

    // Samples stored for well w (its last sample index + 1).
    std::int64_t sampleCount(std::int64_t w) const;
    // The stored samples of one column, for loops and plot building.
    const std::vector<double> &column(std::int64_t w, std::int64_t c) const;
    std::vector<double> &column(std::int64_t w, std::int64_t c);
    const Columns &well(std::int64_t w) const;

private:
    std::size_t checkWell(std::int64_t w) const;
    static std::size_t checkColumn(std::int64_t c);
    static void checkSample(std::int64_t s);

    std::vector<Columns> m_wells;
};

} // namespace corvinth
