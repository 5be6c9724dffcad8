/*
 * Line-edit counterpart of VTextArea. Text set from code mutes Qt's own signal and emits
 * TextChange once through setText, and Tab, other keys and focus loss go to TextEditPolicy.
 */
#include "platform/ui/VTextField.h"

#include "platform/ui/Appearance.h"
#include "platform/ui/TextEditPolicy.h"

VTextField::VTextField(QWidget *parent) : VTextField(QString(), parent) {}

VTextField::VTextField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    Appearance::outlineInTheDark(this);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingFromCode)
            emit TextChange();
    });
}

void VTextField::setText(const QString &text)
{
    m_settingFromCode = true;
    QLineEdit::setText(text);
    // QLineEdit::setText leaves the cursor at the end. Moving it to 0 scrolls the start into view,
    // but not while the field has focus, so an edit in progress keeps its cursor.
    if (m_showsStart && !hasFocus())
        setCursorPosition(0);
    m_settingFromCode = false;
    emit TextChange();
}

bool VTextField::event(QEvent *e)
{
    if (TextEditPolicy::tabSwallowed(this, e))
        return true;
    return QLineEdit::event(e);
}

void VTextField::keyPressEvent(QKeyEvent *e)
{
    // Tab and Backtab were raised in event().
    if (!TextEditPolicy::isTab(e->key()) && TextEditPolicy::keySwallowed(this, e))
        return;
    QLineEdit::keyPressEvent(e);
}

void VTextField::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    emit GotFocus();
}

void VTextField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Qt's focus-out handling runs before the policy sees the loss.
    TextEditPolicy::focusLost(this, e);
}
