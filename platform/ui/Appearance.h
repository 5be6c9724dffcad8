#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

#include <optional>

// The system's light or dark appearance: dark when the palette's window colour
// is darker than its text colour. Follows palette and theme changes; tests can
// force a value with setOverride.
class Appearance : public QObject
{
    Q_OBJECT

public:
    static Appearance &instance();

    static bool isDark();
    // Forces dark (true) or light (false); nullopt follows the system again.
    static void setOverride(std::optional<bool> dark);

    static QColor windowFillColor();
    static QColor highlightColor();

    // A colour designed for a role of the widget (black captions on the
    // window's own grey): kept in the light; in the dark the role takes the
    // system palette's colour, which reads on the dark window. Follows
    // changes of the appearance.
    static void keepDesignedColor(QWidget *widget, QPalette::ColorRole role, const QColor &designed);
    // The outline of a check box, radio button or field: the style draws it a
    // shade darker than the window colour, which vanishes on a dark window.
    // In the dark the widget's window colour is its text colour, so the
    // outline is a mid grey; in the light the widget follows its parent again.
    // Follows changes of the appearance.
    static void outlineInTheDark(QWidget *widget);

signals:
    // The effective appearance changed.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Appearance();
    void recompute();

    std::optional<bool> m_override;
    bool m_dark = false;
};
