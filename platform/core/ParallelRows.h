#pragma once

#include <cstdint>
#include <functional>

// Splits a row loop over the cores inside one call: rows first..last go in
// contiguous parts, at most one per CPU the process may use, to short-lived
// threads (the first part runs on the calling thread), and the call returns
// only once every part is done. Each row must be independent of the others,
// so the results are those of a plain loop. Small ranges run on the calling
// thread alone. A failure thrown by a part reaches the caller after all parts
// have ended (the one of the lowest rows first).
class ParallelRows
{
public:
    using Part = std::function<void(std::int64_t from, std::int64_t to)>;

    // Rows per part below which no thread is started.
    static constexpr std::int64_t DefaultMinRows = 32768;

    static void run(std::int64_t first, std::int64_t last, const Part &part,
                    std::int64_t minRowsPerPart = DefaultMinRows);

    // CPUs the process may run on: those its affinity allows, fewer where its
    // control group grants less CPU time; at least 1.
    static int cpus();

    // Parts a loop over n rows gets (1 when it runs on the calling thread).
    static int partsFor(std::int64_t rows, std::int64_t minRowsPerPart = DefaultMinRows);

    // Tests: at most maxParts parts (0: one per CPU the process may use) and
    // minRowsPerPart rows per part for every loop (0: what each loop asks for).
    static void setLimits(int maxParts, std::int64_t minRowsPerPart);
};
