#pragma once

#include "platform/core/VFailure.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The x or y values of a trace. Reading is free; every change goes through
// assignment or set(), which bumps a version so that a trace can keep pixel
// caches of a million points and still see every edit.
//
// A copy shares the values with the original until one of them changes
// (each then has its own), so that the traces of a depth track can all hold
// the one depth column without a million-row copy each.
class TraceValues
{
public:
    TraceValues() = default;
    TraceValues(std::vector<double> values) : m_values(make(std::move(values))) {}
    TraceValues(std::initializer_list<double> values) : m_values(make(std::vector<double>(values))) {}

    TraceValues &operator=(std::vector<double> values)
    {
        m_values = make(std::move(values));
        ++m_version;
        return *this;
    }
    TraceValues &operator=(std::initializer_list<double> values)
    {
        m_values = make(std::vector<double>(values));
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

    std::int64_t size() const { return m_values ? static_cast<std::int64_t>(m_values->values.size()) : 0; }
    std::int64_t ubound() const { return size() - 1; }
    bool empty() const { return size() == 0; }

    // Checked read: an index outside 0..ubound throws VFailure.
    double operator()(std::int64_t i) const { return m_values->values[check(i)]; }
    double operator[](std::int64_t i) const { return m_values->values[check(i)]; }
    // Checked write.
    void set(std::int64_t i, double value)
    {
        const std::size_t k = check(i);
        own()[k] = value;
        ++m_version;
    }
    void push_back(double value)
    {
        own().push_back(value);
        ++m_version;
    }
    void clear()
    {
        m_values.reset();
        ++m_version;
    }

    const std::vector<double> &vec() const { return m_values ? m_values->values : none(); }
    operator const std::vector<double> &() const { return vec(); }
    const double *data() const { return vec().data(); }
    std::vector<double>::const_iterator begin() const { return vec().begin(); }
    std::vector<double>::const_iterator end() const { return vec().end(); }

    std::uint64_t version() const { return m_version; }

    // What fitting and drawing need to know of all the values, worked out
    // once per set of values (shared copies share it too).
    struct Summary
    {
        bool any = false; // some value is finite
        double min = 0, max = 0; // over the finite values
        double minPositive = std::numeric_limits<double>::infinity(); // smallest value > 0
        int order = 1; // +1 never decreasing, -1 never increasing, 0 neither or a NaN among them
    };
    const Summary &summary() const
    {
        if (!m_values) {
            static const Summary empty;
            return empty;
        }
        if (!m_values->summarised) {
            m_values->summary = summarise(m_values->values);
            m_values->summarised = true;
        }
        return m_values->summary;
    }

private:
    struct Block
    {
        std::vector<double> values;
        bool summarised = false;
        Summary summary;
    };
    // One pass without branches on the values (a million of them per trace).
    static Summary summarise(const std::vector<double> &v)
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double largest = std::numeric_limits<double>::max();
        double mn = inf, mx = -inf, minPositive = inf;
        bool up = true, down = true, nan = false;
        const std::size_t n = v.size();
        const double *d = v.data();
        for (std::size_t i = 0; i < n; ++i) {
            const double e = d[i];
            const bool finite = std::abs(e) <= largest; // false for NaN too
            nan |= e != e;
            mn = (finite && e < mn) ? e : mn;
            mx = (finite && e > mx) ? e : mx;
            minPositive = (e > 0 && e < minPositive) ? e : minPositive;
            if (i > 0) {
                up &= !(e < d[i - 1]);
                down &= !(e > d[i - 1]);
            }
        }
        Summary s;
        s.any = mn <= mx;
        if (s.any) {
            s.min = mn;
            s.max = mx;
        }
        s.minPositive = minPositive;
        s.order = nan ? 0 : (up ? 1 : (down ? -1 : 0));
        return s;
    }
    static std::shared_ptr<Block> make(std::vector<double> values)
    {
        if (values.empty())
            return nullptr;
        auto b = std::make_shared<Block>();
        b->values = std::move(values);
        return b;
    }
    static const std::vector<double> &none()
    {
        static const std::vector<double> empty;
        return empty;
    }
    // The values for a change: copied first while another holder shares them.
    std::vector<double> &own()
    {
        if (!m_values || m_values.use_count() > 1) {
            auto b = std::make_shared<Block>();
            if (m_values)
                b->values = m_values->values;
            m_values = std::move(b);
        }
        m_values->summarised = false;
        return m_values->values;
    }
    std::size_t check(std::int64_t i) const
    {
        if (i < 0 || i >= size())
            throw VFailure::outOfBounds(i, ubound());
        return static_cast<std::size_t>(i);
    }

    std::shared_ptr<Block> m_values;
    std::uint64_t m_version = 0;
};
