#include "corvinth/ui/plots/SettingsFonts.h"

#include <QFontDatabase>

namespace corvinth {

QFont SettingsFonts::system(int pixelSize, bool bold)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QFont SettingsFonts::smallSystem()
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPixelSize(11);
    return f;
}

} // namespace corvinth
