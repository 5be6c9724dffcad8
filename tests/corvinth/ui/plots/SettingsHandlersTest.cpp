#include "SettingsFixture.h"

#include "platform/core/NumberText.h"
#include "platform/ui/SmartColorWell.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/VTextField.h"
#include "plotlib/ui/Legend.h"

#include <QFontDatabase>

#include <limits>
#include <optional>

namespace corvinth {
namespace {

using Limit = PlotGroupControls::Limit;

class SettingsHandlersTest : public SettingsFixture
{
protected:
    std::vector<bool> selection() const
    {
        std::vector<bool> s;
        for (int k = 0; k < dut->GraphCount(); ++k)
            s.push_back(graph(k)->GraphSelected);
        return s;
    }
};

TEST_F(SettingsHandlersTest, TypingStoresAtOnceAndReturnCommitsToTheGraph)
{
    showWindows();
    VTextField *field = mw->eMaxX1;
    graph(0)->GraphSelected = true;
    graph(1)->Trace(0)->Selected = true;
    const double before = graph(1)->MaxX();
    field->setFocus();
    field->selectAll();
    QList<double> stored;
    QObject::connect(field, &VTextField::TextChange, [&] { stored << GlobalData_Plots.GraphMaxX(1); });
    QTest::keyClicks(field, "25");
    EXPECT_EQ(stored, (QList<double>{2, 25}));
    EXPECT_EQ(graph(1)->MaxX(), before);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);

    const auto redraws = redrawsDuring([&] { QTest::keyClick(field, Qt::Key_Return); });
    EXPECT_EQ(graph(1)->MaxX(), 25);
    EXPECT_EQ(graph(1)->XTick().back(), 25); // re-ticked to the new limit
    EXPECT_EQ(GlobalData_Plots.iGraph, 1);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, graph(1));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false, false}));
    EXPECT_FALSE(graph(1)->Trace(0)->Selected);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(QApplication::focusWidget(), field);

    // A text that is no number stores and commits 0.
    graph(1)->setMinX(-3);
    mw->eMinX1->setFocus();
    mw->eMinX1->setText("abc");
    EXPECT_EQ(GlobalData_Plots.GraphMinX(1), 0);
    QTest::keyClick(mw->eMinX1, Qt::Key_Enter);
    EXPECT_EQ(graph(1)->MinX(), 0);
    EXPECT_TRUE(ui->messages().isEmpty());
}

// Every number field reads its text by the one lenient reading: words such
// as "nan" and "inf" are no number and read 0, as "abc" does, so no limit,
// factor or shift becomes NaN or infinite. A text that begins with a number
// beyond the range of a double is no number at all: the field keeps it, and
// the graph and the stored limits and factors keep their values.
TEST_F(SettingsHandlersTest, NumberFieldsReadNanAndInfAsNoNumber)
{
    showWindows();
    const struct
    {
        const char *text;
        std::optional<double> read; // none: beyond range
    } texts[] = {{"nan", 0},        {"NaN", 0},          {"-nan", 0},   {"inf", 0},
                 {"-inf", 0},       {"Infinity", 0},     {" inf5", 0},  {"12 ft", 12},
                 {"1e999", {}},     {"-1e400", {}},      {"1e-400", {}}, {"1e400 ft", {}}};
    for (int k = 0; k < 4; ++k) {
        for (const auto &t : texts) {
            const std::string where = std::string(t.text) + " plot " + std::to_string(k);
            // The other end of each axis as far out as a double goes, so that
            // every number read leaves the axis open.
            const double far = std::numeric_limits<double>::max();
            graph(k)->SetLimits(-far, far, -far, far);
            for (Limit which : {Limit::MaxX, Limit::MinX, Limit::MaxY, Limit::MinY}) {
                auto shown = [&] {
                    return which == Limit::MaxX   ? graph(k)->MaxX()
                           : which == Limit::MinX ? graph(k)->MinX()
                           : which == Limit::MaxY ? graph(k)->MaxY()
                                                  : graph(k)->MinY();
                };
                auto stored = [&] {
                    return which == Limit::MaxX   ? GlobalData_Plots.GraphMaxX(k)
                           : which == Limit::MinX ? GlobalData_Plots.GraphMinX(k)
                           : which == Limit::MaxY ? GlobalData_Plots.GraphMaxY(k)
                                                  : GlobalData_Plots.GraphMinY(k);
                };
                const double before = shown();
                const double storedBefore = stored();
                VTextField *field = mw->group(k).limit(which);
                field->setText(QString::fromLatin1(t.text));
                mw->limit_Commit(k, which); // the commit keys' handler (the second group is disabled)
                EXPECT_EQ(shown(), t.read.value_or(before)) << where;
                EXPECT_EQ(stored(), t.read.value_or(storedBefore)) << where;
                EXPECT_EQ(field->text(), QString::fromLatin1(t.text)) << where;
                if (which == Limit::MaxX)
                    graph(k)->setMaxX(far);
                if (which == Limit::MaxY)
                    graph(k)->setMaxY(far);
            }
            const double scalingBefore = GlobalData_Data.ScalFactor(k);
            const double shiftBefore = GlobalData_Data.ShifFactor(k);
            mw->group(k).factor(PlotGroupControls::Scaling)->setText(QString::fromLatin1(t.text));
            mw->group(k).factor(PlotGroupControls::Shift)->setText(QString::fromLatin1(t.text));
            EXPECT_EQ(GlobalData_Data.ScalFactor(k), t.read.value_or(scalingBefore)) << where;
            EXPECT_EQ(GlobalData_Data.ShifFactor(k), t.read.value_or(shiftBefore)) << where;
            // Numbers again before the next text, so a kept value is told from a read one.
            for (PlotGroupControls::Factor which : {PlotGroupControls::Scaling, PlotGroupControls::Shift})
                mw->group(k).factor(which)->setText(QStringLiteral("3"));
            for (Limit which : {Limit::MaxX, Limit::MinX, Limit::MaxY, Limit::MinY})
                mw->group(k).limit(which)->setText(QStringLiteral("7"));
        }
    }
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
}

TEST_F(SettingsHandlersTest, CommitKeysAndFocusLossEachApplyTheLimit)
{
    showWindows();
    struct Case
    {
        Limit which;
        Qt::Key key; // Qt::Key_unknown: the focus moves away by a click
        int commits;
    };
    const Case cases[] = {
        {Limit::MinY, Qt::Key_Return, 1}, {Limit::MaxY, Qt::Key_Enter, 1}, {Limit::MinX, Qt::Key_Tab, 2},
        {Limit::MaxX, Qt::Key_unknown, 1}, {Limit::MinY, Qt::Key_Escape, 0}, {Limit::MaxY, Qt::Key_Right, 0},
        {Limit::MaxX, Qt::Key_5, 0},
    };
    for (const Case &c : cases) {
        VTextField *field = mw->group(0).limit(c.which);
        SCOPED_TRACE(field->objectName().toStdString() + " key " + std::to_string(c.key));
        field->setFocus();
        settle();
        // -7 lies inside either axis, whichever end it is typed for (the
        // focus move above committed the field of the case before).
        graph(0)->SetLimits(-100, 100, -100, 100);
        field->setText("-7");
        // After each commit the test puts the graph's limit aside, so a second
        // commit shows by applying it again.
        QList<double> applied;
        auto limitOf = [&] {
            auto g = graph(0);
            return c.which == Limit::MaxX ? g->MaxX() : c.which == Limit::MinX ? g->MinX()
                   : c.which == Limit::MaxY ? g->MaxY() : g->MinY();
        };
        auto putAside = [&] {
            auto g = graph(0);
            c.which == Limit::MaxX ? g->setMaxX(99) : c.which == Limit::MinX ? g->setMinX(99)
            : c.which == Limit::MaxY ? g->setMaxY(99) : g->setMinY(99);
        };
        putAside();
        auto connection = QObject::connect(field, &VTextField::Commit, [&] {
            applied << limitOf();
            putAside();
        });
        if (c.key == Qt::Key_unknown)
            QTest::mouseClick(mw->eTitle1, Qt::LeftButton);
        else
            QTest::keyClick(field, c.key);
        settle();
        QObject::disconnect(connection);
        EXPECT_EQ(applied.size(), c.commits);
        for (double v : applied)
            EXPECT_EQ(v, -7);
    }
}

TEST_F(SettingsHandlersTest, ResetWritesBothFieldsAndLeavesTheSelection)
{
    graph(0)->GraphSelected = true;
    GlobalData_General.NoCalc = 1; // stores happen whatever NoCalc holds
    graph(3)->setLimits({-50, 50, -50, 50});
    mw->pAutoFitX3->press();
    EXPECT_EQ(graph(3)->MinX(), 0);
    EXPECT_EQ(graph(3)->MaxX(), 3);
    EXPECT_EQ(mw->eMinX3->text(), NumberText::str(graph(3)->MinX()));
    EXPECT_EQ(mw->eMaxX3->text(), NumberText::str(graph(3)->MaxX()));
    EXPECT_EQ(GlobalData_Plots.GraphMinX(3), graph(3)->MinX());
    EXPECT_EQ(GlobalData_Plots.GraphMaxX(3), graph(3)->MaxX());
    EXPECT_EQ(graph(3)->MinY(), -50); // the other axis stays
    EXPECT_EQ(mw->eMaxY3->text(), "1");
    EXPECT_EQ(GlobalData_Plots.iGraph, 3);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, graph(3));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));

    mw->pAutoFitY->press();
    EXPECT_EQ(GlobalData_Plots.GraphMinY(0), graph(0)->MinY());
    EXPECT_EQ(GlobalData_Plots.GraphMaxY(0), graph(0)->MaxY());
    EXPECT_LE(graph(0)->MinY(), 0);
    EXPECT_GE(graph(0)->MaxY(), 20);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
}

// The limit fields show a limit as the tick labels show the same number: the
// noise of the limit arithmetic is not shown, and the stored limit is the
// number the field reads.
TEST_F(SettingsHandlersTest, LimitFieldsShowNumbersAsTheTickLabelsDo)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0.1 * 7, "0.7"},                 // 0.7000000000000001
        {2.9000000000000004, "2.9"},
        {-0.19999999999999996, "-0.2"},
        {1500, "1500"},
        {0.125, "0.125"},
    };
    for (const auto &c : cases) {
        graph(2)->setLimits({-c.value, c.value, -c.value, c.value});
        GlobalData_Plots.iGraph = 2;
        mw->RefreshGUI();
        EXPECT_EQ(mw->eMaxX2->text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(mw->eMaxY2->text(), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(mw->eMinX2->text(), Graph::tickText(-c.value, QString())) << c.text;
        EXPECT_EQ(GlobalData_Plots.GraphMaxX(2), QString::fromLatin1(c.text).toDouble()) << c.text;
    }
    // A reset writes the same texts as the read-back.
    graph(1)->Plot({0, 0.1 * 7}, {0, 2.9000000000000004});
    mw->pAutoFitX1->press();
    mw->pAutoFitY1->press();
    EXPECT_EQ(mw->eMaxX1->text(), Graph::tickText(graph(1)->MaxX(), QString()));
    EXPECT_EQ(mw->eMaxY1->text(), Graph::tickText(graph(1)->MaxY(), QString()));
    EXPECT_FALSE(mw->eMaxX1->text().contains(QStringLiteral("0000000")));
}

TEST_F(SettingsHandlersTest, TitleAndLabelCommitMakeThePlotCurrentWithoutSelectingIt)
{
    showWindows();
    graph(0)->GraphSelected = true;
    mw->eTitle1->setFocus();
    mw->eTitle1->setText("Pressure");
    EXPECT_EQ(GlobalData_Plots.GraphTitle(1, PlotSlots::Title), "Pressure");
    EXPECT_TRUE(graph(1)->Title.isEmpty());
    QTest::keyClick(mw->eTitle1, Qt::Key_Return);
    EXPECT_EQ(graph(1)->Title, "Pressure");
    EXPECT_EQ(GlobalData_Plots.iGraph, 1);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, graph(1));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));

    mw->eYlabel->setFocus();
    mw->eYlabel->setText("");
    EXPECT_EQ(GlobalData_Plots.GraphTitle(0, PlotSlots::YLabel), "");
    QTest::keyClick(mw->eYlabel, Qt::Key_Return);
    EXPECT_EQ(graph(0)->YLabel, "");
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
}

TEST_F(SettingsHandlersTest, FactorFieldsStoreArmTheSharedFlagAndCommitOnlyWhileArmed)
{
    showWindows();
    // Code filling controls with NoCalc 1 stores the factor but arms nothing.
    GlobalData_General.NoCalc = 1;
    mw->ScalinFactor3->setText("2.5");
    EXPECT_EQ(GlobalData_Data.ScalFactor(3), 2.5);
    EXPECT_EQ(GlobalData_Plots.ScalFact, 0);
    GlobalData_General.NoCalc = 0;

    // An unarmed commit does nothing at all.
    graph(2)->GraphSelected = true;
    mw->ScalinFactor1->setFocus();
    QTest::keyClick(mw->ScalinFactor1, Qt::Key_Return);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true, false}));

    // Typing arms the flag of its kind only, for all four plots.
    mw->ScalinFactor->setFocus();
    mw->ScalinFactor->selectAll();
    QTest::keyClicks(mw->ScalinFactor, "abc");
    EXPECT_EQ(GlobalData_Data.ScalFactor(0), 0);
    EXPECT_EQ(GlobalData_Plots.ScalFact, 1);
    EXPECT_EQ(GlobalData_Plots.ShiftFact, 0);
    mw->ShiftFactor1->setFocus();
    QTest::keyClick(mw->ShiftFactor1, Qt::Key_Return); // shift flag still 0
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);

    // Armed, the commit selects plot 1 alone and rebuilds; while NoCalc is 1
    // the rebuild holds back and plot 1 stays current.
    GlobalData_General.NoCalc = 1;
    mw->ScalinFactor1->setFocus();
    QTest::keyClick(mw->ScalinFactor1, Qt::Key_Return);
    EXPECT_EQ(GlobalData_Plots.iGraph, 1);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, graph(1));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(GlobalData_Plots.ScalFact, 1); // a commit leaves it raised
    // The rebuild itself leaves the group's forward plot current.
    GlobalData_General.NoCalc = 0;
    QTest::keyClick(mw->ScalinFactor1, Qt::Key_Return);
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_EQ(GlobalData_PlotRefs.mGraph, graph(0));
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false, false}));

    // Shift fields alike, while printing (NoCalc 10) too.
    GlobalData_General.NoCalc = 10;
    mw->ShiftFactor2->setText("-3");
    EXPECT_EQ(GlobalData_Data.ShifFactor(2), -3);
    EXPECT_EQ(GlobalData_Plots.ShiftFact, 1);
}

TEST_F(SettingsHandlersTest, CommitsOfAPlotTheFigureDoesNotHoldDoNothing)
{
    dut->Initialize(1); // one plot group: graphs 0 and 1
    GlobalData_Plots.ScalFact = 1;
    for (int k = 2; k < 4; ++k) {
        mw->limit_Commit(k, Limit::MaxX);
        mw->eTitle_Commit(k);
        mw->eYlabel_Commit(k);
        mw->factor_Commit(k, PlotGroupControls::Scaling);
        mw->group(k).pAutoFitX->press();
        mw->group(k).pAutoFitY->press();
    }
    EXPECT_EQ(GlobalData_Plots.iGraph, 0);
    EXPECT_FALSE(GlobalData_PlotRefs.mGraph);
    EXPECT_EQ(mw->eMinX2->text(), "0");
}

TEST_F(SettingsHandlersTest, GeneralSettingsWriteOnlyWhatDiffersAndRedraw)
{
    showWindows();
    auto g = graph(1);
    GlobalData_PlotRefs.mGraph = g;
    g->GridColor = 0xC0C0C0;
    g->MinorGridColor = 0xDFDFDF;

    // Show Grid: the box is ticked and so is the graph's grid: nothing to do.
    EXPECT_EQ(redrawsDuring([&] { mw->cShowGrid->setValue(true); }), 0);
    EXPECT_EQ(redrawsDuring([&] { mw->cShowGrid->setValue(false); }), 1);
    EXPECT_FALSE(g->Grid);
    EXPECT_EQ(g->MinorGridColor, 0xC0C0C0u);
    mw->cShowGrid->setValue(true);
    EXPECT_TRUE(g->Grid);
    EXPECT_EQ(g->MinorGridColor, 0xC0C0C0u);

    EXPECT_EQ(redrawsDuring([&] { mw->cShowMinorGrid->setValue(true); }), 1);
    EXPECT_TRUE(g->MinorGrid);
    EXPECT_EQ(g->GridColor, 0xC0C0C0u);

    EXPECT_EQ(redrawsDuring([&] { mw->cShowLegend->setValue(true); }), 1);
    ASSERT_TRUE(g->Legend());
    EXPECT_TRUE(g->ShowLegend());
    EXPECT_EQ(g->Legend()->Location(), 0);
    EXPECT_EQ(g->Legend()->TextSize, 11);

    struct Row
    {
        int row;
        std::int64_t location;
    };
    for (const Row &r : {Row{7, 7}, Row{2, 2}, Row{-1, 0}}) {
        mw->pLocation->setListIndex(r.row);
        EXPECT_EQ(g->Legend()->Location(), r.location);
    }
    // The popup shows no row while the legend stands at 0: equal, no redraw.
    EXPECT_EQ(redrawsDuring([&] { mw->pLocation->setListIndex(0); }), 0);
    EXPECT_EQ(g->Legend()->Location(), 0);

    // Sizes: graph 0 keeps its own.
    mw->sTitleSize->setValue(30);
    mw->sAxisLabelSize->setValue(20);
    mw->sTickLabelSize->setValue(8);
    mw->sLegendTextSize->setValue(15);
    EXPECT_EQ(g->TitleSize, 30);
    EXPECT_EQ(g->AxisLabelSize, 20);
    EXPECT_EQ(g->TickLabelSize, 8);
    EXPECT_EQ(g->Legend()->TextSize, 15);
    EXPECT_EQ(graph(0)->TitleSize, 18);

    // A slider showing a different graph's equal value writes nothing.
    g->TickLabelSize = 10;
    mw->sTickLabelSize->setValue(9);
    g->TickLabelSize = 9;
    EXPECT_EQ(redrawsDuring([&] { mw->sTickLabelSize->setValue(10); mw->sTickLabelSize->setValue(9); }), 1);
}

TEST_F(SettingsHandlersTest, SlidersSetFromCodeBeyondTheirRangeLeaveTheGraphAlone)
{
    auto g = graph(0);
    GlobalData_PlotRefs.mGraph = g;
    g->setShowLegend(true);
    g->TitleSize = 40; // e.g. restored from a workspace
    g->Legend()->TextSize = 2;
    mw->sTitleSize->setValue(40);   // shows 36
    mw->sLegendTextSize->setValue(2); // shows 5
    EXPECT_EQ(mw->sTitleSize->value(), 36);
    EXPECT_EQ(g->TitleSize, 40);
    EXPECT_EQ(g->Legend()->TextSize, 2);

    GlobalData_Plots.iGraph = 0;
    GlobalData_Plots.iTrace = 1;
    g->Trace(1)->LineWidth = 0;
    g->Trace(1)->MarkerSize = 30;
    mw->sLineWidth->setValue(5);
    mw->sLineWidth->setValue(0);  // shows 1
    mw->sMarkerSize->setValue(30); // shows 20
    EXPECT_EQ(g->Trace(1)->LineWidth, 5);
    EXPECT_EQ(g->Trace(1)->MarkerSize, 30);
}

TEST_F(SettingsHandlersTest, NothingFailsWithoutACurrentGraphLegendOrSeries)
{
    // No current graph.
    mw->cShowGrid->setValue(false);
    mw->cShowLegend->setValue(true);
    mw->cShowMinorGrid->setValue(true);
    mw->pLocation->setListIndex(3);
    mw->sTitleSize->setValue(20);
    mw->sLegendTextSize->setValue(20);
    mw->pFont->setListIndex(0);
    // A current graph without a legend (as after Graph::Initialize).
    graph(2)->Initialize();
    GlobalData_PlotRefs.mGraph = graph(2);
    ASSERT_FALSE(graph(2)->Legend());
    mw->pLocation->setListIndex(5);
    mw->sLegendTextSize->setValue(9);
    EXPECT_FALSE(graph(2)->Legend());
    // A series index past the last series, and a graph index past the last graph.
    for (std::int64_t g : {0, 7}) {
        GlobalData_Plots.iGraph = g;
        GlobalData_Plots.iTrace = 2;
        mw->wTraceColor->setColor(0x123456);
        mw->pLineStyle->setListIndex(3);
        mw->pMarkerStyle->setListIndex(2);
        mw->sLineWidth->setValue(4 + int(g));
        mw->sMarkerSize->setValue(9 + int(g));
        mw->cMarkerSolid->setValue(g == 0);
    }
    EXPECT_FALSE(GlobalData_PlotRefs.mTrace);
    EXPECT_EQ(mw->TextLineW->text(), "1");
    // failures are checked in TearDown
}

TEST_F(SettingsHandlersTest, FontChoiceHonoursNoCalcOneOnlyAndIgnoresLetterCase)
{
    auto g = graph(0);
    GlobalData_PlotRefs.mGraph = g;
    const int system = mw->pFont->findText("System");
    const int small = mw->pFont->findText("SmallSystem");
    ASSERT_GE(system, 0);
    ASSERT_GE(small, 0);

    GlobalData_General.NoCalc = 1;
    mw->pFont->setListIndex(small);
    EXPECT_EQ(g->TextFont, "Arial");
    GlobalData_General.NoCalc = 10;
    mw->pFont->setListIndex(system);
    EXPECT_EQ(g->TextFont, "System");
    GlobalData_General.NoCalc = 0;

    g->TextFont = "SMALLSYSTEM";
    showWindows();
    EXPECT_EQ(redrawsDuring([&] { mw->pFont->setListIndex(small); }), 0);
    EXPECT_EQ(g->TextFont, "SMALLSYSTEM");
}

TEST_F(SettingsHandlersTest, SeriesStylesGoToTheSelectedSeriesWhenTheyDiffer)
{
    showWindows();
    GlobalData_Plots.iGraph = 2;
    GlobalData_Plots.iTrace = 1;
    auto series = graph(2)->Trace(1);
    series->Selected = true;
    series->LineStyle = 3;

    // Equal values change nothing: still selected, no redraw, no mTrace.
    EXPECT_EQ(redrawsDuring([&] { mw->pLineStyle->setListIndex(3); }), 0);
    EXPECT_TRUE(series->Selected);
    EXPECT_FALSE(GlobalData_PlotRefs.mTrace);

    QStringList readouts;
    QObject::connect(mw->TextLineW, &VTextField::TextChange, [&] {
        readouts << mw->TextLineW->text() + "/" + QString::number(series->LineWidth);
    });
    EXPECT_EQ(redrawsDuring([&] { mw->sLineWidth->setValue(2); mw->sLineWidth->setValue(3); mw->sLineWidth->setValue(4); }),
              1);
    // The read-out is written before the series changes.
    EXPECT_EQ(readouts, (QStringList{"2/1", "3/2", "4/3"}));
    EXPECT_EQ(series->LineWidth, 4);
    EXPECT_FALSE(series->Selected);
    EXPECT_EQ(GlobalData_PlotRefs.mTrace, series);

    series->Selected = true;
    mw->wTraceColor->setColor(0xFF8000);
    EXPECT_EQ(series->LineColor, 0xFF8000u);
    EXPECT_FALSE(series->Selected);
    mw->pMarkerStyle->setListIndex(7);
    EXPECT_EQ(series->MarkerStyle, 7);
    mw->pLineStyle->setListIndex(4);
    EXPECT_EQ(series->LineStyle, 4);
    mw->sMarkerSize->setValue(12);
    EXPECT_EQ(series->MarkerSize, 12);
    EXPECT_EQ(mw->TextMarkerW->text(), "12");
    mw->cMarkerSolid->setValue(true);
    EXPECT_TRUE(series->MarkerSolid);
    // The other series of that graph and the same series of another graph stay.
    EXPECT_EQ(graph(2)->Trace(0)->MarkerStyle, 8);
    EXPECT_EQ(graph(3)->Trace(1)->MarkerStyle, 8);
}

} // namespace
} // namespace corvinth
