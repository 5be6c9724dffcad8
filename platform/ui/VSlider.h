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

signals:
    void ValueChanged();

private:
    bool m_settingFromCode = false;
};
