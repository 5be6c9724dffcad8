/*
 * Tests SqliteDatabase and SqliteStatement against real files created in a temporary directory
 * owned by each test's fixture, so no test sees another's database. The tests cover opening with
 * and without creation, refusing a file that is not a database, quoting identifiers and binding
 * values so outside text stays data, transactions, incremental blob reads and writes, and setting
 * a page size only while a database holds nothing. Statements come from db.prepare, take
 * positional binds from 1, and are read with step and the column getters.
 */
#include "platform/core/SqliteDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Each test gets a fresh QTemporaryDir; file() only joins a name onto its path and creates
// nothing.
class SqliteDatabaseTest : public ::testing::Test
{
protected:
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};
} // namespace

TEST_F(SqliteDatabaseTest, OpenWithoutCreateMakesNoFileAndCloseNeverCreatesOne)
{
    const QString path = file("KVZ Tools Database.KVZdb");
    SqliteDatabase db(path);
    EXPECT_FALSE(db.isConnected());
    // The file does not exist yet and the false argument forbids creating it, so connecting fails
    // and leaves an error message.
    EXPECT_FALSE(db.connect(false));
    EXPECT_TRUE(db.hasError());
    EXPECT_FALSE(db.errorMessage().isEmpty());
    db.close();
    {
        SqliteDatabase unused(path); // destroyed without connecting
    }
    // Neither closing an unconnected database nor destroying one may create the file.
    EXPECT_FALSE(QFile::exists(path));

    EXPECT_TRUE(db.connect(true));
    EXPECT_TRUE(db.isConnected());
    EXPECT_TRUE(QFile::exists(path));
    db.close();
    // Once connect(true) has made the file, connecting without creation succeeds; close leaves the
    // file on disk.
    EXPECT_TRUE(db.connect(false)); // now it exists
}

TEST_F(SqliteDatabaseTest, FileThatIsNotADatabaseIsRefusedByTheProbe)
{
    const QString path = file("notes.KVZdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is given contents because an empty file counts as new (see the page size test), so
    // the refusal here comes from what the file holds.
    f.write(QByteArray("this is plain text, not a database file at all........................................"));
    f.close();
    SqliteDatabase db(path);
    EXPECT_FALSE(db.connect(false));
    EXPECT_FALSE(db.isConnected());
    EXPECT_TRUE(db.errorMessage().contains("not a database")) << db.errorMessage().toStdString();
}

TEST_F(SqliteDatabaseTest, QuotedIdentifiersAndBoundValuesKeepOutsideTextOutOfTheSql)
{
    // Double quotes wrap the name and each inner quote is doubled, so a"b becomes "a""b".
    EXPECT_EQ(SqliteDatabase::quoteIdentifier("JRWModel_A1"), "\"JRWModel_A1\"");
    EXPECT_EQ(SqliteDatabase::quoteIdentifier("a\"b"), "\"a\"\"b\"");

    SqliteDatabase db(file("t.KVZdb"));
    ASSERT_TRUE(db.connect(true));
    const QString odd = "JRWModel_x\"; DROP TABLE keep; --";
    ASSERT_TRUE(db.execute("CREATE TABLE keep (v TEXT)"));
    ASSERT_TRUE(db.execute("CREATE TABLE " + SqliteDatabase::quoteIdentifier(odd)
                           + " (ID INTEGER PRIMARY KEY, QMWWellName TEXT, Model TEXT, N REAL)"));
    EXPECT_TRUE(db.tableExists(odd));
    EXPECT_TRUE(db.tableNames().contains("keep"));

    SqliteStatement ins = db.prepare("INSERT INTO " + SqliteDatabase::quoteIdentifier(odd)
                                     + " (QMWWellName, Model, N) VALUES (?, ?, ?)");
    ASSERT_TRUE(ins.isValid());
    const QString name = "O'Brien 1'); DROP TABLE keep; --";
    EXPECT_TRUE(ins.bind(1, name));
    EXPECT_TRUE(ins.bind(2, QString::fromUtf8("JRW_2,µs/ft,∆T")));
    // The read at 594 compares exactly, so a REAL column must give back the same double that was
    // bound.
    EXPECT_TRUE(ins.bind(3, 0.1 + 0.2));
    EXPECT_TRUE(ins.exec());
    // The first row of a table whose INTEGER PRIMARY KEY starts empty gets rowid 1.
    EXPECT_EQ(db.lastInsertRowId(), 1);

    SqliteStatement sel = db.prepare("SELECT QMWWellName, Model, N FROM " + SqliteDatabase::quoteIdentifier(odd)
                                     + " WHERE QMWWellName = ?");
    sel.bind(1, name);
    ASSERT_TRUE(sel.step());
    EXPECT_EQ(sel.columnText(0), name);
    EXPECT_EQ(sel.columnText(1), QString::fromUtf8("JRW_2,µs/ft,∆T"));
    EXPECT_EQ(sel.columnDouble(2), 0.1 + 0.2);
    // A false step with no statement error means the rows are used up, not that reading failed.
    EXPECT_FALSE(sel.step());
    EXPECT_FALSE(sel.hasError());
    EXPECT_TRUE(db.tableExists("keep"));

    // A statement that does not compile reports the database's message.
    SqliteStatement bad = db.prepare("SELEC nonsense");
    // A statement that fails to compile is invalid, and its error is reported through the
    // database.
    EXPECT_FALSE(bad.isValid());
    EXPECT_TRUE(db.hasError());
    EXPECT_TRUE(db.errorMessage().contains("syntax error"));
    EXPECT_FALSE(db.execute("INSERT INTO missing VALUES (1)"));
    EXPECT_TRUE(db.errorMessage().contains("no such table"));
}

TEST_F(SqliteDatabaseTest, RollbackKeepsThePreviousContents)
{
    SqliteDatabase db(file("t.KVZdb"));
    ASSERT_TRUE(db.connect(true));
    ASSERT_TRUE(db.execute("CREATE TABLE m (ID INTEGER PRIMARY KEY, Model TEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO m (Model) VALUES ('old')"));
    // A commit with no open transaction succeeds and sets no error.
    EXPECT_TRUE(db.commit()); // no transaction open: nothing to do, no error
    EXPECT_FALSE(db.hasError());

    ASSERT_TRUE(db.begin());
    EXPECT_TRUE(db.inTransaction());
    ASSERT_TRUE(db.execute("DROP TABLE m"));
    ASSERT_TRUE(db.execute("CREATE TABLE m (ID INTEGER PRIMARY KEY, Model TEXT)"));
    ASSERT_TRUE(db.execute("INSERT INTO m (Model) VALUES ('new')"));
    // The rollback undoes the DROP and CREATE as well as the INSERT, so the old row is read back
    // afterwards.
    ASSERT_TRUE(db.rollback());
    EXPECT_FALSE(db.inTransaction());

    {
        SqliteStatement st = db.prepare("SELECT Model FROM m");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnText(0), "old");
    }

    ASSERT_TRUE(db.begin());
    ASSERT_TRUE(db.execute("UPDATE m SET Model = 'committed'"));
    ASSERT_TRUE(db.commit());
    db.close();
    // Reopening proves the committed update reached the file and was not only visible on the old
    // connection.
    ASSERT_TRUE(db.connect());
    {
        SqliteStatement again = db.prepare("SELECT Model FROM m");
        ASSERT_TRUE(again.step());
        EXPECT_EQ(again.columnText(0), "committed");
    }
    EXPECT_TRUE(db.execute("PRAGMA wal_checkpoint;")) << db.errorMessage().toStdString();
}

TEST_F(SqliteDatabaseTest, IncrementalBlobReadAndWrite)
{
    SqliteDatabase db(file("t.KVZdb"));
    ASSERT_TRUE(db.connect(true));
    const QString table = "JRWModel_Well 7";
    ASSERT_TRUE(db.execute("CREATE TABLE " + SqliteDatabase::quoteIdentifier(table)
                           + " (ID INTEGER PRIMARY KEY, QMWWellName TEXT, Model TEXT)"));
    SqliteStatement ins = db.prepare("INSERT INTO " + SqliteDatabase::quoteIdentifier(table)
                                     + " (QMWWellName, Model) VALUES (?, ?)");
    ins.bind(1, QString("Well 7"));
    // The blob is reserved at 4 bytes, the size of the first text written; the later texts are
    // larger, smaller and empty, so writeBlob must handle any size.
    ins.bindZeroBlob(2, 4);
    ASSERT_TRUE(ins.exec());
    const std::int64_t row = db.lastInsertRowId();

    // Same size, larger, smaller and empty contents.
    const QByteArray texts[] = {"abcd", QByteArray("JRW_2,") + QByteArray(100000, 'x'), "JRW_2,1", ""};
    for (const QByteArray &text : texts) {
        ASSERT_TRUE(db.writeBlob(table, "Model", row, text)) << db.errorMessage().toStdString();
        const auto back = db.readBlob(table, "Model", row);
        ASSERT_TRUE(back.has_value()) << db.errorMessage().toStdString();
        EXPECT_EQ(*back, text);
    }

    // Row 99 does not exist, so the read gives no value and sets an error; the write and a missing
    // table fail the same way.
    EXPECT_FALSE(db.readBlob(table, "Model", 99).has_value());
    EXPECT_TRUE(db.hasError());
    EXPECT_FALSE(db.writeBlob(table, "Model", 99, "x"));
    EXPECT_FALSE(db.readBlob("nope", "Model", row).has_value());
}

namespace {
std::int64_t pageSizeOf(const QString &path)
{
    SqliteDatabase db(path);
    if (!db.connect(false))
        return -1;
    SqliteStatement st = db.prepare("PRAGMA page_size");
    return st.step() ? st.columnInt64(0) : -1;
}
} // namespace

TEST_F(SqliteDatabaseTest, APageSizeIsGivenOnlyToADatabaseThatHoldsNothing)
{
    // A new file: the size stays with it through a later connection that
    // makes the first table.
    const QString fresh = file("new.KVZdb");
    {
        SqliteDatabase db(fresh);
        ASSERT_TRUE(db.connect(true));
        // The size is applied to the new file and kept when a later connection creates the first
        // table.
        EXPECT_TRUE(db.setPageSizeIfEmpty(16384)) << db.errorMessage().toStdString();
    }
    {
        SqliteDatabase db(fresh);
        ASSERT_TRUE(db.connect(false));
        ASSERT_TRUE(db.execute("CREATE TABLE m (ID INTEGER PRIMARY KEY, Model TEXT)"));
    }
    EXPECT_EQ(pageSizeOf(fresh), 16384);
    // Two pages of 16384 bytes: the schema page and the root page of table m.
    EXPECT_EQ(QFileInfo(fresh).size(), 2 * 16384);

    // An empty file counts as new.
    const QString empty = file("empty.KVZdb");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    {
        SqliteDatabase db(empty);
        ASSERT_TRUE(db.connect(false));
        // A zero-byte file exists, so connecting without creation succeeds, and it takes the new
        // page size.
        EXPECT_TRUE(db.setPageSizeIfEmpty(65536));
    }
    EXPECT_EQ(pageSizeOf(empty), 65536);

    // A database with contents keeps its pages and its contents.
    const QString existing = file("old.KVZdb");
    {
        SqliteDatabase db(existing);
        ASSERT_TRUE(db.connect(true));
        ASSERT_TRUE(db.execute("PRAGMA page_size = 4096"));
        ASSERT_TRUE(db.execute("CREATE TABLE m (ID INTEGER PRIMARY KEY, Model TEXT)"));
        ASSERT_TRUE(db.execute("INSERT INTO m (Model) VALUES ('kept')"));
    }
    {
        SqliteDatabase db(existing);
        ASSERT_TRUE(db.connect(false));
        // With contents present, the call succeeds without error but changes nothing: the page
        // size stays 4096 and the row stays.
        EXPECT_TRUE(db.setPageSizeIfEmpty(16384));
        EXPECT_FALSE(db.hasError());
        SqliteStatement st = db.prepare("SELECT Model FROM m");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnText(0), "kept");
    }
    EXPECT_EQ(pageSizeOf(existing), 4096);

    SqliteDatabase closed(file("closed.KVZdb"));
    // On a database that was never connected, the call fails and records an error.
    EXPECT_FALSE(closed.setPageSizeIfEmpty(16384));
    EXPECT_TRUE(closed.hasError());
}
