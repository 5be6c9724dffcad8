#pragma once

#include <cstdint>

namespace sandrill {

// Turns the typed top or bottom depth of an evaluation column into a row of the
// loaded log and stores that row and its depth in the settings vector.
//
// Evaluation column k (1 the whole zone, 2..6 intervals 1..5) keeps its rows at
// LASSlot::topRow(k), LASSlot::bottomRow(k) and its depths at LASSlot::topDepth(k),
// LASSlot::bottomDepth(k). Rows 1..N of LASLogData grow in depth. Every row read
// is inside the log table (checked access).
class IntervalRowSearch
{
public:
    // Top of column k, from the depth already stored at its depth index.
    // Not deeper than the first depth: row 1, the typed depth kept, returns
    // false (the search ended at once). Otherwise the row whose depth equals
    // the typed one, else the shallower row around it; a depth below the last
    // row takes the last row. The row's depth is stored.
    static bool findTop(int k);

    // Bottom of column k, visiting rows from the column's stored top row.
    // Deeper than the last depth (the whole zone: or equal to it): row N, the
    // typed depth kept, returns false. Otherwise the row whose depth equals the
    // typed one, else the row below the first deeper one, at most row N; the
    // row's depth is stored.
    static bool findBottom(int k);
};

} // namespace sandrill
