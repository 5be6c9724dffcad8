#include "corvinth/ui/app/ProgramEnd.h"

#include "corvinth/core/globals/Global_dBase.h"
#include "platform/core/SqliteDatabase.h"

#include <QCoreApplication>

namespace corvinth {

void ProgramEnd::closeDatabase()
{
    SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    if (!db || !db->isConnected())
        return;
    db->execute(QStringLiteral("PRAGMA wal_checkpoint;"));
    db->commit();
    db->close();
}

void ProgramEnd::closeDatabaseAndQuit()
{
    closeDatabase();
    // Quit once the event loop runs again, so the closing window finishes first.
    QCoreApplication *app = QCoreApplication::instance();
    if (app)
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace corvinth
