#pragma once

#include "platform/core/SqliteStatement.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct sqlite3;

// An SQLite database file through SQLite's C API (RAII: closed on destruction).
// Constructing it opens nothing. connect() opens the file read-write, creating
// it only when asked, checks with a probe query that it is a database, and
// sets a busy timeout because sibling tools share the file. Closing never
// creates a file. Table and column names go through quoteIdentifier, values
// through bound parameters.
//
// Every operation records its outcome: hasError()/errorMessage() tell about
// the last one.
class SqliteDatabase
{
public:
    static constexpr int BusyTimeoutMs = 5000;
    // How long a connection waits for another program's lock before it gives
    // up; connections made afterwards take a new value.
    static int busyTimeoutMs();
    static void setBusyTimeoutMs(int ms);

    // What a failure means for the engineer, from SQLite's result code.
    enum class Failure {
        None,
        InUse,       // another connection holds a lock past the busy timeout
        ReadOnly,    // the file or its disk cannot be written
        Full,        // the disk is full
        NotDatabase, // the file is no SQLite database, or a damaged one
        Other
    };
    static Failure failureOf(int resultCode);
    // How many statements of this process have given up on another program's
    // lock so far (each after one busy timeout): tests count the waits of a step.
    static int lockWaitsGivenUp();
    static void noteResult(int resultCode);
    // Pages of every database the project makes (the programs' new tools
    // databases, the example one). A model's record of a large log (tens of
    // MB) reads about three times faster than in 4 KiB pages; 64 KiB reads a
    // little faster still, but every small table (a pressure model, a model
    // without a log) takes at least one page of the file.
    static constexpr int NewPageSize = 16384;

    explicit SqliteDatabase(QString path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    QString path() const { return m_path; }
    void setPath(const QString &path); // closes first

    bool connect(bool create = false);
    // Gives a database that holds nothing yet (a file just made, or an empty
    // one) pages of `bytes` and writes its header at once, so that every later
    // connection keeps them; a database with contents keeps its own.
    bool setPageSizeIfEmpty(int bytes);
    bool isConnected() const { return m_db != nullptr; }
    void close();

    bool execute(const QString &sql);
    SqliteStatement prepare(const QString &sql);

    bool begin();    // BEGIN IMMEDIATE
    bool commit();   // no-op without an open transaction
    bool rollback(); // no-op without an open transaction
    bool inTransaction() const;

    QStringList tableNames();
    bool tableExists(const QString &table);
    std::int64_t lastInsertRowId() const;
    int changes() const;

    // Incremental blob I/O on one cell, addressed by table, column and rowid.
    // writeBlob resizes the cell first when the size differs.
    std::optional<QByteArray> readBlob(const QString &table, const QString &column, std::int64_t rowid);
    bool writeBlob(const QString &table, const QString &column, std::int64_t rowid, const QByteArray &data);

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorMessage() const { return m_error; }
    // SQLite's result code of the last failure (0 when none came from SQLite).
    int errorCode() const { return m_code; }
    Failure failure() const { return hasError() ? failureOf(m_code) : Failure::None; }
    // Opened but cannot be written (a read-only file or disk).
    bool isReadOnly() const;

    // "name" with inner quotes doubled (NUL characters dropped).
    static QString quoteIdentifier(const QString &name);

    sqlite3 *handle() const { return m_db; }

private:
    bool fail(const QString &message, int code = 0);
    bool failFromDb();
    void clearError()
    {
        m_error.clear();
        m_code = 0;
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
    QString m_error;
    int m_code = 0;
};
