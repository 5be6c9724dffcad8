#include "sandrill/core/models/RecordMemory.h"

#include "platform/core/MemoryTuning.h"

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
    discard(std::move(buffer)); // the earlier block goes before this one is kept
    buffer = std::move(record);
    buffer.resize(0);
}

qsizetype RecordMemory::kept() { return keptBuffer().capacity(); }

void RecordMemory::release() { discard(std::move(keptBuffer())); }

void RecordMemory::discard(QByteArray &&buffer)
{
    QByteArray gone = std::move(buffer);
    // The block runs from the bytes' start to the end of the capacity (which
    // counts any room before the start too). Shared bytes stay with their
    // other holder.
    const qsizetype room = gone.capacity() - gone.data_ptr().freeSpaceAtBegin();
    if (gone.isDetached() && room > 0)
        MemoryTuning::giveBackPages(gone.data(), static_cast<std::size_t>(room));
}

} // namespace sandrill
