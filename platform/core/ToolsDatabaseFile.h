#pragma once

#include "platform/core/SqliteDatabase.h"

#include <QString>

#include <memory>

// The tools database both programs share with sibling tools: opening a file
// the engineer chose in place of the one in use, and what the engineer is
// told when a database cannot be used. A failed change leaves the database
// in use as it was and no file behind that the attempt made.
class ToolsDatabaseFile
{
public:
    struct Attempt
    {
        std::shared_ptr<SqliteDatabase> db; // connected; null when the attempt failed
        QString error;                      // SQLite's text of the failure
        SqliteDatabase::Failure failure = SqliteDatabase::Failure::None;
        bool created = false; // the file did not exist before the attempt
        bool ok() const { return db != nullptr; }
    };
    // Opens `path` read-write (read-only where the file or its disk cannot be
    // written), making it when `create` is set and it does not exist; a
    // database made gets pages of newPageSize bytes (0: SQLite's own). On a
    // failure every file the attempt made (the database and its journals) is
    // removed again; a file that existed before is never touched.
    static Attempt open(const QString &path, bool create, int newPageSize = 0);

    // A database in use that another program holds: nothing was done.
    static QString inUseMessage(const QString &fileName);
    // What follows the message of a change of database that failed; inUse is
    // the name of the database that stays in use (empty when none is open).
    static QString changeFailedNote(const Attempt &attempt, const QString &chosenName, const QString &inUse);
    // What follows the message of a save that failed: the model was not saved.
    static QString saveFailedNote(SqliteDatabase::Failure failure);
    // What follows the message of a load that failed, when the reason is one
    // the engineer can act on (empty otherwise).
    static QString loadFailedNote(SqliteDatabase::Failure failure);
};
