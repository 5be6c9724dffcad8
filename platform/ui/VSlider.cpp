/*
 * Mutes Qt's valueChanged while code sets the value, then emits ValueChanged itself only if the
 * shown value moved.
 */
#include "platform/ui/VSlider.h"

VSlider::VSlider(QWidget *parent) : VSlider(Qt::Horizontal, parent) {}

VSlider::VSlider(Qt::Orientation orientation, QWidget *parent) : QSlider(orientation, parent)
{
    connect(this, &QSlider::valueChanged, this, [this] {
        if (!m_settingFromCode)
            emit ValueChanged();
    });
}

void VSlider::setValue(int value)
{
    const int before = this->value();
    m_settingFromCode = true;
    QSlider::setValue(value);
    m_settingFromCode = false;
    if (this->value() != before) {
        // Judged on the requested value: with range 0..100 and 50 shown, setValue(150) shows 100
        // and handlers see clampedFromCode true.
        const bool outside = value < minimum() || value > maximum();
        const bool was = m_clampedFromCode;
        m_clampedFromCode = outside;
        // Puts back the earlier flag when the scope ends, even if a handler throws.
        struct Restore
        {
            bool &flag;
            bool value;
            ~Restore() { flag = value; }
        } restore{m_clampedFromCode, was};
        emit ValueChanged();
    }
}
