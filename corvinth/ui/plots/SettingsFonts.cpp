#include "corvinth/ui/plots/SettingsFonts.h"

#include <QFontDatabase>

#include <algorithm>

namespace corvinth {

// The form's sizes were designed for a font that runs narrower than the
// usual Linux system fonts: one pixel less keeps each caption inside its
// designed width.
QFont SettingsFonts::system(int size, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(std::max(1, size - 1));
    f.setBold(bold);
    return f;
}

QFont SettingsFonts::smallSystem()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(10);
    f.setBold(false);
    return f;
}

} // namespace corvinth
