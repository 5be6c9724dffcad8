/*
 * Drives the program's start-up and its failure handling. Each test runs a Varnex object's
 * Event_Open under FailureGuard inside a fresh temporary working folder. The tests check the order
 * in which windows first appear, the global state left afterwards, how windows answer a
 * window-manager close, and that a failure in a handler or during start-up is reported once while
 * the program goes on. WindowTrace watches Show and Hide events of every VWindow through an
 * application event filter and notes NoSIM at each show. The fixture restores the previous folder,
 * the interaction and the globals in TearDown.
 */
#include "platform/core/FailureGuard.h"
#include "platform/core/VFailure.h"
#include "plotlib/ui/Figure.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/Handlers.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/WindowCapture.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/WrongFormat.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/Varnex.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"
#include "tests/support/WindowManagerClose.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace sandrill;

namespace {
// Records every show and hide of a program window, with NoSIM at that moment.
class WindowTrace : public QObject
{
public:
    // Every show and hide in arrival order, as "show Name" or "hide Name"; it is printed when the
    // creation order differs.
    QStringList events;
    // NoSIM at each show, index-aligned with shownClasses because both are appended in the same
    // branch.
    QList<std::int64_t> noSimAtShow;
    QStringList shownClasses;

    // Filtering on qApp sees the events of every object; the destructor removes the filter so the
    // trace stops when it goes out of scope.
    WindowTrace() { qApp->installEventFilter(this); }
    ~WindowTrace() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // qobject_cast limits the trace to program windows, so Show and Hide events of child
        // widgets are ignored.
        if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && qobject_cast<VWindow *>(o)) {
            // The namespace prefix is stripped so names compare against bare class names such as
            // VXLogAnalysis.
            const QString name = QString::fromLatin1(o->metaObject()->className()).remove(QStringLiteral("sandrill::"));
            events << (e->type() == QEvent::Show ? "show " : "hide ") + name;
            if (e->type() == QEvent::Show) {
                shownClasses << name;
                noSimAtShow << GlobalData_LAS.NoSIM;
            }
        }
        // Returning false lets every event reach its receiver; the trace only observes.
        return false;
    }
};

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        // The previous folder is saved so TearDown can restore it; start-up is expected to adopt
        // the current folder as VX_Directory.
        previousFolder = QDir::currentPath();
        ASSERT_TRUE(folder.isValid());
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The current directory is moved back before the fixture is destroyed, and the temporary
        // folder is removed only then.
        QDir::setCurrent(previousFolder);
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    // Start-up runs inside FailureGuard::run; the failure test below expects a failure here to end
    // start-up with the program's failure message, not to escape the test.
    void start(Varnex &app)
    {
        FailureGuard::run([&] { app.Event_Open(); });
    }

    QTemporaryDir folder;
    QString previousFolder;
    ScriptedInteraction *ui = nullptr;
};
} // namespace

TEST_F(StartupTest, CreatesTheWindowsInOrderAndLeavesTheDocumentedState)
{
    Varnex app;
    WindowTrace trace;
    start(app);

    // Creation order (each window shows as it is created): the log plot window
    // creates the import window, whose open event creates the main window.
    const QStringList expectedFirstShows{"VXRFT_MDT",     "PressureInputWindow", "ImportWindow",
                                         "LogPlotWindow", "LASImportWindow",     "VXLogAnalysis",
                                         "PreJRWPlotWindow", "JRWPlotWindow"};
    // Later shows of a class already seen are dropped, so only the order of first appearance is
    // compared.
    QStringList firstShows;
    for (const QString &c : trace.shownClasses)
        if (!firstShows.contains(c))
            firstShows << c;
    EXPECT_EQ(firstShows, expectedFirstShows) << trace.events.join(", ").toStdString();

    // The analysis plot windows came into being with NoSIM at 100.
    for (int i = 0; i < trace.shownClasses.size(); ++i)
        if (trace.shownClasses[i].endsWith("JRWPlotWindow")) {
            // The suffix matches both PreJRWPlotWindow and JRWPlotWindow; every show of either
            // must see NoSIM at 100, while after start-up it is back at 0.
            EXPECT_EQ(trace.noSimAtShow[i], 100);
        }

    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
    EXPECT_EQ(QFileInfo(GlobalData_Main.VX_Directory).canonicalFilePath(),
              QFileInfo(folder.path()).canonicalFilePath());
    ASSERT_TRUE(Global_dBase.VarnexHBQdb);
    EXPECT_FALSE(Global_dBase.VarnexHBQdb->isConnected());
    // Start-up names the database file in the working folder without connecting to it; the
    // empty-folder check below shows the file is not created either.
    EXPECT_EQ(QFileInfo(Global_dBase.VarnexHBQdb->path()).fileName(), "KVZ Tools Database.KVZdb");
    EXPECT_EQ(QFileInfo(QFileInfo(Global_dBase.VarnexHBQdb->path()).path()).canonicalFilePath(),
              QFileInfo(folder.path()).canonicalFilePath());
    EXPECT_TRUE(Global_dBase.KVZHBQdb.isEmpty());
    // Start-up must write nothing into the working folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();

    // Hidden windows, the closed log plot window, the main window in front.
    EXPECT_FALSE(Windows::ref<VXRFT_MDT>()->isVisible());
    EXPECT_FALSE(Windows::existing<PressureInputWindow>()->isVisible());
    EXPECT_FALSE(Windows::existing<ImportWindow>()->isVisible());
    EXPECT_FALSE(Windows::existing<LASImportWindow>()->isVisible());
    EXPECT_FALSE(Windows::existing<PreJRWPlotWindow>()->isVisible());
    EXPECT_FALSE(Windows::existing<JRWPlotWindow>()->isVisible());
    // The log plot window closed itself during start-up and is no longer registered.
    EXPECT_FALSE(Windows::exists<LogPlotWindow>());
    ASSERT_TRUE(Windows::exists<VXLogAnalysis>());
    EXPECT_TRUE(Windows::existing<VXLogAnalysis>()->isVisible());
    EXPECT_FALSE(Windows::exists<PleaseWait>());
}

// With no depth column assigned, each new log plot window closes itself. Once a depth column is
// set in the globals and in the import window's depth field, a new instance stays open and
// visible, and later refs return that same instance.
TEST_F(StartupTest, LogPlotWindowIsCreatedAnewOnItsNextReference)
{
    Varnex app;
    start(app);
    // Delivering deferred deletes disposes of the instance closed at start-up, so the next ref has
    // to build a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Still no depth curve: the new instance closes itself again.
    LogPlotWindow *again = Windows::ref<LogPlotWindow>();
    EXPECT_TRUE(again->isClosed());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With a depth column assigned it stays.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = 1;
    Windows::ref<LASImportWindow>()->TextDepth->setText("1");
    LogPlotWindow *stays = Windows::ref<LogPlotWindow>();
    EXPECT_FALSE(stays->isClosed());
    EXPECT_TRUE(stays->isVisible());
    EXPECT_EQ(stays->windowTitle(), "  Log Plots");
    EXPECT_EQ(Windows::ref<LogPlotWindow>(), stays);
}

TEST_F(StartupTest, CloseRequestOfTheWindowManagerLeavesWindowsWithoutACloseBoxAsTheyAre)
{
    Varnex app;
    start(app);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A depth column is assigned so the log plot window stays open and can be checked like the
    // other windows.
    GlobalData_LAS.LASData(LASSlot::DepthColumn) = 1;
    Windows::ref<LASImportWindow>()->TextDepth->setText("1");

    // ref fetches or creates each window; existing is compared afterwards to prove the same object
    // survived the refused close.
    const struct
    {
        const char *name;
        std::function<VWindow *()> ref;
        std::function<VWindow *()> existing;
    } boxless[] = {
        {"LASImportWindow", [] { return Windows::ref<LASImportWindow>(); },
         [] { return Windows::existing<LASImportWindow>(); }},
        {"LogPlotWindow", [] { return Windows::ref<LogPlotWindow>(); }, [] { return Windows::existing<LogPlotWindow>(); }},
        {"PreJRWPlotWindow", [] { return Windows::ref<PreJRWPlotWindow>(); },
         [] { return Windows::existing<PreJRWPlotWindow>(); }},
        {"JRWPlotWindow", [] { return Windows::ref<JRWPlotWindow>(); }, [] { return Windows::existing<JRWPlotWindow>(); }},
        {"PleaseWait", [] { return Windows::ref<PleaseWait>(); }, [] { return Windows::existing<PleaseWait>(); }},
        {"WrongFormat", [] { return Windows::ref<WrongFormat>(); }, [] { return Windows::existing<WrongFormat>(); }},
        {"ImportWindow", [] { return Windows::ref<ImportWindow>(); }, [] { return Windows::existing<ImportWindow>(); }},
        {"PressureInputWindow", [] { return Windows::ref<PressureInputWindow>(); },
         [] { return Windows::existing<PressureInputWindow>(); }},
    };
    for (const auto &kind : boxless) {
        SCOPED_TRACE(kind.name);
        VWindow *w = kind.ref();
        w->show();
        const QString title = w->windowTitle();
        EXPECT_FALSE(w->hasCloseBox());
        EXPECT_FALSE(windowManagerClose(w));
        // Deferred deletes are delivered, so a window that had scheduled its own deletion would be
        // gone before existing() is compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(kind.existing(), w);
        EXPECT_FALSE(w->isClosed());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), title);
    }
    // The log import keeps its log and its curve assignments.
    EXPECT_EQ(Windows::existing<LASImportWindow>()->TextDepth->text(), "1");

    // Windows with a close box run their close steps.
    VXRFT_MDT *pressure = Windows::ref<VXRFT_MDT>();
    pressure->show();
    // With a close box the request is accepted and the window is marked closed, while the main
    // window stays visible.
    EXPECT_TRUE(windowManagerClose(pressure));
    EXPECT_TRUE(pressure->isClosed());
    EXPECT_TRUE(Windows::existing<VXLogAnalysis>()->isVisible());
    HelpWindow *help = Windows::ref<HelpWindow>();
    EXPECT_TRUE(windowManagerClose(help));
    EXPECT_TRUE(help->isClosed());
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(" | ").toStdString();
}

// The text field's handler reads an out-of-range slot while the button handler is still running.
// The failure must unwind both: the notice is hidden but keeps its message, both flags get their
// old values back, one failure message is shown, and the next action still runs.
TEST_F(StartupTest, FailureInAHandlerHidesTheWaitWindowShowsTheMessageOnceAndTheProgramGoesOn)
{
    Varnex app;
    // Both flags start at 0, so their values after the failure show the FlagGuards restored them.
    GlobalData_LAS.NoSIM = 0;
    GlobalData_RFT.Wait_to_Plot = 0;

    VPushButton button;
    VTextField field;
    int secondRuns = 0;
    Handlers::on(&field, &VTextField::TextChange, &button, [&] {
        (void)GlobalData_LAS.LASData(LASSlot::UpperBound + 900); // out of range
    });
    Handlers::on(&button, &VPushButton::Action, &button, [&] {
        FlagGuard noSim(GlobalData_LAS.NoSIM, -11);
        FlagGuard wait(GlobalData_RFT.Wait_to_Plot, 1);
        PleaseWait::Shown notice(QStringLiteral("Loading LAS Data....."));
        EXPECT_TRUE(Windows::existing<PleaseWait>()->isVisible());
        // setText fires TextChange, so the failing handler runs inside this one and the increment
        // below is never reached.
        field.setText("fails in its own handler");
        ++secondRuns; // not reached
    });

    button.press();
    ASSERT_TRUE(Windows::exists<PleaseWait>());
    EXPECT_FALSE(Windows::existing<PleaseWait>()->isVisible());
    // Exactly one message: the nested failure is reported once, not once for each handler level it
    // passes through.
    EXPECT_EQ(ui->messages(), QStringList{Varnex::FailureMessage});
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
    EXPECT_EQ(GlobalData_RFT.Wait_to_Plot, 0);
    EXPECT_EQ(Windows::existing<PleaseWait>()->LabelDec1->text(), "Loading LAS Data.....");

    // The program goes on: the next action runs normally.
    int runs = 0;
    VPushButton other;
    Handlers::on(&other, &VPushButton::Action, &other, [&] { ++runs; });
    other.press();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ui->messages().size(), 1);

    // No failure object: nothing shown, not handled.
    EXPECT_FALSE(app.Event_UnhandledException(nullptr));
    EXPECT_EQ(ui->messages().size(), 1);
}

// A VFailure thrown from a plot figure's mouse handler reaches the same program handler: one
// failure message, and the wait notice is hidden.
TEST_F(StartupTest, FailureInAFigureHandlerReachesTheProgramsHandler)
{
    Varnex app;
    // Shown beforehand, so its hiding can be attributed to the failure handling.
    Windows::ref<PleaseWait>()->show();
    Figure figure;
    figure.resize(200, 100);
    int calls = 0;
    figure.Events.MouseDownFigure = [&](Figure &, std::int64_t, std::int64_t) {
        ++calls;
        throw VFailure(VFailure::Kind::Other, "figure handler failed");
    };
    figure.show();
    QTest::mousePress(&figure, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(&figure, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ui->messages(), QStringList{Varnex::FailureMessage});
    EXPECT_FALSE(Windows::existing<PleaseWait>()->isVisible());
}

TEST_F(StartupTest, FailureDuringStartUpEndsItAtThatStep)
{
    Varnex app;
    // A settings vector too short for the log plot window's check makes its
    // open event fail (an index out of range) during step 7.
    GlobalData_LAS.LASData.redim(5);
    start(app);
    EXPECT_EQ(ui->messages(), QStringList{Varnex::FailureMessage});
    EXPECT_FALSE(Windows::exists<PreJRWPlotWindow>()); // later steps skipped
    // NoSIM is 100 while start-up creates the analysis plot windows; it must be back at 0 even
    // when a failure ends start-up early.
    EXPECT_EQ(GlobalData_LAS.NoSIM, 0);
}

// Each Save Image button is checked twice. Given a file that cannot be replaced, it reports the
// same reason savePng gives for that path and leaves the file's bytes as they were. Given a disk
// that fills while the picture is written, it reports no space left and keeps the earlier file
// whole.
TEST_F(StartupTest, CaptureScreenThatCannotWriteItsFileSaysSoAndKeepsTheEarlierFile)
{
    Varnex app;
    start(app);
    const QString old = unreplaceableFile(folder.path(), "earlier", ".png");
    const QString kept = QDir(folder.path()).filePath(QStringLiteral("kept.png"));
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    struct Case
    {
        const char *window;
        std::function<VPushButton *()> button;
    };
    const Case cases[] = {
        {"main", [] { return Windows::ref<VXLogAnalysis>()->ButtonSaveImage; }},
        {"log data", [] { return Windows::ref<LASImportWindow>()->ButtonSaveImage; }},
        {"pre-analysis", [] { return Windows::ref<PreJRWPlotWindow>()->ButtonSaveImage; }},
        {"results", [] { return Windows::ref<JRWPlotWindow>()->ButtonSaveImage; }},
        {"pressure", [] { return Windows::ref<VXRFT_MDT>()->ButtonSaveImage; }},
        {"pressure input", [] { return Windows::ref<PressureInputWindow>()->ButtonSaveImage; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        // Records are cleared on every pass, so each expectation sees only the messages of the
        // current press.
        ui->clearRecords();
        ui->queueSaveFile(old);
        c.button()->press();
        QString reason;
        // Calling savePng directly on the same path yields the reason text that the button's
        // message must repeat word for word.
        EXPECT_FALSE(WindowCapture::savePng(QImage(2, 2, QImage::Format_ARGB32), old, &reason));
        EXPECT_EQ(ui->messages(), QStringList{"The file could not be saved: " + reason});
        // Only this message: the program's failure message would follow a failure.
        EXPECT_EQ(fileBytes(old), "earlier");

        // A disk that fills as the picture is written is told as full.
        ui->clearRecords();
        ui->queueSaveFile(kept);
        {
            // The filling disk lasts only for this one press.
            FillingDisk disk(10);
            c.button()->press();
        }
        EXPECT_EQ(ui->messages(), QStringList{"The file could not be saved: No space left on device"});
        EXPECT_EQ(fileBytes(kept), "kept");
    }
}
