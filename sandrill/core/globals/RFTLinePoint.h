#pragma once

namespace sandrill {

// Names of the two points of a gradient line in GlobalData_RFT's
// PlotXManualQ/H/O and PlotYManualQ/H/O: pressure in X, minus depth in Y.
struct RFTLinePoint
{
    static constexpr int Anchor = 0; // the point the line is drawn from
    static constexpr int FarEnd = 1; // the other end
};

} // namespace sandrill
