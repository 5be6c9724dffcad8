#pragma once

#include <cstddef>
#include <cstdint>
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

    // Maps the pages the next `bytes` of big blocks will be carved from (the
    // heap's free top, grown to that size if need be; large pages where the
    // system has them), a slice at a time whenever the event loop has nothing
    // else to do, so the runs that follow an import write to present pages
    // without the import itself waiting for them. A slice takes a few
    // milliseconds, so input is never held up; a run that starts before the
    // last slice meets the remaining pages unmapped, as without it. A new
    // request replaces one under way. Does nothing unless keepFreedMemory ran;
    // at most 768 MiB. Returns the request's number (never 0).
    static std::uint64_t mapAheadWhenIdle(std::size_t bytes);
    // Maps what a request still has to map at once (benchmarks standing for an
    // engineer who takes a moment before the next step); true when one was
    // under way.
    static bool finishMapAhead();
    // Ends the request of that number unless a later one replaced it: the
    // step it was for has begun, and what is mapped stays for it.
    static void stopMapAhead(std::uint64_t request);
    // Ends the request of that number unless a later one replaced it, and
    // hands back to the system the pages it mapped that no block has taken
    // since: the step it was for will not come (the engineer cancelled).
    static void giveBackMapAhead(std::uint64_t request);
    // Bytes a request under way has still to map (0 when none is).
    static std::size_t mapAheadLeft();

    // Hands the whole pages of [start, start + bytes) back to the system now,
    // for a block about to be freed: the kept heap would otherwise hold them
    // mapped until a later block takes them. What the range held is lost.
    // Does nothing where the system cannot.
    static void giveBackPages(void *start, std::size_t bytes);
    // Frees the vector's memory, its whole pages handed back first.
    template <class T>
    static void giveBack(std::vector<T> &&v)
    {
        std::vector<T> gone = std::move(v);
        giveBackPages(gone.data(), gone.capacity() * sizeof(T));
    }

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
