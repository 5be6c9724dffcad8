/*
 * Builds the manual's display name and its path in native separators, then reports through the
 * Interaction service. A missing path, or a folder, gets a message and no launch is tried.
 * Otherwise the launch result picks the message, and a successful open shows nothing.
 */
#include "platform/ui/ManualOpener.h"

#include "platform/ui/Interaction.h"

#include <QDir>
#include <QFileInfo>

void ManualOpener::open(const QString &programName, const QString &path)
{
    const QString manual = QStringLiteral("The ") + programName + QStringLiteral(" manual");
    const QString shown = QDir::toNativeSeparators(path);
    Interaction &ui = Interaction::instance();
    if (!QFileInfo(path).isFile()) {
        ui.messageBox(manual + QStringLiteral(" was not found. It is expected at ") + shown);
        return;
    }
    switch (ui.openDocument(path)) {
    case Interaction::Launch::Opened:
        return;
    case Interaction::Launch::NoProgram:
        ui.messageBox(QStringLiteral("No program is set to open PDF files. ") + manual + QStringLiteral(" is at ")
                      + shown);
        return;
    case Interaction::Launch::Failed:
        ui.messageBox(manual + QStringLiteral(" could not be opened: ") + shown);
        return;
    }
}
