#include "platform/core/FileVersionWatch.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>

#include <cerrno>
#include <string>
#endif

FileVersionWatch::FileVersionWatch(int file, bool reportsAsked) : m_file(file)
{
#ifndef Q_OS_LINUX
    (void)reportsAsked;
#else
    // Watched before the first look, so that no write after it goes unseen.
    // The watch is set through the descriptor's own link: the path may name
    // another file by now.
    if (reportsAsked)
        m_events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_events >= 0
        && ::inotify_add_watch(m_events, ("/proc/self/fd/" + std::to_string(file)).c_str(), IN_MODIFY) < 0) {
        ::close(m_events);
        m_events = -1;
    }
#endif
    m_opened = versionOf(file);
}

FileVersionWatch::~FileVersionWatch()
{
#ifdef Q_OS_LINUX
    if (m_events >= 0)
        ::close(m_events);
#endif
}

FileVersionWatch::Version FileVersionWatch::versionOf(int file)
{
    Version v;
#ifdef Q_OS_UNIX
    struct stat s = {};
    if (::fstat(file, &s) != 0)
        return v;
    v.device = static_cast<std::uint64_t>(s.st_dev);
    v.inode = static_cast<std::uint64_t>(s.st_ino);
    v.size = static_cast<std::int64_t>(s.st_size);
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
    v.modified[0] = s.st_mtim.tv_sec;
    v.modified[1] = s.st_mtim.tv_nsec;
    v.changed[0] = s.st_ctim.tv_sec;
    v.changed[1] = s.st_ctim.tv_nsec;
#else
    v.modified[0] = s.st_mtime;
    v.changed[0] = s.st_ctime;
#endif
#else
    (void)file;
#endif
    return v;
}

bool FileVersionWatch::sameAsOpened() const { return m_opened.size >= 0 && versionOf(m_file) == m_opened; }

bool FileVersionWatch::sameBytes(const Version &a, const Version &b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified[0] == b.modified[0]
        && a.modified[1] == b.modified[1];
}

FileVersionWatch::Seen FileVersionWatch::seen() const
{
    // The lease first: a write under way then that ends before the look at
    // the file below shows there, and is told as a write.
    const bool held = openForWriting();
    const Version now = versionOf(m_file);
    if (written() || m_opened.size < 0 || !sameBytes(now, m_opened))
        return Seen::Written;
    if (held)
        return Seen::HeldForWriting;
    if (now != m_opened && !reportsWrites())
        return Seen::AttributesChanged;
    return Seen::Nothing;
}

bool FileVersionWatch::written() const
{
#ifdef Q_OS_LINUX
    if (m_events >= 0 && !m_written) {
        // Only writes are asked for; a full queue may have dropped one.
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t n = ::read(m_events, events, sizeof events);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                if (event->mask & (IN_MODIFY | IN_Q_OVERFLOW))
                    m_written = true;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
#endif
    return m_written;
}

bool FileVersionWatch::openForWriting() const
{
#ifdef Q_OS_LINUX
    // A read lease is granted only while nobody has the file open for
    // writing, and is given back at once. A program opening the file in
    // between waits that long; the notice of it comes as a signal that is
    // ignored unless handled, never the default one, which ends a process.
    if (::fcntl(m_file, F_SETSIG, SIGURG) != 0)
        return false;
    if (::fcntl(m_file, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(m_file, F_SETLEASE, F_UNLCK);
        return false;
    }
    return errno == EAGAIN;
#else
    return false;
#endif
}
