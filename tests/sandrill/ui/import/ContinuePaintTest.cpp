// Continue puts the windows it shows on screen, painted, before the analysis
// keeps the event loop busy; the results follow within the same press. The
// pre-analysis of a log handed over is drawn once, whether a first Pre-JRW or
// Continue with the pre-analysis window open draws it.
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/plots/TracksWhenShown.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QWidget>

#include <array>
#include <map>

using namespace sandrill;

namespace {

// Analysis runs so far, by the engine's own count.
std::int64_t runsSoFar()
{
    const auto &c = LogAnalysisEngine::shared().stepCounts();
    return c.shaleRuns + c.shaleKept;
}

// For each window, the number of runs when its first paint came.
class FirstPaints : public QObject
{
public:
    std::map<const QWidget *, std::int64_t> runsAtFirstPaint;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            if (auto *w = qobject_cast<QWidget *>(object); w && w->window() == w)
                runsAtFirstPaint.try_emplace(w, runsSoFar());
        return false;
    }
};

} // namespace

TEST(ContinuePaint, WindowsItShowsArePaintedBeforeTheRun)
{
    GlobalData::resetAll();
    ScriptedInteraction *ui = ScriptedInteraction::installNew();
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    // As the toolbar's "LAS_Analysis" leaves them: the main window hidden, the import window shown.
    main->hide();
    import->show();
    ui->queueOpenFile(QStringLiteral(VARNEX_TEST_DATA_DIR "/import/well_metric.las"));
    import->ImportLAS();
    ASSERT_GT(GlobalData_LAS.LASData(LASSlot::CurveCount), 0);
    main->TextRW1->setText(QStringLiteral("0.05"));
    main->HMParaButton->select(14); // density porosity: the log has no neutron curve
    const std::pair<VTextField *, const char *> fields[] = {{import->TextDepth, "0"}, {import->TextGR, "1"},
                                                           {import->TextSon, "2"},   {import->TextDens, "3"},
                                                           {import->TextRt, "5"}};
    for (const auto &[field, text] : fields)
        field->setText(QString::fromLatin1(text));
    QApplication::processEvents();

    FirstPaints paints;
    qApp->installEventFilter(&paints);
    const std::int64_t before = runsSoFar();
    import->ContinueButton->press();
    qApp->removeEventFilter(&paints);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

    // The run has filled the grid; the main window was painted before it ran.
    EXPECT_EQ(runsSoFar(), before + 1);
    EXPECT_FALSE(main->RunLogResultsListbox->cell(1, 1).isEmpty());
    ASSERT_TRUE(paints.runsAtFirstPaint.count(main));
    EXPECT_EQ(paints.runsAtFirstPaint.at(main), before);
    // So was the log plot window the press opened.
    LogPlotWindow *plot = Windows::existing<LogPlotWindow>();
    ASSERT_TRUE(plot && plot->isVisible());
    ASSERT_TRUE(paints.runsAtFirstPaint.count(plot));
    EXPECT_EQ(paints.runsAtFirstPaint.at(plot), before);

    Windows::closeAll();
    Interaction::install(nullptr);
}

TEST(ContinuePaint, APreAnalysisDrawnForALogBuildsAndDrawsItsTracksOnce)
{
    auto &las = GlobalData_LAS;
    const struct
    {
        const char *what;
        bool continued; // Continue draws it, the window open on the log before; else a Pre-JRW press
    } cases[] = {
        {"the first Pre-JRW on a log", false},
        {"Continue with the pre-analysis window open", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Windows::closeAll();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GlobalData::resetAll();
        ScriptedInteraction *ui = ScriptedInteraction::installNew();
        LASImportWindow *import = Windows::ref<LASImportWindow>();
        VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
        // Made and hidden, as start-up leaves it.
        las.NoSIM = 100;
        Windows::ref<PreJRWPlotWindow>()->hide();
        las.NoSIM = 0;
        const auto readLog = [&] {
            import->show();
            ui->queueOpenFile(QStringLiteral(VARNEX_TEST_DATA_DIR "/import/well_metric.las"));
            import->ImportLAS();
            const std::pair<VTextField *, const char *> fields[] = {
                {import->TextDepth, "0"}, {import->TextGR, "1"},   {import->TextSon, "2"},
                {import->TextDens, "3"},  {import->TextNeut, "4"}, {import->TextRt, "5"}};
            for (const auto &[field, text] : fields)
                field->setText(QString::fromLatin1(text));
        };
        main->TextRW1->setText(QStringLiteral("0.05"));
        readLog();
        import->ContinueButton->press();
        if (c.continued) {
            main->RunPreJRWButton->press();
            readLog();
        }
        QApplication::processEvents();
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();

        PreJRWPlotWindow *pre = Windows::existing<PreJRWPlotWindow>();
        ASSERT_TRUE(pre);
        const std::array<Figure *, 3> figures = {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2};
        const TracksWhenShown *tracks = pre->findChild<TracksWhenShown *>();
        ASSERT_TRUE(tracks);
        const std::int64_t builds = tracks->builds();
        std::array<std::int64_t, 3> draws{};
        for (std::size_t i = 0; i < figures.size(); ++i)
            draws[i] = figures[i]->drawCount();

        if (c.continued)
            import->ContinueButton->press();
        else
            main->RunPreJRWButton->press();
        const QImage shown = pre->grab().toImage();
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        ASSERT_TRUE(pre->isVisible());
        ASSERT_GT(pre->Figure_Data1->GraphCount(), 0);
        EXPECT_GT(pre->Figure_Data1->Graph(0)->TraceCount(), 0);
        EXPECT_EQ(tracks->builds(), builds + 1);
        for (std::size_t i = 0; i < figures.size(); ++i)
            EXPECT_EQ(figures[i]->drawCount(), draws[i] + 1) << "track " << i;

        // A later Pre-JRW, on tracks emptied first, draws the same picture.
        pre->emptyPlots();
        main->RunPreJRWButton->press();
        EXPECT_EQ(pre->grab().toImage(), shown);
    }
    Windows::closeAll();
    Interaction::install(nullptr);
}
