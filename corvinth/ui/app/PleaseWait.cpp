#include "corvinth/ui/app/PleaseWait.h"

#include "platform/ui/VTextField.h"

#include <QLabel>

namespace corvinth {

PleaseWait::PleaseWait(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWait"));
    LabelDec1 = addLabel("LabelDec1", DesignedText, QRect(0, 0, 484, 51), 16, Qt::AlignHCenter);
    LabelDec2 = addLabel("LabelDec2", QStringLiteral("Processing Well Dataset # "), QRect(90, 53, 214, 32), 16,
                         Qt::AlignRight);
    SetNum = addField("SetNum", DesignedNumber, QRect(311, 55, 78, 28), 16);
    SetNum->setFocusPolicy(Qt::ClickFocus);
}

PleaseWait1::PleaseWait1(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWait1"));
    LabelDec1 = addLabel("LabelDec1", PleaseWait::DesignedText, QRect(0, 0, 484, 102), 16, Qt::AlignHCenter);
}

PleaseWaitWell::PleaseWaitWell(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWaitWell"));
    LabelDec1 = addLabel("LabelDec1", DesignedText, QRect(8, 37, 126, 26), 16, Qt::AlignRight);
    TextFWell = addField("TextFWell", QString(), QRect(132, 37, 332, 26), 14);
}

} // namespace corvinth
