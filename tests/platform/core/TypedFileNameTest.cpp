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
    touch(shown.filePath(QStringLiteral("delay 6.5.qmwIWS")));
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
        QString named = {}; // what a message names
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
        {P::Save, "delay 6.5", {"qmwIWS"}, O::File, shown.filePath("delay 6.5.qmwIWS")},
        {P::Save, "Well A. Smith", {"csv"}, O::File, shown.filePath("Well A. Smith.csv")},
        // A name ending in "/" names a folder; a folder that is not there is
        // said, in every kind of dialog, never made a file's name.
        {P::Save, "x/", {"csv"}, O::NoFolder, shown.filePath("x"), "x"},
        {P::Save, "x//  ", {"csv"}, O::NoFolder, shown.filePath("x"), "x"},
        {P::Save, "mylog.qmwIWS/", {"csv"}, O::NoFolder, shown.filePath("mylog.qmwIWS"), "mylog.qmwIWS"},
        {P::Save, "nosuch/x", {"csv"}, O::NoFolder, shown.filePath("nosuch"), "nosuch"},
        {P::Save, "sub/nosuch/deeper/x", {"csv"}, O::NoFolder, shown.filePath("sub/nosuch/deeper"),
         "sub/nosuch/deeper"},
        {P::OpenOrCreate, "x/", {"KVZdb"}, O::NoFolder, shown.filePath("x"), "x"},
        {P::OpenOrCreate, current.filePath("nosuch/x"), {"KVZdb"}, O::NoFolder, current.filePath("nosuch"),
         current.filePath("nosuch")},
        {P::Open, "x/", {"qmwIWS"}, O::NoFolder, shown.filePath("x"), "x"},
        {P::Open, "nosuch/mylog", {"qmwIWS"}, O::NoFolder, shown.filePath("nosuch"), "nosuch"},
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
        {P::Open, "delay 6.5", {"qmwIWS"}, O::File, shown.filePath("delay 6.5.qmwIWS")},
        {P::Open, "Examples", {"qmwIWS"}, O::NotFound, shown.filePath("Examples"), "Examples"},
        {P::Open, "nothere  ", {"qmwIWS"}, O::NotFound, shown.filePath("nothere"), "nothere"},
    };
    for (const auto &c : cases) {
        const auto got =
            TypedFileName::resolve(c.typed, shown.path(), c.suffixes, c.purpose);
        EXPECT_EQ(int(got.outcome), int(c.outcome)) << '"' << c.typed.toStdString() << '"';
        EXPECT_EQ(got.path.toStdString(), c.path.toStdString()) << '"' << c.typed.toStdString() << '"';
        EXPECT_EQ(got.named.toStdString(), c.named.toStdString()) << '"' << c.typed.toStdString() << '"';
    }
}

// Where the dialog shows no folder (an empty folder), a name that is not a
// whole path names no file, whatever the process's current folder holds; an
// absolute path, or one from "~/", names its file as anywhere.
TEST(TypedFileName, WhereNoFolderIsShownOnlyAWholePathNamesAFile)
{
    QTemporaryDir shownDir, currentDir;
    ASSERT_TRUE(shownDir.isValid() && currentDir.isValid());
    const QDir shown(shownDir.path()), current(currentDir.path());
    touch(shown.filePath(QStringLiteral("mylog.qmwIWS")));
    touch(current.filePath(QStringLiteral("mylog.qmwIWS")));
    touch(current.filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(current.mkdir(QStringLiteral("sub")));
    const ElsewhereCurrent elsewhere(current.path());

    using P = TypedFileName::Purpose;
    using O = TypedFileName::Outcome;
    const QString home = QDir::homePath();
    const struct
    {
        P purpose;
        QString typed;
        QStringList suffixes;
        O outcome;
        QString path;
        QString named = {};
    } cases[] = {
        {P::Save, "mine", {"csv"}, O::Unplaced, {}, "mine"},
        {P::Save, "README.md", {"csv"}, O::Unplaced, {}, "README.md"},
        {P::Save, "mine  ", {"csv"}, O::Unplaced, {}, "mine"},
        {P::Save, "sub", {"csv"}, O::Unplaced, {}, "sub"},
        {P::Save, "sub/x", {"csv"}, O::Unplaced, {}, "sub/x"},
        {P::Save, "..", {"csv"}, O::Unplaced, {}, ".."},
        {P::Save, "~plot", {"png"}, O::Unplaced, {}, "~plot"},
        {P::OpenOrCreate, "mine", {"KVZdb"}, O::Unplaced, {}, "mine"},
        {P::Open, "mylog", {"qmwIWS"}, O::Unplaced, {}, "mylog"},
        {P::Save, "  ", {"csv"}, O::Nothing, {}},
        {P::Save, "/", {"csv"}, O::Folder, "/"},
        {P::Save, shown.filePath("mine"), {"csv"}, O::File, shown.filePath("mine.csv")},
        {P::Open, shown.filePath("mylog"), {"qmwIWS"}, O::File, shown.filePath("mylog.qmwIWS")},
        {P::Save, "~/plot", {"png"}, O::File, home + "/plot.png"},
        {P::Save, "~", {"png"}, O::Folder, home},
    };
    for (const auto &c : cases) {
        const auto got = TypedFileName::resolve(c.typed, QString(), c.suffixes, c.purpose);
        EXPECT_EQ(int(got.outcome), int(c.outcome)) << '"' << c.typed.toStdString() << '"';
        EXPECT_EQ(got.path.toStdString(), c.path.toStdString()) << '"' << c.typed.toStdString() << '"';
        EXPECT_EQ(got.named.toStdString(), c.named.toStdString()) << '"' << c.typed.toStdString() << '"';
    }
    EXPECT_EQ(TypedFileName::absolute(QStringLiteral("mine"), QString()).toStdString(), "");
}

// A name keeps an ending of its own only where the part after its last dot
// reads as a file type: letters and digits, one letter at least, no blank.
TEST(TypedFileName, OnlyAFileTypeAfterTheLastDotIsTheNamesOwnEnding)
{
    const struct
    {
        const char *path, *suffix, *named;
    } cases[] = {
        {"/w/other.txt", "csv", "/w/other.txt"},
        {"/w/x.CSV", "csv", "/w/x.CSV"},
        {"/w/backup.7z", "csv", "/w/backup.7z"},
        {"/w/Ridgeback-12.las", "csv", "/w/Ridgeback-12.las"},
        {"/w/débit.données", "csv", "/w/débit.données"}, // letters of any script
        {"/w/x.𞤀", "csv", "/w/x.𞤀"}, // a letter beyond the first 65,536 characters
        {"/w/x.𞤀1", "csv", "/w/x.𞤀1"},
        {"/w/x.😀", "csv", "/w/x.😀.csv"}, // a sign, no letter
        {"/w/delay 6.5", "qmwIWS", "/w/delay 6.5.qmwIWS"}, // a figure
        {"/w/v2.0", "csv", "/w/v2.0.csv"},
        {"/w/Well A. Smith", "csv", "/w/Well A. Smith.csv"}, // a blank
        {"/w/Well A.Smith Jr", "csv", "/w/Well A.Smith Jr.csv"},
        {"/w/report.v2-final", "csv", "/w/report.v2-final.csv"},
        {"/w/Ridgeback_12.my_type", "csv", "/w/Ridgeback_12.my_type.csv"},
        {"/w/a.b.", "csv", "/w/a.b.csv"}, // dots at the end give way
        {"/w/my.folder/delay 6.5", "csv", "/w/my.folder/delay 6.5.csv"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TypedFileName::withSuffix(QString::fromUtf8(c.path), QString::fromUtf8(c.suffix)).toStdString(),
                  c.named)
            << c.path;
}
