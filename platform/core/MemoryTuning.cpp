#include "platform/core/MemoryTuning.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define VARNEX_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VARNEX_OWN_ALLOCATOR 0
#endif
#endif
#ifndef VARNEX_OWN_ALLOCATOR
#define VARNEX_OWN_ALLOCATOR 1
#endif

namespace {

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && VARNEX_OWN_ALLOCATOR
constexpr std::size_t MiB = 1024 * 1024;

struct Span
{
    std::uintptr_t low = UINTPTR_MAX, high = 0;
};

// Grows the heap by up to `count` blocks below the mapping threshold and
// frees them again, last first: they join the heap's top, which stays mapped
// (below the trim threshold) and untouched until used, and later big blocks
// are carved from it. Returns the span the blocks took.
Span growHeapTop(std::size_t block, int count)
{
    constexpr int MaxBlocks = 16;
    void *blocks[MaxBlocks] = {};
    count = std::min(count, MaxBlocks);
    Span span;
    int got = 0;
    while (got < count && (blocks[got] = std::malloc(block))) {
        const auto b = reinterpret_cast<std::uintptr_t>(blocks[got++]);
        span.low = std::min(span.low, b);
        span.high = std::max(span.high, b + block);
    }
    for (int i = got - 1; i >= 0; --i)
        std::free(blocks[i]);
    return span;
}

// On a virtual machine every fresh 4 KiB page costs a fault of several
// microseconds: first touching a 100 MB array took most of a second. Heap
// space advised for huge pages faults 2 MiB at a time. The heap's top is grown
// once and advised.
void reserveHugePageHeap()
{
    const Span span = growHeapTop(192 * MiB, 5);
    constexpr std::uintptr_t Huge = 2 * MiB;
    const std::uintptr_t low = (span.low + Huge - 1) & ~(Huge - 1);
    const std::uintptr_t high = span.high & ~(Huge - 1);
    if (span.high > span.low && high > low)
        madvise(reinterpret_cast<void *>(low), high - low, MADV_HUGEPAGE); // advice only: a refusal changes nothing
}
#endif

} // namespace

void MemoryTuning::keepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks below 64 MiB (a per-row array of up to 8 million rows) come from
    // the heap, not their own mapping, and up to 1 GiB of free heap top stays
    // mapped. Larger blocks (a whole log, a model's record) are made and let
    // go once per import, load or save: each has a mapping of its own, handed
    // back when freed, so they leave no holes in the heap that the next log
    // or record does not fit.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#if defined(MADV_HUGEPAGE) && VARNEX_OWN_ALLOCATOR
    reserveHugePageHeap();
#endif
#endif
}

void MemoryTuning::releaseFreedMemory()
{
#if defined(__GLIBC__) && VARNEX_OWN_ALLOCATOR
    malloc_trim(0);
#endif
}

void MemoryTuning::prefault(void *start, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Small blocks are not worth a system call.
    if (!start || bytes < (std::size_t(1) << 20))
        return;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes + page - 1) / page * page;
    void *const p = reinterpret_cast<void *>(begin);
    const auto length = static_cast<std::size_t>(end - begin);
    // Large pages where the system offers them (a fault per 2 MiB instead of per
    // 4 KiB), then every page mapped in one call, which is much faster than the
    // first writes faulting them in one at a time. Either may be refused (an
    // older system, large pages switched off): the pages are then faulted in as
    // they are written.
#if defined(MADV_HUGEPAGE)
    madvise(p, length, MADV_HUGEPAGE);
#endif
    madvise(p, length, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)bytes;
#endif
}
