// Sandrill's main jobs on the example files the build writes, through the
// windows as an engineer runs them: each log imported (with the notice of its
// missing cells), its curves assigned, Continue and the analysis; the
// pressure workbook read into the pressure-gradient window.
#include "tests/sandrill/support/PlotWindowTestBase.h"

#include "platform/core/NumberText.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/LASSlot.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/SqliteStatement.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace sandrill;

namespace {

QString example(const char *name) { return QStringLiteral(VARNEX_EXAMPLES_DIR "/") + QString::fromUtf8(name); }

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A shown number: the whole text is one finite number.
bool isNumber(const QString &text, double *value = nullptr)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    std::size_t used = 0;
    const double v = NumberText::val(bytes.constData(), std::size_t(bytes.size()), used);
    if (value)
        *value = v;
    return !bytes.isEmpty() && used == std::size_t(bytes.size()) && std::isfinite(v);
}

struct LogCase
{
    const char *file;
    bool workbook;
    const char *well;
    double firstDepth, lastDepth;
    std::int64_t rows;
    // What the notice names: each column with missing cells and how many.
    std::vector<std::pair<const char *, int>> missing;
    int rowsMissingAtTheBottom; // density and neutron read -999.25 there
    double hydrocarbonFeet;     // of the sands that hold oil or gas
};

class SandrillExamples : public PlotWindowTestBase
{
protected:
    // Imports the log as the engineer does, assigns its curves in the order
    // the examples write them (depth, GR, SP, DT, ILD, RHOB, NPHI), types the
    // water resistivity the LAS header gives and the clean and shale readings
    // of GR and SP seen on the log, and presses Continue.
    void runLog(const LogCase &c)
    {
        LASImportWindow *import = Windows::ref<LASImportWindow>();
        VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
        import->show();
        ui->queueOpenFile(example(c.file));
        if (c.workbook)
            import->ImportExcelButton->press();
        else
            import->ImportLASButton->press();

        // The log: its well, depths and curves as written.
        auto &las = GlobalData_LAS;
        ASSERT_EQ(las.LASData(LASSlot::CurveCount), 6);
        ASSERT_EQ(las.LASData(LASSlot::RowCount), c.rows);
        EXPECT_EQ(import->WellName->text(), QString::fromLatin1(c.well));
        EXPECT_EQ(las.LASLogData(1, 0), c.firstDepth);
        EXPECT_EQ(las.LASLogData(c.rows, 0), c.lastDepth);
        const QStringList curves = {"GR", "SP", "DT", "ILD", "RHOB", "NPHI"};
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(las.LogName(k), curves[k - 1]);
        std::int64_t bottomMissing = 0;
        for (std::int64_t r = 1; r <= c.rows; ++r)
            if (las.LASLogData(r, 6) == -999.25 && las.LASLogData(r, 5) == -999.25)
                ++bottomMissing;
        EXPECT_EQ(bottomMissing, c.rowsMissingAtTheBottom);

        // One notice, naming each column with cells that hold no number (a
        // workbook import first reminds the engineer which sheet it reads).
        ASSERT_EQ(ui->messages().size(), c.workbook ? 2 : 1) << ui->messages().join('|').toStdString();
        const QString notice = ui->messages().back();
        for (const auto &[column, count] : c.missing)
            EXPECT_TRUE(notice.contains(QStringLiteral("(%1): %2 value(s)").arg(QLatin1String(column)).arg(count)))
                << notice.toStdString();
        for (const char *clean : {"(GR)", "(SP)"})
            EXPECT_FALSE(notice.contains(QLatin1String(clean))) << notice.toStdString();

        ui->clearRecords();
        main->TextRW1->setText(QStringLiteral("0.045"));
        main->TextGRClean->setText(QStringLiteral("25"));
        main->TextGRShale->setText(QStringLiteral("110"));
        main->TextSPClean->setText(QStringLiteral("-75"));
        main->TextSPShale->setText(QStringLiteral("-14"));
        const std::pair<VTextField *, const char *> fields[] = {
            {import->TextDepth, "0"}, {import->TextGR, "1"},   {import->TextSP, "2"},  {import->TextSon, "3"},
            {import->TextRt, "4"},    {import->TextDens, "5"}, {import->TextNeut, "6"}};
        for (const auto &[field, text] : fields)
            field->setText(QString::fromLatin1(text));
        import->ContinueButton->press();
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        EXPECT_EQ(failures, 0);
        EXPECT_TRUE(main->isVisible());
        LogPlotWindow *plot = Windows::existing<LogPlotWindow>();
        ASSERT_TRUE(plot && plot->isVisible());

        // The whole log's results: numbers, and the sands that hold oil or gas are the pay.
        PropertyList2 *grid = main->RunLogResultsListbox;
        for (int row = 0; row < LogAnalysisEngine::ResultRowCount; ++row) {
            if (LogAnalysisEngine::rowDecimals(row) < 0)
                continue; // a word, not a number
            SCOPED_TRACE(LogAnalysisEngine::rowLabel(row).toStdString());
            EXPECT_TRUE(isNumber(grid->cell(row, 1))) << grid->cell(row, 1).toStdString();
        }
        double pay = 0, sw = 0;
        ASSERT_TRUE(isNumber(grid->cell(0, 1), &pay));
        ASSERT_TRUE(isNumber(grid->cell(3, 1), &sw));
        EXPECT_GT(pay, 0.85 * c.hydrocarbonFeet);
        EXPECT_LT(pay, 1.15 * c.hydrocarbonFeet);
        EXPECT_LT(sw, 0.4);
        EXPECT_EQ(grid->cell(LogAnalysisEngine::GasIndicator, 1), QStringLiteral("Yes"));
    }
};

} // namespace

TEST_F(SandrillExamples, LasLogImportedAndAnalysed)
{
    const QByteArray before = digest(example("Ridgeback-12.las"));
    runLog({"Ridgeback-12.las", false, "Ridgeback-12", 5000, 6500, 3001, {{"DT", 3}, {"ILD", 2}}, 19, 232});
    EXPECT_EQ(digest(example("Ridgeback-12.las")), before);
}

// The example tools database, where the set-up puts it for a first run, takes
// Sandrill's model beside the well histories Corvinth reads.
TEST_F(SandrillExamples, ModelSavedIntoTheExampleToolsDatabase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString tools = QDir(dir.path()).filePath(QStringLiteral("KVZ Tools Database.KVZdb"));
    ASSERT_TRUE(QFile::copy(example("KVZ Tools Database.KVZdb"), tools));
    GlobalData_Main.VX_Directory = dir.path();
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(tools); // as start-up names it, not connected
    runLog({"Ridgeback-12.las", false, "Ridgeback-12", 5000, 6500, 3001, {{"DT", 3}, {"ILD", 2}}, 19, 232});
    if (HasFatalFailure())
        return;

    ui->clearRecords();
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->MainToolbar->press(QStringLiteral("SaveModel"));
    EXPECT_TRUE(ui->openRequests().isEmpty()); // the database of the working folder, no dialog
    ChooseWells *picker = Windows::existing<ChooseWells>();
    ASSERT_TRUE(picker);
    picker->PropList1->setCellCheck(picker->PropList1->rowCount() - 1, 1, true); // a new model
    picker->ContinueExport->press();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral(
                                  "Model successfully saved to the Varnex Tools Database: KVZ Tools Database.KVZdb")});
    EXPECT_EQ(failures, 0);

    SqliteDatabase &db = *Global_dBase.VarnexHBQdb;
    const ModelTables::Listing models = ModelTables::list(&db, ModelTables::LogPrefix, 100);
    EXPECT_EQ(models.wellNames, QStringList{QStringLiteral("Ridgeback-12")});
    for (const char *table : {"HBQWellNameData", "ModelWell_1", "Well_1", "ModelWell_2", "Well_2"})
        EXPECT_TRUE(db.tableExists(QString::fromLatin1(table))) << table;
    SqliteStatement wells = db.prepare(QStringLiteral("SELECT WellName FROM HBQWellNameData ORDER BY rowid"));
    QStringList names;
    while (wells.step())
        names << wells.columnText(0);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Harlow P-1"), QStringLiteral("Harlow O-2")}));
    wells = SqliteStatement();
    Global_dBase.VarnexHBQdb.reset();
}

TEST_F(SandrillExamples, WorkbookLogImportedAndAnalysed)
{
    const QByteArray before = digest(example("Ridgeback-14.xlsx"));
    runLog({"Ridgeback-14.xlsx", true, "Ridgeback-14", 5040, 6290, 2501,
            {{"ILD", 2}, {"RHOB", 1}, {"NPHI", 1}}, 0, 159});
    EXPECT_EQ(digest(example("Ridgeback-14.xlsx")), before);
}

TEST_F(SandrillExamples, PressureWorkbookReadIntoThePressureWindow)
{
    const QString file = example("Ridgeback-12 pressures.xlsx");
    const QByteArray before = digest(file);
    ImportWindow *w = Windows::ref<ImportWindow>();
    ui->queueOpenFile(file);
    w->OpenExcel->press();
    ASSERT_TRUE(w->ExcelBox->isEnabled()) << ui->messages().join('|').toStdString();
    w->TextColumn->setText(QStringLiteral("A"));
    w->TextColumn1->setText(QStringLiteral("B"));
    w->TextRowStart->setText(QStringLiteral("5"));
    w->ReadButton->press();
    // 22 points from row 5; the empty row after them ends the data.
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("End of data at row 23")});
    auto &rft = GlobalData_RFT;
    ASSERT_EQ(rft.PresDataPoints, 21);
    EXPECT_EQ(w->DataListbox->rowCount(), 22);
    EXPECT_EQ(rft.DepthData(0), 5478);
    EXPECT_EQ(rft.DepthData(21), 6105);
    // Pressure rises with depth through the gas, oil and water legs, faster in each.
    const auto gradient = [&](int from, int to) {
        return (rft.PressData(to) - rft.PressData(from)) / (rft.DepthData(to) - rft.DepthData(from));
    };
    EXPECT_NEAR(gradient(0, 6), 0.085, 0.02);   // gas
    EXPECT_NEAR(gradient(7, 13), 0.32, 0.02);   // oil
    EXPECT_NEAR(gradient(14, 21), 0.457, 0.02); // water, as salty as the log's formation water

    VXRFT_MDT *plot = Windows::ref<VXRFT_MDT>();
    w->ExitButton->press();
    EXPECT_TRUE(plot->isVisible());
    EXPECT_EQ(Windows::ref<PressureInputWindow>()->PropList->rowCount(), 23); // heading + 22
    ASSERT_EQ(plot->mGraph->TraceCount(), 1);
    EXPECT_EQ(plot->mGraph->Trace(0)->x.size(), 22);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(digest(file), before);
}
