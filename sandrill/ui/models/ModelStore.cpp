/*
 * Shared store for log models and pressure data in the tools database. openDatabase gives the
 * connected handle. list copies a ModelTables listing into Global_dBase's picker arrays and
 * reports a database held elsewhere or a truncated listing. save writes one record after checking
 * the table's stored well name. Failures go to message boxes, and save signals them only by
 * setting Global_dBase.FailSave to 1, which it never clears.
 */
#include "sandrill/ui/models/ModelStore.h"

#include "platform/core/SqliteDatabase.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "platform/ui/Interaction.h"
#include "sandrill/core/globals/Global_dBase.h"
#include "sandrill/ui/app/PleaseWait.h"

#include <QFileInfo>

#include <optional>

namespace sandrill {

SqliteDatabase *ModelStore::openDatabase()
{
    SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    // A handle that exists but is not connected counts as closed, so callers get either null or a
    // connected database.
    return db && db->isConnected() ? db : nullptr;
}

void ModelStore::message(const QString &text) { Interaction::instance().messageBox(text, Interaction::Ok); }

bool ModelStore::saidInUse(int databaseCode)
{
    // Only the in-use failure is reported; any other code returns false.
    if (SqliteDatabase::failureOf(databaseCode) != SqliteDatabase::Failure::InUse)
        return false;
    const SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    message(ToolsDatabaseFile::inUseMessage(db ? QFileInfo(db->path()).fileName() : QString()));
    return true;
}

ModelTables::Listing ModelStore::list(const QString &prefix, int capacity,
                                      const std::function<QString(long long, int)> &tooMany, bool *inUse)
{
    ModelTables::Listing listing = ModelTables::list(openDatabase(), prefix, capacity);
    // Even when the database is held, the listing is still copied and returned; the caller decides
    // to stop on inUse.
    const bool held = saidInUse(listing.databaseCode);
    if (inUse)
        *inUse = held;
    auto &db = Global_dBase;
    // Both arrays are rebuilt on every call, dropping earlier entries; listing entry r-1 lands at
    // array entry r, and ToolsTNL_WellCount says how many are filled.
    db.ModelTable = VArray<QString>(ModelTables::ListCapacity);
    db.ToolsWellName = VArray<QString>(ModelTables::ListCapacity);
    for (int r = 1; r <= listing.tables.size(); ++r) {
        db.ModelTable(r) = listing.tables.at(r - 1);
        db.ToolsWellName(r) = listing.wellNames.at(r - 1);
    }
    db.ToolsTNL_WellCount = listing.tables.size();
    if (listing.truncated())
        message(tooMany(listing.found, static_cast<int>(listing.tables.size())));
    return listing;
}

void ModelStore::save(const QString &prefix, const QString &wellName, const QString &question,
                      const std::function<void()> &showName, const std::function<QByteArray()> &record,
                      const std::function<void(QByteArray &&)> &done)
{
    auto &dbase = Global_dBase;
    SqliteDatabase *db = openDatabase();
    if (!db) {
        message(QStringLiteral("Error: the tools database is not open."));
        dbase.FailSave = 1;
        return;
    }
    const QString table = ModelTables::tableName(prefix, wellName);

    // Names that differ only in characters a table name cannot hold (or in
    // letter case) share a table: never replace another well's record unasked.
    // Another program holding the database is said at the first step it
    // stops, after one wait, not again at the transaction.
    int readCode = 0;
    const std::optional<QString> stored = ModelTables::storedWellName(*db, table, &readCode);
    // Only an in-use failure stops the save here; other read codes go on with stored as returned.
    if (SqliteDatabase::failureOf(readCode) == SqliteDatabase::Failure::InUse) {
        message(ToolsDatabaseFile::saveFailedNote(SqliteDatabase::Failure::InUse));
        dbase.FailSave = 1;
        return;
    }
    // A record under the identical name is replaced without asking; any answer but Yes saves
    // nothing.
    if (stored && *stored != wellName) {
        const int answer = Interaction::instance().messageBox(question.arg(*stored, table, wellName),
                                                              Interaction::Yes | Interaction::No);
        if (answer != Interaction::Yes) {
            dbase.FailSave = 1;
            return;
        }
    }

    // Runs only after the question is passed, and before record() builds the record that holds the
    // name shown.
    showName();
    ModelTables::SaveResult result;
    {
        // The notice stays up while the record is built, written and handed on, and it closes
        // before any failure message.
        PleaseWait::Shown wait(QStringLiteral("Saving Model....."));
        // The whole record exists before the database is touched.
        QByteArray bytes = record();
        result = ModelTables::save(*db, table, wellName, bytes);
        // done receives the bytes whether or not the write succeeded.
        if (done)
            done(std::move(bytes));
    }
    if (!result.ok()) {
        message(ModelTables::saveFailureMessage(result));
        dbase.FailSave = 1;
    }
}

} // namespace sandrill
