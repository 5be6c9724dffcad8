#pragma once

#include <QFont>

namespace corvinth {

// The two font names of the settings window's form: "System" (the system's
// font at a given pixel size) and "SmallSystem" (a smaller one).
class SettingsFonts
{
public:
    static QFont system(int pixelSize, bool bold = false);
    static QFont smallSystem();
};

} // namespace corvinth
