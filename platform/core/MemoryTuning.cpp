#include "platform/core/MemoryTuning.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <utility>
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

#if defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(MADV_POPULATE_WRITE) && VARNEX_OWN_ALLOCATOR
#define VARNEX_MAP_AHEAD 1
bool s_heapKept = false; // keepFreedMemory ran: the heap's top stays mapped
#else
#define VARNEX_MAP_AHEAD 0
#endif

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
    // Blocks below 256 MiB (a log, a model's record, the analysis' tables)
    // come from the heap, whose space is advised for large pages, not from a
    // mapping of their own, which would fault 4 KiB at a time on every run;
    // up to 1 GiB of free heap top stays mapped. A load reads into the old
    // log's memory, so loads leave no holes the next one does not fit.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#if VARNEX_MAP_AHEAD
    s_heapKept = true;
#endif
#if defined(MADV_HUGEPAGE) && VARNEX_OWN_ALLOCATOR
    reserveHugePageHeap();
#endif
#endif
}

namespace {

struct IdleMapping
{
    char *start = nullptr; // the request's range: start..end, mapped up to next
    char *next = nullptr;
    char *end = nullptr;
    QTimer *timer = nullptr;
    std::uint64_t request = 0; // the latest request's number
};

IdleMapping &idleMapping()
{
    static IdleMapping m;
    return m;
}

// The range the next `bytes` of big blocks will be carved from: the main
// heap's free top, grown to that size if need be. Empty where there is no such
// heap.
std::pair<char *, char *> heapTopFor(std::size_t bytes)
{
#if VARNEX_MAP_AHEAD
    // Below the trim threshold, so the freed blocks stay as the heap's top.
    bytes = std::min(bytes, 768 * MiB);
    if (!s_heapKept || bytes < MiB)
        return {};
    struct mallinfo2 info = mallinfo2();
    if (info.keepcost < bytes) {
        // Below the mapping threshold, so the blocks come from the heap.
        constexpr std::size_t Block = 32 * MiB;
        growHeapTop(Block, static_cast<int>(std::min<std::size_t>((bytes + Block - 1) / Block, 16)));
        info = mallinfo2();
    }
    // The main heap's top ends at the program break. Should it not (a heap the
    // C library had to place elsewhere), the range is memory of this process
    // or unmapped: mapping its pages changes no byte, and an unmapped range is
    // refused.
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::size_t length = std::min(bytes, info.keepcost);
    if (end == static_cast<std::uintptr_t>(-1) || length < MiB)
        return {};
    char *const start = reinterpret_cast<char *>(end - info.keepcost);
    return {start, start + length};
#else
    (void)bytes;
    return {};
#endif
}

#if VARNEX_MAP_AHEAD
// Every page of from..to is mapped in this process. Asked of the system, not
// read from /proc, which a container may not mount.
bool wholeRangeMapped(std::uintptr_t from, std::uintptr_t to, std::uintptr_t page)
{
    from = from / page * page;
    to = (to + page - 1) / page * page;
    if (to <= from)
        return false;
    // One byte a page; mincore fails (ENOMEM) where a page is not mapped.
    constexpr std::size_t Chunk = 4096;
    unsigned char in[Chunk];
    for (std::uintptr_t at = from; at < to; at += Chunk * page) {
        const std::uintptr_t length = std::min<std::uintptr_t>(to - at, Chunk * page);
        if (mincore(reinterpret_cast<void *>(at), length, in) != 0)
            return false;
    }
    return true;
}
#endif

// One slice: 16 MiB take a few milliseconds with large pages.
bool mapSlice()
{
    IdleMapping &m = idleMapping();
    if (m.next >= m.end)
        return false;
    const std::size_t slice = std::min<std::size_t>(16u << 20, static_cast<std::size_t>(m.end - m.next));
    MemoryTuning::prefault(m.next, slice);
    m.next += slice;
    return m.next < m.end;
}

} // namespace

std::uint64_t MemoryTuning::mapAheadWhenIdle(std::size_t bytes)
{
    IdleMapping &m = idleMapping();
    const auto [start, end] = heapTopFor(bytes);
    m.start = m.next = start;
    m.end = end;
    ++m.request;
    if (!start || !QCoreApplication::instance())
        return m.request;
    if (!m.timer) {
        // A zero-interval timer fires when the event loop has handled what was
        // waiting: slices run between the engineer's input, never beside it.
        m.timer = new QTimer(QCoreApplication::instance());
        m.timer->setInterval(0);
        QObject::connect(m.timer, &QTimer::timeout, [] {
            if (!mapSlice())
                idleMapping().timer->stop();
        });
    }
    m.timer->start();
    return m.request;
}

bool MemoryTuning::finishMapAhead()
{
    IdleMapping &m = idleMapping();
    const bool underWay = m.next < m.end;
    while (mapSlice()) {
    }
    if (m.timer)
        m.timer->stop();
    return underWay;
}

void MemoryTuning::stopMapAhead(std::uint64_t request)
{
    IdleMapping &m = idleMapping();
    if (request == 0 || request != m.request)
        return;
    if (m.timer)
        m.timer->stop();
    m.start = m.next = m.end = nullptr;
}

void MemoryTuning::giveBackMapAhead(std::uint64_t request)
{
    IdleMapping &m = idleMapping();
    if (request == 0 || request != m.request)
        return;
    char *const start = m.start;
    char *const mapped = m.next;
    stopMapAhead(request);
#if VARNEX_MAP_AHEAD
    if (!start || mapped <= start)
        return;
    // The part of the range that is still the heap's free top; its first page
    // holds the top's own header and stays. Handing pages back clears them,
    // so the top must be where it is taken to be: all of it mapped, and its
    // header, one word in, holding its size (a heap the C library had to
    // place elsewhere does not end at the program break, and then nothing is
    // handed back).
    const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (top == static_cast<std::uintptr_t>(-1) || pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const std::size_t topSize = mallinfo2().keepcost;
    const std::uintptr_t freeTop = top - topSize;
    if (topSize < 2 * page || freeTop >= top || freeTop + page > top || !wholeRangeMapped(freeTop, top, page)
        || (*reinterpret_cast<const std::size_t *>(freeTop + sizeof(std::size_t)) & ~std::size_t(7)) != topSize)
        return;
    // A slice mapped with large pages maps the whole large page its end falls
    // in; the rest of that page is free top as well and goes back with it.
    constexpr std::uintptr_t Huge = 2 * MiB;
    const std::uintptr_t from = std::max(freeTop + page, reinterpret_cast<std::uintptr_t>(start));
    const std::uintptr_t to = std::min((reinterpret_cast<std::uintptr_t>(mapped) + Huge - 1) & ~(Huge - 1), top);
    if (to > from)
        giveBackPages(reinterpret_cast<void *>(from), to - from);
#else
    (void)start;
    (void)mapped;
#endif
}

std::size_t MemoryTuning::mapAheadLeft()
{
    const IdleMapping &m = idleMapping();
    return m.next < m.end ? static_cast<std::size_t>(m.end - m.next) : 0;
}

void MemoryTuning::releaseFreedMemory()
{
#if defined(__GLIBC__) && VARNEX_OWN_ALLOCATOR
    malloc_trim(0);
#endif
}

void MemoryTuning::giveBackPages(void *start, std::size_t bytes)
{
#if defined(__linux__)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!start || pageSize <= 0)
        return;
    // Only pages wholly inside the range: its neighbours' bytes stay.
    const auto page = static_cast<std::uintptr_t>(pageSize);
    const auto begin = (reinterpret_cast<std::uintptr_t>(start) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
#else
    (void)start;
    (void)bytes;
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
