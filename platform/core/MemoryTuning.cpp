#include "platform/core/MemoryTuning.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryTuning::keepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks below 256 MiB come from the heap (not their own mapping), and
    // up to 1 GiB of free heap top stays mapped.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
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
