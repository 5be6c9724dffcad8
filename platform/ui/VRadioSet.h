#pragma once

#include <QObject>
#include <QVector>

class QRadioButton;

// A set of radio buttons sharing one handler, told apart by index (0, 1, 2 ...
// in the order they were added). Action(index) runs on a user click of a member
// and on every select(index) from code, also of the member already selected.
// Exclusivity is Qt's: radio buttons with the same parent form one group.
class VRadioSet : public QObject
{
    Q_OBJECT

public:
    explicit VRadioSet(QObject *parent = nullptr);

    int add(QRadioButton *member);
    QRadioButton *member(int index) const; // throws VFailure when out of range
    int count() const { return static_cast<int>(m_members.size()); }

    // Checks the member and runs Action(index).
    void select(int index);
    // The checked member, or -1.
    int selectedIndex() const;

    void setMemberEnabled(int index, bool enabled);
    bool memberEnabled(int index) const;

signals:
    void Action(int index);

private:
    QVector<QRadioButton *> m_members;
};
