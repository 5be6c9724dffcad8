#include "corvinth/ui/app/PleaseWait.h"

#include "platform/ui/CaptionFit.h"
#include "platform/ui/VTextField.h"

#include <QEvent>
#include <QLabel>
#include <QWindow>

namespace corvinth {

namespace {

// A window without a title gets the program's name from the windowing
// system; the wait windows are designed with an empty title, so their native
// window is given a blank one (the widget's own title stays empty).
class BlankNativeTitle : public QObject
{
public:
    explicit BlankNativeTitle(QWidget *window) : QObject(window) { window->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            if (QWindow *native = static_cast<QWidget *>(watched)->windowHandle())
                native->setTitle(QStringLiteral(" "));
        return false;
    }
};

} // namespace

PleaseWait::PleaseWait(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWait"));
    new BlankNativeTitle(this);
    LabelDec1 = addLabel("LabelDec1", DesignedText, QRect(0, 0, 484, 51), 16, Qt::AlignHCenter);
    LabelDec2 = addLabel("LabelDec2", QStringLiteral("Processing Well Dataset # "), QRect(90, 53, 214, 32), 16,
                         Qt::AlignRight);
    SetNum = addField("SetNum", DesignedNumber, QRect(311, 55, 78, 28), 16);
    SetNum->setFocusPolicy(Qt::ClickFocus);
}

PleaseWait1::PleaseWait1(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWait1"));
    new BlankNativeTitle(this);
    LabelDec1 = addLabel("LabelDec1", PleaseWait::DesignedText, QRect(0, 0, 484, 102), 16, Qt::AlignHCenter);
}

PleaseWaitWell::PleaseWaitWell(QWidget *parent) : WaitWindow(parent)
{
    setObjectName(QStringLiteral("PleaseWaitWell"));
    new BlankNativeTitle(this);
    LabelDec1 = addLabel("LabelDec1", DesignedText, QRect(8, 37, 126, 26), 16, Qt::AlignRight);
    CaptionFit::label(LabelDec1);
    TextFWell = addField("TextFWell", QString(), QRect(132, 37, 332, 26), 14);
}

} // namespace corvinth
