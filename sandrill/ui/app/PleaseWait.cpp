#include "sandrill/ui/app/PleaseWait.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/Windows.h"

#include <QLabel>

namespace sandrill {

PleaseWait::PleaseWait(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QString());
    setHasCloseBox(false);
    setDesignSize(484, 102);
    setResizable(false);

    LabelDec1 = new QLabel(DesignedText, this);
    LabelDec1->setObjectName(QStringLiteral("LabelDec1"));
    LabelDec1->setGeometry(8, 20, 468, 62);
    QFont f = LabelDec1->font();
    f.setBold(true);
    f.setPointSize(16);
    LabelDec1->setFont(f);
    LabelDec1->setAlignment(Qt::AlignCenter);
    Appearance::keepDesignedColor(LabelDec1, QPalette::WindowText, Qt::black);
}

void PleaseWait::refreshNow()
{
    // The work that follows keeps the event loop busy, so everything waiting
    // to be drawn is drawn now: this window, once the window system has put
    // it on screen, and what a closed dialog uncovered. Input waits.
    WindowPaint::now(this);
}

PleaseWait::Shown::Shown(const QString &message)
{
    PleaseWait *w = Windows::ref<PleaseWait>();
    w->show();
    if (!message.isNull())
        w->LabelDec1->setText(message);
    w->refreshNow();
}

PleaseWait::Shown::~Shown()
{
    // Also while a failure unwinds, where a failure of its own (the window
    // system out of memory) would end the program: it goes no further.
    try {
        if (PleaseWait *w = Windows::existing<PleaseWait>())
            w->hide();
    } catch (...) {
    }
}

} // namespace sandrill
