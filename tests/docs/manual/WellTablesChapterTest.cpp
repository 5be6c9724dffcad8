// The Corvinth manual's example script adds a well to a tools database, and
// Corvinth's well reader takes that well as the chapter says.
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

} // namespace

TEST(WellTablesChapter, TheExampleScriptAddsAWellCorvinthLoads)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "no python3 to run the manual's example";
    const QString script = pythonExample();
    ASSERT_TRUE(script.contains(QStringLiteral("import sqlite3")));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = QDir(dir.path()).filePath(QStringLiteral("My Wells.KVZdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VARNEX_EXAMPLES_DIR "/KVZ Tools Database.KVZdb"), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    const QString scriptPath = QDir(dir.path()).filePath(QStringLiteral("add_well.py"));
    {
        QFile f(scriptPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
    }
    QProcess run;
    run.start(python, {scriptPath, database});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(run.readAllStandardOutput().trimmed(), QByteArray("Harlow P-3 added as well 3"));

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
    EXPECT_EQ(model.lastRow, 39);  // 40 daily periods
    EXPECT_EQ(model.wellType, 0);  // producer

    const ToolsTables::History history =
        ToolsTables::loadHistory(db, table, model.lastRow, model.wellType, listing.names[2], {});
    ASSERT_TRUE(history.ok) << history.message.toStdString();
    const auto &c = history.columns;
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
