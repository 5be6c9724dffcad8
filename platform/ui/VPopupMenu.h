#pragma once

#include <QComboBox>

// A popup menu whose Change runs when the selected row really changes (user or
// setListIndex from code). With setFireOnEveryAssignment(true), setListIndex
// runs Change on every call, also with the row already selected.
class VPopupMenu : public QComboBox
{
    Q_OBJECT

public:
    explicit VPopupMenu(QWidget *parent = nullptr);

    int listIndex() const { return currentIndex(); }
    // Runs Change (from this call, not from inside Qt) when the row changes.
    void setListIndex(int index);
    void setCurrentIndex(int index) { setListIndex(index); }
    void addRow(const QString &text) { addItem(text); }
    void setFireOnEveryAssignment(bool always) { m_fireAlways = always; }
    bool firesOnEveryAssignment() const { return m_fireAlways; }

signals:
    void Change();

private:
    bool m_fireAlways = false;
    bool m_settingFromCode = false;
};
