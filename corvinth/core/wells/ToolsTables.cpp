/*
 * Reads another tool's wells from an SQLite database and turns each into Corvinth's finite-valued
 * columns, refusing a well with a "was not loaded" message whenever a table, column or row it
 * needs is missing or unreadable. listWells yields the well names and the history table each one
 * uses. readModel takes four values by position from that well's model table. loadHistory needs
 * the last row and well type from readModel, reads that many history records into columns, counts
 * cells that are not numbers for a notice, and then calls computeDerivatives. computeDerivatives
 * builds one TimeDerivative plan per window and applies it to every data column.
 */
#include "corvinth/core/wells/ToolsTables.h"

#include "corvinth/core/wells/TimeDerivative.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/VisibleText.h"

#include <QHash>
#include <QStringList>

#include <cmath>
#include <limits>
#include <optional>

namespace corvinth {

namespace {

// Rows come back in rowid order. readModel picks values by record position and loadHistory takes
// rows in sequence, so both rely on this order.
QString quotedSelectAll(const QString &table)
{
    return QStringLiteral("SELECT * FROM ") + SqliteDatabase::quoteIdentifier(table) + QStringLiteral(" ORDER BY rowid");
}

// Column index by name (case-insensitive, as SQL names are).
QHash<QString, int> columnIndex(const SqliteStatement &st)
{
    QHash<QString, int> idx;
    // Walking from the last column to the first lets the lowest-numbered column win when two names
    // match in any case. With "ID" at 1 and "id" at 4, column 4 is inserted first and then
    // overwritten by column 1.
    for (int c = st.columnCount() - 1; c >= 0; --c)
        idx.insert(st.columnName(c).toLower(), c);
    return idx;
}

QString refused(const QString &wellName, const QString &why)
{
    return QStringLiteral("The well %1 was not loaded: %2").arg(wellName, why);
}

// A table that another program's lock kept from being read is not missing.
QString refusedUnread(const QString &wellName, const SqliteStatement &st, const QString &why)
{
    if (SqliteDatabase::failureOf(st.errorCode()) == SqliteDatabase::Failure::InUse)
        return refused(wellName, QStringLiteral("the tools database is in use by another program. Try again once "
                                                "that program has finished with it."));
    // Any other failure, a missing table among them, is reported with the caller's own reason.
    return refused(wellName, why);
}

// NaN and both infinities become 0, which is what keeps every stored column finite.
double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// The values of one number column of a history that are no numbers: how
// many, and the first by its row of the table and its text.
struct NotNumbers
{
    std::int64_t count = 0;
    std::int64_t firstRow = 0;
    QString text;
};

// What the import says once for a well whose number columns held values that
// are no numbers: a line naming the table, then one line per such column.
QString notNumbersNotice(const QString &wellName, const QString &table, const char *const names[],
                         const std::vector<NotNumbers> &columns)
{
    QStringList lines{QStringLiteral("Some values of the history table %1 of %2 are not numbers (such as n/a, or a "
                                     "number followed by a unit) and were read as the number they begin with, or as "
                                     "0:")
                          .arg(table, wellName)};
    // names and columns run in parallel, by the history's column order. ProdDate, at 0, is never
    // looked at, so its count stays 0 and it is skipped.
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const NotNumbers &cells = columns[c];
        if (cells.count == 0)
            continue;
        // One pass over the texts: a "%" in a name or a value stays as it is.
        lines << QStringLiteral("Column %1: %2 value(s), the first in row %3: %4")
                     .arg(QString::fromLatin1(names[c]), QString::number(cells.count),
                          QString::number(cells.firstRow), VisibleText::quoted(cells.text));
    }
    // Only the heading line means no column had a non-number, and the notice is then empty.
    return lines.size() > 1 ? lines.join(QLatin1Char('\n')) : QString();
}

QString tooFewRows(const QString &wellName, const QString &table, std::int64_t rows, std::int64_t lastRow,
                   bool startMarker)
{
    // With 5 usable rows and last row 9, this reads "has 5 rows to use, fewer than the 10 its last
    // row number 9 says."
    QString why = QStringLiteral("its history table %1 has %2 rows to use, fewer than the %3 its last row number %4 "
                                 "says.")
                      .arg(table)
                      .arg(rows)
                      .arg(lastRow + 1)
                      .arg(lastRow);
    if (startMarker)
        why += QStringLiteral(" Its first row, of 0 days, marks the start and is not counted.");
    return refused(wellName, why);
}

} // namespace

ToolsTables::WellListing ToolsTables::listWells(SqliteDatabase &db)
{
    WellListing out;
    // Without a connection the listing is empty, tableRead stays false and there is no message.
    if (!db.isConnected())
        return out;
    SqliteStatement st = db.prepare(quotedSelectAll(WellTable));
    // A lock held by another program sets only databaseCode, with no message, so the caller can
    // tell it apart from a missing table.
    if (SqliteDatabase::failureOf(st.errorCode()) == SqliteDatabase::Failure::InUse) {
        out.databaseCode = st.errorCode();
        return out;
    }
    if (!st.isValid()) {
        out.message = QStringLiteral("The tools database %1 has no well table (%2), so it lists no wells.")
                          .arg(db.path(), WellTable);
        return out;
    }
    const QHash<QString, int> idx = columnIndex(st);
    const int nameCol = idx.value(QStringLiteral("wellname"), -1);
    const int idCol = idx.value(QStringLiteral("id"), -1);
    if (nameCol < 0 || idCol < 0) {
        out.message = QStringLiteral("The well table %1 has no %2 column, so it lists no wells.")
                          .arg(WellTable, nameCol < 0 ? QStringLiteral("WellName") : QStringLiteral("ID"));
        return out;
    }
    std::int64_t rows = 0;
    while (st.step()) {
        ++rows;
        // Rows past MaxWells are still stepped through, so rows ends as the full count for the
        // message below, while the lists stop at MaxWells.
        if (rows > WellStore::MaxWells)
            continue;
        out.names << st.columnText(nameCol);
        out.historyTables << historyTableName(st.columnInt64(idCol));
    }
    // A read error partway through drops the names already taken, so the two lists are either
    // complete or empty.
    if (st.hasError()) {
        out.databaseCode = st.errorCode();
        out.message = QStringLiteral("The well table %1 could not be read: %2").arg(WellTable, st.errorMessage());
        out.names.clear();
        out.historyTables.clear();
        return out;
    }
    out.tableRead = true;
    if (rows > WellStore::MaxWells)
        out.message = QStringLiteral("The well table lists %1 wells; only the first %2 are offered.")
                          .arg(rows)
                          .arg(WellStore::MaxWells);
    return out;
}

ToolsTables::ModelValues ToolsTables::readModel(SqliteDatabase &db, const QString &historyTable,
                                                const QString &wellName)
{
    ModelValues out;
    const QString table = modelTableName(historyTable);
    SqliteStatement st = db.prepare(quotedSelectAll(table));
    if (!st.isValid()) {
        out.message = refusedUnread(wellName, st, QStringLiteral("its model table %1 is missing.").arg(table));
        return out;
    }
    const QHash<QString, int> idx = columnIndex(st);
    const int misc = idx.value(QStringLiteral("wfmisc"), -1);
    const int model = idx.value(QStringLiteral("wfmodel"), -1);
    if (misc < 0 || model < 0) {
        out.message = refused(wellName, QStringLiteral("its model table %1 has no %2 column.")
                                            .arg(table, misc < 0 ? QStringLiteral("wfmisc") : QStringLiteral("wfmodel")));
        return out;
    }
    std::int64_t pos = 0;
    // Only the first ModelRecordsNeeded rows are stepped. Positions 2, 48 and 49 take wfmisc and
    // position 30 takes wfmodel; every other row is passed over.
    for (; pos < ModelRecordsNeeded && st.step(); ++pos) {
        switch (pos) {
        case UnitRecord: out.unitFlag = st.columnInt64(misc); break;
        case LastRowRecord: out.lastRow = st.columnInt64(model); break;
        case WellTypeRecord: out.wellType = st.columnInt64(misc); break;
        case MiscRecord: out.miscValue = st.columnInt64(misc); break;
        default: break;
        }
    }
    if (st.hasError()) {
        out.message = refused(wellName, QStringLiteral("its model table %1 could not be read: %2")
                                            .arg(table, st.errorMessage()));
        return out;
    }
    // A model table of 40 rows stops with pos at 40 and is refused as fewer than the 50 needed.
    if (pos < ModelRecordsNeeded) {
        out.message = refused(wellName, QStringLiteral("its model table %1 has %2 rows, fewer than the %3 it needs.")
                                            .arg(table)
                                            .arg(pos)
                                            .arg(ModelRecordsNeeded));
        return out;
    }
    // The last row later sizes every history column, so it is bounded here before the well is
    // accepted.
    if (out.lastRow < 0 || out.lastRow > WellStore::MaxSample) {
        out.message = refused(wellName, QStringLiteral("its last row number %1 lies outside 0 to %2.")
                                            .arg(out.lastRow)
                                            .arg(WellStore::MaxSample));
        return out;
    }
    out.ok = true;
    return out;
}

ToolsTables::History ToolsTables::loadHistory(SqliteDatabase &db, const QString &historyTable, std::int64_t lastRow,
                                              std::int64_t wellType, const QString &wellName,
                                              const std::function<void()> &smoothingMessage)
{
    History out;
    // Checked again because lastRow sizes every column (n = lastRow + 1), whatever the caller
    // passes.
    if (lastRow < 0 || lastRow > WellStore::MaxSample) {
        out.message = refused(wellName, QStringLiteral("its last row number %1 lies outside 0 to %2.")
                                            .arg(lastRow)
                                            .arg(WellStore::MaxSample));
        return out;
    }
    SqliteStatement st = db.prepare(quotedSelectAll(historyTable));
    if (!st.isValid()) {
        out.message =
            refusedUnread(wellName, st, QStringLiteral("its history table %1 is missing.").arg(historyTable));
        return out;
    }
    static const char *const needed[] = {"ProdDate",   "IncDays", "IncOilData", "IncGasData", "IncWaterData",
                                         "THPData",    "CHPData", "BHPData",    "GORData",    "WORData",
                                         "WCutData",   "OCutData", "WGRData",   "CGRData"};
    const QHash<QString, int> idx = columnIndex(st);
    // Any one of the fourteen columns missing refuses the well before a single row is read.
    int col[14];
    for (int i = 0; i < 14; ++i) {
        col[i] = idx.value(QString::fromLatin1(needed[i]).toLower(), -1);
        if (col[i] < 0) {
            out.message = refused(wellName, QStringLiteral("its history table %1 has no %2 column.")
                                                .arg(historyTable, QString::fromLatin1(needed[i])));
            return out;
        }
    }
    enum { ProdDate, IncDays, Oil, Gas, Water, THP, CHP, BHP, GOR, WOR, WCut, OCut, WGR, CGR };

    const std::size_t n = static_cast<std::size_t>(lastRow + 1);
    for (auto &c : out.columns)
        c.assign(n, 0.0);

    // hasError tells a failed first step apart from an empty table.
    if (!st.step()) {
        out.message = st.hasError() ? refused(wellName, QStringLiteral("its history table %1 could not be read: %2")
                                                             .arg(historyTable, st.errorMessage()))
                                    : refused(wellName, QStringLiteral("its history table %1 has no rows.")
                                                             .arg(historyTable));
        return out;
    }
    // Row of the table the current record is, counting the first as 1.
    std::int64_t tableRow = 1;
    std::vector<NotNumbers> notNumbers(std::size(needed));
    // A value of a number column that is stored as a text that is not wholly
    // a number ("n/a", "12 ft") or as a number beyond the range of a double
    // is no number; it reads as SQLite converts it (the number it begins
    // with, or 0) and is counted for the notice. The storage kind is asked
    // before the value is read, which converts it.
    auto look = [&](int which) {
        const int c = col[which];
        if (st.columnIsNull(c))
            return;
        if (st.columnIsNumber(c)) {
            if (std::isfinite(st.columnDouble(c)))
                return;
        } else {
            double v = 0;
            if (NumberText::readsWholeAsNumber(st.columnText(c), v))
                return;
        }
        NotNumbers &cells = notNumbers[static_cast<std::size_t>(which)];
        // Only the first non-number of a column keeps its row and text; later ones only add to the
        // count.
        if (cells.count++ == 0) {
            cells.firstRow = tableRow;
            cells.text = st.columnText(c);
        }
    };
    auto readFailed = [&] {
        return refused(wellName, QStringLiteral("its history table %1 could not be read: %2")
                                     .arg(historyTable, st.errorMessage()));
    };

    out.prodDate = st.columnText(col[ProdDate]);
    // A first record whose day count reads as 0 (NULL, a text without a
    // number and a number beyond the range read so too) only marks the start;
    // the next record becomes row 0. A count below one day is a period: read
    // as a whole number it would be 0, and that period's rates were dropped.
    look(IncDays);
    const bool startMarker = finiteOrZero(st.columnDouble(col[IncDays])) == 0;
    if (startMarker) {
        ++tableRow;
        // With the marker the second record becomes row 0. If there is none, the table has 0
        // usable rows.
        if (!st.step()) {
            out.message = st.hasError() ? readFailed() : tooFewRows(wellName, historyTable, 0, lastRow, true);
            return out;
        }
    }

    auto &C = out.columns;
    double days = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            ++tableRow;
            if (!st.step()) {
                out.message = st.hasError() ? readFailed()
                                            : tooFewRows(wellName, historyTable, static_cast<std::int64_t>(i), lastRow,
                                                         startMarker);
                return out;
            }
        }
        // The first record's days were looked at with the start test.
        for (int which = IncDays; which <= CGR; ++which)
            if (which != IncDays || i > 0 || startMarker)
                look(which);
        auto v = [&](int which) { return finiteOrZero(st.columnDouble(col[which])); };
        // Row 0 keeps its own day count and each later row adds its own. Increments of 30, 31 and
        // 30 after a marker give days 30, 61 and 91. The outer finiteOrZero stops a sum that
        // overflows to infinity.
        days = finiteOrZero(i == 0 ? v(IncDays) : days + v(IncDays));
        C[ColumnLayout::Days][i] = days;
        const double oil = v(Oil), gas = v(Gas);
        // Type 0 keeps oil and gas as production. Type 2 stores the oil column as the water
        // injection rate and type 1 the gas column as the gas injection rate. Any other type
        // leaves all four at 0.
        C[ColumnLayout::OilProd][i] = wellType == 0 ? oil : 0.0;
        C[ColumnLayout::GasProd][i] = wellType == 0 ? gas : 0.0;
        C[ColumnLayout::WIRate][i] = wellType == 2 ? oil : 0.0;
        C[ColumnLayout::GIRate][i] = wellType == 1 ? gas : 0.0;
        C[ColumnLayout::WaterProd][i] = v(Water);
        C[ColumnLayout::THP][i] = v(THP);
        C[ColumnLayout::CHP][i] = v(CHP);
        C[ColumnLayout::BHP][i] = v(BHP);
        // Liquid is oil production plus water, so for any type but 0 it equals the water alone.
        C[ColumnLayout::LiquidProd][i] = finiteOrZero(C[ColumnLayout::OilProd][i] + C[ColumnLayout::WaterProd][i]);
        // GOR, WGR and CGR are stored as the table's values divided by 1000.
        C[ColumnLayout::GOR][i] = v(GOR) / 1000;
        C[ColumnLayout::WOR][i] = v(WOR);
        C[ColumnLayout::WCut][i] = v(WCut);
        C[ColumnLayout::OCut][i] = v(OCut);
        C[ColumnLayout::WGR][i] = v(WGR) / 1000;
        C[ColumnLayout::CGR][i] = v(CGR) / 1000;
    }
    out.notice = notNumbersNotice(wellName, historyTable, needed, notNumbers);
    // Replacing the statement with an empty one ends the table read before the derivative work
    // starts.
    st = SqliteStatement();

    // The derivatives are computed only after every row has been read; a refusal above returns
    // before this point.
    out.derivativeFail = computeDerivatives(out.columns, smoothingMessage, &out.windows);
    out.ok = true;
    return out;
}

double ToolsTables::computeDerivatives(WellStore::Columns &C, const std::function<void()> &smoothingMessage,
                                       DerivativeWindows::Taken *windows)
{
    const std::vector<double> &x = C[ColumnLayout::Days];
    // The searches depend on the times alone: one plan per window serves all fifteen columns.
    const TimeDerivative::Plan plan(x, DerivativeWindows::ImportWindow);
    // The fallback plan is built only when some column fails, and at most once; later failures
    // reuse it.
    std::optional<TimeDerivative::Plan> fallback;
    double failFlag = 0;
    for (int k = ColumnLayout::FirstData; k <= ColumnLayout::LastData; ++k) {
        TimeDerivative::Result res = plan.apply(x, C[k]);
        double window = DerivativeWindows::ImportWindow;
        // The message runs once per failure that carries one, so a column whose two attempts both
        // fail that way runs it twice.
        if (res.failure == TimeDerivative::Failure::WithMessage && smoothingMessage)
            smoothingMessage();
        if (res.failed()) {
            window = DerivativeWindows::FallbackWindow;
            if (!fallback)
                fallback.emplace(x, window);
            res = fallback->apply(x, C[k]);
            if (res.failure == TimeDerivative::Failure::WithMessage && smoothingMessage)
                smoothingMessage();
        }
        // The flag is overwritten for each column, so the value returned reflects only the
        // LastData column.
        failFlag = res.failed() ? 1 : 0;
        if (windows)
            (*windows)[static_cast<std::size_t>(k - ColumnLayout::FirstData)] =
                res.failed() ? std::numeric_limits<double>::quiet_NaN() : window;
        // Non-finite derivative values are stored as 0, keeping the columns finite.
        for (double &v : res.d)
            v = finiteOrZero(v);
        C[ColumnLayout::derivativeOf(k)] = std::move(res.d);
    }
    return failFlag;
}

} // namespace corvinth
