#include "platform/core/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace {

std::atomic<int> g_maxParts{0};
std::atomic<std::int64_t> g_minRows{0};

int cores()
{
    const int limit = g_maxParts.load();
    if (limit > 0)
        return limit;
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

void ParallelRows::setLimits(int maxParts, std::int64_t minRowsPerPart)
{
    g_maxParts = std::max(maxParts, 0);
    g_minRows = std::max<std::int64_t>(minRowsPerPart, 0);
}

int ParallelRows::partsFor(std::int64_t rows, std::int64_t minRowsPerPart)
{
    if (rows <= 0)
        return 1;
    const std::int64_t forced = g_minRows.load();
    const std::int64_t per = std::max<std::int64_t>(forced > 0 ? forced : minRowsPerPart, 1);
    return static_cast<int>(std::clamp<std::int64_t>(rows / per, 1, cores()));
}

void ParallelRows::run(std::int64_t first, std::int64_t last, const Part &part, std::int64_t minRowsPerPart)
{
    if (last < first)
        return;
    const std::int64_t rows = last - first + 1;
    const int parts = partsFor(rows, minRowsPerPart);
    if (parts <= 1) {
        part(first, last);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    auto runPart = [&](int p) {
        const std::int64_t base = rows / parts, extra = rows % parts;
        const std::int64_t from = first + base * p + std::min<std::int64_t>(p, extra);
        const std::int64_t to = from + base + (p < extra ? 1 : 0) - 1;
        try {
            part(from, to);
        } catch (...) {
            failures[static_cast<std::size_t>(p)] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(parts - 1));
    try {
        for (int p = 1; p < parts; ++p)
            threads.emplace_back(runPart, p);
    } catch (...) {
        // No thread to be had: the parts not started run here.
        for (int p = static_cast<int>(threads.size()) + 1; p < parts; ++p)
            runPart(p);
    }
    runPart(0);
    for (std::thread &t : threads)
        t.join();
    for (const std::exception_ptr &f : failures)
        if (f)
            std::rethrow_exception(f);
}
