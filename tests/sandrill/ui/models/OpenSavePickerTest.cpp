// The save picker stays open while the engineer goes on working: what its
// save stores is what the toolbar's Save Model would store at that moment.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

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

    // Every stored model's bytes by table.
    std::map<QString, QByteArray> storedModels()
    {
        std::map<QString, QByteArray> models;
        auto &db = *Global_dBase.VarnexHBQdb;
        for (const QString &table : ModelTables::list(&db, ModelTables::LogPrefix, 100).tables)
            models[table] = ModelTables::read(db, table).bytes;
        return models;
    }
};

} // namespace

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
