#include "platform/core/TypedFileName.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// A name in a folder, joined by hand: QDir takes a name with a leading ':'
// for a resource path of its own.
QString in(const QDir &folder, const char *name)
{
    return folder.path() + QLatin1Char('/') + QString::fromUtf8(name);
}

void touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Runs with the process in another folder, one that holds folders of the
// names typed, and puts the old one back.
class ElsewhereCurrent
{
public:
    explicit ElsewhereCurrent(const QString &folder) : m_old(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ElsewhereCurrent() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

} // namespace

// A typed name is read against the folder the dialog shows, whatever the
// process's current folder holds.
TEST(TypedFileName, ANameIsReadAsTypedInTheFolderShown)
{
    QTemporaryDir shownDir, currentDir;
    ASSERT_TRUE(shownDir.isValid() && currentDir.isValid());
    const QDir shown(shownDir.path()), current(currentDir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("sub")));
    touch(shown.filePath(QStringLiteral("mylog.qmwIWS")));
    touch(shown.filePath(QStringLiteral("notes")));
    touch(shown.filePath(QStringLiteral("Ridgeback-14.xlsx")));
    for (const char *folder : {"Examples", "tests", "sub", "mylog", ":My Field.KVZdb", "7\" liner.csv"})
        ASSERT_TRUE(QDir().mkdir(in(current, folder))) << folder;
    const ElsewhereCurrent elsewhere(current.path());

    using P = TypedFileName::Purpose;
    using O = TypedFileName::Outcome;
    const QString home = QDir::homePath();
    const QString up = QDir::cleanPath(shown.filePath(QStringLiteral("..")));
    const struct
    {
        P purpose;
        QString typed;
        QStringList suffixes;
        O outcome;
        QString path;
    } cases[] = {
        {P::Save, "sub", {"csv"}, O::Folder, shown.filePath("sub")},
        {P::Save, "sub/", {"csv"}, O::Folder, shown.filePath("sub")},
        {P::Save, "..", {"csv"}, O::Folder, up},
        {P::Save, "sub/mylog", {"csv"}, O::File, shown.filePath("sub/mylog.csv")},
        {P::Save, "Examples", {"csv"}, O::File, shown.filePath("Examples.csv")},
        {P::Save, "mylog", {"csv"}, O::File, shown.filePath("mylog.csv")},
        {P::Save, "7\" liner", {"csv"}, O::File, shown.filePath("7\" liner.csv")},
        {P::Save, "a\"", {"csv"}, O::File, shown.filePath("a\".csv")},
        {P::Save, "mylog  ", {"csv"}, O::File, shown.filePath("mylog.csv")},
        {P::Save, "mylog.\t ", {"csv"}, O::File, shown.filePath("mylog.csv")},
        {P::Save, " mylog", {"csv"}, O::File, shown.filePath(" mylog.csv")},
        {P::Save, "mylog.txt", {"csv"}, O::File, shown.filePath("mylog.txt")},
        {P::Save, "notes", {}, O::File, shown.filePath("notes")},
        {P::Save, "   ", {"csv"}, O::Nothing, QString()},
        {P::Save, "", {"csv"}, O::Nothing, QString()},
        {P::Save, "~", {"csv"}, O::Folder, home},
        {P::Save, "~/plot", {"png"}, O::File, home + "/plot.png"},
        {P::Save, "~plot", {"png"}, O::File, shown.filePath("~plot.png")},
        {P::OpenOrCreate, ":My Field", {"KVZdb"}, O::File, in(shown, ":My Field.KVZdb")},
        {P::OpenOrCreate, "tests", {"KVZdb"}, O::File, shown.filePath("tests.KVZdb")},
        {P::OpenOrCreate, current.filePath("x"), {"KVZdb"}, O::File,
         current.filePath("x.KVZdb")},
        {P::Open, "mylog", {"qmwIWS"}, O::File, shown.filePath("mylog.qmwIWS")},
        {P::Open, "mylog.", {"qmwIWS"}, O::File, shown.filePath("mylog.qmwIWS")},
        {P::Open, "notes", {"qmwIWS"}, O::File, shown.filePath("notes")},
        {P::Open, "mylog  ", {"qmwIWS"}, O::File, shown.filePath("mylog.qmwIWS")},
        {P::Open, "Ridgeback-14", {"xls", "xlsx"}, O::File, shown.filePath("Ridgeback-14.xlsx")},
        {P::Open, "sub", {"qmwIWS"}, O::Folder, shown.filePath("sub")},
        {P::Open, "Examples", {"qmwIWS"}, O::NotFound, shown.filePath("Examples")},
        {P::Open, "nothere", {"qmwIWS"}, O::NotFound, shown.filePath("nothere")},
    };
    for (const auto &c : cases) {
        const auto got =
            TypedFileName::resolve(c.typed, shown.path(), c.suffixes, c.purpose);
        EXPECT_EQ(int(got.outcome), int(c.outcome)) << '"' << c.typed.toStdString() << '"';
        EXPECT_EQ(got.path.toStdString(), c.path.toStdString()) << '"' << c.typed.toStdString() << '"';
    }
}
