#include "sandrill/ui/models/ToolsDatabase.h"

#include "platform/core/SqliteDatabase.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Main.h"
#include "sandrill/core/globals/Global_dBase.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/mainwindow/PressureWindowLink.h"

#include <QFileInfo>
#include <QLabel>

#include <memory>

namespace sandrill {

namespace {

void showDatabase(VXLogAnalysis *mainWindow, const QString &fileName, bool setName)
{
    if (mainWindow) {
        if (setName)
            mainWindow->sCoordinates5->setText(fileName);
        mainWindow->ChangedbButton->setEnabled(true);
    }
    PressureWindowLink::showDatabase(fileName, setName);
}

} // namespace

ToolsDatabase::Outcome ToolsDatabase::open(VXLogAnalysis *mainWindow)
{
    auto &db = Global_dBase;
    db.CancelOpen = 0;
    const std::shared_ptr<SqliteDatabase> current = db.VarnexHBQdb;

    // A change of database asks at once: the database in use is neither
    // closed nor probed first, so a cancel or a failed change keeps it as it
    // was, and one that another program holds costs no wait.
    if (db.changedb != 1) {
        if (current && current->connect(false)) {
            showDatabase(mainWindow, QString(), false);
            return Outcome::Kept;
        }
        // Held by another program: asking for another file would only send
        // the work elsewhere.
        if (current && current->failure() == SqliteDatabase::Failure::InUse) {
            Interaction::instance().messageBox(
                ToolsDatabaseFile::inUseMessage(QFileInfo(current->path()).fileName()), Interaction::Ok);
            return Outcome::InUse;
        }
    }

    // A name that does not exist yet makes a new, empty database; an existing
    // file is opened, never replaced.
    const QString chosen =
        Interaction::instance().openOrCreateFile(QString(), GlobalData_Main.VX_Directory, FileFilter);
    db.KVZHBQdb = chosen;
    if (chosen.isEmpty()) {
        db.CancelOpen = 1;
        return Outcome::Cancelled;
    }

    // The previous database closes as it is dropped, once the new one is open.
    const ToolsDatabaseFile::Attempt attempt = ToolsDatabaseFile::open(chosen, true, SqliteDatabase::NewPageSize);
    if (attempt.ok()) {
        db.VarnexHBQdb = attempt.db;
        showDatabase(mainWindow, QFileInfo(chosen).fileName(), true);
        return Outcome::Opened;
    }
    const QString inUse = current && current->isConnected() ? QFileInfo(current->path()).fileName() : QString();
    db.KVZHBQdb = current ? current->path() : QString();
    Interaction::instance().messageBox(OpenFailedMessage + attempt.error + QStringLiteral("\n\n")
                                           + ToolsDatabaseFile::changeFailedNote(
                                               attempt, QFileInfo(chosen).fileName(), inUse),
                                       Interaction::Ok);
    return Outcome::Failed;
}

bool ToolsDatabase::openedForRequest()
{
    auto &db = Global_dBase;
    // A flag left by an earlier cancelled dialog is not this answer.
    db.CancelOpen = 0;
    Windows::ref<VXLogAnalysis>()->SaveData();
    if (db.CancelOpen == 1 || !isOpen()) {
        db.CancelOpen = 0;
        db.changedb = 0;
        return false;
    }
    return true;
}

bool ToolsDatabase::isOpen() { return Global_dBase.VarnexHBQdb && Global_dBase.VarnexHBQdb->isConnected(); }

QString ToolsDatabase::closeForExit()
{
    const std::shared_ptr<SqliteDatabase> db = Global_dBase.VarnexHBQdb;
    if (!db || !db->connect(false))
        return {};
    QString error;
    if (!db->execute(QStringLiteral("PRAGMA wal_checkpoint;")))
        error = db->errorMessage();
    if (!db->commit() && error.isEmpty())
        error = db->errorMessage();
    db->close();
    return error;
}

} // namespace sandrill
