#include "corvinth/ui/app/PleaseWait.h"

#include "platform/ui/CaptionFit.h"
#include "platform/ui/VTextField.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cmath>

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
    fitCaptionBesideNumber();
}

void PleaseWait::fitCaptionBesideNumber()
{
    // The designed box is narrower than the caption in any common face at 16
    // points bold. The caption gets the width it needs and, with the number
    // beside it, stays one line centred in the window as designed; only a
    // caption wider than the window's room steps down in size.
    const int gap = SetNum->x() - (LabelDec2->x() + LabelDec2->width());
    const int needed = int(std::ceil(QFontMetricsF(LabelDec2->font()).horizontalAdvance(LabelDec2->text())));
    if (needed <= LabelDec2->width())
        return;
    const int width = std::min(needed, DesignWidth - gap - SetNum->width());
    const int left = (DesignWidth - (width + gap + SetNum->width())) / 2;
    LabelDec2->setGeometry(left, LabelDec2->y(), width, LabelDec2->height());
    SetNum->move(left + width + gap, SetNum->y());
    CaptionFit::label(LabelDec2);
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
