#pragma once

#include <QString>

#include <cstdint>

class SqliteDatabase;
struct sqlite3_blob;

// Incremental I/O on one blob cell of a SqliteDatabase, addressed by table,
// column and rowid (RAII: closed on destruction). Opening read-only works on
// a database file that cannot be written. A blob cannot change its size: a
// writer reserves the cell first (zeroblob of the final length).
class SqliteBlob
{
public:
    SqliteBlob() = default;
    ~SqliteBlob();
    SqliteBlob(const SqliteBlob &) = delete;
    SqliteBlob &operator=(const SqliteBlob &) = delete;

    bool open(SqliteDatabase &db, const QString &table, const QString &column, std::int64_t rowid, bool writable);
    bool isOpen() const { return m_blob != nullptr; }
    std::int64_t size() const;

    // count bytes at offset; false (see errorMessage) when they could not be moved.
    bool read(char *into, int count, int offset);
    bool write(const char *from, int count, int offset);
    // False when closing reported an error (a write that did not land).
    bool close();

    QString errorMessage() const { return m_error; }
    int errorCode() const { return m_code; } // SQLite's result code of the failure

private:
    bool failFromDb();

    struct sqlite3 *m_db = nullptr;
    sqlite3_blob *m_blob = nullptr;
    QString m_error;
    int m_code = 0;
};
