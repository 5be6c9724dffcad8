#pragma once

#include <QString>

namespace sandrill {

// The main window's calls into the pressure-gradient window VXRFT_MDT. The
// calls are direct, so the compiler checks them.
class PressureWindowLink
{
public:
    // Well name, empty plot while no points exist, unit labels and, while no
    // points exist, the default gradients of the unit system; then shows it.
    static void open(const QString &wellName);

    // The tools-database file name in its label and its change button
    // enabled, when the window exists; a closed window stays closed.
    static void showDatabase(const QString &fileName, bool setName);
};

} // namespace sandrill
