/*
 * Owns one prepared sqlite3_stmt for a raw connection handle: the constructor prepares the SQL,
 * bind calls fill parameters, step walks rows and the column getters read the current one. A
 * statement that failed to prepare keeps no handle, so later calls return false, 0 or empty
 * instead of reaching SQLite. Errors are recorded in the statement itself through fail, which also
 * counts lock give-ups through SqliteDatabase::noteResult; reset clears them for reuse.
 */
#include "platform/core/SqliteStatement.h"

#include "platform/core/SqliteDatabase.h"

#include <sqlite3.h>

#include <utility>

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    if (!db) {
        m_error = QStringLiteral("The database is not connected.");
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    // Passing the byte length spares SQLite a scan for the terminator; only the first statement in
    // the text is prepared and the rest is ignored.
    if (sqlite3_prepare_v2(db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt, nullptr) != SQLITE_OK) {
        fail();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    } else if (!m_stmt) {
        // SQL holding only whitespace or comments prepares successfully with no statement, which
        // is treated as an error here.
        m_error = QStringLiteral("The statement is empty.");
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(m_stmt); }

// The source gives up its handle, so only one object ever finalizes it.
SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_error(std::move(other.m_error)), m_code(std::exchange(other.m_code, 0))
{
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The old handle is finalized before the other's is taken; finalizing null does nothing.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_error = std::move(other.m_error);
        m_code = std::exchange(other.m_code, 0);
    }
    return *this;
}

void SqliteStatement::fail()
{
    m_code = m_db ? sqlite3_extended_errcode(m_db) : 0;
    SqliteDatabase::noteResult(m_code);
    m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("The database is not connected.");
    if (m_error.isEmpty())
        m_error = QStringLiteral("unknown database error");
}

bool SqliteStatement::checkBind(int rc)
{
    if (rc == SQLITE_OK)
        return true;
    fail();
    return false;
}

bool SqliteStatement::bind(int index, std::int64_t value)
{
    return m_stmt && checkBind(sqlite3_bind_int64(m_stmt, index, value));
}

bool SqliteStatement::bind(int index, double value)
{
    return m_stmt && checkBind(sqlite3_bind_double(m_stmt, index, value));
}

bool SqliteStatement::bind(int index, const QString &text)
{
    if (!m_stmt)
        return false;
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, since the local UTF-8 array is freed when
    // bind returns.
    return checkBind(sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8));
}

bool SqliteStatement::bind(int index, const QByteArray &blob)
{
    if (!m_stmt)
        return false;
    return checkBind(sqlite3_bind_blob64(m_stmt, index, blob.constData(), static_cast<sqlite3_uint64>(blob.size()),
                                         SQLITE_TRANSIENT));
}

bool SqliteStatement::bindNull(int index) { return m_stmt && checkBind(sqlite3_bind_null(m_stmt, index)); }

bool SqliteStatement::bindZeroBlob(int index, int bytes)
{
    return m_stmt && checkBind(sqlite3_bind_zeroblob(m_stmt, index, bytes));
}

bool SqliteStatement::step()
{
    if (!m_stmt)
        return false;
    // SQLITE_ROW gives true; SQLITE_DONE gives false with no error and any other code false with
    // an error, so callers loop on step and check hasError afterwards.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        fail();
    return false;
}

bool SqliteStatement::exec()
{
    if (!m_stmt)
        return false;
    // Every row is stepped through and discarded, so statements that return rows still run to
    // completion.
    while (step()) {
    }
    return !hasError();
}

void SqliteStatement::reset()
{
    // sqlite3_reset keeps bound values; only the step position and the recorded error are cleared.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    m_error.clear();
    m_code = 0;
}

int SqliteStatement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString SqliteStatement::columnName(int col) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, col)) : QString();
}

bool SqliteStatement::columnIsNull(int col) const
{
    // A statement with no handle reads as a NULL column.
    return !m_stmt || sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

bool SqliteStatement::columnIsNumber(int col) const
{
    if (!m_stmt)
        return false;
    const int type = sqlite3_column_type(m_stmt, col);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

std::int64_t SqliteStatement::columnInt64(int col) const { return m_stmt ? sqlite3_column_int64(m_stmt, col) : 0; }

double SqliteStatement::columnDouble(int col) const { return m_stmt ? sqlite3_column_double(m_stmt, col) : 0.0; }

QString SqliteStatement::columnText(int col) const
{
    if (!m_stmt)
        return {};
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    // The byte count is read after the text so that it measures the UTF-8 form just produced.
    const int bytes = sqlite3_column_bytes(m_stmt, col);
    return text ? QString::fromUtf8(text, bytes) : QString();
}

QByteArray SqliteStatement::columnBlob(int col) const
{
    if (!m_stmt)
        return {};
    const void *data = sqlite3_column_blob(m_stmt, col);
    const int bytes = sqlite3_column_bytes(m_stmt, col);
    // A zero-length blob yields a null pointer from SQLite, which gives an empty array.
    return data ? QByteArray(static_cast<const char *>(data), bytes) : QByteArray();
}
