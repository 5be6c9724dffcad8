#include "platform/ui/SaveFileDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <string>

// Qt's own dialog, shown but never run: the engineer's keys go into its name
// field and its filter box. What selectedFiles() gives is the file whose
// existence the dialog checks before it asks to replace it.
namespace {

struct Shown
{
    QTemporaryDir dir;
    SaveFileDialog dialog;
    QLineEdit *name = nullptr;
    QComboBox *filters = nullptr;

    explicit Shown(const QString &filter, QFileDialog::AcceptMode mode = QFileDialog::AcceptSave)
        : dialog(nullptr, QString(), dir.path(), filter, mode)
    {
        dialog.show();
        QApplication::processEvents();
        name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        filters = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    }
    std::string path(const char *file) const
    {
        return QDir(dir.path()).filePath(QString::fromLatin1(file)).toStdString();
    }
    void type(const char *text)
    {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QString::fromLatin1(text));
    }
    std::string checked() const { return dialog.selectedFiles().value(0).toStdString(); }
    std::string chosen() const { return dialog.chosenFile().toStdString(); }
};

} // namespace

TEST(SaveFileDialog, TheNameCheckedAndChosenCarriesTheChosenFiltersSuffix)
{
    Shown s(QStringLiteral("csv (*.csv);;Pictures (*.png *.PNG);;All files (*)"));
    ASSERT_NE(s.name, nullptr);
    ASSERT_NE(s.filters, nullptr);

    const struct
    {
        int filter;
        const char *typed, *checked;
    } cases[] = {
        {0, "mylog", "mylog.csv"},
        {0, "mylog.txt", "mylog.txt"},
        {1, "plot", "plot.png"}, // the filter the engineer picks
        {2, "notes", "notes"},
        {0, "mylog", "mylog.csv"}, // and back
    };
    int at = 0;
    for (const auto &c : cases) {
        // Picked with the keys, as the engineer steps through the box.
        s.filters->setFocus();
        while (at < c.filter) {
            QTest::keyClick(s.filters, Qt::Key_Down);
            ++at;
        }
        while (at > c.filter) {
            QTest::keyClick(s.filters, Qt::Key_Up);
            --at;
        }
        ASSERT_EQ(s.filters->currentIndex(), c.filter);
        s.type(c.typed);
        EXPECT_EQ(s.checked(), s.path(c.checked)) << c.typed;
        EXPECT_EQ(s.chosen(), s.path(c.checked)) << c.typed;
    }
}

// A name ending in a dot is completed before the dialog checks it: an
// existing file of the completed name is the one it asks about.
TEST(SaveFileDialog, ANameEndingInADotGetsTheSuffixBeforeItIsChecked)
{
    for (const auto mode : {QFileDialog::AcceptSave, QFileDialog::AcceptOpen}) {
        Shown s(QStringLiteral("KVZ Tools Database (*.KVZdb)"), mode);
        ASSERT_NE(s.name, nullptr);
        s.type("My Field.");
        QTest::keyClick(s.name, Qt::Key_Return);
        EXPECT_EQ(s.dialog.result(), QDialog::Accepted);
        EXPECT_EQ(s.name->text().toStdString(), "My Field.KVZdb");
        EXPECT_EQ(s.checked(), s.path("My Field.KVZdb"));
        EXPECT_EQ(s.chosen(), s.path("My Field.KVZdb"));
    }
}
