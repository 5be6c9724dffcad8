/*
 * Opens a chosen tools database, undoes what a failed open left behind, and turns a
 * SqliteDatabase::Failure into the note the engineer sees. open records which of the database and
 * its three journal files exist before connecting. On failure it closes the connection and removes
 * only the files that were absent before. The main file is removed only when this attempt created
 * it. The note functions share InUseAdvice, so the in-use wording is the same for a change, a save
 * and a load.
 */
#include "platform/core/ToolsDatabaseFile.h"

#include <QFile>

#include <array>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString &path)
{
    // encodeName gives the name in the local file-system encoding, so the path names the same file
    // QFile would.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// A name is taken when anything is there, a dangling link included.
bool present(const std::filesystem::path &path)
{
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present. A status that
    // cannot be read counts as absent.
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

const QString InUseAdvice = QStringLiteral("Try again once that program has finished with it.");

} // namespace

ToolsDatabaseFile::Attempt ToolsDatabaseFile::open(const QString &path, bool create, int newPageSize)
{
    // The database and the journals SQLite may leave beside it.
    std::array<std::filesystem::path, 4> files{nativePath(path), nativePath(path + QStringLiteral("-journal")),
                                              nativePath(path + QStringLiteral("-wal")),
                                              nativePath(path + QStringLiteral("-shm"))};
    // Indexes match files: 0 is the database, 1 to 3 are its journals.
    std::array<bool, 4> existed{};
    for (std::size_t i = 0; i < files.size(); ++i)
        existed[i] = present(files[i]);

    Attempt attempt;
    // Example: create is true and the file already exists, so created is false and the file is
    // never removed.
    attempt.created = create && !existed[0];
    auto db = std::make_shared<SqliteDatabase>(path);
    bool ok = db->connect(create);
    // The page size is set only after a successful connect and only when positive. A failure here
    // also goes through the cleanup below.
    if (ok && newPageSize > 0)
        ok = db->setPageSizeIfEmpty(newPageSize);
    if (ok) {
        attempt.db = std::move(db);
        return attempt;
    }
    // Error and failure are copied into the attempt before the connection is closed.
    attempt.error = db->errorMessage();
    attempt.failure = db->failure();
    // The connection is closed first, so the files removed are no longer held by it.
    db->close();
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A journal that was absent is always removed. The database itself is removed only when
        // this attempt created it.
        if (!existed[i] && (i > 0 || attempt.created)) {
            std::error_code ec;
            // Errors are ignored: a journal that was never made simply is not there to remove.
            std::filesystem::remove(files[i], ec);
        }
    }
    return attempt;
}

QString ToolsDatabaseFile::inUseMessage(const QString &fileName)
{
    return QStringLiteral("The Varnex Tools Database %1 is in use by another program. Try again once that program "
                          "has finished with it. Nothing has been changed.")
        .arg(fileName);
}

QString ToolsDatabaseFile::changeFailedNote(const Attempt &attempt, const QString &chosenName, const QString &inUse)
{
    QString why;
    // None and Other leave why empty, so only the sentence about what was kept is returned.
    switch (attempt.failure) {
    case SqliteDatabase::Failure::InUse:
        why = QStringLiteral("%1 is in use by another program. ").arg(chosenName) + InUseAdvice;
        break;
    case SqliteDatabase::Failure::NotDatabase:
        why = QStringLiteral("%1 is not a tools database, or it is damaged.").arg(chosenName);
        break;
    case SqliteDatabase::Failure::Full:
        why = attempt.created ? QStringLiteral("The disk is full: %1 was not made. Free some space and try again.")
                                    .arg(chosenName)
                              : QStringLiteral("The disk is full. Free some space and try again.");
        break;
    case SqliteDatabase::Failure::ReadOnly:
        why = QStringLiteral("%1 cannot be made in a folder that cannot be written.").arg(chosenName);
        break;
    case SqliteDatabase::Failure::None:
    case SqliteDatabase::Failure::Other: break;
    }
    // Example: InUse, chosenName "b.db", inUse "a.db" gives "b.db is in use by another program.
    // Try again once that program has finished with it. Nothing has changed: a.db stays in use."
    const QString kept = inUse.isEmpty() ? QStringLiteral("Nothing has changed.")
                                         : QStringLiteral("Nothing has changed: %1 stays in use.").arg(inUse);
    return why.isEmpty() ? kept : why + QLatin1Char(' ') + kept;
}

QString ToolsDatabaseFile::saveFailedNote(SqliteDatabase::Failure failure)
{
    switch (failure) {
    case SqliteDatabase::Failure::InUse:
        return QStringLiteral("The tools database is in use by another program: the model was not saved. ")
               + InUseAdvice;
    case SqliteDatabase::Failure::ReadOnly:
        return QStringLiteral("The tools database is read-only: the model was not saved. "
                              "Models can still be loaded from it.");
    case SqliteDatabase::Failure::Full:
        return QStringLiteral("The disk of the tools database is full: the model was not saved and the stored model is unchanged. "
                              "Free some space and save again.");
    case SqliteDatabase::Failure::None:
    case SqliteDatabase::Failure::NotDatabase:
    case SqliteDatabase::Failure::Other: break;
    }
    // Shared by None, NotDatabase and Other, which have no more specific advice.
    return QStringLiteral("The model was not saved; the stored model is unchanged.");
}

QString ToolsDatabaseFile::loadFailedNote(SqliteDatabase::Failure failure)
{
    if (failure == SqliteDatabase::Failure::InUse)
        return QStringLiteral("The tools database is in use by another program: nothing was loaded. ") + InUseAdvice;
    // Empty for every other failure, so the caller adds no note.
    return {};
}
