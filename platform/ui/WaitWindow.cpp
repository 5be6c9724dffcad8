/*
 * Gives busy notices a fixed window without a close box, plus helpers that build bold labels and
 * fields. Shown ties visibility to a scope, and repaintNow forces painting because the long work
 * keeps the event loop from painting on its own.
 */
#include "platform/ui/WaitWindow.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/VTextField.h"

#include <QLabel>
#include <QPointer>

WaitWindow::WaitWindow(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QString());
    setHasCloseBox(false);
    setDesignSize(DesignWidth, DesignHeight);
    // Called after setDesignSize because it fixes the size the window has now; called first, it
    // would fix the default size.
    setResizable(false);
}

void WaitWindow::repaintNow(std::initializer_list<QWidget *> controls)
{
    // Null entries are skipped, so callers may pass controls they did not create.
    for (QWidget *c : controls)
        if (c)
            c->repaint();
    repaint();
}

QLabel *WaitWindow::addLabel(const char *name, const QString &text, const QRect &geometry, int pointSize,
                             Qt::Alignment alignment)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    l->setFont(f);
    l->setAlignment(alignment | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setAutoFillBackground(false);
    Appearance::keepDesignedColor(l, QPalette::WindowText, Qt::black);
    return l;
}

VTextField *WaitWindow::addField(const char *name, const QString &text, const QRect &geometry, int pointSize)
{
    auto *t = new VTextField(this);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(geometry);
    QFont f = t->font();
    f.setBold(true);
    f.setPointSize(pointSize);
    t->setFont(f);
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(QStringLiteral("background: white; color: black;"));
    // Set last, after font and alignment, through VTextField::setText, which also emits
    // TextChange.
    t->setText(text);
    return t;
}

WaitWindow::Shown::Shown(WaitWindow *window) : m_window(window)
{
    // Painted at once, since the work that follows the scope's start holds the event loop.
    m_window->show();
    m_window->repaintNow();
}

WaitWindow::Shown::~Shown()
{
    if (m_window && !m_window->isClosed())
        m_window->hide();
}
