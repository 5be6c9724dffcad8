#pragma once

#include "corvinth/core/plots/OverlayPlot.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace corvinth {

// The request for plot p (0 to 3) as the global data model holds it: the first
// ticked well of each list, the first ticked column row for the plot, the
// delay, the start-date offset, the plot's factor and shift, the change flags
// and the stored limits and y label.
class OverlaySelection
{
public:
    explicit OverlaySelection(std::int64_t plot);
    OverlaySelection(const OverlaySelection &) = delete; // the request points into m_padded
    OverlaySelection &operator=(const OverlaySelection &) = delete;

    const OverlayPlot::Request &request() const { return m_request; }
    OverlayPlot::Request &request() { return m_request; }

    // The first well w (1-based) ticked in list 0 (base) or 1 (interfering),
    // 0 for none.
    static std::int64_t tickedWell(std::int64_t list);
    // The first row ticked for plot p in the base (x) or interfering column
    // flags, -1 for none.
    static std::int64_t tickedRow(bool baseColumns, std::int64_t plot);

private:
    void fillSide(OverlayPlot::Side &side, std::int64_t list, bool baseColumns, std::int64_t plot);

    OverlayPlot::Request m_request;
    // Samples a well's count names beyond what the store holds read 0, as in
    // one dense array; they are copied here only in that case.
    std::vector<std::vector<double>> m_padded;
};

} // namespace corvinth
