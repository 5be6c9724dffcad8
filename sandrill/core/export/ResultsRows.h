#pragma once

#include "platform/core/MemoryTuning.h"
#include "platform/core/VArray.h"
#include "platform/core/VFailure.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace sandrill {

// The per-row results that the result files write: arrays indexed by log row
// (element 0 a placeholder, as the analysis leaves them), the log whose
// column 0 gives each row's depth, and the rows to write (first..last, both
// included; none when first > last).
struct ResultsRows
{
    // One column of results: an array of the rows' own, or one of the shown
    // results read where it stands (ResultsRecompute, where it holds what the
    // file would compute). Rows computed for a file are not computed again
    // soon: an array of its own goes back to the system with it, where the
    // kept heap would hold its pages.
    class Column
    {
    public:
        Column() = default;
        Column(const Column &) = default;
        Column(Column &&) = default;
        Column &operator=(const Column &) = default;
        Column &operator=(Column &&) = default;
        Column &operator=(VArray<double> &&own)
        {
            m_own = std::move(own);
            m_shown = nullptr;
            return *this;
        }
        ~Column() { MemoryTuning::giveBack(std::move(m_own.vec())); }

        // Reads `shown`, which outlives the rows, instead of an array of its own.
        void readInPlace(const VArray<double> &shown)
        {
            MemoryTuning::giveBack(std::move(m_own.vec()));
            m_shown = &shown;
        }

        const VArray<double> &array() const { return m_shown ? *m_shown : m_own; }
        const double *data() const { return array().data(); }
        std::int64_t ubound() const { return array().ubound(); }
        const std::vector<double> &vec() const { return array().vec(); }
        double operator()(std::int64_t row) const { return array()(row); }

    private:
        VArray<double> m_own;
        const VArray<double> *m_shown = nullptr;
    };

    const VArray2D<double> *log = nullptr;
    std::int64_t first = 1;
    std::int64_t last = 0;

    Column vsh, phi, sw, pay, gasflag, perm, tocSon, tocDen;

    // The organic-carbon columns are written when their array holds more
    // than its placeholder element.
    bool hasTocSonic() const { return tocSon.ubound() >= 1; }
    bool hasTocDensity() const { return tocDen.ubound() >= 1; }

    double depth(std::int64_t row) const { return (*log)(row, 0); }

    // Throws VFailure unless every row written lies inside the log and inside
    // every array written (checked once, so writers can read unchecked).
    void checkRange() const
    {
        if (!log)
            throw VFailure(VFailure::Kind::NilObject, "no log");
        if (first > last)
            return;
        depth(first);
        depth(last);
        if (first < 0)
            throw VFailure::outOfBounds(first, last);
        auto check = [&](const Column &a) {
            a(first);
            a(last);
        };
        for (const Column *a : {&vsh, &phi, &sw, &pay, &gasflag, &perm})
            check(*a);
        if (hasTocSonic())
            check(tocSon);
        if (hasTocDensity())
            check(tocDen);
    }
};

} // namespace sandrill
