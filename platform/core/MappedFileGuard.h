#pragma once

#include <cstddef>

// While one lives, a read of a file's mapping that the system cannot answer
// (the file no longer has those bytes, as when a program rewriting it
// shortens it first, or a page of it could not be read from the disk) reads
// zeros instead of ending the process with a bus error; faulted() then says
// that what was read is not the file's. One lives at a time: a second waits
// for the first to end. Does nothing but serialise where the system gives no
// such error.
class MappedFileGuard
{
public:
    MappedFileGuard(const void *mapping, std::size_t size);
    ~MappedFileGuard();
    MappedFileGuard(const MappedFileGuard &) = delete;
    MappedFileGuard &operator=(const MappedFileGuard &) = delete;

    bool faulted() const;
    // Where in the mapping the first such read was; a read there through the
    // file tells a file shortened from one that could not be read.
    std::size_t faultOffset() const;
};
