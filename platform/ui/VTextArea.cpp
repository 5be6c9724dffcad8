/*
 * Wraps a plain text edit so that TextEditPolicy handles Tab, other keys and focus loss, while
 * setText mutes Qt's textChanged and emits TextChange exactly once, whatever the text.
 */
#include "platform/ui/VTextArea.h"

#include "platform/ui/TextEditPolicy.h"

VTextArea::VTextArea(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves the focus instead of inserting a tab character.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingFromCode)
            emit TextChange();
    });
}

void VTextArea::setText(const QString &text)
{
    m_settingFromCode = true;
    setPlainText(text);
    m_settingFromCode = false;
    emit TextChange();
}

bool VTextArea::event(QEvent *e)
{
    if (TextEditPolicy::tabSwallowed(this, e))
        return true;
    return QPlainTextEdit::event(e);
}

void VTextArea::keyPressEvent(QKeyEvent *e)
{
    // Tab and Backtab were raised in event().
    if (!TextEditPolicy::isTab(e->key()) && TextEditPolicy::keySwallowed(this, e))
        return;
    QPlainTextEdit::keyPressEvent(e);
}

void VTextArea::focusInEvent(QFocusEvent *e)
{
    // Base handling runs first, so the widget already has focus when GotFocus handlers run.
    QPlainTextEdit::focusInEvent(e);
    emit GotFocus();
}

void VTextArea::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    // Qt's own focus-out handling has run by the time the policy sees the loss.
    TextEditPolicy::focusLost(this, e);
}
