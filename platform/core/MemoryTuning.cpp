#include "platform/core/MemoryTuning.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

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
