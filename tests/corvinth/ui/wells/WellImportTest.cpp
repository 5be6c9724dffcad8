#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/wells/TimeDerivative.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "corvinth/ui/app/ProgramEnd.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/FailureGuard.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/Windows.h"
#include "tests/corvinth/support/PlotWindowControls.h"
#include "tests/corvinth/support/ToolsFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetrics>
#include <QStyle>
#include <QFile>
#include <QTemporaryDir>

using namespace corvinth;
namespace fx = corvinth::fixture;

namespace {

class WellImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        ASSERT_TRUE(dir.isValid());
        GlobalData_Main.VX_Directory = dir.path();
        GlobalData::setPlotDefaults();
        GlobalData::setStartDateDefaults();
        // Start-up names the default file without connecting it.
        Global_dBase.VarnexHBQdb =
            std::make_shared<SqliteDatabase>(QDir(dir.path()).absoluteFilePath("KVZ Tools Database.KVZdb"));
        pw = Windows::ref<PlotWindow>();
        fx::ensureWellDataControls(pw);
        // The default figure, as start-up lays it out, for the plot refresh after a smoothing click.
        Windows::ref<MainWindow>()->GenerateData();
    }
    void TearDown() override
    {
        Windows::closeAll();
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }

    // A tools database of the standard wells (without the long daily one) at path.
    QString writeTools(const QString &name, bool withDaily = false)
    {
        std::vector<fx::Well> wells = fx::standardWells();
        if (!withDaily)
            wells[fx::RowDelta - 1].periods.resize(3), wells[fx::RowDelta - 1].lastRow = 2;
        const QString path = dir.filePath(name);
        EXPECT_TRUE(fx::writeDatabase(path, wells));
        return path;
    }

    ChooseHistory *listWellsFrom(const QString &path)
    {
        ui->queueOpenFile(path);
        pw->ImportWellData_Action();
        return Windows::existing<ChooseHistory>();
    }

    void tick(ChooseHistory *picker, std::initializer_list<int> rows)
    {
        for (int r : rows)
            picker->PropList1_CellClick(r, 2, 0, 0);
    }

    QTemporaryDir dir;
    ScriptedInteraction *ui = nullptr;
    PlotWindow *pw = nullptr;
};

TEST_F(WellImportTest, OpeningTheToolsDatabase)
{
    // Default file missing: no message, the open dialog starts in the working folder; cancel stops quietly.
    pw->ImportWellData_Action();
    ASSERT_EQ(ui->openRequests().size(), 1);
    EXPECT_EQ(ui->openRequests().first().folder, dir.path());
    EXPECT_EQ(ui->openRequests().first().filter, "KVZ Tools Database (*.KVZdb)");
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(Global_dBase.CancelOpen, 0);
    EXPECT_FALSE(Windows::exists<ChooseHistory>());
    EXPECT_FALSE(QFile::exists(Global_dBase.VarnexHBQdb->path())); // nothing created

    // A chosen file that is not a database: the failure message with the reason.
    const QString junk = dir.filePath("junk.KVZdb");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    ui->queueOpenFile(junk);
    pw->ImportWellData_Action();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().startsWith("The Varnex Tools Database could not be opened. ERROR: "));
    EXPECT_GT(ui->messages().first().size(), QString("The Varnex Tools Database could not be opened. ERROR: ").size());
    EXPECT_FALSE(Windows::exists<ChooseHistory>());

    // A database without the well table says so.
    const QString bare = dir.filePath("bare.KVZdb");
    ASSERT_TRUE(fx::writeDatabase(bare, {}, false));
    ui->clearRecords();
    ui->queueOpenFile(bare);
    pw->ImportWellData_Action();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().contains("no well table (HBQWellNameData)"));

    // "Open VX dB" to a valid file, then a cancelled change keeps it.
    const QString tools = writeTools("Field tools.KVZdb");
    ui->queueOpenFile(tools);
    pw->ChangedbButton_Action();
    EXPECT_TRUE(Global_dBase.VarnexHBQdb->isConnected());
    EXPECT_EQ(pw->LabelFileName->text(), "Field tools.KVZdb");
    EXPECT_FALSE(Windows::exists<ChooseHistory>());
    pw->ChangedbButton_Action(); // cancelled
    EXPECT_TRUE(Global_dBase.VarnexHBQdb->isConnected());
    EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), tools);
    EXPECT_EQ(Global_dBase.CancelOpen, 0);
    EXPECT_EQ(Global_dBase.changedb, 0);

    // The next import asks nothing and lists the wells in table order.
    const int asked = ui->openRequests().size();
    pw->ImportWellData_Action();
    EXPECT_EQ(ui->openRequests().size(), asked);
    EXPECT_EQ(Global_dBase.HBQTNL_WellCount, fx::StandardCount);
    EXPECT_EQ(Global_dBase.HBQWellName(1), "Alpha 12");
    EXPECT_EQ(Global_dBase.WellFile(1), "Well_12");
    EXPECT_EQ(Global_dBase.WellFile(fx::RowKiloNegativeId), "Well_-2");
    EXPECT_EQ(GlobalData_Main.LastCheck, 1);
    ChooseHistory *picker = Windows::existing<ChooseHistory>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->PropList1->rowCount(), fx::StandardCount + 1);

    // The close event checkpoints, commits and closes the database.
    ProgramEnd::closeDatabase();
    EXPECT_FALSE(Global_dBase.VarnexHBQdb->isConnected());
}

// A change of database that fails keeps the database before, in use and
// named; one that another program holds is said to be in use, and nothing
// asks for another file.
TEST_F(WellImportTest, AFailedOpenKeepsTheDatabaseBeforeAndAHeldOneIsSaidToBeInUse)
{
    SqliteDatabase::setBusyTimeoutMs(200);
    struct Restore
    {
        ~Restore() { SqliteDatabase::setBusyTimeoutMs(SqliteDatabase::BusyTimeoutMs); }
    } restore;
    const QString before = writeTools("Field tools.KVZdb");
    ui->queueOpenFile(before);
    pw->ChangedbButton->click();
    ASSERT_EQ(pw->LabelFileName->text(), "Field tools.KVZdb");

    const QString junk = dir.filePath("junk.KVZdb");
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    const QString other = writeTools("Other tools.KVZdb");
    SqliteDatabase holder(other);
    ASSERT_TRUE(holder.connect(false));
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    const QString opening = "The Varnex Tools Database could not be opened. ERROR: ";
    const struct
    {
        QString chosen;
        QString ending;
    } cases[] = {
        {junk, "junk.KVZdb is not a tools database, or it is damaged. Nothing has changed: Field tools.KVZdb stays "
               "in use."},
        {other, "Other tools.KVZdb is in use by another program. Try again once that program has finished with "
                "it. Nothing has changed: Field tools.KVZdb stays in use."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        ui->clearRecords();
        ui->queueOpenFile(c.chosen);
        pw->ChangedbButton->click();
        ASSERT_EQ(ui->messages().size(), 1);
        EXPECT_TRUE(ui->messages().first().startsWith(opening)) << ui->messages().first().toStdString();
        EXPECT_TRUE(ui->messages().first().endsWith(c.ending)) << ui->messages().first().toStdString();
        EXPECT_EQ(pw->LabelFileName->text(), "Field tools.KVZdb");
        EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), before);

        // The import lists the wells of the database before, asking nothing.
        ui->clearRecords();
        pw->ImportWellData->click();
        EXPECT_TRUE(ui->openRequests().isEmpty());
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        EXPECT_EQ(Global_dBase.HBQWellName(1), "Alpha 12");
        EXPECT_EQ(pw->LabelFileName->text(), "Field tools.KVZdb");
    }

    // The database in use held by another program: said so, after one wait,
    // with no dialog; once it is free the import lists its wells.
    holder.rollback();
    holder.setPath(before);
    ASSERT_TRUE(holder.connect(false));
    ASSERT_TRUE(holder.execute("BEGIN EXCLUSIVE"));
    for (bool connected : {true, false}) {
        SCOPED_TRACE(connected);
        if (!connected)
            Global_dBase.VarnexHBQdb->close();
        ui->clearRecords();
        const int waits = SqliteDatabase::lockWaitsGivenUp();
        pw->ImportWellData->click();
        EXPECT_EQ(SqliteDatabase::lockWaitsGivenUp() - waits, 1);
        EXPECT_TRUE(ui->openRequests().isEmpty());
        EXPECT_EQ(ui->messages(), QStringList{"The Varnex Tools Database Field tools.KVZdb is in use by another "
                                              "program. Try again once that program has finished with it. Nothing "
                                              "has been changed."});
        EXPECT_EQ(Global_dBase.CancelOpen, 0);
        EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), before);
    }
    holder.rollback();
    ui->clearRecords();
    pw->ImportWellData->click();
    EXPECT_TRUE(ui->openRequests().isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_EQ(Global_dBase.HBQTNL_WellCount, fx::StandardCount);
}

TEST_F(WellImportTest, PickerTicksAndBlocks)
{
    // 60 wells.
    std::vector<fx::Well> wells;
    for (int i = 1; i <= 60; ++i) {
        fx::Well w;
        w.id = 100 + i;
        w.name = QStringLiteral("W%1").arg(i);
        w.withModel = w.withHistory = false;
        wells.push_back(w);
    }
    const QString path = dir.filePath("sixty.KVZdb");
    ASSERT_TRUE(fx::writeDatabase(path, wells));
    ChooseHistory *picker = listWellsFrom(path);
    ASSERT_TRUE(picker);
    auto ticked = [&] {
        QList<int> rows;
        for (int r = 1; r <= 60; ++r)
            if (Global_dBase.SelectedWell_tool(r) == 1) {
                rows << r;
                EXPECT_TRUE(picker->PropList1->cellCheck(r, 1));
                EXPECT_TRUE(picker->PropList1->item(r, 2)->font().bold());
            }
        return rows;
    };
    EXPECT_EQ(Global_dBase.SelectedWell_tool.ubound(), 61);
    EXPECT_EQ(picker->PropList1->cell(0, 2), "Well Name");
    EXPECT_EQ(picker->PropList1->cell(5, 0), "5");
    EXPECT_EQ(picker->PropList1->cell(5, 2), "W5");

    // Right after a listing the block button ticks wells 2..25.
    picker->Select50Wells_Action();
    EXPECT_EQ(ticked().size(), 24);
    EXPECT_EQ(ticked().first(), 2);
    picker->Event_Activate(); // activation clears every tick
    EXPECT_TRUE(ticked().isEmpty());

    // Heading row click toggles well 1; then three blocks: 1..25, 26..50, 51..60.
    picker->PropList1_CellClick(0, 0, 0, 0);
    EXPECT_EQ(GlobalData_Main.LastCheck, 1);
    picker->Select50Wells_Action();
    EXPECT_EQ(ticked().size(), 25);
    picker->Select50Wells_Action();
    EXPECT_EQ(ticked().size(), 50);
    picker->Select50Wells_Action();
    EXPECT_EQ(ticked().size(), 60);
    EXPECT_EQ(GlobalData_Main.LastCheck, 60);
    picker->Select50Wells_Action();
    EXPECT_EQ(ticked().size(), 60);

    // A click toggles any column of its row; the anchor follows the click.
    picker->PropList1_CellClick(5, 0, 0, 0);
    EXPECT_EQ(Global_dBase.SelectedWell_tool(5), 0);
    EXPECT_FALSE(picker->PropList1->item(5, 2)->font().bold());
    EXPECT_EQ(GlobalData_Main.LastCheck, 5);
    picker->Event_Activate();
    picker->PropList1_CellClick(10, 1, 0, 0);
    picker->Select50Wells_Action(); // toggles 11..35
    EXPECT_EQ(ticked().size(), 26);
    EXPECT_EQ(ticked().last(), 35);

    // Nothing ticked: the message, and the picker stays.
    picker->Event_Activate();
    picker->show();
    picker->ContinueExport_Action();
    EXPECT_EQ(ui->messages().last(), "Choose wells before continuing");
    EXPECT_TRUE(picker->isVisible());
}

TEST_F(WellImportTest, BlockToggleEndsAtTheBlocksLastRowAndTheHeadingFits)
{
    // An empty well table: the block has no rows and ends at row 0.
    const QString empty = dir.filePath("empty.KVZdb");
    ASSERT_TRUE(fx::writeDatabase(empty, {}));
    ChooseHistory *picker = listWellsFrom(empty);
    ASSERT_TRUE(picker);
    EXPECT_EQ(GlobalData_Main.LastCheck, 1);
    picker->Select50Wells_Action();
    EXPECT_EQ(GlobalData_Main.LastCheck, 0);
    picker->ContinueExport_Action();
    EXPECT_EQ(ui->messages().last(), "Choose wells before continuing");

    // The heading's "Select" shows whole in its column, at the list's face.
    PropertyList102 *list = picker->PropList1;
    ASSERT_GE(list->rowCount(), 1);
    ASSERT_EQ(list->cell(0, 1), "Select");
    const QFont shown = list->item(0, 1)->font().resolve(list->font());
    EXPECT_EQ(shown.family(), list->font().family());
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    EXPECT_LE(QFontMetrics(shown).horizontalAdvance("Select"), list->columnWidth(1) - 2 * margin);
    EXPECT_GT(list->columnWidth(1), 0);
}

TEST_F(WellImportTest, ImportStoresWellsAndRefusesBadOnesByName)
{
    ChooseHistory *picker = listWellsFrom(writeTools("tools.KVZdb"));
    ASSERT_TRUE(picker);
    tick(picker, {fx::RowAlpha, fx::RowBravo, fx::RowCharlie, fx::RowEchoNoHistory, fx::RowFoxtrotNoModel,
                  fx::RowGolfShortModel, fx::RowHotelShortHist, fx::RowIndiaNoBHP, fx::RowJulietBadDate,
                  fx::RowKiloNegativeId, fx::RowLimaMetric, fx::RowMikeTooLong});
    ui->clearRecords();
    picker->ContinueExport_Action();

    EXPECT_FALSE(picker->isVisible());
    EXPECT_FALSE(Windows::ref<PleaseWaitWell>()->isVisible());
    // Alpha, Bravo, Charlie, Juliet (with a date message), Lima.
    EXPECT_EQ(GlobalData_Data.wellCount(), 5);
    EXPECT_EQ(GlobalData_Data.WellName(1), "Alpha 12");
    EXPECT_EQ(GlobalData_Data.WellName(2), "Bravo 3");
    EXPECT_EQ(GlobalData_Data.WellName(3), "Charlie 7");
    EXPECT_EQ(GlobalData_Data.WellName(4), "Juliet bad date");
    EXPECT_EQ(GlobalData_Data.WellName(5), "Lima metric");
    EXPECT_EQ(GlobalData_Data.WellData(1), 4);
    EXPECT_EQ(GlobalData_Data.PlotData.wellUbound(), 5);
    EXPECT_EQ(GlobalData_Data.PlotData(1, ColumnLayout::Days, 0), 30);
    EXPECT_EQ(GlobalData_Data.PlotData(2, ColumnLayout::GIRate, 2), 2010);
    EXPECT_EQ(GlobalData_Data.PlotData(1, ColumnLayout::Days, 5), 0.0); // past the well's end

    // Start dates with the opening settings (mm/dd/yyyy, 1900's). Bravo's "05-Mar-98" then has the
    // day "Mar": out of range, so it keeps 1 January 2000 with a message.
    EXPECT_EQ(GlobalData_Plots.WellYear(2), 2000);
    EXPECT_EQ(GlobalData_Plots.WellMonth(1), 3);
    EXPECT_EQ(GlobalData_Plots.WellDay(1), 5);
    EXPECT_EQ(GlobalData_Plots.WellYear(1), 2019);
    EXPECT_EQ(GlobalData_Plots.WellYear(3), 2019); // year-first 2019-05-01
    EXPECT_EQ(GlobalData_Plots.WellMonth(3), 5);
    EXPECT_EQ(GlobalData_Plots.WellDay(3), 1);
    EXPECT_EQ(GlobalData_Plots.WellYear(5), 2000); // 1/31/2000
    EXPECT_EQ(GlobalData_Plots.WellDay(5), 31);

    // Lists: one row per stored well in both well lists, the 30 column rows once.
    EXPECT_EQ(pw->PropListWells->rowCount(), 5);
    EXPECT_EQ(pw->PropListWells1->cell(4, 2), "Lima metric");
    EXPECT_EQ(PropertyList::rowKind(*pw->PropListWells, 0), PropertyList::CheckBoxRow);
    EXPECT_EQ(pw->PropListXAxis->rowCount(), 30);
    EXPECT_EQ(pw->PropListYAxis->cell(0, 2), "  Oil Prod");
    EXPECT_EQ(pw->PropListYAxis->cell(29, 2), "  d(GI Rate)/dt");
    // Nothing is chosen yet: every row of the four lists is plain, also in
    // lists that sit in a bold group box.
    for (PropertyList *l : {pw->PropListWells, pw->PropListWells1, pw->PropListXAxis, pw->PropListYAxis})
        EXPECT_EQ(fx::boldRows(l), QList<int>()) << l->objectName().toStdString();
    // A click makes its row alone bold, in its own list only.
    pw->PropListWells_CellClick(2);
    pw->PropListYAxis_CellClick(4);
    EXPECT_EQ(fx::boldRows(pw->PropListWells), QList<int>{2});
    EXPECT_EQ(fx::boldRows(pw->PropListWells1), QList<int>());
    EXPECT_EQ(fx::boldRows(pw->PropListXAxis), QList<int>());
    EXPECT_EQ(fx::boldRows(pw->PropListYAxis), QList<int>{4});
    pw->PropListWells_CellClick(0);
    EXPECT_EQ(fx::boldRows(pw->PropListWells), QList<int>{0});
    // The last model read was metric.
    EXPECT_EQ(GlobalData_Main.Oilfield_Metric_Flag, 1);
    EXPECT_EQ(pw->Label10->text(), "Distance(m)");

    // One message at the end names every well left out and why.
    ASSERT_FALSE(ui->messages().isEmpty());
    const QString report = ui->messages().last();
    for (const char *text : {"well Bravo 3 has a month or day out of range", "Echo no history was not loaded", "Foxtrot no model was not loaded",
                             "Golf short model was not loaded", "Hotel short history was not loaded",
                             "India no BHP was not loaded", "well Juliet bad date has a month or day out of range",
                             "Kilo negative id was not loaded", "Mike too long was not loaded"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text << "\n" << report.toStdString();
}

// A well whose number column holds texts is loaded as the values read (0 for
// "n/a"), and the import's one message at the end says so once for that well,
// naming the column, how many, and the first by its row and its text.
TEST_F(WellImportTest, TextsInANumberColumnAreNamedOnceForTheirWell)
{
    std::vector<fx::Well> wells(2);
    for (int w = 0; w < 2; ++w) {
        wells[w].id = w + 1;
        wells[w].name = w == 0 ? QStringLiteral("Plain") : QStringLiteral("Texts");
        wells[w].lastRow = 5;
        wells[w].periods = fx::monthlyPeriods(6);
    }
    const QString path = dir.filePath("texts.KVZdb");
    ASSERT_TRUE(fx::writeDatabase(path, wells));
    {
        SqliteDatabase db(path);
        ASSERT_TRUE(db.connect());
        ASSERT_TRUE(db.execute(QStringLiteral("UPDATE Well_2 SET BHPData = 'n/a' WHERE rowid IN (2, 4)")));
    }
    ChooseHistory *picker = listWellsFrom(path);
    ASSERT_TRUE(picker);
    tick(picker, {1, 2});
    ui->clearRecords();
    picker->ContinueExport_Action();

    EXPECT_EQ(GlobalData_Data.wellCount(), 2);
    EXPECT_EQ(GlobalData_Data.PlotData(2, ColumnLayout::BHP, 1), 0);
    EXPECT_EQ(GlobalData_Data.PlotData(2, ColumnLayout::BHP, 2), GlobalData_Data.PlotData(1, ColumnLayout::BHP, 2));
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Some values of the history table Well_2 of Texts are not numbers (such as "
                                         "n/a, or a number followed by a unit) and were read as the number they "
                                         "begin with, or as 0:\nColumn BHPData: 2 value(s), the first in row 2: "
                                         "\"n/a\"")});
}

TEST_F(WellImportTest, AFailureWhileImportingIsReportedAndLeavesNoHalfStoredWell)
{
    ChooseHistory *picker = listWellsFrom(writeTools("tools.KVZdb"));
    ASSERT_TRUE(picker);
    // The column names are missing: storing the first well fails.
    GlobalData_Data.outText_Data = VArray<QString>();
    tick(picker, {fx::RowAlpha, fx::RowCharlie});
    ui->clearRecords();
    picker->ContinueExport_Action();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().contains("The well Alpha 12 was not loaded: OutOfBoundsException"))
        << ui->messages().first().toStdString();
    EXPECT_TRUE(ui->messages().first().contains("The well Charlie 7 was not loaded"));
    EXPECT_EQ(GlobalData_Data.wellCount(), 0);
    EXPECT_EQ(GlobalData_Data.WellName(1), "");
    EXPECT_EQ(pw->PropListWells->rowCount(), 0);

    GlobalData_Data.outText_Data.redim(29, QStringLiteral("name"));
    picker->Event_Activate();
    tick(picker, {fx::RowAlpha, fx::RowCharlie});
    picker->ContinueExport_Action();
    EXPECT_EQ(GlobalData_Data.wellCount(), 2);
    EXPECT_EQ(GlobalData_Data.WellName(2), "Charlie 7");
    EXPECT_EQ(pw->PropListWells->rowCount(), 2);
}

TEST_F(WellImportTest, SmoothingRecomputesTheChosenDerivativeColumns)
{
    // No well loaded: nothing, not even the window.
    pw->SmoothButton_Action(3);
    EXPECT_EQ(GlobalData_Data.SF, 0.1);

    ChooseHistory *picker = listWellsFrom(writeTools("tools.KVZdb"));
    tick(picker, {fx::RowAlpha, fx::RowCharlie});
    picker->ContinueExport_Action();
    ASSERT_EQ(GlobalData_Data.wellCount(), 2);

    GlobalData_General.NoCalc = 1;
    pw->SmoothButton_Action(0);
    EXPECT_EQ(GlobalData_Data.SF, 0.01);
    GlobalData_General.NoCalc = 0;

    // Base well 1 with d(BHP)/dt on plot 0; the interfering list chose a data column.
    const int bhpRow = ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1;
    GlobalData_General.SelectedWell(0, 0) = 1;
    GlobalData_General.SelectedWell(1, 1) = 1;
    GlobalData_General.SelectedX(0, bhpRow) = 1;
    GlobalData_General.SelectedY(0, 2) = 1;
    GlobalData_Plots.iGraph = 1;
    const int d = ColumnLayout::derivativeOf(ColumnLayout::BHP);
    const std::vector<double> base = GlobalData_Data.PlotData.column(1, d);
    const std::vector<double> inter = GlobalData_Data.PlotData.column(2, d);
    const std::vector<double> otherBefore = GlobalData_Data.PlotData.column(1, d - 1);
    ui->clearRecords();
    pw->SmoothButton_Action(0); // 0.01 decades
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    const auto expect = [](std::int64_t well, int column) {
        return TimeDerivative::compute(GlobalData_Data.PlotData.column(well, 0),
                                       GlobalData_Data.PlotData.column(well, ColumnLayout::dataOf(column)), 0.01)
            .d;
    };
    EXPECT_EQ(GlobalData_Data.PlotData.column(1, d), expect(1, d));
    EXPECT_EQ(GlobalData_Data.PlotData.column(2, d), expect(2, d)); // the base pass's column for the other well
    EXPECT_EQ(GlobalData_Data.PlotData.column(1, d - 1), otherBefore);
    EXPECT_TRUE(ui->messages().isEmpty());

    // A window that fails keeps the column and says so twice.
    pw->SmoothButton_Action(3);
    EXPECT_EQ(GlobalData_Data.DerivativeFail, 1);
    EXPECT_EQ(ui->messages().size(), 4); // base and interfering pass
    EXPECT_EQ(GlobalData_Data.PlotData.column(1, d), expect(1, d));
}

} // namespace
