#pragma once

#include <cstdint>

// Tells whether a file open for reading stayed the version it was at the
// opening until the reading ended. It compares the file's identity (device
// and inode), size, and modification and change times to the nanosecond;
// where the system reports them, it also counts every write or truncation
// made in between (two writes within one tick of the file system's clock
// leave the same times); and where the system can tell, it asks whether a
// program holds the file open for writing at the end, since a write still
// under way shows in neither until it ends. A change of the file's
// attributes alone moves its change time but leaves its bytes: it is told
// apart from a write where the system reports writes.
class FileVersionWatch
{
public:
    // What the file showed of other programs since the opening.
    enum class Seen {
        Nothing,
        // A write or truncation reported, or another file, size or
        // modification time.
        Written,
        // None of that, but another program has the file open for writing.
        HeldForWriting,
        // None of that, but the change time moved (permissions, links or
        // extended attributes set) where the system reports no writes, so
        // that a write in one tick of the clock cannot be ruled out.
        AttributesChanged,
    };

    // file: an open descriptor; watched from here on. reportsAsked false
    // leaves the system's reports of writes unasked, as where it has none.
    explicit FileVersionWatch(int file, bool reportsAsked = true);
    ~FileVersionWatch();
    FileVersionWatch(const FileVersionWatch &) = delete;
    FileVersionWatch &operator=(const FileVersionWatch &) = delete;

    // The size at the opening; -1 when the file could not be looked at.
    std::int64_t size() const { return m_opened.size; }
    // The system reported a write to the file, or a truncation, since the
    // opening (where it reports them).
    bool written() const;
    // The file is the one opened, of the size and times it had then.
    bool sameAsOpened() const;
    // Another program has the file open for writing now (where the system
    // can tell: a local file of the user's own), so a write may be under way.
    bool openForWriting() const;
    // The system reports writes to this file (inotify).
    bool reportsWrites() const { return m_events >= 0; }
    // Asked after the last read. A change time that moved alone (chmod, a
    // link, an extended attribute) is no change of the bytes where writes
    // are reported: a write would have been.
    Seen seen() const;

private:
    struct Version
    {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1;
        std::int64_t modified[2] = {0, 0}, changed[2] = {0, 0}; // seconds, nanoseconds
        bool operator==(const Version &) const = default;
    };
    static Version versionOf(int file);
    // Same file, size and modification time: the change time aside.
    static bool sameBytes(const Version &a, const Version &b);

    int m_file;
    int m_events = -1; // the notification queue, where the system has one
    mutable bool m_written = false;
    Version m_opened;
};
