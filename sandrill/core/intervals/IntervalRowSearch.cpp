/*
 * Maps typed interval depths to log rows by scanning column 0 of LASLogData row by row, then
 * writes the row found and that row's depth back into LASData. findBottom starts its scan from the
 * top row that findTop stored, so the top is settled first.
 */
#include "sandrill/core/intervals/IntervalRowSearch.h"

#include "platform/core/VFailure.h"
#include "sandrill/core/globals/GlobalData_LAS.h"

#include <cmath>
#include <utility>

namespace sandrill {

namespace {

// Rows are stored as doubles; 12.9 counts as row 12.
std::int64_t wholeRow(double row) { return static_cast<std::int64_t>(std::trunc(row)); }

double depthOfRow(std::int64_t row) { return std::as_const(GlobalData_LAS.LASLogData)(row, 0); }

// The depth a search without rows settles on: a row the emptied table (Clear
// Data, a model without a log) does not have reads as its empty rows do.
double settledDepth(std::int64_t row)
{
    // A row beyond the table reads as depth 0.
    return row <= GlobalData_LAS.LASLogData.rowUbound() ? depthOfRow(row) : 0.0;
}

void checkColumn(int k)
{
    // A k outside 1..EvaluationColumns throws before any slot is read or written.
    if (k < 1 || k > LASSlot::EvaluationColumns)
        throw VFailure::outOfBounds(k, LASSlot::EvaluationColumns);
}

} // namespace

bool IntervalRowSearch::findTop(int k)
{
    checkColumn(k);
    auto &data = GlobalData_LAS.LASData;
    const int R = LASSlot::topRow(k);
    const int T = LASSlot::topDepth(k);
    const double typed = data(T);

    if (data(LASSlot::FirstDepth) >= typed) {
        data(R) = 1;
        return false;
    }

    const std::int64_t n = wholeRow(data(LASSlot::RowCount));
    std::int64_t row = 1;
    bool found = false;
    for (std::int64_t r = 1; r <= n; ++r) {
        const double depth = depthOfRow(r);
        if (depth >= typed) {
            // With depths 100, 101, 102, a typed 101 gives row 2, and a typed 101.5 stops at row 3
            // and steps back to row 2.
            row = depth == typed ? r : std::max<std::int64_t>(1, r - 1);
            found = true;
            break;
        }
    }
    // Deeper than every row: the last row, never the first.
    if (!found && n >= 1)
        row = n;
    data(R) = static_cast<double>(row);
    data(T) = settledDepth(row);
    return true;
}

bool IntervalRowSearch::findBottom(int k)
{
    checkColumn(k);
    auto &data = GlobalData_LAS.LASData;
    const int R = LASSlot::topRow(k);
    const int RB = LASSlot::bottomRow(k);
    const int B = LASSlot::bottomDepth(k);
    const double typed = data(B);
    const double n = data(LASSlot::RowCount);

    // The whole zone counts a depth equal to the last one as past the end, while an interval needs
    // a strictly deeper one.
    const bool pastEnd = k == 1 ? typed >= data(LASSlot::LastDepth) : typed > data(LASSlot::LastDepth);
    if (pastEnd) {
        data(RB) = n;
        return false;
    }

    const std::int64_t last = wholeRow(n);
    std::int64_t row = last;
    // Stops before the last row; if no row reaches the typed depth, the last row stays.
    for (std::int64_t r = wholeRow(data(R)); r <= last - 1; ++r) {
        const double depth = depthOfRow(r);
        if (depth >= typed) {
            // With depths 100, 101, 102, 103, a typed 101.5 first meets 102 at row 3 and takes row
            // 4.
            row = depth == typed ? r : r + 1;
            break;
        }
    }
    data(RB) = static_cast<double>(row);
    data(B) = settledDepth(row);
    return true;
}

} // namespace sandrill
