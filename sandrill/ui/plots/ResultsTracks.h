#pragma once

#include <array>
#include <cstdint>

class Figure;

namespace sandrill {


// The five depth tracks of the results plot window, rebuilt from scratch
// from the global per-row results for log rows first..last: shale volume,
// porosity, water saturation, permeability (log axis), and the pay and gas
// flags. Depth is plotted as minus the depth so that it grows downwards.
class ResultsTracks
{
public:
    // figures: Figure_Data .. Figure_Data4. A row outside the log or an array
    // throws VFailure; tracks finished before it keep their curves, and every
    // graph's tick mode is back to its default afterwards.
    static void build(const std::array<Figure *, 5> &figures, std::int64_t first, std::int64_t last);
};

} // namespace sandrill
