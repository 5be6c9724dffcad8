/*
 * Runs each test against a freshly started Corvinth in a temporary working folder. Helpers put
 * wells straight into the global store, or import them from a generated tools database, and then
 * drive the lists, buttons and fields as a user would. SetUp and restart both reset the globals
 * before creating the app, then take the plot and main windows from the open windows. TearDown
 * closes those windows, destroys the app and restores the earlier working folder. The helpers
 * build on each other: importBoth fills the store, overlay and formGroup click the lists, and
 * formGroupAfresh and formThenClear chain Clear Data with those.
 */
#include "AnalysisFixture.h"

#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "tests/corvinth/support/ToolsFixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace corvinth;

void AnalysisFixture::SetUp()
{
    // Globals are reset before the app is created so that no value left by an earlier test reaches
    // its start-up.
    GlobalData::resetAll();
    ui = ScriptedInteraction::installNew();
    ASSERT_TRUE(m_dir.isValid());
    // The previous working folder is kept for TearDown to restore; files written during the test
    // land in the temporary folder.
    m_saved = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    m_varnex = std::make_unique<Varnex>();
    m_varnex->Event_Open();
    pw = Windows::existing<PlotWindow>();
    mw = Windows::existing<MainWindow>();
    ASSERT_TRUE(pw && mw);
}

void AnalysisFixture::restart()
{
    // Windows close before the app is destroyed, as in TearDown. The working folder is left alone,
    // so a tools database written earlier is still there after the restart.
    Windows::closeAll();
    m_varnex.reset();
    GlobalData::resetAll();
    m_varnex = std::make_unique<Varnex>();
    m_varnex->Event_Open();
    pw = Windows::existing<PlotWindow>();
    mw = Windows::existing<MainWindow>();
    ASSERT_TRUE(pw && mw);
}

void AnalysisFixture::TearDown()
{
    Windows::closeAll();
    m_varnex.reset();
    QDir::setCurrent(m_saved);
    GlobalData::resetAll();
}

void AnalysisFixture::addWell(const QString &name, std::int64_t n, const std::function<double(std::int64_t)> &days,
                              const std::function<double(int, std::int64_t)> &value, int month, int day, int year)
{
    auto &data = GlobalData_Data;
    // Wells are numbered from 1 in the order they are added. The store is grown only when the new
    // number is beyond its upper bound.
    const std::int64_t w = data.wellCount() + 1;
    if (data.PlotData.wellUbound() < w)
        data.PlotData.redimWells(w);
    WellStore::Columns cols;
    // Column 0 holds the day values and every other column holds value(c, s). In addTwoWells, for
    // example, well A's column 1 at sample 3 is 100 + 1 + 6 = 107.
    for (int c = 0; c < ColumnLayout::ColumnCount; ++c)
        for (std::int64_t s = 0; s < n; ++s)
            cols[c].push_back(c == 0 ? days(s) : value(c, s));
    data.PlotData.setWell(w, std::move(cols));
    // The well's data count is stored as its last index, n - 1. WellName(0) carries the number of
    // wells as text.
    data.WellData(w) = n - 1;
    data.WellName(w) = name;
    data.WellName(0) = QString::number(w);
    GlobalData_Plots.WellMonth(w) = month;
    GlobalData_Plots.WellDay(w) = day;
    GlobalData_Plots.WellYear(w) = year;
    for (PropertyList *l : {pw->PropListWells, pw->PropListWells1}) {
        // Both well lists gain the name in their third column, the column the click helpers press.
        l->addTaggedRow(QStringList{QString(), QString(), name}, PropertyList::CheckBoxRow);
    }
    // The axis lists get one row per outText_Data entry, up to and including its upper bound,
    // indented by two spaces. This happens only when the first well is added, so later wells do
    // not duplicate the rows.
    if (w == 1)
        for (PropertyList *l : {pw->PropListXAxis, pw->PropListYAxis})
            for (int k = 0; k <= data.outText_Data.ubound(); ++k) {
                l->addTaggedRow(QStringList{QString(), QString(), QStringLiteral("  ") + data.outText_Data(k)},
                                PropertyList::CheckBoxRow);
            }
}

void AnalysisFixture::addTwoWells(std::int64_t n)
{
    addWell(QStringLiteral("A"), n, [](std::int64_t s) { return double(s); },
            [](int c, std::int64_t s) { return 100.0 + c + 2.0 * s; }, 1, 1, 2000);
    addWell(QStringLiteral("B"), n, [](std::int64_t s) { return 2.0 * s; },
            [](int c, std::int64_t s) { return 50.0 + c + double(s % 7); }, 1, 31, 2000);
}

void AnalysisFixture::clickWell(int list, int row)
{
    PropertyList *l = list == 0 ? pw->PropListWells : pw->PropListWells1;
    l->Event_CellClick(row, 2, 5, 5);
}

void AnalysisFixture::clickColumn(bool base, int row)
{
    PropertyList *l = base ? pw->PropListXAxis : pw->PropListYAxis;
    l->Event_CellClick(row, 2, 5, 5);
}

void AnalysisFixture::choosePair()
{
    clickColumn(true, 0);
    clickColumn(false, 2);
    clickWell(0, 0);
    clickWell(1, 1);
}

void AnalysisFixture::importBoth()
{
    namespace fx = corvinth::fixture;
    const QString tools = m_dir.filePath(QStringLiteral("tools.KVZdb"));
    // The database is written only if it is missing, so later imports in the same folder reuse it.
    // The interfering well's BHP is 700 higher than the base well's at every record.
    if (!QFile::exists(tools)) {
        std::vector<fx::Well> wells(2);
        for (int w = 0; w < 2; ++w) {
            wells[w].id = w + 1;
            wells[w].name = w == 0 ? QStringLiteral("Base") : QStringLiteral("Interfering");
            // lastRow 39 is the last index of the 40 monthly records.
            wells[w].lastRow = 39;
            wells[w].periods = fx::monthlyPeriods(40, w == 0 ? QStringLiteral("01/01/2019") : QStringLiteral("02/01/2019"));
        }
        for (auto &p : wells[1].periods)
            p.bhp += 700;
        ASSERT_TRUE(fx::writeDatabase(tools, wells));
    }
    // The first import asks for the tools database; later ones use it.
    if (!Global_dBase.VarnexHBQdb || Global_dBase.VarnexHBQdb->path() != tools)
        ui->queueOpenFile(tools);
    // The import opens the history picker; rows 1 and 2 are then ticked and the export continued,
    // which must leave exactly two wells in the store.
    pw->ImportWellData_Action();
    ChooseHistory *picker = Windows::existing<ChooseHistory>();
    ASSERT_TRUE(picker);
    picker->PropList1_CellClick(1, 2, 0, 0);
    picker->PropList1_CellClick(2, 2, 0, 0);
    picker->ContinueExport_Action();
    ASSERT_EQ(GlobalData_Data.wellCount(), 2);
}

void AnalysisFixture::overlay(int row)
{
    clickWell(0, 0);
    clickWell(1, 1);
    clickColumn(true, row);
    clickColumn(false, row);
}

void AnalysisFixture::formGroup()
{
    overlay(BHP);
    ASSERT_EQ(pw->DUT->Graph(0)->YLabel, QStringLiteral("BHP & Norm-BHP"));
}

void AnalysisFixture::formGroupAfresh()
{
    // Clear Data runs before the import so the new import starts from empty lists.
    pw->ButtonClear->press();
    importBoth();
    formGroup();
}

void AnalysisFixture::formThenClear()
{
    importBoth();
    formGroup();
    pw->ButtonClear->press();
    importBoth();
}

void AnalysisFixture::type(VTextField *field, const QString &text)
{
    field->setFocus();
    // Selecting all first makes the typed keys replace the old text; Return then submits it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
