#include "sandrill/core/export/ResultFileText.h"

#include "platform/core/NumberText.h"
#include "sandrill/core/parameters/WellNameStrip.h"

#include <charconv>
#include <cmath>

namespace sandrill {

QByteArray ResultFileText::fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return NumberText::str(value).toLatin1();
    if (value == 0.0)
        value = 0.0; // no "-0.0000" for a negative zero
    // Large enough for any double in fixed notation with a few decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return NumberText::str(value).toLatin1();
    return QByteArray(buffer, static_cast<int>(result.ptr - buffer));
}

QString ResultFileText::defaultName(const QString &prefix, const QString &wellName, const QString &extension)
{
    return prefix + WellNameStrip::TableInfo_Strip(wellName) + extension;
}

} // namespace sandrill
