/*
 * A one-line editor with the same signals as the text area: TextChange on user edits and once per
 * setText, KeyDown that a listener may consume, GotFocus and LostFocus, and Commit on Return,
 * Enter, Tab, Backtab or a focus loss other than a window switch or popup.
 */
#include "platform/VTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {
bool isCommitKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}
// A focus taken by another window or a popup menu leaves the entry open.
bool commitsOnFocusLoss(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}
} // namespace

VTextField::VTextField(QWidget *parent) : VTextField(QString(), parent) {}

VTextField::VTextField(const QString &text, QWidget *parent) : QLineEdit(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_settingFromCode)
            emit TextChange();
    });
}

void VTextField::setText(const QString &text)
{
    // Keeps the relay quiet while the text is set, then emits one TextChange.
    m_settingFromCode = true;
    QLineEdit::setText(text);
    m_settingFromCode = false;
    emit TextChange();
}

bool VTextField::event(QEvent *e)
{
    // Tab and Backtab never reach keyPressEvent: QWidget::event moves the
    // focus first. Raise the key and the commit here, then let it move.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            bool handled = false;
            emit KeyDown(k->key(), handled);
            // A consumed Tab neither commits nor moves the focus.
            if (handled)
                return true;
            emit Commit();
        }
    }
    return QLineEdit::event(e);
}

void VTextField::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QLineEdit::keyPressEvent(e); // already raised in event()
        return;
    }
    bool handled = false;
    emit KeyDown(e->key(), handled);
    if (handled) {
        e->accept();
        return;
    }
    // Tab and Backtab returned above, so only Return and Enter commit here.
    if (isCommitKey(e->key()))
        emit Commit();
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
    emit LostFocus();
    if (commitsOnFocusLoss(e->reason()))
        emit Commit();
}
