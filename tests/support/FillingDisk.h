#pragma once

#include "platform/core/TextFileSave.h"

#include <algorithm>
#include <cerrno>

#include <unistd.h>

// A disk that takes `room` more bytes of the programs' saves and then refuses
// every write with `error`, as the system does: the write that reaches the
// end is cut short, the next one fails (ENOSPC: the disk is full; EROFS: it
// turned read-only). In place while the object lives.
class FillingDisk
{
public:
    explicit FillingDisk(qint64 room, int error = ENOSPC) : m_room(room)
    {
        TextFileSave::setSystemWrite([this, error](int file, const char *data, qint64 bytes) -> qint64 {
            if (m_room == 0) {
                errno = error;
                return -1;
            }
            const qint64 taken = ::write(file, data, static_cast<size_t>(std::min(bytes, m_room)));
            if (taken > 0)
                m_room -= taken;
            return taken;
        });
    }
    ~FillingDisk() { TextFileSave::setSystemWrite({}); }
    FillingDisk(const FillingDisk &) = delete;
    FillingDisk &operator=(const FillingDisk &) = delete;

private:
    qint64 m_room;
};
