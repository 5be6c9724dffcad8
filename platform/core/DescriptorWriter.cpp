#include "platform/core/DescriptorWriter.h"

#include <cerrno>

#include <unistd.h>

namespace {
constexpr qsizetype kGathered = 64 * 1024;
} // namespace

DescriptorWriter::DescriptorWriter(int file, SystemWrite write) : m_file(file), m_write(std::move(write))
{
    if (!m_write)
        m_write = [](int f, const char *data, qint64 bytes) -> qint64 {
            return ::write(f, data, static_cast<size_t>(bytes));
        };
    m_pending.reserve(kGathered);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

DescriptorWriter::~DescriptorWriter() = default;

qint64 DescriptorWriter::readData(char *, qint64) { return -1; }

qint64 DescriptorWriter::writeData(const char *data, qint64 size)
{
    if (failed())
        return -1;
    if (m_pending.size() + size > kGathered) {
        if (!writeOut(m_pending.constData(), m_pending.size()))
            return -1;
        m_pending.clear();
    }
    if (size >= kGathered)
        return writeOut(data, size) ? size : -1;
    m_pending.append(data, size);
    return size;
}

bool DescriptorWriter::writeOut(const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = m_write(m_file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing without an error would repeat
            // forever; the system says that as "no space".
            const int err = written < 0 ? errno : ENOSPC;
            m_reason = qt_error_string(err);
            setErrorString(m_reason);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool DescriptorWriter::finish()
{
    if (failed())
        return false;
    if (!writeOut(m_pending.constData(), m_pending.size()))
        return false;
    m_pending.clear();
    // Some file systems (network shares among them) find a full disk only
    // when the file's pages go out; a file that does not take a sync at all
    // has nothing to report.
    int synced;
    do
        synced = ::fdatasync(m_file);
    while (synced != 0 && errno == EINTR);
    if (synced != 0 && errno != EINVAL && errno != EROFS) {
        m_reason = qt_error_string(errno);
        setErrorString(m_reason);
        return false;
    }
    return true;
}
