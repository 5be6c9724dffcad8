#include "sandrill/ui/models/ToolsDatabase.h"

#include "platform/ui/Interaction.h"
#include "platform/core/SqliteDatabase.h"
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

    // Connecting also reopens a database that a change of database closed, so
    // a cancelled change keeps the one in use.
    const bool connected = db.VarnexHBQdb && db.VarnexHBQdb->connect(false);
    if (connected && db.changedb != 1) {
        showDatabase(mainWindow, QString(), false);
        return Outcome::Kept;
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

    // The previous database object closes as it is dropped.
    auto fresh = std::make_shared<SqliteDatabase>(chosen);
    db.VarnexHBQdb = fresh;
    if (fresh->connect(true) && fresh->setPageSizeIfEmpty(SqliteDatabase::NewPageSize)) {
        showDatabase(mainWindow, QFileInfo(chosen).fileName(), true);
        return Outcome::Opened;
    }
    const QString error = fresh->errorMessage();
    fresh->close();
    Interaction::instance().messageBox(OpenFailedMessage + error, Interaction::Ok);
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
