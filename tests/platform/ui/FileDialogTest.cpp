#include "platform/ui/FileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>

// Qt's own dialog, shown but never run: the engineer's keys go into its name
// field and its filter box, and Return accepts what the dialog takes.
namespace {

struct Shown
{
    QTemporaryDir dir;
    std::unique_ptr<FileDialog> dialog;
    QLineEdit *name = nullptr;
    QComboBox *filters = nullptr;

    explicit Shown(const QString &filter, FileDialog::Purpose purpose = FileDialog::Purpose::Save)
        : dialog(std::make_unique<FileDialog>(nullptr, QString(), dir.path(), filter, purpose))
    {
        dialog->show();
        QApplication::processEvents();
        name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        filters = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    }
    std::string path(const char *file) const
    {
        return QDir(dir.path()).filePath(QString::fromLatin1(file)).toStdString();
    }
    void enter(const char *text)
    {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(text));
        QTest::keyClick(name, Qt::Key_Return);
    }
    std::string chosen() const { return dialog->chosenFile().toStdString(); }
};

} // namespace

TEST(FileDialog, ABareNameGetsTheSuffixOfTheFilterPicked)
{
    const struct
    {
        int filter;
        const char *typed, *chosen;
    } cases[] = {
        {0, "mylog", "mylog.csv"},
        {0, "mylog.txt", "mylog.txt"},
        {0, "My Field.", "My Field.csv"},
        {1, "plot", "plot.png"}, // the filter the engineer picks
        {2, "notes", "notes"},
    };
    for (const auto &c : cases) {
        Shown s(QStringLiteral("csv (*.csv);;Pictures (*.png *.PNG);;All files (*)"));
        ASSERT_NE(s.name, nullptr);
        ASSERT_NE(s.filters, nullptr);
        // Picked with the keys, as the engineer steps through the box.
        s.filters->setFocus();
        for (int at = 0; at < c.filter; ++at)
            QTest::keyClick(s.filters, Qt::Key_Down);
        ASSERT_EQ(s.filters->currentIndex(), c.filter);
        s.enter(c.typed);
        EXPECT_EQ(s.dialog->result(), QDialog::Accepted) << c.typed;
        EXPECT_EQ(s.chosen(), s.path(c.chosen)) << c.typed;
    }
}

// A folder's name opens the folder, in every kind of dialog; the name typed
// next is taken there.
TEST(FileDialog, AFoldersNameOpensTheFolder)
{
    for (const auto purpose :
         {FileDialog::Purpose::Save, FileDialog::Purpose::OpenOrCreate, FileDialog::Purpose::Open}) {
        Shown s(QStringLiteral("KVZ Tools Database (*.KVZdb)"), purpose);
        const QDir shown(s.dir.path());
        ASSERT_TRUE(shown.mkdir(QStringLiteral("sub")));
        if (purpose == FileDialog::Purpose::Open) {
            QFile f(shown.filePath(QStringLiteral("sub/My Field.KVZdb")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        s.enter("sub");
        EXPECT_TRUE(s.dialog->isVisible());
        EXPECT_EQ(s.dialog->directory().absolutePath().toStdString(), s.path("sub"));
        EXPECT_TRUE(s.name->text().isEmpty());
        s.enter("My Field");
        EXPECT_EQ(s.dialog->result(), QDialog::Accepted);
        EXPECT_EQ(s.chosen(), s.path("sub/My Field.KVZdb"));
    }
}

// The accept button answers any name typed, also one Qt would not take as it
// stands (a bare name, a name not there yet in an open dialog): what it
// means is for the dialog's own accept step to say.
TEST(FileDialog, TheAcceptButtonTakesAnyNameTyped)
{
    QTemporaryDir dir;
    for (const auto purpose :
         {FileDialog::Purpose::Save, FileDialog::Purpose::OpenOrCreate, FileDialog::Purpose::Open}) {
        FileDialog dialog(nullptr, QString(), dir.path(), QStringLiteral("WSFile (*.qmwIWS)"), purpose);
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog.suggestName(QStringLiteral("VX Interference WSpace.qmwIWS"));
        dialog.show();
        QApplication::processEvents();
        const auto *box = dialog.findChild<QDialogButtonBox *>();
        const QAbstractButton *accept = box->button(
            purpose == FileDialog::Purpose::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        ASSERT_NE(accept, nullptr);
        EXPECT_TRUE(accept->isEnabled()) << int(purpose);
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("mylog"));
        EXPECT_TRUE(accept->isEnabled()) << int(purpose);
    }
}
