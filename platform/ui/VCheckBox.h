#pragma once

#include <QCheckBox>

// A check box whose Action runs when its value really changes, by a click or
// by setValue() from code.
class VCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit VCheckBox(QWidget *parent = nullptr);
    VCheckBox(const QString &caption, QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    // Runs Action (from this call, not from inside Qt) when the value changes.
    void setValue(bool checked);
    void setChecked(bool checked) { setValue(checked); }

signals:
    void Action();

private:
    bool m_settingFromCode = false;
};
