#pragma once

#include <QPushButton>

// A push (or bevel) button: Action on a click; press() from code runs it too.
class VPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit VPushButton(QWidget *parent = nullptr);
    VPushButton(const QString &caption, QWidget *parent = nullptr);

    void press() { emit Action(); }

signals:
    void Action();
};
