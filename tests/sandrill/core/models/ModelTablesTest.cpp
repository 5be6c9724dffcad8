#include "platform/core/SqliteDatabase.h"
#include "platform/core/SqliteStatement.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/models/RecordMemory.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace sandrill;
using Step = ModelTables::Step;

namespace {

class ModelTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<SqliteDatabase>(dir.filePath(QStringLiteral("tools.KVZdb")));
        ASSERT_TRUE(db->connect(true));
    }
    // The hook is process-wide. Clearing it here covers tests that stop early on a failed ASSERT
    // before their own reset.
    void TearDown() override { ModelTables::failStepForTests() = nullptr; }

    // Builds a table shaped like a model table, or one without the QMWWellName column. A null well
    // leaves the table with no rows, which the listing reports as an empty well name.
    void createTable(const QString &name, const QString &well, bool withNameColumn = true)
    {
        // Quoting makes names with quotes, spaces or semicolons a single identifier, not extra
        // SQL.
        const QString q = SqliteDatabase::quoteIdentifier(name);
        ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE ") + q
                                + (withNameColumn ? QStringLiteral(" (ID INTEGER PRIMARY KEY, QMWWellName TEXT, Model TEXT)")
                                                  : QStringLiteral(" (ID INTEGER PRIMARY KEY, Other TEXT)"))));
        if (withNameColumn && !well.isNull()) {
            SqliteStatement st = db->prepare(QStringLiteral("INSERT INTO ") + q + QStringLiteral(" (QMWWellName) VALUES (?)"));
            st.bind(1, well);
            ASSERT_TRUE(st.exec());
        }
    }

    QByteArray stored(const QString &table)
    {
        const ModelTables::ReadResult r = ModelTables::read(*db, table);
        return r.status == ModelTables::ReadStatus::Ok ? r.bytes : QByteArray("<none>");
    }
    int rows(const QString &table)
    {
        SqliteStatement st = db->prepare(QStringLiteral("SELECT count(*) FROM ") + SqliteDatabase::quoteIdentifier(table));
        // A query that yields no row gives -1.
        return st.step() ? static_cast<int>(st.columnInt64(0)) : -1;
    }

    std::int64_t pragma(const char *name)
    {
        SqliteStatement st = db->prepare(QStringLiteral("PRAGMA ") + QLatin1String(name));
        return st.step() ? st.columnInt64(0) : -1;
    }

    QTemporaryDir dir;
    std::unique_ptr<SqliteDatabase> db;
};

} // namespace

TEST(ModelTableNames, StripAndRecognise)
{
    // Space, '#', ',' and '-' each become '_'. "Well #1, A" gives "Well__1__A": " #" gives two
    // underscores, and so does ", ".
    EXPECT_EQ(ModelTables::tableName(ModelTables::LogPrefix, QStringLiteral("Well #1, A")), "JRWModel_Well__1__A");
    EXPECT_EQ(ModelTables::tableName(ModelTables::LogPrefix, QString()), "JRWModel_");
    EXPECT_EQ(ModelTables::tableName(ModelTables::PressurePrefix, QStringLiteral("A-1")), "RFTModel_A_1");
    // The prefix matches in any letter case but needs its underscore. Nothing at all after the
    // underscore still counts.
    EXPECT_TRUE(ModelTables::isModelTable(ModelTables::LogPrefix, QStringLiteral("jrwmodel_B_2")));
    EXPECT_TRUE(ModelTables::isModelTable(ModelTables::LogPrefix, QStringLiteral("JRWModel_")));
    EXPECT_FALSE(ModelTables::isModelTable(ModelTables::LogPrefix, QStringLiteral("JRWModel")));
    EXPECT_FALSE(ModelTables::isModelTable(ModelTables::LogPrefix, QStringLiteral("JRWModelX_1")));
    EXPECT_FALSE(ModelTables::isModelTable(ModelTables::LogPrefix, QStringLiteral("RFTModel_A")));
}

TEST_F(ModelTablesTest, ListsInTheDatabasesOrderWithOddNames)
{
    // Tables are created in a scrambled order so the listing is seen to follow the database's
    // order rather than sorted names. The set mixes wrong prefixes, an odd letter case,
    // SQL-looking names, a table with no rows and one lacking the well-name column.
    createTable(QStringLiteral("JRWModel_Z"), QStringLiteral("Zed"));
    createTable(QStringLiteral("RFTModel_A"), QStringLiteral("pressure"));
    createTable(QStringLiteral("JRWModel"), QStringLiteral("no"));
    createTable(QStringLiteral("jrwmodel_B_2"), QStringLiteral("Bee, 2"));
    createTable(QStringLiteral("JRWModelX_1"), QStringLiteral("no"));
    createTable(QStringLiteral("JRWModel_q\"u'ote; DROP TABLE x"), QStringLiteral("Quote"));
    createTable(QStringLiteral("JRWModel_sp ace"), QStringLiteral("Space"));
    createTable(QStringLiteral("JRWModel_empty"), QString());
    createTable(QStringLiteral("JRWModel_other"), QString(), false);
    createTable(QStringLiteral("JRWModel_A"), QStringLiteral("Ay"));

    // zeroblob gives records of known sizes, so largestRecord can be checked without real models.
    ASSERT_TRUE(db->execute(QStringLiteral("UPDATE \"JRWModel_A\" SET Model = zeroblob(1234)")));
    ASSERT_TRUE(db->execute(QStringLiteral("UPDATE \"JRWModel_Z\" SET Model = zeroblob(99)")));

    const ModelTables::Listing l = ModelTables::list(db.get(), ModelTables::LogPrefix, 1000);
    // Measured for the memory a load will want; tables without a record count 0.
    EXPECT_EQ(l.largestRecord, 1234);
    EXPECT_EQ(l.tables, (QStringList{"JRWModel_Z", "jrwmodel_B_2", "JRWModel_q\"u'ote; DROP TABLE x",
                                     "JRWModel_sp ace", "JRWModel_empty", "JRWModel_A"}));
    EXPECT_EQ(l.wellNames, (QStringList{"Zed", "Bee, 2", "Quote", "Space", "", "Ay"}));
    EXPECT_FALSE(l.truncated());
    // The listing leaves the pressure table's row in place.
    EXPECT_EQ(rows(QStringLiteral("RFTModel_A")), 1);

    // With a limit of 4, only Z, B_2, the quoted name and the spaced name are listed. found still
    // counts all 6, and largestRecord is 99 because JRWModel_A, the sixth, is not measured.
    const ModelTables::Listing some = ModelTables::list(db.get(), ModelTables::LogPrefix, 4);
    EXPECT_EQ(some.tables.size(), 4);
    EXPECT_EQ(some.found, 6);
    EXPECT_EQ(some.largestRecord, 99) << "only the listed tables are measured";
    EXPECT_TRUE(some.truncated());

    // A null database or one never connected gives an empty listing, not a failure.
    EXPECT_TRUE(ModelTables::list(nullptr, ModelTables::LogPrefix, 1000).tables.isEmpty());
    SqliteDatabase closed(dir.filePath(QStringLiteral("none.KVZdb")));
    EXPECT_TRUE(ModelTables::list(&closed, ModelTables::LogPrefix, 1000).tables.isEmpty());
}

TEST_F(ModelTablesTest, SaveReplacesTheTableAndFindsNamesThatShareIt)
{
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_A_1"), QStringLiteral("A-1"), "first").ok());
    // The second save, with a different well name, replaces the first. One row remains, holding
    // the new bytes and the new name.
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_A_1"), QStringLiteral("A 1"), "second").ok());
    EXPECT_EQ(rows(QStringLiteral("JRWModel_A_1")), 1);
    EXPECT_EQ(stored(QStringLiteral("JRWModel_A_1")), "second");
    EXPECT_EQ(ModelTables::storedWellName(*db, QStringLiteral("JRWModel_A_1")), QStringLiteral("A 1"));
    // SQLite table names ignore letter case.
    EXPECT_EQ(ModelTables::storedWellName(*db, QStringLiteral("jrwmodel_a_1")), QStringLiteral("A 1"));
    EXPECT_FALSE(ModelTables::storedWellName(*db, QStringLiteral("JRWModel_B")).has_value());
    // A successful save leaves no transaction open on the connection.
    EXPECT_FALSE(db->inTransaction());

    // Non-ASCII text is stored whole: the blob is its byte length.
    const QByteArray utf8 = QStringLiteral("Café µ 25°").toUtf8();
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_C"), QStringLiteral("Café"), utf8).ok());
    EXPECT_EQ(stored(QStringLiteral("JRWModel_C")), utf8);
    EXPECT_EQ(ModelTables::storedWellName(*db, QStringLiteral("JRWModel_C")), QStringLiteral("Café"));
}

TEST_F(ModelTablesTest, AFailingStepKeepsThePreviousModel)
{
    const QString table = QStringLiteral("JRWModel_W");
    const std::int64_t cacheSize = pragma("cache_size"), secureDelete = pragma("secure_delete");
    ASSERT_TRUE(ModelTables::save(*db, table, QStringLiteral("W"), "old model").ok());

    const struct
    {
        Step step;
        const char *message;
    } cases[] = {
        {Step::SizeCheck, "This model is too large"},
        {Step::Begin, "Error: simulated failure"},
        {Step::Create, "Error: simulated failure"},
        {Step::Insert, "Error: simulated failure"},
        {Step::OpenBlob, "Error writing to Model. Nil Error. This error normally occurs because of the characters "
                         "(@, &, etc) included in the well name. Try simplifying the well name."},
        {Step::WriteBlob, "Error writing to Model. Write Error"},
        {Step::Drop, "Error: simulated failure"},
        {Step::Rename, "Error: simulated failure"},
        {Step::Analyze, "Error: simulated failure"},
        {Step::Commit, "Error: simulated failure"},
    };
    for (const auto &c : cases) {
        // The lambda holds c by reference. That is sound because c lives for the whole iteration
        // and the hook is cleared after the loop.
        ModelTables::failStepForTests() = [&c](Step s) { return s == c.step; };
        const ModelTables::SaveResult r = ModelTables::save(*db, table, QStringLiteral("W2"), "new model");
        EXPECT_EQ(r.failed, c.step);
        // Only the start of the message is compared, since text may follow it.
        EXPECT_TRUE(ModelTables::saveFailureMessage(r).startsWith(QLatin1String(c.message)))
            << ModelTables::saveFailureMessage(r).toStdString();
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(stored(table), "old model");
        EXPECT_EQ(ModelTables::storedWellName(*db, table), QStringLiteral("W"));
        EXPECT_EQ(rows(table), 1);
        // The save's own connection settings are put back.
        EXPECT_EQ(pragma("cache_size"), cacheSize);
        EXPECT_EQ(pragma("secure_delete"), secureDelete);
    }
    ModelTables::failStepForTests() = nullptr;

    // A real database error: the table name is taken by a view, so the
    // create fails after the drop, and the drop is rolled back.
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE VIEW \"JRWModel_V\" AS SELECT 1")));
    const ModelTables::SaveResult view = ModelTables::save(*db, QStringLiteral("JRWModel_V"), QStringLiteral("V"), "x");
    EXPECT_FALSE(view.ok());
    EXPECT_TRUE(ModelTables::saveFailureMessage(view).startsWith(QLatin1String("Error: ")));
    EXPECT_EQ(stored(table), "old model");

    // Over the database's size limit: refused before anything is dropped.
    sqlite3_limit(db->handle(), SQLITE_LIMIT_LENGTH, 100);
    const ModelTables::SaveResult big = ModelTables::save(*db, table, QStringLiteral("W"), QByteArray(500, 'x'));
    EXPECT_EQ(big.failed, Step::SizeCheck);
    EXPECT_EQ(stored(table), "old model");
}

// Bytes of files this process has made dirty for the disk so far: a page
// written again before the system writes it out counts once (-1 where the
// system does not count them).
std::int64_t bytesForTheDisk()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("write_bytes:"))
            return line.mid(12).trimmed().toLongLong();
    return -1;
}

TEST_F(ModelTablesTest, ASaveWritesTheRecordOnceWhetherOrNotTheWellIsStored)
{
    // Larger than SQLite's default page cache, as a log's record is.
    constexpr int Size = 12 << 20;
    // Each record is 12 << 20 = 12,582,912 filler bytes after the 6-byte "JRW_2," prefix. A
    // different fill per save means a stale page would show up in the compare.
    auto record = [](char fill) { return QByteArray("JRW_2,") + QByteArray(Size, fill); };
    const struct
    {
        const char *what;
        QString table;
        char fill;
    } saves[] = {
        {"first save of the well", QStringLiteral("JRWModel_W"), '1'},
        {"the well again", QStringLiteral("JRWModel_W"), '2'},
        {"the well a third time", QStringLiteral("JRWModel_W"), '3'},
        {"another well", QStringLiteral("JRWModel_X"), '4'},
        {"the other well again", QStringLiteral("JRWModel_X"), '5'},
    };
    for (const auto &c : saves) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = record(c.fill);
        const std::int64_t before = bytesForTheDisk();
        ASSERT_TRUE(ModelTables::save(*db, c.table, QStringLiteral("well"), bytes).ok());
        const std::int64_t written = bytesForTheDisk() - before;
        // A counter that is missing, or one lower than the record itself, means the file system
        // does not report writes, so the test skips instead of failing.
        if (before < 0 || written < bytes.size())
            GTEST_SKIP() << "this file system does not count the bytes written to it";
        // The record's pages once, with the schema and the journal's few
        // pages: a stored table's pages are not copied to the journal.
        EXPECT_LT(written, bytes.size() + bytes.size() / 8) << written;
        EXPECT_EQ(stored(c.table), bytes);
        EXPECT_EQ(rows(c.table), 1);
    }

    // The table keeps the layout other tools read: the same statement, the
    // record a blob in row 1.
    SqliteStatement sql = db->prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'JRWModel_W'"));
    ASSERT_TRUE(sql.step());
    // This exact statement text is what other programs reading the file find in sqlite_master.
    EXPECT_EQ(sql.columnText(0), QStringLiteral("CREATE TABLE \"JRWModel_W\" (ID INTEGER NOT NULL, QMWWellName TEXT, "
                                                "Model TEXT, PRIMARY KEY(ID))"));
    SqliteStatement kind = db->prepare(QStringLiteral("SELECT ID, typeof(Model) FROM \"JRWModel_W\""));
    ASSERT_TRUE(kind.step());
    EXPECT_EQ(kind.columnInt64(0), 1);
    EXPECT_EQ(kind.columnText(1), QStringLiteral("blob"));
    // Nothing but the two wells' tables is left.
    EXPECT_EQ(ModelTables::list(db.get(), ModelTables::LogPrefix, 1000).tables,
              (QStringList{"JRWModel_W", "JRWModel_X"}));
    // A table whose name contains "Varnex", such as the "Varnex model being saved" name used
    // below, would be left over from a save.
    EXPECT_EQ(db->tableNames().filter(QStringLiteral("Varnex")), QStringList());
    // The pages a replaced record leaves free take the next one: the file
    // holds the two records and at most one more.
    const std::int64_t fileBytes = pragma("page_count") * pragma("page_size");
    // The bound is 3 × (12 MiB + 1.5 MiB) = 40.5 MiB, so the freed pages of five saves must have
    // been reused.
    EXPECT_LT(fileBytes, 3 * (Size + Size / 8)) << fileBytes;
}

TEST_F(ModelTablesTest, AStoredWellIsReplacedWhateverElseTheSchemaHolds)
{
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_W"), QStringLiteral("W"), "old").ok());
    // Another tool's view and trigger that no longer work (their table gone),
    // and a table under the name a save writes to first.
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE gone (a)")));
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE other (a)")));
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE VIEW lost AS SELECT a FROM gone")));
    ASSERT_TRUE(db->execute(
        QStringLiteral("CREATE TRIGGER lost_trigger AFTER INSERT ON other BEGIN INSERT INTO gone VALUES (1); END")));
    // Dropping gone leaves the view and the trigger pointing at a missing table, and the save must
    // still go through.
    ASSERT_TRUE(db->execute(QStringLiteral("DROP TABLE gone")));
    // A table already holds the name the save writes to first. The save must work around it and
    // leave it in place.
    ASSERT_TRUE(db->execute(QStringLiteral("CREATE TABLE \"Varnex model being saved\" (a)")));

    // Stored under another letter case: the save replaces that table.
    const ModelTables::SaveResult r = ModelTables::save(*db, QStringLiteral("jrwmodel_w"), QStringLiteral("W"), "new");
    EXPECT_TRUE(r.ok()) << ModelTables::saveFailureMessage(r).toStdString();
    EXPECT_EQ(stored(QStringLiteral("JRWModel_W")), "new");
    // Afterwards, the single listed table carries the name in the letter case this save was given.
    EXPECT_EQ(ModelTables::list(db.get(), ModelTables::LogPrefix, 1000).tables, QStringList{"jrwmodel_w"});
    EXPECT_TRUE(db->tableExists(QStringLiteral("Varnex model being saved")));
    SqliteStatement view = db->prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'lost'"));
    ASSERT_TRUE(view.step());
    EXPECT_EQ(view.columnText(0), QStringLiteral("CREATE VIEW lost AS SELECT a FROM gone"));
}

TEST_F(ModelTablesTest, ReadsFromAReadOnlyFileAndReportsAMissingBlob)
{
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_R"), QStringLiteral("R"), "record").ok());
    db->close();
    const QString path = dir.filePath(QStringLiteral("tools.KVZdb"));
    // A file the user may only read (root may write it all the same, so the
    // connection is made read-only too).
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    SqliteDatabase reopened(path);
    ASSERT_TRUE(reopened.connect(false));
    ASSERT_TRUE(reopened.execute(QStringLiteral("PRAGMA query_only = ON")));
    const ModelTables::ReadResult r = ModelTables::read(reopened, QStringLiteral("JRWModel_R"));
    EXPECT_EQ(r.status, ModelTables::ReadStatus::Ok);
    EXPECT_EQ(r.bytes, "record");
    // A missing table reports OpenFailed, not an empty Ok record.
    EXPECT_EQ(ModelTables::read(reopened, QStringLiteral("JRWModel_none")).status, ModelTables::ReadStatus::OpenFailed);
}

TEST_F(ModelTablesTest, TheKeptRecordMemoryServesTheNextRecordAndNeverShowsAnOldOne)
{
    const QByteArray longRecord = QByteArray("JRW_2,long,") + QByteArray(3 << 20, '7');
    const QByteArray shortRecord = QByteArray("JRW_2,short,") + QByteArray(1 << 20, '5');
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_L"), QStringLiteral("L"), longRecord).ok());
    ASSERT_TRUE(ModelTables::save(*db, QStringLiteral("JRWModel_S"), QStringLiteral("S"), shortRecord).ok());
    // Nothing is kept going into the first case, so that read must allocate fresh memory.
    RecordMemory::release();

    struct Case
    {
        const char *what;
        QString table;
        QByteArray expected; // empty: no record
        bool sameMemory;     // read into the memory kept before
    };
    const Case cases[] = {
        {"nothing kept", QStringLiteral("JRWModel_L"), longRecord, false},
        {"a shorter record into a longer one's memory", QStringLiteral("JRWModel_S"), shortRecord, true},
        {"no such table", QStringLiteral("JRWModel_none"), QByteArray(), true},
        {"the longer record again", QStringLiteral("JRWModel_L"), longRecord, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // take hands back the kept allocation as an empty array. Its constData is recorded to
        // check whether read writes into that same memory.
        QByteArray buffer = RecordMemory::take();
        EXPECT_TRUE(buffer.isEmpty());
        const char *kept = buffer.constData();
        ModelTables::ReadResult r = ModelTables::read(*db, c.table, std::move(buffer));
        EXPECT_EQ(r.status == ModelTables::ReadStatus::Ok, !c.expected.isEmpty());
        // Exactly the stored bytes: nothing of what the memory held before.
        EXPECT_EQ(r.bytes, c.expected);
        EXPECT_EQ(r.bytes.constData() == kept, c.sameMemory);
        RecordMemory::keep(std::move(r.bytes));
        // The long record's memory, kept after the first case, stays at least that large in every
        // later case, even when a shorter record or none was read into it.
        EXPECT_GE(RecordMemory::kept(), longRecord.size());
    }

    // A record written into the kept memory is the one written without it.
    LogModel model;
    model.unitWord = QStringLiteral("Oilfield");
    model.lasData[LASSlot::CurveCount] = 2;
    model.lasData[LASSlot::RowCount] = 3000;
    for (int j = LASSlot::DepthColumn; j <= LASSlot::NmrPermColumn; ++j)
        model.lasData[static_cast<std::size_t>(j)] = -99;
    model.names = VArray<QString>(2, QStringLiteral("N"));
    model.units = VArray<QString>(2, QStringLiteral("U"));
    model.log.reset(3000, 2);
    // Rows run 1–3000 and columns 0–2. Row 4, column 2 holds 4 × 0.25 + 2 = 3.0.
    for (std::int64_t r = 1; r <= 3000; ++r)
        for (std::int64_t k = 0; k <= 2; ++k)
            model.log(r, k) = r * 0.25 + k;
    QByteArray buffer = RecordMemory::take();
    const char *kept = buffer.constData();
    // Encoding into the taken buffer must give the same bytes as a plain encode, and must reuse
    // that memory.
    const QByteArray record = LogModelRecord::encode(model, model.names, model.units, model.log, std::move(buffer));
    EXPECT_EQ(record, LogModelRecord::encode(model));
    EXPECT_EQ(record.constData(), kept);

    // Bytes shared with another holder are not kept: writing into them would
    // change what that holder reads.
    const QByteArray holder = record;
    QByteArray shared = holder;
    // The release first means kept() can only be 0 if keep refused the shared bytes.
    RecordMemory::release();
    RecordMemory::keep(std::move(shared));
    EXPECT_EQ(RecordMemory::kept(), 0);
    EXPECT_EQ(holder, record);
}
