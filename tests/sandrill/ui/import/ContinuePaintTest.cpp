// Continue puts the windows it shows on screen, painted, before the analysis
// keeps the event loop busy; the results follow within the same press.
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PropertyList2.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>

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
