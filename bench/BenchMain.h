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
inline int runEntries(int argc, char **argv)
{
    auto reporter = makeReporter(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter.get());
    benchmark::Shutdown();
    return failures() == 0 ? 0 : 1;
}

} // namespace benchmain

// For benchmarks of widget-free code.
inline int runBenchmarks(int argc, char **argv)
{
    // As the programs' main() does first.
    MemoryTuning::keepFreedMemory();
    return benchmain::runEntries(argc, argv);
}
