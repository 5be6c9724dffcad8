#include "corvinth/core/app/FileTypes1.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "corvinth/ui/app/Varnex.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/plots/MenuBar1.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/ui/Appearance.h"
#include "tests/support/DarkListPalette.h"
#include "platform/core/FailureGuard.h"
#include "platform/core/VArray.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include <functional>
#include <utility>
#include <vector>
#include <QFontMetrics>
#include <QWindow>
#include <QLabel>
#include <QMenu>

using namespace corvinth;

namespace {

class AppWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        GlobalData_Main.VX_Directory = QStringLiteral("/work/field");
    }
    void TearDown() override
    {
        Windows::closeAll();
        Interaction::install(nullptr);
        GlobalData::resetAll();
    }
    ScriptedInteraction *ui = nullptr;
};

TEST_F(AppWindowsTest, FileTypesAndMenus)
{
    FileTypes1::_Initialize();
    FileTypes1::_Initialize();
    const auto &all = FileTypes1::pAllFileTypes();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "image/png");
    EXPECT_EQ(all[1].name, "CSVFile");
    EXPECT_EQ(all[2].name, "WSFile");
    EXPECT_EQ(FileTypes1::qmwIWS().filter(), "WSFile (*.qmwIWS)");
    EXPECT_EQ(FileTypes1::ImagePng().filter(), "image/png (*.png)");
    EXPECT_EQ(FileTypes1::ImagePng().uniformTypeIdentifier, "public.png");

    MainWindow *mw = Windows::ref<MainWindow>();
    MenuBar1 *bar = mw->findChild<MenuBar1 *>();
    ASSERT_TRUE(bar);
    QStringList visible;
    for (QAction *a : bar->FileMenu->actions()) {
        EXPECT_TRUE(a->shortcut().isEmpty());
        if (a->isVisible())
            visible << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(QLatin1Char('&')));
    }
    EXPECT_EQ(visible, QStringList({"Load Workspace...", "-", "Save Workspace...", "Save Plots to File...", "-", "Exit"}));
    // "Info" has no drop-down: it opens the about page at once.
    EXPECT_EQ(bar->InfoMenu->menu(), nullptr);
    bar->InfoMenu->trigger();
    HelpWindow *help = Windows::existing<HelpWindow>();
    ASSERT_TRUE(help);
    help->activateFromCode();
    EXPECT_EQ(GlobalData_Main.HelpWindowIndex, 1);
    EXPECT_TRUE(help->HelpTextArea->toPlainText().startsWith("Varnex: Interference Tool, Version 2025.0\n"));
}

TEST_F(AppWindowsTest, HelpWindowAboutPage)
{
    GlobalData_Main.HelpWindowIndex = 1;
    HelpWindow *help = Windows::ref<HelpWindow>();
    EXPECT_EQ(help->windowTitle(), "    Varnex - Information");
    help->activateFromCode();
    help->HelpTextArea->setText(help->HelpTextArea->toPlainText() + "typed");
    help->activateFromCode(); // rebuilt, once
    const QStringList lines = help->HelpTextArea->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "Varnex: Interference Tool, Version 2025.0");
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "This is a Graphical tool that can be used to evaluate interference time between two wells.");
    EXPECT_EQ(lines[5], "Up to two sets of interference plots can be generated. All plots use the same two wells.");
    EXPECT_TRUE(lines[8].startsWith("Please contact "));
    EXPECT_TRUE(lines[8].endsWith(" for additional information"));
    // Only the address is the maker's own; the words around it are fixed.
    EXPECT_EQ(lines[8], "Please contact " + HelpWindow::SupportAddress + " for additional information");
    EXPECT_FALSE(HelpWindow::SupportAddress.contains(' '));

    // Another page index builds nothing.
    GlobalData_Main.HelpWindowIndex = 2;
    help->HelpTextArea->setText("kept");
    help->activateFromCode();
    EXPECT_EQ(help->HelpTextArea->toPlainText(), "kept");
}

TEST_F(AppWindowsTest, WaitWindowsAsDesigned)
{
    PleaseWait *a = Windows::ref<PleaseWait>();
    PleaseWait1 *b = Windows::ref<PleaseWait1>();
    PleaseWaitWell *c = Windows::ref<PleaseWaitWell>();
    for (WaitWindow *w : std::initializer_list<WaitWindow *>{a, b, c}) {
        EXPECT_EQ(w->designSize(), QSize(484, 102));
        EXPECT_TRUE(w->windowTitle().isEmpty());
    }
    EXPECT_EQ(a->LabelDec1->text(), "Please Wait.............");
    EXPECT_EQ(a->LabelDec2->text(), "Processing Well Dataset # ");
    EXPECT_EQ(a->SetNum->text(), "General");
    // The caption, as wide as it needs, ends where the number begins, on one
    // line inside the window.
    EXPECT_EQ(a->SetNum->x() - (a->LabelDec2->geometry().right() + 1), 7);
    EXPECT_GE(a->LabelDec2->x(), 0);
    EXPECT_LE(a->SetNum->geometry().right() + 1, 484);
    EXPECT_EQ(a->LabelDec2->y(), 53);
    EXPECT_EQ(a->SetNum->geometry(), QRect(a->SetNum->x(), 55, 78, 28));
    EXPECT_EQ(b->LabelDec1->text(), "Please Wait.............");
    EXPECT_EQ(c->LabelDec1->text(), "Loading.............");
    EXPECT_EQ(c->TextFWell->text(), "");
    EXPECT_EQ(c->TextFWell->geometry(), QRect(132, 37, 332, 26));
    {
        WaitWindow::Shown shown(c);
        EXPECT_TRUE(c->isVisible());
    }
    EXPECT_FALSE(c->isVisible());
}

// Captions show whole at their designed place and size, in the designed
// weight; a font that is too wide steps down in size only.
TEST_F(AppWindowsTest, CaptionsFitTheirDesignedPlaces)
{
    GlobalData_Main.HelpWindowIndex = 1;
    HelpWindow *help = Windows::ref<HelpWindow>();
    PleaseWaitWell *wait = Windows::ref<PleaseWaitWell>();
    struct Case
    {
        QWidget *control;
        QString text;
        QRect designed;
        int room; // the width the text may take
    } cases[] = {
        {help->Documentation, help->Documentation->text(), QRect(240, 560, 120, 30), 120 - 10},
        {wait->LabelDec1, wait->LabelDec1->text(), QRect(8, 37, 126, 26), wait->LabelDec1->contentsRect().width()},
    };
    for (const Case &c : cases) {
        const std::string name = c.control->objectName().toStdString();
        EXPECT_EQ(c.control->geometry(), c.designed) << name;
        EXPECT_TRUE(c.control->font().bold()) << name;
        EXPECT_LE(QFontMetrics(c.control->font()).horizontalAdvance(c.text), c.room) << name;
    }
    EXPECT_EQ(help->Documentation->text(), "Documentation");
    EXPECT_EQ(wait->LabelDec1->text(), "Loading.............");
}

// In a dark palette every caption, field and check box of every window can be
// read: text at 4.5:1 at least against what it stands on, box edges at 3:1
// against the window. A caption designed black stays black in the light.
TEST_F(AppWindowsTest, EveryWindowCanBeReadInTheDark)
{
    const DarkApplicationPalette dark;
    const QPalette &light = dark.light;
    ASSERT_TRUE(Appearance::isDark());
    GlobalData_Main.HelpWindowIndex = 1;
    const std::vector<std::pair<const char *, std::function<QWidget *()>>> windows{
        {"MainWindow", [] { return Windows::ref<MainWindow>(); }},
        {"PlotWindow", [] { return Windows::ref<PlotWindow>(); }},
        {"HelpWindow", [] { return Windows::ref<HelpWindow>(); }},
        {"PleaseWait", [] { return Windows::ref<PleaseWait>(); }},
        {"PleaseWait1", [] { return Windows::ref<PleaseWait1>(); }},
        {"PleaseWaitWell", [] { return Windows::ref<PleaseWaitWell>(); }},
        {"ChooseHistory", [] { return Windows::ref<ChooseHistory>(); }},
    };
    for (const auto &[name, open] : windows) {
        QWidget *w = open();
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(contrastFaults(w).isEmpty()) << name << ": " << contrastFaults(w).join(", ").toStdString();
    }
    // Back in the light a designed black caption is black again.
    QApplication::setPalette(light);
    EXPECT_EQ(Windows::ref<MainWindow>()->lTraceColor->palette().color(QPalette::WindowText), QColor(Qt::black));
}

// The wait windows have an empty title; the windowing system is given a
// blank one, so it does not put the program's name there instead.
TEST_F(AppWindowsTest, WaitWindowsShowNoTitle)
{
    for (WaitWindow *w : std::initializer_list<WaitWindow *>{Windows::ref<PleaseWait>(), Windows::ref<PleaseWait1>(),
                                                             Windows::ref<PleaseWaitWell>()}) {
        WaitWindow::Shown shown(w);
        ASSERT_TRUE(w->windowHandle());
        EXPECT_TRUE(w->windowTitle().isEmpty());
        EXPECT_TRUE(w->windowHandle()->title().trimmed().isEmpty()) << w->windowHandle()->title().toStdString();
        EXPECT_FALSE(w->windowHandle()->title().isEmpty());
    }
}

TEST_F(AppWindowsTest, UnhandledFailures)
{
    Varnex varnex;
    const VFailure failure = VFailure::outOfBounds(5, 4);

    // No well loaded: silent, the wait windows are hidden all the same.
    Windows::ref<PleaseWaitWell>()->show();
    EXPECT_TRUE(varnex.Event_UnhandledException(&failure));
    EXPECT_TRUE(ui->messages().isEmpty());
    EXPECT_FALSE(Windows::ref<PleaseWaitWell>()->isVisible());

    // Wells loaded: the wait windows go first, then the message with the kind and the place.
    GlobalData_Data.WellName(0) = "2";
    Windows::ref<PleaseWait>()->show();
    Windows::ref<PleaseWaitWell>()->show();
    Windows::ref<PleaseWait1>()->show();
    EXPECT_TRUE(FailureGuard::run([] {}));
    EXPECT_FALSE(FailureGuard::run([] {
        VArray<int> a(4);
        a(5) = 1;
    }));
    ASSERT_EQ(ui->messages().size(), 1);
    // The kind, what failed, then the calls that led there, one a line.
    const QString shown = ui->messages().first();
    EXPECT_TRUE(shown.startsWith("Unhandled Error - OutOfBoundsException\n\nindex 5 out of bounds 0..4\n")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(" Check your data."));
    EXPECT_GT(shown.count(QLatin1Char('\n')), 4) << shown.toStdString();
    EXPECT_FALSE(Windows::ref<PleaseWait>()->isVisible());
    EXPECT_FALSE(Windows::ref<PleaseWaitWell>()->isVisible());
    EXPECT_TRUE(Windows::ref<PleaseWait1>()->isVisible()); // not touched

    EXPECT_TRUE(varnex.Event_UnhandledException(nullptr));
    EXPECT_TRUE(ui->messages().last().startsWith("Unhandled Error - Exception\n\n"));
}

} // namespace
