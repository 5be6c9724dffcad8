/*
 * Tests the small helper windows of the log-analysis program: the PleaseWait notice with its
 * scoped Shown guard, the WrongFormat sample window, the capture file name and extra height each
 * window declares, and that every window can be read under a dark palette. Before each test the
 * fixture resets the global data and installs a scripted interaction, which records message boxes
 * so the tests can read them. After each test it closes all windows, delivers deferred deletes,
 * uninstalls the interaction and resets the globals again. Windows are fetched with Windows::ref,
 * and the tests expect it to return the same instance on each call.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VListBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/app/WrongFormat.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/JRWPlotWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"
#include "sandrill/ui/plots/PreJRWPlotWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"
#include "sandrill/ui/app/HelpWindow.h"
#include "sandrill/ui/models/ChooseWells.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "platform/ui/Appearance.h"
#include "tests/support/DarkListPalette.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QWindow>

#include <map>

#include <functional>
#include <memory>

using namespace sandrill;

namespace {
class SmallWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
    }
    void TearDown() override
    {
        Windows::closeAll();
        // Delivering pending DeferredDelete events destroys windows that closing scheduled for
        // deletion, before the interaction is uninstalled and the globals are reset, so no window
        // outlives its test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    // The scripted interaction installed in SetUp; tests read its recorded messages through this
    // pointer.
    ScriptedInteraction *ui = nullptr;
};

// Collects every cell of one row, left to right, so a whole row can be compared with a QStringList
// in one expectation; a list with no columns gives an empty list.
QStringList rowTexts(VListBox *list, int row)
{
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells << list->cell(row, c);
    return cells;
}
} // namespace

// A Shown with a message sets the label and shows the notice only for its scope. A Shown without a
// message keeps the label at the last message set, here the saving text rather than the designed
// default.
TEST_F(SmallWindowsTest, PleaseWaitKeepsTheLastMessage)
{
    PleaseWait *w = Windows::ref<PleaseWait>();
    EXPECT_TRUE(w->isVisible()); // designed visible
    EXPECT_EQ(w->LabelDec1->text(), "Please Wait.............");
    EXPECT_EQ(w->size(), QSize(484, 102));
    // Hidden first, so the visibility checks below reflect only what each Shown guard does.
    w->hide();
    {
        PleaseWait::Shown notice("Saving Log Data.....");
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_FALSE(w->isVisible());
    {
        PleaseWait::Shown notice; // a caller without a message
        EXPECT_EQ(w->LabelDec1->text(), "Saving Log Data.....");
    }
    EXPECT_FALSE(w->isVisible());
}

// Inside the Shown scope no event loop runs, yet the notice must already be exposed and its label
// painted, and a paint pending on another window must be delivered as well.
TEST_F(SmallWindowsTest, PleaseWaitIsOnScreenAndPaintedBeforeTheWorkStarts)
{
    // What waits to be drawn elsewhere (a window uncovered by a closed dialog) is drawn too.
    QWidget other;
    other.resize(200, 100);
    other.show();
    // An application-wide filter that counts paint events per receiving object; it returns false,
    // so it never consumes an event and painting goes on normally.
    struct PaintCounter : QObject
    {
        std::map<QObject *, int> paints;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints[o];
            return false;
        }
    } counter;
    PleaseWait *w = Windows::ref<PleaseWait>();
    w->hide();
    // Gives the other window a pending paint that showing the notice is expected to deliver.
    other.update();
    // Installed last, so counting starts just before the notice is shown.
    qApp->installEventFilter(&counter);
    {
        PleaseWait::Shown notice("Loading .....");
        // The long work would start here, with no event loop running.
        ASSERT_TRUE(w->windowHandle());
        EXPECT_TRUE(w->windowHandle()->isExposed());
        // The label is a child of the notice, so a paint on it shows the text itself was drawn,
        // not only the frame.
        EXPECT_GE(counter.paints[w->LabelDec1], 1);
        EXPECT_GE(counter.paints[&other], 1);
    }
    qApp->removeEventFilter(&counter);
    EXPECT_FALSE(w->isVisible());
}

// Opening WrongFormat hides the import window and any wait notice and shows a fixed twelve-row,
// six-column sample with no heading. Return hides it without closing it and brings the main window
// back.
TEST_F(SmallWindowsTest, WrongFormatShowsTheSampleOnceAndLeadsBackToTheMainWindow)
{
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    // The main window is hidden first, so the later check shows that Return is what makes it
    // visible again.
    Windows::ref<VXLogAnalysis>()->hide();
    import->show();
    Windows::ref<PleaseWait>()->show();

    WrongFormat *w = Windows::ref<WrongFormat>();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(import->isVisible());
    EXPECT_FALSE(Windows::existing<PleaseWait>()->isVisible());
    ASSERT_EQ(w->Listbox_Excel->rowCount(), 12);
    EXPECT_EQ(w->Listbox_Excel->columnCount(), 6);
    EXPECT_FALSE(w->Listbox_Excel->hasHeading());
    EXPECT_EQ(rowTexts(w->Listbox_Excel, 0), (QStringList{"LogData", "", "", "", "", ""}));
    EXPECT_EQ(rowTexts(w->Listbox_Excel, 3), (QStringList{"F", "MV", "API", "DEC", "G/CC", "...."}));
    EXPECT_EQ(rowTexts(w->Listbox_Excel, 5), (QStringList{"2200.5", "-40", "48", "0.344", "2.162", "...."}));
    EXPECT_EQ(rowTexts(w->Listbox_Excel, 11), (QStringList{"....", "", "", "", "", ""}));

    w->ReturnButton->press();
    EXPECT_FALSE(w->isVisible());
    // Hidden but not closed, so the second reference below can get this same instance back.
    EXPECT_FALSE(w->isClosed());
    EXPECT_TRUE(Windows::existing<VXLogAnalysis>()->isVisible());

    // A second wrong sheet: the same window, the same twelve rows, and the
    // import window stays open.
    import->show();
    WrongFormat *again = Windows::ref<WrongFormat>();
    again->show();
    EXPECT_EQ(again, w);
    EXPECT_EQ(w->Listbox_Excel->rowCount(), 12);
    EXPECT_TRUE(import->isVisible());
    // No message box was recorded anywhere in the sequence.
    EXPECT_TRUE(ui->messages().isEmpty());
}

// The name each window's "Capture Screen" offers, and the toolbar margin of the main window.
TEST_F(SmallWindowsTest, EachWindowDeclaresItsCaptureNameAndExtraHeight)
{
    // Each case builds its own window with make_unique rather than through Windows::ref, so every
    // instance is destroyed at the end of its own loop pass.
    const struct {
        std::function<std::unique_ptr<VWindow>()> make;
        const char *name;
        int extra;
    } cases[] = {
        {[] { return std::make_unique<VXLogAnalysis>(); }, "VX LogAnalysis WindowCapture.png", 50},
        {[] { return std::make_unique<LASImportWindow>(); }, "VX Log Data WindowCapture.png", 0},
        {[] { return std::make_unique<LogPlotWindow>(); }, "VX LogPlot WindowCapture.png", 0},
        {[] { return std::make_unique<PreJRWPlotWindow>(); }, "VX preJRW Plot WindowCapture.png", 0},
        {[] { return std::make_unique<JRWPlotWindow>(); }, "VX JRWPlot WindowCapture.png", 0},
        {[] { return std::make_unique<VXRFT_MDT>(); }, "VX P-Grad WindowCapture.png", 0},
        {[] { return std::make_unique<PressureInputWindow>(); }, "VX HBQ WindowCapture.png", 0},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<VWindow> w = c.make();
        EXPECT_EQ(w->captureFileName(), QString::fromLatin1(c.name));
        // All cases share one loop, so the streamed name tells which case failed.
        EXPECT_EQ(w->captureExtraHeight(), c.extra) << c.name;
    }
}

// In a dark palette every caption, field and check box of every window can be
// read (the measure the other program's windows are held to).
TEST_F(SmallWindowsTest, EveryWindowCanBeReadInTheDark)
{
    // Held for the whole test. The assertion confirms Appearance reports dark before any window is
    // checked, so a failure below is about contrast and not about a palette that did not apply.
    const DarkApplicationPalette dark;
    ASSERT_TRUE(Appearance::isDark());
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> windows{
        {"VXLogAnalysis", [] { return Windows::ref<VXLogAnalysis>(); }},
        {"LASImportWindow", [] { return Windows::ref<LASImportWindow>(); }},
        {"LogPlotWindow", [] { return Windows::ref<LogPlotWindow>(); }},
        {"JRWPlotWindow", [] { return Windows::ref<JRWPlotWindow>(); }},
        {"PreJRWPlotWindow", [] { return Windows::ref<PreJRWPlotWindow>(); }},
        {"VXRFT_MDT", [] { return Windows::ref<VXRFT_MDT>(); }},
        {"ImportWindow", [] { return Windows::ref<ImportWindow>(); }},
        {"PressureInputWindow", [] { return Windows::ref<PressureInputWindow>(); }},
        {"HelpWindow", [] { return Windows::ref<HelpWindow>(); }},
        {"PleaseWait", [] { return Windows::ref<PleaseWait>(); }},
        {"WrongFormat", [] { return Windows::ref<WrongFormat>(); }},
        {"ChooseWells", [] { return Windows::ref<ChooseWells>(); }},
    };
    for (const auto &[name, open] : windows) {
        QWidget *w = open();
        w->show();
        // Processing events lets the newly shown window lay out and polish itself before its
        // contrast is checked.
        QApplication::processEvents();
        const QStringList faults = contrastFaults(w);
        // Any faults are joined into the failure text together with the window name.
        EXPECT_TRUE(faults.isEmpty()) << name << ": " << faults.join(", ").toStdString();
    }
}
