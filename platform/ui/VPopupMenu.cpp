#include "platform/ui/VPopupMenu.h"

#include "platform/core/VFailure.h"

VPopupMenu::VPopupMenu(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_settingFromCode)
            emit Change();
    });
}

void VPopupMenu::setListIndex(int index)
{
    if (index < -1 || index >= count())
        throw VFailure::outOfBounds(index, count() - 1);
    if (index == currentIndex()) {
        if (m_fireAlways)
            emit Change();
        return;
    }
    m_settingFromCode = true;
    QComboBox::setCurrentIndex(index);
    m_settingFromCode = false;
    emit Change();
}
