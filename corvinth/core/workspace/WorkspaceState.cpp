/*
 * Reads the well count text as a floored number: a value below 1, or one that is not a number,
 * gives 0, and one above MaxWells gives MaxWells + 1.
 */
#include "corvinth/core/workspace/WorkspaceState.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace corvinth {

std::int64_t WorkspaceState::wellCount() const
{
    const double n = NumberText::val(WellCountText);
    if (!(n >= 1))
        return 0;
    return n > double(MaxWells) ? MaxWells + 1 : static_cast<std::int64_t>(std::floor(n));
}

} // namespace corvinth
