#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Proportional resizer: init() records the design geometry of every control of
// a window relative to its parent; resize() scales each control's position and
// size by the window's current size over its design size. Containers (group
// boxes, frames, plain widgets) are entered; the insides of composite controls
// (a list's scroll bars, a popup's parts) are left to the control. A program
// window (VWindow) is laid out at its layout size, never below its design
// size: smaller, its controls scroll. Any other widget shrunk below its
// design size also scales each control's font by the smaller of the two
// factors, so that captions keep fitting; at or above the design size every
// control has its designed font.
class RubberViews
{
public:
    RubberViews() = default;
    RubberViews(QWidget *window, int designW, int designH) { init(window, designW, designH); }

    void init(QWidget *window, int designW, int designH);
    // Safe to call before init (does nothing).
    void resize();
    // A control whose font stays as designed at every size (a table with a
    // fixed row height); call before init.
    static void keepFont(QWidget *control);

    bool isInitialised() const { return m_window != nullptr; }
    QSize designSize() const { return m_design; }
    int controlCount() const { return static_cast<int>(m_controls.size()); }

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QRect design;
        QFont font;       // as designed
        bool ownFont;     // the font was set on the control itself, not inherited
        bool scalesFont;
    };
    void record(QWidget *parent);
    void scaleFonts(double factor);

    QPointer<QWidget> m_window;
    QSize m_design;
    QVector<Control> m_controls;
    bool m_fontsScaled = false;
};
