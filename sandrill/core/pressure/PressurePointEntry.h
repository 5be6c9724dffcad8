#pragma once

#include "sandrill/core/globals/GlobalData_RFT.h"

#include <QString>

#include <cstdint>

namespace sandrill {

// The point-entry grid's rules over GlobalData_RFT. Grid row r (from 1; row 0
// is the heading) is point r - 1. A row's two cells are stored together, so
// the arrays hold what the grid shows: a row with only one of its values is
// no point, whatever an earlier data set left in the arrays.
class PressurePointEntry
{
public:
    static constexpr std::int64_t MaxPointIndex = 5000;

    static QString tooManyPointsMessage();
    static QString zeroPressureMessage(std::int64_t gridRow);

    enum class CellResult {
        Stored,   // values stored, nothing more
        Completed, // the row at or past the last point became a point: append a blank row
        TooMany   // past the last storable point: nothing stored
    };

    // A finished edit of grid row `row`: depth and pressure are the row's two
    // cells read leniently (an empty cell reads 0).
    static CellResult storeRow(GlobalData_RFTModule &rft, std::int64_t row, double depth, double pressure);

    // "Return": with two points or more, the list ends before the first depth
    // of 0; a zero pressure before it is refused (its grid row is returned,
    // nothing changed). Returns 0 when the hand-over may go on.
    static std::int64_t checkForHandOver(GlobalData_RFTModule &rft);
};

} // namespace sandrill
