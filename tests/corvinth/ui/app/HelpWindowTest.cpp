/*
 * Tests the help window's Documentation button. The button looks for the PDF manual in a
 * Documentation folder below the working folder, VX_Directory, and asks the installed interaction
 * to open it. When the file is missing, or the launch reports no program or a failure, it shows a
 * message naming the path instead. Each test starts from reset globals, a ScriptedInteraction that
 * records opened documents and messages, and the help window on page 1. An empty working folder
 * goes to the FailureGuard handler rather than to a message.
 */
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/app/HelpWindow.h"
#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/Windows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvinth;

namespace {

class HelpWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalData::resetAll();
        ui = ScriptedInteraction::installNew();
        // The page index is set before the window is first referenced, so the window is created on
        // page 1.
        GlobalData_Main.HelpWindowIndex = 1;
        help = Windows::ref<HelpWindow>();
    }
    void TearDown() override
    {
        Windows::closeAll();
        Interaction::install(nullptr);
        // Drops any handler a test installed, so the counting handler of the last test does not
        // reach later tests.
        FailureGuard::clearHandler();
        GlobalData::resetAll();
    }
    ScriptedInteraction *ui = nullptr;
    HelpWindow *help = nullptr;
};

TEST_F(HelpWindowTest, DocumentationOpensTheManualBelowTheWorkingFolderOrSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Documentation")));
    const QString manual = QDir(dir.path()).absoluteFilePath(QStringLiteral("Documentation/Corvinth.pdf"));
    // Messages name the path with native separators, while documentsOpened records the path as
    // built, so both forms are needed.
    const QString shown = QDir::toNativeSeparators(manual);
    GlobalData_Main.VX_Directory = dir.path();

    // No file: nothing launched, the expected place named.
    help->Documentation->press();
    EXPECT_TRUE(ui->documentsOpened().isEmpty());
    EXPECT_EQ(ui->messages(), QStringList{"The Corvinth manual was not found. It is expected at " + shown});

    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
    f.close();
    // Each launch result is queued for the next open request together with the message it should
    // produce. Opened produces none, and both failures name the native path.
    const struct
    {
        Interaction::Launch launch;
        QString message; // empty: none
    } cases[] = {
        {Interaction::Launch::Opened, {}},
        {Interaction::Launch::NoProgram, "No program is set to open PDF files. The Corvinth manual is at " + shown},
        {Interaction::Launch::Failed, "The Corvinth manual could not be opened: " + shown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Records are cleared each round, so the checks see only this press.
        ui->clearRecords();
        ui->queueOpenDocument(c.launch);
        help->Documentation->press();
        EXPECT_EQ(ui->documentsOpened(), QStringList{manual});
        EXPECT_EQ(ui->messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

TEST_F(HelpWindowTest, DocumentationOpensTheManualTheBuildMade)
{
#ifndef VARNEX_MANUAL_DIR
    GTEST_SKIP() << "this build makes no manuals";
#else
    // The build tree stands for the working folder: its Documentation holds the manual.
    const QDir manuals(QStringLiteral(VARNEX_MANUAL_DIR));
    const QString manual = manuals.absoluteFilePath(QStringLiteral("Corvinth.pdf"));
    QFile f(manual);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << manual.toStdString();
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_GT(f.size(), 100000) << "a manual with its pictures";
    QDir folder = manuals;
    // The manual folder's parent stands for the working folder, because the button looks in its
    // Documentation subfolder.
    ASSERT_TRUE(folder.cdUp());
    GlobalData_Main.VX_Directory = folder.absolutePath();

    help->Documentation->press();
    EXPECT_EQ(ui->documentsOpened(), QStringList{manual});
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join('|').toStdString();
#endif
}

TEST_F(HelpWindowTest, UnsetWorkingFolderFailsThroughTheFailureHandler)
{
    int failures = 0;
    // Counts each failure routed to the handler. The press must fail exactly once, launching
    // nothing and showing no message.
    FailureGuard::setHandler([&](const std::exception *) {
        ++failures;
        return true;
    });
    GlobalData_Main.VX_Directory.clear();
    help->Documentation->press();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(ui->documentsOpened().isEmpty());
    EXPECT_TRUE(ui->messages().isEmpty());
}

} // namespace
