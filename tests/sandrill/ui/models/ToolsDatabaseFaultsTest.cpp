/*
 * Tests how the tools database reports another program holding it, a file that cannot serve as the
 * database, and a read-only disk. Each test checks the message shown, that the model record stays
 * as it was and that the database in use stays in use. The fixture shortens the busy wait so that
 * a held database is given up on quickly. A test locks the database with BEGIN EXCLUSIVE through a
 * second SqliteDatabase connection, or installs a DiskFaultVfs for as long as the fault should
 * last. lockWaitsGivenUp is a running count, so a test reads it before and after a press and
 * compares the difference.
 */
#include "tests/sandrill/support/DiskFaultVfs.h"
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

class ToolsDatabaseFaultsTest : public LogModelsTest
{
protected:
    void SetUp() override
    {
        LogModelsTest::SetUp();
        // A held database is given up on after this long, not the program's 5 s.
        SqliteDatabase::setBusyTimeoutMs(200);
    }
    void TearDown() override
    {
        SqliteDatabase::setBusyTimeoutMs(SqliteDatabase::BusyTimeoutMs);
        LogModelsTest::TearDown();
    }
    // InUse names this file, so the fixture database must keep this name.
    QString databasePath() const { return dir.filePath(QStringLiteral("KVZ Tools Database.KVZdb")); }
    int pickerRowOf(const QString &well)
    {
        // Starts at row 1, so row 0 never matches; column 2 holds the well name, and -1 means W is
        // not listed.
        for (int r = 1; r < picker()->PropList1->rowCount(); ++r)
            if (picker()->PropList1->cell(r, 2) == well)
                return r;
        return -1;
    }
    bool pickerShown() { return picker() && picker()->isVisible(); }
    // Well W saved as a new model, then a field edited: what a later save
    // would replace. Returns the record stored.
    QByteArray storeWellWThenEdit()
    {
        importLog(20, false);
        main->TextWellName->setText("W");
        saveAsNew();
        // Read before the edit below: the tests compare the stored record with this to prove that
        // no failed save replaced it.
        const QByteArray stored = ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_W").bytes;
        // Makes the form differ from the stored model, so LA_GR0 == 33 later shows that nothing
        // was loaded over the form.
        main->TextGRClean->setText("33");
        return stored;
    }
    QString junkFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        // A failed open is only recorded as a test failure; the path is returned either way.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x': a file that exists but is not an SQLite database.
        f.write(QByteArray(4096, 'x'));
        return path;
    }
    void changeDatabase(const QString &path)
    {
        // The answer is queued before the click because the button asks for a file, and an empty
        // queue would give no answer.
        ui->queueOpenOrCreateFile(path);
        main->ChangedbButton->click();
    }
    // Joins the messages with '|' so they can be printed after a failed assertion.
    std::string said() const { return ui->messages().join('|').toStdString(); }

    const QString InUse = QStringLiteral("The Varnex Tools Database KVZ Tools Database.KVZdb is in use by another "
                                         "program. Try again once that program has finished with it. Nothing has "
                                         "been changed.");
    const QString NotSavedInUse = QStringLiteral("The tools database is in use by another program: the model was not "
                                                 "saved. Try again once that program has finished with it.");
};

TEST_F(ToolsDatabaseFaultsTest, ADatabaseAnotherProgramHoldsIsSaidToBeInUseAfterOneWait)
{
    const QByteArray stored = storeWellWThenEdit();
    ASSERT_FALSE(stored.isEmpty());

    // A second connection whose exclusive transaction makes every other connection wait until the
    // busy timeout ends.
    SqliteDatabase holder(databasePath());
    ASSERT_TRUE(holder.connect(false));
    ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN EXCLUSIVE")));

    // Save Model and Load Model: said at once, no file asked for.
    for (const char *item : {"SaveModel", "LoadModel"}) {
        SCOPED_TRACE(item);
        // Hidden so that pickerShown below reflects this press only.
        if (picker())
            picker()->hide();
        ui->clearRecords();
        const int waits = SqliteDatabase::lockWaitsGivenUp();
        press(item);
        // A difference of exactly 1 means the press waited once and gave up, rather than retrying
        // or never waiting.
        EXPECT_EQ(SqliteDatabase::lockWaitsGivenUp() - waits, 1);
        EXPECT_EQ(ui->messages(), QStringList{InUse});
        EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
        EXPECT_FALSE(pickerShown());
        EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), databasePath());
        EXPECT_EQ(Global_dBase.changedb, 0);
    }

    // The model list open when the other program takes the database: its
    // save and load say so after one wait.
    for (const char *item : {"SaveModel", "LoadModel"}) {
        SCOPED_TRACE(item);
        // Releases the lock so the press can list the models; the lock is taken again only once
        // the picker is open.
        holder.rollback();
        ui->clearRecords();
        press(item);
        ASSERT_TRUE(pickerShown()) << said();
        ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN EXCLUSIVE")));
        const int waits = SqliteDatabase::lockWaitsGivenUp();
        confirm({pickerRowOf(QStringLiteral("W"))});
        EXPECT_EQ(SqliteDatabase::lockWaitsGivenUp() - waits, 1);
        const QString expected = std::string(item) == "SaveModel"
                                     ? NotSavedInUse
                                     : QStringLiteral("Error loading model\n\nThe tools database is in use by another "
                                                      "program: nothing was loaded. Try again once that program has "
                                                      "finished with it.");
        EXPECT_EQ(ui->messages(), QStringList{expected});
        EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
        if (picker())
            picker()->hide();
    }
    EXPECT_EQ(va().LA_GR0, 33); // nothing was loaded over the form

    // Released first, otherwise this read would itself wait on the lock.
    holder.rollback();
    EXPECT_EQ(ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_W").bytes, stored);
}

TEST_F(ToolsDatabaseFaultsTest, AFailedChangeOfDatabaseKeepsTheOneBeforeInUseAndNamed)
{
    // Sets a known database, so each failed change must leave First.KVZdb named and in use.
    changeDatabase(dir.filePath(QStringLiteral("First.KVZdb")));
    ASSERT_EQ(main->sCoordinates5->text(), QStringLiteral("First.KVZdb"));
    const QString first = Global_dBase.VarnexHBQdb->path();

    const QString existingEmpty = dir.filePath(QStringLiteral("empty.KVZdb"));
    {
        // A zero-length file that already exists, used in the full-disk case that must leave it in
        // place.
        QFile f(existingEmpty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString other = dir.filePath(QStringLiteral("Other.KVZdb"));
    {
        // Scoped so that this creating connection closes before the holder opens the same file.
        SqliteDatabase db(other);
        ASSERT_TRUE(db.connect(true));
    }
    SqliteDatabase holder(other);
    ASSERT_TRUE(holder.connect(false));
    ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN EXCLUSIVE")));

    const struct
    {
        QString chosen;
        bool fullDisk;
        QString error;
        QString why;
    } cases[] = {
        {junkFile(QStringLiteral("junk.KVZdb")), false, QStringLiteral("file is not a database"),
         QStringLiteral("junk.KVZdb is not a tools database, or it is damaged.")},
        {other, false, QStringLiteral("database is locked"),
         QStringLiteral("Other.KVZdb is in use by another program. Try again once that program has finished with it.")},
        // A full disk: the file the attempt made goes again, one that was there stays.
        {dir.filePath(QStringLiteral("new2.KVZdb")), true, QStringLiteral("database or disk is full"),
         QStringLiteral("The disk is full: new2.KVZdb was not made. Free some space and try again.")},
        {existingEmpty, true, QStringLiteral("database or disk is full"),
         QStringLiteral("The disk is full. Free some space and try again.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Taken before the attempt: a failed change must neither leave a file it made nor remove
        // one that was there.
        const bool existed = QFileInfo::exists(c.chosen);
        // The journal belongs to the holder's open transaction and must survive the failed
        // attempt.
        const bool journal = QFileInfo::exists(c.chosen + QStringLiteral("-journal")); // the holder's
        ui->clearRecords();
        {
            // Held in an optional so the fault exists only in full-disk cases and ends before the
            // checks that read the disk.
            std::optional<DiskFaultVfs> disk;
            if (c.fullDisk)
                disk.emplace(DiskFaultVfs::Fault::Full);
            changeDatabase(c.chosen);
        }
        EXPECT_EQ(ui->messages(),
                  QStringList{QStringLiteral("The Varnex Tools Database could not be opened. ERROR: ") + c.error
                              + QStringLiteral("\n\n") + c.why
                              + QStringLiteral(" Nothing has changed: First.KVZdb stays in use.")});
        EXPECT_EQ(QFileInfo::exists(c.chosen), existed);
        EXPECT_EQ(QFileInfo::exists(c.chosen + QStringLiteral("-journal")), journal);
        EXPECT_EQ(main->sCoordinates5->text(), QStringLiteral("First.KVZdb"));
        EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), first);
        EXPECT_EQ(Global_dBase.changedb, 0);

        // The next load uses the database before, asking for nothing.
        ui->clearRecords();
        press("LoadModel");
        EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("There are no Jorwick Models in the First.KVZdb database.")});
    }
    // The full-disk attempt on the empty file wrote nothing into it.
    EXPECT_EQ(QFileInfo(existingEmpty).size(), 0);
}

TEST_F(ToolsDatabaseFaultsTest, AReadOnlyDatabaseServesLoadsAndASaveSaysItWasNotSaved)
{
    const QByteArray stored = storeWellWThenEdit();
    ASSERT_FALSE(stored.isEmpty());

    // The program started again on a disk it may not write.
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(databasePath());
    // Lives until the end of the test, so the load and the save below both run on the read-only
    // disk.
    DiskFaultVfs readOnly(DiskFaultVfs::Fault::ReadOnly);
    ui->clearRecords();
    pickAndLoad(QStringLiteral("W"));
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty()) << said();
    // Not 33, so the stored model replaced the edited form.
    EXPECT_NE(va().LA_GR0, 33); // the stored model came back

    main->TextGRClean->setText("44");
    press("SaveModel");
    ASSERT_TRUE(pickerShown()) << said();
    confirm({pickerRowOf(QStringLiteral("W"))});
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Error: attempt to write a readonly database\n\nThe tools database is "
                                         "read-only: the model was not saved. Models can still be loaded from it.")});
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    // The failed save left the record as storeWellWThenEdit first stored it.
    EXPECT_EQ(ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_W").bytes, stored);
}

} // namespace
