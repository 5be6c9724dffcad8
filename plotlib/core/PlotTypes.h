#pragma once

#include <cstdint>

// Colours of the plotting library are 24-bit RGB values written 0xRRGGBB.
using PlotColor = std::uint32_t;

namespace PlotConst
{
// Default colour of every selection highlight (graph, box, trace).
constexpr PlotColor SelectionColor = 0x9FCFFF;

// Value-to-pixel results are saturated to +-PixelLimit. A value with no
// defined pixel (NaN, infinity, equal limits, log of a value <= 0) maps to
// the saturated pixel and is never drawn.
constexpr std::int64_t PixelLimit = 1000000000;

inline bool pixelDefined(std::int64_t p)
{
    return p > -PixelLimit && p < PixelLimit;
}
} // namespace PlotConst

// How a graph ticks its linear axes. Sandrill's plot routines switch these
// on around the calls that need them (see TickModeScope); Corvinth never does.
//  xSixths:     X in 6 intervals with minor ticks at thirtieths; with
//               yTwentieths also, the Y minor list is the single value 0.
//  yTwentieths: Y in 20 intervals; the Y minor list starts with the value 0.
struct TickMode
{
    bool xSixths = false;
    bool yTwentieths = false;
    bool operator==(const TickMode &) const = default;
};
