#pragma once

#include "platform/VFailure.h"

#include <cstdint>
#include <vector>

// The x or y values of a trace. Reading is free; every change goes through
// assignment or set(), which bumps a version so that a trace can keep pixel
// caches of a million points and still see every edit.
class TraceValues
{
public:
    TraceValues() = default;
    TraceValues(std::vector<double> values) : m_values(std::move(values)) {}
    TraceValues(std::initializer_list<double> values) : m_values(values) {}

    TraceValues &operator=(std::vector<double> values)
    {
        m_values = std::move(values);
        ++m_version;
        return *this;
    }
    TraceValues &operator=(std::initializer_list<double> values)
    {
        m_values.assign(values);
        ++m_version;
        return *this;
    }
    TraceValues &operator=(const TraceValues &other)
    {
        if (this != &other) {
            m_values = other.m_values;
            ++m_version;
        }
        return *this;
    }
    TraceValues(const TraceValues &other) : m_values(other.m_values) {}

    std::int64_t size() const { return static_cast<std::int64_t>(m_values.size()); }
    std::int64_t ubound() const { return size() - 1; }
    bool empty() const { return m_values.empty(); }

    // Checked read: an index outside 0..ubound throws VFailure.
    double operator()(std::int64_t i) const { return m_values[check(i)]; }
    double operator[](std::int64_t i) const { return m_values[check(i)]; }
    // Checked write.
    void set(std::int64_t i, double value)
    {
        m_values[check(i)] = value;
        ++m_version;
    }
    void push_back(double value)
    {
        m_values.push_back(value);
        ++m_version;
    }
    void clear()
    {
        m_values.clear();
        ++m_version;
    }

    const std::vector<double> &vec() const { return m_values; }
    operator const std::vector<double> &() const { return m_values; }
    const double *data() const { return m_values.data(); }
    std::vector<double>::const_iterator begin() const { return m_values.begin(); }
    std::vector<double>::const_iterator end() const { return m_values.end(); }

    std::uint64_t version() const { return m_version; }

private:
    std::size_t check(std::int64_t i) const
    {
        if (i < 0 || i >= size())
            throw VFailure::outOfBounds(i, ubound());
        return static_cast<std::size_t>(i);
    }

    std::vector<double> m_values;
    std::uint64_t m_version = 0;
};
