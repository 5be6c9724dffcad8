// The example files are computed, not kept: every run of their program must
// write the same bytes, or the manuals' pictures and walk-throughs would
// describe files a fresh clone does not get.
#include "platform/core/SqliteDatabase.h"
#include "platform/core/SqliteStatement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

const QStringList Files = {"KVZ Tools Database.KVZdb", "Ridgeback-12 pressures.xlsx", "Ridgeback-12.las",
                           "Ridgeback-14.xlsx"};

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExampleFiles, EveryRunWritesTheBuildsFilesAndNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = QDir(dir.path()).filePath(QStringLiteral("examples"));
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        // The second run writes over the first's files.
        QProcess make;
        make.start(QStringLiteral(VARNEX_MAKE_EXAMPLES), {out});
        ASSERT_TRUE(make.waitForFinished(60000));
        ASSERT_EQ(make.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name), Files);
        for (const QString &name : Files) {
            const QByteArray made = bytes(QDir(out).filePath(name));
            EXPECT_FALSE(made.isEmpty()) << name.toStdString();
            EXPECT_TRUE(made == bytes(QStringLiteral(VARNEX_EXAMPLES_DIR "/") + name)) << name.toStdString();
        }
    }
}

TEST(ExampleFiles, AFolderThatCannotBeMadeFailsTheRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = QDir(dir.path()).filePath(QStringLiteral("file"));
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QProcess make;
    make.start(QStringLiteral(VARNEX_MAKE_EXAMPLES), {QDir(blocker).filePath(QStringLiteral("examples"))});
    ASSERT_TRUE(make.waitForFinished(60000));
    EXPECT_NE(make.exitCode(), 0);
}

// The example tools database is a newcomer's first database: it has the pages
// every database the project makes has, for the same fast model loads.
TEST(ExampleFiles, TheToolsDatabaseHasThePagesOfEveryDatabaseTheProjectMakes)
{
    SqliteDatabase db(QStringLiteral(VARNEX_EXAMPLES_DIR "/KVZ Tools Database.KVZdb"));
    ASSERT_TRUE(db.connect(false)) << db.errorMessage().toStdString();
    SqliteStatement pageSize = db.prepare(QStringLiteral("PRAGMA page_size"));
    ASSERT_TRUE(pageSize.step());
    EXPECT_EQ(pageSize.columnInt64(0), SqliteDatabase::NewPageSize);
}

// Head pressures are gauge readings: no well's tubing or casing gauge reads
// below atmospheric pressure on any day.
TEST(ExampleFiles, NoHeadPressureOfTheExampleWellsReadsBelowAtmospheric)
{
    SqliteDatabase db(QStringLiteral(VARNEX_EXAMPLES_DIR "/KVZ Tools Database.KVZdb"));
    ASSERT_TRUE(db.connect(false)) << db.errorMessage().toStdString();
    for (const char *table : {"Well_1", "Well_2"}) {
        SCOPED_TRACE(table);
        SqliteStatement low = db.prepare(QStringLiteral("SELECT COUNT(*), MIN(THPData), MIN(CHPData) FROM %1")
                                             .arg(SqliteDatabase::quoteIdentifier(QString::fromLatin1(table))));
        ASSERT_TRUE(low.step());
        EXPECT_GT(low.columnInt64(0), 500);
        EXPECT_GE(low.columnDouble(1), 0);
        EXPECT_GE(low.columnDouble(2), 0);
    }
}
