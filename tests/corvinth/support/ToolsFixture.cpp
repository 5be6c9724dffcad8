/*
 * Builds SQLite test databases of fixture wells. writeDatabase opens a new file and, inside one
 * transaction, has addWell write each well's row into the well table, plus its optional model and
 * history tables. monthlyPeriods and dailyPeriods make history records whose values vary by row.
 * standardWells assembles the fixed set of wells, in well-table order, that the StandardRow
 * numbers refer to. Table names come from the well ID: the history table is Well_<id> and the
 * model table ModelWell_<id>.
 */
#include "tests/corvinth/support/ToolsFixture.h"

#include "platform/core/SqliteDatabase.h"

#include <QFile>
#include <cmath>

namespace corvinth::fixture {

namespace {
// Table names are built from the well ID, which can be negative (Well_-2), so they are quoted
// rather than spliced in bare.
QString q(const QString &name) { return SqliteDatabase::quoteIdentifier(name); }
} // namespace

void addWell(SqliteDatabase &db, const Well &w)
{
    // The columns are named, so the table's own column order (Field, ID, WellName) does not
    // matter.
    SqliteStatement ins = db.prepare(QStringLiteral("INSERT INTO HBQWellNameData (ID, WellName, Field) VALUES (?, ?, ?)"));
    ins.bind(1, w.id);
    ins.bind(2, w.name);
    ins.bind(3, QStringLiteral("North"));
    ins.exec();

    const QString history = QStringLiteral("Well_") + QString::number(w.id);
    if (w.withModel) {
        const QString model = QStringLiteral("Model") + history;
        db.execute(QStringLiteral("CREATE TABLE %1 (wfname TEXT, wfmodel INTEGER, wfmisc INTEGER)").arg(q(model)));
        SqliteStatement m = db.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(q(model)));
        // Every record holds 99 in both value columns except at the four positions named in Well's
        // comment. With modelRecords 49, only records 0 to 48 are written, so record 49 and its
        // spare value are absent.
        for (int r = 0; r < w.modelRecords; ++r) {
            // Reset so the one prepared statement can be bound and run again for the next record.
            m.reset();
            std::int64_t misc = 99, mod = 99;
            if (r == 2)
                misc = w.unitFlag;
            if (r == 30)
                mod = w.lastRow;
            if (r == 48)
                misc = w.wellType;
            if (r == 49)
                misc = w.miscValue;
            m.bind(1, QStringLiteral("r%1").arg(r));
            m.bind(2, mod);
            m.bind(3, misc);
            m.exec();
        }
    }
    if (w.withHistory) {
        const QStringList all = {"ProdDate", "IncDays", "IncOilData", "IncGasData", "IncWaterData", "THPData", "CHPData",
                                 "BHPData", "GORData", "WORData", "WCutData", "OCutData", "WGRData", "CGRData"};
        // Columns in dropHistoryColumns are left out of both the table and the insert. Dropping
        // BHPData, for example, leaves 13 columns and 13 placeholders.
        QStringList cols;
        for (const QString &c : all)
            if (!w.dropHistoryColumns.contains(c))
                cols << c;
        QStringList defs;
        for (const QString &c : cols)
            defs << c + (c == QLatin1String("ProdDate") ? QStringLiteral(" TEXT") : QStringLiteral(" REAL"));
        // The leading Extra column is never in the insert's column list, so it is NULL in every
        // row and the data columns do not start at the table's first column.
        db.execute(QStringLiteral("CREATE TABLE %1 (Extra TEXT, %2)").arg(q(history), defs.join(", ")));
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        SqliteStatement h = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(q(history), cols.join(", "), marks.join(", ")));
        for (const Period &p : w.periods) {
            h.reset();
            // SQLite parameters are 1-based, and b advances only for kept columns, so the bindings
            // line up with cols and the placeholders.
            int b = 1;
            for (const QString &c : cols) {
                if (c == "ProdDate") h.bind(b++, p.prodDate);
                else if (c == "IncDays") h.bind(b++, p.incDays);
                else if (c == "IncOilData") h.bind(b++, p.oil);
                else if (c == "IncGasData") h.bind(b++, p.gas);
                else if (c == "IncWaterData") h.bind(b++, p.water);
                else if (c == "THPData") h.bind(b++, p.thp);
                else if (c == "CHPData") h.bind(b++, p.chp);
                else if (c == "BHPData") h.bind(b++, p.bhp);
                else if (c == "GORData") h.bind(b++, p.gor);
                else if (c == "WORData") h.bind(b++, p.wor);
                else if (c == "WCutData") h.bind(b++, p.wcut);
                else if (c == "OCutData") h.bind(b++, p.ocut);
                else if (c == "WGRData") h.bind(b++, p.wgr);
                else if (c == "CGRData") h.bind(b++, p.cgr);
            }
            h.exec();
        }
    }
}

bool writeDatabase(const QString &path, const std::vector<Well> &wells, bool withWellTable)
{
    // Any earlier file at path is deleted first, so the tables are created in an empty database.
    QFile::remove(path);
    SqliteDatabase db(path);
    if (!db.connect(true))
        return false;
    // Skipping disk syncs, together with the single transaction below, keeps the write of the
    // 30,001-record daily well fast; the file only has to last for the test.
    db.execute(QStringLiteral("PRAGMA synchronous = OFF"));
    db.begin();
    // Without the well table the file is still a valid database, holding an unrelated table
    // instead.
    if (withWellTable)
        db.execute(QStringLiteral("CREATE TABLE HBQWellNameData (Field TEXT, ID INTEGER, WellName TEXT)"));
    else
        db.execute(QStringLiteral("CREATE TABLE Unrelated (a INTEGER)"));
    for (const Well &w : wells)
        addWell(db, w);
    db.commit();
    db.close();
    return true;
}

std::vector<Period> monthlyPeriods(int count, const QString &firstDate)
{
    std::vector<Period> out;
    for (int i = 0; i < count; ++i) {
        Period p;
        // Only the first record carries a real date; the rest get the text "later".
        p.prodDate = i == 0 ? firstDate : QStringLiteral("later");
        // Days alternate 30, 31, 30, and so on, while values rise or fall linearly. Record 2, for
        // example, has oil 120, gas 2010, water 52 and BHP 1994.
        p.incDays = i % 2 == 0 ? 30 : 31;
        p.oil = 100 + 10 * i;
        p.gas = 2000 + 5 * i;
        p.water = 50 + i;
        p.thp = 300 - i;
        p.chp = 350 - i;
        p.bhp = 2000 - 3 * i;
        p.gor = 1500 + i;
        p.wor = 1500 + 2 * i;
        p.wcut = 0.3 + 0.01 * i;
        p.ocut = 0.7 - 0.01 * i;
        p.wgr = 2500 + i;
        p.cgr = 4000 + i;
        out.push_back(p);
    }
    return out;
}

std::vector<Period> dailyPeriods(int count, const QString &firstDate)
{
    std::vector<Period> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Time starts at 1 so that log(t) in the BHP formula is finite on the first record.
        const double t = i + 1;
        Period p;
        // Records after the first have an empty date.
        p.prodDate = i == 0 ? firstDate : QString();
        p.incDays = 1;
        p.oil = 500 * std::exp(-t / 4000) + 5 * std::sin(t / 7);
        p.gas = 9000 * std::exp(-t / 6000);
        p.water = 20 + t / 300;
        p.thp = 400 - t / 200;
        p.chp = 450 - t / 250;
        p.bhp = 3000 - 200 * std::log(t);
        p.gor = 1800 + t / 50;
        p.wor = 0.1 + t / 1e5;
        p.wcut = 0.05 + t / 1e6;
        p.ocut = 0.95 - t / 1e6;
        p.wgr = 100 + t / 100;
        p.cgr = 30 + t / 1000;
        out.push_back(p);
    }
    return out;
}

std::vector<Well> standardWells()
{
    std::vector<Well> wells;
    // Returns a pointer to the well just pushed. The next push_back may reallocate and invalidate
    // it, so each caller uses it within the same statement.
    auto add = [&](std::int64_t id, const QString &name, std::int64_t type, std::int64_t lastRow,
                   std::vector<Period> periods) {
        Well w;
        w.id = id;
        w.name = name;
        w.wellType = type;
        w.lastRow = lastRow;
        w.periods = std::move(periods);
        wells.push_back(w);
        return &wells.back();
    };
    {
        std::vector<Period> p = monthlyPeriods(5, QStringLiteral("x"));
        // Alpha gets a copy of its first record, with zero days and its own date, put in front.
        // That gives 6 records with lastRow 4.
        Period zero = p.front();
        zero.incDays = 0;
        zero.prodDate = QStringLiteral("03/05/2019");
        p.insert(p.begin(), zero);
        add(12, QStringLiteral("Alpha 12"), 0, 4, p);
    }
    add(3, QStringLiteral("Bravo 3"), 1, 5, monthlyPeriods(6, QStringLiteral("05-Mar-98")));
    add(7, QStringLiteral("Charlie 7"), 2, 5, monthlyPeriods(6, QStringLiteral("2019-05-01")));
    // 30,001 daily records, indices 0 to 30000, matching lastRow 30000.
    add(40, QStringLiteral("Delta daily"), 0, 30000, dailyPeriods(30001));
    add(5, QStringLiteral("Echo no history"), 0, 3, {})->withHistory = false;
    add(6, QStringLiteral("Foxtrot no model"), 0, 3, monthlyPeriods(4))->withModel = false;
    add(8, QStringLiteral("Golf short model"), 0, 3, monthlyPeriods(4))->modelRecords = 49;
    add(9, QStringLiteral("Hotel short history"), 0, 10, monthlyPeriods(5));
    add(10, QStringLiteral("India no BHP"), 0, 3, monthlyPeriods(4))->dropHistoryColumns = {"BHPData"};
    add(11, QStringLiteral("Juliet bad date"), 0, 3, monthlyPeriods(4, QStringLiteral("13/45/2019")));
    add(-2, QStringLiteral("Kilo negative id"), 0, 3, monthlyPeriods(4));
    // back() addresses Kilo, which gets neither a model nor a history table, only its well-table
    // row.
    wells.back().withModel = false;
    wells.back().withHistory = false;
    add(13, QStringLiteral("Lima metric"), 0, 3, monthlyPeriods(4, QStringLiteral("1/31/2000")))->unitFlag = 1;
    add(14, QStringLiteral("Mike too long"), 0, 40000, monthlyPeriods(4));
    return wells;
}

} // namespace corvinth::fixture
