// The tools database, a log imported through the import window, saves and
// loads through the toolbar and the picker: the fixture of the log-model tests.
#pragma once

#include "platform/core/FailureGuard.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/parameters/RwEstimate.h"
#include "sandrill/ui/app/MainWindowToolbar.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/core/import/LogTableModel.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "tests/support/CellTextFits.h"

#include <QTest>

#include <utility>
#include "tests/support/WindowManagerClose.h"

#include <gtest/gtest.h>

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <cstring>

using namespace sandrill;

// las() and va() hand back references to the global LAS and log-analysis data, so the tests read
// and change the same state the windows work on.
inline auto &las() { return GlobalData_LAS; }
inline auto &va() { return GlobalData_VX_LogAnalysis; }

// The units of a test log besides its depth unit.
struct CurveUnits
{
    // Written as the unit of the DT curve line in the header; the default is per foot.
    const char *sonic = "US/FT";
    bool densityKg = false; // RHOB in kg/m3 (values a thousand times g/cc)
};

// An LAS file of `rows` rows: depth, GR, DT, RHOB, NPHI, ILD.
inline QString writeLas(const QString &path, int rows, bool metric, double firstDepth = 5000, CurveUnits units = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The header declares LAS 2.0 without wrapping, one well and its location, and opens the curve
    // block; the depth curve line and the five other curve lines are appended after it.
    QByteArray t = "~VERSION INFORMATION\n VERS. 2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\n WRAP. NO : ONE LINE\n"
                   "~WELL INFORMATION\n WELL. MODEL WELL : WELL\n LOC . SEC 1 : LOCATION\n~CURVE INFORMATION\n";
    t += metric ? " DEPT.M : DEPTH\n" : " DEPT.FT : DEPTH\n";
    t += QStringLiteral(" GR  .GAPI : GAMMA RAY\n DT  .%1 : SONIC\n RHOB.%2 : DENSITY\n NPHI.V/V : NEUTRON\n"
                        " ILD .OHMM : RT\n~A\n")
             .arg(QLatin1String(units.sonic), units.densityKg ? QStringLiteral("K/M3") : QStringLiteral("G/CC"))
             .toLatin1();
    // kg/m3 values are a thousand times the g/cc ones: row 0 gives 2.2 in g/cc or 2200 in kg/m3.
    const double density = units.densityKg ? 1000 : 1;
    for (int r = 0; r < rows; ++r) {
        // Depths step by half a unit from firstDepth: 40 rows from 7000 end at 7000 + 0.5 * 39 =
        // 7019.5.
        const double d = firstDepth + 0.5 * r;
        // std::fmod keeps each curve inside a band: GR 20 to 110, DT 70 to 110, RHOB 2.2 to 2.65
        // (times the density factor), NPHI 0.05 to 0.35 and ILD 0.5 to 40.5. For example, row 3
        // has GR 20 + 21.9 = 41.9.
        t += QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                 .arg(NumberText::str(d), NumberText::str(20 + std::fmod(r * 7.3, 90)),
                      NumberText::str(70 + std::fmod(r * 1.7, 40)),
                      NumberText::str(density * (2.2 + std::fmod(r * 0.013, 0.45))),
                      NumberText::str(0.05 + std::fmod(r * 0.007, 0.3)), NumberText::str(0.5 + std::fmod(r * 0.37, 40)))
                 .toLatin1();
    }
    // An empty string is returned only when the file cannot be opened for writing.
    f.write(t);
    return path;
}

// Everything a load restores, to compare before and after.
struct State
{
    QStringList texts;
    std::vector<double> numbers;
    VArray<double> settings;
    VArray<QString> names, units;
    VArray2D<double> log;
    QStringList fields;
    QStringList results;
    double metric = 0;

    // Snapshots the global analysis data, the LAS data, the unit flag, the named fields of main
    // and every cell of its result grid, so that two takes can be compared member by member.
    static State take(VXLogAnalysis *main)
    {
        State s;
        s.texts = {va().LA_WellName, va().LA_Location, va().LA_FieldName, va().LA_Zone, va().LA_Date, va().LA_Comments};
        s.numbers = {va().LA_KBElev,    va().LA_GR0,      va().LA_GR100,    va().LA_SP0,       va().LA_SP100,
                     va().LA_NPShale,   va().LA_DPShale,  va().LA_DTShale,  va().LA_ResShale,  va().LA_WaterA,
                     va().LA_WaterM,    va().LA_WaterN,   va().LA_DTWater,  va().LA_DTMatrix,  va().LA_VshCutoff,
                     va().LA_SwCutoff,  va().LA_PoroCutoff, va().LA_ResArea, va().LA_OilBo,   va().LA_GasBg,
                     va().LA_Ro,        va().LA_NeutronW, va().LA_DensityW, va().LA_NACL,      va().LA_Temp,
                     va().RW_Check,     va().LA_ShaleModel, va().LA_PorosityModel, va().LA_SwModel,
                     va().LA_PermModel, va().LA_PermC};
        // Seven intervals (0 to 6) each add top, bottom and Rw in that order, giving 21 numbers
        // after the 31 scalars above, 52 in all.
        for (int k = 0; k <= 6; ++k)
            s.numbers.insert(s.numbers.end(), {va().LA_Top(k), va().LA_Bot(k), va().LA_RW(k)});
        s.settings = las().LASData;
        s.names = las().LogName;
        s.units = las().LogUnits;
        s.log = las().LASLogData;
        s.metric = GlobalData_Conv.Oilfield_Metric_Flag;
        // Each name must match a VTextField child of main, because the looked-up pointer is used
        // directly.
        for (const char *name : {"TextWellName", "TextLocation", "TextGRClean", "TextWaterA", "TextTemp", "TextTop1",
                                 "TextBot1", "TextTop2", "TextBot2", "TextTop3", "TextBot3", "TextRW1", "TextRW2",
                                 "TextDepth", "TextGR", "TextDens", "TextNeut", "TextrhoMatrix", "TextCValue"})
            s.fields << main->findChild<VTextField *>(QLatin1String(name))->text();
        // The comments text is taken after the named fields, so it is always the last entry of
        // fields.
        s.fields << main->TextComments->text();
        PropertyList2 *table = main->RunLogResultsListbox;
        // Cells are read row by row, heading row and first column included, so results keeps the
        // grid's order.
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                s.results << table->cell(r, c);
        return s;
    }
};

class LogModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Windows and global data left by an earlier test are cleared before anything else, so
        // each test starts with no log and fresh windows.
        Windows::closeAll();
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        // A failure that reaches the program's handler shows up as a message.
        FailureGuard::setHandler([this](const std::exception *e) {
            ui->messageBox(QStringLiteral("failure: ") + QString::fromUtf8(e ? e->what() : "unknown"));
            return true;
        });
        ASSERT_TRUE(dir.isValid());
        GlobalData_Main.VX_Directory = dir.path();
        // The tools database is a file in the temporary directory, under the name that the save
        // and load messages quote.
        Global_dBase.VarnexHBQdb = std::make_shared<SqliteDatabase>(dir.filePath("KVZ Tools Database.KVZdb"));
        ASSERT_TRUE(Global_dBase.VarnexHBQdb->connect(true));
        main = Windows::ref<VXLogAnalysis>();
        import = Windows::ref<LASImportWindow>();
    }
    void TearDown() override
    {
        // The failing-step hook is reset first, so a step made to fail in one test never carries
        // over into the next.
        ModelTables::failStepForTests() = nullptr;
        FailureGuard::clearHandler();
        Windows::closeAll();
        Interaction::install(nullptr);
        Global_dBase.VarnexHBQdb.reset();
    }

    // Writes log.las and queues its path as the answer to the open-file request. It then imports
    // the file, assigns columns 0 to 5 to depth, GR, sonic, density, neutron and Rt, and presses
    // Continue. Without a neutron curve, the neutron column is given as -99.
    void importLog(int rows, bool metric, bool neutron = true, CurveUnits units = {})
    {
        ui->clearRecords();
        ui->queueOpenFile(writeLas(dir.filePath("log.las"), rows, metric, 5000, units));
        import->ImportLAS();
        // A curve count above zero shows that the file was read; on failure the assertion prints
        // the recorded messages.
        ASSERT_GT(las().LASData(LASSlot::CurveCount), 0) << ui->messages().join('|').toStdString();
        main->TextRW1->setText("0.05");
        import->TextDepth->setText("0");
        import->TextGR->setText("1");
        import->TextSon->setText("2");
        import->TextDens->setText("3");
        import->TextNeut->setText(neutron ? "4" : "-99");
        import->TextRt->setText("5");
        if (!neutron)
            main->HMParaButton->select(14); // density porosity: no neutron needed
        import->ContinueButton->press();
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
    }
    // The item is named by the text the toolbar knows it by, such as "SaveModel" or "LoadModel".
    void press(const char *item) { main->MainToolbar->press(QString::fromLatin1(item)); }

    // Typed as the engineer types it: the field's text selected and replaced.
    static void type(VTextField *field, const QString &text)
    {
        // The field's text is selected and then replaced by keystrokes. Empty text needs a
        // Backspace, since clicking no keys would leave the old text selected and in place.
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    // The curves of a log written by writeLas typed in the import window:
    // depth, gamma ray, sonic, density, neutron and resistivity.
    void typeCurveColumns()
    {
        const std::pair<VTextField *, const char *> columns[] = {
            {import->TextDepth, "0"}, {import->TextGR, "1"},   {import->TextSon, "2"},
            {import->TextDens, "3"},  {import->TextNeut, "4"}, {import->TextRt, "5"}};
        for (const auto &[field, column] : columns)
            type(field, QString::fromLatin1(column));
    }

    // Null when no picker window exists yet.
    ChooseWells *picker() { return Windows::existing<ChooseWells>(); }
    // Ticks the picker's rows and confirms.
    void confirm(std::initializer_list<int> rows)
    {
        ChooseWells *p = picker();
        ASSERT_NE(p, nullptr);
        // Column 1 holds each row's tick box; row 0 is the heading.
        for (int r : rows)
            p->PropList1->setCellCheck(r, 1, true);
        p->ContinueExport->press();
    }
    void saveAsNew()
    {
        press("SaveModel");
        ASSERT_NE(picker(), nullptr);
        // The last row is the new-entry row, so ticking it saves the current analysis as a new
        // model.
        confirm({picker()->PropList1->rowCount() - 1});
    }
    // A fresh program on the same tools database.
    void restart()
    {
        // The shared database is held across resetAll and put back afterwards, so the fresh
        // windows see the models stored before the restart.
        const auto db = Global_dBase.VarnexHBQdb;
        Windows::closeAll();
        GlobalData::resetAll();
        Global_dBase.VarnexHBQdb = db;
        GlobalData_Main.VX_Directory = dir.path();
        main = Windows::ref<VXLogAnalysis>();
        import = Windows::ref<LASImportWindow>();
    }
    // Load VX Tools Model, the stored well ticked, confirmed.
    void pickAndLoad(const QString &well)
    {
        press("LoadModel");
        ASSERT_NE(picker(), nullptr);
        // The search starts at row 1, skipping the heading, and compares column 2, the well name;
        // the first matching row is confirmed.
        for (int r = 1; r < picker()->PropList1->rowCount(); ++r)
            if (picker()->PropList1->cell(r, 2) == well)
                return confirm({r});
        // Reached only when no listed row carries the well name.
        FAIL() << "no model " << well.toStdString();
    }
    // Load Log Data, Clear Data, Cancel: as the engineer does it.
    void clearData()
    {
        press("LAS_Analysis");
        ASSERT_TRUE(import->isVisible());
        import->ClearButton->press();
        import->CancelButton->press();
    }
    QString storedName(const QString &table)
    {
        return ModelTables::storedWellName(*Global_dBase.VarnexHBQdb, table).value_or(QStringLiteral("<none>"));
    }

    QTemporaryDir dir;
    ScriptedInteraction *ui = nullptr;
    VXLogAnalysis *main = nullptr;
    LASImportWindow *import = nullptr;
};

// The program windows shown (a Show event) while it exists.
class ShownWindows : public QObject
{
public:
    QStringList shown;
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Only Show events of VWindow objects are counted; the namespace prefix is removed so that
        // tests compare plain class names such as "LogPlotWindow".
        if (e->type() == QEvent::Show && qobject_cast<VWindow *>(o))
            shown << QString::fromLatin1(o->metaObject()->className()).remove(QStringLiteral("sandrill::"));
        // Returning false lets every event go on to its target unchanged.
        return false;
    }
};

// The single message the tests expect after each successful save.
inline const QString Saved = QStringLiteral("Model successfully saved to the Varnex Tools Database: KVZ Tools Database.KVZdb");
