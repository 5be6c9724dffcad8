#pragma once

#include <QPlainTextEdit>

// A multi-line text area with the same handler policy as VTextField:
// TextChange on every edit and every setText() from code (also unchanged),
// KeyDown before a key is processed, Commit on Tab and on a focus loss other
// than a window switch or popup (Return and Enter insert a line end here and
// also commit), LostFocus / GotFocus.
class VTextArea : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit VTextArea(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return toPlainText(); }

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
};
