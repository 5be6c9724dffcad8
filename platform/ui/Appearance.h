#pragma once

#include <QColor>
#include <QObject>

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
