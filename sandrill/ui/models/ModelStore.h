#pragma once

#include "sandrill/core/models/ModelTables.h"

#include <QByteArray>
#include <QString>

#include <functional>

class SqliteDatabase;

namespace sandrill {

// What saving and listing log models and pressure data have in common: the
// open tools database, the listing into the pickers' lists, and a save that
// asks before another well's record is replaced.
class ModelStore
{
public:
    // The tools database when it is open, else null.
    static SqliteDatabase *openDatabase();

    // The stored tables with prefix into Global_dBase's picker lists (entries
    // from 1); when more are stored than capacity, tooMany(found, shown) is
    // shown. A database that another program holds is said to be in use and
    // sets inUse, when given: the caller stops there.
    static ModelTables::Listing list(const QString &prefix, int capacity,
                                     const std::function<QString(long long, int)> &tooMany, bool *inUse = nullptr);
    // Says that another program holds the database in use when the result
    // code means that; true when it was said.
    static bool saidInUse(int databaseCode);

    // Saves record() under wellName in the table prefix + stripped name. When
    // that table holds another well's record, question (%1 the stored well,
    // %2 the table, %3 wellName) is asked first. showName() runs just before
    // the record is built (the record holds the name shown). A failure or a
    // declined question is reported here and sets Global_dBase.FailSave to 1.
    // Once written (or not), the record is handed to done() when given.
    static void save(const QString &prefix, const QString &wellName, const QString &question,
                     const std::function<void()> &showName, const std::function<QByteArray()> &record,
                     const std::function<void(QByteArray &&)> &done = {});

    static void message(const QString &text);
};

} // namespace sandrill
