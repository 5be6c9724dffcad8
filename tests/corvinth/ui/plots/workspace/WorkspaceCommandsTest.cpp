// Save Workspace and Load Workspace as the engineer uses them: a two-group
// analysis saved, cleared and loaded back; refused files; failed saves.
#include "AnalysisFixture.h"

#include "corvinth/core/wells/TimeDerivative.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"
#include "corvinth/core/workspace/WorkspaceGlobals.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"
#include "tests/corvinth/support/PlotWindowControls.h"
#include "tests/corvinth/support/ToolsFixture.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTableWidgetItem>
#include <QTest>

#include <functional>

using namespace corvinth;

namespace {

class WorkspaceCommands : public AnalysisFixture
{
protected:
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }

    static QByteArray fileBytes(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static WorkspaceDecoder::Result decoded(const QByteArray &bytes)
    {
        return WorkspaceDecoder::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // A two-group analysis with typed fields and styled series.
    void buildAnalysis()
    {
        addTwoWells(40);
        choosePair();
        pw->pNo->setListIndex(1);
        clickColumn(true, 1);
        clickColumn(false, 4);
        pw->IntPoro->setText(QStringLiteral(".2"));
        pw->IntVis->setText(QStringLiteral("0.8"));
        pw->IntCt->setText(QStringLiteral("1e-5"));
        pw->IntDist->setText(QStringLiteral("1500"));
        pw->IntDelay->setText(QStringLiteral("5"));
        pw->SmoothButton->select(3);

        Figure &f = *pw->DUT;
        ASSERT_EQ(f.GraphCount(), 4);
        ASSERT_GE(f.Graph(0)->TraceCount(), 2);
        ASSERT_GE(f.Graph(2)->TraceCount(), 2);
        auto t = f.Graph(0)->Trace(1);
        t->LineWidth = 3;
        t->MarkerStyle = 5;
        t->MarkerSolid = true;
        t->LineColor = 0x2080C0;
        f.Graph(1)->setShowLegend(true);
        f.Graph(1)->Legend()->setLocation(2);
        f.Graph(2)->Grid = false;
        f.Graph(2)->TitleSize = 20;
        f.Graph(3)->Title = QStringLiteral("Reverse, second group");
    }

    void save(const QString &file)
    {
        ui->queueSaveFile(file);
        mw->_FileSaveWS_Action();
    }
    void load(const QString &file)
    {
        ui->queueOpenFile(file);
        mw->_FileWSLoad_Action();
    }

    WorkspaceState gathered() const
    {
        WorkspaceGlobals::WindowValues w{pw->IntDelay->text(), pw->IntPoro->text(), pw->IntVis->text(),
                                         pw->IntCt->text(),    pw->IntDist->text(), pw->pNo->listIndex(), {}};
        return WorkspaceGlobals::gather(w);
    }

    template <class W>
    static bool shown()
    {
        W *w = Windows::existing<W>();
        return w && w->isVisible();
    }

    static bool checked(PropertyList *list, int row)
    {
        const QTableWidgetItem *item = list->item(row, 2);
        return list->cellCheck(row, 1) && item && item->font().bold();
    }

    // The file as a program that did not yet write the plots' states wrote it.
    static QByteArray withoutPlotStates(const QByteArray &bytes)
    {
        auto read = decoded(bytes);
        EXPECT_TRUE(read.ok()) << read.error.toStdString();
        read.state.PlotStates.clear();
        read.state.CurrentGroup = 0;
        read.state.ValuesInForce.reset();
        const auto encoded = WorkspaceEncoder::encode(read.state);
        return QByteArray(encoded.bytes().data(), qsizetype(encoded.bytes().size()));
    }
    void writeFile(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(WorkspaceCommands, TwoGroupAnalysisComesBackAfterClearData)
{
    buildAnalysis();
    const QString file = path("analysis.qmwIWS");
    save(file);
    ASSERT_EQ(ui->messages(), QStringList{QStringLiteral("VX Interference Workspace Saved")});
    ASSERT_EQ(ui->saveRequests().size(), 1);
    EXPECT_EQ(ui->saveRequests()[0].suggestedName, QStringLiteral("VX Interference WSpace.qmwIWS"));
    EXPECT_EQ(ui->saveRequests()[0].caption, QStringLiteral("Save WorkSpace"));
    EXPECT_EQ(ui->saveRequests()[0].filter, QStringLiteral("WSFile (*.qmwIWS)"));
    EXPECT_EQ(ui->saveRequests()[0].prompt, QStringLiteral("Select a filename and destination to save Workspace"));
    EXPECT_EQ(pw->LabelFileName1->text(), QStringLiteral("analysis.qmwIWS"));
    EXPECT_EQ(Windows::ref<PleaseWait>()->SetNum->text(), QStringLiteral("General"));
    EXPECT_FALSE(shown<PleaseWait>());
    const QByteArray first = fileBytes(file);
    const auto read = decoded(first);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    const WorkspaceState before = gathered();

    pw->ButtonClear->press();
    ASSERT_EQ(GlobalData_Data.wellCount(), 0);
    ui->clearRecords();
    load(file);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(ui->openRequests().size(), 1);
    EXPECT_EQ(ui->openRequests()[0].caption, QStringLiteral("Load WorkSpace"));
    EXPECT_EQ(ui->openRequests()[0].prompt, QStringLiteral("Select a Workspace to load"));
    EXPECT_EQ(ui->openRequests()[0].suggestedName, QStringLiteral("VX Interference WSpace.qmwIWS"));
    EXPECT_EQ(ui->openRequests()[0].folder, GlobalData_Main.VX_Directory);
    EXPECT_EQ(ui->openRequests()[0].filter, QStringLiteral("WSFile (*.qmwIWS)"));

    // Module state, lists and ticks, fields, dates, pairs.
    const WorkspaceState after = gathered();
    EXPECT_EQ(after.Wells, before.Wells);
    EXPECT_EQ(after.Histories, before.Histories);
    EXPECT_EQ(after.SelectedX, before.SelectedX);
    EXPECT_EQ(after.SelectedY, before.SelectedY);
    EXPECT_EQ(after.SelectedWell, before.SelectedWell);
    EXPECT_EQ(after.Distances, before.Distances);
    EXPECT_EQ(after.Delays, before.Delays);
    EXPECT_EQ(after.Dates, before.Dates);
    EXPECT_EQ(after.SF, 0.4);
    EXPECT_EQ(pw->SmoothButton->selectedIndex(), 3);
    EXPECT_EQ(pw->IntPoro->text(), QStringLiteral(".2"));
    EXPECT_EQ(pw->IntDist->text(), QStringLiteral("1500"));
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("5"));
    EXPECT_EQ(pw->pNo->listIndex(), 1);
    EXPECT_TRUE(mw->GroupBox8->isEnabled());
    EXPECT_TRUE(mw->GroupBox9->isEnabled());
    EXPECT_EQ(pw->LabelFileName1->text(), QStringLiteral("analysis.qmwIWS"));
    ASSERT_EQ(pw->PropListWells->rowCount(), 2);
    ASSERT_EQ(pw->PropListXAxis->rowCount(), 30);
    EXPECT_EQ(pw->PropListXAxis->cell(0, 2), QStringLiteral("  Oil Prod"));
    EXPECT_TRUE(checked(pw->PropListWells, 0));
    EXPECT_FALSE(checked(pw->PropListWells, 1));
    EXPECT_TRUE(checked(pw->PropListWells1, 1));
    // The second group was current (its columns were the last chosen): the
    // lists show its columns.
    EXPECT_TRUE(checked(pw->PropListXAxis, 1));
    EXPECT_TRUE(checked(pw->PropListYAxis, 4));
    // Only the chosen rows are bold; every other row is plain.
    EXPECT_EQ(fixture::boldRows(pw->PropListWells), QList<int>{0});
    EXPECT_EQ(fixture::boldRows(pw->PropListWells1), QList<int>{1});
    EXPECT_EQ(fixture::boldRows(pw->PropListXAxis), QList<int>{1});
    EXPECT_EQ(fixture::boldRows(pw->PropListYAxis), QList<int>{4});
    EXPECT_EQ(pw->InterDay->text(), QStringLiteral("31"));
    EXPECT_FALSE(shown<PleaseWait1>());
    EXPECT_EQ(GlobalData_General.NoCalc, 0);

    // Styles as saved, on the rebuilt series; colours those of the appearance.
    Figure &f = *pw->DUT;
    ASSERT_EQ(f.GraphCount(), 4);
    const auto t = f.Graph(0)->Trace(1);
    EXPECT_EQ(t->LineWidth, 3);
    EXPECT_EQ(t->MarkerStyle, 5);
    EXPECT_TRUE(t->MarkerSolid);
    EXPECT_EQ(t->LineColor, 0x2080C0u);
    EXPECT_TRUE(f.Graph(1)->ShowLegend());
    EXPECT_EQ(f.Graph(1)->Legend()->Location(), 2);
    EXPECT_FALSE(f.Graph(2)->Grid);
    EXPECT_EQ(f.Graph(2)->TitleSize, 20);
    EXPECT_EQ(f.Graph(3)->Title, QStringLiteral("Reverse, second group"));
    EXPECT_TRUE(f.Graph(2)->GraphSelected);
    EXPECT_FALSE(f.Graph(0)->GraphSelected);
    EXPECT_EQ(GlobalData_Plots.iGraph, 2);

    // Saved again: the same file.
    ui->clearRecords();
    const QString again = path("again.qmwIWS");
    save(again);
    EXPECT_EQ(fileBytes(again), first);
}

// A damaged or hostile file is refused before anything changes: the analysis
// on screen, its lists and the modules stay as they were.
TEST_F(WorkspaceCommands, RefusedFileLeavesTheAnalysisAsItWas)
{
    buildAnalysis();
    const QString good = path("good.qmwIWS");
    save(good);
    const QByteArray bytes = fileBytes(good);
    const WorkspaceState before = gathered();
    const int traces = pw->DUT->Graph(0)->TraceCount();

    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString message;
    };
    QByteArray lead = bytes;
    lead[1] = '-'; // "-" is no number
    QByteArray marker = bytes;
    marker[3] = 'W';
    const Case cases[] = {
        {"empty file", QByteArray(), WorkspaceDecoder::NotVarnexFile},
        {"lead not a number", lead, WorkspaceDecoder::NotVarnexFile},
        {"other marker", marker, WorkspaceDecoder::NotWorkspace},
        {"cut inside the block", bytes.left(bytes.size() - 100), QString()},
        {"cut inside the records", bytes.left(2000), QString()},
    };
    for (const Case &c : cases) {
        const QString file = path("bad.qmwIWS");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        ui->clearRecords();
        load(file);
        ASSERT_EQ(ui->messages().size(), 1) << c.what;
        if (c.message.isEmpty())
            EXPECT_TRUE(ui->messages()[0].startsWith(WorkspaceDecoder::NotWorkspace + QStringLiteral(": "))) << c.what;
        else
            EXPECT_EQ(ui->messages()[0], c.message) << c.what;
        EXPECT_TRUE(gathered() == before) << c.what;
        EXPECT_EQ(pw->PropListWells->rowCount(), 2) << c.what;
        EXPECT_TRUE(checked(pw->PropListWells1, 1)) << c.what;
        EXPECT_EQ(pw->DUT->Graph(0)->TraceCount(), traces) << c.what;
        EXPECT_EQ(pw->LabelFileName1->text(), QStringLiteral("good.qmwIWS")) << c.what;
        EXPECT_FALSE(shown<PleaseWait1>()) << c.what;
        EXPECT_EQ(GlobalData_General.NoCalc, 0) << c.what;
    }

    // A workspace that may not be written to loads.
    ASSERT_TRUE(QFile::setPermissions(good, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ui->clearRecords();
    load(good);
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(gathered() == before);
}

TEST_F(WorkspaceCommands, SaveWithoutWellsOrWithoutAFileDoesNothing)
{
    mw->_FileSaveWS_Action();
    EXPECT_TRUE(ui->saveRequests().isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty());

    addTwoWells(10);
    const QString file = path("kept.qmwIWS");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    mw->_FileSaveWS_Action(); // the dialog is cancelled
    EXPECT_EQ(ui->saveRequests().size(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(fileBytes(file), QByteArray("earlier"));
    EXPECT_FALSE(shown<PleaseWait>());
    ui->clearRecords();
    mw->_FileWSLoad_Action(); // cancelled too
    EXPECT_EQ(ui->openRequests().size(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_EQ(GlobalData_Data.wellCount(), 2);
}

// Every save dialog of Corvinth answered with a name typed without a suffix
// writes the file with the dialog's suffix, also in a folder with a dot in its
// name; a name with a suffix of its own is written as typed.
TEST_F(WorkspaceCommands, ANameTypedWithoutASuffixGetsTheDialogsOwn)
{
    addTwoWells(10);
    const struct
    {
        const char *name, *suffix;
        std::function<void()> press;
    } dialogs[] = {
        {"Save Workspace", "qmwIWS", [&] { mw->menuBar1->FileSaveWS->trigger(); }},
        {"Save Plots to File", "png", [&] { mw->menuBar1->FileSaveasPicture->trigger(); }},
        {"Capture Screen", "png", [&] { pw->ButtonSaveImage->press(); }},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        const QDir folder(path("my.folder"));
        ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
        const struct
        {
            const char *typed;
            bool ownSuffix;
        } answers[] = {{"mine", false}, {"own.dat", true}};
        for (const auto &a : answers) {
            const QString typed = folder.filePath(QString::fromLatin1(a.typed));
            const QString written = a.ownSuffix ? typed : typed + '.' + QLatin1String(d.suffix);
            ui->clearRecords();
            ui->queueSaveFile(typed);
            d.press();
            EXPECT_GT(QFileInfo(written).size(), 0) << a.typed;
            if (!a.ownSuffix) {
                EXPECT_FALSE(QFile::exists(typed)) << "written without the suffix";
            }
            for (const QString &m : ui->messages())
                EXPECT_FALSE(m.contains(QStringLiteral("could not"))) << m.toStdString();
            QFile::remove(written);
        }
    }
}

// A save that cannot be completed says why, shows no success and keeps the
// earlier file: a title too long for its record, a folder that is not there.
TEST_F(WorkspaceCommands, FailedSaveKeepsTheEarlierFile)
{
    addTwoWells(10);
    const QString file = path("kept.qmwIWS");
    save(file);
    const QByteArray earlier = fileBytes(file);
    ASSERT_FALSE(earlier.isEmpty());

    GlobalData_Plots.GraphTitle(2, 0) = QString(300, QLatin1Char('T'));
    ui->clearRecords();
    save(file);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("Plot Group #2- Forward keeps its title (300 bytes)")))
        << ui->messages()[0].toStdString();
    EXPECT_EQ(fileBytes(file), earlier);
    EXPECT_FALSE(shown<PleaseWait>());
    EXPECT_EQ(Windows::ref<PleaseWait>()->SetNum->text(), QStringLiteral("General"));

    GlobalData_Plots.GraphTitle(2, 0) = QStringLiteral("short");
    // A file the system does not let be replaced: the message names it with its folder.
    const QString unreplaceable = unreplaceableFile(dir.path(), "earlier", QStringLiteral(".qmwIWS"));
    ui->clearRecords();
    save(unreplaceable);
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].startsWith(QStringLiteral("The workspace could not be saved to ") +
                                             QDir::toNativeSeparators(unreplaceable) + QStringLiteral(": ")))
        << ui->messages()[0].toStdString();
    EXPECT_EQ(fileBytes(unreplaceable), QByteArray("earlier"));
    EXPECT_FALSE(shown<PleaseWait>());

    // A disk that fills as the workspace is written is told as full.
    ui->clearRecords();
    {
        FillingDisk disk(1000);
        save(file);
    }
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("The workspace could not be saved to ") +
                                          QDir::toNativeSeparators(file) +
                                          QStringLiteral(": No space left on device. Any earlier file of that name is "
                                                         "unchanged.")});
    EXPECT_EQ(fileBytes(file), earlier);
    EXPECT_FALSE(shown<PleaseWait>());

    // A folder that is not there the dialog refuses: nothing is written, no success is shown.
    ui->clearRecords();
    save(dir.filePath(QStringLiteral("no such folder/x.qmwIWS")));
    ASSERT_EQ(ui->messages().size(), 1);
    EXPECT_TRUE(ui->messages()[0].contains(QStringLiteral("no such folder\nDirectory not found.")))
        << ui->messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no such folder"))));
}

// Saving the program's own workspace, loading it and saving again gives the
// same bytes, cycle after cycle, and the same plots on screen: also for a plot
// drawn without a reference series and for a second group whose plot could
// not be formed.
TEST_F(WorkspaceCommands, SaveLoadCyclesKeepTheBytesAndThePlots)
{
    const struct
    {
        const char *name;
        std::function<void()> build;
    } cases[] = {
        {"no reference series",
         [this] {
             addTwoWells(40);
             choosePair();
             // The base column unticked: the plot holds the normalised series alone.
             for (int k = 0; k <= 50; ++k)
                 for (int p = 0; p < 2; ++p)
                     GlobalData_General.SelectedX(p, k) = 0;
             mw->RefreshAll();
             ASSERT_EQ(pw->DUT->Graph(0)->TraceCount(), 1);
             EXPECT_EQ(pw->DUT->Graph(0)->YLabel, QStringLiteral("Norm-Water Prod"));
         }},
        {"second group not formed",
         [this] {
             addWell(QStringLiteral("A"), 40, [](std::int64_t s) { return double(s); },
                     [](int c, std::int64_t s) { return 100.0 + c + 2.0 * s; });
             addWell(QStringLiteral("Short"), 3, [](std::int64_t s) { return double(s); },
                     [](int c, std::int64_t s) { return 10.0 + c + s; });
             choosePair();
             pw->pNo->setListIndex(1);
             clickColumn(true, 1);
             clickColumn(false, 4);
             ASSERT_EQ(pw->DUT->GraphCount(), 4);
             ASSERT_EQ(pw->DUT->Graph(2)->TraceCount(), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pw->ButtonClear->press();
        c.build();
        if (HasFatalFailure())
            return;
        auto traceCounts = [this] {
            QList<std::int64_t> n;
            for (std::int64_t g = 0; g < pw->DUT->GraphCount(); ++g)
                n << pw->DUT->Graph(g)->TraceCount();
            return n;
        };
        const QList<std::int64_t> counts = traceCounts();
        const QString yLabel = pw->DUT->Graph(0)->YLabel;
        QString file = path("cycle0.qmwIWS");
        save(file);
        const QByteArray first = fileBytes(file);
        ASSERT_FALSE(first.isEmpty());
        for (int cycle = 1; cycle <= 5; ++cycle) {
            load(file);
            EXPECT_EQ(traceCounts(), counts) << cycle;
            EXPECT_EQ(pw->DUT->Graph(0)->YLabel.toStdString(), yLabel.toStdString()) << cycle;
            file = path(QStringLiteral("cycle%1.qmwIWS").arg(cycle).toLatin1().constData());
            save(file);
            const QByteArray again = fileBytes(file);
            EXPECT_TRUE(again == first) << "cycle " << cycle << ": " << again.size() << " bytes, first " << first.size();
        }
        EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
            << ui->messages().join(QStringLiteral(" | ")).toStdString();
        ui->clearRecords();
    }
}


namespace {

// What the engineer sees of the plots: every graph's texts, limits and series
// (values, names, colours) and the settings window's per-plot fields.
std::string screenOf(const PlotWindow &pw, const MainWindow &mw)
{
    QStringList out;
    const Figure &f = *pw.DUT;
    for (std::int64_t g = 0; g < f.GraphCount(); ++g) {
        const auto G = f.Graph(g);
        out << QStringLiteral("graph %1: %2 | %3 | %4 | x %5..%6 y %7..%8")
                   .arg(g)
                   .arg(G->Title, G->XLabel, G->YLabel)
                   .arg(G->MinX())
                   .arg(G->MaxX())
                   .arg(G->MinY())
                   .arg(G->MaxY());
        for (const auto &t : G->Traces()) {
            QStringList points;
            for (std::int64_t i = 0; i < t->x.size(); ++i)
                points << QString::number(t->x[i]) + QLatin1Char('/') + QString::number(t->y[i]);
            out << QStringLiteral("  series %1 %2: %3").arg(t->DisplayName).arg(t->LineColor, 6, 16).arg(points.join(' '));
        }
    }
    for (int k = 0; k < 4; ++k) {
        const PlotGroupControls &c = mw.group(k);
        out << QStringLiteral("fields %1: %2 | %3 | x %4..%5 y %6..%7")
                   .arg(k)
                   .arg(c.eTitle->text(), c.eYlabel->text(), c.eMinX->text(), c.eMaxX->text(), c.eMinY->text(),
                        c.eMaxY->text());
    }
    return out.join('\n').toStdString();
}

} // namespace

// A plot group the analysis window never rebuilt (its choice unfinished) is
// saved as the screen shows it, placeholders and all. Loading it keeps it so
// instead of drawing it from the unfinished choice, and saving again writes
// the same bytes: after Clear Data and a second import of the same wells from
// the tools database, with only an interference column ticked; with no well
// chosen; and as the never-plotted second group of a formed first one.
TEST_F(WorkspaceCommands, GroupsNeverRebuiltComeBackAsSaved)
{
    const struct
    {
        const char *name;
        std::function<void()> build;
    } cases[] = {
        {"interference column only", [&] {
             formThenClear();
             clickWell(0, 0);
             clickWell(1, 1);
             clickColumn(false, BHP);
         }},
        {"no well chosen", [&] {
             formThenClear();
             clickColumn(false, BHP);
         }},
        {"second group never plotted", [&] {
             addTwoWells(40);
             choosePair();
             pw->pNo->setListIndex(1);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pw->ButtonClear->press();
        c.build();
        if (HasFatalFailure())
            return;
        const std::string shown = screenOf(*pw, *mw);
        // A reverse graph shows its placeholder.
        EXPECT_NE(shown.find("VX Interference - Reverse | Time (Days) | Y-Data | x 0..1 y 0..1\n  series "),
                  std::string::npos)
            << shown;
        const QString first = path("first.qmwIWS"), second = path("second.qmwIWS");
        save(first);
        load(first);
        EXPECT_EQ(screenOf(*pw, *mw), shown);
        save(second);
        EXPECT_TRUE(fileBytes(second) == fileBytes(first));
        // A file written before the plots' states were: the saved series
        // and labels still tell such a group.
        const QString older = path("older.qmwIWS");
        writeFile(older, withoutPlotStates(fileBytes(first)));
        load(older);
        EXPECT_EQ(screenOf(*pw, *mw), shown);
        save(second);
        EXPECT_TRUE(withoutPlotStates(fileBytes(second)) == fileBytes(older));
        EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
            << ui->messages().join(QStringLiteral(" | ")).toStdString();
        ui->clearRecords();
    }
}

// What the engineer typed into the settings window comes back from a
// workspace as typed, in the field and on the graph, and saving again writes
// the same bytes: a title, a y label, each axis limit, a scaling factor and a
// shift, typed for a formed plot, a placeholder plot (also after Clear Data
// and a second import) and the plots of a second group, formed or not.
TEST_F(WorkspaceCommands, TypedSettingsSurviveSaveLoadSave)
{
    const struct
    {
        const char *name;
        int plot; // the plot typed into
        std::function<void()> build;
    } setups[] = {
        {"formed group", 0, [&] {
             importBoth();
             formGroup();
         }},
        {"formed group, reverse plot", 1, [&] {
             importBoth();
             formGroup();
         }},
        {"placeholder group", 0, [&] {
             importBoth();
             clickWell(0, 0);
             clickWell(1, 1);
             clickColumn(false, BHP);
         }},
        {"placeholder group after Clear Data", 0, [&] {
             formThenClear();
             clickWell(0, 0);
             clickWell(1, 1);
             clickColumn(false, BHP);
         }},
        {"second group formed", 2, [&] {
             importBoth();
             formGroup();
             pw->pNo->setListIndex(1);
             clickColumn(true, 2);
             clickColumn(false, 2);
             ASSERT_EQ(pw->DUT->Graph(2)->TraceCount(), 2);
         }},
        {"second group placeholder", 3, [&] {
             importBoth();
             formGroup();
             pw->pNo->setListIndex(1);
         }},
    };
    enum What { Title, YLabel, MinX, MaxX, MinY, MaxY, Scaling, Shift };
    const struct
    {
        const char *name;
        What what;
        const char *text;
    } typings[] = {
        {"title", Title, "Pressure interference"}, {"y label", YLabel, "Pressure (psi)"},
        {"x minimum", MinX, "-5"},                 {"x maximum", MaxX, "500"},
        {"y minimum", MinY, "-100"},               {"y maximum", MaxY, "5000"},
        {"scaling factor", Scaling, "2"},          {"shift", Shift, "3"},
    };
    for (const auto &setup : setups)
        for (const auto &typing : typings) {
            SCOPED_TRACE(std::string(setup.name) + ", " + typing.name);
            pw->ButtonClear->press();
            setup.build();
            if (HasFatalFailure())
                return;
            const PlotGroupControls &c = mw->group(setup.plot);
            VTextField *const fields[] = {c.eTitle, c.eYlabel, c.eMinX, c.eMaxX, c.eMinY, c.eMaxY, c.ScalinFactor,
                                          c.ShiftFactor};
            VTextField *field = fields[typing.what];
            type(field, QString::fromLatin1(typing.text));
            const std::string shown = screenOf(*pw, *mw);
            const QString first = path("first.qmwIWS"), second = path("second.qmwIWS");
            save(first);
            load(first);
            EXPECT_EQ(screenOf(*pw, *mw), shown);
            EXPECT_EQ(field->text(), QString::fromLatin1(typing.text));
            const auto graph = pw->DUT->Graph(setup.plot);
            if (typing.what == Title) {
                EXPECT_EQ(graph->Title, QString::fromLatin1(typing.text));
            } else if (typing.what == YLabel) {
                EXPECT_EQ(graph->YLabel, QString::fromLatin1(typing.text));
            } else if (typing.what >= MinX && typing.what <= MaxY) {
                const double limits[] = {graph->MinX(), graph->MaxX(), graph->MinY(), graph->MaxY()};
                EXPECT_EQ(limits[typing.what - MinX], NumberText::val(QString::fromLatin1(typing.text)));
            }
            save(second);
            EXPECT_TRUE(fileBytes(second) == fileBytes(first));
            if (typing.what == YLabel) {
                // The same file as written before the plots' states were:
                // the field shows the label the graph shows, and a save
                // keeps it in both records, marked typed where it is not
                // the label of the choices.
                const QString older = path("older.qmwIWS"), third = path("third.qmwIWS");
                writeFile(older, withoutPlotStates(fileBytes(first)));
                load(older);
                EXPECT_EQ(field->text(), QString::fromLatin1(typing.text));
                EXPECT_EQ(pw->DUT->Graph(setup.plot)->YLabel, QString::fromLatin1(typing.text));
                save(third);
                EXPECT_TRUE(withoutPlotStates(fileBytes(third)) == fileBytes(older));
                load(third);
                EXPECT_EQ(screenOf(*pw, *mw), shown);
            }
            EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
                << ui->messages().join(QStringLiteral(" | ")).toStdString();
            ui->clearRecords();
        }
}

// A workspace of the program before the plots' states were, saved with
// "Pressure (psi)" typed as plot 0's y label: that program kept the typed
// text in the graph's record and the plot's alike. It loads with the label in
// the field as on the graph, typed (a rebuild keeps it); a save adds only the
// plots' states, and loads and saves again the same.
TEST_F(WorkspaceCommands, TypedLabelOfAnEarlierWorkspaceShowsInTheFieldAndOnTheGraph)
{
    const QString older = QStringLiteral(VARNEX_TEST_DATA_DIR "/workspace/typed-label-before-states.qmwIWS");
    const QString typed = QStringLiteral("Pressure (psi)");
    load(older);
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(pw->DUT->GraphCount(), 2);
    EXPECT_EQ(mw->eYlabel->text(), typed);
    EXPECT_EQ(pw->DUT->Graph(0)->YLabel, typed);
    EXPECT_EQ(mw->eYlabel1->text(), QStringLiteral("BHP & Norm-BHP"));
    EXPECT_EQ(pw->DUT->Graph(1)->YLabel, QStringLiteral("BHP & Norm-BHP"));
    const std::string shown = screenOf(*pw, *mw);

    const QString first = path("first.qmwIWS"), second = path("second.qmwIWS");
    save(first);
    const QByteArray bytes = fileBytes(first);
    const auto read = decoded(bytes);
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.state.Plots[0].YLabel, typed);
    EXPECT_EQ(read.state.Graphs[0].YLabel, typed);
    ASSERT_EQ(read.state.PlotStates.size(), 4u);
    EXPECT_TRUE(read.state.PlotStates[0].TypedYLabel);
    EXPECT_FALSE(read.state.PlotStates[1].TypedYLabel);
    EXPECT_TRUE(withoutPlotStates(bytes) == fileBytes(older));
    load(first);
    EXPECT_EQ(screenOf(*pw, *mw), shown);
    save(second);
    EXPECT_TRUE(fileBytes(second) == bytes);

    type(mw->ScalinFactor, QStringLiteral("0.5"));
    EXPECT_EQ(mw->eYlabel->text(), typed);
    EXPECT_EQ(pw->DUT->Graph(0)->YLabel, typed);
}

// The plot group that was current when the workspace was saved is current
// again after the load, the lists tick that group's columns, and each list
// shows its first ticked row: a derivative ticked far down the column lists
// is in sight. Saving again writes the same bytes.
TEST_F(WorkspaceCommands, CurrentGroupAndTickedRowsComeBackInSight)
{
    const int dBHP = ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1;
    const int dLiquid = ColumnLayout::derivativeOf(ColumnLayout::LiquidProd) - 1;
    const struct
    {
        const char *name;
        int current; // the forward plot made current before the save
        int base, interference; // the rows ticked for it
    } cases[] = {
        {"second group current", 2, dBHP, dLiquid},
        {"first group current", 0, dLiquid, dBHP},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        pw->pNo->setListIndex(1); // the second group current
        if (c.current == 0) {
            clickColumn(true, BHP);
            clickColumn(false, BHP);
            type(mw->eTitle, QStringLiteral("First group")); // plot 0 current again
        }
        clickColumn(true, c.base);
        clickColumn(false, c.interference);
        ASSERT_EQ(PlotSlots::groupOf(int(GlobalData_Plots.iGraph)), PlotSlots::groupOf(c.current));
        const QString file = path("current.qmwIWS"), again = path("again.qmwIWS");
        save(file);
        pw->ButtonClear->press();
        load(file);
        EXPECT_EQ(GlobalData_Plots.iGraph, c.current);
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(pw->DUT->Graph(g)->GraphSelected, g == c.current) << g;
        EXPECT_EQ(GlobalData_PlotRefs.mGraph, pw->DUT->Graph(c.current));
        EXPECT_EQ(fixture::boldRows(pw->PropListXAxis), QList<int>{c.base});
        EXPECT_EQ(fixture::boldRows(pw->PropListYAxis), QList<int>{c.interference});
        for (auto [list, row] : {std::pair{pw->PropListXAxis, c.base}, std::pair{pw->PropListYAxis, c.interference}}) {
            const QRect cell = list->visualRect(list->model()->index(row, 2));
            EXPECT_TRUE(list->viewport()->rect().contains(cell)) << row;
        }
        save(again);
        EXPECT_TRUE(fileBytes(again) == fileBytes(file));
        EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
            << ui->messages().join(QStringLiteral(" | ")).toStdString();
        ui->clearRecords();
    }
}

// A workspace holds its derivatives: a file written before the plots' states
// were loads drawing the derivatives it holds, whatever window they were
// taken with, and a derivative column chosen afterwards is taken with the
// window the smoothing buttons show.
TEST_F(WorkspaceCommands, DerivativesComeBackAsTheFileHoldsThem)
{
    const int dBHP = ColumnLayout::derivativeOf(ColumnLayout::BHP);
    const int dOil = ColumnLayout::derivativeOf(ColumnLayout::OilProd);
    importBoth();
    overlay(dBHP - 1);
    // Held values that no window gives.
    for (const int column : {dBHP, dOil})
        for (double &v : GlobalData_Data.PlotData.column(1, column))
            v = 3 * v + 1;
    mw->RefreshAll();
    const std::vector<double> held = GlobalData_Data.PlotData.column(1, dBHP);
    const QString file = path("older.qmwIWS");
    save(file);
    writeFile(file, withoutPlotStates(fileBytes(file)));

    pw->ButtonClear->press();
    load(file);
    ASSERT_TRUE(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")) == ui->messages().size())
        << ui->messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(pw->SmoothButton->selectedIndex(), 1);
    ASSERT_EQ(pw->DUT->Graph(0)->TraceCount(), 2);
    EXPECT_EQ(pw->DUT->Graph(0)->Trace(0)->y.vec(), held);
    const QString again = path("again.qmwIWS");
    save(again);
    EXPECT_TRUE(withoutPlotStates(fileBytes(again)) == fileBytes(file));

    clickColumn(true, dOil - 1);
    const auto &store = GlobalData_Data.PlotData;
    EXPECT_EQ(pw->DUT->Graph(0)->Trace(0)->y.vec(),
              TimeDerivative::compute(store.column(1, 0), store.column(1, ColumnLayout::OilProd), 0.1).d);
}

// A workspace whose graph records hold other limits than its plot records
// (the codec's golden file: axes 0..400 by -12.5..0.25, plot limits 0..1, and
// wells too short to form the overlay). The limit fields read what the axes
// show, the stored limits follow, and a save writes both records alike. A
// restored number longer than its field shows its leading digits.
TEST_F(WorkspaceCommands, LoadedLimitFieldsReadWhatTheAxesShow)
{
    load(QStringLiteral(VARNEX_TEST_DATA_DIR "/workspace/small.qmwIWS"));
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
    const Figure &f = *pw->DUT;
    ASSERT_EQ(f.GraphCount(), 2);
    const auto &plots = GlobalData_Plots;
    // Graph 0 as its record says; graph 1's record asks for a logarithmic y
    // axis from -12.5, which it cannot show: that axis is fitted.
    const auto G0 = f.Graph(0);
    EXPECT_EQ(G0->MinX(), 0);
    EXPECT_EQ(G0->MaxX(), 400);
    EXPECT_EQ(G0->MinY(), -12.5);
    EXPECT_EQ(G0->MaxY(), 0.25);
    const PlotGroupControls &c0 = mw->group(0);
    EXPECT_EQ(c0.eMinX->text(), QStringLiteral("0"));
    EXPECT_EQ(c0.eMaxX->text(), QStringLiteral("400"));
    EXPECT_EQ(c0.eMinY->text(), QStringLiteral("-12.5"));
    EXPECT_EQ(c0.eMaxY->text(), QStringLiteral("0.25"));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const auto G = f.Graph(k);
        const PlotGroupControls &c = mw->group(k);
        EXPECT_EQ(NumberText::val(c.eMinX->text()), G->MinX());
        EXPECT_EQ(NumberText::val(c.eMaxX->text()), G->MaxX());
        EXPECT_EQ(NumberText::val(c.eMinY->text()), G->MinY());
        EXPECT_EQ(NumberText::val(c.eMaxY->text()), G->MaxY());
        EXPECT_EQ(plots.GraphMinX(k), G->MinX());
        EXPECT_EQ(plots.GraphMaxX(k), G->MaxX());
        EXPECT_EQ(plots.GraphMinY(k), G->MinY());
        EXPECT_EQ(plots.GraphMaxY(k), G->MaxY());
    }

    // Plot 3 is not on the figure: its fields keep the restored numbers.
    VTextField *minY3 = mw->group(3).eMinY;
    EXPECT_EQ(minY3->text(), QStringLiteral("-0.30000000000000004"));
    EXPECT_EQ(plots.GraphMinY(3), -0.1 * 3);
    EXPECT_EQ(minY3->cursorPosition(), 0);

    const QString file = path("again.qmwIWS");
    save(file);
    const QByteArray bytes = fileBytes(file);
    const auto again = decoded(bytes);
    ASSERT_TRUE(again.ok()) << again.error.toStdString();
    for (int k = 0; k < 2; ++k) {
        const auto &plot = again.state.Plots[static_cast<std::size_t>(k)];
        const auto &graph = again.state.Graphs[static_cast<std::size_t>(k)];
        EXPECT_EQ(plot.MinX, graph.MinX) << k;
        EXPECT_EQ(plot.MaxX, graph.MaxX) << k;
        EXPECT_EQ(plot.MinY, graph.MinY) << k;
        EXPECT_EQ(plot.MaxY, graph.MaxY) << k;
    }
}

// A file whose plot record and graph record give a plot different y labels (a
// program that kept a typed label on the graph alone wrote such files, with
// and without the plots' states) loads with the graph's label in the field as
// on the graph; it counts as typed where it is not the label of the plot's
// choices, so a rebuild keeps it, and a new column choice replaces it.
TEST_F(WorkspaceCommands, FieldAndGraphShowOneLabelAfterEveryLoad)
{
    const QString choices = QStringLiteral("BHP & Norm-BHP"), typed = QStringLiteral("Pressure (psi)");
    const struct
    {
        const char *name;
        int plot;
        const char *plotLabel, *graphLabel; // nullptr: as saved
        bool typedInFile, withStates;
        bool typedAfter;
    } cases[] = {
        {"typed on the graph alone", 0, nullptr, "Pressure (psi)", false, true, true},
        {"typed on the graph alone, reverse plot", 1, nullptr, "Pressure (psi)", false, true, true},
        {"typed on the graph alone, no states", 0, nullptr, "Pressure (psi)", false, false, true},
        {"typed in the plot record, the choices' label on the graph", 0, "Pressure (psi)", nullptr, true, true,
         false},
        {"two typed labels", 1, "Bottom-hole pressure", "Pressure (psi)", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        if (HasFatalFailure())
            return;
        const QString saved = path("agreeing.qmwIWS"), file = path("disagreeing.qmwIWS");
        save(saved);
        const QByteArray bytes = fileBytes(saved);
        auto read = decoded(bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        WorkspaceState &s = read.state;
        const auto p = static_cast<std::size_t>(c.plot);
        if (c.plotLabel)
            s.Plots[p].YLabel = QString::fromLatin1(c.plotLabel);
        if (c.graphLabel)
            s.Graphs[p].YLabel = QString::fromLatin1(c.graphLabel);
        s.PlotStates[p].TypedYLabel = c.typedInFile;
        if (!c.withStates) {
            s.PlotStates.clear();
            s.CurrentGroup = 0;
        }
        const auto encoded = WorkspaceEncoder::encode(s);
        ASSERT_TRUE(encoded.ok());
        writeFile(file, QByteArray(encoded.bytes().data(), qsizetype(encoded.bytes().size())));
        pw->ButtonClear->press();
        ui->clearRecords();

        load(file);
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
        const QString label = c.graphLabel ? QString::fromLatin1(c.graphLabel) : choices;
        VTextField *field = mw->group(c.plot).eYlabel;
        EXPECT_EQ(field->text(), label);
        EXPECT_EQ(pw->DUT->Graph(c.plot)->YLabel, label);
        EXPECT_EQ(GlobalData_Plots.GraphTitle(c.plot, PlotSlots::YLabel), label);
        EXPECT_EQ(GlobalData_Plots.TypedYLabel(c.plot), c.typedAfter ? 1 : 0);
        // The other plot of the group is as saved.
        EXPECT_EQ(mw->group(1 - c.plot).eYlabel->text(), choices);
        EXPECT_EQ(pw->DUT->Graph(1 - c.plot)->YLabel, choices);

        // Saved again, the two records agree; a rebuild keeps the label.
        const QString again = path("again.qmwIWS");
        save(again);
        const QByteArray againBytes = fileBytes(again);
        const auto reread = decoded(againBytes);
        ASSERT_TRUE(reread.ok());
        EXPECT_EQ(reread.state.Plots[p].YLabel, label);
        EXPECT_EQ(reread.state.Graphs[p].YLabel, label);
        type(mw->group(c.plot).ScalinFactor, QStringLiteral("0.5"));
        EXPECT_EQ(field->text(), label);
        EXPECT_EQ(pw->DUT->Graph(c.plot)->YLabel, label);
        clickColumn(true, ColumnLayout::OilProd - 1);
        const QString chosen = c.plot == 0 ? QStringLiteral("Oil Prod & Norm-BHP") : QStringLiteral("BHP & Norm-Oil Prod");
        EXPECT_EQ(field->text(), chosen);
        EXPECT_EQ(pw->DUT->Graph(c.plot)->YLabel, chosen);
    }
}

// A file whose limits meet or cross on an axis (written before a typed limit
// that would do so was refused) loads with that axis fitted to the data, its
// ticks and its series in sight, the fields showing the axis's limits.
TEST_F(WorkspaceCommands, CrossedLimitsOfAnOlderFileLoadFittedToTheData)
{
    const struct
    {
        const char *name;
        int plot;
        double minY, maxY, minX, maxX; // NaN: as saved
        bool typed;
    } cases[] = {
        {"y minimum 5000 committed", 0, 5000, NAN, NAN, NAN, true},
        {"y maximum 5 committed, reverse plot", 1, NAN, 5, NAN, NAN, true},
        {"x limits equal, not marked typed", 0, NAN, NAN, 700, 700, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        formGroupAfresh();
        if (HasFatalFailure())
            return;
        const QString saved = path("open.qmwIWS"), file = path("crossed.qmwIWS");
        save(saved);
        const QByteArray bytes = fileBytes(saved);
        auto read = decoded(bytes);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        WorkspaceState &s = read.state;
        const auto p = static_cast<std::size_t>(c.plot);
        // Both records hold what the graph showed, as the save wrote them.
        unsigned bits = 0;
        auto put = [&](double v, double &plotValue, double &graphValue, unsigned bit) {
            if (std::isnan(v))
                return;
            plotValue = graphValue = v;
            bits |= bit;
        };
        put(c.minY, s.Plots[p].MinY, s.Graphs[p].MinY, PlotSlots::MinYBit);
        put(c.maxY, s.Plots[p].MaxY, s.Graphs[p].MaxY, PlotSlots::MaxYBit);
        put(c.minX, s.Plots[p].MinX, s.Graphs[p].MinX, PlotSlots::MinXBit);
        put(c.maxX, s.Plots[p].MaxX, s.Graphs[p].MaxX, PlotSlots::MaxXBit);
        if (c.typed)
            s.PlotStates[p].TypedLimits = bits;
        const auto encoded = WorkspaceEncoder::encode(s);
        ASSERT_TRUE(encoded.ok());
        writeFile(file, QByteArray(encoded.bytes().data(), qsizetype(encoded.bytes().size())));
        pw->ButtonClear->press();
        ui->clearRecords();

        load(file);
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
        const auto g = pw->DUT->Graph(c.plot);
        ASSERT_EQ(g->TraceCount(), 2);
        EXPECT_LT(g->MinX(), g->MaxX());
        EXPECT_LT(g->MinY(), g->MaxY());
        EXPECT_FALSE(g->XTick().empty());
        EXPECT_FALSE(g->YTick().empty());
        for (const auto &t : g->Traces())
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(t->x.size()); ++i) {
                ASSERT_TRUE(t->x[i] >= g->MinX() && t->x[i] <= g->MaxX()) << t->x[i];
                ASSERT_TRUE(t->y[i] >= g->MinY() && t->y[i] <= g->MaxY()) << t->y[i];
            }
        const PlotGroupControls &f = mw->group(c.plot);
        EXPECT_EQ(NumberText::val(f.eMinY->text()), NumberText::val(MainWindow::limitText(g->MinY())));
        EXPECT_EQ(NumberText::val(f.eMaxY->text()), NumberText::val(MainWindow::limitText(g->MaxY())));
        EXPECT_EQ(NumberText::val(f.eMinX->text()), NumberText::val(MainWindow::limitText(g->MinX())));
        EXPECT_EQ(NumberText::val(f.eMaxX->text()), NumberText::val(MainWindow::limitText(g->MaxX())));
    }
}

// A logarithmic axis cannot show a limit at or below zero: the graph would
// move it to the smallest positive value drawn, or onto the maximum when there
// is none, and show an axis without ticks that the next save stores. Such an
// axis loads fitted to its data, the screen after the load is what the next
// save stores, and a file the program wrote loads and saves back byte for byte.
TEST_F(WorkspaceCommands, LogAxesWhoseLimitsCannotShowLoadFittedAndSaveBackTheSame)
{
    struct LogAxis
    {
        bool x;
        double min, max;
    };
    const struct
    {
        const char *name;
        int plot; // -1: the file as it is
        std::vector<LogAxis> axes;
    } cases[] = {
        {"small workspace, placeholder reverse plot with a log y axis from -12.5 to 0.25", -1, {}},
        {"formed plot, both axes logarithmic below zero", 0, {{true, -10, -5}, {false, -2, -1}}},
        {"formed reverse plot, log y from zero and log x ending at the smallest day", 1,
         {{false, 0, 5000}, {true, -400, 0}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        pw->ButtonClear->press();
        QString file = QStringLiteral(VARNEX_TEST_DATA_DIR "/workspace/small.qmwIWS");
        if (c.plot >= 0) {
            importBoth();
            formGroup();
            if (HasFatalFailure())
                return;
            const QString open = path("open.qmwIWS");
            save(open);
            const QByteArray bytes = fileBytes(open);
            auto read = decoded(bytes);
            ASSERT_TRUE(read.ok()) << read.error.toStdString();
            WorkspaceState &s = read.state;
            const auto p = static_cast<std::size_t>(c.plot);
            for (const LogAxis &a : c.axes) {
                // Both records hold the limits, as a save writes them.
                (a.x ? s.Graphs[p].XScaleType : s.Graphs[p].YScaleType) = 1;
                (a.x ? s.Plots[p].MinX : s.Plots[p].MinY) = (a.x ? s.Graphs[p].MinX : s.Graphs[p].MinY) = a.min;
                (a.x ? s.Plots[p].MaxX : s.Plots[p].MaxY) = (a.x ? s.Graphs[p].MaxX : s.Graphs[p].MaxY) = a.max;
            }
            const auto encoded = WorkspaceEncoder::encode(s);
            ASSERT_TRUE(encoded.ok());
            file = path("log.qmwIWS");
            writeFile(file, QByteArray(encoded.bytes().data(), qsizetype(encoded.bytes().size())));
            pw->ButtonClear->press();
        }
        ui->clearRecords();

        load(file);
        EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
        const Figure &f = *pw->DUT;
        for (std::int64_t g = 0; g < f.GraphCount(); ++g) {
            SCOPED_TRACE(g);
            const auto G = f.Graph(g);
            const PlotGroupControls &fields = mw->group(static_cast<int>(g));
            for (const bool x : {true, false}) {
                const double lo = x ? G->MinX() : G->MinY(), hi = x ? G->MaxX() : G->MaxY();
                const bool log = (x ? G->XScaleType() : G->YScaleType()) == 1;
                EXPECT_LT(lo, hi) << (x ? "x" : "y");
                EXPECT_TRUE(!log || lo > 0) << (x ? "x " : "y ") << lo;
                EXPECT_FALSE((x ? G->XTick() : G->YTick()).empty()) << (x ? "x" : "y");
                EXPECT_EQ(NumberText::val((x ? fields.eMinX : fields.eMinY)->text()),
                          NumberText::val(MainWindow::limitText(lo)));
                EXPECT_EQ(NumberText::val((x ? fields.eMaxX : fields.eMaxY)->text()),
                          NumberText::val(MainWindow::limitText(hi)));
            }
            // A fitted log axis holds every positive value drawn.
            for (const auto &t : G->Traces())
                for (std::int64_t i = 0; i < static_cast<std::int64_t>(t->x.size()); ++i) {
                    if (G->XScaleType() == 1 && t->x[i] > 0) {
                        ASSERT_TRUE(t->x[i] >= G->MinX() && t->x[i] <= G->MaxX()) << t->x[i];
                    }
                    if (G->YScaleType() == 1 && t->y[i] > 0) {
                        ASSERT_TRUE(t->y[i] >= G->MinY() && t->y[i] <= G->MaxY()) << t->y[i];
                    }
                }
        }
        // A rebuild on the log axes (a delay committed) keeps what they show.
        if (c.plot >= 0)
            type(pw->IntDelay, QStringLiteral("5"));
        const std::string shown = screenOf(*pw, *mw);
        const QString first = path("first.qmwIWS"), second = path("second.qmwIWS");
        save(first);
        load(first);
        EXPECT_EQ(screenOf(*pw, *mw), shown);
        save(second);
        const QByteArray a = fileBytes(first), b = fileBytes(second);
        EXPECT_TRUE(!a.isEmpty() && a == b) << a.size() << " bytes, then " << b.size();
        EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
            << ui->messages().join(QStringLiteral(" | ")).toStdString();
    }
}

namespace {

// The analysis window's side of the screen: the field texts and the estimate.
std::string fieldsOf(const PlotWindow &pw)
{
    return QStringList{pw.IntDelay->text(), pw.IntPoro->text(), pw.IntVis->text(), pw.IntCt->text(),
                       pw.IntDist->text(), pw.IntPerm->text()}
        .join(QStringLiteral(" | "))
        .toStdString();
}

} // namespace

// Typing changes what is in force at once and the plots only at a commit. A
// delay, distance, porosity or compressibility left holding no number (1e400
// typed key by key leaves the number of an earlier key in force, which the
// estimate takes, while the plots keep the delay of 6 they were drawn with),
// a scaling factor or shift left so, or a delay, scaling factor or shift
// typed without Return, is saved so that a fresh program shows the screen of
// the save: the plots, the fields, the estimate and the numbers in force. Saved again, the file is the same, and a
// Return in the field then does what it did in the session.
TEST_F(WorkspaceCommands, AFileSavedWithANumberNotYetDrawnLoadsAsItLooked)
{
    const struct
    {
        const char *name;
        std::function<VTextField *()> field;
        const char *text;
        bool commit;
        // What the typing left in force, and its number.
        std::function<double()> inForce;
        double expected;
        // Typed into the distance afterwards, so that the estimate is worked
        // out again with the number in force.
        const char *distanceAfter;
    } cases[] = {
        {"delay 1e400", [&] { return pw->IntDelay; }, "1e400", true, [] { return GlobalData_Data.InterDelay; },
         10000, nullptr},
        {"distance 1e400", [&] { return pw->IntDist; }, "1e400", true,
         [] { return GlobalData_Data.InterDistance; }, 10000, nullptr},
        {"delay typed without Return", [&] { return pw->IntDelay; }, "9", false,
         [] { return GlobalData_Data.InterDelay; }, 9, nullptr},
        {"scaling factor typed without Return", [&] { return mw->ScalinFactor; }, "2", false,
         [] { return GlobalData_Data.ScalFactor(0); }, 2, nullptr},
        {"reverse shift typed without Return", [&] { return mw->ShiftFactor1; }, "3", false,
         [] { return GlobalData_Data.ShifFactor(1); }, 3, nullptr},
        // Typed key by key, 1e400 leaves the 1e40 of the fourth key in force.
        {"scaling factor 1e400", [&] { return mw->ScalinFactor; }, "1e400", true,
         [] { return GlobalData_Data.ScalFactor(0); }, 1e40, nullptr},
        {"reverse shift 1e400", [&] { return mw->ShiftFactor1; }, "1e400", true,
         [] { return GlobalData_Data.ShifFactor(1); }, 1e40, nullptr},
        {"porosity 1e400, then the distance", [&] { return pw->IntPoro; }, "1e400", true, nullptr, 0, "2000"},
        {"compressibility 1e400", [&] { return pw->IntCt; }, "1e400", true, nullptr, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        importBoth();
        formGroup();
        if (HasFatalFailure())
            return;
        type(pw->IntPoro, QStringLiteral("0.12"));
        type(pw->IntVis, QStringLiteral("1.5"));
        type(pw->IntCt, QStringLiteral("10"));
        type(pw->IntDist, QStringLiteral("1000"));
        type(pw->IntDelay, QStringLiteral("6"));
        // The overlaid series of both plots as drawn with these numbers.
        std::vector<std::vector<double>> drawn;
        for (std::int64_t g = 0; g < 2; ++g) {
            ASSERT_EQ(pw->DUT->Graph(g)->TraceCount(), 2);
            const auto t = pw->DUT->Graph(g)->Trace(1);
            drawn.emplace_back(t->x.begin(), t->x.end());
            drawn.emplace_back(t->y.begin(), t->y.end());
        }
        VTextField *field = c.field();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.text));
        if (c.commit)
            QTest::keyClick(field, Qt::Key_Return);
        if (c.distanceAfter)
            type(pw->IntDist, QString::fromLatin1(c.distanceAfter));
        mw->group(0).pAutoFitX->press();
        // What the case is about: the plots show what was drawn before,
        // something else is in force.
        for (std::int64_t g = 0; g < 2; ++g) {
            ASSERT_EQ(pw->DUT->Graph(g)->TraceCount(), 2);
            const auto t = pw->DUT->Graph(g)->Trace(1);
            EXPECT_EQ(std::vector<double>(t->x.begin(), t->x.end()), drawn[2 * g]) << g;
            EXPECT_EQ(std::vector<double>(t->y.begin(), t->y.end()), drawn[2 * g + 1]) << g;
        }
        if (c.inForce) {
            EXPECT_EQ(c.inForce(), c.expected);
        }
        const std::string screen = screenOf(*pw, *mw);
        const std::string fields = fieldsOf(*pw);
        const QString typed = field->text();
        const double delay = GlobalData_Data.InterDelay, distance = GlobalData_Data.InterDistance;
        const QString file = path("in force.qmwIWS");
        save(file);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        const std::string committed = screenOf(*pw, *mw) + fieldsOf(*pw);

        restart();
        load(file);
        EXPECT_EQ(screenOf(*pw, *mw), screen);
        EXPECT_EQ(fieldsOf(*pw), fields);
        EXPECT_EQ(c.field()->text(), typed);
        EXPECT_EQ(GlobalData_Data.InterDelay, delay);
        EXPECT_EQ(GlobalData_Data.InterDistance, distance);
        if (c.inForce) {
            EXPECT_EQ(c.inForce(), c.expected);
        }
        const QString again = path("in force again.qmwIWS");
        save(again);
        EXPECT_TRUE(fileBytes(again) == fileBytes(file));
        c.field()->setFocus();
        QTest::keyClick(c.field(), Qt::Key_Return);
        EXPECT_EQ(screenOf(*pw, *mw) + fieldsOf(*pw), committed);
        EXPECT_EQ(ui->messages().count(QStringLiteral("VX Interference Workspace Saved")), ui->messages().size())
            << ui->messages().join(QStringLiteral(" | ")).toStdString();
        ui->clearRecords();
    }
}

// A file of the earlier version: 1e400 typed into the delay key by key held
// the pair's delay at the end of the 64-bit range, and a typed year and a
// distance likewise. Loaded, those are no numbers: the delay in force is what
// a typed no-number leaves (here the 0 of the cleared analysis, the pair
// having none kept), no field or axis shows them, neither after Reset X nor
// after the pair is chosen again, and a save does not write them back. A
// pair delay below 0, which the delay field refuses, is no number either: the
// pair shows 0 without a word; a distance below 0, which the field takes, stays.
TEST_F(WorkspaceCommands, CountsNoFieldCouldHoldAreNoNumbersAtTheLoad)
{
    importBoth();
    formGroup();
    if (HasFatalFailure())
        return;
    type(pw->IntDelay, QStringLiteral("6"));
    type(pw->IntDist, QStringLiteral("1000"));
    const QString file = path("earlier.qmwIWS");
    save(file);
    auto read = decoded(fileBytes(file));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    WorkspaceState &s = read.state;
    s.DelayText = QStringLiteral("1e400");
    s.Delays = {0, kMax, -40, kMin};
    s.Distances = {0, 1000, 9223372036854775296, -40};
    s.Dates[2].Year = kMax; // the interfering well
    s.ValuesInForce.reset();
    const auto encoded = WorkspaceEncoder::encode(s);
    ASSERT_TRUE(encoded.ok());
    writeFile(file, QByteArray(encoded.bytes().data(), qsizetype(encoded.bytes().size())));

    restart();
    load(file);
    EXPECT_EQ(GlobalData_Data.InterDelay, 0);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("1e400"));
    EXPECT_EQ(pw->InterYear->text(), QStringLiteral("1900"));
    EXPECT_EQ(GlobalData_General.SelectedDelay(1, 0), 0);
    ui->clearRecords();
    mw->group(0).pAutoFitX->press();
    clickWell(0, 1);
    clickWell(1, 0); // the pair whose delay is below 0
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(QStringLiteral(" | ")).toStdString();
    clickWell(1, 1);
    EXPECT_EQ(pw->IntDist->text(), QStringLiteral("-40"));
    clickWell(0, 0);
    EXPECT_EQ(pw->IntDelay->text(), QStringLiteral("0"));
    EXPECT_EQ(pw->IntDist->text(), QStringLiteral("1000"));
    mw->group(0).pAutoFitX->press();
    for (std::int64_t g = 0; g < 2; ++g) {
        const auto G = pw->DUT->Graph(g);
        EXPECT_EQ(G->TraceCount(), 2) << g;
        EXPECT_LT(std::abs(G->MinX()), 1e7) << g;
        EXPECT_LT(std::abs(G->MaxX()), 1e7) << g;
    }
    const QString again = path("again.qmwIWS");
    save(again);
    const QByteArray bytes = fileBytes(again);
    for (const char *number : {"9223372036854775807", "-9223372036854775808", "9223372036854775296"})
        EXPECT_FALSE(bytes.contains(number)) << number;
    const auto back = decoded(bytes);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.state.Delays, std::vector<std::int64_t>({0, 0, 0, 0}));
    EXPECT_EQ(back.state.Distances, std::vector<std::int64_t>({0, 1000, 0, -40}));
}
