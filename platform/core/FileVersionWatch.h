#pragma once

#include <cstdint>

// Tells whether a file open for reading stayed the version it was at the
// opening until the reading ended. It compares the file's identity (device
// and inode), size, and modification and change times to the nanosecond;
// where the system reports them, it also counts every write or truncation
// made in between (two writes within one tick of the file system's clock
// leave the same times); and where the system can tell, it asks whether a
// program holds the file open for writing at the end, since a write still
// under way shows in neither until it ends.
class FileVersionWatch
{
public:
    // file: an open descriptor; watched from here on.
    explicit FileVersionWatch(int file);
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
    // None of these: nothing of the file changed since the opening.
    bool unchanged() const { return !openForWriting() && !written() && sameAsOpened(); }

private:
    struct Version
    {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = -1;
        std::int64_t modified[2] = {0, 0}, changed[2] = {0, 0}; // seconds, nanoseconds
        bool operator==(const Version &) const = default;
    };
    static Version versionOf(int file);

    int m_file;
    int m_events = -1; // the notification queue, where the system has one
    mutable bool m_written = false;
    Version m_opened;
};
