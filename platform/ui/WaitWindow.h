#pragma once

#include "platform/ui/VWindow.h"

#include <QString>
#include <functional>

class QLabel;
class VTextField;

// Base of the busy notices: a 484 x 102 window with an empty title, no close
// box, not resizable, shown by the code that runs a long operation in the
// event loop, which writes its texts and repaints them at once. The program
// subclasses it with its own labels and fields (helpers below) and reaches it
// by class like every window.
class WaitWindow : public VWindow
{
    Q_OBJECT

public:
    static constexpr int DesignWidth = 484;
    static constexpr int DesignHeight = 102;

    explicit WaitWindow(QWidget *parent = nullptr);

    // Repaints the window and the given controls now (the work that follows
    // keeps the event loop busy).
    void repaintNow(std::initializer_list<QWidget *> controls = {});

    // Shows a window while the scope lasts and hides it when the scope ends,
    // also when a failure unwinds through it.
    class Shown
    {
    public:
        explicit Shown(WaitWindow *window);
        ~Shown();
        Shown(const Shown &) = delete;
        Shown &operator=(const Shown &) = delete;

    private:
        WaitWindow *m_window;
    };

protected:
    // A bold label of the system font in the given point size; black on transparent.
    QLabel *addLabel(const char *name, const QString &text, const QRect &geometry, int pointSize,
                     Qt::Alignment alignment);
    // A centred bold single-line field with a border on white.
    VTextField *addField(const char *name, const QString &text, const QRect &geometry, int pointSize);
};
