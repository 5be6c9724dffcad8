/*
 * Checks that Appearance decides dark or light from the application palette, where a window colour
 * darker than its text means dark, or from an override, and emits changed on each switch. It also
 * checks that widgets registered for a designed colour or a dark outline get their palettes reset
 * whenever the appearance flips. Appearance is one shared instance, so each test clears or
 * restores the override and palette it changed.
 */
#include "platform/ui/Appearance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

TEST(Appearance, DarkWhenTheWindowColourIsDarkerThanTheTextAndFollowsChanges)
{
    const QPalette original = QApplication::palette();
    // Clear any override first, so that isDark follows only the palette set below.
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
    // Counting starts here because whether the light palette emitted a signal depends on the
    // palette the test began with.
    const int before = changes;
    QApplication::setPalette(dark);
    EXPECT_TRUE(Appearance::isDark());
    // One palette switch from light to dark gives exactly one changed signal.
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(Appearance::windowFillColor(), QColor(30, 30, 30));

    // Forcing light while the palette is dark is a second flip and a second signal.
    Appearance::setOverride(false);
    EXPECT_FALSE(Appearance::isDark());
    EXPECT_EQ(changes, before + 2);
    Appearance::setOverride(std::nullopt);
    EXPECT_TRUE(Appearance::isDark());

    QApplication::setPalette(original);
    // The lambda captures the local counter by reference, so it must be disconnected before the
    // test returns.
    QObject::disconnect(&Appearance::instance(), &Appearance::changed, nullptr, nullptr);
}

// A designed colour holds in the light only; an outlined control takes its
// text colour as window colour in the dark and its parent's (a grey panel's)
// again in the light.
TEST(Appearance, DesignedColoursAndOutlinesFollowTheAppearance)
{
    const QPalette original = QApplication::palette();
    QWidget panel;
    QPalette grey = panel.palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    panel.setPalette(grey);
    auto *caption = new QLabel(QStringLiteral("Depth"), &panel);
    Appearance::keepDesignedColor(caption, QPalette::WindowText, Qt::black);
    auto *field = new QLineEdit(&panel);
    Appearance::outlineInTheDark(field);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(field->palette().color(QPalette::Window), QColor(192, 192, 192));

    Appearance::setOverride(true);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), original.color(QPalette::WindowText));
    EXPECT_EQ(field->palette().color(QPalette::Window), original.color(QPalette::Text));

    Appearance::setOverride(false);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(field->palette().color(QPalette::Window), QColor(192, 192, 192));
    grey.setColor(QPalette::Window, QColor(200, 180, 160));
    panel.setPalette(grey);
    EXPECT_EQ(field->palette().color(QPalette::Window), QColor(200, 180, 160)) << "follows the panel again";
    Appearance::setOverride(std::nullopt);
}
