#pragma once

#include <QStringList>

namespace corvinth {

// The rows of the settings window's font list: the installed font families,
// "SmallSystem" and a "System" row (which the drawing maps to the system's
// font), sorted without regard to letter case.
class FontRows
{
public:
    static QStringList build(const QStringList &families);
    // Index of the last row named "System" (letter case ignored), 0 when none.
    static int systemRow(const QStringList &rows);
};

} // namespace corvinth
