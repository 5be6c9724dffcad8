// Every file export of a log or of its analysis, in each state the engineer
// can reach where no analysis has computed a row: one sentence, no save
// dialog, and the earlier file of the name kept. Where rows exist the files
// are written as before.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include "tests/support/UnreplaceableFile.h"

#include "sandrill/core/export/ExportRows.h"

#include <functional>

namespace {

class ExportsWithoutRows : public LogModelsTest
{
protected:
    // Load Log Data, a log read, Cancel: imported, not handed over.
    void importWithoutContinue()
    {
        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("other.las"), 40, false, 7000));
        import->ImportLASButton->press();
        import->CancelButton->press();
    }
    void analyse()
    {
        importLog(300, false);
        main->RunPreJRWButton->press();
        main->PlotJRWButton->press();
    }
    void chooseWell()
    {
        Windows::ref<PreJRWPlotWindow>()->ShowInterval->select(0);
        Windows::ref<JRWPlotWindow>()->ShowInterval->select(0);
    }
};

struct Export
{
    const char *name;
    ExportRows::Kind kind;
    std::function<void()> press;
};

std::vector<Export> exports()
{
    return {
        {"results CSV", ExportRows::Kind::Analysis,
         [] { Windows::ref<JRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"results LAS", ExportRows::Kind::Analysis,
         [] { Windows::ref<JRWPlotWindow>()->SaveDatatoLASButton->press(); }},
        {"pre-analysis CSV", ExportRows::Kind::Analysis,
         [] { Windows::ref<PreJRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"log data CSV", ExportRows::Kind::LogData,
         [] { Windows::ref<LASImportWindow>()->SaveDatatoCSVButton->press(); }},
    };
}

} // namespace

TEST_F(ExportsWithoutRows, EveryExportSaysThereAreNoRowsAndKeepsTheEarlierFile)
{
    // Stored now, with no log loaded.
    main->TextWellName->setText("No log");
    saveAsNew();
    importLog(300, false);
    main->TextWellName->setText("With log");
    saveAsNew();

    const QString noAnalysedRows = QStringLiteral(
        "No analysis has computed any rows to export: import a log under Load Log Data, assign its curves and "
        "press Continue, or load a model saved with its log.");
    const QString noLog =
        QStringLiteral("There is no log data to export: import a log with LAS Data Import or Excel Data Import first.");

    struct Case
    {
        const char *state;
        std::function<void()> reach;
        bool analysedRows; // the analysis exports write
        bool logRows;      // the log data export writes
    };
    const Case cases[] = {
        {"no log", [] {}, false, false},
        {"Clear Data after an analysis", [&] { analyse(); clearData(); }, false, false},
        {"Clear Data after an analysis, Well chosen", [&] { analyse(); clearData(); chooseWell(); }, false, false},
        {"a model stored without a log over an analysed log", [&] { analyse(); pickAndLoad("No log"); }, false,
         false},
        {"a model stored without a log, Well chosen", [&] { analyse(); pickAndLoad("No log"); chooseWell(); },
         false, false},
        {"a log imported, not continued", [&] { importWithoutContinue(); }, false, true},
        {"a log imported over an analysed one, not continued", [&] { analyse(); importWithoutContinue(); }, false,
         true},
        {"a log imported, not continued, Well chosen", [&] { analyse(); importWithoutContinue(); chooseWell(); },
         false, true},
        // Rows exist: the files are written.
        {"an analysed log", [&] { analyse(); }, true, true},
        {"a model loaded with its log", [&] { pickAndLoad("With log"); }, true, true},
        {"Clear Data, then a model loaded with its log", [&] { analyse(); clearData(); pickAndLoad("With log"); },
         true, true},
    };
    for (const Case &c : cases) {
        for (const Export &e : exports()) {
            SCOPED_TRACE(std::string(c.state) + ", " + e.name);
            restart();
            ui = ScriptedInteraction::installNew();
            c.reach();
            ui = ScriptedInteraction::installNew();
            const QString earlier = dir.filePath("earlier.csv");
            {
                QFile f(earlier);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("earlier");
            }
            ui->queueSaveFile(earlier);
            e.press();
            const bool writes = e.kind == ExportRows::Kind::Analysis ? c.analysedRows : c.logRows;
            if (writes) {
                EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
                EXPECT_EQ(ui->saveRequests().size(), 1);
                EXPECT_NE(fileBytes(earlier), "earlier");
            } else {
                const QString said = e.kind == ExportRows::Kind::Analysis ? noAnalysedRows : noLog;
                EXPECT_EQ(ui->messages(), QStringList{said});
                // No file name is asked for.
                EXPECT_TRUE(ui->saveRequests().isEmpty());
                EXPECT_EQ(fileBytes(earlier), "earlier");
            }
            QFile::remove(earlier);
        }
    }
}
