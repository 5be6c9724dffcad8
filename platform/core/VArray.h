#pragma once

#include "platform/core/VFailure.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

// Zero-based array with an upper bound (-1 = empty), checked element access
// and a resize that keeps the elements it can, like the module arrays of the
// programs' global data. Hot loops may validate a range once and use data().
template <class T>
class VArray
{
public:
    VArray() = default;
    explicit VArray(std::int64_t ubound, const T &fill = T()) { redim(ubound, fill); }

    std::int64_t ubound() const { return static_cast<std::int64_t>(m_items.size()) - 1; }
    std::int64_t size() const { return static_cast<std::int64_t>(m_items.size()); }
    bool empty() const { return m_items.empty(); }

    // Resizes to 0..ubound; elements that exist keep their value.
    void redim(std::int64_t ubound, const T &fill = T())
    {
        if (ubound < -1)
            throw VFailure::outOfBounds(ubound, -1);
        m_items.resize(static_cast<std::size_t>(ubound + 1), fill);
    }
    void fill(const T &value) { std::fill(m_items.begin(), m_items.end(), value); }

    T &operator()(std::int64_t i) { return m_items[check(i)]; }
    const T &operator()(std::int64_t i) const { return m_items[check(i)]; }
    T &operator[](std::int64_t i) { return m_items[check(i)]; }
    const T &operator[](std::int64_t i) const { return m_items[check(i)]; }

    T *data() { return m_items.data(); }
    const T *data() const { return m_items.data(); }
    std::vector<T> &vec() { return m_items; }
    const std::vector<T> &vec() const { return m_items; }

    bool operator==(const VArray &o) const { return m_items == o.m_items; }

private:
    std::size_t check(std::int64_t i) const
    {
        if (i < 0 || i >= static_cast<std::int64_t>(m_items.size()))
            throw VFailure::outOfBounds(i, ubound());
        return static_cast<std::size_t>(i);
    }

    std::vector<T> m_items;
};

// Which state of a two-dimensional array something was derived from: it
// changes with every change made through the array's own interface (each
// non-const access counts as one), so that a reader that derived something
// from a whole table of millions of values can tell, without reading it
// again, that the table is as it was. Equal stamps of one array mean no such
// access in between; stamps are never reused, whatever array they came from.
struct VArrayStamp
{
    std::uint64_t epoch = 0;
    std::uint64_t touches = 0;
    bool operator==(const VArrayStamp &) const = default;

    static std::uint64_t nextEpoch()
    {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
};

// Two-dimensional array (rows 0..rowUbound, columns 0..colUbound), row-major,
// with checked access.
template <class T>
class VArray2D
{
public:
    VArray2D() = default;
    VArray2D(std::int64_t rowUbound, std::int64_t colUbound) { redim(rowUbound, colUbound); }
    VArray2D(const VArray2D &o) : m_rows(o.m_rows), m_cols(o.m_cols), m_items(o.m_items) {}
    VArray2D(VArray2D &&o) noexcept : m_rows(o.m_rows), m_cols(o.m_cols), m_items(std::move(o.m_items))
    {
        o.m_rows = o.m_cols = 0;
        o.m_items.clear();
        o.renew();
    }
    VArray2D &operator=(const VArray2D &o)
    {
        if (this != &o) {
            m_items = o.m_items;
            m_rows = o.m_rows;
            m_cols = o.m_cols;
            renew();
        }
        return *this;
    }
    VArray2D &operator=(VArray2D &&o) noexcept
    {
        if (this != &o) {
            m_items = std::move(o.m_items);
            m_rows = o.m_rows;
            m_cols = o.m_cols;
            o.m_rows = o.m_cols = 0;
            o.m_items.clear();
            o.renew();
            renew();
        }
        return *this;
    }

    VArrayStamp stamp() const { return {m_epoch, m_touches}; }

    std::int64_t rowUbound() const { return m_rows - 1; }
    std::int64_t colUbound() const { return m_cols - 1; }
    std::int64_t rows() const { return m_rows; }
    std::int64_t cols() const { return m_cols; }
    // Elements the memory held now has room for.
    std::size_t capacity() const { return m_items.capacity(); }

    // Resizes; elements inside both shapes keep their value, new ones are T().
    void redim(std::int64_t rowUbound, std::int64_t colUbound)
    {
        if (rowUbound < -1 || colUbound < -1)
            throw VFailure::outOfBounds(std::min(rowUbound, colUbound), -1);
        const std::int64_t r = rowUbound + 1, c = colUbound + 1;
        if (c == m_cols) {
            m_items.resize(static_cast<std::size_t>(r * c));
        } else {
            std::vector<T> next(static_cast<std::size_t>(r * c));
            for (std::int64_t i = 0; i < std::min(r, m_rows); ++i)
                for (std::int64_t j = 0; j < std::min(c, m_cols); ++j)
                    next[static_cast<std::size_t>(i * c + j)] = m_items[static_cast<std::size_t>(i * m_cols + j)];
            m_items.swap(next);
        }
        m_rows = r;
        m_cols = c;
        renew();
    }
    // Resizes and sets every element to T().
    void reset(std::int64_t rowUbound, std::int64_t colUbound)
    {
        m_items.assign(static_cast<std::size_t>((rowUbound + 1) * (colUbound + 1)), T());
        m_rows = rowUbound + 1;
        m_cols = colUbound + 1;
        renew();
    }

    // Takes over items already laid out row-major in this shape, without a
    // copy; a size that does not match the shape is a failure.
    void adopt(std::vector<T> &&items, std::int64_t rowUbound, std::int64_t colUbound)
    {
        if (rowUbound < -1 || colUbound < -1)
            throw VFailure::outOfBounds(std::min(rowUbound, colUbound), -1);
        const std::int64_t r = rowUbound + 1, c = colUbound + 1;
        if (items.size() != static_cast<std::size_t>(r * c))
            throw VFailure::outOfBounds(static_cast<std::int64_t>(items.size()), r * c);
        m_items = std::move(items);
        m_rows = r;
        m_cols = c;
        renew();
    }
    // Gives up the items (row-major, their memory included) and is left empty,
    // so that another array of about the same size can take the memory over.
    std::vector<T> release()
    {
        std::vector<T> items = std::move(m_items);
        m_items.clear();
        m_rows = m_cols = 0;
        renew();
        return items;
    }

    T &operator()(std::int64_t r, std::int64_t c)
    {
        const std::size_t k = check(r, c);
        ++m_touches;
        return m_items[k];
    }
    const T &operator()(std::int64_t r, std::int64_t c) const { return m_items[check(r, c)]; }

    // Unchecked, for loops that validated their range.
    T at(std::int64_t r, std::int64_t c) const { return m_items[static_cast<std::size_t>(r * m_cols + c)]; }
    T *data()
    {
        ++m_touches;
        return m_items.data();
    }
    const T *data() const { return m_items.data(); }

    bool operator==(const VArray2D &o) const
    {
        return m_rows == o.m_rows && m_cols == o.m_cols && m_items == o.m_items;
    }

private:
    std::size_t check(std::int64_t r, std::int64_t c) const
    {
        if (r < 0 || r >= m_rows)
            throw VFailure::outOfBounds(r, m_rows - 1);
        if (c < 0 || c >= m_cols)
            throw VFailure::outOfBounds(c, m_cols - 1);
        return static_cast<std::size_t>(r * m_cols + c);
    }

    void renew()
    {
        m_epoch = VArrayStamp::nextEpoch();
        m_touches = 0;
    }

    std::int64_t m_rows = 0;
    std::int64_t m_cols = 0;
    std::vector<T> m_items;
    std::uint64_t m_epoch = VArrayStamp::nextEpoch();
    std::uint64_t m_touches = 0;
};
