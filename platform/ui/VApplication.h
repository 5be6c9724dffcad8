#pragma once

#include <QApplication>

// The programs' application: every event is delivered inside a last-resort
// catch, so a failure that escapes unguarded code reaches the unhandled-failure
// handler instead of unwinding through Qt's event loop.
class VApplication : public QApplication
{
    Q_OBJECT

public:
    VApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
