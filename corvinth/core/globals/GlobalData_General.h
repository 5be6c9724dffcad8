#pragma once

#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/globals/WellStore.h"
#include "platform/core/VArray.h"

#include <cstdint>
#include <utility>

namespace corvinth {

// The busy flag and the engineer's selections in the analysis window.
struct GlobalData_GeneralModule
{
    // Values of NoCalc.
    static constexpr std::int64_t Idle = 0;
    static constexpr std::int64_t FillingControls = 1;
    static constexpr std::int64_t SavingPicture = 10;

    // First index of SelectedWell: the base-well list and the interfering-well list.
    static constexpr std::int64_t BaseList = 0;
    static constexpr std::int64_t InterferingList = 1;

    // Declared second bounds of the column selections (rows 0..29 are used).
    static constexpr std::int64_t SelectedXUbound = 50;
    static constexpr std::int64_t SelectedYUbound = 500;

    std::int64_t NoCalc = Idle;
    VArray2D<std::int64_t> SelectedWell{PlotSlots::Ubound, WellStore::MaxWells};   // (list, row)
    VArray2D<std::int64_t> SelectedX{PlotSlots::Ubound, SelectedXUbound};          // (plot, row)
    VArray2D<std::int64_t> SelectedY{PlotSlots::Ubound, SelectedYUbound};          // (plot, row)
    VArray2D<std::int64_t> SelectedDelay{WellStore::MaxWells, WellStore::MaxWells};    // (base row, interfering row), days
    VArray2D<std::int64_t> SelectedDistance{WellStore::MaxWells, WellStore::MaxWells}; // same indexing, ft or m
    std::int64_t NoSelection = 0;

    // The first ticked row of the base and of the interfering list among the
    // first `wells` rows (-1 when a list has none).
    std::pair<std::int64_t, std::int64_t> selectedPair(std::int64_t wells) const
    {
        std::int64_t base = -1, inter = -1;
        for (std::int64_t k = 0; k < wells; ++k) {
            if (base < 0 && SelectedWell(BaseList, k) == 1)
                base = k;
            if (inter < 0 && SelectedWell(InterferingList, k) == 1)
                inter = k;
        }
        return {base, inter};
    }
};

// The one instance, reached as GlobalData_General.Property by every window and routine.
inline GlobalData_GeneralModule GlobalData_General;

} // namespace corvinth
