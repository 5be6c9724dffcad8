// The analysis window: form, lists, start dates, plot groups, Clear Data,
// picking on the figure and the window capture.
#include "AnalysisFixture.h"

#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/wells/TimeDerivative.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/NumberText.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/WindowCapture.h"
#include "tests/support/DarkListPalette.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "tests/corvinth/support/PlotWindowControls.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cmath>
#include <limits>
#include <sstream>

using namespace corvinth;

namespace {

class PlotWindowTest : public AnalysisFixture
{
protected:
    QTemporaryDir m_files;
};

bool ticked(PropertyList *l, int row)
{
    return l->cellCheck(row, 1);
}

int tickedCount(PropertyList *l)
{
    int n = 0;
    for (int r = 0; r < l->rowCount(); ++r)
        n += l->cellCheck(r, 1) ? 1 : 0;
    return n;
}

} // namespace

TEST_F(PlotWindowTest, FormAsDesigned)
{
    EXPECT_EQ(pw->designSize(), QSize(1110, 1045));
    EXPECT_EQ(pw->DUT->geometry(), QRect(18, 354, 1070, 681));
    EXPECT_EQ(pw->DUT->behaviour(), Figure::Behaviour::Corvinth);
    for (VTextField *f : {pw->IntDelay, pw->IntPoro, pw->IntVis, pw->IntCt, pw->IntDist, pw->IntPerm})
        EXPECT_EQ(f->text(), QStringLiteral("0"));
    EXPECT_TRUE(pw->IntPerm->isReadOnly());
    EXPECT_EQ(pw->BaseMonth->text(), QStringLiteral("01"));
    EXPECT_EQ(pw->InterYear->text(), QStringLiteral("1900"));
    EXPECT_EQ(pw->pNo->currentText(), QStringLiteral("1"));
    EXPECT_EQ(pw->SmoothButton->selectedIndex(), 1); // "Low", the window in force at start
    EXPECT_EQ(pw->RadioButtonCent->selectedIndex(), 0);
    EXPECT_EQ(pw->RadioButtonDayMon->selectedIndex(), 1);
    EXPECT_EQ(pw->Label9->text(), QStringLiteral("Comp(10⁻⁶/psi)"));
    EXPECT_EQ(pw->Label10->text(), QStringLiteral("Distance(ft)"));
    EXPECT_EQ(pw->PropListWells->rowCount(), 0);
    EXPECT_TRUE(pw->sCoordinates->text().isEmpty());
    // Inside the group box, at the designed window position.
    EXPECT_EQ(pw->BaseYear->mapTo(pw, QPoint(0, 0)), QPoint(858, 75));

    pw->resize(1400, 1200);
    for (PropertyList *l : {pw->PropListXAxis, pw->PropListYAxis, pw->PropListWells, pw->PropListWells1})
        EXPECT_EQ(l->font().pixelSize(), 12);
}

// The four lists are plain in a bold group box: only a chosen row is bold.
// Their scroll bars show only when the rows need them.
TEST_F(PlotWindowTest, ListsArePlainAndScrollOnlyWhenNeeded)
{
    const std::array<PropertyList *, 4> lists{pw->PropListXAxis, pw->PropListYAxis, pw->PropListWells,
                                              pw->PropListWells1};
    pw->show();
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    settle();
    for (PropertyList *l : lists) {
        const std::string name = l->objectName().toStdString();
        EXPECT_TRUE(l->parentWidget()->font().bold()) << name; // the group box
        EXPECT_FALSE(l->font().bold()) << name;
        EXPECT_EQ(l->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << name;
        EXPECT_EQ(l->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << name;
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible()) << name << " empty";
        EXPECT_FALSE(l->verticalScrollBar()->isVisible()) << name << " empty";
    }

    addTwoWells();
    pw->resize(pw->size() + QSize(0, 1)); // the resize event sets the lists' fonts and row heights
    settle();
    for (PropertyList *l : lists) {
        EXPECT_EQ(fixture::boldRows(l), QList<int>()) << l->objectName().toStdString();
        EXPECT_FALSE(l->horizontalScrollBar()->isVisible()) << l->objectName().toStdString();
    }
    // Thirty column names need the vertical bar; two wells do not.
    EXPECT_TRUE(pw->PropListXAxis->verticalScrollBar()->isVisible());
    EXPECT_FALSE(pw->PropListWells->verticalScrollBar()->isVisible());

    choosePair();
    EXPECT_EQ(fixture::boldRows(pw->PropListXAxis), QList<int>{0});
    EXPECT_EQ(fixture::boldRows(pw->PropListYAxis), QList<int>{2});
    EXPECT_EQ(fixture::boldRows(pw->PropListWells), QList<int>{0});
    EXPECT_EQ(fixture::boldRows(pw->PropListWells1), QList<int>{1});
    clickColumn(true, 5);
    EXPECT_EQ(fixture::boldRows(pw->PropListXAxis), QList<int>{5});
    // A chosen row keeps the list's face and size; only its weight differs.
    const QFont shown = pw->PropListXAxis->item(5, 2)->font().resolve(pw->PropListXAxis->font());
    EXPECT_EQ(shown.family(), pw->PropListXAxis->font().family());
    EXPECT_EQ(shown.pixelSize(), pw->PropListXAxis->font().pixelSize());
    settle();
    EXPECT_FALSE(pw->PropListXAxis->horizontalScrollBar()->isVisible());
}

// In a dark palette the lists' check boxes stand out from the list, ticked
// or not; back in the light the lists follow the palette again.
TEST_F(PlotWindowTest, ListCheckBoxesShowInADarkPalette)
{
    addTwoWells();
    choosePair();
    const QPalette light = QApplication::palette();
    QApplication::setPalette(darkPaletteOf(light));
    ASSERT_TRUE(Appearance::isDark());
    pw->show();
    QApplication::processEvents();

    for (PropertyList *l : {pw->PropListXAxis, pw->PropListWells1}) {
        EXPECT_GE(checkBoxContrast(l, 0), 80) << l->objectName().toStdString() << " row 0";
        EXPECT_GE(checkBoxContrast(l, 1), 80) << l->objectName().toStdString() << " row 1";
    }

    QApplication::setPalette(light);
    QApplication::processEvents();
    EXPECT_FALSE(Appearance::isDark());
    EXPECT_EQ(pw->PropListWells->palette().color(QPalette::Window).name().toStdString(),
              light.color(QPalette::Window).name().toStdString());
    EXPECT_EQ(pw->PropListWells->palette().color(QPalette::Base).name().toStdString(),
              light.color(QPalette::Base).name().toStdString());
}

// Every list's check boxes stand whole inside their cells, in the light and
// the dark, at the designed size and resized; the data-column lists still
// show their vertical bar and no horizontal one.
TEST_F(PlotWindowTest, ListCheckBoxesAreNotClipped)
{
    addTwoWells();
    choosePair();
    const QPalette light = QApplication::palette();
    pw->show();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPaletteOf(light) : light);
        for (const QSize size : {QSize(1110, 1045), QSize(900, 850), QSize(1400, 1200)}) {
            pw->resize(size);
            for (int i = 0; i < 3; ++i)
                QApplication::processEvents();
            for (PropertyList *l : {pw->PropListXAxis, pw->PropListYAxis, pw->PropListWells, pw->PropListWells1}) {
                const std::string where = l->objectName().toStdString() + (dark ? " dark " : " light ")
                                          + std::to_string(size.width());
                QStyleOptionViewItem opt;
                opt.initFrom(l);
                opt.features = QStyleOptionViewItem::HasCheckIndicator;
                opt.rect = l->visualRect(l->model()->index(0, 1));
                const QRect box = l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, l);
                EXPECT_TRUE(opt.rect.contains(box)) << where;
                EXPECT_LE(box.right(), l->viewport()->width() - 1) << where;
                EXPECT_FALSE(l->horizontalScrollBar()->isVisible()) << where;
            }
            EXPECT_TRUE(pw->PropListXAxis->verticalScrollBar()->isVisible());
        }
    }
    QApplication::setPalette(light);
}

// A well click: the chosen row, its start date, cleared fields, reset factors
// and, once the pair is complete, the pair's delay and distance.
TEST_F(PlotWindowTest, WellClicksChooseRowsDatesAndPairValues)
{
    addTwoWells();
    addWell(QStringLiteral("C"), 40, [](std::int64_t s) { return double(s); },
            [](int c, std::int64_t s) { return c + double(s); }, 7, 4, 1999);
    clickWell(0, 2);
    EXPECT_EQ(pw->BaseMonth->text(), QStringLiteral("7"));
    EXPECT_EQ(pw->BaseDay->text(), QStringLiteral("4"));
    EXPECT_EQ(pw->BaseYear->text(), QStringLiteral("1999"));
    EXPECT_TRUE(ticked(pw->PropListWells, 2));
    EXPECT_EQ(GlobalData_General.SelectedWell(0, 2), 1);
    clickWell(0, 0);
    EXPECT_EQ(tickedCount(pw->PropListWells), 1);
    EXPECT_EQ(GlobalData_General.SelectedWell(0, 2), 0);

    // A delay typed while only the base well is chosen is kept for the pair
    // that the next click completes.
    pw->IntDelay->setText(QStringLiteral("12.9"));
    pw->IntDist->setText(QStringLiteral("800"));
    EXPECT_EQ(GlobalData_General.NoSelection, 1);
    clickWell(1, 1);
    EXPECT_EQ(GlobalData_General.SelectedDelay(0, 1), 12);
    EXPECT_EQ(GlobalData_General.SelectedDistance(0, 1), 800);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("12"));
    EXPECT_EQ(GlobalData_General.NoSelection, 0);

    // Another partner, then back: the pair's values return; the swapped pair
    // keeps its own.
    clickWell(1, 2);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
    clickWell(1, 1);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("12"));
    EXPECT_EQ(GlobalData_Data.InterDelay, 12);
    EXPECT_EQ(GlobalData_General.SelectedDelay(1, 0), 0);

    // Factors of every plot reset, flags down (the restored delay raises its own).
    EXPECT_EQ(mw->ScalinFactor3->text(), QStringLiteral("1.0"));
    EXPECT_EQ(mw->ShiftFactor2->text(), QStringLiteral("0"));
    EXPECT_EQ(GlobalData_Plots.ScalFact, 0);
    EXPECT_EQ(GlobalData_Plots.ShiftFact, 0);

    // Clicks while code fills controls or while printing change nothing.
    for (std::int64_t busy : {1, 10}) {
        GlobalData_General.NoCalc = busy;
        clickWell(0, 2);
        EXPECT_EQ(GlobalData_General.SelectedWell(0, 2), 0);
        GlobalData_General.NoCalc = 0;
    }
}

// Column clicks write both plots of the current group, reset its factors and
// rebuild once the choice is complete; the Reset presses decide the current plot.
TEST_F(PlotWindowTest, ColumnClicksPerGroup)
{
    addTwoWells();
    clickWell(0, 0);
    clickWell(1, 1);
    clickColumn(true, 0);
    EXPECT_EQ(GlobalData_General.SelectedX(0, 0), 1);
    EXPECT_EQ(GlobalData_General.SelectedX(1, 0), 1);
    EXPECT_EQ(pw->DUT->Graph(0)->TraceCount(), 1); // placeholder: no rebuild yet
    clickColumn(false, 2);
    EXPECT_EQ(pw->DUT->Graph(0)->TraceCount(), 2);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    clickColumn(true, 1);
    EXPECT_EQ(GlobalData_Plots.iGraph, 1);
    EXPECT_EQ(tickedCount(pw->PropListXAxis), 1);
    EXPECT_TRUE(ticked(pw->PropListXAxis, 1));

    // Group 2 current: only its flags and factors change.
    pw->pNo->setListIndex(1);
    GlobalData_Plots.iGraph = 3;
    {
        FlagGuard busy(GlobalData_General.NoCalc, 1);
        mw->ScalinFactor->setText(QStringLiteral("2"));
        GlobalData_General.NoCalc = 0;
    }
    clickColumn(true, 5);
    EXPECT_EQ(GlobalData_General.SelectedX(2, 5), 1);
    EXPECT_EQ(GlobalData_General.SelectedX(3, 5), 1);
    EXPECT_EQ(GlobalData_General.SelectedX(0, 1), 1);
    EXPECT_EQ(GlobalData_Data.ScalFactor(0), 2);
    EXPECT_EQ(mw->ScalinFactor2->text(), QStringLiteral("1.0"));
    clickColumn(false, 6);
    EXPECT_EQ(pw->DUT->Graph(2)->TraceCount(), 2);
    EXPECT_EQ(GlobalData_Plots.iGraph, 2);
}

// Start dates: every change recomputes the offset, a commit stores the part
// for the chosen well; Tab in an interfering field commits twice.
namespace {

// Why graph g does not show its data in full ("" when it does): a series
// point outside the axes, or data that fill less than half of an axis.
std::string dataShownIn(const Graph &g)
{
    if (g.TraceCount() == 0)
        return "no series";
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const auto &t : g.Traces())
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(t->x.size()); ++i) {
            x0 = std::min(x0, t->x[i]);
            x1 = std::max(x1, t->x[i]);
            y0 = std::min(y0, t->y[i]);
            y1 = std::max(y1, t->y[i]);
        }
    std::ostringstream why;
    why << "data x " << x0 << ".." << x1 << " y " << y0 << ".." << y1 << ", axes x " << g.MinX() << ".." << g.MaxX()
        << " y " << g.MinY() << ".." << g.MaxY();
    const bool inside = x0 >= g.MinX() && x1 <= g.MaxX() && y0 >= g.MinY() && y1 <= g.MaxY();
    const bool filled = (x1 - x0) >= 0.5 * (g.MaxX() - g.MinX()) && (y1 - y0) >= 0.5 * (g.MaxY() - g.MinY());
    return inside && filled ? std::string() : why.str();
}

} // namespace

// A plot that becomes formed, from placeholder lines or from a plot that
// could not be formed, is fitted to its data on both axes at once: the base
// list's click presses only "Reset Y", yet no "Reset X" is needed. Limits the
// engineer typed for it are kept then, also by the Reset buttons that click
// presses, and through rebuilds that choose nothing new; a later column
// choice fits the axes its list resets.
TEST_F(PlotWindowTest, PlotsThatBecomeFormedShowTheirData)
{
    constexpr int WCut = ColumnLayout::WCut - 1, BHPRow = ColumnLayout::BHP - 1, Oil = ColumnLayout::OilProd - 1;
    auto observationAndProducer = [this] {
        // An observation well: no water on any day.
        addWell(QStringLiteral("Observer"), 40, [](std::int64_t s) { return 30.0 * (s + 1); },
                [](int c, std::int64_t s) { return c == ColumnLayout::WCut ? 0.0 : 2000.0 + c - 3.0 * s; });
        addWell(QStringLiteral("Producer"), 40, [](std::int64_t s) { return 30.0 * (s + 1); },
                [](int c, std::int64_t s) { return c == ColumnLayout::WCut ? 0.3 + 0.01 * s : 2700.0 + c - 4.0 * s; });
        clickWell(0, 0);
        clickWell(1, 1);
    };
    const struct
    {
        const char *name;
        std::function<void()> steps;
    } cases[] = {
        {"water cut of an observation well, then BHP in the base list", [&] {
             observationAndProducer();
             clickColumn(true, WCut);
             clickColumn(false, WCut);
             ASSERT_EQ(pw->DUT->Graph(1)->TraceCount(), 0); // a mean of 0: not formed
             clickColumn(true, BHPRow);
         }},
        {"interference column first", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             clickColumn(true, BHPRow);
         }},
        {"interference column first, after Clear Data", [&] {
             observationAndProducer();
             clickColumn(true, BHPRow);
             clickColumn(false, BHPRow);
             pw->ButtonClear->press();
             observationAndProducer();
             clickColumn(false, BHPRow);
             clickColumn(true, BHPRow);
         }},
        // A limit typed while the plot shows its placeholder, which the fit of
        // the data would meet or cross: that axis is fitted whole.
        {"y maximum typed below the data", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             type(mw->eMaxY, QStringLiteral("5"));
             clickColumn(true, BHPRow);
         }},
        {"y minimum typed above the data, reverse plot", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             type(mw->group(1).eMinY, QStringLiteral("1e6"));
             clickColumn(true, BHPRow);
         }},
        {"x maximum typed below the data", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             type(mw->eMaxX, QStringLiteral("-5"));
             clickColumn(true, BHPRow);
         }},
        {"x minimum typed past the data, reverse plot", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             type(mw->group(1).eMinX, QStringLiteral("5000"));
             clickColumn(true, BHPRow);
         }},
        {"y maximum typed below the data, saved and loaded", [&] {
             observationAndProducer();
             clickColumn(false, BHPRow);
             type(mw->eMaxY, QStringLiteral("5"));
             const QString file = m_files.filePath(QStringLiteral("typed.qmwIWS"));
             ui->queueSaveFile(file);
             mw->_FileSaveWS_Action();
             ui->queueOpenFile(file);
             mw->_FileWSLoad_Action();
             ASSERT_EQ(mw->eMaxY->text(), QStringLiteral("5"));
             clickColumn(true, BHPRow);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pw->ButtonClear->press();
        c.steps();
        if (HasFatalFailure())
            return;
        for (int g = 0; g < 2; ++g) {
            const auto G = pw->DUT->Graph(g);
            EXPECT_EQ(dataShownIn(*G), "") << "graph " << g;
            // The fields show what the axes show (in tick-label text).
            const PlotGroupControls &f = mw->group(g);
            EXPECT_EQ(f.eMinX->text(), MainWindow::limitText(G->MinX())) << "graph " << g;
            EXPECT_EQ(f.eMaxX->text(), MainWindow::limitText(G->MaxX())) << "graph " << g;
            EXPECT_EQ(f.eMinY->text(), MainWindow::limitText(G->MinY())) << "graph " << g;
            EXPECT_EQ(f.eMaxY->text(), MainWindow::limitText(G->MaxY())) << "graph " << g;
        }
    }

    // Typed before the plot is formed: the typed limits stay, the others fit.
    pw->ButtonClear->press();
    observationAndProducer();
    clickColumn(false, BHPRow);
    type(mw->eMaxX, QStringLiteral("2000"));
    type(mw->eMaxY, QStringLiteral("3000"));
    clickColumn(true, BHPRow);
    const auto g0 = pw->DUT->Graph(0);
    ASSERT_EQ(g0->TraceCount(), 2);
    EXPECT_EQ(g0->MaxX(), 2000);
    EXPECT_EQ(g0->MaxY(), 3000);
    EXPECT_EQ(g0->MinX(), 0);
    EXPECT_GT(g0->MinY(), 1000); // fitted to BHP near 2000, not the placeholder's 0
    EXPECT_EQ(dataShownIn(*pw->DUT->Graph(1)), "");

    // A formed plot keeps typed limits through rebuilds that choose nothing
    // new (a committed scaling factor keeps every limit).
    type(mw->group(1).eMinY, QStringLiteral("-1"));
    type(mw->ScalinFactor1, QStringLiteral("2"));
    EXPECT_EQ(pw->DUT->Graph(1)->MinY(), -1);
    EXPECT_EQ(g0->MaxY(), 3000);
    // A new column is fitted on the axes its list resets, as for the engineer's
    // own Reset: the base list resets y, the typed x maximum stays.
    clickColumn(true, Oil);
    EXPECT_EQ(g0->MaxX(), 2000);
    EXPECT_LT(g0->MaxY(), 3000);
    EXPECT_NE(mw->eMaxY->text(), QStringLiteral("3000"));
    EXPECT_GT(pw->DUT->Graph(1)->MinY(), -1);
    // The engineer's own "Reset X" forgets the typed x maximum.
    mw->pAutoFitX->press();
    EXPECT_EQ(dataShownIn(*g0), "");
    clickColumn(true, BHPRow);
    EXPECT_EQ(dataShownIn(*g0), "");
}

// A limit the engineer types that would meet or cross the other limit of its
// axis is refused with one message naming both; the field shows the limit in
// force (typed or fitted, as before the edit), and the plot keeps showing its
// data through a rebuild, a save and a load. A limit that leaves the axis
// open is taken without a word.
TEST_F(PlotWindowTest, ATypedLimitThatWouldCrossItsAxisIsRefused)
{
    using Limit = PlotGroupControls::Limit;
    auto limitOf = [](const Graph &g, Limit which) {
        return which == Limit::MaxX ? g.MaxX() : which == Limit::MinX ? g.MinX()
               : which == Limit::MaxY ? g.MaxY() : g.MinY();
    };
    const struct
    {
        const char *name;
        int plot;
        Limit which;
        const char *text;
        Qt::Key key;
        const char *typedBefore; // typed and taken for the other end of the axis first
        bool refused;
        const char *said; // the start of the message
    } cases[] = {
        {"y minimum above the y maximum", 0, Limit::MinY, "5000", Qt::Key_Return, nullptr, true,
         "Plot Group #1- Forward: the y minimum 5000 is not below the y maximum "},
        {"y maximum below the y minimum", 0, Limit::MaxY, "5", Qt::Key_Return, nullptr, true,
         "Plot Group #1- Forward: the y maximum 5 is not above the y minimum "},
        {"x minimum past the x maximum, reverse plot, Tab", 1, Limit::MinX, "1e6", Qt::Key_Tab, nullptr, true,
         "Plot Group #1- Reverse: the x minimum 1000000 is not below the x maximum "},
        {"x maximum below the x minimum", 0, Limit::MaxX, "-5", Qt::Key_Enter, nullptr, true,
         "Plot Group #1- Forward: the x maximum -5 is not above the x minimum "},
        {"y minimum above a typed y maximum", 0, Limit::MinY, "2060", Qt::Key_Return, "2050", true,
         "Plot Group #1- Forward: the y minimum 2060 is not below the y maximum 2050, so the axis would show "
         "nothing. The y minimum stays "},
        {"y minimum equal to the typed y maximum, reverse plot", 1, Limit::MinY, "2800", Qt::Key_Return, "2800",
         true, "Plot Group #1- Reverse: the y minimum 2800 is not below the y maximum 2800"},
        {"y minimum below the y maximum", 0, Limit::MinY, "1850", Qt::Key_Return, nullptr, false, ""},
        {"x maximum above the x minimum", 1, Limit::MaxX, "2000", Qt::Key_Tab, nullptr, false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        if (HasFatalFailure())
            return;
        const PlotGroupControls &f = mw->group(c.plot);
        VTextField *field = f.limit(c.which);
        const bool minimum = c.which == Limit::MinX || c.which == Limit::MinY;
        const bool x = c.which == Limit::MinX || c.which == Limit::MaxX;
        const Limit other = x ? (minimum ? Limit::MaxX : Limit::MinX) : (minimum ? Limit::MaxY : Limit::MinY);
        if (c.typedBefore)
            type(f.limit(other), QString::fromLatin1(c.typedBefore));
        const auto graph = pw->DUT->Graph(c.plot);
        const double before = limitOf(*graph, c.which);
        const QString shownBefore = field->text();
        const unsigned typedBefore = GlobalData_Plots.TypedLimits(c.plot);
        ui->clearRecords();

        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.text));
        QTest::keyClick(field, c.key);
        if (!c.refused) {
            EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
            EXPECT_EQ(limitOf(*graph, c.which), NumberText::val(QString::fromLatin1(c.text)));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
            EXPECT_FALSE((x ? graph->XTick() : graph->YTick()).empty());
            continue;
        }
        ASSERT_EQ(ui->messages().size(), 1) << ui->messages().join(" | ").toStdString();
        const QString said = ui->messages()[0];
        EXPECT_TRUE(said.startsWith(QString::fromLatin1(c.said))) << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral("stays ") + shownBefore + QStringLiteral("."))) << said.toStdString();
        EXPECT_TRUE(said.contains(mw->group(c.plot).limit(other)->text())) << said.toStdString();
        EXPECT_EQ(field->text(), shownBefore);
        EXPECT_EQ(limitOf(*graph, c.which), before);
        EXPECT_EQ(GlobalData_Plots.TypedLimits(c.plot), typedBefore);
        EXPECT_EQ(dataShownIn(*graph), "");
        EXPECT_FALSE((x ? graph->XTick() : graph->YTick()).empty());

        // A rebuild (a committed scaling factor keeps every limit), a save and a load.
        type(f.ScalinFactor, QStringLiteral("1"));
        const QString file = m_files.filePath(QStringLiteral("refused.qmwIWS"));
        ui->queueSaveFile(file);
        mw->_FileSaveWS_Action();
        ui->queueOpenFile(file);
        mw->_FileWSLoad_Action();
        const auto loaded = pw->DUT->Graph(c.plot);
        EXPECT_EQ(dataShownIn(*loaded), "");
        EXPECT_FALSE((x ? loaded->XTick() : loaded->YTick()).empty());
        EXPECT_EQ(field->text(), shownBefore);
        EXPECT_EQ(ui->messages().size(), 2) << ui->messages().join(" | ").toStdString(); // and "Saved"
    }
}

// What the engineer typed for a formed plot (a y label, a title, a limit)
// stays, in the field and on the graph, through every rebuild an analysis is
// made of: a committed scaling factor, shift or delay, a smoothing click, the
// number of groups changed and back. A new column in the plot's group gives
// both its plots the label of their choices, and Clear Data the start label.
TEST_F(PlotWindowTest, TypedTextStaysThroughEveryRebuild)
{
    const int Oil = ColumnLayout::OilProd - 1;
    const int dBHP = ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1;
    auto formBHP = [&] {
        importBoth();
        formGroup();
    };
    auto formSecond = [&] {
        formBHP();
        pw->pNo->setListIndex(1);
        clickColumn(true, BHP);
        clickColumn(false, BHP);
        ASSERT_EQ(pw->DUT->Graph(2)->TraceCount(), 2);
    };
    const QString label = QStringLiteral("Pressure (psi)"), title = QStringLiteral("Interference test");
    const struct
    {
        const char *name;
        int plot;
        std::function<void()> form, step;
        const char *newLabel; // the label after the step where the typed one goes
    } cases[] = {
        {"scaling factor", 0, formBHP, [&] { type(mw->ScalinFactor, QStringLiteral("0.5")); }, nullptr},
        {"shift", 0, formBHP, [&] { type(mw->ShiftFactor, QStringLiteral("100")); }, nullptr},
        {"shift, reverse plot", 1, formBHP, [&] { type(mw->ShiftFactor1, QStringLiteral("100")); }, nullptr},
        {"delay", 0, formBHP, [&] { type(pw->IntDelay, QStringLiteral("20")); }, nullptr},
        {"smoothing click on a derivative plot", 0, [&] {
             importBoth();
             overlay(dBHP);
         },
         [&] { pw->SmoothButton->member(3)->click(); }, nullptr},
        {"two groups, one, two", 2, formSecond, [&] {
             pw->pNo->setListIndex(0);
             pw->pNo->setListIndex(1);
         },
         nullptr},
        {"the same column chosen again", 0, formBHP, [&] { clickColumn(true, BHP); }, nullptr},
        {"new base column", 0, formBHP, [&] { clickColumn(true, Oil); }, "Oil Prod & Norm-BHP"},
        {"new interference column, reverse plot", 1, formBHP, [&] { clickColumn(false, Oil); },
         "Oil Prod & Norm-BHP"},
        {"new base column, second group", 3, formSecond, [&] { clickColumn(true, Oil); }, "BHP & Norm-Oil Prod"},
        {"Clear Data", 0, formBHP, [&] { pw->ButtonClear->press(); }, "Y-Data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pw->ButtonClear->press();
        c.form();
        if (HasFatalFailure())
            return;
        const PlotGroupControls &f = mw->group(c.plot);
        type(f.eYlabel, label);
        type(f.eTitle, title);
        type(f.eMaxX, QStringLiteral("2000"));
        ASSERT_EQ(pw->DUT->Graph(c.plot)->YLabel, label);
        const auto series = pw->DUT->Graph(c.plot)->Trace(0);
        c.step();
        const auto graph = pw->DUT->Graph(c.plot);
        if (c.newLabel) {
            EXPECT_EQ(f.eYlabel->text(), QString::fromLatin1(c.newLabel));
            EXPECT_EQ(graph->YLabel, QString::fromLatin1(c.newLabel));
            continue;
        }
        EXPECT_NE(graph->Trace(0), series) << "not rebuilt";
        EXPECT_EQ(f.eYlabel->text(), label);
        EXPECT_EQ(graph->YLabel, label);
        EXPECT_EQ(GlobalData_Plots.GraphTitle(c.plot, PlotSlots::YLabel), label);
        EXPECT_EQ(f.eTitle->text(), title);
        EXPECT_EQ(graph->Title, title);
        EXPECT_EQ(f.eMaxX->text(), QStringLiteral("2000"));
        EXPECT_EQ(graph->MaxX(), 2000);
    }
}

// Limits typed for a plot of the second group before any column is chosen
// for it (its placeholder lines shown) stay, in the fields and on the graph,
// through a change of the number of groups and back, a click on the plot, and
// the column choices that then form it, or leave it without a series (an
// interference column of zeros has no mean); its reverse plot, typed nothing,
// fits.
TEST_F(PlotWindowTest, LimitsTypedOnAPlaceholderStayThroughTheGroupCountAndTheChoice)
{
    const int Liquid = ColumnLayout::LiquidProd - 1, Injection = ColumnLayout::WIRate - 1;
    auto groupsOneTwo = [&] {
        pw->pNo->setListIndex(0);
        pw->pNo->setListIndex(1);
    };
    const struct
    {
        const char *name;
        std::function<void()> step;
        int interference; // the interference column chosen after the base's BHP
        std::int64_t series;
    } cases[] = {
        {"#Groups 1, #Groups 2", groupsOneTwo, Liquid, 2},
        {"#Groups 1, #Groups 2 twice, then a click on the plot",
         [&] {
             groupsOneTwo();
             groupsOneTwo();
             pw->DUT_MouseDownGraph(pw->DUT->Graph(2));
         },
         Liquid, 2},
        {"#Groups 1, #Groups 2, a choice that cannot be formed", groupsOneTwo, Injection, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        pw->pNo->setListIndex(1);
        if (HasFatalFailure())
            return;
        const PlotGroupControls &f = mw->group(2);
        type(f.eMaxY, QStringLiteral("3000"));
        type(f.eMinY, QStringLiteral("100"));
        ASSERT_EQ(pw->DUT->Graph(2)->MinY(), 100);
        ASSERT_EQ(pw->DUT->Graph(2)->MaxY(), 3000);
        c.step();
        auto expectTyped = [&](const char *when, std::int64_t series) {
            SCOPED_TRACE(when);
            const auto g = pw->DUT->Graph(2);
            EXPECT_EQ(g->TraceCount(), series);
            EXPECT_EQ(g->MinY(), 100);
            EXPECT_EQ(g->MaxY(), 3000);
            EXPECT_FALSE(g->YTick().empty());
            EXPECT_EQ(f.eMinY->text(), QStringLiteral("100"));
            EXPECT_EQ(f.eMaxY->text(), QStringLiteral("3000"));
            EXPECT_EQ(GlobalData_Plots.GraphMinY(2), 100);
            EXPECT_EQ(GlobalData_Plots.GraphMaxY(2), 3000);
            EXPECT_EQ(GlobalData_Plots.TypedLimits(2) & PlotSlots::YBits, PlotSlots::YBits);
        };
        expectTyped("placeholder", 1);
        pw->DUT_MouseDownGraph(pw->DUT->Graph(2));
        expectTyped("placeholder clicked", 1);
        clickColumn(true, BHP);
        clickColumn(false, c.interference);
        expectTyped("chosen", c.series);
        // The reverse plot was typed nothing: it is fitted to its data.
        const auto reverse = pw->DUT->Graph(3);
        for (const auto &t : reverse->Traces())
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(t->y.size()); ++i)
                ASSERT_TRUE(t->y[i] >= reverse->MinY() && t->y[i] <= reverse->MaxY()) << t->y[i];
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
    }
}

// The smoothing button shown is the one whose window every plotted derivative
// was taken with: at start, after a smoothing click (also for a derivative
// column chosen after it, and in the other plot group), after Clear Data and
// in the wells imported after it.
TEST_F(PlotWindowTest, TheSmoothingShownIsTheSmoothingDrawn)
{
    const int dBHP = ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1;
    const int dOil = ColumnLayout::derivativeOf(ColumnLayout::OilProd) - 1;
    const int dGas = ColumnLayout::derivativeOf(ColumnLayout::GasProd) - 1;
    auto shownWindow = [this] {
        const double windows[] = {0.01, 0.1, 0.25, 0.4};
        const int i = pw->SmoothButton->selectedIndex();
        return i >= 0 && i < 4 ? windows[i] : -1.0;
    };
    // The reference series of plot p against the derivative of its column
    // taken with the window shown.
    auto drawnAsShown = [&](int p) -> std::string {
        const auto g = pw->DUT->Graph(p);
        if (g->TraceCount() == 0)
            return "no series";
        const std::int64_t well = OverlaySelection::tickedWell(p % 2 == 0 ? 0 : 1);
        const std::int64_t column = OverlaySelection::tickedRow(p % 2 == 0, p) + 1;
        if (!ColumnLayout::isDerivative(static_cast<int>(column)))
            return "no derivative";
        const auto &store = GlobalData_Data.PlotData;
        std::vector<double> expected =
            TimeDerivative::compute(store.column(well, 0), store.column(well, ColumnLayout::dataOf(int(column))),
                                    shownWindow())
                .d;
        const auto &y = g->Trace(0)->y;
        for (std::size_t s = 0; s < expected.size(); ++s)
            if (static_cast<std::int64_t>(s) >= static_cast<std::int64_t>(y.size()) || y[s] != expected[s])
                return "sample " + std::to_string(s) + " differs";
        return "";
    };

    EXPECT_EQ(shownWindow(), GlobalData_Data.SF);
    importBoth();
    overlay(dBHP);
    EXPECT_EQ(shownWindow(), GlobalData_Data.SF);
    EXPECT_EQ(drawnAsShown(0), "");
    EXPECT_EQ(drawnAsShown(1), "");

    pw->SmoothButton->member(3)->click();
    EXPECT_EQ(shownWindow(), 0.4);
    EXPECT_EQ(drawnAsShown(0), "");
    // Derivative columns chosen after the click.
    clickColumn(true, dOil);
    EXPECT_EQ(drawnAsShown(0), "");
    clickColumn(false, dGas);
    EXPECT_EQ(drawnAsShown(0), "");
    EXPECT_EQ(drawnAsShown(1), "");

    // The second group's derivatives follow a click made in the first.
    pw->pNo->setListIndex(1);
    clickColumn(true, dBHP);
    clickColumn(false, dOil);
    ASSERT_EQ(pw->DUT->Graph(2)->TraceCount(), 2);
    GlobalData_Plots.iGraph = 0; // group 1 current, as after a press on graph 0
    pw->SmoothButton->member(0)->click();
    EXPECT_EQ(shownWindow(), 0.01);
    for (int p = 2; p < 4; ++p)
        EXPECT_EQ(drawnAsShown(p), "") << p;

    pw->ButtonClear->press();
    EXPECT_EQ(shownWindow(), GlobalData_Data.SF);
    importBoth();
    overlay(dBHP);
    EXPECT_EQ(shownWindow(), 0.01);
    EXPECT_EQ(drawnAsShown(0), "");
    EXPECT_EQ(drawnAsShown(1), "");
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
}

// A number beyond the range of a double, typed into a number field of either
// window and committed, is no number: the field keeps the text, the plots and
// every value kept stay as they were, nothing is rebuilt and nothing is said.
TEST_F(PlotWindowTest, ANumberBeyondRangeTypedChangesNothing)
{
    importBoth();
    formGroup();
    if (HasFatalFailure())
        return;
    pw->IntPoro->setText(QStringLiteral("0.2"));
    pw->IntVis->setText(QStringLiteral("1"));
    pw->IntCt->setText(QStringLiteral("10"));
    pw->IntDist->setText(QStringLiteral("500"));
    type(pw->IntDelay, QStringLiteral("10"));
    pw->IntDelay->clearFocus();
    ASSERT_NE(pw->IntPerm->text(), QStringLiteral("0"));
    ui->clearRecords();

    auto values = [&] {
        const auto &plots = GlobalData_Plots;
        const auto &gen = GlobalData_General;
        std::vector<double> v{GlobalData_Data.InterDelay, double(gen.SelectedDelay(0, 1)),
                              double(gen.SelectedDistance(0, 1)), double(plots.Intdays)};
        for (std::int64_t w = 1; w <= 2; ++w)
            v.insert(v.end(), {double(plots.WellMonth(w)), double(plots.WellDay(w)), double(plots.WellYear(w))});
        for (int k = 0; k < 2; ++k) {
            const auto g = pw->DUT->Graph(k);
            v.insert(v.end(), {g->MinX(), g->MaxX(), g->MinY(), g->MaxY(), plots.GraphMinX(k), plots.GraphMaxX(k),
                               plots.GraphMinY(k), plots.GraphMaxY(k), double(plots.TypedLimits(k)),
                               GlobalData_Data.ScalFactor(k), GlobalData_Data.ShifFactor(k)});
        }
        return v;
    };
    auto series = [&] {
        return std::vector{pw->DUT->Graph(0)->Trace(0), pw->DUT->Graph(0)->Trace(1), pw->DUT->Graph(1)->Trace(0),
                           pw->DUT->Graph(1)->Trace(1)};
    };
    const std::vector<double> valuesBefore = values();
    const auto seriesBefore = series();
    const QString permBefore = pw->IntPerm->text();

    const struct
    {
        const char *name;
        VTextField *field;
        Qt::Key key;
    } fields[] = {
        {"y minimum", mw->eMinY, Qt::Key_Return},
        {"y maximum", mw->eMaxY1, Qt::Key_Return},
        {"x minimum", mw->eMinX1, Qt::Key_Enter},
        {"x maximum", mw->eMaxX, Qt::Key_Return},
        {"scaling", mw->ScalinFactor, Qt::Key_Return},
        {"shift", mw->ShiftFactor1, Qt::Key_Enter},
        {"delay", pw->IntDelay, Qt::Key_Return},
        {"porosity", pw->IntPoro, Qt::Key_Return},
        {"viscosity", pw->IntVis, Qt::Key_Return},
        {"compressibility", pw->IntCt, Qt::Key_Return},
        {"distance", pw->IntDist, Qt::Key_Return},
        {"interfering month", pw->InterMonth, Qt::Key_Return},
        {"interfering year", pw->InterYear, Qt::Key_Enter},
        {"base day", pw->BaseDay, Qt::Key_Return},
    };
    for (const char *text : {"1e400", "-1e400", "1e-400", "1e400 days"}) {
        for (const auto &f : fields) {
            const std::string where = std::string(f.name) + " " + text;
            const QString shown = f.field->text();
            // Put in at once, as a paste does, and committed.
            f.field->setText(QString::fromLatin1(text));
            QTest::keyClick(f.field, f.key);
            EXPECT_EQ(f.field->text(), QString::fromLatin1(text)) << where;
            EXPECT_EQ(values(), valuesBefore) << where;
            EXPECT_EQ(series(), seriesBefore) << where;
            EXPECT_EQ(pw->IntPerm->text(), permBefore) << where;
            EXPECT_TRUE(ui->messages().isEmpty()) << where << ": " << ui->messages().join(" | ").toStdString();
            ui->clearRecords();
            // Back to the number it showed, as code fills a field.
            GlobalData_General.NoCalc = GlobalData_GeneralModule::FillingControls;
            f.field->setText(shown);
            GlobalData_General.NoCalc = 0;
        }
    }
}

// Typed while the pair is incomplete, a delay beyond the range of a double is
// no number: the click that completes the pair keeps the pair's delay and
// takes the distance typed with it.
TEST_F(PlotWindowTest, ADelayBeyondRangeIsNotTakenForThePair)
{
    addTwoWells();
    clickWell(0, 0);
    pw->IntDist->setText(QStringLiteral("800"));
    pw->IntDelay->setText(QStringLiteral("1e400"));
    EXPECT_EQ(GlobalData_General.NoSelection, 1);
    clickWell(1, 1);
    EXPECT_EQ(GlobalData_General.SelectedDistance(0, 1), 800);
    EXPECT_EQ(GlobalData_General.SelectedDelay(0, 1), 0);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
}

// A delay, a distance or a start-date part whose whole number the day count
// cannot hold (beyond the 64-bit range) is no number, also on the way to
// 1e400 typed key by key: the field keeps the text, nothing is stored, and no
// number nobody typed (the end of the 64-bit range) is kept, drawn or saved.
// The keystrokes before it are numbers the engineer typed: "1e4" is 10000.
TEST_F(PlotWindowTest, NumbersTheDayCountCannotHoldAreNoNumbersKeyByKey)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct
    {
        const char *name;
        VTextField *PlotWindow::*field;
        const char *text;
    } cases[] = {
        {"delay 1e400", &PlotWindow::IntDelay, "1e400"},
        {"delay 9.3e18", &PlotWindow::IntDelay, "9.3e18"},
        {"distance 1e400", &PlotWindow::IntDist, "1e400"},
        {"interfering year 1e400", &PlotWindow::InterYear, "1e400"},
        {"interfering month 1e400", &PlotWindow::InterMonth, "1e400"},
        {"base day -1e400", &PlotWindow::BaseDay, "-1e400"},
        {"base year 3e16", &PlotWindow::BaseYear, "3e16"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        if (HasFatalFailure())
            return;
        type(pw->IntDelay, QStringLiteral("6"));
        VTextField *field = pw->*c.field;
        type(field, QString::fromLatin1(c.text));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.text));
        // A shift committed rebuilds both plots with what is in force.
        type(mw->ShiftFactor, QStringLiteral("0"));

        const auto &plots = GlobalData_Plots;
        const auto &gen = GlobalData_General;
        EXPECT_LE(std::abs(GlobalData_Data.InterDelay), 1e4);
        EXPECT_LE(std::abs(double(plots.Intdays)), 1e7);
        for (const std::int64_t v : {gen.SelectedDelay(0, 1), gen.SelectedDistance(0, 1), plots.WellYear(1),
                                     plots.WellYear(2), plots.WellMonth(2), plots.WellDay(1), plots.Intdays}) {
            EXPECT_NE(v, kMax);
            EXPECT_NE(v, kMin);
        }
        for (std::int64_t g = 0; g < 2; ++g) {
            const auto G = pw->DUT->Graph(g);
            EXPECT_EQ(G->TraceCount(), 2) << g;
            EXPECT_LT(std::abs(G->MinX()), 1e8) << g;
            EXPECT_LT(std::abs(G->MaxX()), 1e8) << g;
        }

        const QString file = dir.filePath(QStringLiteral("beyond.qmwIWS"));
        ui->queueSaveFile(file);
        mw->_FileSaveWS_Action();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("9223372036854775807")) << "saved";
        EXPECT_FALSE(bytes.contains("9223372036854775808")) << "saved";
        const auto read = WorkspaceDecoder::decode(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.state.Delays, std::vector<std::int64_t>({0, gen.SelectedDelay(0, 1), 0, 0}));
        EXPECT_EQ(read.state.Distances, std::vector<std::int64_t>({0, gen.SelectedDistance(0, 1), 0, 0}));
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("VX Interference Workspace Saved")});
        ui->clearRecords();

        // Loaded, the field reads as saved and the delay in force is the one
        // the analysis had (whole days here), not the 0 of a cleared one.
        const double delay = GlobalData_Data.InterDelay;
        const QString delayText = pw->IntDelay->text();
        ui->queueOpenFile(file);
        mw->_FileWSLoad_Action();
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
        EXPECT_EQ(pw->IntDelay->text(), delayText);
        EXPECT_EQ(GlobalData_Data.InterDelay, delay);
        EXPECT_EQ(gen.SelectedDelay(0, 1), std::int64_t(delay));
    }
}

TEST_F(PlotWindowTest, StartDateCommits)
{
    addTwoWells();
    choosePair();
    EXPECT_EQ(GlobalData_Plots.Intdays, 30);
    pw->show();
    pw->activateWindow();
    pw->InterMonth->setFocus();
    pw->InterMonth->setText(QStringLiteral("2.9"));
    EXPECT_EQ(GlobalData_Plots.WellMonth(2), 1); // not yet committed
    const auto before = pw->DUT->Graph(0)->Trace(1);
    emit pw->InterMonth->Commit();
    EXPECT_EQ(GlobalData_Plots.WellMonth(2), 2);
    EXPECT_NE(pw->DUT->Graph(0)->Trace(1), before); // rebuilt

    const auto rebuilt = pw->DUT->Graph(0)->Trace(1);
    pw->BaseYear->setText(QStringLiteral("-3.7"));
    emit pw->BaseYear->Commit();
    EXPECT_EQ(GlobalData_Plots.WellYear(1), -3);
    EXPECT_EQ(pw->DUT->Graph(0)->Trace(1), rebuilt); // base dates do not rebuild
}

// Two groups, both complete: two refreshes, graph 2 current and selected,
// the group-2 boxes enabled; back to one group; group 2 incomplete empties
// the column lists and group 2's flags.
TEST_F(PlotWindowTest, PlotGroupCount)
{
    addTwoWells();
    choosePair();
    GlobalData_General.SelectedX(2, 4) = GlobalData_General.SelectedX(3, 4) = 1;
    GlobalData_General.SelectedY(2, 5) = GlobalData_General.SelectedY(3, 5) = 1;
    pw->pNo->setListIndex(1);
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.GraphCount(), 4);
    EXPECT_EQ(f.Graph(0)->TraceCount(), 2);
    EXPECT_EQ(f.Graph(2)->TraceCount(), 2);
    EXPECT_EQ(GlobalData_Plots.iGraph, 2);
    EXPECT_TRUE(f.Graph(2)->GraphSelected);
    EXPECT_FALSE(f.Graph(0)->GraphSelected);
    EXPECT_TRUE(mw->GroupBox8->isEnabled());
    EXPECT_EQ(GlobalData_Plots.pNoChange, 0);

    pw->pNo->setListIndex(0);
    EXPECT_EQ(f.GraphCount(), 2);
    EXPECT_FALSE(mw->GroupBox9->isEnabled());
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_General.SelectedX(2, 4), 1);

    GlobalData_General.SelectedY(2, 5) = GlobalData_General.SelectedY(3, 5) = 0;
    pw->pNo->setListIndex(1);
    EXPECT_EQ(tickedCount(pw->PropListXAxis), 0);
    EXPECT_EQ(tickedCount(pw->PropListYAxis), 0);
    EXPECT_EQ(GlobalData_General.SelectedX(2, 4), 0);
    EXPECT_EQ(GlobalData_General.SelectedX(0, 0), 1);
    EXPECT_EQ(f.Graph(2)->TraceCount(), 0); // plotted before: no placeholder
}

TEST_F(PlotWindowTest, ClearDataBackToStartState)
{
    addTwoWells();
    choosePair();
    pw->pNo->setListIndex(1);
    pw->SmoothButton->select(3);
    const double sf = GlobalData_Data.SF;
    pw->IntPoro->setText(QStringLiteral("0.2"));
    pw->ButtonClear->press();

    EXPECT_EQ(GlobalData_Data.wellCount(), 0);
    EXPECT_TRUE(GlobalData_Data.PlotData.empty());
    for (PropertyList *l : {pw->PropListXAxis, pw->PropListYAxis, pw->PropListWells, pw->PropListWells1})
        EXPECT_EQ(l->rowCount(), 0);
    for (VTextField *t : {pw->IntDelay, pw->IntPoro, pw->IntVis, pw->IntCt, pw->IntDist, pw->IntPerm})
        EXPECT_EQ(t->text(), QStringLiteral("0"));
    // The smoothing shown is the window kept ("High", 0.4).
    EXPECT_EQ(pw->SmoothButton->selectedIndex(), 3);
    EXPECT_EQ(GlobalData_Data.SF, sf);
    EXPECT_EQ(pw->pNo->listIndex(), 0);
    EXPECT_EQ(pw->DUT->GraphCount(), 2);
    EXPECT_EQ(pw->DUT->Graph(0)->TraceCount(), 1);
    EXPECT_EQ(pw->DUT->Graph(1)->Title, QStringLiteral("VX Interference - Reverse"));
    EXPECT_FALSE(mw->GroupBox8->isEnabled());
    EXPECT_EQ(mw->ScalinFactor2->text(), QStringLiteral("1.0"));
    EXPECT_EQ(GlobalData_Plots.ScalFact + GlobalData_Plots.ShiftFact + GlobalData_Plots.DelayFact, 0);
    EXPECT_EQ(GlobalData_General.NoCalc, 0);
    EXPECT_EQ(GlobalData_General.SelectedY.colUbound(), 50);
    EXPECT_EQ(GlobalData_Data.ScalFactor(4), 0);
    // Start dates stay.
    EXPECT_EQ(pw->InterDay->text(), QStringLiteral("31"));
    EXPECT_EQ(GlobalData_Plots.WellDay(2), 31);
}

// Presses on the figure: a series press selects it for the series controls;
// a graph press re-ticks the lists from the plot's stored choices.
TEST_F(PlotWindowTest, PickingSeriesAndGraphs)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    const auto g1 = f.Graph(1);
    g1->Trace(1)->LineWidth = 3;
    pw->DUT_MouseDownTrace(g1, g1->Trace(1));
    EXPECT_EQ(GlobalData_Plots.iGraph, 1);
    EXPECT_EQ(GlobalData_Plots.iTrace, 1);
    EXPECT_TRUE(g1->Trace(1)->Selected);
    EXPECT_TRUE(g1->GraphSelected);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, g1);
    EXPECT_EQ(GlobalData_PlotRefs.mTrace, g1->Trace(1));
    EXPECT_EQ(mw->TextLineW->text(), QStringLiteral("3"));
    EXPECT_EQ(g1->Trace(1)->LineWidth, 3);
    EXPECT_EQ(GlobalData_General.NoCalc, 0);

    // Stored flags with two rows: the highest stays, copied to the reverse plot.
    GlobalData_General.SelectedX(0, 7) = 1;
    const auto g0 = f.Graph(0);
    pw->DUT_MouseDownGraph(g0);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_Plots.iTrace, 1);
    EXPECT_FALSE(g1->Trace(1)->Selected);
    EXPECT_TRUE(ticked(pw->PropListXAxis, 7));
    EXPECT_EQ(tickedCount(pw->PropListXAxis), 1);
    EXPECT_EQ(GlobalData_General.SelectedX(1, 7), 1);
    EXPECT_EQ(GlobalData_General.SelectedX(0, 0), 0);
    EXPECT_EQ(GlobalData_Plots.iGraphOld, 2);
    EXPECT_EQ(mw->eMaxX->text(), NumberText::str(g0->MaxX()));
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, g0);

    pw->DUT_MouseDownFigure();
    EXPECT_FALSE(g0->GraphSelected);
}

// The hover read-out: aligned by plot, the trace's stored values, cleared on
// a line or in the box.
TEST_F(PlotWindowTest, HoverReadout)
{
    addTwoWells();
    choosePair();
    Figure &f = *pw->DUT;
    const auto t = f.Graph(1)->Trace(0);
    pw->DUT_MouseOverTrace(f.Graph(1), t, 3);
    EXPECT_EQ(pw->sCoordinates->text(),
              QStringLiteral("B: Water Prod -  X-Data = ") + NumberText::str(t->x(3)) + QStringLiteral(" / Y-Data = ")
                  + NumberText::str(t->y(3)));
    EXPECT_TRUE(pw->sCoordinates->alignment() & Qt::AlignRight);
    pw->DUT_MouseOverTrace(f.Graph(0), f.Graph(0)->Trace(0), -1);
    EXPECT_TRUE(pw->sCoordinates->text().isEmpty());
    EXPECT_TRUE(pw->sCoordinates->alignment() & Qt::AlignLeft);
    EXPECT_EQ(PlotWindow::readoutText(QStringLiteral("n"), 1234.56789123, 1.0 / 3),
              QStringLiteral("n -  X-Data = 1234.568 / Y-Data = 0.3333333"));

    // A reading of the cleared wells is not left beside the emptied plots.
    pw->DUT_MouseOverTrace(f.Graph(1), t, 3);
    ASSERT_FALSE(pw->sCoordinates->text().isEmpty());
    pw->ButtonClear->press();
    EXPECT_TRUE(pw->sCoordinates->text().isEmpty());
}

// Hover hit-testing on days that rise finds by binary search exactly what a
// scan of every point and segment finds.
TEST_F(PlotWindowTest, HitTestOnRisingDaysMatchesTheFullScan)
{
  // Below and above the size from which dense traces take their own path.
  for (std::int64_t n : {3000, 6000}) {
    pw->ButtonClear->press();
    addTwoWells(n);
    choosePair();
    Figure &f = *pw->DUT;
    f.resize(1070, 681);
    QImage picture(1070, 681, QImage::Format_ARGB32);
    f.render(&picture);
    for (int p = 0; p < 2; ++p) {
        const auto g = f.Graph(p);
        for (const auto &t : g->Traces()) {
            t->MarkerStyle = Trace::Circle;
            const auto mx = g->xMap(), my = g->yMap();
            auto scan = [&](double px, double py, std::int64_t &index) {
                index = -1;
                for (std::int64_t k = 0; k < t->x.size(); ++k)
                    if (t->MarkerContains(px, py, double(mx(t->x(k))), double(my(t->y(k))))) {
                        index = k;
                        return true;
                    }
                for (std::int64_t k = 0; k + 1 < t->x.size(); ++k)
                    if (t->LineContains(px, py, double(mx(t->x(k))), double(my(t->y(k))), double(mx(t->x(k + 1))),
                                        double(my(t->y(k + 1)))))
                        return true;
                return false;
            };
            for (std::int64_t k = 0; k < t->x.size(); k += 97)
                for (int dx : {-4, 0, 3})
                    for (int dy : {-6, 0, 2}) {
                        const double px = double(mx(t->x(k))) + dx, py = double(my(t->y(k))) + dy;
                        std::int64_t a = -7, b = -7;
                        const bool hit = t->Contains(px, py, a);
                        EXPECT_EQ(hit, scan(px, py, b)) << p << " " << k;
                        if (hit) {
                            EXPECT_EQ(a, b) << p << " " << k;
                        }
                    }
        }
    }
  }
}

TEST_F(PlotWindowTest, CaptureScreen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cap.png"));
    ui->queueSaveFile(path);
    pw->resize(1110, 1045);
    pw->ButtonSaveImage->press();
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), WindowCapture::captureSize(pw, 0));
}

TEST_F(PlotWindowTest, CaptureScreenThatCannotWriteItsFileSaysSoWithAndWithoutWells)
{
    QTemporaryDir dir;
    const QString old = unreplaceableFile(dir.path(), "earlier", ".png");
    const QString takesNone = fileInAFolderThatTakesNone(QStringLiteral("cap.png"));
    struct Case
    {
        bool wells;
        QString target;
    };
    for (const Case &c : {Case{false, takesNone}, Case{false, old}, Case{true, takesNone}, Case{true, old}}) {
        SCOPED_TRACE(c.wells ? "wells loaded" : "no well");
        if (c.wells && GlobalData_Data.wellCount() == 0)
            addTwoWells();
        ui->clearRecords();
        ui->queueSaveFile(c.target);
        pw->ButtonSaveImage->press();
        QString reason;
        EXPECT_FALSE(WindowCapture::savePng(QImage(2, 2, QImage::Format_ARGB32), c.target, &reason));
        // Said once, never as the unhandled-failure message.
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The picture could not be saved: ") + reason});
    }
    EXPECT_EQ(fileBytes(old), "earlier");

    // A disk that fills as the picture is written is told as full.
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    ui->clearRecords();
    ui->queueSaveFile(kept);
    {
        FillingDisk disk(10);
        pw->ButtonSaveImage->press();
    }
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The picture could not be saved: No space left on device")});
    EXPECT_EQ(fileBytes(kept), "kept");
}
