#include "bench/WindowBenchMain.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs the registered entries `names` matches as a smoke run does.
int runEntries(const std::string &names)
{
    std::string program = "bench", filter = "--benchmark_filter=^(" + names + ")$", time = "--benchmark_min_time=0";
    std::vector<char *> argv{program.data(), filter.data(), time.data(), nullptr};
    return benchmain::runEntries(static_cast<int>(argv.size()) - 1, argv.data());
}

class BenchMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        benchmain::failures() = 0;
        benchmain::countFailures();
    }
    void TearDown() override
    {
        benchmark::ClearRegisteredBenchmarks();
        FailureGuard::clearHandler();
        Figure::setFailureHandler(nullptr);
        benchmain::failures() = 0;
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
    EXPECT_EQ(runEntries("first_fails|then_passes"), 1);
}

} // namespace
