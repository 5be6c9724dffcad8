/*
 * Tests the log plot window against a loaded log: when it closes itself, its designed form, how
 * the GR/SP buttons, check boxes and interval buttons rebuild the four tracks, how activation
 * hands focus back and reports failures, the pointer read-outs, the capture, the return button and
 * gaps in a real LAS file. Every test drives the window through the shared GlobalData_LAS store
 * and the Windows registry, so the order within a test matters: load a log, set the import's depth
 * field to open the window, then change the store and trigger a rebuild. The fixture resets that
 * shared state after each test.
 */
#include "tests/sandrill/support/LogPlotFixture.h"

#include "tests/sandrill/support/PlotWindowTestBase.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/core/NumberText.h"
#include "platform/ui/PictureWindow.h"
#include "platform/ui/RubberViews.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VCanvas.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace sandrill;

namespace {

// Adds helpers over PlotWindowTestBase, which supplies the failures count and the ui recorder of
// messages and save requests that the tests check.
class LogPlotWindowTest : public PlotWindowTestBase
{
protected:
    void TearDown() override
    {
        // The base tears down first and the global store is reset after it, so the next test
        // starts from the start-up state (LASData all 0) that the first test relies on.
        PlotWindowTestBase::TearDown();
        GlobalData::resetAll();
    }

    // A log loaded and its curves assigned, as the import leaves them.
    LogPlotWindow *openOverSmallLog()
    {
        LogPlotFixture::loadSmallLog();
        // Setting the import's depth field to "0" is what lets the window open; a "-99" here would
        // leave it closed.
        Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
        Windows::ref<VXLogAnalysis>()->TextWellName->setText(QStringLiteral("Kestrel 4-11"));
        LogPlotWindow *w = Windows::ref<LogPlotWindow>();
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(w->isClosed());
        return w;
    }

    // The import's hand-over: every assigned curve's control enabled and ticked.
    static void tickEverything(LogPlotWindow *w)
    {
        // The GR and SP buttons are disabled in the designed state, so they are enabled before
        // anything selects them.
        w->ShowData1Button->setMemberEnabled(0, true);
        w->ShowData1Button->setMemberEnabled(1, true);
        for (VCheckBox *b : {w->CheckBoxPHID, w->CheckBoxPHIN, w->CheckBoxPHIS, w->CheckBoxPhi, w->CheckBoxRT,
                             w->CheckBoxRXO, w->CheckBoxPerm}) {
            // Each box is enabled before it is ticked, in the same order the import would.
            b->setEnabled(true);
            b->setValue(true);
        }
    }

    // Gives the trace names of the first graph in drawing order, so tests can compare whole lists,
    // including their order.
    static QStringList traceNames(const Figure *f)
    {
        QStringList names;
        for (const auto &t : f->Graph(0)->Traces())
            names << t->DisplayName;
        return names;
    }

    static Qt::CursorShape cursor()
    {
        const QCursor *c = QGuiApplication::overrideCursor();
        // BitmapCursor stands for "no override cursor"; it differs from the pointing-hand and
        // arrow shapes that the tests expect, so a missing override fails those checks.
        return c ? c->shape() : Qt::BitmapCursor;
    }
};

} // namespace

TEST_F(LogPlotWindowTest, ClosesItselfWhileNoDepthIsAssigned)
{
    // Start-up: LASData all 0, the import's depth field "-99".
    LogPlotWindow *w = Windows::ref<LogPlotWindow>();
    // The registry still returns an instance while the window has closed itself, but exists()
    // reports that none is open.
    EXPECT_TRUE(w->isClosed());
    EXPECT_FALSE(Windows::exists<LogPlotWindow>());
    EXPECT_TRUE(Windows::exists<LASImportWindow>()); // created on the way
    EXPECT_TRUE(w->WellName->text().isEmpty());
    EXPECT_FALSE(w->RubberViews1->isInitialised());
    EXPECT_EQ(w->Figure_Data->GraphCount(), 0);
    w->hide(); // what start-up does with it: harmless

    // A closed instance does nothing when callers still hold it.
    GlobalData_LAS.PlotTop = 3;
    // On a closed instance a full rebuild must leave PlotTop at 3; an open one would reset it to
    // the whole well's rows.
    w->LogPlots();
    w->ShowInterval->select(1);
    w->CheckBoxPHID->setValue(true);
    w->ShowData1Button->select(1);
    EXPECT_EQ(GlobalData_LAS.PlotTop, 3);
    EXPECT_EQ(w->Figure_Data->GraphCount(), 0);
    EXPECT_EQ(failures, 0);

    // Either test alone closes it.
    LogPlotFixture::loadSmallLog();
    // With a log loaded and LASData's depth column set, the depth field alone still keeps the
    // window closed.
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("-99"));
    EXPECT_TRUE(Windows::ref<LogPlotWindow>()->isClosed());
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
    // With the field back at "0", a depth column of -99 in LASData also keeps it closed.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = -99;
    EXPECT_TRUE(Windows::ref<LogPlotWindow>()->isClosed());

    // A depth field that is no number reads 0 and lets it open.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = 0;
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("depth"));
    // A fresh ref() now opens a window, because both tests pass.
    w = Windows::ref<LogPlotWindow>();
    EXPECT_FALSE(w->isClosed());
    EXPECT_TRUE(Windows::exists<LogPlotWindow>());

    // Once open, it stays open whatever the depth field says later.
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("-99"));
    // The registry hands back the same open instance rather than closing or rebuilding it.
    EXPECT_EQ(Windows::ref<LogPlotWindow>(), w);
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, OpensOverTheWholeWellWithTheDesignedForm)
{
    LogPlotWindow *w = openOverSmallLog();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("  Log Plots"));
    EXPECT_EQ(w->size(), QSize(1358, 886));
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The window is centred horizontally and truncated: on a 1920-wide screen, (1920 - 1358) * 0.5
    // = 281.
    EXPECT_EQ(w->x(), static_cast<int>(std::trunc((screenWidth - 1358) * 0.5)));
    EXPECT_EQ(w->y(), 200);
    EXPECT_EQ(w->WellName->text(), QStringLiteral("Kestrel 4-11"));
    EXPECT_TRUE(w->RubberViews1->isInitialised());
    // The whole well of the small log is rows 1 to 8.
    EXPECT_EQ(GlobalData_LAS.PlotTop, 1);
    EXPECT_EQ(GlobalData_LAS.PlotBottom, 8);
    // No close or minimise button; only maximise is offered.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);

    // Controls in window coordinates, also inside their group boxes.
    auto at = [w](const QWidget *c) { return QRect(c->mapTo(w, QPoint()), c->size()); };
    EXPECT_EQ(at(w->Figure_Data3), QRect(1022, 87, 325, 737));
    EXPECT_EQ(at(w->sCoordinates2), QRect(686, 66, 325, 17));
    EXPECT_EQ(at(w->ShowData1Button->member(1)), QRect(183, 840, 68, 20));
    EXPECT_EQ(at(w->ShowInterval->member(3)), QRect(745, 21, 32, 20));
    EXPECT_EQ(at(w->CheckBoxPerm), QRect(1144, 836, 93, 20));
    EXPECT_EQ(at(w->LabelGRCl1), QRect(491, 21, 100, 22));
    // The caption shows whole at its designed width, whatever the font.
    EXPECT_LE(QFontMetrics(w->LabelGRCl1->font()).horizontalAdvance(w->LabelGRCl1->text()),
              w->LabelGRCl1->contentsRect().width());
    EXPECT_EQ(w->ShowData1Button->member(0)->text(), QStringLiteral("Plot GR"));
    EXPECT_EQ(w->CheckBoxPhi->text(), QStringLiteral("Plot T-phi"));
    EXPECT_EQ(w->ButtonSaveImage->text(), QStringLiteral("Capture Screen"));

    // Designed states: GR selected, nothing enabled or ticked but "Well".
    EXPECT_EQ(w->ShowData1Button->selectedIndex(), 0);
    EXPECT_FALSE(w->ShowData1Button->memberEnabled(0));
    EXPECT_FALSE(w->ShowData1Button->memberEnabled(1));
    EXPECT_EQ(w->ShowInterval->selectedIndex(), 0);
    EXPECT_TRUE(w->ShowInterval->memberEnabled(0));
    for (int k = 1; k <= 5; ++k)
        EXPECT_FALSE(w->ShowInterval->memberEnabled(k));
    for (VCheckBox *b : {w->CheckBoxPHID, w->CheckBoxPHIN, w->CheckBoxPHIS, w->CheckBoxPhi, w->CheckBoxRT,
                         w->CheckBoxRXO, w->CheckBoxPerm}) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_FALSE(b->value());
    }
    // Tab skips the push buttons and the GR/SP buttons; the figures take no focus.
    for (QWidget *c : {static_cast<QWidget *>(w->ReturnButton), static_cast<QWidget *>(w->ButtonSaveImage),
                       static_cast<QWidget *>(w->ShowData1Button->member(0)),
                       static_cast<QWidget *>(w->ShowData1Button->member(1)),
                       static_cast<QWidget *>(w->Figure_Data)})
        EXPECT_FALSE(c->focusPolicy() & Qt::TabFocus) << c->objectName().toStdString();
    EXPECT_TRUE(w->CheckBoxPHID->focusPolicy() & Qt::TabFocus);

    // The opening draws with the boxes as designed: GR only, empty tracks 2 and 3.
    EXPECT_EQ(traceNames(w->Figure_Data), QStringList{"GR"});
    EXPECT_TRUE(traceNames(w->Figure_Data1).isEmpty());
    EXPECT_TRUE(w->Figure_Data1->Graph(0)->ShowLegend());
    EXPECT_TRUE(traceNames(w->Figure_Data2).isEmpty());
    EXPECT_EQ(w->Figure_Data2->Graph(0)->XScaleType(), 1);
    EXPECT_FALSE(w->Figure_Data3->Graph(0)->ShowLegend());

    // Maximising scales the controls with the window.
    w->resize(1358 * 2, 886 * 2);
    // Each number is twice a designed coordinate: 174 = 2 * 87 and 1474 = 2 * 737, the top and
    // height that Figure_Data3 has at the designed size.
    EXPECT_EQ(w->Figure_Data1->geometry(), QRect(700, 174, 650, 1474));
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, EachCheckBoxRebuildsWithItsCurve)
{
    LogPlotWindow *w = openOverSmallLog();
    // Pairs each check box with the track it rebuilds and the trace names expected when it alone
    // is ticked.
    struct Case
    {
        VCheckBox *box;
        Figure *figure;
        QStringList names;
    };
    const Case cases[] = {
        {w->CheckBoxPHID, w->Figure_Data1, {"PHID"}}, {w->CheckBoxPHIN, w->Figure_Data1, {"PHIN"}},
        {w->CheckBoxPHIS, w->Figure_Data1, {"PHIS"}}, {w->CheckBoxPhi, w->Figure_Data1, {"TPHI"}},
        {w->CheckBoxRT, w->Figure_Data2, {"RT"}},     {w->CheckBoxRXO, w->Figure_Data2, {"RXO"}},
        {w->CheckBoxPerm, w->Figure_Data3, {"PERM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box->text().toStdString());
        // Ticking one box alone must draw just its curve, and unticking it must leave the track
        // empty again, so no box's trace lingers after it is cleared.
        c.box->setValue(true);
        EXPECT_EQ(traceNames(c.figure), c.names);
        c.box->setValue(false);
        EXPECT_TRUE(traceNames(c.figure).isEmpty());
    }

    tickEverything(w);
    EXPECT_EQ(traceNames(w->Figure_Data), QStringList{"GR"});
    // The traces follow the box order PHID, PHIN, PHIS, then T-phi, drawn under the name TPHI.
    EXPECT_EQ(traceNames(w->Figure_Data1), (QStringList{"PHID", "PHIN", "PHIS", "TPHI"}));
    EXPECT_EQ(traceNames(w->Figure_Data2), (QStringList{"RT", "RXO"}));
    EXPECT_EQ(traceNames(w->Figure_Data3), QStringList{"PERM"});
    // The porosity track's axis comes with seven x ticks and a single minor y tick at 0 after a
    // full rebuild.
    EXPECT_EQ(w->Figure_Data1->Graph(0)->XTick().size(), 7u);
    EXPECT_EQ(w->Figure_Data1->Graph(0)->YMinorTick, std::vector<double>{0.0});
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, GrOrSpRebuildsTrackOneAlone)
{
    LogPlotWindow *w = openOverSmallLog();
    tickEverything(w);
    // The shared graph pointer is kept to prove the SP choice leaves the other tracks' graphs as
    // they were.
    const auto porosity = w->Figure_Data1->Graph(0);

    // Member 1 is SP; choosing it rebuilds only track 1, and without a legend.
    w->ShowData1Button->select(1);
    EXPECT_EQ(traceNames(w->Figure_Data), QStringList{"SP"});
    EXPECT_FALSE(w->Figure_Data->Graph(0)->ShowLegend()); // as the choice leaves it
    EXPECT_EQ(w->Figure_Data1->Graph(0), porosity);       // other tracks untouched

    // The next full rebuild draws SP with its legend.
    w->LogPlots();
    EXPECT_EQ(traceNames(w->Figure_Data), QStringList{"SP"});
    EXPECT_TRUE(w->Figure_Data->Graph(0)->ShowLegend());

    // "Plot GR" with GR unassigned: track 1 empty.
    GlobalData_LAS.LASData(LASSlot::GRColumn) = -99;
    w->ShowData1Button->select(0);
    EXPECT_TRUE(traceNames(w->Figure_Data).isEmpty());
    EXPECT_EQ(w->Figure_Data->GraphCount(), 1);

    // Without a depth column the buttons change nothing.
    GlobalData_LAS.LASData(LASSlot::GRColumn) = 1;
    const auto before = w->Figure_Data->Graph(0);
    // With the depth column unassigned after opening, both the button and a full rebuild leave the
    // graph object as it was.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = -99;
    w->ShowData1Button->select(0);
    EXPECT_EQ(w->Figure_Data->Graph(0), before);
    w->LogPlots();
    EXPECT_EQ(w->Figure_Data->Graph(0), before);
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, IntervalButtonsChooseTheRowsAndAreEnabledOnActivation)
{
    LogPlotWindow *w = openOverSmallLog();
    tickEverything(w);
    auto &las = GlobalData_LAS;

    // Activation enables an interval button only where its top depth is set; the small log has
    // tops 1001 and 1004 for intervals 1 and 2.
    w->activateFromCode();
    EXPECT_TRUE(w->ShowInterval->memberEnabled(1)); // top 1001
    EXPECT_TRUE(w->ShowInterval->memberEnabled(2)); // top 1004
    for (int k = 3; k <= 5; ++k)
        EXPECT_FALSE(w->ShowInterval->memberEnabled(k)) << k;

    // Interval 1: rows 2..4 (row 3 has no GR: a gap).
    w->ShowInterval->select(1);
    EXPECT_EQ(las.PlotTop, 2);
    EXPECT_EQ(las.PlotBottom, 4);
    const auto gr = w->Figure_Data->Graph(0)->Trace(0);
    // Three rows give three points; the missing GR in row 3 becomes NaN, so the line shows a gap
    // rather than a value.
    ASSERT_EQ(gr->x.size(), 3);
    EXPECT_EQ(gr->x(0), 60);
    EXPECT_TRUE(std::isnan(gr->x(1)));
    EXPECT_EQ(gr->x(2), 90);
    // The y values are the depths negated, so depth 1001 plots at -1001 and depths run downward.
    EXPECT_EQ(gr->y.vec(), (std::vector<double>{-1001, -1002, -1003}));

    // "Well" takes the well column's rows, which need not be the whole log.
    las.LASData(LASSlot::topRow(1)) = 6;
    w->ShowInterval->select(0);
    EXPECT_EQ(las.PlotTop, 6);
    EXPECT_EQ(las.PlotBottom, 8);
    EXPECT_EQ(w->Figure_Data->Graph(0)->Trace(0)->x.vec(), (std::vector<double>{100, 80, 70}));

    // A top depth taken away: the button is disabled at the next activation,
    // the selection and the rows stay.
    w->ShowInterval->select(2);
    // Interval 2 reads slot 3; a top depth of 0 counts as no interval, so activation disables its
    // button.
    las.LASData(LASSlot::topDepth(3)) = 0;
    w->activateFromCode();
    EXPECT_FALSE(w->ShowInterval->memberEnabled(2));
    EXPECT_EQ(w->ShowInterval->selectedIndex(), 2);
    EXPECT_EQ(las.PlotTop, 5);
    EXPECT_EQ(las.PlotBottom, 7);

    // Rows stored top after bottom, or beyond the log: empty tracks, no failure,
    // no message, and the activation that follows is quiet too.
    las.LASData(LASSlot::topRow(2)) = 6;
    las.LASData(LASSlot::bottomRow(2)) = 3;
    w->ShowInterval->select(1);
    w->activateFromCode();
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3})
        for (const auto &t : f->Graph(0)->Traces())
            EXPECT_TRUE(t->x.empty());
    // A bottom row beyond the 8-row log is cut to row 8, so rows 6 to 8 give three points.
    las.LASData(LASSlot::bottomRow(2)) = 300;
    w->ShowInterval->select(1);
    EXPECT_EQ(w->Figure_Data->Graph(0)->Trace(0)->x.size(), 3);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(LogPlotWindowTest, ActivationHandsTheFocusBackToTheEditedField)
{
    LogPlotWindow *w = openOverSmallLog();
    VXLogAnalysis *m = Windows::ref<VXLogAnalysis>();
    // ReturnMod code k names fields[k - 1], the field on the main window to be refocused after the
    // plot is shown.
    VTextField *const fields[37] = {
        m->TextWaterA,    m->TextWaterM,    m->TextWaterN,     m->TextSonWater,  m->TextSonMatrix,
        m->TextrhoWater,  m->TextrhoMatrix, m->TextResShale,   m->TextVshCutoff, m->TextSWCutoff,
        m->TextPoroCutoff, m->TextGRClean,  m->TextGRShale,    m->TextSPClean,   m->TextSPShale,
        m->TextNeuShale,  m->TextDenShale,  m->TextSonShale,   m->TextTop1,      m->TextBot1,
        m->TextTop2,      m->TextBot2,      m->TextTop3,       m->TextBot3,      m->TextTop4,
        m->TextBot4,      m->TextTop5,      m->TextBot5,       m->TextTop6,      m->TextBot6,
        m->TextRW1,       m->TextRW2,       m->TextRW3,        m->TextRW4,       m->TextRW5,
        m->TextRW6,       m->TextCValue,
    };
    for (int code = 1; code <= 37; ++code) {
        SCOPED_TRACE(code);
        // Hiding the main window first lets the test see that activation shows it again.
        m->hide();
        w->showAndRaise();
        const auto before = w->Figure_Data->Graph(0);
        GlobalData_LAS.ReturnMod = code;
        w->activateFromCode();
        // The code is used up: activation sets ReturnMod back to 0 after handing the focus back.
        EXPECT_EQ(GlobalData_LAS.ReturnMod, 0);
        EXPECT_TRUE(m->isVisible());
        // The whole zone's depth fields (19, 20) are disabled on the form and
        // cannot take the focus.
        if (fields[code - 1]->isEnabled()) {
            EXPECT_EQ(m->focusWidget(), fields[code - 1]);
        }
        // A new graph object proves the tracks were rebuilt before the focus moved.
        EXPECT_NE(w->Figure_Data->Graph(0), before); // the tracks were rebuilt first
    }

    // No code, or one outside the table: nothing but the rebuild.
    for (std::int64_t code : {0, 38, -1}) {
        SCOPED_TRACE(code);
        m->hide();
        GlobalData_LAS.ReturnMod = code;
        const auto before = w->Figure_Data->Graph(0);
        w->activateFromCode();
        EXPECT_EQ(GlobalData_LAS.ReturnMod, code);
        EXPECT_FALSE(m->isVisible());
        EXPECT_NE(w->Figure_Data->Graph(0), before);
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, AFailingActivationDoesNotComeBackWithTheWindow)
{
    LogPlotWindow *w = openOverSmallLog();
    // A log whose name list was lost stays drawable; a settings vector cut
    // short is a failure of the activation.
    GlobalData_LAS.LogName.redim(-1);
    w->activateFromCode();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(traceNames(w->Figure_Data), QStringList{""});

    // Cutting LASData to 20 entries makes the activation fail once, and the failure is counted.
    GlobalData_LAS.LASData.redim(20);
    w->activateFromCode();
    EXPECT_EQ(failures, 1);
    // The window comes back when the message closes: no second report.
    GlobalData_LAS.ReturnMod = 5;
    // The activation that follows the message is not reported again, yet the ReturnMod code is
    // still used and set back to 0.
    w->activateFromCode();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(GlobalData_LAS.ReturnMod, 0); // the focus still goes back
    // The engineer's next activation tries again.
    w->activateFromCode();
    EXPECT_EQ(failures, 2);
}

TEST_F(LogPlotWindowTest, ReadOutsShowTheValueUnderThePointer)
{
    LogPlotWindow *w = openOverSmallLog();
    tickEverything(w);

    // Each figure's two pointer handlers, called directly.
    using Over = std::function<bool(const LogPlotWindow::GraphPtr &, const LogPlotWindow::TracePtr &, std::int64_t)>;
    using Box = std::function<bool(const LogPlotWindow::GraphPtr &)>;
    struct Case
    {
        Figure *figure;
        QLabel *label;
        int trace;
        std::int64_t point;
        QString text;
        Over over;
        Box box;
    };
    // Each case names a trace index and a point index: in Figure_Data1, trace 3 is TPHI and point
    // 0 is row 1 at depth -1000, whose value reads 0.18.
    const Case cases[] = {
        {w->Figure_Data, w->sCoordinates, 0, 1, "GR - Data (x / y) : 60/ -1001",
         [w](auto &g, auto &t, std::int64_t p) { return w->Figure_Data_MouseOverTrace(*w->Figure_Data, g, t, 0, 0, 0, 0, p); },
         [w](auto &g) { return w->Figure_Data_MouseOverBox(*w->Figure_Data, g, 0, 0, 0, 0); }},
        {w->Figure_Data1, w->sCoordinates1, 3, 0, "TPHI - Data (x / y) : 0.18/ -1000",
         [w](auto &g, auto &t, std::int64_t p) { return w->Figure_Data1_MouseOverTrace(*w->Figure_Data1, g, t, 0, 0, 0, 0, p); },
         [w](auto &g) { return w->Figure_Data1_MouseOverBox(*w->Figure_Data1, g, 0, 0, 0, 0); }},
        {w->Figure_Data2, w->sCoordinates2, 1, 2, "RXO - Data (x / y) : 7/ -1002",
         [w](auto &g, auto &t, std::int64_t p) { return w->Figure_Data2_MouseOverTrace(*w->Figure_Data2, g, t, 0, 0, 0, 0, p); },
         [w](auto &g) { return w->Figure_Data2_MouseOverBox(*w->Figure_Data2, g, 0, 0, 0, 0); }},
        {w->Figure_Data3, w->sCoordinates3, 0, 0, "PERM - Data (x / y) : 100/ -1000",
         [w](auto &g, auto &t, std::int64_t p) { return w->Figure_Data3_MouseOverTrace(*w->Figure_Data3, g, t, 0, 0, 0, 0, p); },
         [w](auto &g) { return w->Figure_Data3_MouseOverBox(*w->Figure_Data3, g, 0, 0, 0, 0); }},
    };
    for (int i = 0; i < 4; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.text.toStdString());
        auto g = c.figure->Graph(0);
        auto t = g->Trace(c.trace);
        // Each handler returns true over a point and writes "name - Data (x / y) : x/ y" into its
        // own label.
        EXPECT_TRUE(c.over(g, t, c.point));
        EXPECT_EQ(c.label->text(), c.text);
        EXPECT_EQ(cursor(), Qt::PointingHandCursor);
        // The other labels keep their text.
        for (int j = 0; j < i; ++j)
            EXPECT_EQ(cases[j].label->text(), cases[j].text);

        // Point -1 means the pointer is on the line between points: the label is cleared and the
        // cursor returns to an arrow.
        EXPECT_TRUE(c.over(g, t, -1)); // on the line
        EXPECT_EQ(c.label->text(), QString());
        EXPECT_EQ(cursor(), Qt::ArrowCursor);

        c.over(g, t, c.point);
        // Moving into the plot box away from a trace also clears the label and sets the arrow
        // cursor.
        EXPECT_TRUE(c.box(g));
        EXPECT_EQ(c.label->text(), QString());
        EXPECT_EQ(cursor(), Qt::ArrowCursor);
        // Puts the text back so that later iterations can check this label was left alone.
        c.label->setText(c.text);
    }

    // A trace without a name.
    auto g = w->Figure_Data->Graph(0);
    // With the name cleared, the read-out starts with " - Data"; the value 45 is GR in row 1.
    g->Trace(0)->DisplayName.clear();
    w->Figure_Data_MouseOverTrace(*w->Figure_Data, g, g->Trace(0), 0, 0, 0, 0, 0);
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral(" - Data (x / y) : 45/ -1000"));

    // No rows loaded: nothing changes and the figure goes on.
    GlobalData_LAS.LASData(LASSlot::RowCount) = 0;
    EXPECT_FALSE(w->Figure_Data_MouseOverTrace(*w->Figure_Data, g, g->Trace(0), 0, 0, 0, 0, 1));
    EXPECT_FALSE(w->Figure_Data_MouseOverBox(*w->Figure_Data, g, 0, 0, 0, 0));
    EXPECT_EQ(w->sCoordinates->text(), QStringLiteral(" - Data (x / y) : 45/ -1000"));
}

TEST_F(LogPlotWindowTest, ReadOutThroughThePointerOverADataPoint)
{
    LogPlotWindow *w = openOverSmallLog();
    tickEverything(w);
    // Grabbing the figure lays it out, so Value2Pixel gives the pixel where the point is drawn.
    w->Figure_Data2->grab(); // lays the graph out
    auto g = w->Figure_Data2->Graph(0);
    const auto px = g->Value2PixelX(25);    // RT of row 2
    const auto py = g->Value2PixelY(-1001); // its depth
    // The mouse-move event is routed to Figure_Data2's handler, which fills only its own label.
    w->Figure_Data2->Event_MouseMove(px, py);
    EXPECT_EQ(w->sCoordinates2->text(), QStringLiteral("RT - Data (x / y) : 25/ -1001"));
    EXPECT_TRUE(w->sCoordinates->text().isEmpty());
}

TEST_F(LogPlotWindowTest, CaptureSavesTheWindowUnderItsDefaultName)
{
    LogPlotWindow *w = openOverSmallLog();
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("capture.png"));
    // Queues the answer that the save dialog will give, the path of the file to write.
    ui->queueSaveFile(path);
    w->ButtonSaveImage->press();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests().at(0).suggestedName, QStringLiteral("VX LogPlot WindowCapture.png"));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The image is the window size times the screen scale, truncated: at a scale of 1.5, a
    // 1358-pixel width gives 2037.
    const double scale = WindowCapture::screenScale();
    EXPECT_EQ(saved.size(), QSize(static_cast<int>(std::trunc(w->width() * scale)),
                                  static_cast<int>(std::trunc(w->height() * scale))));
    // The picture window shows the same captured image at the same size.
    EXPECT_EQ(Windows::ref<PictureWindow>()->DUT_out->size(), saved.size());

    // Cancelled: nothing written, no message.
    const QString other = QDir(dir.path()).filePath(QStringLiteral("other.png"));
    // No answer is queued this time, so the dialog is cancelled.
    w->ButtonSaveImage->press();
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(failures, 0);
}

TEST_F(LogPlotWindowTest, ReturnHidesTheWindowAndShowsTheMainWindow)
{
    LogPlotWindow *w = openOverSmallLog();
    // Interval 1 chosen before returning, so the test can check that the return keeps it.
    w->ShowInterval->select(1);
    VXLogAnalysis *m = Windows::ref<VXLogAnalysis>();
    m->hide();
    // Return only hides the plot: the rows, the selection and the open state stay as they were.
    w->ReturnButton->press();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(GlobalData_LAS.PlotTop, 2);
    EXPECT_EQ(GlobalData_LAS.PlotBottom, 4);
    EXPECT_EQ(w->ShowInterval->selectedIndex(), 1);
    EXPECT_FALSE(w->isClosed());
}

TEST_F(LogPlotWindowTest, FixtureLasFileWithAbsentSamples)
{
    // Maps the ten LAS columns one to one onto the import's slots.
    const double columns[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(LogPlotFixture::loadLas("kestrel_4_11.las", columns));
    ASSERT_EQ(GlobalData_LAS.LASData(LASSlot::RowCount), 600);
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
    LogPlotWindow *w = Windows::ref<LogPlotWindow>();
    ASSERT_FALSE(w->isClosed());
    tickEverything(w);

    // Six absent densities, two absent GR, four absent Rt and Rxo, one absent
    // permeability: gaps in their lines, never plotted as a value.
    auto gaps = [](Figure *f) {
        const auto t = f->Graph(0)->Trace(0);
        EXPECT_EQ(t->x.size(), 600);
        return std::count_if(t->x.begin(), t->x.end(), [](double v) { return std::isnan(v); });
    };
    EXPECT_EQ(gaps(w->Figure_Data), 2);
    EXPECT_EQ(gaps(w->Figure_Data1), 6);
    EXPECT_EQ(gaps(w->Figure_Data2), 4);
    EXPECT_EQ(gaps(w->Figure_Data3), 1);
    for (Figure *f : {w->Figure_Data, w->Figure_Data1, w->Figure_Data2, w->Figure_Data3}) {
        auto g = f->Graph(0);
        // Every track's depth axis stays within -5100 to -4800, the log's depths negated.
        EXPECT_GE(g->MinY(), -5100);
        EXPECT_LE(g->MaxY(), -4800);
        for (const auto &t : g->Traces())
            for (double v : t->x)
                EXPECT_TRUE(std::isnan(v) || v > -99);
    }
    // The porosity track's x range is 0 to 0.6.
    EXPECT_EQ(w->Figure_Data1->Graph(0)->MinX(), 0);
    EXPECT_EQ(w->Figure_Data1->Graph(0)->MaxX(), 0.6);
    EXPECT_EQ(failures, 0);
}

// Shows the window on a real display for a look at it:
// VARNEX_LOGPLOT_LOOK=<seconds> QT_QPA_PLATFORM=xcb test_sandrill_logplot --gtest_filter=*Look*
// The whole well first, then interval 1, each for the given time.
TEST_F(LogPlotWindowTest, LookAtTheWindow)
{
    // The variable reads as 0 when unset or not a number, so the test is skipped unless a positive
    // time is given.
    const int seconds = qEnvironmentVariableIntValue("VARNEX_LOGPLOT_LOOK");
    if (seconds <= 0)
        GTEST_SKIP() << "set VARNEX_LOGPLOT_LOOK to look at the window";
    const double columns[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(LogPlotFixture::loadLas("kestrel_4_11.las", columns));
    auto &las = GlobalData_LAS;
    // Gives interval 1 (slot 2) rows 201 to 330 and a non-zero top depth, so activation enables
    // its button.
    las.LASData(LASSlot::topRow(2)) = 201;
    las.LASData(LASSlot::bottomRow(2)) = 330;
    las.LASData(LASSlot::topDepth(2)) = 4900;
    Windows::ref<LASImportWindow>()->TextDepth->setText(QStringLiteral("0"));
    // The import and main windows are hidden so that only the plot window is shown.
    Windows::ref<LASImportWindow>()->hide();
    VXLogAnalysis *m = Windows::ref<VXLogAnalysis>();
    m->TextWellName->setText(QStringLiteral("Kestrel 4-11"));
    m->hide();
    LogPlotWindow *w = Windows::ref<LogPlotWindow>();
    tickEverything(w);
    w->showAndRaise();
    w->activateFromCode();
    QElapsedTimer t;
    t.start();
    // Events are processed in slices of up to 50 ms, so the window keeps painting during the wait.
    while (t.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Switches to interval 1, which redraws the tracks over rows 201 to 330 for the second look.
    w->ShowInterval->select(1);
    t.restart();
    while (t.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}
