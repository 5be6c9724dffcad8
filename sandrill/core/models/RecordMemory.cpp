#include "sandrill/core/models/RecordMemory.h"

#include <utility>

namespace sandrill {

namespace {

QByteArray &keptBuffer()
{
    static QByteArray buffer;
    return buffer;
}

} // namespace

QByteArray RecordMemory::take()
{
    QByteArray buffer = std::exchange(keptBuffer(), QByteArray());
    buffer.resize(0);
    return buffer;
}

void RecordMemory::keep(QByteArray &&record)
{
    // Shared or no bytes are no memory of the record's own: nothing to keep,
    // and what is kept stays.
    if (!record.isDetached() || record.capacity() == 0)
        return;
    QByteArray &buffer = keptBuffer();
    buffer = QByteArray(); // the earlier block goes before this one is kept
    buffer = std::move(record);
    buffer.resize(0);
}

qsizetype RecordMemory::kept() { return keptBuffer().capacity(); }

void RecordMemory::release() { keptBuffer() = QByteArray(); }

} // namespace sandrill
