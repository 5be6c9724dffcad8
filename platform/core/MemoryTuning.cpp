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
    // The mapped pages are free heap, which only the allocator may touch: they
    // are taken as blocks, as the next load would take them, the blocks' pages
    // are handed back, and the blocks are freed into the heap's top again.
    // Pages some block took since stay theirs. A slice mapped with large pages
    // maps the whole large page its end falls in; that page goes back too,
    // but for its last few pages: the allocator writes the header of the rest
    // of the top just past the last block, and a write into an unmapped large
    // page would map all of it again.
    constexpr std::uintptr_t Huge = 2 * MiB;
    constexpr std::uintptr_t Margin = 16 * 1024;
    const std::uintptr_t end = ((reinterpret_cast<std::uintptr_t>(mapped) + Huge - 1) & ~(Huge - 1)) - Margin;
    if (end <= reinterpret_cast<std::uintptr_t>(start))
        return;
    std::size_t left = std::min<std::size_t>(end - reinterpret_cast<std::uintptr_t>(start), mallinfo2().keepcost);
    // Below the mapping threshold, so each is carved from the heap's top.
    constexpr std::size_t Piece = 128 * MiB;
    constexpr int MaxPieces = 8; // the 768 MiB a request maps at most, and its last large page
    void *pieces[MaxPieces] = {};
    int count = 0;
    while (left >= MiB && count < MaxPieces) {
        const std::size_t bytes = std::min(left, Piece);
        void *const piece = std::malloc(bytes);
        if (!piece)
            break;
        pieces[count++] = piece;
        giveBackPages(piece, bytes);
        left -= bytes;
    }
    // Last first, so each joins the top as it is freed.
    while (count > 0)
        std::free(pieces[--count]);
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
