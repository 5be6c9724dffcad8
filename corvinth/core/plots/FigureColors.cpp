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

PlotColor FigureColors::traceColor(PlotColor colour, bool dark)
{
    colour &= 0xFFFFFF;
    // Light-table colours with too little contrast on the dark box, and what
    // the dark table draws instead; the pairs turn back in the light.
    struct Pair
    {
        PlotColor light, dark;
    };
    static constexpr Pair swapped[] = {{0x000000, 0xFFFFFF}, {0x0000FF, DarkBlue}};
    for (const Pair &p : swapped)
        if (colour == (dark ? p.light : p.dark))
            return dark ? p.dark : p.light;
    if (!dark)
        return colour;
    // Nearly black: no channel above 0x30, so the trace has no more contrast
    // against the 0x1C1C1C box than a dim grey would.
    const bool nearlyBlack = ((colour >> 16) & 0xFF) <= 0x30 && ((colour >> 8) & 0xFF) <= 0x30 && (colour & 0xFF) <= 0x30;
    return nearlyBlack ? 0xFFFFFF : colour;
}

} // namespace corvinth
