#include "corvinth/core/analysis/PermeabilityEstimate.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "tests/corvinth/support/PlotWindowControls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

using namespace corvinth;
namespace fx = corvinth::fixture;

namespace {

class AnalysisFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        GlobalData::setPlotDefaults();
        ui = ScriptedInteraction::installNew();
        pw = Windows::ref<PlotWindow>();
        fx::ensureWellDataControls(pw);
        GlobalData_Data.WellName(0) = "3";
    }
    void TearDown() override
    {
        Windows::closeAll();
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    void fields(const char *t, const char *phi, const char *mu, const char *ct, const char *r)
    {
        pw->IntDelay->setText(t);
        pw->IntPoro->setText(phi);
        pw->IntVis->setText(mu);
        pw->IntCt->setText(ct);
        pw->IntDist->setText(r);
    }
    ScriptedInteraction *ui = nullptr;
    PlotWindow *pw = nullptr;
};

TEST_F(AnalysisFieldsTest, PermeabilityShownByEveryField)
{
    fields("10", "0.2", "1", "10", "500");
    EXPECT_EQ(pw->IntPerm->text(), "1.975");
    GlobalData_Main.Oilfield_Metric_Flag = 1;
    pw->IntVis->setText("1");
    EXPECT_EQ(pw->IntPerm->text(), "146.588");
    GlobalData_Main.Oilfield_Metric_Flag = 0;
    fields("30", "0.15", "0.8", "12", "1000");
    EXPECT_EQ(pw->IntPerm->text(), "1.896");

    // Delay 0: "0" from every field; distance 0: "0" (the viscosity field computes it).
    pw->IntDelay->setText("0");
    EXPECT_EQ(pw->IntPerm->text(), "0");
    pw->IntVis->setText("2");
    EXPECT_EQ(pw->IntPerm->text(), "0");
    pw->IntDelay->setText("10");
    pw->IntDist->setText("0");
    EXPECT_EQ(pw->IntPerm->text(), "0");
    pw->IntVis->setText("1");
    EXPECT_EQ(pw->IntPerm->text(), "0");

    // While controls are filled, only the delay is stored (and refused when negative).
    GlobalData_General.NoCalc = 1;
    pw->IntDist->setText("500");
    pw->IntDelay->setText("7");
    EXPECT_EQ(GlobalData_Data.InterDelay, 7);
    EXPECT_EQ(pw->IntPerm->text(), "0");
    pw->IntDelay->setText("-1");
    EXPECT_EQ(ui->messages(), QStringList{"Delay time cannot be <0"});
    EXPECT_EQ(GlobalData_Data.InterDelay, 0);
    GlobalData_General.NoCalc = 0;
}

// Porosity typed key by key up to 1e400: every estimate on the way shows
// whole in its field, its first and its last character in view, rounded
// where the whole text is too long ("1e40" gives 1.410714285714286e+41 md); the
// number beyond range leaves the estimate shown.
TEST_F(AnalysisFieldsTest, EstimateShowsWholeInItsField)
{
    fields("7", "0.2", "1", "10", "500");
    pw->IntPoro->setFocus();
    pw->IntPoro->selectAll();
    QString typed, before;
    for (const QChar key : QStringLiteral("1e400")) {
        typed += key;
        QTest::keyClicks(pw->IntPoro, QString(key));
        ASSERT_EQ(pw->IntPoro->text(), typed);
        const QString shown = pw->IntPerm->text();
        if (typed == QStringLiteral("1e400")) {
            EXPECT_EQ(shown, before);
            break;
        }
        const double k = PermeabilityEstimate::estimate(7, NumberText::val(typed), 1, 10, 500, false);
        EXPECT_NEAR(NumberText::val(shown), k, k * 0.005) << typed.toStdString() << ": " << shown.toStdString();
        // Drawn as the engineer sees it, the field shows the text from its
        // first character to its last.
        pw->IntPerm->grab();
        const int middle = pw->IntPerm->height() / 2;
        EXPECT_EQ(pw->IntPerm->cursorPositionAt(QPoint(1, middle)), 0) << shown.toStdString();
        EXPECT_EQ(pw->IntPerm->cursorPositionAt(QPoint(pw->IntPerm->width() - 1, middle)), shown.size())
            << shown.toStdString();
        before = shown;
    }
    EXPECT_TRUE(before.startsWith(QStringLiteral("1.4")) && before.endsWith(QStringLiteral("e+41")))
        << before.toStdString();
    EXPECT_TRUE(ui->messages().isEmpty());
}

// A porosity, viscosity or compressibility typed key by key up to 1e400
// leaves the number of "1e40" in force; an estimate worked out afterwards (the
// distance typed) takes it, so the estimate always agrees with the numbers in
// force, whichever field was typed last.
TEST_F(AnalysisFieldsTest, EstimateTakesTheNumberInForceOfAFieldThatHoldsNone)
{
    const struct
    {
        VTextField *PlotWindow::*field;
        double phi, mu, ct; // in force once the field holds 1e400
    } cases[] = {
        {&PlotWindow::IntPoro, 1e40, 1, 10},
        {&PlotWindow::IntVis, 0.2, 1e40, 10},
        {&PlotWindow::IntCt, 0.2, 1, 1e40},
    };
    for (const auto &c : cases) {
        VTextField *field = pw->*c.field;
        SCOPED_TRACE(field->objectName().toStdString());
        fields("7", "0.2", "1", "10", "500");
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("1e400"));
        pw->IntDist->setFocus();
        pw->IntDist->selectAll();
        QTest::keyClicks(pw->IntDist, QStringLiteral("1000"));
        const double k = PermeabilityEstimate::estimate(7, c.phi, c.mu, c.ct, 1000, false);
        EXPECT_NEAR(NumberText::val(pw->IntPerm->text()), k, k * 0.005) << pw->IntPerm->text().toStdString();
    }
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(AnalysisFieldsTest, DelayAndDistanceRememberedPerPair)
{
    // Only the base well ticked: nothing remembered.
    GlobalData_General.SelectedWell(0, 1) = 1;
    fields("12.9", "0.2", "1", "10", "500");
    EXPECT_EQ(GlobalData_General.NoSelection, 1);
    EXPECT_EQ(GlobalData_Data.InterDelay, 12.9);
    EXPECT_EQ(GlobalData_Plots.DelayFact, 1);
    EXPECT_NE(pw->IntPerm->text(), "0");

    GlobalData_General.SelectedWell(1, 2) = 1;
    pw->IntDelay->setText("12.9");
    pw->IntDist->setText("750.6");
    EXPECT_EQ(GlobalData_General.SelectedDelay(1, 2), 12);
    EXPECT_EQ(GlobalData_General.SelectedDistance(1, 2), 750);
    EXPECT_EQ(GlobalData_General.SelectedDelay(2, 1), 0);
    EXPECT_EQ(GlobalData_General.NoSelection, 0);

    // A negative delay: one message, the field back at "0".
    pw->IntDelay->setText("-5");
    EXPECT_EQ(ui->messages(), QStringList{"Delay time cannot be <0"});
    EXPECT_EQ(pw->IntDelay->text(), "0");
    EXPECT_EQ(GlobalData_Data.InterDelay, 0);
    EXPECT_EQ(pw->IntPerm->text(), "0");
}

TEST_F(AnalysisFieldsTest, DelayCommitKeysAndFocus)
{
    // Keys other than Enter, Tab and Return never commit; DelayFact 0 never commits.
    EXPECT_FALSE(pw->IntDelay_KeyDown(13));
    pw->IntDelay->setText("5");
    EXPECT_FALSE(pw->IntDelay_KeyDown('a'));
    EXPECT_FALSE(pw->IntDelay_KeyDown(13));
    // Through the field: Return gives one KeyDown commit and no second one from its Commit.
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(pw->IntDelay, &ret);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(GlobalData_Plots.DelayFact, 1); // stays set after a commit

    // A commit key finds a negative stored delay: refused again.
    GlobalData_Data.InterDelay = -3;
    EXPECT_FALSE(pw->IntDelay_KeyDown(9));
    EXPECT_EQ(ui->messages(), QStringList{"Delay time cannot be <0"});
    EXPECT_EQ(pw->IntDelay->text(), "0");
    EXPECT_EQ(GlobalData_Data.InterDelay, 0);
}

TEST_F(AnalysisFieldsTest, StartDateOffsetByDayArithmetic)
{
    const struct
    {
        const char *bm, *bd, *by, *im, *id, *iy;
        std::int64_t days;
    } cases[] = {
        {"1", "1", "2000", "1", "31", "2000", 30},
        {"1", "31", "2000", "1", "1", "2000", -30},
        {"2", "28", "2020", "3", "1", "2020", 2},
        {"12", "1", "2019", "13", "1", "2019", 31}, // month 13 rolls over silently
        {"x", "1", "2000", "1", "1", "2000", 31},   // month 0 = December before
    };
    for (const auto &c : cases) {
        pw->BaseMonth->setText(c.bm);
        pw->BaseDay->setText(c.bd);
        pw->BaseYear->setText(c.by);
        pw->InterMonth->setText(c.im);
        pw->InterDay->setText(c.id);
        pw->InterYear->setText(c.iy);
        pw->IncrementalDays();
        EXPECT_EQ(GlobalData_Plots.Intdays, c.days) << c.bm << "/" << c.bd << " " << c.im << "/" << c.id;
    }
}

TEST_F(AnalysisFieldsTest, UnitCaptions)
{
    pw->setUnitCaptions(true);
    EXPECT_EQ(pw->Label10->text(), "Distance(m)");
    EXPECT_EQ(pw->Label9->text(), QString::fromUtf8("Comp(10⁻⁶/kPa)"));
    pw->setUnitCaptions(false);
    EXPECT_EQ(pw->Label10->text(), "Distance(ft)");
    EXPECT_EQ(pw->Label9->text(), QString::fromUtf8("Comp(10⁻⁶/psi)"));
}

} // namespace
