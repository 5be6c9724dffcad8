#pragma once

#include <cstddef>

// While one lives, reading a file's mapping where the file no longer has
// bytes (another program shortened it, as a program rewriting a file does
// first) reads zeros instead of ending the process with a bus error; shrank()
// then says that what was read is not the file's. One lives at a time: a
// second waits for the first to end. Does nothing but serialise where the
// system gives no such error.
class MappedFileGuard
{
public:
    MappedFileGuard(const void *mapping, std::size_t size);
    ~MappedFileGuard();
    MappedFileGuard(const MappedFileGuard &) = delete;
    MappedFileGuard &operator=(const MappedFileGuard &) = delete;

    bool shrank() const;
};
