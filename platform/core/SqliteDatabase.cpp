/*
 * Wraps one SQLite connection: connect() opens and probes the file, execute and prepare run SQL,
 * and readBlob/writeBlob move whole blob cells through the incremental blob API. Operations clear
 * the recorded error when they start and set it through fail or failFromDb, so hasError describes
 * only the latest call. Two process-wide atomics are shared with SqliteBlob and SqliteStatement:
 * the busy timeout each new connection takes, and the count of failures classed InUse that
 * noteResult increments.
 */
#include "platform/core/SqliteDatabase.h"

#include <sqlite3.h>

#include <atomic>
#include <limits>
#include <utility>

namespace {

// Read once per connect(), so a changed timeout applies only to connections opened afterwards.
std::atomic<int> s_busyTimeoutMs{SqliteDatabase::BusyTimeoutMs};
// Counts every result classed InUse by noteResult, from any connection, statement or blob of the
// process.
std::atomic<int> s_lockWaitsGivenUp{0};

} // namespace

int SqliteDatabase::busyTimeoutMs() { return s_busyTimeoutMs.load(); }

// Negative values become 0, which sqlite3_busy_timeout takes as no waiting at all.
void SqliteDatabase::setBusyTimeoutMs(int ms) { s_busyTimeoutMs.store(ms < 0 ? 0 : ms); }

int SqliteDatabase::lockWaitsGivenUp() { return s_lockWaitsGivenUp.load(); }

void SqliteDatabase::noteResult(int resultCode)
{
    if (failureOf(resultCode) == Failure::InUse)
        ++s_lockWaitsGivenUp;
}

SqliteDatabase::Failure SqliteDatabase::failureOf(int resultCode)
{
    // Masking to the low byte turns an extended code into its primary one, e.g.
    // SQLITE_BUSY_SNAPSHOT (517 = 5 + 2*256) becomes SQLITE_BUSY (5) and counts as InUse.
    switch (resultCode & 0xff) {
    case SQLITE_OK: return Failure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Failure::InUse;
    case SQLITE_READONLY:
    case SQLITE_PERM: return Failure::ReadOnly;
    case SQLITE_FULL: return Failure::Full;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return Failure::NotDatabase;
    default: return Failure::Other;
    }
}

SqliteDatabase::SqliteDatabase(QString path) : m_path(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() { close(); }

void SqliteDatabase::setPath(const QString &path)
{
    close();
    m_path = path;
}

bool SqliteDatabase::fail(const QString &message, int code)
{
    m_error = message.isEmpty() ? QStringLiteral("unknown database error") : message;
    m_code = code;
    return false;
}

bool SqliteDatabase::failFromDb()
{
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    // The code is counted before fail records it; both reads see the same code because nothing
    // runs on the connection in between.
    noteResult(sqlite3_extended_errcode(m_db));
    return fail(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
}

bool SqliteDatabase::isReadOnly() const { return m_db && sqlite3_db_readonly(m_db, "main") == 1; }

bool SqliteDatabase::connect(bool create)
{
    close();
    clearError();
    if (m_path.isEmpty())
        return fail(QStringLiteral("No database file is given."));
    int flags = SQLITE_OPEN_READWRITE;
    if (create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 usually hands back a handle carrying the message even on failure; when
        // it could not allocate one, the message comes from the bare result code.
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        noteResult(code);
        // The failed handle is closed in every case; closing a null one does nothing.
        sqlite3_close_v2(db);
        return fail(message, code);
    }
    m_db = db;
    // A statement waits up to this long for another connection's lock before it fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, busyTimeoutMs());
    // Makes API calls themselves return extended codes, not only sqlite3_extended_errcode;
    // failureOf masks them back to primary codes.
    sqlite3_extended_result_codes(m_db, 1);
    // Opening is lazy: reading the schema tells a file that is not a database
    // (and waits once for another program's lock).
    if (sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        const int code = sqlite3_extended_errcode(m_db);
        noteResult(code);
        // The handle is dropped so isConnected reports false after a failed probe.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        return fail(message, code);
    }
    return true;
}

bool SqliteDatabase::setPageSizeIfEmpty(int bytes)
{
    clearError();
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    {
        // The statement sits in its own block so it is finalized before VACUUM, which fails while
        // another statement on the connection is still active.
        SqliteStatement pages = prepare(QStringLiteral("PRAGMA page_count"));
        if (!pages.isValid() || !pages.step())
            return failFromDb();
        // A page count of 0 means nothing was ever written; any other count keeps the file's own
        // page size.
        if (pages.columnInt64(0) != 0)
            return true;
    }
    // An empty file that cannot be written stays as it is; loads find nothing
    // in it and a save says why it cannot write.
    if (isReadOnly())
        return true;
    // The size is only asked for until the first write; the vacuum of the
    // empty database writes the header with it.
    return execute(QStringLiteral("PRAGMA page_size = %1").arg(bytes)) && execute(QStringLiteral("VACUUM"));
}

void SqliteDatabase::close()
{
    if (m_db) {
        // close_v2 defers the actual close while statements or blobs made from this handle are
        // still open.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDatabase::execute(const QString &sql)
{
    clearError();
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    char *message = nullptr;
    // sqlite3_exec may run several semicolon-separated statements and stops at the first failure;
    // the message buffer it allocates must be freed with sqlite3_free.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_free(message);
        noteResult(sqlite3_extended_errcode(m_db));
        return fail(text, sqlite3_extended_errcode(m_db));
    }
    return true;
}

SqliteStatement SqliteDatabase::prepare(const QString &sql)
{
    clearError();
    SqliteStatement statement(m_db, sql);
    // The failed statement is still returned; step and bind on it return false, since it holds no
    // prepared handle.
    if (statement.hasError())
        fail(statement.errorMessage(), statement.errorCode());
    return statement;
}

// IMMEDIATE takes the write lock at once, so any busy wait happens here rather than on the first
// write inside the transaction.
bool SqliteDatabase::begin() { return execute(QStringLiteral("BEGIN IMMEDIATE")); }

// Autocommit is off exactly while a BEGIN is open.
bool SqliteDatabase::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

bool SqliteDatabase::commit()
{
    clearError();
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    // With no transaction open SQLite would reject COMMIT; returning true lets callers commit
    // without checking first.
    if (!inTransaction())
        return true;
    return execute(QStringLiteral("COMMIT"));
}

bool SqliteDatabase::rollback()
{
    clearError();
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    if (!inTransaction())
        return true;
    return execute(QStringLiteral("ROLLBACK"));
}

QStringList SqliteDatabase::tableNames()
{
    QStringList names;
    SqliteStatement st = prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (st.step())
        names << st.columnText(0);
    // A failing step ends the loop just as the last row does, so the error is checked afterwards;
    // names read before it are still returned.
    if (st.hasError())
        fail(st.errorMessage(), st.errorCode());
    return names;
}

bool SqliteDatabase::tableExists(const QString &table)
{
    SqliteStatement st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"));
    st.bind(1, table);
    // One row means the table exists; step returns false both for no row and for an error, which
    // hasError tells apart.
    const bool found = st.step();
    if (st.hasError())
        fail(st.errorMessage(), st.errorCode());
    return found;
}

std::int64_t SqliteDatabase::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int SqliteDatabase::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

std::optional<QByteArray> SqliteDatabase::readBlob(const QString &table, const QString &column, std::int64_t rowid)
{
    clearError();
    if (!m_db) {
        fail(QStringLiteral("The database is not connected."));
        return std::nullopt;
    }
    sqlite3_blob *blob = nullptr;
    if (sqlite3_blob_open(m_db, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid, 0, &blob)
        != SQLITE_OK) {
        failFromDb();
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    // An empty cell gives an empty array, not nullopt; nullopt means only that the cell could not
    // be opened or read.
    const int size = sqlite3_blob_bytes(blob);
    QByteArray data(size, Qt::Uninitialized);
    if (size > 0 && sqlite3_blob_read(blob, data.data(), size, 0) != SQLITE_OK) {
        failFromDb();
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    sqlite3_blob_close(blob);
    return data;
}

bool SqliteDatabase::writeBlob(const QString &table, const QString &column, std::int64_t rowid,
                               const QByteArray &data)
{
    clearError();
    if (!m_db)
        return fail(QStringLiteral("The database is not connected."));
    // Both the size bound to zeroblob and the blob API take int lengths, so larger values are
    // refused before anything is written.
    if (data.size() > std::numeric_limits<int>::max())
        return fail(QStringLiteral("The value is too large for the database."));
    const int size = static_cast<int>(data.size());

    // An incremental write cannot change the cell's size: make room first.
    sqlite3_blob *blob = nullptr;
    int rc = sqlite3_blob_open(m_db, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid, 1, &blob);
    // A cell of another size, e.g. 100 bytes for 120 new ones, cannot be written in place; the
    // mismatch code sends it down the resize path.
    if (rc == SQLITE_OK && sqlite3_blob_bytes(blob) != size) {
        sqlite3_blob_close(blob);
        blob = nullptr;
        rc = SQLITE_MISMATCH;
    }
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob);
        blob = nullptr;
        // Names cannot be bound, so they are quoted; size and rowid go in as parameters. zeroblob
        // fills the cell with size zero bytes, so the reopened handle matches data exactly.
        SqliteStatement st = prepare(QStringLiteral("UPDATE ") + quoteIdentifier(table) + QStringLiteral(" SET ")
                                     + quoteIdentifier(column) + QStringLiteral(" = zeroblob(?) WHERE rowid = ?"));
        st.bind(1, size);
        st.bind(2, static_cast<std::int64_t>(rowid));
        if (!st.exec())
            return fail(st.errorMessage(), st.errorCode());
        // The UPDATE succeeds even when no row has that rowid, so only the change count reveals a
        // missing row.
        if (changes() == 0)
            return fail(QStringLiteral("no such rowid: ") + QString::number(rowid));
        if (sqlite3_blob_open(m_db, "main", table.toUtf8().constData(), column.toUtf8().constData(), rowid, 1, &blob)
            != SQLITE_OK) {
            failFromDb();
            sqlite3_blob_close(blob);
            return false;
        }
    }
    if (size > 0 && sqlite3_blob_write(blob, data.constData(), size, 0) != SQLITE_OK) {
        failFromDb();
        sqlite3_blob_close(blob);
        return false;
    }
    // A write can report its error only when the handle closes, so that result is checked too.
    if (sqlite3_blob_close(blob) != SQLITE_OK)
        return failFromDb();
    return true;
}

QString SqliteDatabase::quoteIdentifier(const QString &name)
{
    QString inner = name;
    // Dropping NULs and doubling quotes turns a"b into "a""b".
    inner.remove(QChar(0));
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
