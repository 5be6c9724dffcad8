/*
 * Implements the bounds-checked well store. Every accessor passes its indices through checkWell,
 * checkColumn and checkSample, which throw VFailure when an index is out of range. Only then does
 * it touch the per-well column vectors. Reads past a well's length return 0, while writes past it
 * grow every column, so all columns of one well keep a single length.
 */
#include "corvinth/core/globals/WellStore.h"

#include "platform/core/VFailure.h"

#include <utility>

namespace corvinth {

void WellStore::redimWells(std::int64_t ubound)
{
    // A ubound of -1 empties the store; a ubound of 3 keeps four entries, wells 0..3.
    if (ubound < -1 || ubound > MaxWells)
        throw VFailure::outOfBounds(ubound, MaxWells);
    // Moving a well moves its vectors' buffers: no sample is copied.
    m_wells.resize(static_cast<std::size_t>(ubound + 1));
}

void WellStore::setWell(std::int64_t w, Columns columns)
{
    const std::size_t i = checkWell(w);
    // Column 0 sets the length every other column must match; 30001 samples is the most accepted.
    const std::size_t n = columns[0].size();
    if (static_cast<std::int64_t>(n) > MaxSample + 1)
        throw VFailure::outOfBounds(static_cast<std::int64_t>(n) - 1, MaxSample);
    for (const auto &col : columns)
        if (col.size() != n)
            throw VFailure(VFailure::Kind::Other, "well columns of different lengths");
    m_wells[i] = std::move(columns);
}

double WellStore::operator()(std::int64_t w, std::int64_t c, std::int64_t s) const
{
    const auto &col = m_wells[checkWell(w)][checkColumn(c)];
    checkSample(s);
    return s < static_cast<std::int64_t>(col.size()) ? col[static_cast<std::size_t>(s)] : 0.0;
}

void WellStore::set(std::int64_t w, std::int64_t c, std::int64_t s, double value)
{
    Columns &well = m_wells[checkWell(w)];
    const std::size_t ci = checkColumn(c);
    checkSample(s);
    // All columns grow together so they stay equal in length; a well with 10 samples written at s
    // = 14 gets 15 samples, with slots 10..13 set to 0.
    if (s >= static_cast<std::int64_t>(well[0].size()))
        for (auto &col : well)
            col.resize(static_cast<std::size_t>(s + 1), 0.0);
    well[ci][static_cast<std::size_t>(s)] = value;
}

std::int64_t WellStore::sampleCount(std::int64_t w) const
{
    return static_cast<std::int64_t>(m_wells[checkWell(w)][0].size());
}

const std::vector<double> &WellStore::column(std::int64_t w, std::int64_t c) const
{
    return m_wells[checkWell(w)][checkColumn(c)];
}

std::vector<double> &WellStore::column(std::int64_t w, std::int64_t c)
{
    return m_wells[checkWell(w)][checkColumn(c)];
}

const WellStore::Columns &WellStore::well(std::int64_t w) const { return m_wells[checkWell(w)]; }

std::size_t WellStore::checkWell(std::int64_t w) const
{
    if (w < 0 || w > wellUbound())
        throw VFailure::outOfBounds(w, wellUbound());
    return static_cast<std::size_t>(w);
}

std::size_t WellStore::checkColumn(std::int64_t c)
{
    if (c < 0 || c > ColumnLayout::LastColumn)
        throw VFailure::outOfBounds(c, ColumnLayout::LastColumn);
    return static_cast<std::size_t>(c);
}

void WellStore::checkSample(std::int64_t s)
{
    if (s < 0 || s > MaxSample)
        throw VFailure::outOfBounds(s, MaxSample);
}

} // namespace corvinth
