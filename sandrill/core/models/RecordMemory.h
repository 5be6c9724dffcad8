#pragma once

#include <QByteArray>

namespace sandrill {

// The memory of the last log-model record, saved or loaded, kept for the next
// one: a record of the same log fits in pages already mapped, where a new
// block would have each of them faulted in afresh (about 100 MB for a log of a
// million rows). Only the memory is kept, never what it held: a buffer is
// handed out empty and taken back emptied, so nothing reads a record from it
// but the one written into it since.
class RecordMemory
{
public:
    // The kept memory as an empty buffer (with the room of the last record),
    // or an empty buffer without room when none is kept. Not kept meanwhile.
    static QByteArray take();
    // Keeps the memory of a record that has served (written to the database,
    // or read into the model), its contents dropped; the memory kept before
    // goes. A record without memory of its own (none, or shared) changes
    // nothing.
    static void keep(QByteArray &&record);
    // Bytes of room kept.
    static qsizetype kept();
    // Lets the kept memory go (see discard): for when the log it served is
    // replaced or cleared, and the next record is another log's.
    static void release();
    // Lets a record's memory go, its pages back to the system: the heap keeps
    // freed blocks mapped for reuse, which a block that is not reused soon
    // would only add to the process's memory.
    static void discard(QByteArray &&buffer);
};

} // namespace sandrill
