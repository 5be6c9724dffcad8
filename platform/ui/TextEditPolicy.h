#pragma once

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>

// The key and focus policy of the text controls (VTextField, VTextArea), kept
// in one place so both commit alike. `Edit` is the control: it has the
// signals KeyDown(int, bool &) and Commit(), and LostFocus().
class TextEditPolicy
{
public:
    static bool isTab(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab; }

    // From event(): Tab and Backtab never reach keyPressEvent (QWidget::event
    // moves the focus first), so KeyDown and then Commit are raised here.
    // True when a KeyDown handler swallowed the key.
    template <class Edit>
    static bool tabSwallowed(Edit *edit, QEvent *e)
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (!isTab(key))
            return false;
        bool handled = false;
        emit edit->KeyDown(key, handled);
        if (handled)
            return true;
        emit edit->Commit();
        return false;
    }

    // From keyPressEvent, for every key but Tab and Backtab: KeyDown, then
    // Commit on Return and Enter. True (the event accepted) when a KeyDown
    // handler swallowed the key; otherwise the control processes it.
    template <class Edit>
    static bool keySwallowed(Edit *edit, QKeyEvent *e)
    {
        bool handled = false;
        emit edit->KeyDown(e->key(), handled);
        if (handled) {
            e->accept();
            return true;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            emit edit->Commit();
        return false;
    }

    // After the control's own focus-out handling: LostFocus, then Commit
    // unless a window switch or a popup took the focus.
    template <class Edit>
    static void focusLost(Edit *edit, const QFocusEvent *e)
    {
        emit edit->LostFocus();
        if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
            emit edit->Commit();
    }
};
