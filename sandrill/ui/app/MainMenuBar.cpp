/*
 * Builds a menu bar with File and Edit menus whose titles are hidden, so their actions and
 * shortcuts are set up and findable by object name without a visible menu. The edit actions do no
 * editing of their own: each goes through onFocusedText to whichever QLineEdit or QPlainTextEdit
 * has the focus. updateEditItems sets their enabled state from that same control each time the
 * Edit menu is about to show.
 */
#include "sandrill/ui/app/MainMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace sandrill {

namespace {
// The standard edit items act on the focused text control.
void onFocusedText(const std::function<void(QLineEdit *)> &line, const std::function<void(QPlainTextEdit *)> &area)
{
    // Any other focused widget, or none, makes the item do nothing.
    QWidget *w = QApplication::focusWidget();
    if (auto *le = qobject_cast<QLineEdit *>(w))
        line(le);
    else if (auto *pe = qobject_cast<QPlainTextEdit *>(w))
        area(pe);
}
} // namespace

MainMenuBar::MainMenuBar(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MainMenuBar"));
    buildFileMenu();
    buildEditMenu();
}

void MainMenuBar::buildFileMenu()
{
    FileMenu = addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    // Hiding the title's action removes the menu from the bar, while its items remain.
    FileMenu->menuAction()->setVisible(false);
    FileQuit = FileMenu->addAction(QStringLiteral("E&xit"));
    FileQuit->setObjectName(QStringLiteral("FileQuit"));
    // QuitRole lets Qt move the item into the application menu on macOS.
    FileQuit->setMenuRole(QAction::QuitRole);
    // Exit asks every top-level window to close rather than ending the event loop directly, so a
    // window that ignores its close event stays open.
    connect(FileQuit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

void MainMenuBar::buildEditMenu()
{
    EditMenu = addMenu(QStringLiteral("&Edit"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditMenu->menuAction()->setVisible(false);
    // Each edit item gets an object name, a text and a shortcut; Delete gets an empty key
    // sequence, that is, no shortcut.
    auto add = [this](const char *name, const QString &text, const QKeySequence &key) {
        QAction *a = EditMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(key);
        return a;
    };
    EditUndo = add("EditUndo", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
    EditSeparator1 = EditMenu->addSeparator();
    EditSeparator1->setObjectName(QStringLiteral("EditSeparator1"));
    EditCut = add("EditCut", QStringLiteral("Cu&t"), QKeySequence(QStringLiteral("Ctrl+X")));
    EditCopy = add("EditCopy", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    EditPaste = add("EditPaste", QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));
    EditClear = add("EditClear", QStringLiteral("&Delete"), QKeySequence());
    EditSeparator2 = EditMenu->addSeparator();
    EditSeparator2->setObjectName(QStringLiteral("EditSeparator2"));
    EditSelectAll = add("EditSelectAll", QStringLiteral("Select &All"), QKeySequence(QStringLiteral("Ctrl+A")));

    connect(EditUndo, &QAction::triggered, this,
            [] { onFocusedText([](QLineEdit *l) { l->undo(); }, [](QPlainTextEdit *p) { p->undo(); }); });
    connect(EditCut, &QAction::triggered, this,
            [] { onFocusedText([](QLineEdit *l) { l->cut(); }, [](QPlainTextEdit *p) { p->cut(); }); });
    connect(EditCopy, &QAction::triggered, this,
            [] { onFocusedText([](QLineEdit *l) { l->copy(); }, [](QPlainTextEdit *p) { p->copy(); }); });
    connect(EditPaste, &QAction::triggered, this,
            [] { onFocusedText([](QLineEdit *l) { l->paste(); }, [](QPlainTextEdit *p) { p->paste(); }); });
    connect(EditClear, &QAction::triggered, this, [] {
        // QPlainTextEdit has no del(). Removing the selection through a cursor on its document has
        // the same effect and does nothing when nothing is selected.
        onFocusedText([](QLineEdit *l) { l->del(); },
                      [](QPlainTextEdit *p) { p->textCursor().removeSelectedText(); });
    });
    connect(EditSelectAll, &QAction::triggered, this,
            [] { onFocusedText([](QLineEdit *l) { l->selectAll(); }, [](QPlainTextEdit *p) { p->selectAll(); }); });
    // Enabled states are computed only when the menu opens, not whenever the focus changes.
    connect(EditMenu, &QMenu::aboutToShow, this, &MainMenuBar::updateEditItems);
}

// Automatic enabling: an item is enabled when the focused control can carry it out.
void MainMenuBar::updateEditItems()
{
    QWidget *w = QApplication::focusWidget();
    auto *le = qobject_cast<QLineEdit *>(w);
    auto *pe = qobject_cast<QPlainTextEdit *>(w);
    const bool text = le || pe;
    // selection and editable are false when no text control has the focus, so in that case every
    // item is disabled.
    const bool selection = le ? le->hasSelectedText() : pe ? pe->textCursor().hasSelection() : false;
    const bool editable = le ? !le->isReadOnly() : pe ? !pe->isReadOnly() : false;
    EditUndo->setEnabled(le ? le->isUndoAvailable() : pe ? pe->document()->isUndoAvailable() : false);
    EditCut->setEnabled(selection && editable);
    EditCopy->setEnabled(selection);
    // Paste needs only an editable control; the clipboard's content is not checked.
    EditPaste->setEnabled(text && editable);
    EditClear->setEnabled(selection && editable);
    EditSelectAll->setEnabled(text);
}

} // namespace sandrill
