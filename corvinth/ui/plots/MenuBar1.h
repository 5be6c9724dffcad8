#pragma once

#include <QMenuBar>

class QAction;
class QMenu;

namespace corvinth {

// The program's menu bar, carried by the plot settings window: File with the
// workspace, picture, (hidden) printing and exit items, and Info. The items
// have no shortcuts; nothing shows the hidden printing items.
class MenuBar1 : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar1(QWidget *parent = nullptr);

    QMenu *FileMenu = nullptr;
    QAction *FileWSLoad = nullptr;
    QAction *UntitledSeparator1 = nullptr;
    QAction *FileSaveWS = nullptr;
    QAction *FileSaveasPicture = nullptr;
    QAction *UntitledSeparator0 = nullptr;
    QAction *FilePrintPlots = nullptr;
    QAction *FilePageSetup = nullptr;
    QAction *UntitledSeparator = nullptr;
    QAction *FileQuit = nullptr;
    QAction *InfoMenu = nullptr;
};

} // namespace corvinth
