#pragma once

#include "platform/core/MemoryTuning.h"
#include "platform/core/VArray.h"
#include "platform/core/VFailure.h"

#include <cstdint>

namespace sandrill {

// The per-row results that the result files write: arrays indexed by log row
// (element 0 a placeholder, as the analysis leaves them), the log whose
// column 0 gives each row's depth, and the rows to write (first..last, both
// included; none when first > last).
struct ResultsRows
{
    ResultsRows() = default;
    ResultsRows(const ResultsRows &) = default;
    ResultsRows(ResultsRows &&) = default;
    ResultsRows &operator=(const ResultsRows &) = default;
    ResultsRows &operator=(ResultsRows &&) = default;
    // Rows computed for a file are not computed again soon: their pages go
    // back to the system with them, where the kept heap would hold them.
    ~ResultsRows()
    {
        for (VArray<double> *a : {&vsh, &phi, &sw, &pay, &gasflag, &perm, &tocSon, &tocDen})
            MemoryTuning::giveBack(std::move(a->vec()));
    }

    const VArray2D<double> *log = nullptr;
    std::int64_t first = 1;
    std::int64_t last = 0;

    VArray<double> vsh, phi, sw, pay, gasflag, perm, tocSon, tocDen;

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
        auto check = [&](const VArray<double> &a) {
            a(first);
            a(last);
        };
        for (const VArray<double> *a : {&vsh, &phi, &sw, &pay, &gasflag, &perm})
            check(*a);
        if (hasTocSonic())
            check(tocSon);
        if (hasTocDensity())
            check(tocDen);
    }
};

} // namespace sandrill
