/*
 * Wraps one sqlite3_blob handle opened on the connection of a SqliteDatabase. open() takes the raw
 * handle from that database, read and write move bytes at an offset, and close() ends the handle
 * and reports a failed close. Every failure goes through failFromDb, which copies the connection's
 * message and extended code and lets SqliteDatabase::noteResult count lock give-ups.
 */
#include "platform/core/SqliteBlob.h"

#include "platform/core/SqliteDatabase.h"

#include <sqlite3.h>

SqliteBlob::~SqliteBlob() { close(); }

bool SqliteBlob::failFromDb()
{
    // Without a connection the code is 0, which noteResult treats as no failure.
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("The database is not connected.");
    m_code = m_db ? sqlite3_extended_errcode(m_db) : 0;
    SqliteDatabase::noteResult(m_code);
    if (m_error.isEmpty())
        m_error = QStringLiteral("unknown database error");
    return false;
}

bool SqliteBlob::open(SqliteDatabase &db, const QString &table, const QString &column, std::int64_t rowid,
                      bool writable)
{
    close();
    m_error.clear();
    m_db = db.handle();
    if (!m_db)
        return failFromDb();
    sqlite3_blob *blob = nullptr;
    if (sqlite3_blob_open(m_db, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid,
                          writable ? 1 : 0, &blob)
        != SQLITE_OK) {
        failFromDb();
        // SQLite's close accepts a null handle, so this works whether or not open left one behind.
        sqlite3_blob_close(blob);
        return false;
    }
    m_blob = blob;
    return true;
}

std::int64_t SqliteBlob::size() const { return m_blob ? sqlite3_blob_bytes(m_blob) : 0; }

bool SqliteBlob::read(char *into, int count, int offset)
{
    if (!m_blob)
        return failFromDb();
    // A count of zero skips SQLite and succeeds, even at an offset past the end.
    if (count > 0 && sqlite3_blob_read(m_blob, into, count, offset) != SQLITE_OK)
        return failFromDb();
    return true;
}

bool SqliteBlob::write(const char *from, int count, int offset)
{
    if (!m_blob)
        return failFromDb();
    if (count > 0 && sqlite3_blob_write(m_blob, from, count, offset) != SQLITE_OK)
        return failFromDb();
    return true;
}

bool SqliteBlob::close()
{
    if (!m_blob)
        return true;
    const int rc = sqlite3_blob_close(m_blob);
    // The member is cleared before any failure is reported, so a second close, such as the
    // destructor's, does nothing.
    m_blob = nullptr;
    return rc == SQLITE_OK || failFromDb();
}
