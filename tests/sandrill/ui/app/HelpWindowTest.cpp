/*
 * Tests HelpWindow, which builds one of four information pages into its text area from
 * GlobalData_Main.HelpWindowIndex whenever it is activated. Its Documentation button opens the
 * manual below the working folder through the installed Interaction. Each test starts with closed
 * windows, reset globals and a fresh ScriptedInteraction, which records opened documents and
 * messages instead of showing them. Teardown removes both the interaction and any failure handler.
 * Pages are compared character for character, including the lines that hold only a space.
 */
#include "platform/core/FailureGuard.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextArea.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/ui/app/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sandrill;

namespace {

// Fixture that gives each test a fresh window and a scripted interaction whose queued answers and
// records belong to that test alone.
class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With every window closed, the next Windows::ref builds a new HelpWindow, which is what
        // makes an empty text area show that nothing was built.
        Windows::closeAll();
        GlobalData::resetAll();
        // Tests queue launcher answers on this object and read back the documents and messages it
        // recorded.
        ui = ScriptedInteraction::installNew();
    }
    void TearDown() override
    {
        Windows::closeAll();
        GlobalData::resetAll();
        Interaction::install(nullptr);
        // A test's handler may capture a local counter by reference, so it must not outlive that
        // test.
        FailureGuard::clearHandler();
    }

    // Shows the window with the given page, as the callers do.
    HelpWindow *showPage(double index)
    {
        // The page is built from this index when the window is activated, so the index has to be
        // set before activateFromCode.
        GlobalData_Main.HelpWindowIndex = index;
        HelpWindow *w = Windows::ref<HelpWindow>();
        w->show();
        w->activateFromCode();
        return w;
    }

    ScriptedInteraction *ui = nullptr;
};

// The about page up to its contact line. The version in its first line comes from
// GlobalData_Main.aVersionNumber, as AboutPageFollowsTheVersionText checks.
const QString kPage1 = QStringLiteral(
    "Varnex: Jorwick Tool, Version 2025.0\n"
    " \n"
    "\n"
    "This is a 'quick and dirty' log analysis tool that can be used to evaluate up to six intervals.\n"
    " \n"
    "A number of analysis models can be used. It should be noted that sonic-based and density-based TOC is "
    "included in the analysis results but the values are purely qualitative.\n"
    " \n"
    "Refer to the 'Info' buttons for more information.\n"
    " \n"
    "\n");

const QString kPage2 = QStringLiteral(
    "Shale Models\n"
    " \n"
    "\n"
    "Four shale models are available as well as the option to choose the minimum shale volume calculated for all "
    "models.\n"
    "      -The 'Gamma Ray' model is a straight-line relationship based on minimum and maximum GR parameters "
    "(Vsh = IGR).\n"
    "      -The 'Clavier' model is non-linear adjustment applied to the GR model "
    "(Vsh = 1.7 - (3.38 - (IGR + 0.7) ^ 2) ^ 0.5).\n"
    "      -The 'SP' model is a straight-line relationship based on minimum and maximum SP parameters "
    "(Vsh = ISP).\n"
    "      -The 'N-D Crossplot' model is based on the separation of the neutron and density logs "
    "(Vsh = (PHIN - PHID) / (PHINSH - PHIDSH)).\n"
    "      -The 'Minimum' option calculates Vsh for all models and uses the minimum value.\n"
    " \n");

const QString kPage3 = QStringLiteral(
    "Water Saturation Models\n"
    " \n"
    "\n"
    "Three water saturation models are available.\n"
    "      -The 'Archie' model is the classical Sw model and is only valid for clean sandstones or carbonates.\n"
    "      -The 'Simandoux' model is the most common shaley sand model.\n"
    "      -The 'Poupon' model is a shaley sand model (Poupon-Leveaux (Indonesia)) developed by field observation "
    "in Indonesia rather than by laboratory experimental measurements.\n"
    " \n");

const QString kPage4 = QStringLiteral(
    "Permeability Models\n"
    " \n"
    "\n"
    "Two permeability models are available: the Wyllie and Timur correlations\n"
    " \n"
    "A calibration factor is included to allow the permeability calculations to be calibrated to a known value.\n"
    "Note - for gas reservoirs, the base calibration factor should be set to '0.316'.\n"
    " \n");

// Pages 2, 3 and 4 are built in turn into the same window, and page 1 comes last so its
// replacement of page 4 can be checked.
TEST_F(HelpWindowTest, EachIndexBuildsItsPageExactly)
{
    HelpWindow *w = showPage(2);
    EXPECT_EQ(w->HelpTextArea->text(), kPage2);
    showPage(3);
    EXPECT_EQ(w->HelpTextArea->text(), kPage3);
    showPage(4);
    EXPECT_EQ(w->HelpTextArea->text(), kPage4);

    // The about page replaces whatever stood before and ends without a line end
    // after its contact line.
    showPage(1);
    // The assert below guards the mid call: the contact text is taken only after kPage1 is known
    // to be the prefix.
    const QString about = w->HelpTextArea->text();
    ASSERT_TRUE(about.startsWith(kPage1)) << about.toStdString();
    const QString contact = about.mid(kPage1.size());
    EXPECT_FALSE(contact.isEmpty());
    EXPECT_FALSE(contact.contains(QLatin1Char('\n')));
    EXPECT_TRUE(contact.contains(QLatin1Char('@')));
    // No text of an earlier page remains, so page 1 replaced the text instead of appending to it.
    EXPECT_FALSE(about.contains(QStringLiteral("Shale Models")));
}

TEST_F(HelpWindowTest, AboutPageFollowsTheVersionText)
{
    // Set before showing, because the page reads the version when it is built on activation.
    GlobalData_Main.aVersionNumber = QStringLiteral("2031.4");
    HelpWindow *w = showPage(1);
    EXPECT_TRUE(w->HelpTextArea->text().startsWith(QStringLiteral("Varnex: Jorwick Tool, Version 2031.4\n \n\n")));
}

TEST_F(HelpWindowTest, OtherIndicesBuildNothingAndSayNothing)
{
    // 0 and 5 lie outside the pages, 2.5 is not whole and -1 is negative; none of them names a
    // page.
    for (double index : {0.0, 5.0, 2.5, -1.0}) {
        SCOPED_TRACE(index);
        Windows::closeAll();
        HelpWindow *w = showPage(index);
        EXPECT_EQ(w->HelpTextArea->text(), QString());
    }
    // An open page stays when the index names no page.
    HelpWindow *w = showPage(3);
    // An index of 7 names no page, so the window keeps page 3 instead of clearing it, and no
    // message is raised.
    showPage(7);
    EXPECT_EQ(w->HelpTextArea->text(), kPage3);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(HelpWindowTest, ActivationReplacesTypedText)
{
    HelpWindow *w = showPage(4);
    // The text area is not read-only, so a user can type into it; the next activation rebuilds the
    // page from the index and discards that text.
    w->HelpTextArea->setText(QStringLiteral("notes of the engineer"));
    w->activateFromCode();
    EXPECT_EQ(w->HelpTextArea->text(), kPage4);
}

TEST_F(HelpWindowTest, WindowIsDesignedAndTextAreaFollowsTheFrame)
{
    HelpWindow *w = showPage(1);
    // The two leading spaces in the title are part of the expected text.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("    Varnex - Information"));
    EXPECT_EQ(w->size(), QSize(600, 624));
    EXPECT_EQ(w->HelpTextArea->geometry(), QRect(20, 29, 573, 500));
    EXPECT_EQ(w->Documentation->geometry(), QRect(240, 560, 120, 30));
    EXPECT_EQ(w->Documentation->text(), QStringLiteral("Documentation"));
    // The button cannot be reached by Tab; the text area stays editable, but Tab moves the focus
    // on instead of typing a tab.
    EXPECT_FALSE(w->Documentation->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(w->HelpTextArea->isReadOnly());
    EXPECT_TRUE(w->HelpTextArea->tabChangesFocus());

    // Growing by 200 wide and 76 high grows the text area by the same amounts (573 to 773, 500 to
    // 576), while the button keeps its design place.
    w->resize(800, 700);
    EXPECT_EQ(w->HelpTextArea->geometry(), QRect(20, 29, 773, 576));
    EXPECT_EQ(w->Documentation->geometry(), QRect(240, 560, 120, 30));
}

TEST_F(HelpWindowTest, DocumentationOpensTheManualBelowTheWorkingFolderOrSaysWhy)
{
    // Builds a working folder whose Documentation subfolder holds a small file that starts with a
    // PDF header, so the manual exists.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Documentation")));
    // documentsOpened reports the cleaned path, while messages show the path with native
    // separators.
    const QString manual = QDir::cleanPath(QDir(dir.path()).filePath(QStringLiteral("Documentation/Sandrill.pdf")));
    const QString shown = QDir::toNativeSeparators(manual);
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    // The folder is given with a trailing slash here and without one in
    // MissingManualIsReportedWithItsPath. Both forms must lead to the same
    // Documentation/Sandrill.pdf.
    GlobalData_Main.VX_Directory = dir.path() + QLatin1Char('/');
    HelpWindow *w = showPage(1);

    // Each case queues the launcher's answer. The manual is handed to the launcher every time, and
    // only NoProgram and Failed add a message naming it.
    const struct
    {
        Interaction::Launch launch;
        QString message; // empty: none
    } cases[] = {
        {Interaction::Launch::Opened, {}},
        {Interaction::Launch::NoProgram, "No program is set to open PDF files. The Sandrill manual is at " + shown},
        {Interaction::Launch::Failed, "The Sandrill manual could not be opened: " + shown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Clearing the records keeps each case's opened documents and messages its own.
        ui->clearRecords();
        ui->queueOpenDocument(c.launch);
        w->Documentation->press();
        EXPECT_EQ(ui->documentsOpened(), QStringList{manual});
        EXPECT_EQ(ui->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(HelpWindowTest, MissingManualIsReportedWithItsPath)
{
    // This folder has no Documentation subfolder, so nothing is launched and a single message
    // gives the expected path.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GlobalData_Main.VX_Directory = dir.path();
    HelpWindow *w = showPage(1);
    w->Documentation->press();
    EXPECT_TRUE(ui->documentsOpened().isEmpty());
    EXPECT_EQ(ui->messages(),
              QStringList{"The Sandrill manual was not found. It is expected at "
                          + QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("Documentation/Sandrill.pdf")))});
}

TEST_F(HelpWindowTest, DocumentationOpensTheManualTheBuildMade)
{
#ifndef VARNEX_MANUAL_DIR
    // VARNEX_MANUAL_DIR is defined only in builds that make the manuals; without it the test is
    // skipped rather than failed.
    GTEST_SKIP() << "this build makes no manuals";
#else
    // The build tree stands for the working folder: its Documentation holds the manual.
    const QDir manuals(QStringLiteral(VARNEX_MANUAL_DIR));
    const QString manual = manuals.filePath(QStringLiteral("Sandrill.pdf"));
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << manual.toStdString();
    // The first five bytes are the PDF header, and the size bound rejects a manual built without
    // its pictures.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 100000) << "a manual with its pictures";
    // The window looks for Documentation below the working folder, so the manual folder's parent
    // serves as that folder.
    QDir folder = manuals;
    ASSERT_TRUE(folder.cdUp());
    GlobalData_Main.VX_Directory = folder.absolutePath();

    HelpWindow *w = showPage(1);
    w->Documentation->press();
    EXPECT_EQ(ui->documentsOpened(), QStringList{QDir::cleanPath(manual)});
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
#endif
}

TEST_F(HelpWindowTest, UnsetWorkingFolderFailsThroughTheFailureHandler)
{
    // The handler captures this local counter by reference, which is why TearDown clears the
    // handler.
    int failures = 0;
    FailureGuard::setHandler([&](const std::exception *) {
        ++failures;
        return true;
    });
    // An empty working folder makes the press reach the failure handler exactly once, and no
    // document is opened.
    GlobalData_Main.VX_Directory.clear();
    HelpWindow *w = showPage(1);
    w->Documentation->press();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(ui->documentsOpened().isEmpty());
}

} // namespace
