// An engineer's run on a fixture tools database: import two wells, choose
// wells and columns, commit a delay, change the smoothing, show two plot
// groups, pick on the figure and clear everything.
#include "AnalysisFixture.h"

#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "tests/corvinth/support/ToolsFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace corvinth;
namespace fx = corvinth::fixture;

namespace {

using ScriptedRun = AnalysisFixture;

} // namespace

TEST_F(ScriptedRun, ImportChoosePickAndClear)
{
    QTemporaryDir dir;
    std::vector<fx::Well> wells = fx::standardWells();
    wells[fx::RowDelta - 1].periods.resize(3);
    wells[fx::RowDelta - 1].lastRow = 2;
    const QString tools = dir.filePath(QStringLiteral("tools.KVZdb"));
    ASSERT_TRUE(fx::writeDatabase(tools, wells));

    // Import Bravo and Charlie through the picker.
    ui->queueOpenFile(tools);
    pw->ImportWellData->press();
    ChooseHistory *picker = Windows::existing<ChooseHistory>();
    ASSERT_TRUE(picker);
    picker->PropList1_CellClick(fx::RowBravo, 2, 0, 0);
    picker->PropList1_CellClick(fx::RowCharlie, 2, 0, 0);
    picker->ContinueExport_Action();
    ASSERT_EQ(GlobalData_Data.wellCount(), 2);
    ASSERT_EQ(pw->PropListWells1->rowCount(), 2);
    ASSERT_EQ(pw->PropListXAxis->rowCount(), 30);
    ui->clearRecords(); // the fixture's two-digit-year date is reported on import

    // Base Bravo with d(Oil Prod)/dt, interfering Charlie with Water Prod.
    clickColumn(true, 15);
    clickColumn(false, 2);
    clickWell(0, 0);
    EXPECT_EQ(pw->DUT->Graph(0)->TraceCount(), 1); // placeholder still
    clickWell(1, 1);
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.Graph(0)->TraceCount(), 2);
    EXPECT_TRUE(f.Graph(0)->Trace(0)->DisplayName.endsWith(QStringLiteral(": d(Oil Prod)/dt")));
    EXPECT_TRUE(f.Graph(0)->Trace(1)->DisplayName.endsWith(QStringLiteral(": Norm-Water Prod")));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();

    // Commit a delay: Return commits once, Tab twice (key, then focus loss).
    std::int64_t refits = 0;
    f.Events.AutoScale = [&](Figure &, const FigureEvents::GraphPtr &, std::int64_t) { ++refits; };
    pw->showAndRaise();
    QApplication::setActiveWindow(pw);
    pw->IntDelay->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), pw->IntDelay);
    pw->IntDelay->setText(QStringLiteral("5"));
    EXPECT_EQ(GlobalData_Data.InterDelay, 5);
    const double t0 = f.Graph(0)->Trace(1)->x(0);
    refits = 0;
    QTest::keyClick(pw->IntDelay, Qt::Key_Return);
    const std::int64_t once = refits;
    ASSERT_GT(once, 0);
    EXPECT_EQ(f.Graph(0)->Trace(1)->x(0), t0 + 5);
    refits = 0;
    QTest::keyClick(pw->IntDelay, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), pw->IntPoro);
    EXPECT_EQ(refits, 2 * once);
    // A negative delay is refused and the field goes back to 0.
    pw->IntDelay->setText(QStringLiteral("-3"));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_EQ(ui->messages().first(), QStringLiteral("Delay time cannot be <0"));
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
    f.Events.AutoScale = nullptr;

    // Smoothing "High": the chosen derivative column is recomputed and the
    // plots rebuilt; a derivative column nobody chose stays as it was.
    const std::vector<double> otherBefore = GlobalData_Data.PlotData.column(1, 17);
    const auto traceBefore = f.Graph(0)->Trace(0);
    pw->SmoothButton->member(3)->click();
    EXPECT_EQ(GlobalData_Data.SF, 0.4);
    EXPECT_EQ(GlobalData_Data.PlotData.column(1, 17), otherBefore);
    EXPECT_NE(f.Graph(0)->Trace(0), traceBefore);

    // Two groups: group 2 has no columns yet, so the lists are emptied; then
    // its columns are chosen and it is plotted.
    pw->pNo->setListIndex(1);
    ASSERT_EQ(f.GraphCount(), 4);
    EXPECT_EQ(GlobalData_Plots.iGraph, 2);
    EXPECT_FALSE(pw->PropListXAxis->cellCheck(15, 1));
    clickColumn(true, 2);
    clickColumn(false, 2);
    ASSERT_EQ(f.Graph(2)->TraceCount(), 2);
    EXPECT_EQ(f.Graph(0)->TraceCount(), 2);

    // Pick on the figure with the mouse: the margin of graph 0 is a graph
    // press (lists re-ticked from group 1), a point of graph 3 a series press.
    f.resize(1070, 681);
    f.grab();
    const auto g0 = f.Graph(0);
    f.Event_MouseDown(g0->Left() + 3, g0->Top() + 3);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_TRUE(pw->PropListXAxis->cellCheck(15, 1));
    EXPECT_TRUE(pw->PropListYAxis->cellCheck(2, 1));
    EXPECT_FALSE(pw->PropListXAxis->cellCheck(2, 1));
    const auto g3 = f.Graph(3);
    const auto t = g3->Trace(0);
    f.Event_MouseDown(g3->Value2PixelX(t->x(3)), g3->Value2PixelY(t->y(3)));
    EXPECT_EQ(GlobalData_Plots.iGraph, 3);
    EXPECT_EQ(GlobalData_Plots.iTrace, 0);
    EXPECT_TRUE(t->Selected);
    EXPECT_TRUE(pw->PropListXAxis->cellCheck(2, 1));
    EXPECT_TRUE(pw->PropListYAxis->cellCheck(2, 1));

    // Clear Data: back to the start state; the smoothing shows "High", the
    // window it keeps; the start dates stay in their fields.
    const QString baseYear = pw->BaseYear->text();
    pw->ButtonClear->press();
    EXPECT_EQ(GlobalData_Data.wellCount(), 0);
    EXPECT_EQ(pw->PropListWells->rowCount(), 0);
    EXPECT_EQ(pw->SmoothButton->selectedIndex(), 3);
    EXPECT_EQ(GlobalData_Data.SF, 0.4);
    EXPECT_EQ(pw->BaseYear->text(), baseYear);
    EXPECT_EQ(f.GraphCount(), 2);
    EXPECT_EQ(f.Graph(0)->TraceCount(), 1);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
}
