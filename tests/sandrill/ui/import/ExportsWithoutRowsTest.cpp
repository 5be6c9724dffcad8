// Every file export of a log or of its analysis, in each state the engineer
// can reach where no analysis has computed a row: one sentence that says
// what is missing, no save dialog, and the earlier file of the name kept.
// Where rows exist the files are written as before. A run that stops (Rw
// refused, a saturation model refused, a failure part way) leaves no rows,
// nor anything of an earlier run or log in a view or in a saved model; the
// pre-analysis is the log's own and is written once the log is handed over,
// and an open pre-analysis window shows what its file writes after every
// hand-over.
#include "tests/sandrill/ui/models/LogModelsFixture.h"

#include "tests/support/UnreplaceableFile.h"

#include "platform/ui/WindowFront.h"

#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/export/ExportRows.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// How a run stops.
enum class Stop { EmptyRw, ZeroRw, RefusedModel, FailurePartWay };

// A run that stops on a log B read after an analysed log A (A has 300 rows
// from 5000 ft, B starts at 8000 ft), on B as the first log of a start, or
// on A itself after its analysis (no B).
struct StoppedRun
{
    std::string name;
    Stop stop;
    int rows;    // of B; 0: no B, the next run on A stops
    bool afterA; // A analysed first
};

std::vector<StoppedRun> stoppedRuns()
{
    const std::pair<Stop, const char *> stops[] = {{Stop::EmptyRw, "Rw emptied"},
                                                   {Stop::ZeroRw, "Rw 0"},
                                                   {Stop::RefusedModel, "Simandoux without a shale resistivity"},
                                                   {Stop::FailurePartWay, "a failure part way"}};
    const struct
    {
        const char *name;
        int rows;
        bool afterA;
    } logs[] = {{"B shorter than A", 120, true},
                {"B longer than A", 500, true},
                {"B the first log of a start", 120, false},
                {"A's next run", 0, true}};
    std::vector<StoppedRun> runs;
    for (const auto &[stop, stopName] : stops)
        for (const auto &l : logs)
            runs.push_back({std::string(stopName) + ", " + l.name, stop, l.rows, l.afterA});
    return runs;
}

// What the engineer is told when the run stops.
QString stopMessage(Stop stop)
{
    switch (stop) {
    case Stop::EmptyRw:
    case Stop::ZeroRw: return QStringLiteral("Enter Interval Rw data before Continuing");
    case Stop::RefusedModel: return QStringLiteral("The Simandoux Sw model requires a shale reseistivity value");
    case Stop::FailurePartWay: return QStringLiteral("failure: ");
    }
    return {};
}

// What the result exports say after the run stopped: that it stopped, and
// the stop's own words (the program's failure message for a failure).
QString stoppedExportMessage(Stop stop)
{
    const QString stopped = QStringLiteral("The last analysis run stopped and computed no rows to export: ");
    switch (stop) {
    case Stop::EmptyRw:
    case Stop::ZeroRw: return stopped + QStringLiteral("Enter Interval Rw data before Continuing");
    case Stop::RefusedModel:
        return stopped + QStringLiteral("The Simandoux Sw model requires a shale reseistivity value - Enter Rsh.");
    case Stop::FailurePartWay:
        return stopped
            + QStringLiteral("There is a problem with the analysis. Check your data and your analysis parameters.");
    }
    return {};
}

const QString NotHandedOver = QStringLiteral(
    "The log imported has not been handed over to the analysis yet: assign its curves under Load Log Data and "
    "press Continue.");

const QString ZoneWithoutRows = QStringLiteral(
    "The whole zone holds no rows of the log: its top lies below its bottom or outside the log's depths. Press "
    "Continue under Load Log Data to set the Well column's top and bottom to the log's first and last depth.");

class ExportsWithoutRows : public LogModelsTest
{
protected:
    // The form as it stands when the next run stops that way.
    void prepareStop(Stop stop)
    {
        switch (stop) {
        case Stop::EmptyRw: type(main->TextRW1, QString()); break;
        case Stop::ZeroRw: type(main->TextRW1, QStringLiteral("0")); break;
        case Stop::RefusedModel:
            main->HMParaButton->select(1); // Simandoux, while the shale resistivity is above 0
            va().LA_ResShale = 0;          // as a stored model can bring it back
            break;
        case Stop::FailurePartWay:
            va().LA_ShaleModel = 9; // no such model: the porosity step reads past the shale volumes
            break;
        }
    }
    void reachStoppedRun(const StoppedRun &r)
    {
        if (r.afterA)
            analyse();
        if (r.rows == 0) {
            prepareStop(r.stop);
            type(main->TextGRClean, QStringLiteral("12")); // the edit runs the analysis
            return;
        }
        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("b.las"), r.rows, false, 8000));
        import->ImportLASButton->press();
        typeCurveColumns();
        if (r.stop == Stop::FailurePartWay) {
            // Continue settles every model box on a model the curves allow:
            // the failure comes with the first run after it.
            prepareStop(Stop::EmptyRw);
            import->ContinueButton->press();
            prepareStop(Stop::FailurePartWay);
            type(main->TextRW1, QStringLiteral("0.05"));
        } else {
            prepareStop(r.stop);
            import->ContinueButton->press();
        }
    }

    // Load Log Data, a log read, Cancel: imported, not handed over.
    void importWithoutContinue()
    {
        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("other.las"), 40, false, 7000));
        import->ImportLASButton->press();
        import->CancelButton->press();
    }
    void analyse()
    {
        importLog(300, false);
        main->RunPreJRWButton->press();
        main->PlotJRWButton->press();
    }
    void chooseWell()
    {
        Windows::ref<PreJRWPlotWindow>()->ShowInterval->select(0);
        Windows::ref<JRWPlotWindow>()->ShowInterval->select(0);
    }
};

struct Export
{
    const char *name;
    ExportRows::Kind kind;
    std::function<void()> press;
};

std::vector<Export> exports()
{
    return {
        {"results CSV", ExportRows::Kind::Analysis,
         [] { Windows::ref<JRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"results LAS", ExportRows::Kind::Analysis,
         [] { Windows::ref<JRWPlotWindow>()->SaveDatatoLASButton->press(); }},
        {"pre-analysis CSV", ExportRows::Kind::PreAnalysis,
         [] { Windows::ref<PreJRWPlotWindow>()->SaveDatatoCSVButton->press(); }},
        {"log data CSV", ExportRows::Kind::LogData,
         [] { Windows::ref<LASImportWindow>()->SaveDatatoCSVButton->press(); }},
    };
}

} // namespace

TEST_F(ExportsWithoutRows, EveryExportSaysThereAreNoRowsAndKeepsTheEarlierFile)
{
    // Stored now, with no log loaded.
    main->TextWellName->setText("No log");
    saveAsNew();
    importLog(300, false);
    main->TextWellName->setText("With log");
    saveAsNew();

    const QString noAnalysedRows = QStringLiteral(
        "No analysis has computed any rows to export: import a log under Load Log Data, assign its curves and "
        "press Continue, or load a model saved with its log.");
    const QString noLog =
        QStringLiteral("There is no log data to export: import a log with LAS Data Import or Excel Data Import first.");

    struct Case
    {
        std::string state;
        std::function<void()> reach;
        QString analysis;    // what the result exports say; empty: they write
        QString preAnalysis; // what the pre-analysis export says; empty: it writes
        bool logRows;        // the log data export writes
    };
    std::vector<Case> cases = {
        {"no log", [] {}, noAnalysedRows, noAnalysedRows, false},
        {"Clear Data after an analysis", [&] { analyse(); clearData(); }, noAnalysedRows, noAnalysedRows, false},
        {"Clear Data after an analysis, Well chosen", [&] { analyse(); clearData(); chooseWell(); }, noAnalysedRows,
         noAnalysedRows, false},
        {"a model stored without a log over an analysed log", [&] { analyse(); pickAndLoad("No log"); },
         noAnalysedRows, noAnalysedRows, false},
        {"a model stored without a log, Well chosen", [&] { analyse(); pickAndLoad("No log"); chooseWell(); },
         noAnalysedRows, noAnalysedRows, false},
        // Not handed over: the sentence asks for what is missing.
        {"a log imported, not continued", [&] { importWithoutContinue(); }, NotHandedOver, NotHandedOver, true},
        {"a log imported over an analysed one, not continued", [&] { analyse(); importWithoutContinue(); },
         NotHandedOver, NotHandedOver, true},
        {"a log imported, not continued, Well chosen", [&] { analyse(); importWithoutContinue(); chooseWell(); },
         NotHandedOver, NotHandedOver, true},
        // A log handed over whose zone holds none of its rows: the sentence
        // says so and how to set the zone. Only code writes the zone's depths
        // (Continue, a model load), so the rows are set as a settings vector
        // can hold them.
        {"the zone's top row below its bottom row",
         [&] {
             analyse();
             las().LASData(LASSlot::topRow(1)) = 201;
             las().LASData(LASSlot::bottomRow(1)) = 101;
         },
         ZoneWithoutRows, ZoneWithoutRows, true},
        {"the zone's bottom row past the log's last row",
         [&] {
             analyse();
             las().LASData(LASSlot::topRow(1)) = 290;
             las().LASData(LASSlot::bottomRow(1)) = 400;
         },
         ZoneWithoutRows, ZoneWithoutRows, true},
        {"the zone's top row below its bottom row after a run that stopped",
         [&] {
             analyse();
             type(main->TextRW1, QString());
             main->RunJRWButton->press();
             las().LASData(LASSlot::topRow(1)) = 201;
             las().LASData(LASSlot::bottomRow(1)) = 101;
         },
         ZoneWithoutRows, ZoneWithoutRows, true},
        // Rows exist: the files are written.
        {"an analysed log", [&] { analyse(); }, {}, {}, true},
        {"a model loaded with its log", [&] { pickAndLoad("With log"); }, {}, {}, true},
        {"Clear Data, then a model loaded with its log", [&] { analyse(); clearData(); pickAndLoad("With log"); },
         {}, {}, true},
    };
    // A run that stopped: no results of its own, none of the run or log
    // before, and the result exports say why; the pre-analysis is the log's
    // own and is written.
    for (const StoppedRun &r : stoppedRuns())
        cases.push_back({r.name, [this, r] { reachStoppedRun(r); }, stoppedExportMessage(r.stop), {}, true});
    for (const Case &c : cases) {
        for (const Export &e : exports()) {
            SCOPED_TRACE(c.state + ", " + e.name);
            restart();
            ui = ScriptedInteraction::installNew();
            c.reach();
            ui = ScriptedInteraction::installNew();
            const QString earlier = dir.filePath("earlier.csv");
            {
                QFile f(earlier);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("earlier");
            }
            ui->queueSaveFile(earlier);
            e.press();
            const QString said = e.kind == ExportRows::Kind::LogData ? (c.logRows ? QString() : noLog)
                                 : e.kind == ExportRows::Kind::Analysis ? c.analysis
                                                                        : c.preAnalysis;
            if (said.isEmpty()) {
                EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
                EXPECT_EQ(ui->saveRequests().size(), 1);
                const QByteArray written = fileBytes(earlier);
                EXPECT_NE(written, "earlier");
                if (e.kind == ExportRows::Kind::PreAnalysis) {
                    // The rows of the log loaded now, from the first the window shows.
                    const QByteArray firstRow = written.split('\n').value(3);
                    const auto top = static_cast<std::int64_t>(las().PlotTopPre);
                    EXPECT_EQ(firstRow.split(',').value(0).toDouble(), las().LASLogData(top, 0))
                        << firstRow.toStdString();
                }
            } else {
                EXPECT_EQ(ui->messages(), QStringList{said});
                // No file name is asked for.
                EXPECT_TRUE(ui->saveRequests().isEmpty());
                EXPECT_EQ(fileBytes(earlier), "earlier");
            }
            QFile::remove(earlier);
        }
    }
}

TEST_F(ExportsWithoutRows, WhatTheSentenceOfAZoneWithoutRowsAsksForGivesTheFilesTheirRows)
{
    analyse();
    las().LASData(LASSlot::topRow(1)) = 201;
    las().LASData(LASSlot::bottomRow(1)) = 101;
    ASSERT_EQ(ExportRows::missing(ExportRows::Kind::Analysis), ZoneWithoutRows);
    press("LAS_Analysis");
    import->ContinueButton->press();
    EXPECT_EQ(las().LASData(LASSlot::topRow(1)), 1);
    EXPECT_EQ(las().LASData(LASSlot::bottomRow(1)), 300);
    EXPECT_EQ(ExportRows::missing(ExportRows::Kind::Analysis), QString());
    EXPECT_EQ(ExportRows::missing(ExportRows::Kind::PreAnalysis), QString());
}

namespace {

// Every trace of the figure lies within the depths of the log loaded now.
void expectTracesWithinLoadedLog(const Figure *f, const char *what)
{
    const auto &log = las().LASLogData;
    const std::int64_t rows = static_cast<std::int64_t>(las().LASData(LASSlot::RowCount));
    ASSERT_GE(log.rowUbound(), rows);
    const double top = rows >= 1 ? log(1, 0) : 0, bottom = rows >= 1 ? log(rows, 0) : 0;
    for (const auto &g : f->Graphs())
        for (const auto &t : g->Traces())
            for (double y : t->y.vec()) {
                if (std::isfinite(y)) {
                    EXPECT_TRUE(rows >= 1 && -y >= top && -y <= bottom) << what << ": a trace at depth " << -y;
                }
            }
}

} // namespace

TEST_F(ExportsWithoutRows, ARunThatStopsLeavesNoResultInAnyViewNorInASavedModel)
{
    const auto expectNoResults = [&](const char *where) {
        SCOPED_TRACE(where);
        for (int c = 1; c <= LogAnalysisEngine::EvaluationColumnCount; ++c)
            for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r)
                EXPECT_TRUE(main->RunLogResultsListbox->cell(r, c).isEmpty())
                    << "grid row " << r << " column " << c << ": "
                    << main->RunLogResultsListbox->cell(r, c).toStdString();
        if (auto *results = Windows::existing<JRWPlotWindow>(); results && !results->isClosed()) {
            for (Figure *f : {results->Figure_Data, results->Figure_Data1, results->Figure_Data2,
                              results->Figure_Data3, results->Figure_Data4})
                EXPECT_EQ(f->GraphCount(), 0);
        }
        EXPECT_FALSE(ExportRows::missing(ExportRows::Kind::Analysis).isEmpty());
    };
    for (const StoppedRun &r : stoppedRuns()) {
        SCOPED_TRACE(r.name);
        restart();
        ui = ScriptedInteraction::installNew();
        reachStoppedRun(r);
        ASSERT_TRUE(ui->messages().join('|').contains(stopMessage(r.stop)))
            << ui->messages().join('|').toStdString();
        ui->clearRecords();
        expectNoResults("as the run stopped");

        // The results window shown again by its button, the whole well chosen
        // in it: it draws nothing, and nothing fails.
        main->PlotJRWButton->press();
        auto *results = Windows::existing<JRWPlotWindow>();
        ASSERT_TRUE(results && results->isVisible());
        results->ShowInterval->select(0);
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        expectNoResults("the results window shown again");

        // The pre-analysis window shows nothing of the log before.
        main->PlotPreJRWButton->press();
        if (auto *pre = Windows::existing<PreJRWPlotWindow>(); pre && !pre->isClosed())
            for (const Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2})
                expectTracesWithinLoadedLog(f, "pre-analysis");

        // The model would hold the whole zone's Rw the form shows: with the
        // field empty or 0 there is no data to save, whatever Rw an earlier
        // run on another log stored, and nothing is asked or written.
        if (r.stop != Stop::EmptyRw && r.stop != Stop::ZeroRw)
            continue;
        ui->clearRecords();
        press("SaveModel");
        EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("No data to save")});
        EXPECT_TRUE(picker() == nullptr || !picker()->isVisible());
        EXPECT_EQ(ModelTables::list(Global_dBase.VarnexHBQdb.get(), ModelTables::LogPrefix, 100).found, 0);
    }
}

TEST_F(ExportsWithoutRows, AfterAnotherLogIsReadTheOpenAnalysisWindowsNameItsWell)
{
    // Log A analysed, its pre-analysis and results windows open under its name.
    for (const bool continued : {false, true}) {
        SCOPED_TRACE(continued ? "B continued, its run stopped" : "B read, not continued");
        restart();
        ui = ScriptedInteraction::installNew();
        analyse();
        main->TextWellName->setText(QStringLiteral("Well A"));
        main->PlotPreJRWButton->press();
        main->PlotJRWButton->press();
        auto *pre = Windows::existing<PreJRWPlotWindow>();
        auto *results = Windows::existing<JRWPlotWindow>();
        ASSERT_TRUE(pre && pre->isVisible() && results && results->isVisible());
        ASSERT_EQ(pre->WellName->text(), QStringLiteral("Well A"));
        ASSERT_EQ(results->WellName->text(), QStringLiteral("Well A"));

        // Log B, of another well: the windows stay open, with no track of
        // A, and name B before either is activated again.
        if (continued)
            reachStoppedRun({"B", Stop::EmptyRw, 120, false});
        else
            importWithoutContinue();
        ASSERT_EQ(main->TextWellName->text(), QStringLiteral("MODEL WELL"));
        EXPECT_TRUE(pre->isVisible() && results->isVisible());
        EXPECT_EQ(pre->WellName->text(), QStringLiteral("MODEL WELL"));
        EXPECT_EQ(results->WellName->text(), QStringLiteral("MODEL WELL"));
    }
}

TEST_F(ExportsWithoutRows, ThePreAnalysisOfALogHandedOverIsWrittenAsItsWindowShowsItAfterARunThatStopped)
{
    // Log A analysed; log B (120 rows from 8000 ft) read and continued with
    // the whole zone's Rw emptied, so its first run stops. With or without a
    // Pre-JRW pressed before Continue, which computes nothing yet.
    for (const bool preAnalysisBeforeContinue : {false, true}) {
        SCOPED_TRACE(preAnalysisBeforeContinue ? "Pre-JRW pressed before Continue" : "Pre-JRW after Continue only");
        restart();
        ui = ScriptedInteraction::installNew();
        analyse();
        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("b.las"), 120, false, 8000));
        import->ImportLASButton->press();
        typeCurveColumns();
        import->CancelButton->press();
        type(main->TextRW1, QString());
        ui->clearRecords();
        if (preAnalysisBeforeContinue) {
            main->RunPreJRWButton->press();
            EXPECT_EQ(ui->messages(), QStringList{NotHandedOver});
            ui->clearRecords();
        }
        press("LAS_Analysis");
        import->ContinueButton->press();
        ASSERT_EQ(ui->messages(), QStringList{stopMessage(Stop::EmptyRw)});
        ui->clearRecords();

        // Pre-JRW draws B's whole zone.
        main->RunPreJRWButton->press();
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        auto *pre = Windows::existing<PreJRWPlotWindow>();
        ASSERT_TRUE(pre && pre->isVisible());
        double shallowest = 1e9, deepest = -1e9;
        for (const Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2}) {
            expectTracesWithinLoadedLog(f, "pre-analysis");
            for (const auto &g : f->Graphs())
                for (const auto &t : g->Traces())
                    for (double y : t->y.vec())
                        if (std::isfinite(y)) {
                            shallowest = std::min(shallowest, -y);
                            deepest = std::max(deepest, -y);
                        }
        }
        EXPECT_EQ(shallowest, 8000);
        EXPECT_EQ(deepest, 8000 + 0.5 * 119);

        // Its file holds the rows it shows: every row of B, from the first.
        const QString path = dir.filePath("pre.csv");
        ui->queueSaveFile(path);
        pre->SaveDatatoCSVButton->press();
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        const QList<QByteArray> lines = fileBytes(path).trimmed().split('\n');
        ASSERT_EQ(lines.size(), 3 + 120);
        EXPECT_EQ(lines[3].split(',').value(0).trimmed(), "8000");
        EXPECT_EQ(lines.last().split(',').value(0).trimmed(), "8059.5");

        // The result files say that the run stopped, and why.
        for (VPushButton *b : {Windows::ref<JRWPlotWindow>()->SaveDatatoCSVButton,
                               Windows::ref<JRWPlotWindow>()->SaveDatatoLASButton}) {
            ui->clearRecords();
            b->press();
            EXPECT_EQ(ui->messages(), QStringList{stoppedExportMessage(Stop::EmptyRw)});
            EXPECT_TRUE(ui->saveRequests().isEmpty());
        }
    }
}

TEST_F(ExportsWithoutRows, TheOpenPreAnalysisWindowShowsEachLogHandedOverAsItsFileWritesIt)
{
    // Log A analysed, its pre-analysis on show; log B (120 rows from 8000 ft)
    // read and handed over with Continue. The pre-analysis is B's own from
    // then on, whatever B's first run makes of it: the open window draws it
    // without a press of Pre-JRW, and its file writes the same curves on the
    // same rows.
    const struct
    {
        const char *what;
        std::optional<Stop> stop; // none: the run finishes
    } runs[] = {{"B's run finishes", std::nullopt},
                {"B's run stops for want of Rw", Stop::EmptyRw},
                {"B's run stops at a refused saturation model", Stop::RefusedModel}};
    for (const auto &run : runs) {
        SCOPED_TRACE(run.what);
        restart();
        ui = ScriptedInteraction::installNew();
        analyse();
        main->PlotPreJRWButton->press();
        auto *pre = Windows::existing<PreJRWPlotWindow>();
        ASSERT_TRUE(pre && pre->isVisible());
        ASSERT_GT(pre->Figure_Data1->Graph(0)->TraceCount(), 0);

        press("LAS_Analysis");
        ui->queueOpenFile(writeLas(dir.filePath("b.las"), 120, false, 8000));
        import->ImportLASButton->press();
        typeCurveColumns();
        if (run.stop)
            prepareStop(*run.stop);
        QApplication::processEvents();
        QStringList raised;
        WindowFront::setObserver([&](QWidget *w, bool activate) {
            raised << QString::fromLatin1(w->metaObject()->className()).remove(QStringLiteral("sandrill::"))
                          + (activate ? QStringLiteral(" active") : QString());
        });
        ui->clearRecords();
        import->ContinueButton->press();
        QApplication::processEvents();
        WindowFront::setObserver(nullptr);
        if (run.stop) {
            ASSERT_TRUE(ui->messages().join('|').contains(stopMessage(*run.stop)))
                << ui->messages().join('|').toStdString();
        } else {
            ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        }
        // Drawn where it stands: the main window comes back in front of it.
        ASSERT_TRUE(pre->isVisible());
        EXPECT_FALSE(raised.join('|').contains(QStringLiteral("PreJRWPlotWindow"))) << raised.join('|').toStdString();
        EXPECT_EQ(raised.value(raised.size() - 1), QStringLiteral("VXLogAnalysis active"))
            << raised.join('|').toStdString();

        // The window's curves, by name: depths and values.
        std::map<QString, std::pair<std::vector<double>, std::vector<double>>> shown;
        for (const Figure *f : {pre->Figure_Data, pre->Figure_Data1, pre->Figure_Data2}) {
            expectTracesWithinLoadedLog(f, "pre-analysis");
            for (const auto &g : f->Graphs())
                for (const auto &t : g->Traces()) {
                    std::vector<double> depths;
                    for (double y : t->y.vec())
                        depths.push_back(-y);
                    shown[t->DisplayName] = {depths, t->x.vec()};
                }
        }

        // The file, by column.
        const QString path = dir.filePath("pre.csv");
        ui->clearRecords();
        ui->queueSaveFile(path);
        pre->SaveDatatoCSVButton->press();
        ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
        const QList<QByteArray> lines = fileBytes(path).trimmed().split('\n');
        ASSERT_EQ(lines.size(), 3 + 120);
        const QList<QByteArray> heading = lines[2].trimmed().split(',');
        auto column = [&](const QByteArray &name) {
            std::vector<double> values;
            const auto at = heading.indexOf(name);
            if (at < 0)
                return values;
            for (qsizetype l = 3; l < lines.size(); ++l)
                values.push_back(lines[l].split(',').value(at).trimmed().toDouble());
            return values;
        };
        const std::vector<double> depths = column("Depth");
        ASSERT_EQ(depths.size(), 120u);
        EXPECT_EQ(depths.front(), 8000);
        EXPECT_EQ(depths.back(), 8059.5);

        // Curve by curve, the window shows what the file holds.
        const std::pair<const char *, QByteArray> curves[] = {{"PHID", "PHID"},     {"PHIN", "PHIN"},
                                                              {"PHIS", "PHIS"},     {"Vsh-GR", "Vsh-GR"},
                                                              {"Vsh-ND", "Vsh-ND"}, {"Rwa-D", "RWA-D"}};
        for (const auto &[traceName, columnName] : curves) {
            SCOPED_TRACE(traceName);
            const auto found = shown.find(QString::fromLatin1(traceName));
            ASSERT_NE(found, shown.end()) << "not drawn";
            const auto &[shownDepths, shownValues] = found->second;
            const std::vector<double> written = column(columnName);
            ASSERT_EQ(written.size(), 120u) << "not written";
            EXPECT_EQ(shownDepths, depths);
            ASSERT_EQ(shownValues.size(), written.size());
            for (std::size_t i = 0; i < written.size(); ++i)
                EXPECT_NEAR(shownValues[i], written[i], 1e-9 * std::max(1.0, std::abs(written[i]))) << "row " << i;
        }
    }
}
