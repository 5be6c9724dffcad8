#pragma once

#include <QLineEdit>

// A text field with the handler policy of the programs:
// - TextChange on every user edit AND on every setText() from code, also when
//   the text is unchanged (setText hides QLineEdit::setText and always emits once);
// - KeyDown before a key is processed; a handler that sets handled swallows the key;
// - Commit on Return, Enter and Tab (the key still reaches the field; Tab then
//   moves the focus and that focus loss commits again) and on a focus loss,
//   except one caused by a window switch or a popup;
// - LostFocus / GotFocus on every focus change.
class VTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit VTextField(QWidget *parent = nullptr);
    VTextField(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);

    // A number field: a text set from code while the field has no focus shows
    // its beginning, so a text longer than the field keeps its leading digits
    // in view (the field otherwise scrolls to the text's end).
    void setShowsStart(bool on) { m_showsStart = on; }

signals:
    void TextChange();
    void KeyDown(int key, bool &handled);
    void Commit();
    void LostFocus();
    void GotFocus();

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    bool m_settingFromCode = false;
    bool m_showsStart = false;
};
