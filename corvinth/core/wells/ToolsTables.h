#pragma once

#include "corvinth/core/globals/DerivativeWindows.h"
#include "corvinth/core/globals/WellStore.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

class SqliteDatabase;

namespace corvinth {

// The sibling tool's tables in the tools database, as Corvinth reads them:
// the well table HBQWellNameData, a model table "Model" + "Well_<ID>" per well
// and a history table "Well_<ID>" per well. Table names are quoted
// identifiers; records are read in rowid order. Corvinth changes none of them.
class ToolsTables
{
public:
    static inline const QString WellTable = QStringLiteral("HBQWellNameData");
    static constexpr std::int64_t ModelRecordsNeeded = 50;
    static constexpr int UnitRecord = 2;      // wfmisc: 0 oilfield, else metric
    static constexpr int LastRowRecord = 30;  // wfmodel: last row index of the history
    static constexpr int WellTypeRecord = 48; // wfmisc: well type
    static constexpr int MiscRecord = 49;     // wfmisc: passed on

    struct WellListing
    {
        bool tableRead = false; // false: no row set (the message says why, or is empty when not connected)
        QString message;        // shown to the engineer when not empty
        int databaseCode = 0;   // SQLite's result code when the table could not be read
        QStringList names;      // well i at i - 1
        QStringList historyTables;
    };
    // Every row of the well table (at most MaxWells; the message says when more are left out).
    static WellListing listWells(SqliteDatabase &db);
    static QString historyTableName(std::int64_t id) { return QStringLiteral("Well_") + QString::number(id); }
    static QString modelTableName(const QString &historyTable) { return QStringLiteral("Model") + historyTable; }

    struct ModelValues
    {
        bool ok = false;
        QString message; // why the well is refused
        std::int64_t unitFlag = 0;
        std::int64_t lastRow = 0;
        std::int64_t wellType = 0;
        std::int64_t miscValue = 0;
    };
    static ModelValues readModel(SqliteDatabase &db, const QString &historyTable, const QString &wellName);

    struct History
    {
        bool ok = false;
        QString message;            // why the well is refused
        WellStore::Columns columns; // 31 columns of lastRow + 1 samples, finite values only
        QString prodDate;           // ProdDate text of the first record
        // Said once for the well when number columns held values that are no
        // numbers (read as the number they begin with, or 0): each such
        // column, how many, the first by its row and its text. Empty when none.
        QString notice;
        double derivativeFail = 0;  // outcome of the last derivative computed (column 30)
        DerivativeWindows::Taken windows{}; // the window each derivative was taken with (NaN: none)
    };
    // Reads the history and computes the fifteen derivatives (window 0.1, or
    // 0.01 for a column where 0.1 fails). smoothingMessage runs once for every
    // derivative computation that fails with its message.
    static History loadHistory(SqliteDatabase &db, const QString &historyTable, std::int64_t lastRow,
                               std::int64_t wellType, const QString &wellName,
                               const std::function<void()> &smoothingMessage);
    // The derivative columns of one well from its time and data columns, and
    // the window each was taken with when windows is given. Returns the
    // outcome flag of the last computation (1 failed, else 0).
    static double computeDerivatives(WellStore::Columns &columns, const std::function<void()> &smoothingMessage,
                                     DerivativeWindows::Taken *windows = nullptr);
};

} // namespace corvinth
