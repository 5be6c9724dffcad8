#include "platform/ui/Interaction.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>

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
