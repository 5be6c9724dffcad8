#pragma once

#include "platform/ui/VWindow.h"

#include <QString>

class QLabel;

namespace sandrill {


// The busy notice. Callers show it, set LabelDec1 to their message, call
// refreshNow() so the message is painted before the work starts, work, and
// hide it. The label keeps the last text set.
class PleaseWait : public VWindow
{
    Q_OBJECT

public:
    static inline const QString DesignedText = QStringLiteral("Please Wait.............");

    explicit PleaseWait(QWidget *parent = nullptr);

    // Paints the label and the window now, waiting (up to WindowPaint::MaxExposeWaitMs)
    // for the window system to show a window just shown, and draws what else
    // waits to be drawn; input events are left for later.
    void refreshNow();

    QLabel *LabelDec1 = nullptr;

    // Shows the notice (with a message unless it is null) and hides it when
    // the scope ends, also when a failure unwinds through it.
    class Shown
    {
    public:
        explicit Shown(const QString &message = QString());
        ~Shown();
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;
    };
};

} // namespace sandrill
