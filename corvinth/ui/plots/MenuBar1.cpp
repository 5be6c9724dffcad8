#include "corvinth/ui/plots/MenuBar1.h"

#include <QAction>
#include <QMenu>

namespace corvinth {

MenuBar1::MenuBar1(QWidget *parent) : QMenuBar(parent)
{
    setObjectName(QStringLiteral("MenuBar1"));
    // Alt+F opens it, as in the engineer's other programs, rather than
    // typing an "f" into the field that has the focus; each item has a
    // letter of its own within the menu.
    FileMenu = addMenu(QStringLiteral("&File"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    auto item = [this](const char *name, const char *caption) {
        QAction *a = FileMenu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    auto separator = [this](const char *name) {
        QAction *a = FileMenu->addSeparator();
        a->setObjectName(QLatin1String(name));
        return a;
    };
    FileWSLoad = item("FileWSLoad", "&Load Workspace...");
    UntitledSeparator1 = separator("UntitledSeparator1");
    FileSaveWS = item("FileSaveWS", "&Save Workspace...");
    FileSaveasPicture = item("FileSaveasPicture", "Save &Plots to File...");
    UntitledSeparator0 = separator("UntitledSeparator0");
    FilePrintPlots = item("FilePrintPlots", "P&rint Plots...");
    FilePageSetup = item("FilePageSetup", "Print Pa&ge Setup...");
    UntitledSeparator = separator("UntitledSeparator");
    FileQuit = item("FileQuit", "E&xit");
    for (QAction *hidden : {UntitledSeparator0, FilePrintPlots, FilePageSetup})
        hidden->setVisible(false);
    FileQuit->setMenuRole(QAction::NoRole);

    // Alt+I runs it at once, as a click does (it has no drop-down).
    InfoMenu = addAction(QStringLiteral("&Info"));
    InfoMenu->setObjectName(QStringLiteral("InfoMenu"));
}

} // namespace corvinth
