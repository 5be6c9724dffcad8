/*
 * Builds the main window's fixed toolbar of six icon buttons, each followed by two named
 * separators except the last, and reports clicks by name. Every button emits Action with its
 * object name inside FailureGuard::run. item, itemNames and press find actions by object name, so
 * code can list the items or trigger a button as a click would.
 */
#include "sandrill/ui/app/MainWindowToolbar.h"

#include "platform/core/FailureGuard.h"
#include "sandrill/ui/app/AppPictures.h"

#include <QAction>

namespace sandrill {

MainWindowToolbar::MainWindowToolbar(QWidget *parent) : QToolBar(parent)
{
    setObjectName(QStringLiteral("MainToolbar"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));

    addButton(QStringLiteral("ExitProg"), QStringLiteral("Exit Program"), AppPictures::X_icon());
    addSeparatorItem(QStringLiteral("ToolItem4"));
    addSeparatorItem(QStringLiteral("ToolItem6"));
    addButton(QStringLiteral("LoadModel"), QStringLiteral("Load VX Tools Model"), AppPictures::open_file());
    addSeparatorItem(QStringLiteral("ToolItem5"));
    addSeparatorItem(QStringLiteral("ToolItem3"));
    addButton(QStringLiteral("LAS_Analysis"), QStringLiteral("Load Log Data"), AppPictures::table());
    addSeparatorItem(QStringLiteral("ToolItem9"));
    addSeparatorItem(QStringLiteral("ToolItem1"));
    addButton(QStringLiteral("LogAnalysisRFT"), QStringLiteral("Pressure Gradient"), AppPictures::RFT());
    addSeparatorItem(QStringLiteral("ToolItem8"));
    addSeparatorItem(QStringLiteral("ToolItem10"));
    addButton(QStringLiteral("SaveModel"), QStringLiteral("Save Model to VX Tools dB"), AppPictures::save_file());
    addSeparatorItem(QStringLiteral("ToolItem7"));
    addSeparatorItem(QStringLiteral("ToolItem11"));
    addButton(QStringLiteral("InfoButton"), QStringLiteral("Info"), AppPictures::info());
}

void MainWindowToolbar::addButton(const QString &name, const QString &caption, const QIcon &picture)
{
    QAction *a = addAction(picture, caption);
    a->setObjectName(name);
    a->setEnabled(true);
    // name is copied into the lambda, so the emitted name outlives this call; the handlers of
    // Action run inside FailureGuard::run.
    connect(a, &QAction::triggered, this, [this, name] { FailureGuard::run([&] { emit Action(name); }); });
}

void MainWindowToolbar::addSeparatorItem(const QString &name)
{
    QAction *a = addSeparator();
    a->setObjectName(name);
    a->setText(QStringLiteral("Untitled")); // a separator does not show it
}

QAction *MainWindowToolbar::item(const QString &name) const
{
    // A linear search in toolbar order: the first action with the name wins, and an unknown name
    // gives nullptr.
    for (QAction *a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QStringList MainWindowToolbar::itemNames() const
{
    QStringList names;
    // Separators are included, in toolbar order: ExitProg, ToolItem4, ToolItem6, LoadModel, and so
    // on.
    for (QAction *a : actions())
        names << a->objectName();
    return names;
}

void MainWindowToolbar::press(const QString &name)
{
    // Unknown names and separator names are ignored; trigger emits Action just as a click does.
    if (QAction *a = item(name); a && !a->isSeparator())
        a->trigger();
}

} // namespace sandrill
