#pragma once

#include <QComboBox>

// A popup menu whose Change runs when the selected row really changes (user or
// setListIndex from code). With setFireOnEveryAssignment(true), setListIndex
// runs Change on every call, also with the row already selected.
//
// The closed box shows its row whole: where this machine's face makes the
// text wider than the box leaves it, the text is drawn a size smaller (never
// larger) until it fits, as captions are; the opened list keeps the box's font.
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
    // The font the closed box draws the given row text in.
    QFont closedFont(const QString &text) const;

signals:
    void Change();

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    bool m_fireAlways = false;
    bool m_settingFromCode = false;
};
