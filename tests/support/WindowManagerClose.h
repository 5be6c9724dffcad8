#pragma once

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

// A close request as the window manager sends it (its close button): a
// spontaneous close event, unlike QWidget::close() from code. True when the
// window accepted it.
inline bool windowManagerClose(QWidget *window)
{
    QCloseEvent event;
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() keeps the spontaneous mark that sendEvent() would clear.
    QApplication::instance()->notify(window, &event);
    return event.isAccepted();
}
