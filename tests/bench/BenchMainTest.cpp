/*
 * Checks that benchmain::runEntries turns the outcome of the registered benchmarks into an exit
 * status of 0 or 1, and that a smoke run judges structure but not time. The local runEntries
 * builds an argv with an anchored filter, zero minimum time and, optionally, "--smoke", and hands
 * it to the runner. The fixture zeroes the failure counter and the smoke flag and calls
 * countFailures before each test. Afterwards it clears the registered benchmarks, both failure
 * handlers and the same two globals, so no test sees another's entries or verdicts. Each case
 * registers its entry, runs it, checks the status and clears the registry before the next case.
 */
#include "bench/WindowBenchMain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the registered entries `names` matches as a smoke run does (with
// `smoke` false: as a full run of one iteration each).
int runEntries(const std::string &names, bool smoke = true)
{
    // The filter is anchored with ^( and )$, so "first_fails|then_passes" selects exactly those
    // two entries and never a longer name that merely contains one of them.
    std::string program = "bench", filter = "--benchmark_filter=^(" + names + ")$", time = "--benchmark_min_time=0",
                smokeFlag = "--smoke";
    std::vector<char *> argv{program.data(), filter.data(), time.data()};
    if (smoke)
        argv.push_back(smokeFlag.data());
    // The trailing null is not counted in argc: a smoke run has four arguments plus the null, so
    // argv.size() is 5 and argc is 4.
    argv.push_back(nullptr);
    return benchmain::runEntries(static_cast<int>(argv.size()) - 1, argv.data());
}

class BenchMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        benchmain::failures() = 0;
        benchmain::smokeRun() = false;
        benchmain::countFailures();
    }
    void TearDown() override
    {
        benchmark::ClearRegisteredBenchmarks();
        FailureGuard::clearHandler();
        Figure::setFailureHandler(nullptr);
        benchmain::failures() = 0;
        benchmain::smokeRun() = false;
    }
};

TEST_F(BenchMainTest, TheExitStatusTellsWhetherEveryEntryRanCleanly)
{
    struct Case
    {
        const char *name;
        void (*body)(benchmark::State &);
        int status;
    };
    const Case cases[] = {
        {"clean", [](benchmark::State &s) { for (auto _ : s) benchmark::DoNotOptimize(s.iterations()); }, 0},
        {"skipped_with_error", [](benchmark::State &s) {
             // The error is reported before the loop, so the range loop runs no iterations and the
             // entry is still judged failed.
             s.SkipWithError("no data");
             for (auto _ : s) {
             }
         }, 1},
        // A handler that fails inside the guard the entry runs it in.
        {"guarded_failure", [](benchmark::State &s) {
             for (auto _ : s)
                 guarded(s, [] { throw std::out_of_range("index 0 out of bounds 0..-1"); });
         }, 1},
        // A handler the entry calls with a guard of its own (as a control's
        // signal does): the failure goes to the handler, not to the entry.
        {"handler_failure", [](benchmark::State &s) {
             for (auto _ : s)
                 FailureGuard::run([] { throw std::runtime_error("failed conversion"); });
         }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is zeroed for each case, so a failure from an earlier case cannot turn a
        // later clean case's status into 1.
        benchmain::failures() = 0;
        benchmark::RegisterBenchmark(c.name, c.body);
        EXPECT_EQ(runEntries(c.name), c.status);
        benchmark::ClearRegisteredBenchmarks();
    }
}

TEST_F(BenchMainTest, AFailedEntryKeepsTheRunFailedWhenLaterEntriesPass)
{
    benchmark::RegisterBenchmark("first_fails", [](benchmark::State &s) {
        for (auto _ : s)
            guarded(s, [] { throw std::runtime_error("missing object"); });
    });
    benchmark::RegisterBenchmark("then_passes", [](benchmark::State &s) {
        for (auto _ : s) {
        }
    });
    // Both entries run in one call; the pass of the second does not clear the failure of the
    // first, so the status stays 1.
    EXPECT_EQ(runEntries("first_fails|then_passes"), 1);
}

// A verdict on time fails a full run only; one on structure fails both.
TEST_F(BenchMainTest, ASmokeRunJudgesStructureButNotTime)
{
    struct Case
    {
        const char *name;
        void (*body)(benchmark::State &);
        int smokeStatus, fullStatus;
    };
    const Case cases[] = {
        {"too_slow", [](benchmark::State &s) {
             for (auto _ : s) {
             }
             timedVerdict(s, false, "over its time");
         }, 0, 1},
        {"in_time", [](benchmark::State &s) {
             for (auto _ : s) {
             }
             timedVerdict(s, true, "over its time");
         }, 0, 0},
        {"wrong_structure", [](benchmark::State &s) {
             for (auto _ : s) {
             }
             s.SkipWithError("made on the calling thread");
         }, 1, 1},
    };
    for (const Case &c : cases)
        for (const bool smoke : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (smoke ? " in a smoke run" : " in a full run"));
            benchmain::failures() = 0;
            // The smoke flag is cleared first so that the check below proves runEntries set it
            // from "--smoke", rather than finding a value left over from the previous pass.
            benchmain::smokeRun() = false;
            benchmark::RegisterBenchmark(c.name, c.body);
            EXPECT_EQ(runEntries(c.name, smoke), smoke ? c.smokeStatus : c.fullStatus);
            EXPECT_EQ(benchmain::smokeRun(), smoke);
            benchmark::ClearRegisteredBenchmarks();
        }
}

} // namespace
