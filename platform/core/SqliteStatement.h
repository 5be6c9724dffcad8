#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement of a SqliteDatabase (move-only; finalised on
// destruction). Parameters count from 1, result columns from 0.
//
//     SqliteStatement st = db.prepare("INSERT INTO " + SqliteDatabase::quoteIdentifier(t) + " VALUES (?, ?)");
//     st.bind(1, name); st.bind(2, 3.5);
//     if (!st.exec()) ... st.errorMessage()
class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // False when the statement did not compile (see errorMessage).
    bool isValid() const { return m_stmt != nullptr; }

    bool bind(int index, std::int64_t value);
    bool bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    bool bind(int index, double value);
    bool bind(int index, const QString &text);
    bool bind(int index, const char *text) { return bind(index, QString::fromUtf8(text)); }
    bool bind(int index, const QByteArray &blob);
    bool bindNull(int index);
    bool bindZeroBlob(int index, int bytes);

    // Runs to the next row: true when a row is ready; false when done or
    // failed (hasError tells which).
    bool step();
    // Runs to the end; true when no error.
    bool exec();
    // Back to the start; bindings are kept.
    void reset();

    int columnCount() const;
    QString columnName(int col) const;
    bool columnIsNull(int col) const;
    // Stored as an integer or a real (not a text, a blob or NULL).
    bool columnIsNumber(int col) const;
    std::int64_t columnInt64(int col) const;
    double columnDouble(int col) const;
    QString columnText(int col) const;
    QByteArray columnBlob(int col) const;

    bool hasError() const { return !m_error.isEmpty(); }
    QString errorMessage() const { return m_error; }
    // SQLite's result code of the failure (0 when none, or none from SQLite).
    int errorCode() const { return m_code; }

private:
    void fail();
    bool checkBind(int rc);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
    int m_code = 0;
};
