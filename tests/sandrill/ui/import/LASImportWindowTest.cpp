/*
 * Drives the log import window end to end under gtest. Each test resets the global log state and
 * installs a scripted interaction that answers file dialogs from a queue and records every
 * message. It then runs LAS and workbook imports, Clear, Cancel and Continue, and checks the
 * shared globals, the main analysis window, the plot windows and the exported files.
 * ImportWindowTest supplies helpers that queue a path before calling an import slot, and outputsOf
 * gathers every product of one import so two sources can be compared byte for byte. SecondLogTest
 * runs a two-log sequence in both orders under a handler that turns any reported failure into a
 * test failure.
 */
#include "platform/core/FailureGuard.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/SheetBook.h"
#include "tests/support/UnreplaceableFile.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/export/LogCsvWriter.h"
#include "sandrill/core/export/ResultsCsvWriter.h"
#include "sandrill/core/export/ResultsLasWriter.h"
#include "sandrill/core/export/ResultsRecompute.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/WrongFormat.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/import/LogTableModel.h"
#include "sandrill/core/models/RecordMemory.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace sandrill;

namespace {

// Builds a fixture path by joining string literals, so VARNEX_TEST_DATA_DIR must expand to a
// string literal at compile time.
QString fixture(const char *name)
{
    return QStringLiteral(VARNEX_TEST_DATA_DIR "/import/") + QLatin1String(name);
}

// Everything an import may change, to show that a refused source changed nothing.
struct Snapshot
{
    // The log matrix and settings vector as they stand when take runs; a refused import must leave
    // both equal to these.
    VArray2D<double> data;
    VArray<double> settings;
    VArray<QString> names, units;
    // Compared with exact double equality, so any change to the oilfield/metric flag shows up.
    double metric = 0;
    QString wellLabel, mainWell, top2;
    // Only the table model's dimensions are kept, not its cells; a refused import that changed
    // cell text with the same shape would still compare equal.
    int tableRows = 0, tableColumns = 0;

    // Reads the global LAS arrays and conversion flag, the import window's well label, the main
    // window's well name and TextTop2, and the table model's shape, all at one moment.
    static Snapshot take(LASImportWindow *w)
    {
        Snapshot s;
        s.data = GlobalData_LAS.LASLogData;
        s.settings = GlobalData_LAS.LASData;
        s.names = GlobalData_LAS.LogName;
        s.units = GlobalData_LAS.LogUnits;
        s.metric = GlobalData_Conv.Oilfield_Metric_Flag;
        s.wellLabel = w->WellName->text();
        s.mainWell = Windows::ref<VXLogAnalysis>()->TextWellName->text();
        s.top2 = Windows::ref<VXLogAnalysis>()->TextTop2->text();
        s.tableRows = w->tableModel()->rowCount();
        s.tableColumns = w->tableModel()->columnCount();
        return s;
    }
    // Compares every field. There is no operator!=, so callers use EXPECT_TRUE on == rather than
    // EXPECT_EQ/EXPECT_NE.
    bool operator==(const Snapshot &o) const
    {
        return data == o.data && settings == o.settings && names == o.names && units == o.units && metric == o.metric
            && wellLabel == o.wellLabel && mainWell == o.mainWell && top2 == o.top2 && tableRows == o.tableRows
            && tableColumns == o.tableColumns;
    }
};

// Everything an imported log leads to: the notice, the table, the log plot
// tracks (x values bit for bit, gaps as NaN), the table's CSV file and the
// analysis written as the results CSV and LAS files.
struct ImportOutputs
{
    // Messages recorded between the import and Continue, so the notice about non-numbers is
    // included.
    QStringList messages;
    // Table cells flattened row by row: cell (r, c) sits at r * columns + c, so in a 12 x 6 table
    // row 1, column 1 is entry 7.
    QStringList table;
    // Raw bit patterns of every plotted x value, with a 0 entry after each trace, so NaN gaps
    // compare equal as bits where NaN == NaN would fail.
    std::vector<std::uint64_t> tracks;
    QByteArray logCsv, resultsCsv, resultsLas;
};

class ImportWindowTest : public ::testing::Test
{
protected:
    // Resets the globals before taking the window pointers, so each test starts with no log loaded
    // and the windows see the reset state.
    void SetUp() override
    {
        GlobalData::resetAll();
        // The scripted service answers file dialogs from its queue; with nothing queued, a dialog
        // counts as cancelled, as RefusedOrCancelledSourcesChangeNothing relies on.
        ui = ScriptedInteraction::installNew();
        window = Windows::ref<LASImportWindow>();
        main = Windows::ref<VXLogAnalysis>();
    }
    void TearDown() override
    {
        // Windows are closed before the interaction is removed, so nothing closing can reach a
        // service that is already gone.
        Windows::closeAll();
        Interaction::install(nullptr);
    }

    // Queues the fixture for the open dialog, then runs the import slot, which takes the queued
    // path.
    bool importLas(const char *name)
    {
        ui->queueOpenFile(fixture(name));
        window->ImportLAS();
        // True when a curve count is stored. A refused import leaves the globals as they were, so
        // after an earlier successful import this still returns true even if the new file was
        // refused.
        return GlobalData_LAS.LASData(LASSlot::CurveCount) > 0;
    }
    // Returns nothing; callers judge the outcome from the recorded messages or from the globals.
    void importWorkbook(const char *name)
    {
        ui->queueOpenFile(fixture(name));
        window->ImportExcel();
    }
    // Sets the fields in list order. Setting a field's text fires its handlers
    // (NeutronMatrixFollowsTheChoiceShown shows the neutron box reacting to setText), so order can
    // matter.
    void assign(std::initializer_list<std::pair<VTextField *, const char *>> fields)
    {
        for (const auto &[field, text] : fields)
            field->setText(QString::fromLatin1(text));
    }
    // Runs `import` on a log of depth, GR, RHOB, NPHI, DT and Rt (in that
    // order), Continue with every curve assigned, and the exports.
    ImportOutputs outputsOf(const std::function<void()> &import)
    {
        // Collects the observable products of one import, taken at each stage before the next step
        // can change them.
        ImportOutputs o;
        // Cleared first so the messages compared later come only from this import.
        ui->clearRecords();
        // Continue hides the window (ContinueHandsTheLogToTheMainWindow checks this), so it is
        // shown again before each import, as a user would have it.
        window->show();
        import();
        // Taken before Continue, so the check after Continue can prove Continue added no message
        // of its own.
        o.messages = ui->messages();
        const LogTableModel *table = window->tableModel();
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                o.table << table->data(table->index(r, c)).toString();
        // Columns 0 to 5 match the log layout named above: depth 0, GR 1, RHOB 2, NPHI 3, DT 4, Rt
        // 5.
        assign({{window->TextDepth, "0"}, {window->TextGR, "1"}, {window->TextDens, "2"}, {window->TextNeut, "3"},
                {window->TextSon, "4"}, {window->TextRt, "5"}});
        window->ContinueButton->press();
        // Continue must leave the message list exactly as the import left it.
        EXPECT_EQ(ui->messages(), o.messages) << "Continue said something";
        // Tracks are collected only when Continue has opened a log plot window; otherwise tracks
        // stays empty.
        if (LogPlotWindow *plot = Windows::existing<LogPlotWindow>()) {
            for (Figure *f : {plot->Figure_Data, plot->Figure_Data1, plot->Figure_Data2, plot->Figure_Data3})
                for (const auto &g : f->Graphs())
                    for (const auto &t : g->Traces()) {
                        // bit_cast keeps NaN gaps comparable between the two sources, since vector
                        // equality on doubles would treat every NaN as unequal.
                        for (double x : t->x)
                            o.tracks.push_back(std::bit_cast<std::uint64_t>(x));
                        // A zero bit pattern, which is +0.0, marks where one trace ends and the
                        // next begins.
                        o.tracks.push_back(0); // between traces
                    }
        }
        // The table's CSV bytes under the well name shared by both sources, so the name cannot
        // make two runs differ.
        o.logCsv = LogCsvWriter::bytes(QStringLiteral("GAPS #3"));
        ResultsRows rows;
        // The recompute must report nothing, so the results written below come from a finished
        // analysis.
        EXPECT_TRUE(ResultsRecompute::run(rows).isEmpty());
        // Rows are 1-based over the global log (LASLogData(1, 0) is the first depth), so first is
        // 1 and last is the loaded row count.
        rows.log = &GlobalData_LAS.LASLogData;
        rows.first = 1;
        rows.last = LoadedLog::rowCount();
        o.resultsCsv = ResultsCsvWriter::bytes(rows, QStringLiteral("GAPS #3"));
        // The LAS writer gets a depth unit "F", the same well name as the CSV, and two empty
        // values.
        o.resultsLas = ResultsLasWriter::bytes(rows, {QStringLiteral("F"), QStringLiteral("GAPS #3"), {}, {}});
        return o;
    }
    ImportOutputs lasOutputs(const QString &path)
    {
        // The lambda captures path by reference; this is sound because outputsOf calls it before
        // returning.
        return outputsOf([&] {
            ui->queueOpenFile(path);
            window->ImportLAS();
        });
    }
    ImportOutputs workbookOutputs(const QString &path)
    {
        return outputsOf([&] {
            ui->queueOpenFile(path);
            window->ImportExcel();
        });
    }

    // Points at the service installed in SetUp; the Interaction owns it. A test that installs its
    // own service must repoint this, as LogPlotWindowShowsTheNewLogBeforeTheNoticeComes does.
    ScriptedInteraction *ui = nullptr;
    LASImportWindow *window = nullptr;
    VXLogAnalysis *main = nullptr;
};

} // namespace

TEST_F(ImportWindowTest, OpensWithLettersAndDesignedControls)
{
    // The title starts with two spaces, and the check includes them.
    EXPECT_EQ(window->windowTitle(), "  Log Data Input");
    // ColNum maps 1 to "A" and 26 to "Z"; 0 gives an empty string.
    EXPECT_EQ(GlobalData_LAS.ColNum(1), "A");
    EXPECT_EQ(GlobalData_LAS.ColNum(26), "Z");
    EXPECT_EQ(GlobalData_LAS.ColNum(0), "");
    // "-99" is the value an assignment field holds when no curve is assigned to it.
    EXPECT_EQ(window->TextDepth->text(), "-99");
    EXPECT_FALSE(window->SaveDatatoCSVButton->isVisible());
    EXPECT_FALSE(window->NeutronBox->isVisible());
    EXPECT_EQ(window->NeutMatrixButton->selectedIndex(), 0);
    // The table's header is hidden until a log is loaded.
    EXPECT_TRUE(window->Listbox_Data->horizontalHeader()->isHidden());
}

TEST_F(ImportWindowTest, ButtonCaptionsShowWholeInsideTheirFrames)
{
    // Every push button, the export button too (shown after an import), at its
    // designed size: the caption keeps clear of the frame the style draws.
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    // A lower bound, so added buttons still pass while a button lost from the window fails the
    // test.
    ASSERT_GE(buttons.size(), 7);
    for (QPushButton *b : buttons) {
        // Builds the option a push button's own paint would use, at the button's designed rect, so
        // the style reports the contents area it would really draw into.
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.rect = b->rect();
        opt.text = b->text();
        const QRect inside = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        // The caption's width plus a 4-pixel margin must fit inside the contents rect: a caption
        // 80 pixels wide needs a contents width of at least 84.
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 4, inside.width())
            << b->text().toStdString() << " in " << b->width();
    }
}

TEST_F(ImportWindowTest, LasImportReplacesTheLogAndFillsTheTable)
{
    // Interval 2 fields are filled before the import so its reset shows: afterwards Top2 reads "0"
    // and Bot2 and RW2 are empty.
    main->TextTop2->setText("4800");
    main->TextBot2->setText("5000");
    main->TextRW2->setText("0.05");
    ASSERT_TRUE(importLas("well_metric.las"));
    EXPECT_EQ(ui->openRequests().size(), 1);
    // The open dialog's filter must offer LAS files.
    EXPECT_TRUE(ui->openRequests().front().filter.contains("*.las"));

    const auto &las = GlobalData_LAS;
    EXPECT_EQ(las.LASData(LASSlot::MetricDepth), 1);
    // Five curves besides depth: the table then has six columns, numbered 0 to 5 in its headers.
    EXPECT_EQ(las.LASData(LASSlot::CurveCount), 5);
    EXPECT_EQ(las.LASData(LASSlot::FirstDepth), 1500);
    EXPECT_EQ(las.LASData(LASSlot::LastDepth), 1503);
    EXPECT_EQ(las.LASData(LASSlot::RowCount), 4);
    EXPECT_EQ(las.LASData(LASSlot::ColumnsInUse), 0);
    // Row index 1 is the first data row and column 0 is depth, so this is the first depth, 1500.
    EXPECT_EQ(las.LASLogData(1, 0), 1500);
    // The missing-value marker -999.25 is stored as read, not replaced.
    EXPECT_EQ(las.LASLogData(2, 3), -999.25);
    EXPECT_EQ(las.LogUnits(5), "ohmm");
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
    // The RW array's upper bound after the import.
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_RW.ubound(), 6);

    // The well name reaches both the import window and the main window.
    EXPECT_EQ(window->WellName->text(), "B #1-A");
    EXPECT_EQ(main->TextWellName->text(), "B #1-A");
    EXPECT_EQ(main->TextFieldName->text(), "NORTH FIELD");
    EXPECT_EQ(main->TextLocation->text(), "12-34-56");
    EXPECT_EQ(main->TextTop2->text(), "0");
    EXPECT_EQ(main->TextBot2->text(), "");
    EXPECT_EQ(main->TextRW2->text(), "");
    EXPECT_TRUE(window->SaveDatatoCSVButton->isVisible());

    PropertyList2 *grid = main->RunLogResultsListbox;
    // The results grid is rebuilt with 14 rows, from "Net Pay" down to "GIIP".
    ASSERT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(grid->cell(0, 0), "Net Pay");
    EXPECT_EQ(grid->cell(13, 0), "GIIP");
    EXPECT_EQ(PropertyList2::rowKind(*grid, 5), 1);

    LogTableModel *model = window->tableModel();
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 6);
    // Headings take the form "index: NAME (UNIT)".
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "0: DEPTH (M)");
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "2: DT (US/M)");
    EXPECT_EQ(model->data(model->index(3, 0)).toString(), "1503");
    EXPECT_FALSE(window->Listbox_Data->horizontalHeader()->isHidden());
    // Section 3's width after a load; while nothing is loaded the header is hidden instead.
    EXPECT_EQ(window->Listbox_Data->horizontalHeader()->sectionSize(3), 120);
}

TEST_F(ImportWindowTest, RefusedOrCancelledSourcesChangeNothing)
{
    ASSERT_TRUE(importLas("well_metric.las"));
    // A user edit made after the import. A successful import would reset Top2 to "0", so the
    // snapshot proves the refused sources did not reset it.
    main->TextTop2->setText("1501");
    const Snapshot before = Snapshot::take(window);

    // Nothing is queued, so the dialog is cancelled, and a cancelled dialog reports nothing.
    window->ImportLAS(); // cancelled dialog
    EXPECT_TRUE(ui->messages().isEmpty());

    ui->queueOpenFile(fixture("broken.las"));
    window->ImportLAS();
    // One message per refused source; the count grows by exactly one each time.
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().last().startsWith("Not a valid LAS data file\nLine 10:"))
        << ui->messages().last().toStdString();

    // A depth column of text would read as depth 0 on every row.
    ui->queueOpenFile(fixture("text_depth.las"));
    window->ImportLAS();
    ASSERT_EQ(ui->messages().size(), 2);
    EXPECT_EQ(ui->messages().last(), "Not a valid LAS data file\nLine 11: the depth \"TOP\" is not a number.");

    // The message count is not checked here, since a workbook import may first ask for the
    // workbook to be open.
    importWorkbook("log_one_row.xlsx");
    EXPECT_TRUE(ui->messages().last().startsWith("Not a valid Excel log sheet\n"));

    // A depth cell that is no number would put a row at depth 0.
    QTemporaryDir dir;
    // Sheet layout as the reader takes it: row 1 the marker, row 2 the well name, rows 3 and 4
    // names and units, data from row 5. "N/A" is the sixth entry of the list, so it sits in cell
    // A6.
    const QString textDepth = dir.filePath("text_depth.xlsx");
    ASSERT_TRUE(writeCellsBook(textDepth, {{"LogData"}, {"W"}, {"DEPT", "GR"}, {"FT", "API"}, {"6000.5", "1"},
                                           {"N/A", "2"}, {"6001.5", "3"}}));
    ui->queueOpenFile(textDepth);
    window->ImportExcel();
    EXPECT_EQ(ui->messages().last(), "Not a valid Excel log sheet\nCell A6: the depth \"N/A\" is not a number.");

    QFile legacy(dir.filePath("old.xls"));
    ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
    // Eight fixed header bytes followed by 600 zero bytes form the legacy workbook; the only check
    // is that the refusal names ".xls".
    legacy.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'));
    legacy.close();
    ui->queueOpenFile(legacy.fileName());
    window->ImportExcel();
    EXPECT_TRUE(ui->messages().last().contains(".xls"));

    importWorkbook("log_wrong_marker.xlsx");
    // A workbook with the wrong marker opens the WrongFormat window instead of a message.
    EXPECT_TRUE(Windows::exists<WrongFormat>());

    // After every refused or cancelled source, all the state an import may change is as it was.
    EXPECT_TRUE(Snapshot::take(window) == before);
    // isHidden tests the button's own flag; isVisible would be false here only because the notice
    // hid the whole window.
    EXPECT_FALSE(window->SaveDatatoCSVButton->isHidden()); // the notice hid the window itself
}

TEST_F(ImportWindowTest, WorkbookImportAndTheUnitSwitchBothWays)
{
    importWorkbook("log_basic.xlsx");
    ASSERT_GE(ui->messages().size(), 1);
    // The first message asks the user to have the workbook open; any later ones come from the
    // import itself.
    EXPECT_EQ(ui->messages().front(),
              "Make sure the Excel file with the log data is open and the relevant spreadsheet is active.");
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::CurveCount), 3);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::MetricDepth), 1); // "m"
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
    EXPECT_EQ(GlobalData_LAS.LogName(0), "DEPT");
    // Row 1 holds depth 1000, so rows are stored in increasing depth.
    EXPECT_EQ(GlobalData_LAS.LASLogData(1, 0), 1000); // stored in increasing depth
    EXPECT_EQ(GlobalData_LAS.LASLogData(4, 2), 2450);
    EXPECT_EQ(window->WellName->text(), "B #1-A");
    EXPECT_EQ(main->TextWellName->text(), "B #1-A");

    // A feet LAS file switches the global flag back to oilfield (0).
    ASSERT_TRUE(importLas("well_feet.las"));
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 0);
    EXPECT_EQ(GlobalData_LAS.LogUnits(0), "F");

    importWorkbook("log_empty_well.xlsx"); // "MTR": metric switch, LASData(LASSlot::MetricDepth) 0
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::RowCount), 3);
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
    // With a depth unit of "MTR" the global flag becomes metric, yet the MetricDepth slot stays 0,
    // so the two settings are decided separately.
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::MetricDepth), 0);
    EXPECT_EQ(window->WellName->text(), "");
}

TEST_F(ImportWindowTest, NeutronMatrixFollowsTheChoiceShown)
{
    // Before any log is loaded even a valid-looking column shows no neutron box.
    window->TextNeut->setText("4");
    EXPECT_FALSE(window->NeutronBox->isVisible()); // no log: column 4 names no curve
    ASSERT_TRUE(importLas("well_metric.las"));
    // Depth column 0, the unassigned -99, text, column 6 beyond the last curve (5), and a fraction
    // all name no neutron curve, so the box stays hidden.
    for (const char *text : {"0", "-99", "abc", "6", "2.5"}) {
        window->TextNeut->setText(text);
        EXPECT_FALSE(window->NeutronBox->isVisible()) << text;
    }
    // Column 4 is NPHI in well_metric.las, so the box appears, and later values never hide it
    // again.
    window->TextNeut->setText("4");
    EXPECT_TRUE(window->NeutronBox->isVisible());
    window->TextNeut->setText("-99");
    EXPECT_TRUE(window->NeutronBox->isVisible()); // never hidden again

    // Choosing a matrix writes the NeutronMatrix slot at once. The next check shows the choice
    // survives a new import and Clear Data, and selecting 0 writes 0.
    window->NeutMatrixButton->select(1);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::NeutronMatrix), 1);
    ASSERT_TRUE(importLas("well_feet.las"));
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::NeutronMatrix), 1);
    window->ClearButton->press();
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::NeutronMatrix), 1);
    window->NeutMatrixButton->select(0);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::NeutronMatrix), 0);
}

TEST_F(ImportWindowTest, ClearDataEmptiesTheLogAndResetsSetIntervals)
{
    ASSERT_TRUE(importLas("well_metric.las"));
    assign({{window->TextDepth, "0"}, {window->TextGR, "1"}, {window->TextSWext, "3"}});
    // LA_Top is offset by one: index 3 holds interval 2, which is set at 4800. Index 4, interval
    // 3, holds 0 and so counts as unset.
    GlobalData_VX_LogAnalysis.LA_Top(3) = 4800; // interval 2 is set
    main->TextTop3->setText("4800");
    main->TextBot3->setText("5000");
    GlobalData_VX_LogAnalysis.LA_Top(4) = 0; // interval 3 is not
    main->TextTop4->setText("0");
    main->TextBot4->setText("5000");

    window->ClearButton->press();
    EXPECT_EQ(window->tableModel()->rowCount(), 0);
    // Clear empties the rows but keeps the columns of the last import, and hides the header.
    EXPECT_EQ(window->tableModel()->columnCount(), 6); // layout of the last import
    EXPECT_TRUE(window->Listbox_Data->horizontalHeader()->isHidden());
    // Every assigned field returns to "-99".
    for (VTextField *f : {window->TextDepth, window->TextGR, window->TextSWext})
        EXPECT_EQ(f->text(), "-99");
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::CurveCount), 0);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::RowCount), 0);
    // The curve names shrink to an upper bound of 0, and the log matrix to a single row.
    EXPECT_EQ(GlobalData_LAS.LogName.ubound(), 0);
    EXPECT_EQ(GlobalData_LAS.LASLogData.rows(), 1);
    EXPECT_EQ(GlobalData_LAS.ClearData, 1);
    // Only the set interval 2 is reset (Top3 "0", Bot3 empty); interval 3's Bot4 keeps "5000".
    EXPECT_EQ(main->TextTop3->text(), "0");
    EXPECT_EQ(main->TextBot3->text(), "");
    EXPECT_EQ(main->TextBot4->text(), "5000");
    // Clear keeps the well label and the export button.
    EXPECT_EQ(window->WellName->text(), "B #1-A");
    EXPECT_TRUE(window->SaveDatatoCSVButton->isVisible());

    // Continue with nothing loaded and no depth: nothing at all.
    window->ContinueButton->press();
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(ImportWindowTest, TheMemoryKeptForTheNextRecordGoesWithTheLogItServed)
{
    // A save or load keeps its record's memory for the next record of the
    // loaded log: an import that replaces that log, and Clear Data, let it
    // go; a cancelled dialog and Continue keep it.
    ASSERT_TRUE(importLas("well_metric.las"));
    // One step of the sequence: what names it in failures, step runs it, kept says whether the
    // held memory must survive it.
    struct Case
    {
        const char *what;
        std::function<void()> step;
        bool kept;
    };
    // The cases share one window and run in order, so each step works on the state the previous
    // one left.
    const Case cases[] = {
        {"a cancelled dialog", [&] { window->ImportLAS(); }, true},
        {"Continue",
         [&] {
             assign({{window->TextDepth, "0"}, {window->TextGR, "1"}});
             main->TextRW1->setText("0.05");
             window->ContinueButton->press();
         },
         true},
        {"a LAS import", [&] { importLas("well_feet.las"); }, false},
        {"a workbook import", [&] { importWorkbook("log_basic.xlsx"); }, false},
        {"Clear Data", [&] { window->ClearButton->press(); }, false},
    };
    for (const Case &c : cases) {
        // Holds 1 MiB (1 << 20 = 1,048,576 bytes) before every step, so each case starts with
        // memory held.
        RecordMemory::keep(QByteArray(1 << 20, 'r'));
        c.step();
        EXPECT_EQ(RecordMemory::kept() > 0, c.kept) << c.what;
    }
    // Releases whatever the last step kept, so nothing carries over into the capacity check or the
    // next test.
    RecordMemory::release();
    // Clear Data, the last step, kept none of the cleared log's memory either.
    EXPECT_EQ(GlobalData_LAS.LASLogData.capacity(), 1u);
}

TEST_F(ImportWindowTest, ContinueRefusesAssignmentsThatNameNoCurve)
{
    ASSERT_TRUE(importLas("well_metric.las"));
    // Kept so each refused Continue can be shown to leave the settings untouched.
    const VArray<double> before = GlobalData_LAS.LASData;
    const struct
    {
        const char *depth, *gr;
    } cases[] = {{"-99", "-99"}, {"0", "6"}, {"0", "2.5"}, {"0", ""}, {"0", "0"}, {"abc", "-99"}};
    for (const auto &c : cases) {
        // Cleared per case, so exactly one refusal message is expected each time.
        ui->clearRecords();
        assign({{window->TextDepth, c.depth}, {window->TextGR, c.gr}});
        window->ContinueButton->press();
        EXPECT_EQ(ui->messages(), QStringList{"Enter Log Assignments before Continuing"}) << c.depth << " " << c.gr;
        EXPECT_TRUE(GlobalData_LAS.LASData == before);
        EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
    }
}

TEST_F(ImportWindowTest, ContinueHandsTheLogToTheMainWindow)
{
    ASSERT_TRUE(importLas("well_metric.las"));
    main->TextRwLog->setText("0.07");
    main->TextRW3->setText("0.04");
    // A field holding a number beyond the range of a double hands on none.
    main->TextRW2->setText("1e400");
    main->TextBot4->setText("1500");
    // 1e-400 is below the smallest double, and Bot4's slot is later expected to hold the earlier
    // 1500, so this text hands on nothing either.
    main->TextBot4->setText("1e-400");
    // Written straight into the slot; the later check expects 0.3 to survive Continue while an
    // overflowing text sits in TextSWext.
    GlobalData_LAS.LASData(LASSlot::RwFromLogs + 6) = 0.3;
    main->TextSWext->setText("-1e400");
    const double rw2 = GlobalData_LAS.LASData(LASSlot::rw(2));
    assign({{window->TextDepth, "0"},
            {window->TextGR, "1"},
            {window->TextSon, "2"},
            {window->TextDens, "3"},
            {window->TextNeut, "-99"},
            {window->TextRt, "5"},
            {window->TextPoro, "4"},
            {window->TextPerm, "-99"}});
    window->ContinueButton->press();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("|").toStdString();

    const auto &las = GlobalData_LAS;
    // The column slots store the assigned column numbers as given; an unassigned one keeps -99.
    EXPECT_EQ(las.LASData(LASSlot::DepthColumn), 0);
    EXPECT_EQ(las.LASData(LASSlot::GRColumn), 1);
    EXPECT_EQ(las.LASData(LASSlot::DensityColumn), 3);
    EXPECT_EQ(las.LASData(LASSlot::NeutronColumn), -99);
    EXPECT_EQ(las.LASData(LASSlot::SonicColumn), 2);
    EXPECT_EQ(las.LASData(LASSlot::NmrPorosityColumn), 4);
    EXPECT_EQ(las.LASData(LASSlot::RtColumn), 5);
    EXPECT_EQ(las.LASData(LASSlot::NmrPermColumn), -99);
    EXPECT_EQ(las.LASData(LASSlot::RwFromLogs), 0.07);
    EXPECT_EQ(las.LASData(LASSlot::rw(3)), 0.04);
    EXPECT_EQ(las.LASData(LASSlot::rw(2)), rw2);
    EXPECT_EQ(las.LASData(LASSlot::bottomDepth(4)), 1500);
    EXPECT_EQ(las.LASData(LASSlot::RwFromLogs + 6), 0.3);
    EXPECT_EQ(las.NoSIM, 0);
    // MainRun is -1 after a successful Continue; ContinueGivesEachModelBoxAModelTheCurvesAllow
    // checks the same value.
    EXPECT_EQ(GlobalData_VX_LogAnalysis.MainRun, -1);

    // Unit defaults: sonic in US/M, density in kg/m3 (the middle sample is
    // missing; its neighbours decide), metric depth.
    EXPECT_EQ(main->TextSonWater->text(), "620");
    EXPECT_EQ(main->TextSonMatrix->text(), "182");
    EXPECT_EQ(main->TextSonShale->text(), "439");
    EXPECT_EQ(main->LabelSh9->text(), "µs/m");
    EXPECT_EQ(main->TextrhoWater->text(), "1000");
    EXPECT_EQ(main->TextrhoMatrix->text(), "2650");
    EXPECT_EQ(main->Labelrhoma->text(), "kg/m3");
    EXPECT_EQ(main->LabeKBElevft->text(), "meter");
    EXPECT_EQ(main->LabelTemp->text(), "Interval temperature, ˚C");

    // Interval 1 takes the log's first and last depths, 1500 and 1503.
    EXPECT_EQ(main->TextTop1->text(), "1500");
    EXPECT_EQ(main->TextBot1->text(), "1503");
    EXPECT_EQ(main->TextWellName->text(), "B #1-A");
    EXPECT_EQ(main->TextGR->text(), "1");
    EXPECT_EQ(main->TextPerm->text(), "-99");
    EXPECT_FALSE(main->PlotLogButton->isHidden());
    EXPECT_FALSE(main->RunJRWButton->isHidden());
    EXPECT_TRUE(window->isHidden());

    // Model choices: density without neutron disables 11, 16, 17; the NMR
    // porosity curve enables "NMR phi"; untouched members stay enabled.
    VRadioSet *hm = main->HMParaButton;
    // The members that must stay enabled with GR, DT, RHOB, Rt and an NMR porosity curve assigned.
    for (int m : {8, 9, 13, 14, 18, 0, 1, 3})
        EXPECT_TRUE(hm->memberEnabled(m)) << m;
    // With density and no neutron, these five members are disabled.
    for (int m : {10, 11, 15, 16, 17})
        EXPECT_FALSE(hm->memberEnabled(m)) << m;
    // Members 4, 5 and 12 are unaffected by these assignments.
    for (int m : {4, 5, 12})
        EXPECT_TRUE(hm->memberEnabled(m)) << m;

    // The log plot window's options follow the same assignments.
    LogPlotWindow *plot = Windows::existing<LogPlotWindow>();
    ASSERT_NE(plot, nullptr);
    // Density is assigned, so PHID is checked and enabled; no neutron, so PHIN is unchecked and
    // disabled.
    EXPECT_TRUE(plot->CheckBoxPHID->value());
    EXPECT_TRUE(plot->CheckBoxPHID->isEnabled());
    EXPECT_FALSE(plot->CheckBoxPHIN->value());
    EXPECT_FALSE(plot->CheckBoxPHIN->isEnabled());
    // The porosity option is on because an NMR porosity curve is assigned; permeability is off
    // because none is.
    EXPECT_TRUE(plot->CheckBoxPhi->value());
    EXPECT_FALSE(plot->CheckBoxPerm->value());
    EXPECT_TRUE(plot->ShowData1Button->memberEnabled(0));
    EXPECT_FALSE(plot->ShowData1Button->memberEnabled(1));
    // Its tracks were built for the boxes as they ended up (once, after all
    // of them were set): building them again changes nothing.
    const auto traceNames = [plot] {
        QStringList names;
        for (Figure *f : {plot->Figure_Data, plot->Figure_Data1, plot->Figure_Data2, plot->Figure_Data3}) {
            for (const auto &g : f->Graphs())
                for (const auto &t : g->Traces())
                    names << t->DisplayName;
            names << "|";
        }
        return names;
    };
    const QStringList built = traceNames();
    EXPECT_TRUE(built.contains("PHID")) << built.join(",").toStdString();
    // Rebuilding the tracks must reproduce the same list, which proves they were built from the
    // final state of the boxes.
    plot->LogPlots();
    EXPECT_EQ(traceNames(), built);

    // Feet log, sonic US/FT, density in g/cc.
    window->show();
    ASSERT_TRUE(importLas("well_feet.las"));
    assign({{window->TextDepth, "0"}, {window->TextSon, "2"}, {window->TextDens, "3"}, {window->TextNeut, "-99"},
            {window->TextGR, "-99"}, {window->TextRt, "-99"}, {window->TextPoro, "-99"}, {window->TextPerm, "1"}});
    window->ContinueButton->press();
    // Feet units give a sonic water value of 189 in µs/ft and a density water value of "1.0" in
    // g/cc.
    EXPECT_EQ(main->TextSonWater->text(), "189");
    EXPECT_EQ(main->LabelSh7->text(), "µs/ft");
    EXPECT_EQ(main->TextrhoWater->text(), "1.0");
    EXPECT_EQ(main->Labelrhow->text(), "g/cc");
    EXPECT_EQ(main->LabeKBElevft->text(), "feet");
    EXPECT_EQ(main->LabelTemp->text(), "Interval temperature, ˚F");
    // With only an NMR permeability curve and no GR, neither member 18 nor member 8 is enabled.
    EXPECT_FALSE(hm->memberEnabled(18)); // NMR permeability alone does not enable NMR phi
    EXPECT_FALSE(hm->memberEnabled(8));
}

TEST_F(ImportWindowTest, CsvExportThroughTheButton)
{
    ASSERT_TRUE(importLas("well_feet.las"));
    QTemporaryDir dir;
    const QString path = dir.filePath("log.csv");
    // The save dialog's answer must be queued before the button runs.
    ui->queueSaveFile(path);
    window->SaveDatatoCSVButton->press();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    // The suggested name is the fixed prefix plus the well name with its space turned into an
    // underscore: "FEET WELL" becomes "FEET_WELL".
    EXPECT_EQ(ui->saveRequests().front().suggestedName, "Varnex JRW Log Data FEET_WELL.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Layout: a title line with two trailing commas, the well name, names, units, then one line
    // per row, with numbers written without trailing zeros (5000, not 5000.0).
    EXPECT_EQ(f.readAll(), QByteArray("Varnex JRW Log Data,,\n"
                                      "FEET WELL\n"
                                      "DEPTH,GR,DT,RHOB\n"
                                      "F,GAPI,US/FT,G/CC\n"
                                      "5000,20,80,2.3\n"
                                      "5000.5,25,85,2.35\n"
                                      "5001,30,90,2.4\n"));
    // Exporting keeps the import window open and reports nothing on success.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(ui->messages().isEmpty());

    // A cancelled dialog writes nothing; a failed write is reported and keeps
    // the earlier file.
    window->SaveDatatoCSVButton->press();
    EXPECT_TRUE(ui->messages().isEmpty());
    // A file holding "earlier" that cannot be replaced; the last check proves a failed export left
    // it whole.
    const QString old = unreplaceableFile(dir.path(), "earlier", ".csv");
    // One target in a folder that takes no file and one that cannot be replaced; both must fail
    // with the same kind of report.
    for (const QString &target : {fileInAFolderThatTakesNone(QStringLiteral("log.csv")), old}) {
        ui->clearRecords();
        ui->queueSaveFile(target);
        window->SaveDatatoCSVButton->press();
        QString reason;
        // Saving the same target through TextFileSave gives the reason text, so the expected
        // message comes from the platform rather than being written out here.
        EXPECT_FALSE(TextFileSave::saveAtomically(target, [](QIODevice &) { return true; }, &reason));
        EXPECT_EQ(ui->messages(), QStringList{"The file could not be saved: " + reason});
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_EQ(fileBytes(old), "earlier");

    // A disk that fills as the file is written is told as full.
    const QByteArray written = fileBytes(path);
    ui->clearRecords();
    ui->queueSaveFile(path);
    {
        // The filling disk lasts only for this block, so only the export inside it is affected.
        FillingDisk disk(10);
        window->SaveDatatoCSVButton->press();
    }
    // The report gives the device's own reason, and the earlier file stays byte for byte.
    EXPECT_EQ(ui->messages(), QStringList{"The file could not be saved: No space left on device"});
    EXPECT_EQ(fileBytes(path), written);
}

TEST_F(ImportWindowTest, CancelKeepsTheImport)
{
    ASSERT_TRUE(importLas("well_feet.las"));
    // Set by hand so the check below can show that Cancel resets it to 0.
    GlobalData_LAS.ClearData = 1;
    window->CancelButton->press();
    EXPECT_EQ(GlobalData_LAS.ClearData, 0);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::RowCount), 3);
    // Cancel hides the window but keeps the import: its three rows and the well name it gave the
    // main window.
    EXPECT_EQ(main->TextWellName->text(), "FEET WELL");
}

namespace {

// The curves of the two fixtures, as the engineer assigns them: well_metric.las
// (1 GR, 2 DT, 3 RHOB, 5 RT; its neutron left out) and well_long.las (1 GR,
// 2 NPHI, 3 RHOB, 4 RT).
void assignCurvesOf(LASImportWindow *w, const QString &file)
{
    // Any name other than well_metric.las gets the well_long.las layout.
    const bool metric = file == QLatin1String("well_metric.las");
    const std::pair<VTextField *, const char *> fields[] = {
        {w->TextDepth, "0"},
        {w->TextGR, "1"},
        {w->TextSon, metric ? "2" : "-99"},
        {w->TextNeut, metric ? "-99" : "2"},
        {w->TextDens, "3"},
        {w->TextRt, metric ? "5" : "4"},
        {w->TextSP, "-99"},
        {w->TextPoro, "-99"},
        {w->TextRxo, "-99"},
        {w->TextPerm, "-99"},
    };
    for (const auto &[field, text] : fields)
        field->setText(QString::fromLatin1(text));
}

// One order of the two imports. The row count, top and bottom depth describe the second log; the
// interval strings lie inside the first log's depths.
struct LogOrder
{
    const char *first;
    const char *second;
    int secondRows;
    double secondTop, secondBottom;
    // Interval 1 of the first log (depths inside it).
    const char *intervalTop;
    const char *intervalBottom;
};

class SecondLogTest : public ImportWindowTest, public ::testing::WithParamInterface<LogOrder>
{
protected:
    void SetUp() override
    {
        ImportWindowTest::SetUp();
        // No step may end in the program's failure message.
        FailureGuard::setHandler([](const std::exception *e) {
            ADD_FAILURE() << "failure: " << (e ? e->what() : "unknown");
            return true;
        });
    }
    void TearDown() override
    {
        // The handler is removed before the base teardown, so closing windows runs without it.
        FailureGuard::clearHandler();
        ImportWindowTest::TearDown();
    }
    // Goes through the main toolbar's LAS_Analysis action before importing, the way a user starts
    // a load.
    void importAndContinue(const char *file)
    {
        main->MainToolbar_Action(QStringLiteral("LAS_Analysis"));
        // An ASSERT in a void helper returns only from the helper, so the calling test carries on
        // even after it fails.
        ASSERT_TRUE(importLas(file)) << ui->messages().join('|').toStdString();
        assignCurvesOf(window, QString::fromLatin1(file));
        window->ContinueButton->press();
    }
};

} // namespace

TEST_P(SecondLogTest, ShownAndExportedOverItsOwnRows)
{
    const LogOrder &o = GetParam();
    importAndContinue(o.first);

    // The first log: pre-analysis, results window, and interval 1 chosen in
    // all three plot windows.
    main->RunPreJRWButton->press();
    main->PlotJRWButton->press();
    main->TextRW2->setText("0.1");
    main->TextTop2->setText(QString::fromLatin1(o.intervalTop));
    main->TextBot2->setText(QString::fromLatin1(o.intervalBottom));
    auto *logPlot = Windows::existing<LogPlotWindow>();
    auto *pre = Windows::existing<PreJRWPlotWindow>();
    auto *results = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(logPlot && pre && results);
    ASSERT_EQ(logPlot->ShowInterval->selectedIndex(), 1);
    ASSERT_EQ(pre->ShowInterval->selectedIndex(), 1);
    ASSERT_EQ(results->ShowInterval->selectedIndex(), 1);
    // The results window's range is not the whole log before the second import, so resetting it to
    // 1 proves something.
    ASSERT_NE(GlobalData_LAS.PlotTopJRW, 1);
    ASSERT_EQ(GlobalData_LAS.JRWFirstTime, -1);

    importAndContinue(o.second);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    // Every range is the whole new log, "Well" the choice shown.
    const auto &las = GlobalData_LAS;
    // After the second Continue every top is row 1 and every bottom is the new row count, 40 or 4
    // depending on the order.
    for (double top : {las.PlotTop, las.PlotTopPre, las.PlotTopJRW})
        EXPECT_EQ(top, 1);
    for (double bottom : {las.PlotBottom, las.PlotBottomPre, las.PlotBottomJRW})
        EXPECT_EQ(bottom, o.secondRows);
    for (VRadioSet *set : {logPlot->ShowInterval, pre->ShowInterval, results->ShowInterval})
        EXPECT_EQ(set->selectedIndex(), 0);

    // The open results window keeps nothing of the first log's curves: its
    // tracks are empty until drawn on the new log, which a click on "Well"
    // does. The open pre-analysis window, whose file writes the new log's
    // pre-analysis once it is handed over, draws it at once over the whole
    // new log, its boxes set up for the new curves.
    ASSERT_TRUE(pre->isVisible() && results->isVisible());
    // The results window must not show any trace of the first log's curves.
    for (Figure *f : {results->Figure_Data, results->Figure_Data1, results->Figure_Data2, results->Figure_Data3,
                      results->Figure_Data4})
        EXPECT_EQ(f->GraphCount(), 0);
    EXPECT_EQ(las.JRWFirstTime, -1);
    // Each pre-analysis curve box is enabled and checked exactly when the new log supplies that
    // curve.
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c) {
        const bool available = LogAnalysisEngine::preCurveAvailable(c);
        EXPECT_EQ(pre->curveBox(c)->isEnabled(), available) << c;
        EXPECT_EQ(pre->curveBox(c)->value(), available) << c;
    }
    // Depths are plotted negated, so a first depth of 6000 appears as y = -6000 and the last as
    // -6019.5.
    for (Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2}) {
        ASSERT_GT(f->GraphCount(), 0);
        const auto trace = f->Graph(0)->Trace(0);
        ASSERT_EQ(trace->y.vec().size(), static_cast<std::size_t>(o.secondRows));
        EXPECT_EQ(trace->y.vec().front(), -o.secondTop);
        EXPECT_EQ(trace->y.vec().back(), -o.secondBottom);
    }
    // Choosing "Well" draws the results on the new log over all its rows.
    results->ShowInterval->select(0);
    for (Figure *f : {results->Figure_Data, results->Figure_Data1, results->Figure_Data2, results->Figure_Data3}) {
        const auto trace = f->Graph(0)->Trace(0);
        ASSERT_EQ(trace->y.vec().size(), static_cast<std::size_t>(o.secondRows));
        EXPECT_EQ(trace->y.vec().front(), -o.secondTop);
        EXPECT_EQ(trace->y.vec().back(), -o.secondBottom);
    }

    // The log plot window, shown by the import, draws every row of the new log.
    ASSERT_TRUE(logPlot->isVisible());
    const auto gr = logPlot->Figure_Data->Graph(0)->Trace(0);
    ASSERT_EQ(gr->y.vec().size(), static_cast<std::size_t>(o.secondRows));
    EXPECT_EQ(gr->y.vec().front(), -o.secondTop);
    EXPECT_EQ(gr->y.vec().back(), -o.secondBottom);

    // The results file holds every row of the new log.
    QTemporaryDir dir;
    const QString csv = dir.filePath("results.csv");
    ui->queueSaveFile(csv);
    results->SaveJRWDataCSV();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = f.readAll().split('\n');
    // The file ends with a newline, so split leaves one empty last piece, which is removed here.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    // Three header lines plus one per row: a 40-row log gives 43 lines, a 4-row log 7.
    ASSERT_EQ(lines.size(), 3 + o.secondRows);
    // The first data line is lines[3]; its first field is the first depth.
    EXPECT_EQ(NumberText::val(QString::fromLatin1(lines[3].split(',')[0])), o.secondTop);
    EXPECT_EQ(NumberText::val(QString::fromLatin1(lines.last().split(',')[0])), o.secondBottom);

    // Pre-JRW on the new log: its boxes still follow the new curves and it
    // shows the whole log.
    main->RunPreJRWButton->press();
    for (int c = 0; c < LogAnalysisEngine::PreCurveCount; ++c) {
        const bool available = LogAnalysisEngine::preCurveAvailable(c);
        EXPECT_EQ(pre->curveBox(c)->isEnabled(), available) << c;
        EXPECT_EQ(pre->curveBox(c)->value(), available) << c;
    }
    EXPECT_EQ(las.JRWFirstTime, -1);
    EXPECT_EQ(las.PlotBottomPre, o.secondRows);
    EXPECT_EQ(pre->ShowInterval->selectedIndex(), 0);
}

TEST_P(SecondLogTest, EditsBeforeContinueWithThePlotWindowsOpenReportNoFailure)
{
    const LogOrder &o = GetParam();
    importAndContinue(o.first);
    main->RunPreJRWButton->press();
    main->PlotJRWButton->press();
    main->PlotLogButton->press();
    main->TextRW2->setText("0.1");
    main->TextTop2->setText(QString::fromLatin1(o.intervalTop));
    main->TextBot2->setText(QString::fromLatin1(o.intervalBottom));
    auto *results = Windows::existing<JRWPlotWindow>();
    ASSERT_TRUE(results && results->isVisible());
    // MainRun is 1 here, so edits in the main window run the analysis at once.
    ASSERT_EQ(GlobalData_VX_LogAnalysis.MainRun, 1);

    // The second log is read but not yet handed over: no edit, nor Jorwick,
    // computes a row of it. The windows stay open, the results window
    // without tracks, the results grid empty (no zeros shown as results),
    // and nothing is reported as failed. An edit says nothing; Jorwick says
    // what is missing.
    main->MainToolbar_Action(QStringLiteral("LAS_Analysis"));
    // The second log is read but Continue is not pressed, so it has not been handed over.
    ASSERT_TRUE(importLas(o.second));
    ui->clearRecords();
    const struct
    {
        // A null field stands for pressing the Jorwick button instead of typing.
        const char *field; // null: Jorwick pressed
        const char *text;
    } edits[] = {
        {nullptr, nullptr},        // Jorwick
        {"TextRW1", "0.06"},       // the run, then the whole well chosen
        {"TextGRClean", "21"},     // pre-analysis, then the run
        {"TextrhoMatrix", "2.66"}, // pre-analysis, log plots, then the run
        {"TextVshCutoff", "0.45"}, // the run under the field's code
        {"TextOilBo", "1.3"},      // the run alone
        {"TextRW2", "0.11"},       // the run, then interval 1 chosen
        {"TextCValue", "5"},       // the run that shows the results window
        {nullptr, nullptr},        // Jorwick, with an Rw typed
    };
    for (const auto &e : edits) {
        const char *what = e.field ? e.field : "Jorwick";
        if (e.field) {
            // Typing keystrokes after selectAll replaces the text one key at a time, so every
            // intermediate value passes through the field's handlers, as it would for a user.
            VTextField *field = main->findChild<VTextField *>(QLatin1String(e.field));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(e.text));
        } else {
            main->RunJRWButton->press();
        }
        // Edits must report nothing; pressing the button gives the one message saying the log has
        // not been handed over.
        if (e.field)
            EXPECT_TRUE(ui->messages().isEmpty()) << what << ": " << ui->messages().join('|').toStdString();
        else
            EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The log imported has not been handed over to the "
                                                                 "analysis yet: assign its curves under Load Log "
                                                                 "Data and press Continue.")});
        ui->clearRecords();
        EXPECT_TRUE(results->isVisible()) << what;
        for (Figure *f : {results->Figure_Data, results->Figure_Data1, results->Figure_Data2, results->Figure_Data3,
                          results->Figure_Data4})
            EXPECT_EQ(f->GraphCount(), 0) << what;
        // Column 0 holds the row labels ("Net Pay" and so on), so only columns 1 and up must stay
        // empty, with no zeros shown as results.
        for (int c = 1; c <= LogAnalysisEngine::EvaluationColumnCount; ++c)
            for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r)
                EXPECT_TRUE(main->RunLogResultsListbox->cell(r, c).isEmpty())
                    << what << ": row " << r << " column " << c << " shows "
                    << main->RunLogResultsListbox->cell(r, c).toStdString();
    }
    // A selection made while the run cannot use the new log still draws nothing.
    main->HMParaButton->select(4); // a permeability model chosen: the run shows the results window
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_EQ(results->Figure_Data->GraphCount(), 0);

    // Handed over, the next edit draws every row of the new log.
    assignCurvesOf(window, QString::fromLatin1(o.second));
    window->ContinueButton->press();
    main->TextRW1->setText("0.05");
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    for (Figure *f : {results->Figure_Data, results->Figure_Data1, results->Figure_Data2, results->Figure_Data3}) {
        ASSERT_EQ(f->GraphCount(), 1);
        const auto trace = f->Graph(0)->Trace(0);
        ASSERT_EQ(trace->y.vec().size(), static_cast<std::size_t>(o.secondRows));
        EXPECT_EQ(trace->y.vec().front(), -o.secondTop);
        EXPECT_EQ(trace->y.vec().back(), -o.secondBottom);
    }
}

// Each log is used once as the first and once as the second. The intervals lie inside the first
// log's depths: 1501 to 1502 inside 1500 to 1503, and 6005 to 6010 inside 6000 to 6019.5.
INSTANTIATE_TEST_SUITE_P(
    BothOrders, SecondLogTest,
    ::testing::Values(LogOrder{"well_metric.las", "well_long.las", 40, 6000, 6019.5, "1501", "1502"},
                      LogOrder{"well_long.las", "well_metric.las", 4, 1500, 1503, "6005", "6010"}));

TEST_F(ImportWindowTest, ContinueGivesEachModelBoxAModelTheCurvesAllow)
{
    // well_metric.las: 1 GR, 2 DT, 3 RHOB, 4 NPHI, 5 RT.
    const struct
    {
        const char *name;
        // Pointers to members name the import window's fields, so the case table can be written
        // before a window is in hand.
        std::vector<std::pair<VTextField *LASImportWindow::*, const char *>> assigned; // others -99
        // Selected one by one, in the order shown: shale, porosity, saturation.
        std::vector<int> chosenBefore;
        std::vector<int> chosenAfter; // one member per box: shale, porosity, saturation
        bool runs;
    } cases[] = {
        {"no neutron: N-D Shaley Sand gives way to Sonic",
         {{&LASImportWindow::TextGR, "1"}, {&LASImportWindow::TextSon, "2"}, {&LASImportWindow::TextDens, "3"},
          {&LASImportWindow::TextRt, "5"}},
         {12, 17, 0},
         {12, 13, 0},
         true},
        {"no sonic and no gamma ray: Density and N-D CrossPlot, the first members enabled",
         {{&LASImportWindow::TextDens, "3"}, {&LASImportWindow::TextNeut, "4"}, {&LASImportWindow::TextRt, "5"}},
         {8, 13, 0},
         {11, 14, 0},
         true},
        {"models the curves allow stay",
         {{&LASImportWindow::TextGR, "1"}, {&LASImportWindow::TextDens, "3"}, {&LASImportWindow::TextNeut, "4"},
          {&LASImportWindow::TextRt, "5"}},
         {9, 16, 0},
         {9, 16, 0},
         true},
        {"no Rt: no saturation member is enabled, so none is chosen for it",
         {{&LASImportWindow::TextGR, "1"}, {&LASImportWindow::TextDens, "3"}},
         {8, 17, 0},
         {8, 14, 0},
         false},
    };
    // Every case imports afresh and resets all nine fields to "-99", so no assignment carries over
    // from the previous case.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        window->show();
        ASSERT_TRUE(importLas("well_metric.las"));
        for (VTextField *f : {window->TextGR, window->TextSP, window->TextDens, window->TextNeut, window->TextSon,
                              window->TextPoro, window->TextRt, window->TextRxo, window->TextPerm})
            f->setText(QStringLiteral("-99"));
        window->TextDepth->setText(QStringLiteral("0"));
        for (const auto &[field, text] : c.assigned)
            (window->*field)->setText(QString::fromLatin1(text));
        // With MainRun 0 the selections set the boxes without running anything.
        GlobalData_VX_LogAnalysis.MainRun = 0;
        for (int m : c.chosenBefore)
            main->HMParaButton->select(m);
        GlobalData_VX_LogAnalysis.MainRun = 1; // a selection would run at once
        ui->clearRecords();
        int failures = 0;
        // Failures are counted rather than failed at once, because they are checked only for cases
        // that must run.
        FailureGuard::setHandler([&](const std::exception *) {
            ++failures;
            return true;
        });
        window->ContinueButton->press();
        FailureGuard::clearHandler();

        for (int m : c.chosenAfter)
            EXPECT_TRUE(main->hmParaMember(m)->isChecked()) << m;
        const auto &va = GlobalData_VX_LogAnalysis;
        // The stored model codes follow the chosen members through hmParaChoice, box by box.
        EXPECT_EQ(va.LA_ShaleModel, VXLogAnalysis::hmParaChoice(c.chosenAfter[0]).code);
        EXPECT_EQ(va.LA_PorosityModel, VXLogAnalysis::hmParaChoice(c.chosenAfter[1]).code);
        EXPECT_EQ(va.LA_SwModel, VXLogAnalysis::hmParaChoice(c.chosenAfter[2]).code);
        EXPECT_EQ(va.MainRun, -1);
        // Without Rt the run is not checked for messages or failures.
        if (c.runs) {
            EXPECT_EQ(failures, 0);
            EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        }
    }
}

namespace {

// Records the text each header section hands to the style to paint.
class HeaderLabels : public QProxyStyle
{
public:
    // Records the text of each header section at paint time, then hands drawing on to the base
    // style, so the header paints as usual.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header) {
            if (const auto *h = qstyleoption_cast<const QStyleOptionHeader *>(option))
                painted << h->text;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const.
    mutable QStringList painted;
};

} // namespace

TEST_F(ImportWindowTest, LongHeadingsShowTheirStartElidedAtTheEnd)
{
    ASSERT_TRUE(importLas("well_feet.las"));
    // A heading long enough that it cannot fit its section; refreshTable makes the header pick it
    // up.
    GlobalData_LAS.LogName(2) = QStringLiteral("DELTA-T COMPRESSIONAL SLOWNESS CORRECTED");
    window->refreshTable();
    QHeaderView *header = window->Listbox_Data->horizontalHeader();

    // QWidget::setStyle does not take ownership, so the unique_ptr keeps the style and the header
    // is switched back before it is destroyed.
    auto style = std::make_unique<HeaderLabels>();
    header->setStyle(style.get());
    header->resize(600, 30);
    QPixmap picture(header->size());
    // Rendering into a pixmap paints the header at once, so painted holds the texts as soon as
    // this returns.
    header->render(&picture);
    header->setStyle(nullptr);

    const QString full = LogTableModel::heading(2);
    const auto shown = std::find_if(style->painted.cbegin(), style->painted.cend(),
                                    [](const QString &t) { return t.startsWith(QStringLiteral("2: DELTA")); });
    ASSERT_NE(shown, style->painted.cend()) << style->painted.join('|').toStdString();
    EXPECT_LT(shown->size(), full.size());
    // Elided at the end with U+2026, so the start of the name stays readable.
    EXPECT_TRUE(shown->endsWith(QChar(0x2026))) << shown->toStdString();
    // The elided text must fit the section width it is painted in.
    EXPECT_LE(header->fontMetrics().horizontalAdvance(*shown), header->sectionSize(2));
    // Short headings are whole.
    EXPECT_TRUE(style->painted.contains(QStringLiteral("1: GR (GAPI)"))) << style->painted.join('|').toStdString();
}

TEST_F(ImportWindowTest, TimeIndexedFileTellsItsColumnsOnceAndContinueSaysThereIsNoDepth)
{
    // Times and dates read as missing, also in a file whose NULL value is a
    // reading (0); the import takes the log and says so once, after it has
    // ended, and Continue refuses with the reason instead of running an
    // analysis without a depth.
    for (const char *file : {"time_indexed.las", "time_null_zero.las"}) {
        SCOPED_TRACE(file);
        ui->clearRecords();
        window->show();
        ASSERT_TRUE(importLas(file));
        // One notice per import, given after the import has finished.
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_EQ(ui->messages().front().toStdString(),
                  "Some values in the data section are not numbers (such as nan, a time, a date or a number with a "
                  "comma) and were read as missing (-999.25):\n"
                  "Column 0 (TIME): 12 value(s), the first on line 20: \"00:00:00\"\n"
                  "Column 1 (DATE): 12 value(s), the first on line 20: \"01-Jan-20\"\n"
                  "The log is analysed and plotted by its column 0 as depth; if the file's depth is in another "
                  "column, put that curve first and import the file again.");
        EXPECT_EQ(window->tableModel()->rowCount(), 12);
        // Times in column 0 read as missing on all 12 rows, since column 0 is taken as depth.
        for (std::int64_t r = 1; r <= 12; ++r)
            EXPECT_EQ(GlobalData_LAS.LASLogData(r, 0), -999.25) << r;
        EXPECT_EQ(GlobalData_LAS.LASLogData(1, 2), 1500.0);
        // Row 7's Rt: 2.5 in one file, 0.0 in the other, where the file says 0 is missing.
        EXPECT_EQ(GlobalData_LAS.LASLogData(7, 4), QByteArray(file).contains("null_zero") ? -999.25 : 2.5);

        const double mainRun = GlobalData_VX_LogAnalysis.MainRun;
        // Starts at 1 for the import notice; each refused Continue adds one message.
        qsizetype said = 1;
        // Both depth column 0 and column 2 are refused with the no-depth reason.
        for (const char *depth : {"0", "2"}) {
            assign({{window->TextDepth, depth}, {window->TextGR, "3"}, {window->TextSon, "4"}, {window->TextRt, "4"}});
            window->ContinueButton->press();
            ASSERT_EQ(ui->messages().size(), ++said) << depth;
            EXPECT_EQ(ui->messages().last(), CurveAssignment::noDepthMessage());
            EXPECT_FALSE(window->isHidden());
            // The refused depth choice is not stored, and MainRun is left as it was.
            EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::DepthColumn), 0); // not stored
            EXPECT_EQ(GlobalData_VX_LogAnalysis.MainRun, mainRun);
        }
    }
    EXPECT_EQ(window->WellName->text(), "CLOCK #3");

    // A file with a depth column goes on as before.
    ui->clearRecords();
    // A log with a real depth column still goes through Continue without a message and hides the
    // window.
    ASSERT_TRUE(importLas("well_metric.las"));
    assign({{window->TextDepth, "0"}, {window->TextGR, "1"}, {window->TextSon, "2"}, {window->TextRt, "5"}});
    window->ContinueButton->press();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join("|").toStdString();
    EXPECT_TRUE(window->isHidden());
}

TEST_F(ImportWindowTest, CellsThatAreNotNumbersAreMissingInTheTableTracksAnalysisAndFiles)
{
    // The same log with -999.25 wherever not_numbers.las holds nan, NaN, -nan,
    // inf, -inf, -, -- or abc: every output must be the same for both.
    QFile source(fixture("not_numbers.las"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString text = QString::fromLatin1(source.readAll());
    // The data section starts at "~A"; the position must be above 0 because header sections come
    // first.
    const qsizetype data = text.indexOf(QStringLiteral("~A"));
    ASSERT_GT(data, 0);
    QString values = text.mid(data);
    // Replaces only whole tokens between whitespace: "-999.25" itself is left alone, since its "-"
    // is followed by a digit, not whitespace.
    values.replace(QRegularExpression(QStringLiteral(R"((?<=\s)(nan|NaN|-nan|inf|-inf|-|--|abc)(?=\s))")),
                   QStringLiteral("-999.25"));
    // At least one token must have been replaced, otherwise both files would be the same and the
    // comparison would prove nothing.
    ASSERT_NE(values, text.mid(data));
    QTemporaryDir dir;
    const QString twin = dir.filePath("nulls.las");
    {
        QFile out(twin);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written back as Latin-1, the encoding it was read in, so nothing else in the file
        // changes.
        out.write((text.left(data) + values).toLatin1());
    }

    main->TextRW1->setText(QStringLiteral("0.05"));
    // The model choice and RW are set before both imports, so both analyses run under the same
    // settings.
    main->HMParaButton->select(16); // neutron-density cross-plot: every curve of the file counts

    const ImportOutputs cells = lasOutputs(fixture("not_numbers.las"));
    ASSERT_EQ(cells.messages.size(), 1);
    EXPECT_EQ(cells.messages.front().toStdString(),
              "Some values in the data section are not numbers (such as nan, a time, a date or a number with a comma) "
              "and were read as missing (-999.25):\n"
              "Column 1 (GR): 2 value(s), the first on line 21: \"nan\"\n"
              "Column 2 (RHOB): 2 value(s), the first on line 22: \"NaN\"\n"
              "Column 3 (NPHI): 1 value(s), the first on line 23: \"-nan\"\n"
              "Column 4 (DT): 2 value(s), the first on line 22: \"-\"\n"
              "Column 5 (RT): 2 value(s), the first on line 23: \"inf\"");
    // 12 rows by 6 columns gives 72 cells.
    ASSERT_EQ(cells.table.size(), 12 * 6);
    // Entry 1 * 6 + 1 = 7 is row 1's GR, where the file has nan.
    EXPECT_EQ(cells.table[1 * 6 + 1], "-999.25"); // GR nan
    EXPECT_EQ(cells.table[0 * 6 + 1], "45");
    // The plotted gamma ray breaks at its two missing rows.
    ASSERT_GE(cells.tracks.size(), 12u);
    // The first 12 entries are the first trace of the first figure, the gamma ray, with NaN only
    // at rows 1 and 8.
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(std::isnan(std::bit_cast<double>(cells.tracks[std::size_t(r)])), r == 1 || r == 8) << r;
    EXPECT_TRUE(cells.logCsv.contains("\n5000.5,-999.25,2.44,0.23,86,11.5\n")) << cells.logCsv.toStdString();

    const ImportOutputs nulls = lasOutputs(twin);
    // The twin holds only -999.25 where the other file has text, so it gets no notice, and every
    // output must match.
    EXPECT_TRUE(nulls.messages.isEmpty());
    EXPECT_EQ(cells.table, nulls.table);
    EXPECT_EQ(cells.tracks, nulls.tracks);
    EXPECT_EQ(cells.logCsv, nulls.logCsv);
    EXPECT_EQ(cells.resultsCsv, nulls.resultsCsv);
    EXPECT_EQ(cells.resultsLas, nulls.resultsLas);
}

TEST_F(ImportWindowTest, WorkbookCellsThatHoldNoNumberAreMissingInTheTableTracksAnalysisAndFiles)
{
    // The log of not_numbers.las as a sheet, with cells that hold no number
    // where that file has its texts; its twin holds -999.25 there. Every
    // output must be the same for both.
    const QList<QStringList> numbers = {
        {"5000.0", "45.0", "2.45", "0.22", "85.0", "12.0"}, {"5000.5", "", "2.44", "0.23", "86.0", "11.5"},
        {"5001.0", "52.0", "N/A", "0.21", "#N/A", "10.0"},  {"5001.5", "60.0", "2.40", "nan", "87.5", "TRUE"},
        {"5002.0", "75.0", "2.38", "0.25", "88.0", "1e400"}, {"5002.5", "88.0", "\v2.37", "0.27", "abc", "3.25"},
        {"5003.0", "92.0", "2.35", "0.28", "90.0", "2.5"},  {"5003.5", "80.0", "2.37", "0.26", "89.0", "4.0"},
        {"5004.0", "", "2.41", "0.24", "87.0", "6.75"},     {"5004.5", "55.0", "2.43", "0.22", "86.5", "9.0"},
        {"5005.0", "50.0", "2.44", "0.21", "85.5", "10.5"}, {"5005.5", "47.0", "2.46", "0.20", "85.0", "12.0"},
    };
    // Writes one cell. Plain decimals become numeric cells; in the twin every other text becomes
    // -999.25. In the gap sheet an empty text writes no cell, "#N/A" an error cell, "TRUE" a
    // boolean, 1e400 a number out of range, "N/A" shared string 0, and anything else an inline
    // string with a vertical tab escaped as _x000B_.
    const auto cellXml = [](const QString &ref, const QString &text, bool twin) {
        // "\v2.37" fails this pattern because of the leading vertical tab, so it is written as
        // text.
        static const QRegularExpression plain(QStringLiteral(R"(^-?\d+\.\d+$)"));
        if (plain.match(text).hasMatch())
            return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, text);
        if (twin)
            return QStringLiteral("<c r=\"%1\"><v>-999.25</v></c>").arg(ref);
        if (text.isEmpty())
            return QString();
        if (text == QLatin1String("#N/A"))
            return QStringLiteral("<c r=\"%1\" t=\"e\"><v>#N/A</v></c>").arg(ref);
        if (text == QLatin1String("TRUE"))
            return QStringLiteral("<c r=\"%1\" t=\"b\"><v>1</v></c>").arg(ref);
        if (text == QLatin1String("1e400"))
            return QStringLiteral("<c r=\"%1\"><v>1e400</v></c>").arg(ref); // stored as a number
        // Index 0 is the only entry of the shared strings table written with the sheet, which
        // holds "N/A".
        if (text == QLatin1String("N/A"))
            return QStringLiteral("<c r=\"%1\" t=\"s\"><v>0</v></c>").arg(ref);
        return QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
            .arg(ref, QString(text).replace(QLatin1Char('\v'), QStringLiteral("_x000B_")));
    };
    const auto write = [&](const QString &path, bool twin) {
        // Rows 1 and 2 hold the marker and the well name, the same name given to the CSV and
        // results writers.
        QString rows = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>LogData</t></is></c></row>"
                                      "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>GAPS #3</t></is></c></row>");
        const QStringList names{"DEPT", "GR", "RHOB", "NPHI", "DT", "RT"};
        const QStringList units{"FT", "GAPI", "G/CC", "V/V", "US/FT", "OHMM"};
        // Rows 3 and 4 hold names and units, with column letters counted from 'A'.
        for (const auto &[r, texts] : {std::pair{3, names}, std::pair{4, units}}) {
            rows += QStringLiteral("<row r=\"%1\">").arg(r);
            for (qsizetype c = 0; c < texts.size(); ++c)
                rows += QStringLiteral("<c r=\"%1%2\" t=\"inlineStr\"><is><t>%3</t></is></c>")
                            .arg(QChar(char16_t(u'A' + c))).arg(r).arg(texts[c]);
            rows += QStringLiteral("</row>");
        }
        // Data begins at row 5, so numbers[1] is row 6: its empty GR lands in B6, the cell the
        // notice names.
        for (qsizetype r = 0; r < numbers.size(); ++r) {
            rows += QStringLiteral("<row r=\"%1\">").arg(r + 5);
            for (qsizetype c = 0; c < numbers[r].size(); ++c)
                rows += cellXml(QChar(char16_t(u'A' + c)) + QString::number(r + 5), numbers[r][c], twin);
            rows += QStringLiteral("</row>");
        }
        return writeSheetBook(path, QStringLiteral("<worksheet><sheetData>") + rows
                                        + QStringLiteral("</sheetData></worksheet>"),
                              QStringLiteral("<sst><si><t>N/A</t></si></sst>"), false);
    };
    QTemporaryDir dir;
    const QString sheet = dir.filePath("gaps.xlsx"), twin = dir.filePath("twin.xlsx");
    ASSERT_TRUE(write(sheet, false));
    ASSERT_TRUE(write(twin, true));

    main->TextRW1->setText(QStringLiteral("0.05"));
    main->HMParaButton->select(16); // neutron-density cross-plot: every curve of the sheet counts
    const ImportOutputs cells = workbookOutputs(sheet);
    // Two messages: the request to have the workbook open, then the notice.
    ASSERT_EQ(cells.messages.size(), 2); // the request to have the workbook open, then the notice
    EXPECT_EQ(cells.messages.last().toStdString(),
              "Some values of the sheet are not numbers (such as an empty cell, N/A, an error value or a number with "
              "a comma) and were read as missing (-999.25):\n"
              "Column 1 (GR): 2 value(s), the first in cell B6: \"\"\n"
              "Column 2 (RHOB): 2 value(s), the first in cell C7: \"N/A\"\n"
              "Column 3 (NPHI): 1 value(s), the first in cell D8: \"nan\"\n"
              "Column 4 (DT): 2 value(s), the first in cell E7: \"#N/A\"\n"
              "Column 5 (RT): 2 value(s), the first in cell F8: \"TRUE\"");
    ASSERT_EQ(cells.table.size(), 12 * 6);
    EXPECT_EQ(cells.table[1 * 6 + 1], "-999.25"); // GR empty
    // Row 4's Rt of 1e400 cannot be held as a double and reads as missing.
    EXPECT_EQ(cells.table[4 * 6 + 5], "-999.25"); // Rt 1e400
    EXPECT_EQ(cells.table[0 * 6 + 1], "45");
    // The plotted gamma ray breaks at its two missing rows.
    ASSERT_GE(cells.tracks.size(), 12u);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(std::isnan(std::bit_cast<double>(cells.tracks[std::size_t(r)])), r == 1 || r == 8) << r;
    EXPECT_TRUE(cells.logCsv.contains("\n5000.5,-999.25,2.44,0.23,86,11.5\n")) << cells.logCsv.toStdString();
    EXPECT_TRUE(cells.logCsv.contains("\n5002,75,2.38,0.25,88,-999.25\n")) << cells.logCsv.toStdString();

    const ImportOutputs nulls = workbookOutputs(twin);
    // The twin gets only the request to have the workbook open, with no notice.
    EXPECT_EQ(nulls.messages.size(), 1);
    EXPECT_EQ(cells.table, nulls.table);
    EXPECT_EQ(cells.tracks, nulls.tracks);
    EXPECT_EQ(cells.logCsv, nulls.logCsv);
    EXPECT_EQ(cells.resultsCsv, nulls.resultsCsv);
    EXPECT_EQ(cells.resultsLas, nulls.resultsLas);
}

namespace {

// The scripted service that also looks at the windows when a message comes.
class WatchedInteraction : public ScriptedInteraction
{
public:
    // Runs before the message is recorded, so a test can look at the windows at the moment a
    // notice appears.
    std::function<void(const QString &)> atMessage;
    int messageBox(const QString &text, Buttons buttons, const QString &title) override
    {
        if (atMessage)
            atMessage(text);
        return ScriptedInteraction::messageBox(text, buttons, title);
    }
};

// Counts the paints of one window and its children.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *window) : m_window(window) {}
    int paints = 0;

protected:
    // Counts paint events of any widget whose top-level window is the watched one, and never
    // consumes the event.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(object); w && w->window() == m_window)
                ++paints;
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

TEST_F(ImportWindowTest, LogPlotWindowShowsTheNewLogBeforeTheNoticeComes)
{
    // The Interaction takes ownership; the raw pointer is kept to set atMessage, and ui is
    // repointed so the fixture's helpers use this service.
    auto owned = std::make_unique<WatchedInteraction>();
    WatchedInteraction *watched = owned.get();
    Interaction::install(std::move(owned));
    ui = watched;

    // A well on screen in the log plot window.
    ASSERT_TRUE(importLas("well_metric.las"));
    main->TextRW1->setText(QStringLiteral("0.05"));
    assign({{window->TextDepth, "0"}, {window->TextGR, "1"}, {window->TextSon, "2"}, {window->TextRt, "5"}});
    window->ContinueButton->press();
    LogPlotWindow *plot = Windows::existing<LogPlotWindow>();
    ASSERT_TRUE(plot && !plot->isClosed() && plot->isVisible());
    // Counts the traces over all four figures of the plot window.
    const auto traces = [plot] {
        int n = 0;
        for (Figure *f : {plot->Figure_Data, plot->Figure_Data1, plot->Figure_Data2, plot->Figure_Data3})
            for (const auto &g : f->Graphs())
                n += static_cast<int>(g->Traces().size());
        return n;
    };
    ASSERT_GT(traces(), 0);
    ASSERT_EQ(plot->WellName->text(), "B #1-A");

    // The next log says which cells were not numbers: by then the plot window
    // shows that log (no curve is assigned yet), painted, under its name.
    PaintCount paints(plot);
    // Installed on the application, because paint events go to the plot window's child widgets and
    // not only to the window itself.
    qApp->installEventFilter(&paints);
    int tracesAtNotice = -1, paintsAtNotice = -1;
    QString nameAtNotice;
    watched->atMessage = [&](const QString &) {
        tracesAtNotice = traces();
        paintsAtNotice = paints.paints;
        nameAtNotice = plot->WellName->text();
    };
    window->show();
    ASSERT_TRUE(importLas("not_numbers.las"));
    qApp->removeEventFilter(&paints);
    ASSERT_EQ(ui->messages().size(), 1);
    // At notice time the plot already shows the new log: no traces because no curve is assigned
    // yet, the new well name, and at least one paint done.
    EXPECT_EQ(tracesAtNotice, 0);
    EXPECT_EQ(nameAtNotice, "GAPS #3");
    EXPECT_GT(paintsAtNotice, 0);
    EXPECT_TRUE(plot->isVisible());

    // Continue with the same kinds of curves (no box changes its value): the
    // tracks are those of the new log, its gaps included.
    assign({{window->TextDepth, "0"}, {window->TextGR, "1"}, {window->TextSon, "4"}, {window->TextRt, "5"}});
    window->ContinueButton->press();
    // Continue adds nothing to the single notice.
    ASSERT_EQ(ui->messages().size(), 1) << ui->messages().join('|').toStdString();
    ASSERT_EQ(plot->Figure_Data->GraphCount(), 1);
    ASSERT_EQ(plot->Figure_Data->Graph(0)->Traces().size(), 1u);
    const auto gr = plot->Figure_Data->Graph(0)->Trace(0);
    // The 12 gamma-ray values break at rows 1 and 8, and the first depth 5000 is plotted as y =
    // -5000.
    ASSERT_EQ(gr->x.size(), 12);
    for (int r = 0; r < 12; ++r)
        EXPECT_EQ(std::isnan(gr->x[r]), r == 1 || r == 8) << r;
    EXPECT_EQ(gr->y[0], -5000.0);
}
