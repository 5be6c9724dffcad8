#include "platform/core/ParallelRows.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct LimitsScope
{
    LimitsScope(int parts, std::int64_t minRows) { ParallelRows::setLimits(parts, minRows); }
    ~LimitsScope() { ParallelRows::setLimits(0, 0); }
};

} // namespace

TEST(ParallelRowsTest, EveryRowOnceInContiguousParts)
{
    const struct
    {
        std::int64_t first, last;
        int maxParts;
        std::int64_t minRows;
        int parts; // expected
    } cases[] = {
        {1, 0, 4, 1, 1},      {5, 5, 4, 1, 1},     {1, 10, 4, 1, 4},   {1, 10, 4, 3, 3},
        {-3, 17, 7, 2, 7},    {0, 99, 1, 1, 1},    {1, 1000, 8, 300, 3}, {10, 12, 8, 1, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " parts " << c.maxParts);
        LimitsScope limits(c.maxParts, c.minRows);
        std::mutex m;
        std::vector<std::pair<std::int64_t, std::int64_t>> parts;
        std::vector<int> seen(static_cast<std::size_t>(std::max<std::int64_t>(c.last - c.first + 1, 0)), 0);
        ParallelRows::run(c.first, c.last, [&](std::int64_t from, std::int64_t to) {
            for (std::int64_t r = from; r <= to; ++r)
                ++seen[static_cast<std::size_t>(r - c.first)]; // parts never overlap
            std::lock_guard<std::mutex> lock(m);
            parts.emplace_back(from, to);
        });
        for (int s : seen)
            EXPECT_EQ(s, 1);
        if (c.last < c.first) {
            EXPECT_TRUE(parts.empty());
            continue;
        }
        EXPECT_EQ(static_cast<int>(parts.size()), c.parts);
        std::sort(parts.begin(), parts.end());
        EXPECT_EQ(parts.front().first, c.first);
        EXPECT_EQ(parts.back().second, c.last);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].first, parts[i].second); // no empty part
            if (i > 0) {
                EXPECT_EQ(parts[i].first, parts[i - 1].second + 1);
            }
        }
    }
}

TEST(ParallelRowsTest, FailureOfTheLowestFailingPartReachesTheCallerAfterAllParts)
{
    LimitsScope limits(4, 1);
    std::atomic<int> finished{0};
    try {
        ParallelRows::run(0, 99, [&](std::int64_t from, std::int64_t) {
            if (from >= 50) {
                // Parts 2 and 3 fail; part 3 later than part 2 would have.
                if (from >= 75)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
                throw std::runtime_error("part from " + std::to_string(from));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++finished;
        });
        FAIL() << "no failure";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "part from 50");
    }
    EXPECT_EQ(finished.load(), 4);
}

TEST(ParallelRowsTest, PartsRunOnOtherThreadsAndTheFirstOnTheCaller)
{
    LimitsScope limits(3, 1);
    std::mutex m;
    std::vector<std::pair<std::int64_t, std::thread::id>> ids;
    ParallelRows::run(0, 2, [&](std::int64_t from, std::int64_t) {
        std::lock_guard<std::mutex> lock(m);
        ids.emplace_back(from, std::this_thread::get_id());
    });
    ASSERT_EQ(ids.size(), 3u);
    std::sort(ids.begin(), ids.end(), [](auto &a, auto &b) { return a.first < b.first; });
    EXPECT_EQ(ids[0].second, std::this_thread::get_id());
    EXPECT_NE(ids[1].second, std::this_thread::get_id());
    EXPECT_NE(ids[2].second, ids[1].second);
}

#if defined(__linux__)
TEST(ParallelRowsTest, AsManyPartsAsTheCpusTheProcessMayUse)
{
    // A process pinned to fewer CPUs than the machine has (taskset, a
    // container's cpuset) splits a loop into one part per CPU it may use.
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    std::vector<int> mine;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &all))
            mine.push_back(c);
    if (mine.size() < 2)
        GTEST_SKIP() << "one CPU only";
    // A CPU quota of the process's control group may allow fewer still.
    const int unpinned = ParallelRows::cpus();
    for (const std::size_t allowed : {std::size_t(1), std::size_t(2)}) {
        if (allowed >= mine.size())
            continue;
        SCOPED_TRACE(testing::Message() << allowed << " of " << mine.size() << " CPUs");
        cpu_set_t some;
        CPU_ZERO(&some);
        for (std::size_t k = 0; k < allowed; ++k)
            CPU_SET(mine[k], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        const int cpus = ParallelRows::cpus();
        const int parts = ParallelRows::partsFor(100000000, 1);
        std::atomic<int> ran{0};
        ParallelRows::run(0, 999, [&](std::int64_t, std::int64_t) { ++ran; }, 1);
        sched_setaffinity(0, sizeof all, &all);
        const int expected = std::min(static_cast<int>(allowed), unpinned);
        EXPECT_EQ(cpus, expected);
        EXPECT_EQ(parts, expected);
        EXPECT_EQ(ran.load(), expected);
    }
}
#endif

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>

namespace {

// Whether the processor has AVX and reports which state components hold
// other than their initial values (XINUSE). Asked before any AVX instruction:
// on a processor without AVX (a common virtual one) the first would end the
// whole test program.
bool vectorStateReported()
{
    unsigned a, b, c, d;
    return __get_cpuid_count(0xD, 1, &a, &b, &c, &d) && (a & 4u) && __builtin_cpu_supports("avx");
}

unsigned vectorStateInUse()
{
    unsigned lo, hi;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo;
}

} // namespace

TEST(ParallelRowsTest, PartsStartWithTheUpperVectorRegistersClear)
{
    // A thread starts with the registers of its maker. With the upper halves
    // of the vector registers in use there, every call from the loops' SSE
    // code into AVX code of the maths library stalls: each part clears them.
    if (!vectorStateReported())
        GTEST_SKIP() << "the processor has no AVX or does not tell which vector state is in use";
    LimitsScope limits(3, 1);
    asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0"); // upper half of ymm0 in use
    if (!(vectorStateInUse() & 4u))
        GTEST_SKIP() << "the processor does not tell which vector state is in use";
    std::mutex m;
    std::vector<unsigned> seen;
    for (const std::int64_t last : {2, 0}) { // three parts, and a loop run on the caller alone
        asm volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
        ParallelRows::run(0, last, [&](std::int64_t, std::int64_t) {
            const unsigned now = vectorStateInUse();
            std::lock_guard<std::mutex> lock(m);
            seen.push_back(now);
        });
    }
    ASSERT_EQ(seen.size(), 4u);
    for (unsigned s : seen)
        EXPECT_EQ(s & 4u, 0u);
}
#endif
