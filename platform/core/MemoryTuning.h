#pragma once

#include <cstddef>
#include <vector>

// Allocator settings for a process that rebuilds arrays of a million rows on
// every edit.
class MemoryTuning
{
public:
    // Keeps large freed blocks inside the process for reuse instead of
    // handing them back to the system and faulting fresh pages in again on
    // the next rebuild. Call once at start, before the first big allocation.
    // Also lets that heap fault huge pages, so first touching a new array of
    // a million rows is cheap. Does nothing where the C library has no such
    // setting.
    static void keepFreedMemory();

    // Hands the pages of free heap memory back to the system, after a step
    // that freed much of it at once and that the next steps will not fill
    // again. Does nothing where the C library cannot.
    static void releaseFreedMemory();

    // Asks the system to map the pages of [start, start + bytes) now (large
    // pages where it can), for a block of at least 1 MiB about to be written in
    // full: the writes then meet them present instead of faulting them in one
    // at a time. Only a hint: does nothing where the system cannot do it.
    static void prefault(void *start, std::size_t bytes);

    // Room for n elements in v; a new block has its pages mapped by prefault
    // before the caller's resize fills it.
    template <class T>
    static void reserveMapped(std::vector<T> &v, std::size_t n)
    {
        if (n <= v.capacity())
            return;
        v.reserve(n);
        prefault(v.data(), n * sizeof(T));
    }
};
