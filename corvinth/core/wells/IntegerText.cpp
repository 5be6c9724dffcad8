#include "corvinth/core/wells/IntegerText.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace corvinth {

std::optional<std::int64_t> IntegerText::truncated(QStringView text)
{
    const std::optional<double> typed = NumberText::typed(text);
    if (!typed)
        return std::nullopt;
    const double v = std::trunc(*typed);
    // 2^63 is the first double above the range; -2^63 is its lowest number.
    constexpr double top = 9223372036854775808.0;
    if (!(v < top) || v < -top)
        return std::nullopt;
    return static_cast<std::int64_t>(v);
}

} // namespace corvinth
