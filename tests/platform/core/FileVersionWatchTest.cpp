#include "platform/core/FileVersionWatch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeAt(const QByteArray &path, const QByteArray &bytes, off_t offset)
{
    const int fd = ::open(path.constData(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), offset) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.constData();
    ::close(fd);
}

} // namespace

// Each way another program can change a file while it is open for reading
// shows twice: as a write or truncation the system reports, and as a file of
// another size or times. Each sign is asked for on its own, since a file
// system with a coarse clock, or one that reports no writes, leaves only the
// other.
TEST(FileVersionWatch, SaysWhatChangedSinceTheOpening)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("log.las")));
    const QByteArray text(10000, 'a');
    using Change = std::function<void()>;
    const struct
    {
        const char *what;
        Change change;
        bool written, same;
    } cases[] = {
        {"left alone", [] {}, false, true},
        {"read by another program",
         [&] {
             QFile f(QString::fromLocal8Bit(path));
             EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == text);
         },
         false, true},
        {"its own bytes written over in place", [&] { writeAt(path, text.left(100), 0); }, true, false},
        {"written over with other bytes", [&] { writeAt(path, QByteArray(100, 'b'), 5000); }, true, false},
        {"shortened", [&] { EXPECT_EQ(::truncate(path.constData(), 10), 0); }, true, false},
        {"added to", [&] { writeAt(path, "more", off_t(text.size())); }, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        {
            QFile f(QString::fromLocal8Bit(path));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size());
        }
        // Written a while ago: a write now gives it other times even where
        // the clock's tick is coarse.
        const timespec aWhileAgo[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), aWhileAgo, 0), 0);
        QFile file(QString::fromLocal8Bit(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const FileVersionWatch watch(file.handle());
        EXPECT_EQ(watch.size(), text.size());
        c.change();
        EXPECT_EQ(watch.written(), c.written);
        EXPECT_EQ(watch.sameAsOpened(), c.same);
        EXPECT_FALSE(watch.openForWriting());
        EXPECT_EQ(watch.unchanged(), !c.written && c.same);
    }
}

// A program that has the file open for writing may be in the middle of a
// write, which neither the file's times nor a report show before it ends:
// while it holds the file so, the file is not taken as unchanged.
TEST(FileVersionWatch, AFileOpenForWritingElsewhereIsNotTakenAsUnchanged)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("log.las")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("~V\n") == 3);
    file.close();
    QFile reading(file.fileName());
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    const FileVersionWatch watch(reading.handle());
    EXPECT_TRUE(watch.unchanged());
    {
        QFile writer(file.fileName());
        ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
        EXPECT_TRUE(watch.openForWriting());
        EXPECT_FALSE(watch.unchanged());
    }
    EXPECT_FALSE(watch.openForWriting());
    EXPECT_TRUE(watch.unchanged());
}
