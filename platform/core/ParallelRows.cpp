#include "platform/core/ParallelRows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

std::atomic<int> g_maxParts{0};
std::atomic<std::int64_t> g_minRows{0};

int machineCpus()
{
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

#if defined(__linux__)
// CPUs' worth of time a control group quota grants (0: no quota), from the
// cgroup v2 "cpu.max" or the v1 "cpu.cfs_quota_us" of the process's group.
double quotaOf(const std::string &v2Dir, const std::string &v1Dir)
{
    if (!v2Dir.empty()) {
        std::ifstream max(v2Dir + "/cpu.max");
        std::string quota;
        double period = 0;
        if (max >> quota >> period && quota != "max" && period > 0)
            return std::stod(quota) / period;
    }
    if (!v1Dir.empty()) {
        std::ifstream q(v1Dir + "/cpu.cfs_quota_us"), p(v1Dir + "/cpu.cfs_period_us");
        double quota = -1, period = 0;
        if (q >> quota && p >> period && quota > 0 && period > 0)
            return quota / period;
    }
    return 0;
}

int quotaCpus()
{
    try {
        std::ifstream groups("/proc/self/cgroup");
        std::string line, v2Dir, v1Dir;
        while (std::getline(groups, line)) {
            const auto a = line.find(':'), b = line.find(':', a + 1);
            if (a == std::string::npos || b == std::string::npos)
                continue;
            const std::string controllers = line.substr(a + 1, b - a - 1), path = line.substr(b + 1);
            if (controllers.empty())
                v2Dir = "/sys/fs/cgroup" + path;
            for (const std::string &c : {std::string("cpu"), std::string("cpu,cpuacct"), std::string("cpuacct,cpu")})
                if (controllers == c)
                    v1Dir = "/sys/fs/cgroup/" + c + path;
        }
        const double cpus = quotaOf(v2Dir, v1Dir);
        return cpus > 0 ? std::max(1, static_cast<int>(std::ceil(cpus))) : 0;
    } catch (...) {
        return 0;
    }
}
#endif

// A thread starts with the vector registers of the thread that made it. Code
// of some libraries leaves their upper halves in use; then every switch
// between the plain SSE code of the loops and the AVX code of the maths
// library (pow, log, exp) stalls, which made the row loops several times
// slower. Each part starts with them cleared.
void clearUpperVectorState()
{
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper" ::: "memory");
#endif
}

} // namespace

int ParallelRows::cpus()
{
#if defined(__linux__)
    // A process pinned to some CPUs (taskset, a container's cpuset) runs on
    // those alone; more parts would only take turns on them. The machine's
    // count (a file read each time) only where the mask cannot be had.
    cpu_set_t set;
    CPU_ZERO(&set);
    int n = sched_getaffinity(0, sizeof set, &set) == 0 ? std::max(1, CPU_COUNT(&set)) : machineCpus();
    // A quota is read once: it is set when the program starts, if at all.
    static const int quota = quotaCpus();
    if (quota > 0)
        n = std::min(n, quota);
    return n;
#else
    return machineCpus();
#endif
}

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
    const int limit = g_maxParts.load();
    return static_cast<int>(std::clamp<std::int64_t>(rows / per, 1, limit > 0 ? limit : cpus()));
}

void ParallelRows::run(std::int64_t first, std::int64_t last, const Part &part, std::int64_t minRowsPerPart)
{
    if (last < first)
        return;
    const std::int64_t rows = last - first + 1;
    const int parts = partsFor(rows, minRowsPerPart);
    if (parts <= 1) {
        clearUpperVectorState();
        part(first, last);
        return;
    }
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    auto runPart = [&](int p) {
        const std::int64_t base = rows / parts, extra = rows % parts;
        const std::int64_t from = first + base * p + std::min<std::int64_t>(p, extra);
        const std::int64_t to = from + base + (p < extra ? 1 : 0) - 1;
        try {
            clearUpperVectorState();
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
