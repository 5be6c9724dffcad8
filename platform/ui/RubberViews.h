#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Proportional resizer: init() records the design geometry of every control of
// a window relative to its parent; resize() scales each control's position and
// size by the window's current size over its design size. Containers (group
// boxes, frames, plain widgets) are entered; the insides of composite controls
// (a list's scroll bars, a popup's parts) are left to the control.
class RubberViews
{
public:
    RubberViews() = default;
    RubberViews(QWidget *window, int designW, int designH) { init(window, designW, designH); }

    void init(QWidget *window, int designW, int designH);
    // Safe to call before init (does nothing).
    void resize();

    bool isInitialised() const { return m_window != nullptr; }
    QSize designSize() const { return m_design; }
    int controlCount() const { return static_cast<int>(m_controls.size()); }

private:
    struct Control
    {
        QPointer<QWidget> widget;
        QRect design;
    };
    void record(QWidget *parent);

    QPointer<QWidget> m_window;
    QSize m_design;
    QVector<Control> m_controls;
};
