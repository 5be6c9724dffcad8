#include "platform/core/TypedFileName.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>

#include <functional>

// The real message box is only set up and shown here, never run: nothing
// in a test waits on a modal dialog.
TEST(Interaction, AMessageBoxIsWideEnoughForItsTitle)
{
    const QString program = QApplication::applicationName();
    QApplication::setApplicationName(QStringLiteral("Sandrill"));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const struct
    {
        const char *text, *title, *shown;
    } cases[] = {
        {"No data to save", "", "Sandrill"}, // the program's name, a short message
        {"OK", "Pressure-Depth Data Import of the active workbook", nullptr},
    };
    for (const auto &c : cases) {
        const QString title = c.shown ? QString::fromLatin1(c.shown) : QString::fromLatin1(c.title);
        // The title's text in a bold face, beside the frame's icon and buttons.
        const int least = Interaction::messageBoxMinimumWidth(title);
        EXPECT_GE(least, QFontMetrics(bold).horizontalAdvance(title) + 4 * bar) << c.text;

        QMessageBox box;
        Interaction::setUpMessageBox(box, QString::fromLatin1(c.text), Interaction::Ok, QString::fromLatin1(c.title));
        EXPECT_EQ(box.windowTitle(), title);
        box.show();
        QApplication::processEvents();
        EXPECT_GE(box.width(), least) << c.text;
        box.hide();
    }
    QApplication::setApplicationName(program);
}

// The desktop's launcher and its query for the program set for a type, as
// scripts on a PATH of their own: the query's answer decides whether a launch
// is tried at all.
TEST(Interaction, ADocumentIsLaunchedOnlyWhereTheDesktopSetsAProgramForItsType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir bin(dir.path());
    const QString asked = bin.filePath(QStringLiteral("asked"));
    const QString document = bin.filePath(QStringLiteral("manual.pdf"));
    QFile pdf(document);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    const auto script = [&](const QString &name, const QByteArray &body) {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    struct PathOfItsOwn
    {
        const QByteArray saved = qgetenv("PATH");
        explicit PathOfItsOwn(const QString &folder) { qputenv("PATH", QFile::encodeName(folder)); }
        ~PathOfItsOwn() { qputenv("PATH", saved); }
    } own(dir.path());

    // Nothing set for PDF files: the query names no program and nothing is launched.
    script(QStringLiteral("xdg-mime"), "echo \"$@\" > '" + QFile::encodeName(asked) + "'\n");
    EXPECT_EQ(Interaction().openDocument(document), Interaction::Launch::NoProgram);
    QFile query(asked);
    ASSERT_TRUE(query.open(QIODevice::ReadOnly));
    EXPECT_EQ(query.readAll().trimmed(), QByteArray("query default application/pdf"));

    // No launcher on the desktop at all.
    QFile::remove(bin.filePath(QStringLiteral("xdg-mime")));
    EXPECT_EQ(Interaction().openDocument(document), Interaction::Launch::NoProgram);
}

// A name typed without a suffix gets the chosen filter's; a name with a suffix
// of its own, also another one, is kept as typed.
TEST(Interaction, ANameWithoutASuffixGetsTheFiltersOwn)
{
    const struct
    {
        const char *filter, *typed, *named;
    } cases[] = {
        {"csv (*.csv)", "/w/mylog", "/w/mylog.csv"},
        {"csv (*.csv)", "mylog", "mylog.csv"},
        {"csv (*.csv)", "/w/mylog.csv", "/w/mylog.csv"},
        {"csv (*.csv)", "/w/mylog.CSV", "/w/mylog.CSV"},
        {"csv (*.csv)", "/w/mylog.txt", "/w/mylog.txt"},  // another suffix: as typed
        {"csv (*.csv)", "/w/.hidden", "/w/.hidden"},
        {"csv (*.csv)", "/w/mylog.", "/w/mylog.csv"},      // a dot but no suffix
        {"csv (*.csv)", "/w/mylog..", "/w/mylog.csv"},
        {"csv (*.csv)", "/w/my.folder/mylog", "/w/my.folder/mylog.csv"}, // the folder's dot is not the name's
        {"csv (*.csv)", "/w/my.folder/", "/w/my.folder/"}, // no name
        {"csv (*.csv)", "/w/..", "/w/.."},
        {"csv (*.csv)", "", ""},
        {"LAS (*.LAS)", "/w/Varnex JRW Results ", "/w/Varnex JRW Results .LAS"},
        {"image/png (*.png)", "/w/plot", "/w/plot.png"},   // a slash in the filter's name
        {"*.png *.PNG", "/w/plot", "/w/plot.png"},         // several patterns: the first one's
        {"Pictures (*.png *.PNG)", "/w/plot.PNG", "/w/plot.PNG"},
        {"Archives (*.tar.gz)", "/w/backup", "/w/backup.tar.gz"},
        {"KVZ Tools Database (*.KVZdb)", "/w/My Field", "/w/My Field.KVZdb"},
        {"All files (*)", "/w/notes", "/w/notes"},         // no suffix to give
        {"All files (*)", "/w/notes.", "/w/notes."},
        {"Any (*.*)", "/w/notes", "/w/notes"},
        {"Sheets (*.xls?)", "/w/book", "/w/book"},
        {"", "/w/notes", "/w/notes"},
    };
    for (const auto &c : cases) {
        // As a save dialog reads it: the chosen filter's suffix on the name.
        const QString suffix = Interaction::filterSuffix(QString::fromUtf8(c.filter));
        EXPECT_EQ(TypedFileName::withSuffix(QString::fromUtf8(c.typed), suffix).toStdString(), c.named)
            << c.filter << " | " << c.typed;
    }
}

// The scripted dialogs answer as the real ones: a queued name is read as the
// real dialog reads the name typed, against the request's folder (the working
// folder when none), under the dialog's first filter, for its purpose. A
// folder's name, a name not found and a folder not there keep the dialog open
// for the next name queued; with none left it is cancelled.
TEST(Interaction, ScriptedAnswersAreNamesReadAsTheDialogReadsThem)
{
    QTemporaryDir dir, working;
    ASSERT_TRUE(dir.isValid() && working.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("sub")));
    {
        QFile f(shown.filePath(QStringLiteral("e.qmwIWS")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString old = QDir::currentPath();
    QDir::setCurrent(working.path());
    const QString filters = QStringLiteral("csv (*.csv);;All files (*)"),
                  workspace = QStringLiteral("WSFile (*.qmwIWS)");
    auto *ui = ScriptedInteraction::installNew();
    for (const char *name : {"a", "b.txt", "c", "d", "delay 6.5", "Log \"sub\"", "sub", "f", "x/", "nosuch/y", "y"})
        ui->queueSaveFile(QString::fromUtf8(name));
    ui->queueOpenOrCreateFile(QStringLiteral("My Field"));
    for (const char *name : {"e", "nothere"})
        ui->queueOpenFile(QString::fromUtf8(name));
    Interaction &service = Interaction::instance();
    const struct
    {
        std::function<QString()> ask;
        QString answer;
    } cases[] = {
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("a.csv")},
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("b.txt")},
        {[&] { return service.saveFilePrompted({}, QStringLiteral("Where"), {}, {}, workspace); },
         QDir(working.path()).filePath("c.qmwIWS")},
        {[&] { return service.saveFile({}, dir.path(), {}, QStringLiteral("All files (*);;csv (*.csv)")); },
         shown.filePath("d")},
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("delay 6.5.csv")},
        // Quotes are letters: a quoted piece naming a folder opens none.
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("Log \"sub\".csv")},
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("sub/f.csv")},
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, shown.filePath("y.csv")},
        {[&] { return service.openOrCreateFile({}, dir.path(), QStringLiteral("KVZ Tools Database (*.KVZdb)")); },
         shown.filePath("My Field.KVZdb")},
        {[&] { return service.openFile({}, dir.path(), workspace); }, shown.filePath("e.qmwIWS")},
        {[&] { return service.openFile({}, dir.path(), workspace); }, QString()},
        {[&] { return service.saveFile({}, dir.path(), {}, filters); }, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.ask().toStdString(), c.answer.toStdString());
    EXPECT_EQ(ui->messages(),
              (QStringList{"x\nDirectory not found.\nPlease verify the correct directory name was given.",
                           "nosuch\nDirectory not found.\nPlease verify the correct directory name was given.",
                           "nothere\nFile not found.\nPlease verify the correct file name was given."}));
    ASSERT_EQ(ui->saveRequests().size(), 9);
    EXPECT_EQ(ui->saveRequests()[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_EQ(ui->saveRequests()[3].defaultSuffix, QString());
    EXPECT_EQ(ui->openOrCreateRequests().value(0).defaultSuffix, QStringLiteral("KVZdb"));
    Interaction::install(nullptr);
    QDir::setCurrent(old);
}
