/*
 * Saves, lists and loads pressure-depth models in a tools database made in a new temporary
 * directory for each test. This goes through the pressure plot (VXRFT_MDT), the point input window
 * and the ChoosePDWells picker. A model is built in GlobalData_RFT and the plot's fields, then
 * saved by pressing SaveDataButton and ticking a picker row. It is read back through ModelTables,
 * or loaded after GlobalData::resetAll and a new connection to the same file. Stored records are
 * compared byte for byte, showing that failed steps, refusals, cancels and declined replacements
 * leave a stored model unchanged. Other tests change the database file or reopen windows and check
 * that pickers, labels and lines follow.
 */
#include "tests/sandrill/support/PlotWindowTestBase.h"

#include "platform/core/SqliteDatabase.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/pressure/ChoosePDWells.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "tests/support/CellTextFits.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace sandrill;

namespace {

// The message of a good save; it names the database file that SetUp makes.
const QString Saved =
    QStringLiteral("Pressure Data successfully saved to the Varnex Tools Database: KVZ Tools Database.KVZdb");

class PressureModelsTest : public PlotWindowTestBase
{
protected:
    void SetUp() override
    {
        PlotWindowTestBase::SetUp();
        ASSERT_TRUE(dir.isValid());
        GlobalData_Main.VX_Directory = dir.path();
        // Each test starts with a new database file in its own temporary directory; connect(true)
        // must succeed on a file that does not exist yet.
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("KVZ Tools Database.KVZdb"));
        ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(true));
        plot = Windows::ref<VXRFT_MDT>();
        input = Windows::ref<PressureInputWindow>();
    }
    void TearDown() override
    {
        // The failing-step hook is cleared here, so it is cleared even when a test stops at an
        // ASSERT, and no later test has a save step fail.
        ModelTables::failStepForTests() = nullptr;
        PlotWindowTestBase::TearDown();
        // The connection is dropped after the base teardown and before dir removes the file.
        Global_dBase.VarnexHBQdb.reset();
    }

    // A model worth saving: three points in metric units, the gas and water
    // lines shown with moved anchors, texts with commas.
    void makeModel()
    {
        auto &rft = GlobalData_RFT;
        GlobalData_Conv.Oilfield_Metric_Flag = 1;
        const double d[3] = {1500, 1550.5, 1600}, p[3] = {15000, 15400.25, 15900};
        for (int i = 0; i < 3; ++i) {
            rft.DepthData(i) = d[i];
            rft.PressData(i) = p[i];
        }
        // PresDataPoints is the last index, so 2 means all three points.
        rft.PresDataPoints = 2;
        plot->TextGradGas->setText(QStringLiteral("3"));
        // The comma in this text must survive the save, although commas split the fields of the
        // stored record; the round trip checks how it is stored.
        plot->TextGradOil->setText(QStringLiteral("8,5"));
        plot->TextGradWater->setText(QStringLiteral("10"));
        plot->AddLineBox(1)->setValue(true);
        plot->AddLineBox(3)->setValue(true);
        // Index 0 is the gas line's anchor; the round trip must keep this hand-moved position.
        rft.PlotXManualQ(0) = 14990.5;
        rft.PlotYManualQ(0) = -1490;
        rft.NumberTracesQ = 1;
        // Works out the gas-water contact, so TextGWC holds a value to compare after the load.
        plot->ButtonCalcGWC->press();
        plot->TextWellName->setText(QStringLiteral("Well 7, north"));
    }

    // Only a picker that is already open; null when no action has made one.
    ChoosePDWells *picker() { return Windows::existing<ChoosePDWells>(); }
    // Ticks the check box in column 1 of the row; ContinueExport then saves or loads with that row
    // as the target, according to the picker's mode.
    void confirm(int row)
    {
        ASSERT_NE(picker(), nullptr);
        picker()->PropList1->setCellCheck(row, 1, true);
        picker()->ContinueExport->press();
    }
    void saveAsNew()
    {
        plot->SaveDataButton->press();
        ASSERT_NE(picker(), nullptr);
        // The last row is the new entry, named from the well name the plot shows.
        confirm(picker()->PropList1->rowCount() - 1);
    }
    QByteArray stored(const QString &table)
    {
        // The record bytes that the named table of the current database holds.
        return ModelTables::read(*Global_dBase.VarnexHBQdb, table).bytes;
    }
    // The test model saved as a new well of that name; what its table holds.
    QByteArray savedAs(const QString &wellName, const QString &table)
    {
        makeModel();
        plot->TextWellName->setText(wellName);
        saveAsNew();
        return stored(table);
    }

    // Deleted together with its files when the fixture is destroyed.
    QTemporaryDir dir;
    VXRFT_MDT *plot = nullptr;
    PressureInputWindow *input = nullptr;
};

} // namespace

TEST_F(PressureModelsTest, AModelRoundTripsThroughSaveClearAndLoad)
{
    makeModel();
    auto &rft = GlobalData_RFT;
    // The line ends as drawn, copied before the save to compare after the load.
    const auto gasX = rft.PlotXManualQ.vec(), gasY = rft.PlotYManualQ.vec();
    const auto waterX = rft.PlotXManualO.vec(), waterY = rft.PlotYManualO.vec();
    const QString gwc = plot->TextGWC->text();
    ASSERT_NE(gwc, QStringLiteral("n/a"));

    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});
    EXPECT_EQ(picker()->windowTitle(), QStringLiteral("   Select Location to Save"));
    // The table name is made from the well name, while the table keeps the name as typed, comma
    // included.
    const QString table = QStringLiteral("RFTModel_Well_7__north");
    EXPECT_EQ(ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, table).value_or(QString()),
              QStringLiteral("Well 7, north"));
    // The record opens with its tag and the unit system, then the last index 2, the three
    // gradients with 8,5 escaped, and later the moved gas anchor 14990.5, -1490.
    EXPECT_TRUE(stored(table).startsWith("RFT_1,Metric,2,3,8_#x_5,10,1,1,14990.5,-1490,"));

    // Clear everything the model holds, in the other unit system.
    GlobalData::resetAll();
    Windows::closeAll();
    // A new connection to the same file, opened without creating, stands for a new run of the
    // program.
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("KVZ Tools Database.KVZdb"));
    ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(false));
    plot = Windows::ref<VXRFT_MDT>();
    input = Windows::ref<PressureInputWindow>();
    EXPECT_EQ(plot->TextGWC->text(), QStringLiteral("n/a"));

    input->LoadButton->press();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->ContinueExport->text(), QStringLiteral("Load P-D Data"));
    EXPECT_EQ(picker()->PropList1->rowCount(), 2); // heading + one model, no new entry
    EXPECT_EQ(picker()->PropList1->cell(0, 1), QStringLiteral("Select"));
    // The heading text must fit its cell.
    EXPECT_TRUE(cellTextFits(picker()->PropList1, 0, 1));
    EXPECT_EQ(picker()->PropList1->cell(1, 2), QStringLiteral("Well 7, north"));
    confirm(1);
    EXPECT_EQ(ui->messages().size(), 1); // nothing more than the save's
    EXPECT_EQ(Global_dBase.changedb, 0);

    // The points come back as saved, and the flag comes back to metric although the reset had
    // cleared it.
    EXPECT_EQ(rft.PresDataPoints, 2);
    EXPECT_EQ(rft.DepthData(1), 1550.5);
    EXPECT_EQ(rft.PressData(1), 15400.25);
    EXPECT_EQ(rft.PlotXManualQ.vec(), gasX); // kept as saved, not worked out again
    EXPECT_EQ(rft.PlotYManualQ.vec(), gasY);
    EXPECT_EQ(rft.PlotXManualO.vec(), waterX);
    EXPECT_EQ(rft.PlotYManualO.vec(), waterY);
    // The slope flags follow the ticked boxes: gas and water on, oil off.
    EXPECT_EQ(rft.LineSlopeQ, 1);
    EXPECT_EQ(rft.LineSlopeH, 0);
    EXPECT_EQ(rft.LineSlopeO, 1);
    EXPECT_EQ(rft.NumberTracesQ, 1);
    EXPECT_TRUE(plot->AddLineBox(1)->value());
    EXPECT_FALSE(plot->AddLineBox(2)->value());
    EXPECT_TRUE(plot->AddLineBox(3)->value());
    EXPECT_EQ(plot->TextGradOil->text(), QStringLiteral("8,5"));
    EXPECT_EQ(plot->TextGWC->text(), gwc);
    EXPECT_EQ(plot->TextWellName->text(), QStringLiteral("Well 7, north"));
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1.0);
    EXPECT_EQ(input->LabelUnits->text(), QStringLiteral("Depth in meters; Pressure in kPa"));
    EXPECT_EQ(Windows::ref<ImportWindow>()->LabelUnits->text(), QStringLiteral("Depth in meters; Pressure in kPa"));
    EXPECT_EQ(plot->Labelpsift->text(), QStringLiteral("kPa/m"));
    EXPECT_EQ(Windows::ref<VXLogAnalysis>()->Popup_Units->listIndex(), 1);
    EXPECT_EQ(input->PropList->rowCount(), 4); // heading + 3 points, no blank row
    EXPECT_EQ(input->PropList->cell(3, 1), QStringLiteral("15900"));
    EXPECT_EQ(failures, 0);

    // Return hands the restored points and lines to the plot.
    input->ReturnButton->press();
    // Return hands over the two lines that were shown.
    EXPECT_EQ(rft.AddedLine, 2);
    ASSERT_TRUE(plot->mGraph);
    EXPECT_EQ(plot->mGraph->TraceCount(), 4);
}

TEST_F(PressureModelsTest, AFailedSaveStepKeepsTheOldModel)
{
    makeModel();
    saveAsNew();
    const QString table = QStringLiteral("RFTModel_Well_7__north");
    const QByteArray before = stored(table);
    ASSERT_FALSE(before.isEmpty());
    // Changes the model, so a save that got through would change the stored bytes.
    GlobalData_RFT.PressData(0) = 1; // a different model to save

    using Step = ModelTables::Step;
    // Each step of a save is made to fail in turn through the hook, which returns true only for
    // the chosen step.
    for (Step step : {Step::Begin, Step::Create, Step::Insert, Step::OpenBlob, Step::WriteBlob, Step::Drop,
                      Step::Rename, Step::Analyze, Step::Commit}) {
        ModelTables::failStepForTests() = [step](Step s) { return s == step; };
        const auto count = ui->messages().size();
        plot->SaveDataButton->press();
        confirm(1); // over the stored entry
        // Each failed save gives one message that is not the success message, and FailSave stays
        // 0.
        ASSERT_EQ(ui->messages().size(), count + 1) << int(step);
        EXPECT_NE(ui->messages().last(), Saved) << int(step);
        EXPECT_EQ(Global_dBase.FailSave, 0);
        // The hook is cleared before the read, so the read itself cannot fail; the table must
        // still hold the model from before.
        ModelTables::failStepForTests() = nullptr;
        EXPECT_EQ(stored(table), before) << int(step);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, DamagedRecordsAreRefusedWithTheStateUnchanged)
{
    auto &rft = GlobalData_RFT;
    rft.DepthData(0) = 100;
    rft.PressData(0) = 200;
    rft.DepthData(1) = 300;
    rft.PressData(1) = 400;
    // Two points, a gas gradient and a well name: the state each refused load must leave as it is.
    rft.PresDataPoints = 1;
    plot->TextGradGas->setText(QStringLiteral("0.11"));
    // The well shown before: a refused record names no other well anywhere.
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->TextWellName->setText(QStringLiteral("Kept, Well"));
    plot->TextWellName->setText(QStringLiteral("Kept, Well"));
    const QString wellBefore = GlobalData_VX_LogAnalysis.LA_WellName;
    // Twenty-seven fields with the last index at %1, then two values per point. Short claims last
    // index 3 and so needs 35 fields, but has 31. Past claims last index 5001. Cut stops after
    // four fields.
    const QString fixed = QStringLiteral("RFT_1,Metric,%1,3,8.5,10,1,0,1,-2,3,-4,0,0,0,0,0,0,1,0,5,-6,7,-8,a,b,c");
    SqliteDatabase &db = *Global_dBase.VarnexHBQdb;
    struct Case
    {
        const char *well;
        QString record;
    } cases[] = {
        {"Short", fixed.arg(3) + QStringLiteral(",1,2,3,4")}, // 4 points need 35 fields
        {"Past", fixed.arg(5001) + QStringLiteral(",1,2")},
        {"Cut", QStringLiteral("RFT_1,Metric,0,3")},
    };
    // Written straight to the database, so records that a save would never produce can be stored.
    for (const Case &c : cases)
        ASSERT_TRUE(ModelTables::save(db, ModelTables::tableName(ModelTables::PressurePrefix, QLatin1String(c.well)),
                                      QLatin1String(c.well), c.record.toUtf8())
                        .ok());
    // Rows 1 to 3 are the three damaged records; each load gives one message about damage.
    for (int row = 1; row <= 3; ++row) {
        const auto count = ui->messages().size();
        input->LoadButton->press();
        confirm(row);
        ASSERT_EQ(ui->messages().size(), count + 1);
        EXPECT_TRUE(ui->messages().last().contains(QStringLiteral("damaged"))) << ui->messages().last().toStdString();
        // Points, line flags, units, fields and the well name in all three places stay as they
        // were before the load.
        EXPECT_EQ(rft.PresDataPoints, 1);
        EXPECT_EQ(rft.PressData(1), 400);
        EXPECT_EQ(rft.LineSlopeQ, 0);
        EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 0.0);
        EXPECT_EQ(plot->TextGradGas->text(), QStringLiteral("0.11"));
        EXPECT_EQ(plot->TextGOC->text(), QStringLiteral("n/a"));
        EXPECT_EQ(main->TextWellName->text(), QStringLiteral("Kept, Well"));
        EXPECT_EQ(plot->TextWellName->text(), QStringLiteral("Kept, Well"));
        EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_WellName, wellBefore);
    }

    // A record with no points loads with none.
    ASSERT_TRUE(ModelTables::save(db, QStringLiteral("RFTModel_Empty"), QStringLiteral("Empty"), fixed.arg(-1).toUtf8())
                    .ok());
    input->LoadButton->press();
    // The row is picked by its well name in column 2.
    for (int r = 1; r < picker()->PropList1->rowCount(); ++r)
        if (picker()->PropList1->cell(r, 2) == QStringLiteral("Empty"))
            confirm(r);
    // Last index -1: no points, and the grid holds only its heading, yet the other fields still
    // load; TextGOC shows the record's field a.
    EXPECT_EQ(rft.PresDataPoints, -1);
    EXPECT_EQ(input->PropList->rowCount(), 1);
    EXPECT_EQ(plot->TextGOC->text(), QStringLiteral("a"));
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, LogAndPressureModelsAreListedApart)
{
    SqliteDatabase &db = *Global_dBase.VarnexHBQdb;
    // A log model under the JRWModel_ prefix, which the pressure listings must leave out.
    ASSERT_TRUE(ModelTables::save(db, QStringLiteral("JRWModel_Log_Well"), QStringLiteral("Log Well"), "JRW_2").ok());

    // Nothing to save without points: no picker.
    plot->SaveDataButton->press();
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("No data to save")});
    EXPECT_EQ(picker(), nullptr);

    // Only log models stored: no pressure model to load.
    input->LoadButton->press();
    EXPECT_EQ(ui->messages().last(),
              QStringLiteral("There are no Pressure-Depth Analysis Data in the KVZ Tools Database.KVZdb database."));
    EXPECT_EQ(Global_dBase.changedb, 0);
    EXPECT_EQ(picker(), nullptr);

    // Saving lists only the new entry, not the log model.
    GlobalData_RFT.PresDataPoints = 1;
    GlobalData_RFT.DepthData(1) = 10;
    // The line end is dropped, so the new entry reads Empty << P Well.
    plot->TextWellName->setText(QStringLiteral("P Well\r\n"));
    plot->SaveDataButton->press();
    ASSERT_NE(picker(), nullptr);
    // Heading and the new entry only: the log model is not offered as a target.
    EXPECT_EQ(picker()->PropList1->rowCount(), 2);
    EXPECT_EQ(picker()->PropList1->cell(1, 2), QStringLiteral("Empty << P Well"));

    // Cancel rolls back; nothing saved.
    picker()->CancelWellsExport->press();
    EXPECT_FALSE(picker()->isVisible());
    // storedWellName gives no value for a table that was never written.
    EXPECT_FALSE(ModelTables::storedWellName(db, QStringLiteral("RFTModel_P_Well")));
}

TEST_F(PressureModelsTest, NamesSharingATableAskBeforeReplacing)
{
    const QString table = QStringLiteral("RFTModel_Well_A");
    const QByteArray first = savedAs(QStringLiteral("Well A"), table);

    // "Well-A" strips to the same table: declined, the model of Well A stays.
    plot->TextWellName->setText(QStringLiteral("Well-A"));
    GlobalData_RFT.PressData(0) = 1;
    // The answer is queued before the save asks. No keeps the stored model, and the question names
    // the well stored in that table.
    ui->queueButton(Interaction::No);
    saveAsNew();
    EXPECT_TRUE(ui->messages().last().contains(QStringLiteral("\"Well A\"")));
    EXPECT_EQ(stored(table), first);
    EXPECT_EQ(ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, table).value_or(QString()), QStringLiteral("Well A"));
    EXPECT_EQ(Global_dBase.FailSave, 0);

    // Accepted: replaced, under the new name.
    ui->queueButton(Interaction::Yes);
    saveAsNew();
    EXPECT_EQ(ui->messages().last(), Saved);
    EXPECT_NE(stored(table), first);
    // The table now records the newer name.
    EXPECT_EQ(ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, table).value_or(QString()), QStringLiteral("Well-A"));
}

TEST_F(PressureModelsTest, AReopenedWindowShowsTheLoadedGradientsAndAgreesWithItsLines)
{
    // Oilfield gradients other than the defaults, the gas anchor moved.
    auto &rft = GlobalData_RFT;
    const double d[3] = {5000, 5500, 6000}, p[3] = {2300, 2440, 2600};
    for (int i = 0; i < 3; ++i) {
        rft.DepthData(i) = d[i];
        rft.PressData(i) = p[i];
    }
    rft.PresDataPoints = 2;
    // Gas, oil and water gradients in psi/ft, all other than the defaults.
    plot->setGradients({QStringLiteral("0.1"), QStringLiteral("0.3"), QStringLiteral("0.5")});
    plot->AddLineBox(1)->setValue(true);
    plot->AddLineBox(2)->setValue(true);
    rft.PlotXManualQ(RFTLinePoint::Anchor) = 2250;
    rft.PlotYManualQ(RFTLinePoint::Anchor) = -4900;
    plot->TextGradGas->setText(QStringLiteral("0.1")); // the far end follows the anchor
    plot->TextWellName->setText(QStringLiteral("Reopen 1"));
    saveAsNew();
    ASSERT_EQ(ui->messages(), QStringList{Saved});

    // A new run of the program loads it and hands it to the plot.
    GlobalData::resetAll();
    Windows::closeAll();
    Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("KVZ Tools Database.KVZdb"));
    ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(false));
    plot = Windows::ref<VXRFT_MDT>();
    input = Windows::ref<PressureInputWindow>();
    input->LoadButton->press();
    confirm(1);
    input->ReturnButton->press();
    // The gas-oil contact is worked out from the loaded lines and kept, to compare after the
    // reopen.
    plot->ButtonCalcGOC->press();
    const QString goc = plot->TextGOC->text();
    ASSERT_NE(goc, QStringLiteral("n/a"));
    const auto gasX = rft.PlotXManualQ.vec(), gasY = rft.PlotYManualQ.vec();
    const auto oilX = rft.PlotXManualH.vec(), oilY = rft.PlotYManualH.vec();

    // Closed with its close box, opened again from the toolbar.
    plot->closeWindow();
    // closeWindow defers the delete. Processing the posted events, then the DeferredDelete ones,
    // destroys the window, which existing() then confirms.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows::existing<VXRFT_MDT>(), nullptr);
    // Opened again from the main toolbar, the new window must show the loaded gradients, not the
    // defaults.
    Windows::ref<VXLogAnalysis>()->MainToolbar_Action(QStringLiteral("LogAnalysisRFT"));
    VXRFT_MDT *again = Windows::existing<VXRFT_MDT>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->TextGradGas->text(), QStringLiteral("0.1"));
    EXPECT_EQ(again->TextGradOil->text(), QStringLiteral("0.3"));
    EXPECT_EQ(again->TextGradWater->text(), QStringLiteral("0.5"));
    EXPECT_EQ(again->TextOilSG->text(), QStringLiteral("0.693")); // follows the field shown
    // The lines are those drawn before, unmoved.
    EXPECT_EQ(rft.PlotXManualQ.vec(), gasX);
    EXPECT_EQ(rft.PlotYManualQ.vec(), gasY);
    EXPECT_EQ(rft.PlotXManualH.vec(), oilX);
    EXPECT_EQ(rft.PlotYManualH.vec(), oilY);
    ASSERT_TRUE(again->mGraph);
    ASSERT_EQ(again->mGraph->TraceCount(), 4);
    // Trace 1 is the gas line and trace 2 the oil line; both are drawn from the stored line ends.
    EXPECT_EQ(again->mGraph->Trace(1)->x.vec(), gasX);
    EXPECT_EQ(again->mGraph->Trace(2)->y.vec(), oilY);
    // So the contact worked out again is the one before the close.
    again->ButtonCalcGOC->press();
    EXPECT_EQ(again->TextGOC->text(), goc);

    // A gradient typed now moves its line as before and is what the next
    // window shows.
    again->TextGradOil->setText(QStringLiteral("0.32"));
    // Typing a gradient moves the oil line's ends.
    EXPECT_NE(rft.PlotXManualH.vec(), oilX);
    again->closeWindow();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // ref() makes a new window, and it shows the typed gradient.
    EXPECT_EQ(Windows::ref<VXRFT_MDT>()->TextGradOil->text(), QStringLiteral("0.32"));
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, OnlyAListWithAPointIsSaved)
{
    // A model stored before, which a save without points must not replace.
    const QString table = QStringLiteral("RFTModel_Kept");
    const QByteArray before = savedAs(QStringLiteral("Kept"), table);
    ASSERT_FALSE(before.isEmpty());
    // Hidden, so isVisible below reports only what each case's press did.
    picker()->hide();

    struct Case
    {
        std::int64_t lastIndex;
        double firstDepth;
        int pointsSaved; // -1: "No data to save"
    } cases[] = {
        {-1, 1500, -1}, // a list whose first depth was 0
        {0, 0, -1},     // the empty store of start-up
        {0, 1500, 1},   // one point
        {1, 1500, 2},
    };
    for (const Case &c : cases) {
        ui->clearRecords();
        auto &rft = GlobalData_RFT;
        // Each case sets only the last index and the first depth, over the points savedAs left
        // behind.
        rft.PresDataPoints = c.lastIndex;
        rft.DepthData(0) = c.firstDepth;
        plot->SaveDataButton->press();
        // A refusal shows the message, opens no picker and leaves the stored model as it was.
        if (c.pointsSaved < 0) {
            EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("No data to save")}) << c.lastIndex;
            EXPECT_FALSE(picker()->isVisible()) << c.lastIndex;
            EXPECT_EQ(stored(table), before) << c.lastIndex;
            continue;
        }
        ASSERT_TRUE(picker()->isVisible()) << c.lastIndex;
        confirm(1); // over "Kept"
        EXPECT_EQ(ui->messages(), QStringList{Saved}) << c.lastIndex;
        // The record has 27 leading fields plus two values per point. Field 2 is the last index
        // and field 27 the first depth, so one point gives 29 fields with 0 in field 2.
        const QStringList fields = QString::fromUtf8(stored(table)).split(QLatin1Char(','));
        EXPECT_EQ(fields.value(2), QString::number(c.pointsSaved - 1));
        EXPECT_EQ(fields.size(), 27 + 2 * c.pointsSaved);
        EXPECT_EQ(fields.value(27), QStringLiteral("1500"));
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, AModelIsSavedIntoANewToolsDatabase)
{
    makeModel();
    plot->TextWellName->setText(QStringLiteral("New Db Well"));
    plot->show();
    // "Open VX dB": a name that does not exist yet.
    const QString fresh = dir.filePath(QStringLiteral("Field Tools.KVZdb"));
    // ChangedbButton must use the open-or-create dialog, so a name that does not exist yet becomes
    // a new database file.
    ui->queueOpenOrCreateFile(fresh);
    plot->ChangedbButton->press();
    ASSERT_EQ(ui->openOrCreateRequests().size(), 1);
    EXPECT_TRUE(ui->openRequests().isEmpty()); // never the open dialog that wants an existing file
    EXPECT_EQ(ui->openOrCreateRequests().first().filter, QStringLiteral("KVZ Tools Database (*.KVZdb)"));
    EXPECT_EQ(ui->openOrCreateRequests().first().defaultSuffix, QStringLiteral("KVZdb"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(fresh));
    // The plot names the database now in use.
    EXPECT_EQ(plot->sCoordinates5->text(), QStringLiteral("Field Tools.KVZdb"));

    saveAsNew();
    EXPECT_EQ(ui->messages(),
              QStringList{QStringLiteral("Pressure Data successfully saved to the Varnex Tools Database: "
                                         "Field Tools.KVZdb")});
    {
        // A second connection, closed at the end of this block, reads the new file directly.
        SqliteDatabase check(fresh);
        ASSERT_TRUE(check.connect(false));
        EXPECT_EQ(ModelTables::storedWellName(check, QStringLiteral("RFTModel_New_Db_Well")).value_or(QString()),
                  QStringLiteral("New Db Well"));
    }

    // Choosing that file again opens it: its model is still there.
    ui->queueOpenOrCreateFile(fresh);
    plot->ChangedbButton->press();
    input->LoadButton->press();
    ASSERT_NE(picker(), nullptr);
    // Heading plus the model saved here.
    EXPECT_EQ(picker()->PropList1->rowCount(), 2);
    EXPECT_EQ(picker()->PropList1->cell(1, 2), QStringLiteral("New Db Well"));
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, AFailedChangeOfDatabaseKeepsTheOneBefore)
{
    const QString notADatabase = dir.filePath(QStringLiteral("notes.KVZdb"));
    {
        QFile f(notADatabase);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of x: a file with the expected suffix that is not a database.
        f.write(QByteArray(4096, 'x'));
    }
    GlobalData_RFT.PresDataPoints = 1;
    GlobalData_RFT.DepthData(0) = 10;
    GlobalData_RFT.DepthData(1) = 20;
    ui->queueOpenOrCreateFile(notADatabase);
    plot->ChangedbButton->press();
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().first().startsWith(
        QStringLiteral("The Varnex Tools Database could not be opened. ERROR: ")));
    EXPECT_TRUE(ui->messages().first().endsWith(
        QStringLiteral("notes.KVZdb is not a tools database, or it is damaged. Nothing has changed: KVZ Tools "
                       "Database.KVZdb stays in use.")))
        << ui->messages().first().toStdString();
    // The old connection stays in place, and changedb stays 0.
    EXPECT_EQ(Global_dBase.VarnexHBQdb->path(), dir.filePath("KVZ Tools Database.KVZdb"));
    EXPECT_EQ(Global_dBase.changedb, 0);

    // The load and the save go on with the database before, asking nothing.
    ui->clearRecords();
    input->LoadButton->press();
    // Neither the load nor the save asks for a database again.
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral(
                                  "There are no Pressure-Depth Analysis Data in the KVZ Tools Database.KVZdb database.")});
    ui->clearRecords();
    plot->SaveDataButton->press();
    EXPECT_TRUE(ui->openOrCreateRequests().isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    ASSERT_NE(picker(), nullptr);
    // The save goes straight to the picker in save mode, and CancelOpen stays 0.
    EXPECT_EQ(picker()->mode(), ChooseWells::Mode::Save);
    EXPECT_EQ(Global_dBase.changedb, 0);
    EXPECT_EQ(Global_dBase.CancelOpen, 0);
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, ChangingTheDatabaseLeavesAClosedPressureWindowClosed)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->show();
    plot->closeWindow();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Windows::existing<VXRFT_MDT>(), nullptr);

    const QString other = dir.filePath(QStringLiteral("Other Tools.KVZdb"));
    ui->queueOpenOrCreateFile(other);
    // The database is changed from the main window while no pressure window exists.
    main->ChangedbButton->click();
    EXPECT_EQ(main->sCoordinates5->text(), QStringLiteral("Other Tools.KVZdb"));
    // A log model save and load open the database as well.
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.1;
    main->MainToolbar_Action(QStringLiteral("SaveModel"));
    main->MainToolbar_Action(QStringLiteral("LoadModel"));
    // None of these actions recreates the pressure window.
    EXPECT_EQ(Windows::existing<VXRFT_MDT>(), nullptr);

    // Opened again, it names the database in use.
    main->MainToolbar_Action(QStringLiteral("LogAnalysisRFT"));
    VXRFT_MDT *again = Windows::existing<VXRFT_MDT>();
    ASSERT_NE(again, nullptr);
    // The new window names the database in use, not the one from start-up.
    EXPECT_EQ(again->sCoordinates5->text(), QStringLiteral("Other Tools.KVZdb"));
    EXPECT_TRUE(again->ChangedbButton->isEnabled());
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, AnOpenSaveListsNewEntryIsTheWellThePressureWindowShowsNow)
{
    const QString keptTable = QStringLiteral("RFTModel_Kept");
    const QByteArray kept = savedAs(QStringLiteral("Kept"), keptTable);
    ASSERT_FALSE(kept.isEmpty());
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    // Types as a user does, with focus and keystrokes replacing the selected text, instead of
    // calling setText.
    const auto type = [](VTextField *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    const struct
    {
        const char *what;
        std::function<void()> rename;
        QString well, table;
    } cases[] = {
        {"typed in the pressure window", [&] { type(plot->TextWellName, QStringLiteral("Echo-5")); }, "Echo-5",
         "RFTModel_Echo_5"},
        {"handed on by the main window when it opens the pressure window again",
         [&] {
             // ContinueButton first; the name typed in the main window then reaches the pressure
             // window when the toolbar opens it again.
             plot->ContinueButton->press();
             type(main->TextWellName, QStringLiteral("Foxtrot 9"));
             main->MainToolbar_Action(QStringLiteral("LogAnalysisRFT"));
         },
         "Foxtrot 9", "RFTModel_Foxtrot_9"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The name is reset to Kept before each case, so the new entry reads Empty << Kept when
        // the picker opens.
        plot->TextWellName->setText(QStringLiteral("Kept"));
        plot->SaveDataButton->press();
        ASSERT_TRUE(picker() && picker()->isVisible());
        const int newEntry = picker()->PropList1->rowCount() - 1;
        ASSERT_EQ(picker()->PropList1->cell(newEntry, 2).toStdString(), "Empty << Kept");
        ui->clearRecords();

        // The rename happens while the picker is open, and the new entry's label must follow it.
        c.rename();
        ASSERT_TRUE(picker()->isVisible());
        EXPECT_EQ(picker()->PropList1->cell(newEntry, 2).toStdString(), "Empty << " + c.well.toStdString());
        confirm(newEntry);
        EXPECT_EQ(ui->messages().join('|').toStdString(), Saved.toStdString());
        EXPECT_EQ(plot->TextWellName->text().toStdString(), c.well.toStdString());
        EXPECT_EQ(ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, c.table).value_or(QString()).toStdString(),
                  c.well.toStdString());
        // The save goes to a new table; Kept's record is untouched.
        EXPECT_TRUE(stored(keptTable) == kept);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureModelsTest, AnOpenSaveListRefusesPointsEmptiedMeanwhile)
{
    const QString table = QStringLiteral("RFTModel_Kept");
    const QByteArray kept = savedAs(QStringLiteral("Kept"), table);
    ASSERT_FALSE(kept.isEmpty());
    // The save picker is opened and left open while the points change.
    plot->SaveDataButton->press();
    ASSERT_TRUE(picker() && picker()->isVisible());

    // The first depth typed 0 in the point grid ends the list before it.
    plot->LoadDataButton->press();
    ASSERT_TRUE(input->isVisible());
    PropertyList2 *grid = input->PropList;
    // Row 1 is the first point, below the heading; typing 0 as its depth ends the list before any
    // point.
    grid->editCell(1, 0);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    input->ReturnButton->press();
    ui->clearRecords();

    // Over Kept; the save checks the points again and refuses.
    confirm(1); // over "Kept"
    EXPECT_EQ(ui->messages().join('|').toStdString(), "No data to save");
    EXPECT_TRUE(stored(table) == kept);
    // No new table was made: the database lists only Kept's table.
    EXPECT_EQ(ModelTables::list(Global_dBase.VarnexHBQdb.get(), ModelTables::PressurePrefix, 100).tables,
              QStringList{table});
    EXPECT_EQ(failures, 0);
}
