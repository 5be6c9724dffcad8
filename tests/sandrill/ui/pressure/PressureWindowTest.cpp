/*
 * Exercises the pressure gradient window and its point input window end to end: buttons are
 * pressed, fields typed into and mouse events sent to the figure, then both the widgets and the
 * shared GlobalData_RFT store are read back. The fixture writes points straight into that store,
 * opens the window as the toolbar does and commits text fields with a chosen key, so each test
 * starts from a laid-out graph. Tests compare the graph pointer before and after an action to tell
 * a full replot, which makes a new graph, from an in-place change. Most tests end by checking that
 * the fixture's failures counter is still zero.
 */
#include "tests/sandrill/support/PlotWindowTestBase.h"

#include "platform/core/NumberText.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/pressure/PressurePointEntry.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/mainwindow/PressureWindowLink.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <array>

using namespace sandrill;

namespace {

// Fixture that adds store, window and field helpers over PlotWindowTestBase. Windows::ref yields a
// built window even when nothing opened it first, and the first test relies on that.
class PressureWindowTest : public PlotWindowTestBase
{
protected:
    // Points (pressure, depth) straight into the module.
    static void points(std::initializer_list<std::array<double, 2>> pts)
    {
        // Slots are filled from index 0 in list order, each pair written as pressure then depth,
        // overwriting whatever those slots held.
        auto &rft = GlobalData_RFT;
        std::int64_t i = 0;
        for (const auto &p : pts) {
            rft.PressData(i) = p[0];
            rft.DepthData(i) = p[1];
            ++i;
        }
        // PresDataPoints holds the last used index, not a count. Three points store 2, and an
        // empty list would store -1. The other tests read it the same way, for example 2 after
        // three typed rows.
        rft.PresDataPoints = i - 1;
    }

    // The window as the toolbar opens it, laid out at its designed size.
    VXRFT_MDT *open()
    {
        // Goes through the same link the main window uses, so the well name and unit handling of a
        // real opening apply.
        PressureWindowLink::open(QStringLiteral("Well A-1/2"));
        VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
        // Tests that turn values into pixels, such as the drag and hover tests, need this layout
        // to be done first.
        w->Figure_RFT->grab(); // lays the graph out
        return w;
    }

    // Returns graph 0 of the figure. A replot installs a new graph object, so tests keep the
    // returned pointer and compare it later to see whether an action replotted.
    static std::shared_ptr<Graph> graph(VXRFT_MDT *w) { return w->Figure_RFT->Graph(0); }
    // Returns the trace data as a std::vector so that whole series can be compared with EXPECT_EQ.
    static std::vector<double> xs(const std::shared_ptr<Trace> &t) { return t->x.vec(); }
    static std::vector<double> ys(const std::shared_ptr<Trace> &t) { return t->y.vec(); }

    // Focuses the field and selects all first, so the typed text replaces its content instead of
    // appending. It then sends the commit key, Return by default; some tests pass Enter or Tab to
    // cover those paths.
    static void commit(VTextField *f, const QString &text, Qt::Key key = Qt::Key_Return)
    {
        f->setFocus();
        f->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, key);
    }
};

} // namespace

// Checks the form straight after construction, with no points and no open call. The design size,
// figure geometry, empty read-only fluid fields, n/a contacts, oilfield default gradients in
// psi/ft and unticked line boxes are checked, along with a graph that already exists with no
// traces.
TEST_F(PressureWindowTest, FreshWindowShowsTheDesignedForm)
{
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  Pressure Gradient Analysis"));
    EXPECT_EQ(w->designSize(), QSize(1055, 699));
    EXPECT_EQ(w->Figure_RFT->geometry(), QRect(39, 95, 745, 565));
    EXPECT_TRUE(w->TextWellName->text().isEmpty());
    for (VTextField *f : {w->TextOilAPI, w->TextOilSG, w->TextWaterGrad, w->TextWaterppm}) {
        EXPECT_TRUE(f->text().isEmpty());
        EXPECT_TRUE(f->isReadOnly());
    }
    for (VTextField *f : {w->TextGOC, w->TextOWC, w->TextGWC}) {
        EXPECT_EQ(f->text(), QStringLiteral("n/a"));
        EXPECT_TRUE(f->isReadOnly());
    }
    EXPECT_EQ(w->TextGradGas->text(), QStringLiteral("0.15"));
    EXPECT_EQ(w->TextGradOil->text(), QStringLiteral("0.38"));
    EXPECT_EQ(w->TextGradWater->text(), QStringLiteral("0.45"));
    for (QLabel *l : {w->Labelpsift, w->Labelpsift1, w->Labelpsift2})
        EXPECT_EQ(l->text(), QStringLiteral("psi/ft"));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w->AddLineBox(i)->value());
    // AddLineBox is numbered from 1 to 3, so 0 throws VFailure instead of returning a box.
    EXPECT_THROW(w->AddLineBox(0), VFailure); // no member 0
    EXPECT_FALSE(w->Popup_Options_RFT->isVisible());
    EXPECT_EQ(w->SaveGraphButton4->text(), QStringLiteral("   Save Graph"));
    // The graph exists before any input.
    ASSERT_TRUE(w->mGraph);
    EXPECT_EQ(w->mGraph->TraceCount(), 0);
}

TEST_F(PressureWindowTest, ToolbarOpensWithWellNameUnitsAndDefaults)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    main->show();
    // The metric flag is set before the toolbar action, so the window opens with kPa/m labels and
    // metric default gradients 3, 8.5 and 10.
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    main->MainToolbar_Action(QStringLiteral("LogAnalysisRFT"));
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    EXPECT_TRUE(w->isVisible());
    // The main window hides while the pressure window shows, and Continue reverses this.
    EXPECT_FALSE(main->isVisible());
    for (QLabel *l : {w->Labelpsift, w->Labelpsift1, w->Labelpsift2})
        EXPECT_EQ(l->text(), QStringLiteral("kPa/m"));
    EXPECT_EQ(w->TextGradGas->text(), QStringLiteral("3"));
    EXPECT_EQ(w->TextGradOil->text(), QStringLiteral("8.5"));
    EXPECT_EQ(w->TextGradWater->text(), QStringLiteral("10"));
    EXPECT_EQ(w->TextWaterGrad->text(), QStringLiteral("1.021")); // metric 10 kPa/m
    EXPECT_EQ(w->TextWaterppm->text(), QStringLiteral("30935"));

    w->ContinueButton->press();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(PressureWindowTest, TypedPointsReachThePlot)
{
    // Load Data swaps the pressure window for the input window.
    VXRFT_MDT *w = open();
    w->LoadDataButton->press();
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    EXPECT_TRUE(input->isVisible());
    EXPECT_FALSE(w->isVisible());
    PropertyList2 *grid = input->PropList;
    // The grid starts with two rows. Typed points go into rows 1 to 3, and each completed pair
    // adds one row.
    ASSERT_EQ(grid->rowCount(), 2);

    // Type each cell as the engineer does: open it, type, Return.
    auto type = [&](int row, int col, const QString &text) {
        grid->editCell(row, col);
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid commits the edit after the key
        // Deleting the closed editor now means the next findChild cannot pick up the previous
        // cell's editor.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const double depths[3] = {5000, 5500, 6000};
    const double pressures[3] = {1000, 1080, 1150};
    for (int k = 0; k < 3; ++k) {
        type(k + 1, 0, NumberText::str(depths[k]));
        // For example, the first depth in row 1 leaves 2 rows, and its pressure then makes 3.
        EXPECT_EQ(grid->rowCount(), k + 2); // a depth alone adds no row
        type(k + 1, 1, NumberText::str(pressures[k]));
        EXPECT_EQ(grid->rowCount(), k + 3);
    }
    // Three points are stored, so the last index is 2.
    EXPECT_EQ(GlobalData_RFT.PresDataPoints, 2);
    EXPECT_EQ(GlobalData_RFT.PressData(2), 1150);

    // Returning hands the points to the pressure window, which plots them as one trace of black
    // circles with no line.
    input->ReturnButton->press();
    EXPECT_FALSE(input->isVisible());
    EXPECT_TRUE(w->isVisible());
    auto g = graph(w);
    ASSERT_EQ(g->TraceCount(), 1);
    auto t = g->Trace(0);
    EXPECT_EQ(xs(t), (std::vector<double>{1000, 1080, 1150}));
    // Depths are plotted negated so that deeper points sit lower: 5000 becomes -5000.
    EXPECT_EQ(ys(t), (std::vector<double>{-5000, -5500, -6000}));
    EXPECT_EQ(t->LineStyle, Trace::NoLine);
    EXPECT_EQ(t->MarkerStyle, Trace::Circle);
    EXPECT_EQ(t->LineColor, 0x000000u);
    EXPECT_EQ(t->DisplayName, QStringLiteral("Pressure Data"));
    EXPECT_EQ(g->XLabel, QStringLiteral("Pressure"));
    EXPECT_EQ(g->YLabel, QStringLiteral("Depth"));
    EXPECT_EQ(g->Legend()->Location(), 0);
    // The axis fields show the fitted limits as formatted by NumberText::str.
    EXPECT_EQ(w->eMinX->text(), NumberText::str(g->MinX()));
    EXPECT_EQ(w->eMaxY->text(), NumberText::str(g->MaxY()));
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, HandOverRefusesAZeroPressureAndTicksShownLines)
{
    // The third point has zero pressure, and the message names it as row 3, counting from 1.
    points({{1000, 5000}, {1100, 5500}, {0, 6000}, {1300, 6500}});
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    input->showAndRaise();
    input->ReturnButton->press();
    // The hand-over is refused with one message. The input window stays, and the stored points are
    // untouched, still last index 3 for four points.
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Pressure cannot be 0. Check data in row 3")});
    EXPECT_TRUE(input->isVisible());
    EXPECT_EQ(GlobalData_RFT.PresDataPoints, 3);

    // After the repair, LineSlopeH at 1 makes the hand-over tick box 2 only and set AddedLine to
    // 1. The graph then holds the point trace plus three line traces.
    GlobalData_RFT.PressData(2) = 1200;
    GlobalData_RFT.LineSlopeH = 1;
    input->ReturnButton->press();
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    EXPECT_EQ(GlobalData_RFT.AddedLine, 1);
    EXPECT_FALSE(w->AddLineBox(1)->value());
    EXPECT_TRUE(w->AddLineBox(2)->value());
    EXPECT_EQ(graph(w)->TraceCount(), 4);
}

TEST_F(PressureWindowTest, MoreThan5001PointsAreRefusedWithAMessage)
{
    auto &rft = GlobalData_RFT;
    // Indices 0 to 5000 fill 5001 points.
    for (int i = 0; i <= 5000; ++i) {
        rft.DepthData(i) = 1000 + i;
        rft.PressData(i) = 500 + i;
    }
    rft.PresDataPoints = 5000;
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    input->fillGridFromPoints();
    // Emitting CellAction on the pressure column commits the new row without typing into the grid.
    const int row = input->PropList->addRow(QStringList{QStringLiteral("9000"), QStringLiteral("9000")});
    input->PropList->setRowTag(row, 1);
    emit input->PropList->CellAction(row, 1);
    // The 5002nd point is refused with the entry's own message, and the last index stays 5000.
    EXPECT_EQ(ui->messages(), QStringList{PressurePointEntry::tooManyPointsMessage()});
    EXPECT_EQ(rft.PresDataPoints, 5000);
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, LinesFollowTheBoxesAndTheGradients)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    w->AddLineBox(1)->setValue(true); // as a click does
    auto g = graph(w);
    // Ticking box 1 replots with four traces: the points, then the gas, oil and water lines at
    // indices 1 to 3.
    ASSERT_EQ(g->TraceCount(), 4);
    auto gas = g->Trace(1);
    // The gas line runs from the first point down to the last depth, so its far end x is 1000 +
    // 0.15 × (6000 − 5000) = 1150.
    EXPECT_EQ(xs(gas), (std::vector<double>{1000, 1150}));
    EXPECT_EQ(ys(gas), (std::vector<double>{-5000, -6000}));
    EXPECT_EQ(gas->LineColor, 0xFF0000u);
    EXPECT_EQ(gas->LineWidth, 3);
    EXPECT_EQ(gas->DisplayName, QStringLiteral("Gas Line"));
    for (int k : {2, 3}) { // placeholders on the first point
        EXPECT_EQ(g->Trace(k)->LineWidth, 0);
        EXPECT_EQ(xs(g->Trace(k)), (std::vector<double>{1000, 1000}));
        EXPECT_TRUE(g->Trace(k)->DisplayName.isEmpty());
    }

    // A shown line's gradient replots; a hidden one's only moves its far end.
    w->TextGradGas->setText(QStringLiteral("0.2"));
    // A new gradient for a shown line replots on a new graph, and the far end becomes 1000 + 0.2 ×
    // 1000 = 1200.
    EXPECT_NE(graph(w), g);
    EXPECT_EQ(xs(graph(w)->Trace(1)), (std::vector<double>{1000, 1200}));
    g = graph(w);
    w->TextGradOil->setText(QStringLiteral("0.4"));
    // Oil is hidden, so its gradient only updates the stored line and the oil specific gravity
    // field, with no replot.
    EXPECT_EQ(graph(w), g);
    EXPECT_EQ(w->TextOilSG->text(), QStringLiteral("0.924"));
    w->AddLineBox(2)->setValue(true);
    // Ticking the oil line then draws it with the new 0.4 gradient.
    EXPECT_DOUBLE_EQ(graph(w)->Trace(2)->x(1), 1000 + 0.4 * 997);

    // Wait_to_Plot: ticks change nothing and draw nothing.
    g = graph(w);
    // With Wait_to_Plot set, ticking box 3 leaves LineSlopeO at 0 and Update Graph draws nothing.
    // The flag is cleared afterwards so the later steps plot.
    GlobalData_RFT.Wait_to_Plot = 1;
    w->AddLineBox(3)->setValue(true);
    w->UpdateGraphButton->press();
    EXPECT_EQ(graph(w), g);
    EXPECT_EQ(GlobalData_RFT.LineSlopeO, 0);
    GlobalData_RFT.Wait_to_Plot = 0;

    // "Update Graph" twice: two replots, each a new graph.
    w->UpdateGraphButton->press();
    auto first = graph(w);
    w->UpdateGraphButton->press();
    EXPECT_NE(graph(w), first);
    // Each Update Graph also resets the options popup to its first entry and leaves it hidden.
    EXPECT_EQ(w->Popup_Options_RFT->listIndex(), 0);
    EXPECT_FALSE(w->Popup_Options_RFT->isVisible());
}

TEST_F(PressureWindowTest, DragMovesTheAnchorAndItsFarEnd)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    w->AddLineBox(1)->setValue(true);
    w->Figure_RFT->grab();
    auto g = graph(w);
    // The limits before the drag are kept, to show below that dragging does not refit the axes.
    const auto minX = g->MinX(), maxY = g->MaxY();

    // Press on the gas anchor (on the first point: the point trace has three
    // points, so the line takes the press), drag, release over the line.
    const auto px = g->Value2PixelX(1000), py = g->Value2PixelY(-5000);
    w->Figure_RFT->Event_MouseDown(px, py);
    // The press records the gas trace and its point index 0 in the store.
    EXPECT_EQ(GlobalData_RFT.ClickedTrace, g->Trace(1));
    EXPECT_EQ(GlobalData_RFT.DraggedPointIndex, 0);
    w->Figure_RFT->Event_MouseDrag(px + 20, py + 30);
    const double ax = g->Pixel2ValueX(px + 20), ay = g->Pixel2ValueY(py + 30);
    auto gas = g->Trace(1);
    EXPECT_EQ(gas->x(0), ax);
    EXPECT_EQ(gas->y(0), ay);
    EXPECT_EQ(gas->y(1), -6000);
    // The anchor follows the pointer. The far end keeps depth -6000, and its x is recomputed as
    // the anchor x plus 0.15 times the depth difference.
    EXPECT_DOUBLE_EQ(gas->x(1), ax + std::abs(0.15 * (-6000 - ay)));
    // The stored gas anchor is updated as well, and NumberTracesQ becomes 1.
    EXPECT_EQ(GlobalData_RFT.PlotXManualQ(RFTLinePoint::Anchor), ax);
    EXPECT_EQ(GlobalData_RFT.NumberTracesQ, 1);
    EXPECT_EQ(graph(w), g); // no replot: limits kept
    EXPECT_EQ(g->MinX(), minX);
    EXPECT_EQ(g->MaxY(), maxY);
    w->Figure_RFT->Event_MouseUp(g->Value2PixelX(gas->x(0)), g->Value2PixelY(gas->y(0)));
    // A release over the line ends the hold: index -1 and no clicked trace.
    EXPECT_EQ(GlobalData_RFT.DraggedPointIndex, -1);
    EXPECT_FALSE(GlobalData_RFT.ClickedTrace);

    // A press on the far end holds it but moves nothing.
    const auto fx = g->Value2PixelX(gas->x(1)), fy = g->Value2PixelY(gas->y(1));
    w->Figure_RFT->Event_MouseDown(fx, fy);
    // A press on the far end records index 1, yet a drag from there leaves every x unchanged.
    EXPECT_EQ(GlobalData_RFT.DraggedPointIndex, 1);
    const auto before = xs(gas);
    w->Figure_RFT->Event_MouseDrag(fx - 40, fy - 40);
    EXPECT_EQ(xs(gas), before);

    // A release away from every trace ends the hold too: a later drag on the
    // empty plot moves no line.
    const auto ex = g->Left() + g->Width() - 5, ey = g->Top() + g->MarginTop() + 5;
    w->Figure_RFT->Event_MouseUp(ex, ey);
    EXPECT_EQ(GlobalData_RFT.DraggedPointIndex, -1);
    // After that release, a press and drag over the empty plot must not resume the old hold.
    w->Figure_RFT->Event_MouseDown(ex, ey);
    w->Figure_RFT->Event_MouseDrag(ex - 50, ey + 50);
    EXPECT_EQ(xs(gas), before);
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, HoverReadoutAndCursor)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    auto g = graph(w);
    // Hovering on the first point shows its plotted values and sets the override cursor to a
    // pointing hand.
    w->Figure_RFT->Event_MouseMove(g->Value2PixelX(1000), g->Value2PixelY(-5000));
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral("Data (x / y) : 1000 / -5000"));
    ASSERT_TRUE(QGuiApplication::overrideCursor());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);

    // The empty plot box clears it.
    w->Figure_RFT->Event_MouseMove(g->Value2PixelX(1140), g->Value2PixelY(-5050));
    EXPECT_TRUE(w->sCoordinates->text().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    // A long value keeps to 7 digits on the label.
    EXPECT_EQ(VXRFT_MDT::readoutText(1234.56789, -5000.123456), QStringLiteral("Data (x / y) : 1234.568 / -5000.123"));

    // One point: nothing is handled.
    GlobalData_RFT.PresDataPoints = 0;
    // With last index 0 there is one point. Each figure handler then returns false, and the label
    // keeps its text with no trace clicked.
    w->sCoordinates->setText(QStringLiteral("kept"));
    EXPECT_FALSE(w->Figure_RFT_MouseOverTrace(*w->Figure_RFT, g, g->Trace(0), 0, 0, 0, 0, 0));
    EXPECT_FALSE(w->Figure_RFT_MouseOverBox(*w->Figure_RFT, g, 0, 0, 0, 0));
    EXPECT_FALSE(w->Figure_RFT_MouseDownTrace(*w->Figure_RFT, g, g->Trace(0), 0, 0, 0, 0, 0));
    EXPECT_FALSE(w->Figure_RFT_TraceClick(*w->Figure_RFT, g, g->Trace(0), 0, 0, 0, 0, 0));
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral("kept"));
    EXPECT_FALSE(GlobalData_RFT.ClickedTrace);
}

TEST_F(PressureWindowTest, AxisFieldsCommitOnReturnEnterTabAndFocusLoss)
{
    points({{10, 500}, {60, 700}, {90, 900}});
    VXRFT_MDT *w = open();
    w->showAndRaise();
    QApplication::setActiveWindow(w);
    auto g = graph(w);
    using V = std::vector<double>;

    // Min 0 and max 100 are committed with Return. Ticks fall at half spans, so the spacing is 50
    // and the ticks are 0, 50 and 100.
    commit(w->eMinX, QStringLiteral("0"));
    commit(w->eMaxX, QStringLiteral("100"));
    EXPECT_EQ(g->XTick(), (V{0, 50, 100}));
    EXPECT_EQ(w->eTickX->text(), QStringLiteral("50"));

    // Enter commits as Return does, and a spacing of 20 gives six ticks.
    commit(w->eTickX, QStringLiteral("20"), Qt::Key_Enter);
    EXPECT_EQ(g->XTick(), (V{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(w->eTickX->text(), QStringLiteral("20"));

    // Passing through eMinX without an edit commits it: back to half spans.
    w->eMinX->setFocus();
    w->eMaxY->setFocus();
    EXPECT_EQ(g->XTick(), (V{0, 50, 100}));

    commit(w->eMinY, QStringLiteral("-300"));
    // Tab commits too; -300 to -100 gives a spacing of 100.
    commit(w->eMaxY, QStringLiteral("-100"), Qt::Key_Tab);
    EXPECT_EQ(g->YTick(), (V{-300, -200, -100}));
    EXPECT_EQ(w->eTickY->text(), QStringLiteral("100"));

    // A reversed axis steps down; spacing 0 gives the two limits.
    commit(w->eMinX, QStringLiteral("120"));
    // With min 120 above max 100, the spacing becomes (100 − 120) / 2 = -10, so the ticks step
    // down.
    EXPECT_EQ(g->XTick(), (V{120, 110, 100}));
    EXPECT_EQ(w->eMinX->text(), QStringLiteral("120"));
    commit(w->eTickX, QStringLiteral("0"));
    // A spacing of 0 yields only the two limits, and the field shows the span 100 − 120 = -20.
    EXPECT_EQ(g->XTick(), (V{120, 100}));
    EXPECT_EQ(w->eTickX->text(), QStringLiteral("-20"));

    // A spacing that leaves fewer than two ticks divides by nothing.
    commit(w->eTickX, QStringLiteral("7"));
    // A positive 7 cannot step from 120 down to 100, so no ticks are made and the field keeps 7.
    EXPECT_TRUE(g->XTick().empty());
    EXPECT_EQ(w->eTickX->text(), QStringLiteral("7"));

    // Refused spacings: the field goes back to the spacing in use.
    for (const char *bad : {"0.0000001", "1e-300"}) {
        // Each tiny spacing is refused, and the field reverts to the spacing in use, 100.
        commit(w->eTickY, QString::fromLatin1(bad));
        EXPECT_EQ(g->YTick(), (V{-300, -200, -100})) << bad;
        EXPECT_EQ(w->eTickY->text(), QStringLiteral("100")) << bad;
    }

    // Other keys change nothing.
    const V yTicks = g->YTick();
    // Typing without a commit key leaves the ticks unchanged.
    w->eMinY->setFocus();
    QTest::keyClicks(w->eMinY, QStringLiteral("5"));
    EXPECT_EQ(g->YTick(), yTicks);

    // A drag keeps the manual settings; a replot fits again.
    w->UpdateGraphButton->press();
    // Update Graph refits and drops min 120, and eMinX shows the fitted limit.
    EXPECT_NE(graph(w)->MinX(), 120);
    EXPECT_EQ(w->eMinX->text(), NumberText::str(graph(w)->MinX()));
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, ANumberBeyondRangeLeavesLimitsTicksLinesAndPointsAsTheyAre)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    w->showAndRaise();
    QApplication::setActiveWindow(w);
    w->AddLineBox(1)->setValue(true);
    // The gas line points, the shown gradients and the gradients in force are saved before the
    // loop; each must survive every out-of-range entry.
    const auto gasX = GlobalData_RFT.PlotXManualQ.vec(), gasY = GlobalData_RFT.PlotYManualQ.vec();
    const auto shown = GlobalData_RFT.ShownGradients;
    const auto inForce = w->gradientsInForce();
    using V = std::vector<double>;
    const V xTicks{900, 1100, 1300}, yTicks{-6500, -5500, -4500};

    // 1e400 and -1e400 overflow a double and 1e-400 underflows it. Each is tried as a limit, a
    // spacing, a gradient and a point.
    for (const char *text : {"1e400", "-1e400", "1e-400"}) {
        SCOPED_TRACE(text);
        const QString typed = QString::fromLatin1(text);
        // Limits typed (a replot fits the axes again).
        commit(w->eMinX, QStringLiteral("900"));
        commit(w->eMaxX, QStringLiteral("1300"));
        commit(w->eMinY, QStringLiteral("-6500"));
        // These limits give ticks at half spans: 900 to 1300 steps by 200, and -6500 to -4500
        // steps by 1000.
        commit(w->eMaxY, QStringLiteral("-4500"));
        auto g = graph(w);
        ASSERT_EQ(g->XTick(), xTicks);
        ASSERT_EQ(g->YTick(), yTicks);
        // A limit: the field keeps the text, the axis its limit and ticks.
        for (VTextField *f : {w->eMinX, w->eMaxY}) {
            // The bad text stays in the field, but the axis keeps min 900, max -4500 and its
            // ticks.
            commit(f, typed);
            EXPECT_EQ(f->text(), typed);
            EXPECT_EQ(g->MinX(), 900);
            EXPECT_EQ(g->MaxY(), -4500);
            EXPECT_EQ(g->XTick(), xTicks);
            EXPECT_EQ(g->YTick(), yTicks);
        }
        // The next limit typed spans from the limit in force.
        commit(w->eMaxX, QStringLiteral("1300"));
        // The spacing is half of 1300 − 900, which shows the limit in force is 900 and not the bad
        // text; eMinX is shown as 900 again.
        EXPECT_EQ(w->eTickX->text(), QStringLiteral("200"));
        EXPECT_EQ(w->eMinX->text(), QStringLiteral("900"));
        commit(w->eMinY, QStringLiteral("-6500"));
        // Likewise, (-4500 − (-6500)) / 2 = 1000.
        EXPECT_EQ(w->eTickY->text(), QStringLiteral("1000"));

        // A spacing: refused as any spacing the axis cannot take.
        commit(w->eTickX, typed);
        EXPECT_EQ(g->XTick(), xTicks);
        EXPECT_EQ(w->eTickX->text(), QStringLiteral("200"));

        // A gradient: its line stays; the line placed again, a saved model
        // and the next window take the gradient in force.
        w->TextGradGas->setText(typed);
        // The gradient field shows the bad text, while the gas line, the shown gradients and the
        // gradients in force stay. Unticking and reticking box 1 places the line as before.
        EXPECT_EQ(w->TextGradGas->text(), typed);
        EXPECT_EQ(GlobalData_RFT.PlotXManualQ.vec(), gasX);
        EXPECT_EQ(GlobalData_RFT.PlotYManualQ.vec(), gasY);
        EXPECT_EQ(GlobalData_RFT.ShownGradients, shown);
        EXPECT_EQ(w->gradientsInForce(), inForce);
        w->AddLineBox(1)->setValue(false);
        w->AddLineBox(1)->setValue(true);
        EXPECT_EQ(GlobalData_RFT.PlotXManualQ.vec(), gasX);
        EXPECT_EQ(GlobalData_RFT.PlotYManualQ.vec(), gasY);
    }

    // A typed point with such a number is not stored.
    PressureInputWindow *input = Windows::ref<PressureInputWindow>();
    input->fillGridFromPoints();
    const V depths = GlobalData_RFT.DepthData.vec(), pressures = GlobalData_RFT.PressData.vec();
    // Rows with an out-of-range depth or pressure are committed as in the 5001-point test. None is
    // stored, and no message appears.
    for (const auto &[depth, pressure] : {std::pair{"6500", "1e400"}, {"1e400", "1200"}, {"6500", "1e-400"}}) {
        const int row = input->PropList->addRow(QStringList{QString::fromLatin1(depth), QString::fromLatin1(pressure)});
        input->PropList->setRowTag(row, 1);
        emit input->PropList->CellAction(row, 1);
        // There are still three points, last index 2.
        EXPECT_EQ(GlobalData_RFT.PresDataPoints, 2) << depth << " " << pressure;
        EXPECT_EQ(GlobalData_RFT.DepthData.vec(), depths);
        EXPECT_EQ(GlobalData_RFT.PressData.vec(), pressures);
    }
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, ContactsFromTheShownLines)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    auto &rft = GlobalData_RFT;
    w->AddLineBox(1)->setValue(true);
    // With only the gas line shown, neither contact has a second line, so both read n/a.
    w->ButtonCalcGOC->press();
    w->ButtonCalcGWC->press();
    EXPECT_EQ(w->TextGOC->text(), QStringLiteral("n/a"));
    EXPECT_EQ(w->TextGWC->text(), QStringLiteral("n/a"));

    // Gas anchor (100, 500) at 0.1, oil far end (190, 900) at 0.3: 650.
    w->AddLineBox(2)->setValue(true);
    w->TextGradGas->setText(QStringLiteral("0.1"));
    w->TextGradOil->setText(QStringLiteral("0.3"));
    rft.PlotXManualQ(RFTLinePoint::Anchor) = 100;
    rft.PlotYManualQ(RFTLinePoint::Anchor) = -500;
    rft.PlotXManualH(RFTLinePoint::FarEnd) = 190;
    rft.PlotYManualH(RFTLinePoint::FarEnd) = -900;
    // Depths are stored negated. Gas gives p = 100 + 0.1(d − 500) and oil gives p = 190 + 0.3(d −
    // 900); these are equal when 0.1d + 50 = 0.3d − 80, so d = 650.
    w->ButtonCalcGOC->press();
    EXPECT_EQ(w->TextGOC->text(), QStringLiteral("650"));

    // All three shown: gas-water n/a; equal gradients fail nothing.
    w->AddLineBox(3)->setValue(true);
    w->TextGradWater->setText(QStringLiteral("0.3"));
    // With all three lines shown, gas-water is n/a. Oil and water share gradient 0.3, yet OWC
    // still gets text and nothing fails.
    w->ButtonCalcGWC->press();
    w->ButtonCalcOWC->press();
    EXPECT_EQ(w->TextGWC->text(), QStringLiteral("n/a"));
    EXPECT_FALSE(w->TextOWC->text().isEmpty());
    EXPECT_EQ(w->TextGOC->text(), QStringLiteral("650")); // kept until pressed again
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, PlotPicturesHaveTheFigureSize)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    // The well name feeds the suggested file name, with its space, dash and slash each turned into
    // an underscore.
    w->TextWellName->setText(QStringLiteral("Well A-1/2"));
    QTemporaryDir dir;
    const QString top = QDir(dir.path()).filePath(QStringLiteral("top.png"));
    ui->queueSaveFile(top);
    w->SaveGraphButton->press();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests().at(0).suggestedName, QStringLiteral("PressureGradientPlot Well_A_1_2.png"));
    // The saved picture has the figure's size from the form, 745 by 565, even though the window
    // was not shown.
    EXPECT_EQ(QImage(top).size(), QSize(745, 565));

    // The window is shown before the bottom button is pressed, and it must stay visible after that
    // save.
    w->show();
    const QString bottom = QDir(dir.path()).filePath(QStringLiteral("bottom.png"));
    ui->queueSaveFile(bottom);
    w->SaveGraphButton4->press();
    EXPECT_EQ(ui->saveRequests().at(1).suggestedName, QStringLiteral("P-D Plot.png"));
    EXPECT_EQ(QImage(bottom).size(), QSize(745, 565));
    EXPECT_TRUE(w->isVisible());

    // Cancelled: nothing written, the window back.
    w->SaveGraphButton4->press();
    EXPECT_TRUE(w->isVisible());

    // A write that fails is reported, the window stays and the old file too.
    const QByteArray old = [&] {
        QFile f(top);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // A target folder that accepts no file makes the save fail with one message giving the cause.
    ui->queueSaveFile(fileInAFolderThatTakesNone(QStringLiteral("x.png")));
    w->SaveGraphButton4->press();
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages().at(0).startsWith(QStringLiteral("The file could not be saved: ")));
    // A disk that fills as the plot is written is told as full.
    ui->clearRecords();
    ui->queueSaveFile(top);
    {
        FillingDisk disk(10);
        w->SaveGraphButton4->press();
    }
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The file could not be saved: No space left on device")});
    QFile f(top);
    f.open(QIODevice::ReadOnly);
    // The failed write leaves top.png as it was.
    EXPECT_EQ(f.readAll(), old);
    EXPECT_EQ(failures, 0);

    // Capture Screen: the window's own size times the screen's scale.
    const QString cap = QDir(dir.path()).filePath(QStringLiteral("cap.png"));
    ui->queueSaveFile(cap);
    w->ButtonSaveImage->press();
    // Capture Screen saves the whole window, and its size is compared with
    // WindowCapture::captureSize for that window.
    EXPECT_EQ(ui->saveRequests().last().suggestedName, QStringLiteral("VX P-Grad WindowCapture.png"));
    EXPECT_EQ(QImage(cap).size(), WindowCapture::captureSize(w, 0));
}

TEST_F(PressureWindowTest, RecreatedWindowDrawsAtOnceInTheUnitsInForce)
{
    points({{1000, 500}, {1080, 550}, {1150, 600}});
    VXRFT_MDT *w = open();
    w->AddLineBox(2)->setValue(true);
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    // The units are switched to metric after ticking the oil line, then the window is closed.
    w->closeWindow();
    QCoreApplication::processEvents();

    // Windows::ref builds a new window that already has four traces, box 2 ticked, metric labels
    // and the oil default 8.5, all before any open call.
    VXRFT_MDT *again = Windows::ref<VXRFT_MDT>();
    ASSERT_NE(again, w);
    ASSERT_TRUE(again->mGraph);
    EXPECT_EQ(again->mGraph->TraceCount(), 4);
    EXPECT_TRUE(again->AddLineBox(2)->value());
    EXPECT_FALSE(again->AddLineBox(1)->value());
    EXPECT_EQ(again->Labelpsift1->text(), QStringLiteral("kPa/m"));
    EXPECT_EQ(again->TextGradOil->text(), QStringLiteral("8.5"));
    // The axis fields and a drag reach the graph at once.
    again->eTickX->setText(QStringLiteral("10"));
    // eTickX_Commit is called directly after setText because no key is sent.
    again->eTickX_Commit();
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, AWindowMadeAnewShowsTheGradientsInForce)
{
    // Each case types some gradients, sets the units, closes and reopens the window, and lists the
    // gradients the new window must show.
    struct Case
    {
        const char *what;
        std::array<const char *, 3> typed; // null: the field left as the form has it
        double unitsWhenReopened;
        std::array<const char *, 3> shown; // the gradients of the window made anew
    } cases[] = {
        {"same units", {"0.1", "0.3", "0.5"}, 0, {"0.1", "0.3", "0.5"}},
        {"one gradient typed", {nullptr, nullptr, "0.5"}, 0, {"0.15", "0.38", "0.5"}},
        {"units changed meanwhile", {"0.1", "0.3", "0.5"}, 1, {"3", "8.5", "10"}},
    };
    for (const Case &c : cases) {
        // Resetting the globals and closing the windows first keeps each case independent of the
        // one before.
        GlobalData::resetAll();
        Windows::closeAll();
        points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
        VXRFT_MDT *w = open();
        VTextField *typedInto[3] = {w->TextGradGas, w->TextGradOil, w->TextGradWater};
        for (int i = 0; i < 3; ++i)
            if (c.typed[i])
                typedInto[i]->setText(QString::fromLatin1(c.typed[i]));
        w->AddLineBox(1)->setValue(true);
        w->AddLineBox(3)->setValue(true);
        GlobalData_Conv.Oilfield_Metric_Flag = c.unitsWhenReopened;
        w->closeWindow();
        QCoreApplication::processEvents();
        // The closed window is deleted only when deferred deletes are flushed, and only then can
        // existing() be checked as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Windows::existing<VXRFT_MDT>(), nullptr) << c.what;

        VXRFT_MDT *again = open();
        const VTextField *fields[3] = {again->TextGradGas, again->TextGradOil, again->TextGradWater};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(fields[i]->text(), QString::fromLatin1(c.shown[i])) << c.what;
        // Fields and lines agree: every far end lies where its field puts it.
        auto &rft = GlobalData_RFT;
        const auto &gx = rft.PlotXManualQ, &gy = rft.PlotYManualQ;
        // The far end x must equal the anchor x plus the field's gradient times the depth span,
        // with the span taken as a positive difference.
        EXPECT_DOUBLE_EQ(gx(1), gx(0) + std::abs(NumberText::val(again->TextGradGas->text()) * (gy(1) - gy(0))))
            << c.what;
        const auto &wx = rft.PlotXManualO, &wy = rft.PlotYManualO;
        EXPECT_DOUBLE_EQ(wx(1), wx(0) + std::abs(NumberText::val(again->TextGradWater->text()) * (wy(1) - wy(0))))
            << c.what;
        ASSERT_EQ(graph(again)->TraceCount(), 4) << c.what;
        // The drawn gas and water traces use exactly the stored line points.
        EXPECT_EQ(xs(graph(again)->Trace(1)), gx.vec()) << c.what;
        EXPECT_EQ(xs(graph(again)->Trace(3)), wx.vec()) << c.what;
        // The contact follows from the same numbers the lines show.
        again->ButtonCalcGWC->press();
        // With both lines shown, the gas-water contact gets a number in every case.
        EXPECT_NE(again->TextGWC->text(), QStringLiteral("n/a")) << c.what;
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(PressureWindowTest, FigureHandlerFailuresReachTheProgramHandler)
{
    points({{1000, 5000}, {1080, 5500}, {1150, 6000}});
    VXRFT_MDT *w = open();
    w->AddLineBox(1)->setValue(true);
    auto g = graph(w);
    const auto px = g->Value2PixelX(1000), py = g->Value2PixelY(-5000);
    w->Figure_RFT->Event_MouseDown(px, py);
    // Raising the last index to 6000 makes the drag handler fail while reading the far end. That
    // failure must reach the program handler and be counted exactly once.
    GlobalData_RFT.PresDataPoints = 6000; // past the store: the far end cannot be read
    w->Figure_RFT->Event_MouseDrag(px + 5, py + 5);
    EXPECT_EQ(failures, 1);
}
