#pragma once

#include "plotlib/core/PlotTypes.h"

namespace corvinth {

// The colours of the interference figure in the light and the dark
// appearance. The system's window fill and highlight colours come in from
// the caller; everything else is fixed.
class FigureColors
{
public:
    PlotColor background = 0xC0C0C0;
    PlotColor frame = 0x000000;
    PlotColor box = 0xFFFFFF;
    PlotColor boxFrame = 0x000000;
    PlotColor grid = 0xC0C0C0;
    PlotColor minorGrid = 0x808080;
    PlotColor text = 0x000000;
    PlotColor legendBox = 0xFFFFFF;
    PlotColor legendFrame = 0x000000;
    PlotColor legendText = 0x000000;
    PlotColor select = 0;
    PlotColor labelText = 0x000000;

    static FigureColors scheme(bool dark, PlotColor windowFill, PlotColor highlight);
    // A trace's colour in the appearance: black, or nearly, would vanish on
    // the dark plot box and is drawn white there; the palette's pure blue is
    // drawn a lighter blue. In the light both turn back (white to black, the
    // lighter blue to blue). Other colours stay.
    static PlotColor traceColor(PlotColor colour, bool dark);
    static constexpr PlotColor DarkBlue = 0x5C7CFF;
    bool operator==(const FigureColors &) const = default;
};

} // namespace corvinth
