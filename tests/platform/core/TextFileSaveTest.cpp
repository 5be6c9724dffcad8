#include "platform/core/TextFileSave.h"

#include "tests/support/FillingDisk.h"
#include "tests/support/UnreplaceableFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cerrno>

namespace {

// Writes `rows` lines of text the way the programs' writers do: into a block
// that goes out each time it is full, the rest at the end.
bool writeRows(QIODevice &device, int rows)
{
    QByteArray block;
    for (int i = 0; i < rows; ++i) {
        block += QByteArray::number(i) + ",12.5,0.25,2.65\n";
        if (!TextFileSave::flushIfFull(device, block))
            return false;
    }
    return TextFileSave::flush(device, block);
}

// Writes `bytes` a few at a time, as a picture encoder does.
bool writeSmall(QIODevice &device, int bytes)
{
    for (int i = 0; i < bytes; i += 8)
        if (device.write("8 bytes.", 8) != 8)
            return false;
    return true;
}

QStringList filesIn(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// A disk that fills part way through a save, or turns read-only, is told as
// the system tells it, and the earlier file stays as it was with nothing beside it.
TEST(TextFileSave, AWriteTheDiskRefusesIsToldWithTheSystemsReason)
{
    struct Case
    {
        const char *name;
        qint64 room;
        int error;
        std::function<bool(QIODevice &)> fill;
        QString reason;
    };
    const auto rows = [](QIODevice &d) { return writeRows(d, 200000); }; // 5 MB: several blocks
    const auto small = [](QIODevice &d) { return writeSmall(d, 300000); };
    const QString full = QStringLiteral("No space left on device");
    const Case cases[] = {
        {"no room at all", 0, ENOSPC, rows, full},
        {"full part way through the first block", 100000, ENOSPC, rows, full},
        {"full in a later block", 3 * TextFileSave::BlockSize + 7, ENOSPC, rows, full},
        {"full part way through small writes", 70000, ENOSPC, small, full},
        {"full with the last small writes", 299990, ENOSPC, small, full},
        {"turned read-only", 100000, EROFS, rows, QStringLiteral("Read-only file system")},
        {"over the quota", 100000, EDQUOT, rows, QStringLiteral("Disk quota exceeded")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        QString reason;
        {
            FillingDisk disk(c.room, c.error);
            EXPECT_FALSE(TextFileSave::saveAtomically(path, c.fill, &reason));
        }
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(fileBytes(path), "earlier");
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("log.csv")});

        // With the room back the same save writes the whole file.
        EXPECT_TRUE(TextFileSave::saveAtomically(path, c.fill, &reason));
        EXPECT_EQ(fileBytes(path), TextFileSave::collect(c.fill));
        EXPECT_EQ(filesIn(dir), QStringList{QStringLiteral("log.csv")});
    }
}

// A folder no file can be made in says why; a writer that gives up on its
// own, with every write taken, leaves the reason to its caller.
TEST(TextFileSave, AFolderThatTakesNoFileAndAWriterThatGivesUp)
{
    QString reason;
    // sysfs takes no new file, also from root.
    EXPECT_FALSE(
        TextFileSave::saveAtomically(QStringLiteral("/sys/log.csv"), [](QIODevice &) { return true; }, &reason));
    EXPECT_EQ(reason, QStringLiteral("Permission denied"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    reason = QStringLiteral("before");
    EXPECT_FALSE(TextFileSave::saveAtomically(
        path, [](QIODevice &d) { return d.write("part") == 4 && false; }, &reason));
    EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    EXPECT_TRUE(filesIn(dir).isEmpty());
}
