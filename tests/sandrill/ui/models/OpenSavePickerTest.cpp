// The save picker stays open while the engineer goes on working: what its
// save stores is what the toolbar's Save Model would store at that moment.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include <functional>
#include <map>

namespace {

class OpenSavePicker : public LogModelsTest
{
protected:
    // Log A analysed with Rw 0.045 and stored as Ridgeback-12; then Save
    // Model again, the picker left open.
    void storeAThenOpenThePicker()
    {
        importLog(300, false);
        type(main->TextRW1, QStringLiteral("0.045"));
        type(main->TextWellName, QStringLiteral("Ridgeback-12"));
        saveAsNew();
        ASSERT_EQ(ui->messages(), QStringList{Saved});
        ASSERT_EQ(storedName("JRWModel_Ridgeback_12"), QStringLiteral("Ridgeback-12"));
        press("SaveModel");
        ASSERT_TRUE(picker() && picker()->isVisible());
        ASSERT_EQ(newEntryRow().toStdString(), "Empty << Ridgeback-12");
        ui->clearRecords();
    }
    int newEntry() { return picker()->PropList1->rowCount() - 1; }
    QString newEntryRow() { return picker()->PropList1->cell(newEntry(), 2); }
    static std::string entry(const QString &well) { return "Empty << " + well.toStdString(); }

    // Every stored model's bytes by table.
    std::map<QString, QByteArray> storedModels()
    {
        std::map<QString, QByteArray> models;
        auto &db = *Global_dBase.VarnexHBQdb;
        for (const QString &table : ModelTables::list(&db, ModelTables::LogPrefix, 100).tables)
            models[table] = ModelTables::read(db, table).bytes;
        return models;
    }
    QStringList storedFields(const QString &table)
    {
        return QString::fromUtf8(ModelTables::read(*Global_dBase.VarnexHBQdb, table).bytes).split(QLatin1Char(','));
    }

    // Log B (well Bravo-B, 40 rows from 7000) read under Load Log Data, its
    // curves typed, handed over with Continue; then Rw 0.045.
    void handOverB()
    {
        press("LAS_Analysis");
        const QString path = writeLas(dir.filePath("b.las"), 40, false, 7000);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray las = f.readAll();
        f.close();
        las.replace("MODEL WELL", "Bravo-B");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(las);
        f.close();
        ui->queueOpenFile(path);
        import->ImportLASButton->press();
        typeCurveColumns();
        import->ContinueButton->press();
        type(main->TextRW1, QStringLiteral("0.045"));
    }
};

} // namespace

TEST_F(OpenSavePicker, TheNewEntryIsTheWellTheFormShowsNow)
{
    const struct
    {
        const char *what;
        std::function<void()> step;
        QString well, table, top;
    } cases[] = {
        {"a second log handed over", [this] { handOverB(); }, "Bravo-B", "JRWModel_Bravo_B", "7000"},
        {"the Well Name retyped", [this] { type(main->TextWellName, QStringLiteral("Charlie-7")); }, "Charlie-7",
         "JRWModel_Charlie_7", "5000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        storeAThenOpenThePicker();
        const QByteArray a = ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_Ridgeback_12").bytes;

        c.step();
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        ASSERT_TRUE(picker()->isVisible());
        EXPECT_EQ(newEntryRow().toStdString(), entry(c.well));
        // Ticked, then the name changes again: the tick stays, the row follows.
        picker()->PropList1->setCellCheck(newEntry(), 1, true);
        type(main->TextWellName, c.well + QStringLiteral(" x"));
        EXPECT_EQ(newEntryRow().toStdString(), entry(c.well + QStringLiteral(" x")));
        type(main->TextWellName, c.well);
        confirm({});

        EXPECT_EQ(ui->messages().join('|').toStdString(), Saved.toStdString());
        EXPECT_EQ(main->TextWellName->text().toStdString(), c.well.toStdString());
        EXPECT_EQ(storedName(c.table).toStdString(), c.well.toStdString());
        const QStringList fields = storedFields(c.table);
        EXPECT_EQ(fields.value(2).toStdString(), c.well.toStdString());
        EXPECT_EQ(fields.value(42).toStdString(), c.top.toStdString()) << "the whole zone's top";
        EXPECT_EQ(fields.value(44).toStdString(), "0.045") << "the whole zone's Rw";
        // A's model stays as it was stored.
        EXPECT_TRUE(ModelTables::read(*Global_dBase.VarnexHBQdb, "JRWModel_Ridgeback_12").bytes == a);
        EXPECT_EQ(storedName("JRWModel_Ridgeback_12").toStdString(), "Ridgeback-12");
    }
}

TEST_F(OpenSavePicker, AnRwTheAnalysisCannotRunWithIsNotSavedFromTheToolbarOrTheOpenList)
{
    // Typed after a run with 0.045: an Rw edit of 0 or below stores nothing
    // and runs nothing, so the analysis shown is still 0.045's; a model of
    // the form would hold an Rw whose load stops with an empty field.
    for (const char *rw : {"", "0", "-0.045"}) {
        SCOPED_TRACE(rw);
        restart();
        ui = ScriptedInteraction::installNew();
        storeAThenOpenThePicker();
        type(main->TextWellName, QStringLiteral("Delta-2"));
        const auto before = storedModels();

        type(main->TextRW1, QString::fromLatin1(rw));
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        confirm({newEntry()});
        EXPECT_EQ(ui->messages().join('|').toStdString(), "No data to save");
        EXPECT_FALSE(picker()->isVisible());
        EXPECT_TRUE(storedModels() == before);
        EXPECT_EQ(main->TextRW1->text().toStdString(), rw);
        EXPECT_EQ(main->TextWellName->text().toStdString(), "Delta-2");

        ui->clearRecords();
        press("SaveModel");
        EXPECT_EQ(ui->messages().join('|').toStdString(), "No data to save");
        EXPECT_FALSE(picker()->isVisible());
        EXPECT_TRUE(storedModels() == before);
    }
}
