#pragma once

#include <QFont>

namespace corvinth {

// The two font names of the settings window's form: "System" (the system's
// font at a given pixel size) and "SmallSystem" (a smaller one).
class SettingsFonts
{
public:
    // The font "System" at a designed size.
    static QFont system(int size, bool bold = false);
    static QFont smallSystem();
};

} // namespace corvinth
