#pragma once

#include "platform/ui/WaitWindow.h"

class QLabel;
class VTextField;

namespace corvinth {

// Busy notice of the workspace save: "Please Wait" and the number of the
// well dataset being written.
class PleaseWait : public WaitWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedText = QStringLiteral("Please Wait.............");
    static inline const QString DesignedNumber = QStringLiteral("General");

    explicit PleaseWait(QWidget *parent = nullptr);

    QLabel *LabelDec1 = nullptr;
    QLabel *LabelDec2 = nullptr;
    VTextField *SetNum = nullptr;

private:
    void fitCaptionBesideNumber();
};

// Busy notice of the workspace load.
class PleaseWait1 : public WaitWindow
{
    Q_OBJECT

public:
    explicit PleaseWait1(QWidget *parent = nullptr);

    QLabel *LabelDec1 = nullptr;
};

// Busy notice of the well import: "Loading" and the well being imported.
class PleaseWaitWell : public WaitWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedText = QStringLiteral("Loading.............");

    explicit PleaseWaitWell(QWidget *parent = nullptr);

    QLabel *LabelDec1 = nullptr;
    VTextField *TextFWell = nullptr;
};

} // namespace corvinth
