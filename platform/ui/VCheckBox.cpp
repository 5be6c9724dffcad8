/*
 * Raises Action once for each real change. The toggled handler skips changes that setValue makes,
 * and setValue raises Action itself after the change, so a value set from code is never reported
 * twice.
 */
#include "platform/ui/VCheckBox.h"

#include "platform/ui/Appearance.h"

VCheckBox::VCheckBox(QWidget *parent) : VCheckBox(QString(), parent) {}

VCheckBox::VCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    Appearance::outlineInTheDark(this);
    // toggled is raised only by a real change.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (!m_settingFromCode)
            emit Action();
    });
}

void VCheckBox::setValue(bool checked)
{
    if (checked == isChecked())
        return;
    m_settingFromCode = true;
    QCheckBox::setChecked(checked);
    m_settingFromCode = false;
    emit Action();
}
