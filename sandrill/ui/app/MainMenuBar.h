#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

namespace sandrill {


// The program's menu bar: a File menu (quit) and an Edit menu (the standard
// edit items acting on the focused text control), both titles hidden so that no
// menu is shown.
class MainMenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MainMenuBar(QWidget *parent = nullptr);

    QMenu *FileMenu = nullptr;
    QAction *FileQuit = nullptr;
    QMenu *EditMenu = nullptr;
    QAction *EditUndo = nullptr;
    QAction *EditSeparator1 = nullptr;
    QAction *EditCut = nullptr;
    QAction *EditCopy = nullptr;
    QAction *EditPaste = nullptr;
    QAction *EditClear = nullptr;
    QAction *EditSeparator2 = nullptr;
    QAction *EditSelectAll = nullptr;

private:
    void buildFileMenu();
    void buildEditMenu();
    void updateEditItems();
};

} // namespace sandrill
