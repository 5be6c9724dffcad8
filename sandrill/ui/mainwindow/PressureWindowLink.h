#pragma once

#include <QString>
#include <QStringList>

namespace sandrill {

// The main window's calls into the pressure-gradient window VXRFT_MDT. The
// calls are direct; missingCalls() names any member the window stopped
// offering (always empty while this compiles).
class PressureWindowLink
{
public:
    // Well name, empty plot while no points exist, unit labels and, while no
    // points exist, the default gradients of the unit system; then shows it.
    static void open(const QString &wellName);

    // The tools-database file name in its label and its change button enabled.
    static void showDatabase(const QString &fileName, bool setName);

    static QStringList missingCalls();
};

} // namespace sandrill
