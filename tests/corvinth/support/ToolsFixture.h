#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class SqliteDatabase;

namespace corvinth::fixture {

// One history record of a fixture well.
struct Period
{
    QString prodDate;
    double incDays = 30;
    double oil = 0, gas = 0, water = 0, thp = 0, chp = 0, bhp = 0;
    double gor = 0, wor = 0, wcut = 0, ocut = 0, wgr = 0, cgr = 0;
};

// A fixture well: a row of the well table, its model table (unit flag at
// record 2, last row at record 30, well type at 48, a spare value at 49) and
// its history table.
struct Well
{
    std::int64_t id = 0;
    QString name;
    std::int64_t unitFlag = 0;
    std::int64_t lastRow = 0;
    std::int64_t wellType = 0;
    std::int64_t miscValue = 7;
    std::vector<Period> periods;
    bool withModel = true;
    int modelRecords = 50;
    bool withHistory = true;
    QStringList dropHistoryColumns; // history columns left out
};

// Writes the tables of the wells into a new database file (replacing it).
bool writeDatabase(const QString &path, const std::vector<Well> &wells, bool withWellTable = true);
void addWell(SqliteDatabase &db, const Well &well);

// Periods of 30, 31, 30, ... days with values that vary by row.
std::vector<Period> monthlyPeriods(int count, const QString &firstDate = QStringLiteral("03/05/2019"));
// count daily periods of one day each, smooth values.
std::vector<Period> dailyPeriods(int count, const QString &firstDate = QStringLiteral("01/01/2020"));

// The standard fixture: a well table with IDs out of order, wells of type 0,
// 1 and 2 (the first with a leading zero-day record), a metric well, a
// 30,000-sample daily well, and the refusal variants (missing history, missing
// model, short model, short history, missing column, bad date, negative ID,
// a last row beyond the limit).
std::vector<Well> standardWells();
// Row numbers (1-based, in well-table order) of the standard wells.
enum StandardRow {
    RowAlpha = 1,       // type 0, ID 12, leading zero-day record, 5 rows
    RowBravo,           // type 1, ID 3
    RowCharlie,         // type 2, ID 7
    RowDelta,           // 30,000-sample daily well, ID 40 (last row 30000)
    RowEchoNoHistory,   // ID 5
    RowFoxtrotNoModel,  // ID 6
    RowGolfShortModel,  // ID 8, 49 model records
    RowHotelShortHist,  // ID 9, last row 10 but 5 rows
    RowIndiaNoBHP,      // ID 10, no BHPData column
    RowJulietBadDate,   // ID 11, date 13/45/2019
    RowKiloNegativeId,  // ID -2: no such tables
    RowLimaMetric,      // ID 13, metric
    RowMikeTooLong,     // ID 14, last row 40000
    StandardCount = RowMikeTooLong
};

} // namespace corvinth::fixture
