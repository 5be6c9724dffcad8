/*
 * Derives the loaded-well count from the text held in WellName(0).
 */
#include "corvinth/core/globals/GlobalData_Data.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace corvinth {

std::int64_t GlobalData_DataModule::wellCount() const
{
    const double n = NumberText::val(WellName(0));
    if (!std::isfinite(n) || n < 0)
        return 0;
    // Clamps at MaxWells and truncates fractions; 2.7 gives 2.
    return n > static_cast<double>(WellStore::MaxWells) ? WellStore::MaxWells : static_cast<std::int64_t>(n);
}

} // namespace corvinth
