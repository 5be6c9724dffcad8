/*
 * Keeps one application-wide object that judges light or dark from the application palette and
 * announces when the effective appearance flips. isDark prefers a value forced with setOverride
 * over the computed one. recompute and the event filter refresh the computed value on palette and
 * theme events, and changed is emitted only when the effective answer differs. The two widget
 * helpers apply their colour at once and again on each changed signal.
 */
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

Appearance &Appearance::instance()
{
    // Allocated once and never deleted through this pointer; the constructor parents it to qApp
    // when one exists.
    static Appearance *appearance = new Appearance; // lives as long as the application
    return *appearance;
}

Appearance::Appearance()
{
    if (qApp) {
        qApp->installEventFilter(this);
        // With qApp as parent, the object is deleted along with the application.
        setParent(qApp);
    }
    recompute();
}

bool Appearance::isDark()
{
    Appearance &a = instance();
    if (a.m_override)
        return *a.m_override;
    return a.m_dark;
}

void Appearance::setOverride(std::optional<bool> dark)
{
    Appearance &a = instance();
    // The effective value is compared before and after, so forcing the value already shown emits
    // nothing.
    const bool before = isDark();
    a.m_override = dark;
    a.recompute();
    if (isDark() != before)
        emit a.changed();
}

QColor Appearance::windowFillColor() { return QGuiApplication::palette().color(QPalette::Window); }

QColor Appearance::highlightColor() { return QGuiApplication::palette().color(QPalette::Highlight); }

void Appearance::keepDesignedColor(QWidget *widget, QPalette::ColorRole role, const QColor &designed)
{
    const auto apply = [widget, role, designed] {
        QPalette p = widget->palette();
        // In the dark the role takes the colour qApp's palette holds for this widget's class, not
        // the widget's own.
        p.setColor(role, isDark() ? QApplication::palette(widget).color(role) : designed);
        widget->setPalette(p);
    };
    apply();
    // The widget is the context object, so the connection ends with it; each call adds another
    // connection.
    QObject::connect(&instance(), &Appearance::changed, widget, apply);
}

void Appearance::outlineInTheDark(QWidget *widget)
{
    const auto apply = [widget] {
        QPalette p = widget->palette();
        if (isDark()) {
            p.setColor(QPalette::Window, QApplication::palette(widget).color(QPalette::Text));
        } else {
            // The window colour is no longer the widget's own: it is taken
            // from the parent again (a panel's grey, say).
            QPalette::ResolveMask own = 0;
            for (int group = 0; group < QPalette::NColorGroups; ++group)
                own |= QPalette::ResolveMask(1) << (group * QPalette::NColorRoles + QPalette::Window);
            p.setResolveMask(p.resolveMask() & ~own);
        }
        widget->setPalette(p);
    };
    apply();
    QObject::connect(&instance(), &Appearance::changed, widget, apply);
}

void Appearance::recompute()
{
    const QPalette p = QGuiApplication::palette();
    // Example: window lightness 0.2 and text lightness 0.9 give dark.
    m_dark = p.color(QPalette::Window).lightnessF() < p.color(QPalette::WindowText).lightnessF();
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    // Palette and theme changes reach the application and every window; the
    // recomputation is cheap and only a real change is announced.
    if (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange) {
        const bool before = isDark();
        recompute();
        if (isDark() != before)
            emit changed();
    }
    // The event is never consumed; it goes on to its target.
    return QObject::eventFilter(watched, event);
}
