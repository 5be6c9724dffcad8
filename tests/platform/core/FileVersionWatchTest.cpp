#include "platform/core/FileVersionWatch.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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
// other. A change of the file's attributes alone (the change time moved, the
// bytes not) is no write where writes are reported, and is told as what it
// is where they are not.
TEST(FileVersionWatch, SaysWhatChangedSinceTheOpening)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("log.las")));
    const QByteArray linked = QFile::encodeName(dir.filePath(QStringLiteral("link.las")));
    const QByteArray text(10000, 'a');
    // Made or not, as the file system allows.
    using Change = std::function<bool()>;
    const auto made = [](const std::function<void()> &change) -> Change {
        return [change] {
            change();
            return true;
        };
    };
    using Seen = FileVersionWatch::Seen;
    const struct
    {
        const char *what;
        Change change;
        bool written, same;
    } cases[] = {
        {"left alone", made([] {}), false, true},
        {"read by another program", made([&] {
             QFile f(QString::fromLocal8Bit(path));
             EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == text);
         }),
         false, true},
        {"its own bytes written over in place", made([&] { writeAt(path, text.left(100), 0); }), true, false},
        {"written over with other bytes", made([&] { writeAt(path, QByteArray(100, 'b'), 5000); }), true, false},
        {"shortened", made([&] { EXPECT_EQ(::truncate(path.constData(), 10), 0); }), true, false},
        {"added to", made([&] { writeAt(path, "more", off_t(text.size())); }), true, false},
        {"made read-only", made([&] { EXPECT_EQ(::chmod(path.constData(), 0444), 0); }), false, false},
        {"given another link", made([&] { EXPECT_EQ(::link(path.constData(), linked.constData()), 0); }), false,
         false},
        {"given an extended attribute",
         [&] {
             if (::setxattr(path.constData(), "user.tag", "1", 1, 0) == 0)
                 return true;
             EXPECT_TRUE(errno == ENOTSUP || errno == EPERM) << std::strerror(errno);
             return false;
         },
         false, false},
    };
    for (const bool reportsAsked : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (reportsAsked ? "" : ", writes not reported"));
            ::unlink(linked.constData());
            ::unlink(path.constData());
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
            const FileVersionWatch watch(file.handle(), reportsAsked);
            ASSERT_EQ(watch.reportsWrites(), reportsAsked) << "this system reports no writes";
            EXPECT_EQ(watch.size(), text.size());
            if (!c.change()) {
                std::printf("%s: not made, the file system refuses it\n", c.what);
                continue;
            }
            EXPECT_EQ(watch.written(), reportsAsked && c.written);
            EXPECT_EQ(watch.sameAsOpened(), c.same);
            EXPECT_FALSE(watch.openForWriting());
            const Seen expected = c.written ? Seen::Written
                                : c.same || reportsAsked ? Seen::Nothing
                                                         : Seen::AttributesChanged;
            EXPECT_EQ(watch.seen(), expected);
        }
    }
}

// A program that has the file open for writing may be in the middle of a
// write, which neither the file's times nor a report show before it ends:
// while it holds the file so, the file is not taken as unchanged, and is
// told as held until a write shows.
TEST(FileVersionWatch, AFileOpenForWritingElsewhereIsNotTakenAsUnchanged)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("log.las")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("~V\n") == 3);
    file.close();
    QFile reading(file.fileName());
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    const FileVersionWatch watch(reading.handle());
    EXPECT_EQ(watch.seen(), FileVersionWatch::Seen::Nothing);
    {
        QFile writer(file.fileName());
        ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
        EXPECT_TRUE(watch.openForWriting());
        EXPECT_EQ(watch.seen(), FileVersionWatch::Seen::HeldForWriting);
        ASSERT_EQ(writer.write("~"), 1);
        ASSERT_TRUE(writer.flush());
        EXPECT_EQ(watch.seen(), FileVersionWatch::Seen::Written);
    }
    EXPECT_FALSE(watch.openForWriting());
}
