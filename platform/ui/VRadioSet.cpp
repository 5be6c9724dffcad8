/*
 * Keeps radio buttons in the order they were added and forwards each one's clicks as
 * Action(index). Every method that takes an index goes through member(), so a bad index throws
 * before any button changes.
 */
#include "platform/ui/VRadioSet.h"

#include "platform/core/VFailure.h"
#include "platform/ui/Appearance.h"

#include <QRadioButton>

VRadioSet::VRadioSet(QObject *parent) : QObject(parent) {}

int VRadioSet::add(QRadioButton *member)
{
    // The size before appending is the new member's index: the first added gets 0, the third gets
    // 2.
    const int index = static_cast<int>(m_members.size());
    m_members.append(member);
    Appearance::outlineInTheDark(member);
    // clicked: a user click, also on the member already checked.
    connect(member, &QRadioButton::clicked, this, [this, index] { emit Action(index); });
    return index;
}

QRadioButton *VRadioSet::member(int index) const
{
    // On an empty set the reported upper bound is -1.
    if (index < 0 || index >= m_members.size())
        throw VFailure::outOfBounds(index, m_members.size() - 1);
    return m_members[index];
}

void VRadioSet::select(int index)
{
    // setChecked emits no clicked, so Action runs once, from the emit below.
    member(index)->setChecked(true);
    emit Action(index);
}

int VRadioSet::selectedIndex() const
{
    for (int i = 0; i < m_members.size(); ++i)
        if (m_members[i]->isChecked())
            return i;
    return -1;
}

void VRadioSet::setMemberEnabled(int index, bool enabled) { member(index)->setEnabled(enabled); }

bool VRadioSet::memberEnabled(int index) const { return member(index)->isEnabled(); }
