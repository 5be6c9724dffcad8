#include "platform/core/MemoryTuning.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizedHeap = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kSanitizedHeap = true;
#else
constexpr bool kSanitizedHeap = false;
#endif
#else
constexpr bool kSanitizedHeap = false;
#endif

#if defined(__linux__)
// Share of the block's pages that are mapped in.
double residentShare(const void *block, std::size_t bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) / page * page;
    std::vector<unsigned char> in((end - begin) / page);
    if (mincore(reinterpret_cast<void *>(begin), end - begin, in.data()) != 0)
        return -1;
    std::size_t resident = 0;
    for (unsigned char c : in)
        resident += c & 1;
    return static_cast<double>(resident) / static_cast<double>(in.size());
}

// Runs in a child process: the allocator settings are the whole process's.
// A block reserved through reserveMapped is mapped before it is written.
[[noreturn]] void reservedBlock(bool keep, std::size_t elements)
{
    if (keep)
        MemoryTuning::keepFreedMemory();
    std::vector<double> v;
    MemoryTuning::reserveMapped(v, elements);
    const double share = residentShare(v.data(), elements * sizeof(double));
    std::exit(share > 0.99 ? 0 : 1);
}

// A block of the kept heap, written and freed, stays mapped until the freed
// memory is released.
[[noreturn]] void freedBlock(bool release)
{
    MemoryTuning::keepFreedMemory();
    constexpr std::size_t Bytes = 48u * 1024 * 1024;
    auto *block = static_cast<unsigned char *>(std::malloc(Bytes));
    // Something after it, so the freed block is not the heap's top.
    void *after = std::malloc(4096);
    for (std::size_t i = 0; i < Bytes; i += 4096)
        block[i] = 1;
    // Only the address is looked at after the free (which pages are mapped).
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    if (release)
        MemoryTuning::releaseFreedMemory();
    const double share = residentShare(reinterpret_cast<const void *>(address + (1 << 20)), Bytes - (2 << 20));
    std::free(after);
    std::exit((release ? share < 0.1 : share > 0.9) ? 0 : 1);
}

// A request to map ahead maps nothing while the caller's step goes on; what it
// has not mapped yet is mapped when it is finished, and the next big block is
// carved from those pages.
[[noreturn]] void mappedWhenIdle()
{
    MemoryTuning::keepFreedMemory();
    constexpr std::size_t Bytes = 48u * 1024 * 1024;
    MemoryTuning::mapAheadWhenIdle(Bytes + (16u << 20));
    auto *block = static_cast<unsigned char *>(std::malloc(Bytes));
    const double before = residentShare(block, Bytes);
    std::free(block);
    const bool underWay = MemoryTuning::finishMapAhead();
    const bool again = MemoryTuning::finishMapAhead();
    block = static_cast<unsigned char *>(std::malloc(Bytes));
    const double after = residentShare(block, Bytes);
    std::exit(before < 0.1 && underWay && !again && after > 0.99 ? 0 : 1);
}

// A request to map ahead, then what the event loop and the program do with
// it; the big block allocated afterwards (carved from the pages the request
// was for) then has the share of its pages mapped that the scenario expects.
enum class AfterRequest { LoopUntilDone, NothingToMap, Stop, Finish, GiveBackWhenDone, GiveBackMidway };

[[noreturn]] void mappedBetweenEvents(AfterRequest after, double lowest, double highest)
{
    MemoryTuning::keepFreedMemory();
    constexpr std::size_t Slice = 16u << 20;
    constexpr std::size_t Bytes = 4 * Slice;
    const auto pass = [] { QCoreApplication::processEvents(); };
    const std::uint64_t request = MemoryTuning::mapAheadWhenIdle(Bytes);
    // Nothing while the step that asked goes on; one slice at a time once the
    // event loop runs.
    if (MemoryTuning::mapAheadLeft() != Bytes)
        std::exit(2);
    pass();
    const std::size_t left = MemoryTuning::mapAheadLeft();
    if (left == 0 || left == Bytes)
        std::exit(3);
    switch (after) {
    case AfterRequest::LoopUntilDone:
        for (int i = 0; i < 100 && MemoryTuning::mapAheadLeft() > 0; ++i)
            pass();
        break;
    case AfterRequest::NothingToMap:
        MemoryTuning::mapAheadWhenIdle(0); // the log it was for is gone
        break;
    case AfterRequest::Stop:
        MemoryTuning::stopMapAhead(request - 1); // an earlier request's end changes nothing
        MemoryTuning::giveBackMapAhead(request - 1);
        MemoryTuning::stopMapAhead(request);
        break;
    case AfterRequest::Finish: MemoryTuning::finishMapAhead(); break;
    case AfterRequest::GiveBackWhenDone:
        for (int i = 0; i < 100 && MemoryTuning::mapAheadLeft() > 0; ++i)
            pass();
        MemoryTuning::giveBackMapAhead(request);
        break;
    case AfterRequest::GiveBackMidway: MemoryTuning::giveBackMapAhead(request); break;
    }
    if (MemoryTuning::mapAheadLeft() != 0)
        std::exit(4);
    // The heap's free top and the program break, told when the share is wrong.
    std::uintptr_t top = 0;
    std::size_t topSize = 0;
#if defined(__GLIBC__)
    top = reinterpret_cast<std::uintptr_t>(sbrk(0));
    topSize = mallinfo2().keepcost;
#endif
    // Nothing more is mapped after the request has ended.
    for (int i = 0; i < 10; ++i)
        pass();
    auto *block = static_cast<unsigned char *>(std::malloc(Bytes - (1u << 20)));
    // The allocator writes headers at both ends of the block, and a write there
    // may map a whole large page: only the pages between are looked at.
    constexpr std::size_t Huge = 2u << 20;
    const double share = residentShare(block + Huge, Bytes - (1u << 20) - 2 * Huge);
    if (share >= lowest && share <= highest)
        std::exit(0);
    std::fprintf(stderr,
                 "%.4f of the pages mapped, expected %.3f to %.3f (block at %p, free top %zu bytes, break at %#zx)\n",
                 share, lowest, highest, static_cast<void *>(block), topSize, static_cast<std::size_t>(top));
    std::exit(1);
}
#endif

} // namespace

TEST(MemoryTuningTest, GivingPagesBackKeepsEveryByteOutsideTheirRange)
{
#if defined(__linux__)
    // Only whole pages inside the range go (they read 0 when next touched);
    // the bytes around them, in the range's partial pages included, stay.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t Bytes = 8u * 1024 * 1024;
    struct Case
    {
        const char *what;
        std::size_t offset, length;
        std::size_t wholePages; // inside the range, given back
    };
    // Offsets are from the block's start, a page start.
    const Case cases[] = {
        {"whole pages", 4 * page, 16 * page, 16},
        {"ends inside pages", 4 * page + 100, 16 * page, 15},
        {"within one page", 4 * page + 10, page - 20, 0},
        {"nothing", 4 * page, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A mapping of its own, so the heap the other tests look at stays as it was.
        void *mapped = mmap(nullptr, Bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapped, MAP_FAILED);
        auto *block = static_cast<unsigned char *>(mapped);
        for (std::size_t i = 0; i < Bytes; ++i)
            block[i] = static_cast<unsigned char>(i % 251 + 1);
        MemoryTuning::giveBackPages(block + c.offset, c.length);
        std::size_t changed = 0, zeroed = 0;
        for (std::size_t i = 0; i < Bytes; ++i) {
            const bool inWholePage = i >= (c.offset + page - 1) / page * page
                                     && i < (c.offset + c.length) / page * page;
            if (block[i] == 0 && inWholePage)
                ++zeroed;
            else if (block[i] != static_cast<unsigned char>(i % 251 + 1))
                ++changed;
        }
        munmap(mapped, Bytes);
        EXPECT_EQ(changed, 0u);
        EXPECT_EQ(zeroed, c.wholePages * page);
    }
    MemoryTuning::giveBackPages(nullptr, Bytes); // no block: nothing happens
#else
    GTEST_SKIP() << "no pages to give back here";
#endif
}

TEST(MemoryTuningTest, MappingAheadRunsOneSliceAPassOfTheEventLoop)
{
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    if (kSanitizedHeap)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    const struct
    {
        const char *what;
        AfterRequest after;
        double lowest, highest; // share of the next block's pages mapped
    } cases[] = {
        {"the loop runs until all is mapped", AfterRequest::LoopUntilDone, 0.99, 1.0},
        {"a request of nothing ends the one under way", AfterRequest::NothingToMap, 0.1, 0.6},
        {"stopped: what was mapped stays", AfterRequest::Stop, 0.1, 0.6},
        {"finished at once", AfterRequest::Finish, 0.99, 1.0},
        {"given back once all was mapped", AfterRequest::GiveBackWhenDone, 0.0, 0.001},
        {"given back part-way", AfterRequest::GiveBackMidway, 0.0, 0.001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(mappedBetweenEvents(c.after, c.lowest, c.highest), testing::ExitedWithCode(0), "");
    }
#else
    GTEST_SKIP() << "no way to map pages ahead here";
#endif
}

TEST(MemoryTuningTest, MappingAheadWaitsForTheEventLoopAndCanBeFinished)
{
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_POPULATE_WRITE)
    if (kSanitizedHeap)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    EXPECT_EXIT(mappedWhenIdle(), testing::ExitedWithCode(0), "");
#else
    GTEST_SKIP() << "no way to map pages ahead here";
#endif
}

TEST(MemoryTuningTest, ReleasedFreedMemoryLeavesTheProcess)
{
#if defined(__linux__) && defined(__GLIBC__)
    if (kSanitizedHeap)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    EXPECT_EXIT(freedBlock(false), testing::ExitedWithCode(0), "") << "kept";
    EXPECT_EXIT(freedBlock(true), testing::ExitedWithCode(0), "") << "released";
#else
    GTEST_SKIP() << "no kept heap here";
#endif
}

TEST(MemoryTuningTest, ReserveMappedMapsTheNewBlock)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (kSanitizedHeap)
        GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
    const struct
    {
        const char *what;
        bool keep;
        std::size_t elements;
    } cases[] = {
        {"in the kept heap", true, 6u << 20},
        {"in a mapping of its own", false, 6u << 20},
        {"larger than the kept heap's top", true, 40u << 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(reservedBlock(c.keep, c.elements), testing::ExitedWithCode(0), "");
    }
#else
    GTEST_SKIP() << "no way to map pages ahead here";
#endif
}
