#include "platform/ui/Appearance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

TEST(Appearance, DarkWhenTheWindowColourIsDarkerThanTheTextAndFollowsChanges)
{
    const QPalette original = QApplication::palette();
    Appearance::setOverride(std::nullopt);
    int changes = 0;
    QObject::connect(&Appearance::instance(), &Appearance::changed, [&] { ++changes; });

    QPalette light = original;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    light.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(light);
    EXPECT_FALSE(Appearance::isDark());

    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    const int before = changes;
    QApplication::setPalette(dark);
    EXPECT_TRUE(Appearance::isDark());
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(Appearance::windowFillColor(), QColor(30, 30, 30));

    Appearance::setOverride(false);
    EXPECT_FALSE(Appearance::isDark());
    EXPECT_EQ(changes, before + 2);
    Appearance::setOverride(std::nullopt);
    EXPECT_TRUE(Appearance::isDark());

    QApplication::setPalette(original);
    QObject::disconnect(&Appearance::instance(), &Appearance::changed, nullptr, nullptr);
}
