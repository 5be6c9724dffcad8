#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class SqliteDatabase;

namespace sandrill {

// Stored models in the tools database, one table per well named prefix + "_"
// + the stripped well name, one row (ID, QMWWellName, Model blob). Log models
// use the prefix "JRWModel", pressure models "RFTModel"; the record itself is
// the caller's business.
class ModelTables
{
public:
    static inline const QString LogPrefix = QStringLiteral("JRWModel");
    static inline const QString PressurePrefix = QStringLiteral("RFTModel");

    // The picker lists hold entries 1..1000; a save needs one entry more for
    // the new well.
    static constexpr int ListCapacity = 1000;

    // prefix + "_" + the well name with every character outside 0-9, A-Z and
    // a-z made "_".
    static QString tableName(const QString &prefix, const QString &wellName);
    // Split at "_": at least two parts, the first equal to prefix (letter case
    // ignored).
    static bool isModelTable(const QString &prefix, const QString &table);

    struct Listing
    {
        QStringList tables;    // in the database's own order
        QStringList wellNames; // QMWWellName of each table's first row ("" for an empty table)
        std::int64_t found = 0; // model tables in the file, listed or not
        std::int64_t largestRecord = 0; // bytes of the largest listed record (0 when none could be measured)
        int databaseCode = 0; // SQLite's result code when the list of tables could not be read, else 0
        bool truncated() const { return found > tables.size(); }
    };
    // The model tables of the prefix, at most capacity of them. A database
    // that is missing or not open has none; a table whose well name cannot be
    // read is not a model table and is left out.
    static Listing list(SqliteDatabase *db, const QString &prefix, int capacity);

    // The well name stored in the table that SQLite takes for `table`
    // (table names ignore letter case there), or nothing when there is none.
    // A failure to read says nothing is stored; databaseCode, when given,
    // gets SQLite's result code of it (0 when none).
    static std::optional<QString> storedWellName(SqliteDatabase &db, const QString &table,
                                                 int *databaseCode = nullptr);

    // The steps of a save, in order. Everything up to Commit runs in one
    // transaction: a failing step rolls it back, so the previous table of the
    // well survives. Where the well has a stored table, the new one is
    // written under another name first; Drop and Rename then replace the
    // stored one (a first save of the well has neither step).
    enum class Step { SizeCheck, Begin, Create, Insert, OpenBlob, WriteBlob, Drop, Rename, Analyze, Commit, Done };

    struct SaveResult
    {
        Step failed = Step::Done; // Done when saved
        QString databaseMessage;  // the database's text for the failed step
        int databaseCode = 0;     // SQLite's result code for it (0 when none came from SQLite)
        bool ok() const { return failed == Step::Done; }
    };
    // Replaces `table` by a fresh one whose row holds wellName and record.
    // The record is complete before anything is touched; one that SQLite
    // cannot hold is refused before the transaction starts.
    static SaveResult save(SqliteDatabase &db, const QString &table, const QString &wellName,
                           const QByteArray &record);

    // The message a save shows for a failed step: the step's own words, then
    // why (another program holds the database, it is read-only, the disk is
    // full) and that the model was not saved.
    static QString saveFailureMessage(const SaveResult &result);

    // Tests make one step fail: the hook is asked before each step and the
    // step fails when it returns true.
    static std::function<bool(Step)> &failStepForTests();

    enum class ReadStatus { Ok, OpenFailed, ReadFailed };
    struct ReadResult
    {
        ReadStatus status = ReadStatus::OpenFailed;
        QByteArray bytes;
        QString databaseMessage;
        int databaseCode = 0; // SQLite's result code of the failure
    };
    // The Model blob of row 1, opened read-only. The bytes are read into the
    // memory of `into` when it has room for them (what it holds is never
    // read), else into a new block once that memory has gone. A read that
    // fails gives that memory back empty.
    static ReadResult read(SqliteDatabase &db, const QString &table, QByteArray &&into = QByteArray());
};

} // namespace sandrill
