#pragma once

// The main() every benchmark program shares: the programs' allocator settings
// before the first measurement, then the entries. The exit status is 1 when
// an entry failed (SkipWithError), so that a run under CTest fails with it;
// WindowBenchMain.h adds the failures that reach the failure guard.

#include "platform/core/MemoryTuning.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

namespace benchmain {

// Failures seen so far: failed entries and failures reported to the guard.
inline int &failures()
{
    static int count = 0;
    return count;
}

// The test command's run of every entry (--smoke): what time or a ratio of
// times would judge swings with whatever else the machine runs, so only the
// full run judges it; the smoke run judges what the speed is built from.
inline bool &smokeRun()
{
    static bool smoke = false;
    return smoke;
}

// Takes --smoke off the arguments (the library refuses flags it does not know).
inline void takeSmokeFlag(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--smoke") == 0)
            smokeRun() = true;
        else
            argv[kept++] = argv[i];
    }
    if (kept < argc)
        argv[kept] = nullptr;
    argc = kept;
}

// A reporter of the chosen format that also counts the entries that failed.
template <class Base>
class CountingReporter : public Base
{
public:
    using Base::Base;
    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run> &runs) override
    {
        for (const auto &run : runs)
            if (run.error_occurred) {
                ++failures();
                std::fprintf(stderr, "benchmark %s failed: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        Base::ReportRuns(runs);
    }
};

// The display reporter --benchmark_format asks for, console or json (the
// library drops the flag from argv, so it is looked at first).
inline std::unique_ptr<benchmark::BenchmarkReporter> makeReporter(int argc, char **argv)
{
    std::string format = "console";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_format=", 19) == 0)
            format = argv[i] + 19;
    if (format == "json")
        return std::make_unique<CountingReporter<benchmark::JSONReporter>>();
    const auto options = isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color
                                                : benchmark::ConsoleReporter::OO_None;
    return std::make_unique<CountingReporter<benchmark::ConsoleReporter>>(options);
}

// Runs the registered entries; 1 when one failed or an argument is unknown.
// --smoke marks the test command's run (smokeRun).
inline int runEntries(int argc, char **argv)
{
    takeSmokeFlag(argc, argv);
    auto reporter = makeReporter(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    benchmark::Shutdown();
    return failures() == 0 ? 0 : 1;
}

} // namespace benchmain

// A verdict on time or a ratio of times: fails the entry in a full run; a
// smoke run prints it and goes on. A bound on memory is no such verdict: the
// machine's load does not move it.
inline void timedVerdict(benchmark::State &state, bool holds, const char *why)
{
    if (holds)
        return;
    if (benchmain::smokeRun())
        std::fprintf(stderr, "not judged in a smoke run: %s\n", why);
    else
        state.SkipWithError(why);
}

// For benchmarks of widget-free code.
inline int runBenchmarks(int argc, char **argv)
{
    // As the programs' main() does first.
    MemoryTuning::keepFreedMemory();
    return benchmain::runEntries(argc, argv);
}
