#pragma once

#include <QSlider>

// A slider whose ValueChanged runs when its value really changes (user or code).
class VSlider : public QSlider
{
    Q_OBJECT

public:
    explicit VSlider(QWidget *parent = nullptr);
    explicit VSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // Runs ValueChanged (from this call, not from inside Qt) when the value changes.
    void setValue(int value);

    // True while ValueChanged runs for a setValue from code whose value lay
    // outside the range: the slider shows the clamped value, which is not the
    // value the code had, so a handler should not copy it anywhere.
    bool clampedFromCode() const { return m_clampedFromCode; }

signals:
    void ValueChanged();

private:
    bool m_settingFromCode = false;
    bool m_clampedFromCode = false;
};
