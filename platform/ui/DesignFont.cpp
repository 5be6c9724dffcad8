/*
 * Picks the font families the forms were measured in. It keeps only the listed candidates found
 * installed, in their listed order, and builds fonts at a pixel size from them.
 */
#include "platform/ui/DesignFont.h"

#include <QFontDatabase>

QStringList DesignFont::families()
{
    // The list is worked out on the first call and kept, so fonts installed later are not seen.
    static const QStringList chosen = [] {
        const QStringList designed{QStringLiteral("Arial"), QStringLiteral("Helvetica")};
        // Same advance widths as the designed faces, glyph for glyph.
        const QStringList candidates{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                     QStringLiteral("Helvetica")};
        const QStringList installed = QFontDatabase::families();
        QStringList out;
        for (const QString &c : candidates)
            if (installed.contains(c, Qt::CaseInsensitive))
                out << c;
        // Example: with none installed, Arial and Helvetica are asked for as designed.
        return out.isEmpty() ? designed : out;
    }();
    return chosen;
}

QFont DesignFont::font(int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(families());
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
