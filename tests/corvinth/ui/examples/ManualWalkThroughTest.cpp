// The Corvinth manual's first analysis, done as the text says on the example
// tools database: what the engineer types is read from the text, and every
// figure and message the text quotes is put beside what the program shows,
// so that the manual cannot drift from the program.
#include "tests/support/ManualText.h"
#include "tests/corvinth/ui/examples/ExamplesFixture.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <numeric>

using namespace corvinth;

namespace {

// Looks for the first row with a cell whose trimmed text equals the given text, searching every
// column. If nothing matches it records a non-fatal failure and returns 0, so the test goes on
// with row 0 instead of stopping.
int rowOf(PropertyList *list, const QString &text)
{
    for (int r = 0; r < list->rowCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c)
            if (list->cell(r, c).trimmed() == text)
                return r;
    ADD_FAILURE() << "no row " << text.toStdString();
    return 0;
}

// Adds the text of the manual, loaded from the file named by VARNEX_CORVINTH_MANUAL, to the
// example fixture; every step below reads what it types and what it expects from this text.
class CorvinthManual : public CorvinthExamples
{
protected:
    void SetUp() override
    {
        CorvinthExamples::SetUp();
        // An empty manual would leave every quoted pattern without a match, so the test stops here
        // rather than failing at each step.
        ASSERT_FALSE(manual.isEmpty());
    }

    // The row is found from its visible text, so the test does not depend on the order of the
    // lists; column 2 and the point (5, 5) are the same ones the example test clicks.
    void click(PropertyList *list, const QString &text) { list->Event_CellClick(rowOf(list, text), 2, 5, 5); }

    // The forward plot's trace of the interfering well (brought to the other's level) or of the base well.
    std::shared_ptr<Trace> trace(bool interfering) const
    {
        // Traces are told apart by the "Norm-" in their display names: with interfering true this
        // returns the first trace that has it, otherwise the first trace without it; if none fits,
        // an empty pointer comes back.
        for (const auto &t : pw->DUT->Graph(0)->Traces())
            if (t->DisplayName.contains(QStringLiteral("Norm-")) == interfering)
                return t;
        return {};
    }

    // Built with the fixture object, so the text is already loaded when SetUp checks it.
    ManualText manual{QStringLiteral(VARNEX_CORVINTH_MANUAL)};
};

// Arithmetic mean of a trace's values, for example 2 for {1, 2, 3}; an empty trace gives 0 instead
// of dividing by zero.
double mean(const TraceValues &v)
{
    double s = 0;
    for (std::int64_t i = 0; i < v.size(); ++i)
        s += v[i];
    return v.size() ? s / double(v.size()) : 0;
}

} // namespace

TEST_F(CorvinthManual, TheFirstAnalysisGivesWhatChapterThreeQuotes)
{
    // Step 1: both wells.
    pw->ImportWellData->press();
    // The picker is the window the import button opened; a null result means the press opened
    // none.
    ChooseHistory *picker = Windows::existing<ChooseHistory>();
    ASSERT_TRUE(picker);
    const QString producer = QStringLiteral("Harlow P-1"), observer = QStringLiteral("Harlow O-2");
    // Each well's row is looked up by name, so the selection holds even if the picker lists the
    // wells in another order.
    picker->PropList1_CellClick(rowOf(picker->PropList1, producer), 2, 0, 0);
    picker->PropList1_CellClick(rowOf(picker->PropList1, observer), 2, 0, 0);
    picker->ContinueExport->press();
    ASSERT_EQ(GlobalData_Data.wellCount(), 2);

    // The histories' span.
    const QDate start(int(GlobalData_Plots.WellYear(1)), int(GlobalData_Plots.WellMonth(1)),
                      int(GlobalData_Plots.WellDay(1)));
    // The span's end is the start shifted by WellData(1) days, counted from well 1's start date.
    const QDate end = start.addDays(GlobalData_Data.WellData(1));
    // An English locale is used so the month names match the manual whatever the machine's
    // language.
    const QLocale english(QLocale::English);
    // EXPECT_QUOTED puts the pieces that fill the pattern's placeholders, in order, beside the
    // values the program gives.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("of daily rates and pressures ({...} to {...})")),
              (QStringList{english.toString(start, QStringLiteral("d MMMM yyyy")),
                           english.toString(end, QStringLiteral("d MMMM yyyy"))}));

    // Step 2: the wells and columns.
    click(pw->PropListWells, observer);
    click(pw->PropListWells1, producer);
    click(pw->PropListXAxis, QStringLiteral("BHP"));
    click(pw->PropListYAxis, QStringLiteral("Liquid Prod"));
    EXPECT_QUOTED(manual.quoted(QStringLiteral("beside the list: {}, {}, {}")),
              (QStringList{pw->BaseMonth->text(), pw->BaseDay->text(), pw->BaseYear->text()}));
    // Both curves must exist before the later steps read them: the base well's pressure and the
    // interfering well's rate.
    ASSERT_TRUE(trace(true) && trace(false));

    // Step 3: the rate turned over, shrunk and shifted; the axis fitted.
    const QStringList factor = manual.quoted(QStringLiteral("select its text, type **{}** and press Return"));
    // Each pattern must match exactly one piece of the manual, so it is clear which value is
    // typed.
    ASSERT_EQ(factor.size(), 1);
    type(mw->group(0).ScalinFactor, factor[0]);
    const QStringList above = manual.quoted(QStringLiteral("It runs some {} psi above the black curve"));
    ASSERT_EQ(above.size(), 1);
    // The manual gives a rounded figure, so the gap between the two means may differ from it by 10
    // %. For example, a quoted 200 accepts any gap from 180 to 220.
    EXPECT_NEAR(mean(trace(true)->y) - mean(trace(false)->y), ManualText::number(above[0]),
                0.1 * ManualText::number(above[0]));
    const QStringList shift = manual.quoted(QStringLiteral("replace the 0 with **{}** and press Return"));
    ASSERT_EQ(shift.size(), 1);
    // The shift must cancel the gap the manual quotes, so that typing it puts the rate curve on
    // top of the pressure curve.
    EXPECT_EQ(ManualText::number(shift[0]), -ManualText::number(above[0]));
    type(mw->group(0).ShiftFactor, shift[0]);
    mw->group(0).pAutoFitY->press();
    const Graph &forward = *pw->DUT->Graph(0);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("The y axis is fitted to the two curves, from {} to {} psi")),
              (QStringList{QString::number(forward.MinY()), QString::number(forward.MaxY())}));
    // A y minimum above that axis is refused, naming the fitted limits.
    const QStringList refused = manual.quoted(
        QStringLiteral("In the example, {} typed as y Minimum of the forward plot gives \"{...}\" Type a value"));
    // The first piece is the value to type and the second is the refusal message the manual
    // quotes.
    ASSERT_EQ(refused.size(), 2);
    const double fitted = forward.MinY();
    // Earlier messages are cleared, so only the refusal is compared with the manual.
    ui->clearRecords();
    type(mw->group(0).eMinY, refused[0]);
    EXPECT_QUOTED(QStringList{refused[1]}, ui->messages());
    // A refused minimum leaves the fitted axis as it was.
    EXPECT_EQ(forward.MinY(), fitted);

    // Step 4: the shut-ins, and the delay that lines them up.
    const QStringList shutIns = manual.quoted(QStringLiteral("shut in three times, around days {}, {} and {}"));
    ASSERT_EQ(shutIns.size(), 3);
    std::vector<double> starts;
    // A shut-in starts at a zero rate that follows a positive one, which is why r starts at 1 and
    // r - 1 is read. A well that is already shut in at row 0 adds no start.
    for (std::int64_t r = 1; r <= GlobalData_Data.WellData(1); ++r)
        if (GlobalData_Data.PlotData(1, ColumnLayout::LiquidProd, r) == 0
            && GlobalData_Data.PlotData(1, ColumnLayout::LiquidProd, r - 1) > 0)
            starts.push_back(GlobalData_Data.PlotData(1, ColumnLayout::Days, r));
    ASSERT_EQ(starts.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(starts[std::size_t(k)], ManualText::number(shutIns[k]), 3) << k;
    const QStringList delay = manual.quoted(QStringLiteral("Replace the 0 it holds with **{}** and press Return"));
    ASSERT_EQ(delay.size(), 1);
    // The same delay has to appear in two places in the manual and in the readme, so the three
    // texts cannot disagree.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("In the example they line up at {} days")), delay);
    EXPECT_QUOTED(ManualText(QStringLiteral(VARNEX_README)).quoted(QStringLiteral("a time to interference of {} days")),
                  delay);
    type(pw->IntDelay, delay[0]);
    // The typed text must reach the global delay as the same number.
    EXPECT_EQ(GlobalData_Data.InterDelay, ManualText::number(delay[0]));
    // Lined up: the producer's largest fall and the pressure's largest rise on one day.
    auto largestStep = [](const Trace &t, bool rise) {
        double best = 0, at = -1;
        for (std::int64_t s = 1; s < t.y.size(); ++s) {
            const double step = rise ? t.y[s] - t.y[s - 1] : t.y[s - 1] - t.y[s];
            if (step > best)
                best = step, at = t.x[s];
        }
        return at;
    };
    // Both curves are searched for a rise because the rate was turned over in step 3, so the
    // producer's fall at shut-in now shows as a rise.
    EXPECT_EQ(largestStep(*trace(true), true), largestStep(*trace(false), true));

    // The pointer read-out on the pressure.
    const QStringList readout = manual.quoted(QStringLiteral("for example \"{...}\" (the time"));
    ASSERT_EQ(readout.size(), 1);
    // The read-out's x value is taken from the quoted text as the token that follows "X-Data = ".
    const QRegularExpressionMatch at = QRegularExpression(QStringLiteral("X-Data = (\\S+)")).match(readout[0]);
    ASSERT_TRUE(at.hasMatch());
    const auto pressure = trace(false);
    std::int64_t point = -1;
    // The point must have exactly the quoted x; if several points match, the last one is kept.
    for (std::int64_t s = 0; s < pressure->x.size(); ++s)
        if (pressure->x[s] == ManualText::number(at.captured(1)))
            point = s;
    ASSERT_GE(point, 0);
    // Pointing at that sample fills the coordinate label, which must show the same text as the
    // manual.
    pw->DUT_MouseOverTrace(pw->DUT->Graph(0), pressure, point);
    EXPECT_QUOTED(readout[0], pw->sCoordinates->text());

    // Step 5: the permeability.
    const QStringList fields = manual.quoted(QStringLiteral(
        "| Porosity(dec) | {} | | Viscosity(cp) | {} | | Comp(10⁻⁶/psi) | {} | | Distance(ft) | {} |"));
    // The manual's table row gives the four inputs in this order: porosity, viscosity,
    // compressibility and distance.
    ASSERT_EQ(fields.size(), 4);
    type(pw->IntPoro, fields[0]);
    type(pw->IntVis, fields[1]);
    type(pw->IntCt, fields[2]);
    type(pw->IntDist, fields[3]);
    // The permeability field is read after all four inputs have been typed, together with the
    // delay from step 4.
    EXPECT_QUOTED(manual.quoted(QStringLiteral("with these values and a delay of {} days it reads {}")),
              (QStringList{delay[0], pw->IntPerm->text()}));

    // Steps 6 and 7: the names offered and the messages.
    const QString workspace = QDir(m_dir.path()).filePath(QStringLiteral("Harlow interference.qmwIWS"));
    ui->clearRecords();
    // The next save dialog is answered with this path.
    ui->queueSaveFile(workspace);
    mw->_FileSaveWS_Action();
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("opens in the working folder and suggests the name \"{...}\"")),
              QStringList{ui->saveRequests().front().suggestedName});
    EXPECT_QUOTED(manual.quoted(QStringLiteral("then the message \"{...}\" appears")), ui->messages());
    EXPECT_TRUE(QFile::exists(workspace));
    ui->clearRecords();
    mw->_FileSaveasPicture_Action(); // cancelled
    // Even a cancelled dialog leaves one recorded request, and that request carries the suggested
    // name.
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_QUOTED(manual.quoted(QStringLiteral("The dialog \"Save Picture\" suggests \"{...}\"")),
              QStringList{ui->saveRequests().front().suggestedName});
}
