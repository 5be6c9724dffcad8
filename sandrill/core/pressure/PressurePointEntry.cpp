/*
 * Stores point-grid edits in the RFT module and checks the point list before it is handed over.
 * storeRow writes both cells of a row and may extend the last-point index. checkForHandOver then
 * trims the list at the first zero depth and refuses a zero pressure found before it.
 */
#include "sandrill/core/pressure/PressurePointEntry.h"

#include <algorithm>

namespace sandrill {

QString PressurePointEntry::tooManyPointsMessage()
{
    return QStringLiteral("At most 5001 pressure points can be held (grid rows 1 to 5001). "
                          "The values of this row are not stored.");
}

QString PressurePointEntry::zeroPressureMessage(std::int64_t gridRow)
{
    return QStringLiteral("Pressure cannot be 0. Check data in row ") + QString::number(gridRow);
}

PressurePointEntry::CellResult PressurePointEntry::storeRow(GlobalData_RFTModule &rft, std::int64_t row,
                                                            double depth, double pressure)
{
    const std::int64_t i = row - 1;
    // Row 0, the heading, stores nothing.
    if (i < 0)
        return CellResult::Stored;
    // Row 5002 is index 5001, past the last storable point.
    if (i > MaxPointIndex)
        return CellResult::TooMany;
    rft.DepthData(i) = depth;
    rft.PressData(i) = pressure;
    // With a last index of 3, a finished row 4 or 5 with both values positive becomes index 3 or 4
    // and reports Completed; a row with a zero or negative value never moves the index.
    if (depth > 0 && pressure > 0 && rft.PresDataPoints < row) {
        rft.PresDataPoints = i;
        return CellResult::Completed;
    }
    return CellResult::Stored;
}

std::int64_t PressurePointEntry::checkForHandOver(GlobalData_RFTModule &rft)
{
    if (rft.PresDataPoints < 1)
        return 0;
    // Capped at 5000 so a larger index never reads past the storable points.
    const std::int64_t last = std::min(rft.PresDataPoints, MaxPointIndex);
    for (std::int64_t i = 0; i <= last; ++i) {
        // Depth is checked before pressure, so a row with a zero depth ends the list instead of
        // being refused for its pressure.
        if (rft.DepthData(i) == 0) {
            rft.PresDataPoints = i - 1;
            return 0;
        }
        if (rft.PressData(i) == 0)
            return i + 1;
    }
    return 0;
}

} // namespace sandrill
