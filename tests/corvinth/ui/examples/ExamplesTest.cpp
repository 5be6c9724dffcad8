// Corvinth's main job on the example tools database, as an engineer runs it
// after the set-up put the database in the working folder: both wells
// imported through the picker, the observation well's pressure overlaid with
// the producer's rate and moved by the delay until the shut-ins line up.
#include "tests/corvinth/ui/examples/ExamplesFixture.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Trace.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace corvinth;

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The sample after the largest step of a trace, up (rise) or down.
double xOfLargestStep(const Trace &t, bool rise)
{
    double best = 0, at = -1;
    for (std::int64_t s = 1; s < t.y.size(); ++s) {
        const double step = rise ? t.y[s] - t.y[s - 1] : t.y[s - 1] - t.y[s];
        if (step > best) {
            best = step;
            at = t.x[s];
        }
    }
    return at;
}


} // namespace

TEST_F(CorvinthExamples, BothWellsImportedAndOverlaidWithTheDelay)
{
    // The database of the working folder opens without a dialog and lists both wells.
    pw->ImportWellData_Action();
    EXPECT_TRUE(ui->openRequests().isEmpty());
    ChooseHistory *picker = Windows::existing<ChooseHistory>();
    ASSERT_TRUE(picker && picker->isVisible());
    ASSERT_EQ(picker->PropList1->rowCount(), 3); // heading and two wells
    EXPECT_EQ(picker->PropList1->cell(1, 2), QStringLiteral("Harlow P-1"));
    EXPECT_EQ(picker->PropList1->cell(2, 2), QStringLiteral("Harlow O-2"));
    picker->PropList1_CellClick(1, 2, 0, 0);
    picker->PropList1_CellClick(2, 2, 0, 0);
    picker->ContinueExport_Action();
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    // Eighteen months of daily records from 1 March 2024, oilfield units.
    auto &data = GlobalData_Data;
    ASSERT_EQ(data.wellCount(), 2);
    for (std::int64_t w = 1; w <= 2; ++w) {
        EXPECT_EQ(data.WellData(w), 548);
        EXPECT_EQ(data.PlotData(w, ColumnLayout::Days, 548), 549);
        EXPECT_EQ(GlobalData_Plots.WellMonth(w), 3);
        EXPECT_EQ(GlobalData_Plots.WellDay(w), 1);
        EXPECT_EQ(GlobalData_Plots.WellYear(w), 2024);
    }
    EXPECT_EQ(data.WellName(1), QStringLiteral("Harlow P-1"));
    EXPECT_EQ(data.WellName(2), QStringLiteral("Harlow O-2"));
    EXPECT_EQ(GlobalData_Main.Oilfield_Metric_Flag, 0);
    EXPECT_GT(data.PlotData(1, ColumnLayout::OilProd, 10), 500);
    EXPECT_EQ(data.PlotData(2, ColumnLayout::OilProd, 10), 0);

    // Base: the observation well's BHP; interfering: the producer's liquid rate.
    constexpr int BhpRow = ColumnLayout::BHP - 1, LiquidRow = ColumnLayout::LiquidProd - 1;
    pw->PropListWells->Event_CellClick(1, 2, 5, 5);
    pw->PropListWells1->Event_CellClick(0, 2, 5, 5);
    pw->PropListXAxis->Event_CellClick(BhpRow, 2, 5, 5);
    pw->PropListYAxis->Event_CellClick(LiquidRow, 2, 5, 5);
    ASSERT_EQ(pw->DUT->Graph(0)->TraceCount(), 2);
    // The interfering well's trace is the one brought to the other's level.
    auto trace = [&](bool normalised) {
        for (const auto &t : pw->DUT->Graph(0)->Traces())
            if (t->DisplayName.contains(QStringLiteral("Norm-")) == normalised)
                return t;
        return std::shared_ptr<Trace>();
    };
    auto pressure = [&] { return trace(false); };
    auto rate = [&] { return trace(true); };
    ASSERT_TRUE(pressure() && rate());
    ASSERT_TRUE(pressure()->DisplayName.contains(QStringLiteral("Harlow O-2")))
        << pressure()->DisplayName.toStdString();
    ASSERT_TRUE(rate()->DisplayName.contains(QStringLiteral("Harlow P-1"))) << rate()->DisplayName.toStdString();

    // Undelayed, the pressure answers the largest shut-in six days after it;
    // with a delay of 6 days the two line up.
    const double answer = xOfLargestStep(*pressure(), true);
    EXPECT_EQ(answer - xOfLargestStep(*rate(), false), 6);
    type(pw->IntDelay, QStringLiteral("6"));
    EXPECT_EQ(data.InterDelay, 6);
    ASSERT_EQ(pw->DUT->Graph(0)->TraceCount(), 2);
    EXPECT_EQ(rate()->x[0], data.PlotData(1, ColumnLayout::Days, 0) + 6);
    EXPECT_EQ(xOfLargestStep(*rate(), false), answer);
    EXPECT_EQ(xOfLargestStep(*pressure(), true), answer);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    // Reading the wells changed nothing in the database.
    Global_dBase.VarnexHBQdb->close();
    EXPECT_EQ(digest(m_copy), digest(m_original));
}
