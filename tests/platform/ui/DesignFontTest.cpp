#include "platform/ui/DesignFont.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

// The forms' captions were measured in Arial; the set-up installs Liberation
// Sans (Debian's fonts-liberation2), which has Arial's metrics. Without such a
// face the font configuration hands out a much wider one and captions are cut.
TEST(DesignFontTest, TheFormsFaceIsInstalledAndAskedForByItsOwnName)
{
    const QStringList metricCompatible{QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                       QStringLiteral("Helvetica")};
    for (const bool bold : {false, true}) {
        const QFont f = DesignFont::font(12, bold);
        const QString got = QFontInfo(f).family();
        EXPECT_TRUE(metricCompatible.contains(got, Qt::CaseInsensitive))
            << "the forms' face resolves to " << got.toStdString()
            << "; install a face with Arial's metrics (Debian: fonts-liberation2, as scripts/setup.sh does)";
        EXPECT_TRUE(metricCompatible.contains(f.families().value(0), Qt::CaseInsensitive));
        EXPECT_EQ(QFontInfo(f).pixelSize(), 12);
        EXPECT_EQ(QFontInfo(f).bold(), bold);
    }
}
