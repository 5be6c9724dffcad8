// The Corvinth manual's example script, shipped as a file of the examples,
// adds a well to a tools database, and Corvinth's well reader takes that well
// as the chapter says.
#include "corvinth/core/globals/ColumnLayout.h"
#include "corvinth/core/wells/StartDateText.h"
#include "corvinth/core/wells/ToolsTables.h"
#include "platform/core/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace corvinth;

namespace {

// The first Python block of the manual's text.
QString pythonExample()
{
    QFile f(QStringLiteral(VARNEX_MANUAL_SOURCES "/Corvinth.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(f.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("```python\n"));
    if (start < 0)
        return {};
    const qsizetype from = start + 10;
    return text.mid(from, text.indexOf(QStringLiteral("\n```"), from) - from + 1);
}

// Runs a well script on a copy of the example tools database at `database`;
// what it printed goes to `said`.
void runOnExampleDatabase(const QString &python, const QString &script, const QString &database,
                          QByteArray *said = nullptr)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEX_EXAMPLES_DIR "/KVZ Tools Database.KVZdb"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QProcess run;
    run.start(python, {script, database});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    if (said)
        *said = run.readAllStandardOutput();
}

} // namespace

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The script the set-up puts in Examples/ is the chapter's listing, byte for
// byte (copied from the PDF, a listing loses its indentation): the file the
// repository keeps and the one the build copies beside the other examples.
TEST(WellTablesChapter, TheListingIsTheExampleFile)
{
    const QByteArray listing = pythonExample().toUtf8();
    ASSERT_TRUE(listing.contains("import sqlite3"));
    EXPECT_TRUE(listing == fileBytes(QStringLiteral(VARNEX_SOURCE_DIR "/docs/examples/add_well.py")));
    EXPECT_TRUE(listing == fileBytes(QStringLiteral(VARNEX_EXAMPLES_DIR "/add_well.py")));
}

TEST(WellTablesChapter, TheExampleScriptAddsAWellCorvinthLoads)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 to run the manual's example";
    const QString scriptPath = QStringLiteral(VARNEX_EXAMPLES_DIR "/add_well.py");
    ASSERT_TRUE(QFile::exists(scriptPath));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = QDir(dir.path()).filePath(QStringLiteral("My Wells.KVZdb"));
    QByteArray said;
    runOnExampleDatabase(python, scriptPath, database, &said);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(said.trimmed(), QByteArray("Harlow P-3 added as well 3"));

    SqliteDatabase db(database);
    ASSERT_TRUE(db.connect());
    const ToolsTables::WellListing listing = ToolsTables::listWells(db);
    ASSERT_TRUE(listing.tableRead) << listing.message.toStdString();
    ASSERT_EQ(listing.names.size(), 3);
    EXPECT_EQ(listing.names[2], QStringLiteral("Harlow P-3"));
    const QString table = listing.historyTables[2];
    EXPECT_EQ(table, QStringLiteral("Well_3"));

    const ToolsTables::ModelValues model = ToolsTables::readModel(db, table, listing.names[2]);
    ASSERT_TRUE(model.ok) << model.message.toStdString();
    EXPECT_EQ(model.unitFlag, 0);  // oilfield
    EXPECT_EQ(model.lastRow, 39);  // 40 daily periods after the start row
    EXPECT_EQ(model.wellType, 0);  // producer

    const ToolsTables::History history =
        ToolsTables::loadHistory(db, table, model.lastRow, model.wellType, listing.names[2], {});
    ASSERT_TRUE(history.ok) << history.message.toStdString();
    EXPECT_TRUE(history.notice.isEmpty()) << history.notice.toStdString();
    const auto &c = history.columns;
    EXPECT_EQ(c[ColumnLayout::Days].front(), 1);
    EXPECT_EQ(c[ColumnLayout::Days].back(), 40);
    EXPECT_EQ(c[ColumnLayout::OilProd][0], 850);
    EXPECT_EQ(c[ColumnLayout::OilProd][25], 0);
    EXPECT_EQ(c[ColumnLayout::LiquidProd][0], 910);
    EXPECT_EQ(c[ColumnLayout::BHP][0], 2300);
    EXPECT_EQ(c[ColumnLayout::BHP][39], 2460);
    EXPECT_DOUBLE_EQ(c[ColumnLayout::GOR][0], 0.7);
    EXPECT_EQ(history.prodDate, QStringLiteral("06/01/2024"));
    const StartDateText::Result start = StartDateText::parse(history.prodDate, false, false, 0);
    EXPECT_FALSE(start.outOfRange);
    EXPECT_EQ(start.year * 10000 + start.month * 100 + start.day, 20240601);
}

// Copied and changed as the chapter says, the script's first row given half a
// day and rates of its own: the script counts it as a period for row 30, and
// Corvinth loads it as the first period, half a day long, with its rates.
TEST(WellTablesChapter, AFirstRowOfHalfADayIsTheFirstPeriod)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 to run the manual's example";
    QString script = QString::fromUtf8(fileBytes(QStringLiteral(VARNEX_EXAMPLES_DIR "/add_well.py")));
    const QString startRow = QStringLiteral("rows = [(start.strftime(\"%m/%d/%Y\"), 0) + (0.0,) * 12]");
    ASSERT_TRUE(script.contains(startRow));
    script.replace(startRow, QStringLiteral("rows = [(start.strftime(\"%m/%d/%Y\"), 0.5) + (400.0,) * 12]"));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString scriptPath = QDir(dir.path()).filePath(QStringLiteral("my_well.py"));
    {
        QFile f(scriptPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
    }
    const QString database = QDir(dir.path()).filePath(QStringLiteral("My Wells.KVZdb"));
    runOnExampleDatabase(python, scriptPath, database);
    if (HasFatalFailure())
        return;

    SqliteDatabase db(database);
    ASSERT_TRUE(db.connect());
    const QString table = QStringLiteral("Well_3");
    const ToolsTables::ModelValues model = ToolsTables::readModel(db, table, QStringLiteral("Harlow P-3"));
    ASSERT_TRUE(model.ok) << model.message.toStdString();
    EXPECT_EQ(model.lastRow, 40); // 41 periods, the half day first
    const ToolsTables::History history =
        ToolsTables::loadHistory(db, table, model.lastRow, model.wellType, QStringLiteral("Harlow P-3"), {});
    ASSERT_TRUE(history.ok) << history.message.toStdString();
    const auto &c = history.columns;
    EXPECT_EQ(c[ColumnLayout::Days][0], 0.5);
    EXPECT_EQ(c[ColumnLayout::Days][1], 1.5);
    EXPECT_EQ(c[ColumnLayout::Days].back(), 40.5);
    EXPECT_EQ(c[ColumnLayout::OilProd][0], 400);
    EXPECT_EQ(c[ColumnLayout::BHP][0], 400);
    EXPECT_EQ(c[ColumnLayout::OilProd][1], 850);
}
