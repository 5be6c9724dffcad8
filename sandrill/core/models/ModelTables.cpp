#include "sandrill/core/models/ModelTables.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/SqliteBlob.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/SqliteStatement.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "sandrill/core/parameters/WellNameStrip.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace sandrill {

namespace {

QString quoted(const QString &name) { return SqliteDatabase::quoteIdentifier(name); }

bool injected(ModelTables::Step step)
{
    const auto &hook = ModelTables::failStepForTests();
    return hook && hook(step);
}

const QString InjectedMessage = QStringLiteral("simulated failure");

} // namespace

QString ModelTables::tableName(const QString &prefix, const QString &wellName)
{
    return prefix + QLatin1Char('_') + WellNameStrip::TableInfo_Strip(wellName);
}

bool ModelTables::isModelTable(const QString &prefix, const QString &table)
{
    const QStringList parts = table.split(QLatin1Char('_'));
    return parts.size() >= 2 && parts.front().compare(prefix, Qt::CaseInsensitive) == 0;
}

ModelTables::Listing ModelTables::list(SqliteDatabase *db, const QString &prefix, int capacity)
{
    Listing listing;
    if (!db || !db->isConnected())
        return listing;
    // No ORDER BY: the order in which the file keeps its tables.
    SqliteStatement names = db->prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList candidates;
    while (names.step()) {
        const QString name = names.columnText(0);
        if (isModelTable(prefix, name))
            candidates << name;
    }
    if (names.hasError()) {
        listing.databaseCode = names.errorCode();
        return listing;
    }
    // The column name stands bare: SQLite would read an unknown quoted name as
    // a text and list a table that has no such column.
    for (const QString &table : candidates) {
        SqliteStatement st =
            db->prepare(QStringLiteral("SELECT QMWWellName FROM ") + quoted(table) + QStringLiteral(" LIMIT 1"));
        if (!st.isValid())
            continue;
        const bool hasRow = st.step();
        if (st.hasError())
            continue;
        ++listing.found;
        if (listing.tables.size() >= capacity)
            continue;
        listing.tables << table;
        listing.wellNames << (hasRow ? st.columnText(0) : QString());
        // SQLite takes a blob's length from its header without reading it.
        SqliteStatement size =
            db->prepare(QStringLiteral("SELECT length(Model) FROM ") + quoted(table) + QStringLiteral(" LIMIT 1"));
        if (size.isValid() && size.step() && !size.hasError())
            listing.largestRecord = std::max(listing.largestRecord, size.columnInt64(0));
    }
    return listing;
}

namespace {

// The actual name of the table SQLite takes for `table` (names ignore ASCII
// letter case there), or nothing when there is none.
std::optional<QString> existingTable(SqliteDatabase &db, const QString &table, int *databaseCode = nullptr)
{
    SqliteStatement find = db.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    find.bind(1, table);
    if (find.step())
        return find.columnText(0);
    if (databaseCode)
        *databaseCode = find.errorCode();
    return std::nullopt;
}

} // namespace

std::optional<QString> ModelTables::storedWellName(SqliteDatabase &db, const QString &table, int *databaseCode)
{
    if (databaseCode)
        *databaseCode = 0;
    const std::optional<QString> found = existingTable(db, table, databaseCode);
    if (!found)
        return std::nullopt;
    const QString &actual = *found;
    SqliteStatement st =
        db.prepare(QStringLiteral("SELECT QMWWellName FROM ") + quoted(actual) + QStringLiteral(" LIMIT 1"));
    if (st.isValid() && st.step())
        return st.columnText(0);
    if (databaseCode)
        *databaseCode = st.errorCode();
    return QString();
}

namespace {

// Connection settings for the length of one save, put back afterwards.
// - Freed pages are zeroed only where that costs no extra writes.
// - A rename changes the renamed table alone: other tools' views and triggers
//   are not parsed, so one of them that no longer works cannot stop a save.
// SQLite's page cache keeps its size (2 MB by default): the zero-filled
// placeholder the insert reserves spills to the file and is read back for the
// blob write, through the system's file cache, where the record's bytes
// replace it before the commit's sync, so the disk gets the record once. A
// page cache as large as the record would keep the placeholder in memory, but
// its pages came on top of the record at the session's peak.
class SaveSettings
{
public:
    explicit SaveSettings(SqliteDatabase &db) : m_db(db)
    {
        set(QStringLiteral("secure_delete"), QStringLiteral("FAST"));
        set(QStringLiteral("legacy_alter_table"), QStringLiteral("ON"));
    }
    ~SaveSettings()
    {
        for (const auto &[name, value] : m_before)
            m_db.execute(QStringLiteral("PRAGMA %1 = %2").arg(name).arg(value));
    }
    SaveSettings(const SaveSettings &) = delete;
    SaveSettings &operator=(const SaveSettings &) = delete;

private:
    void set(const QString &name, const QString &value)
    {
        SqliteStatement current = m_db.prepare(QStringLiteral("PRAGMA ") + name);
        if (!current.isValid() || !current.step())
            return;
        const std::int64_t before = current.columnInt64(0);
        if (m_db.execute(QStringLiteral("PRAGMA %1 = %2").arg(name, value)))
            m_before.emplace_back(name, before);
    }

    SqliteDatabase &m_db;
    std::vector<std::pair<QString, std::int64_t>> m_before;
};

// Whether the schema holds something of that name (a table, view, index or
// trigger: names ignore ASCII letter case there).
bool nameTaken(SqliteDatabase &db, const QString &name)
{
    SqliteStatement find = db.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE"));
    find.bind(1, name);
    return find.step();
}

// A name nothing in the schema has, for the new table while the stored one
// still stands. A stripped well name holds no space, so no model table is
// ever named like it.
QString freeTableName(SqliteDatabase &db)
{
    const QString base = QStringLiteral("Varnex model being saved");
    QString name = base;
    for (int n = 2; nameTaken(db, name); ++n)
        name = base + QLatin1Char(' ') + QString::number(n);
    return name;
}

} // namespace

std::function<bool(ModelTables::Step)> &ModelTables::failStepForTests()
{
    static std::function<bool(Step)> hook;
    return hook;
}

ModelTables::SaveResult ModelTables::save(SqliteDatabase &db, const QString &table, const QString &wellName,
                                          const QByteArray &record)
{
    SaveResult result;
    SqliteBlob blob;
    // Runs one step; a failing one rolls the transaction back (a no-op
    // before it has begun) and names itself in the result.
    auto step = [&](Step which, const std::function<bool(QString &)> &action) {
        QString message;
        const bool ok = !injected(which) ? action(message) : (message = InjectedMessage, false);
        if (ok)
            return true;
        result.failed = which;
        result.databaseMessage = message.isEmpty() ? QStringLiteral("unknown database error") : message;
        // What SQLite said last is the step's failure (none for an injected one).
        result.databaseCode = injected(which) || !db.handle() ? 0 : sqlite3_extended_errcode(db.handle());
        blob.close();
        db.rollback();
        return false;
    };

    // A record SQLite cannot hold is refused before anything is dropped.
    const std::int64_t size = record.size();
    const bool sized = step(Step::SizeCheck, [&](QString &message) {
        const std::int64_t limit = db.handle() ? sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, -1) : 0;
        if (size <= limit && size <= std::numeric_limits<int>::max())
            return true;
        message = QStringLiteral("%1 bytes; the database takes at most %2").arg(size).arg(limit);
        return false;
    });
    if (!sized)
        return result;

    auto exec = [&db](const QString &sql) {
        return [&db, sql](QString &message) {
            if (db.execute(sql))
                return true;
            message = db.errorMessage();
            return false;
        };
    };
    const QString q = quoted(table);
    const SaveSettings settings(db);
    if (!step(Step::Begin, [&](QString &message) { return db.begin() || (message = db.errorMessage(), false); }))
        return result;

    // A stored table of the well stays until the new one is written: the new
    // pages then come from the file's free pages or its end, which need no
    // copy in the rollback journal, where pages freed by a drop first would
    // each be copied there before being written again. The drop and a rename
    // then take the new table to the well's name in the same transaction.
    const bool replacing = existingTable(db, table).has_value();
    const QString written = replacing ? freeTableName(db) : table;
    const QString w = quoted(written);
    if (!step(Step::Create,
              exec(QStringLiteral("CREATE TABLE ") + w
                   + QStringLiteral(" (ID INTEGER NOT NULL, QMWWellName TEXT, Model TEXT, PRIMARY KEY(ID))"))))
        return result;

    std::int64_t row = 0;
    const bool inserted = step(Step::Insert, [&](QString &message) {
        SqliteStatement insert = db.prepare(QStringLiteral("INSERT INTO ") + w
                                            + QStringLiteral(" (QMWWellName, Model) VALUES (?, zeroblob(?))"));
        if (insert.isValid() && insert.bind(1, wellName) && insert.bind(2, size) && insert.exec()) {
            row = db.lastInsertRowId();
            return true;
        }
        message = insert.errorMessage().isEmpty() ? db.errorMessage() : insert.errorMessage();
        return false;
    });
    if (!inserted)
        return result;

    if (!step(Step::OpenBlob, [&](QString &message) {
            return blob.open(db, written, QStringLiteral("Model"), row, true) || (message = blob.errorMessage(), false);
        }))
        return result;
    const bool filled = step(Step::WriteBlob, [&](QString &message) {
        const bool ok = blob.write(record.constData(), static_cast<int>(size), 0);
        const bool closed = blob.close();
        return (ok && closed) || (message = blob.errorMessage(), false);
    });
    blob.close();
    if (!filled)
        return result;

    if (replacing) {
        if (!step(Step::Drop, exec(QStringLiteral("DROP TABLE ") + q)))
            return result;
        if (!step(Step::Rename, exec(QStringLiteral("ALTER TABLE ") + w + QStringLiteral(" RENAME TO ") + q)))
            return result;
    }

    if (!step(Step::Analyze, exec(QStringLiteral("ANALYZE"))))
        return result;
    if (!step(Step::Commit, [&](QString &message) { return db.commit() || (message = db.errorMessage(), false); }))
        return result;
    // Folds the write-ahead log into the file when the database keeps one; a
    // checkpoint that cannot run now changes nothing about the saved model.
    db.execute(QStringLiteral("PRAGMA wal_checkpoint;"));
    return result;
}

QString ModelTables::saveFailureMessage(const SaveResult &result)
{
    QString words;
    switch (result.failed) {
    case Step::Done: return {};
    case Step::SizeCheck:
        return QStringLiteral("This model is too large for the tools database (") + result.databaseMessage
            + QStringLiteral("). Nothing was saved; the stored model is unchanged.");
    case Step::OpenBlob:
        words = QStringLiteral("Error writing to Model. Nil Error. This error normally occurs because of the "
                               "characters (@, &, etc) included in the well name. Try simplifying the well name.");
        break;
    case Step::WriteBlob: words = QStringLiteral("Error writing to Model. Write Error"); break;
    case Step::Begin:
    case Step::Create:
    case Step::Insert:
    case Step::Drop:
    case Step::Rename:
    case Step::Analyze:
    case Step::Commit: words = QStringLiteral("Error: ") + result.databaseMessage; break;
    }
    return words + QStringLiteral("\n\n")
           + ToolsDatabaseFile::saveFailedNote(SqliteDatabase::failureOf(result.databaseCode));
}

ModelTables::ReadResult ModelTables::read(SqliteDatabase &db, const QString &table, QByteArray &&into)
{
    ReadResult result;
    QByteArray bytes = std::move(into);
    bytes.resize(0);
    SqliteBlob blob;
    if (!blob.open(db, table, QStringLiteral("Model"), 1, false)) {
        result.databaseMessage = blob.errorMessage();
        result.databaseCode = blob.errorCode();
        result.bytes = std::move(bytes);
        return result;
    }
    const std::int64_t size = blob.size();
    if (bytes.capacity() < size) {
        // Too small: that memory goes before a block of the record's size is
        // had, whose pages are mapped in one request (all are written below).
        bytes = QByteArray();
        bytes.reserve(static_cast<qsizetype>(size));
        MemoryTuning::prefault(bytes.data(), static_cast<std::size_t>(size));
    }
    bytes.resize(static_cast<qsizetype>(size));
    // Large pieces: each read of a blob walks its overflow pages from the start.
    constexpr int Piece = 64 << 20;
    for (std::int64_t offset = 0; offset < size; offset += Piece) {
        const int count = static_cast<int>(std::min<std::int64_t>(Piece, size - offset));
        if (!blob.read(bytes.data() + offset, count, static_cast<int>(offset))) {
            result.status = ReadStatus::ReadFailed;
            result.databaseMessage = blob.errorMessage();
            result.databaseCode = blob.errorCode();
            bytes.resize(0);
            result.bytes = std::move(bytes);
            return result;
        }
    }
    blob.close();
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace sandrill
