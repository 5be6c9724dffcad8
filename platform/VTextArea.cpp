/*
 * A plain-text editor that reports edits, keys, focus and commits through its own signals; KeyDown
 * lets a listener swallow a key by setting handled, and Commit marks a finished entry.
 */
#include "platform/VTextArea.h"

#include <QFocusEvent>
#include <QKeyEvent>

VTextArea::VTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab and Backtab then move the focus instead of being typed, so event() raises them before
    // the base class acts.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingFromCode)
            emit TextChange();
    });
}

void VTextArea::setText(const QString &text)
{
    // Silences the textChanged relay so setText emits TextChange exactly once, even when the text
    // is unchanged.
    m_settingFromCode = true;
    setPlainText(text);
    m_settingFromCode = false;
    emit TextChange();
}

bool VTextArea::event(QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            bool handled = false;
            emit KeyDown(k->key(), handled);
            if (handled)
                return true;
            emit Commit();
        }
    }
    return QPlainTextEdit::event(e);
}

void VTextArea::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QPlainTextEdit::keyPressEvent(e);
        return;
    }
    bool handled = false;
    emit KeyDown(e->key(), handled);
    if (handled) {
        e->accept();
        return;
    }
    // The base class still inserts the newline after the commit.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        emit Commit();
    QPlainTextEdit::keyPressEvent(e);
}

void VTextArea::focusInEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusInEvent(e);
    emit GotFocus();
}

void VTextArea::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    emit LostFocus();
    // Switching windows or opening a popup keeps the entry uncommitted.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        emit Commit();
}
