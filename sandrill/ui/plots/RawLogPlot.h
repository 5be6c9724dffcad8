#pragma once

#include <array>

class Figure;

namespace sandrill {

class RawLogTracks;

// Turns the raw-log track contents into the traces of the four figures of the
// log plot window, in the order the tracks are built and ticked.
class RawLogPlot
{
public:
    // Rebuilds all four figures from nothing (gamma ray or SP; porosities;
    // resistivities; NMR permeability). Does nothing without a depth curve.
    // The depth axes are ticked in twentieths for the whole plot and the
    // porosity axis in sixths around its own ticking; every graph's tick mode
    // is back to its default afterwards, also after a failure.
    static void build(const std::array<Figure *, 4> &figures, const RawLogTracks &tracks);

    // Rebuilds track 1 alone with the GR or SP curve, leaving the limits the
    // plot fits and the default ticking.
    static void buildTrack1(Figure *figure, const RawLogTracks &tracks);
};

} // namespace sandrill
