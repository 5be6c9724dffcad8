#include "corvinth/core/plots/FigureColors.h"

namespace corvinth {

FigureColors FigureColors::scheme(bool dark, PlotColor windowFill, PlotColor highlight)
{
    FigureColors c;
    c.select = highlight;
    if (!dark)
        return c;
    // The grids swap: in the dark the minor grid is the lighter one.
    c.background = windowFill;
    c.frame = 0xFFFFFF;
    c.box = 0x1C1C1C;
    c.boxFrame = 0xFFFFFF;
    c.grid = 0x808080;
    c.minorGrid = 0xC0C0C0;
    c.text = 0xFFFFFF;
    c.legendBox = 0x1C1C1C;
    c.legendFrame = 0xFFFFFF;
    c.legendText = 0xFFFFFF;
    c.labelText = 0xFFFFFF;
    return c;
}

} // namespace corvinth
