/*
 * Captures raw return addresses with the GNU C library's backtrace and later turns them into
 * readable lines. here() takes the addresses cheaply at the point of interest, and describe()
 * resolves them when a report is written. Names are demangled when they sit between the
 * parenthesis and the plus sign. On other C libraries both calls return empty results.
 */
#include "platform/core/CallStack.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library
#include <string>

#if defined(__GLIBC__)
#include <cxxabi.h>
#include <execinfo.h>
#endif

namespace {
constexpr int MaxFrames = 32;
}

std::vector<void *> CallStack::here(int skip)
{
#if defined(__GLIBC__)
    void *frames[MaxFrames];
    const int count = backtrace(frames, MaxFrames);
    // The 1 drops here()'s own frame: with count 10 and skip 2, frames 3 to 9 remain, which is
    // seven addresses.
    const int first = 1 + skip;
    if (count <= first)
        return {};
    return std::vector<void *>(frames + first, frames + count);
#else
    (void)skip;
    return {};
#endif
}

QStringList CallStack::describe(const std::vector<void *> &frames)
{
    QStringList lines;
#if defined(__GLIBC__)
    if (frames.empty())
        return lines;
    char **symbols = backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
    if (!symbols)
        return lines;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // "module(name+0x1f) [0x...]": the name demangled where there is one.
        const std::string entry = symbols[i];
        const std::size_t open = entry.find('(');
        const std::size_t plus = open == std::string::npos ? open : entry.find('+', open);
        // "(+0x1f)" has no name between the parenthesis and the plus, so the whole entry is kept.
        if (plus != std::string::npos && plus > open + 1) {
            const std::string mangled = entry.substr(open + 1, plus - open - 1);
            int status = 0;
            char *name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
            // A nonzero status (a C name, for example) keeps the mangled text as it was.
            lines << QString::fromUtf8(status == 0 && name ? name : mangled.c_str());
            std::free(name);
        } else {
            lines << QString::fromUtf8(entry.c_str());
        }
    }
    // backtrace_symbols returns one allocated block that holds the strings too, so one free
    // releases all of them.
    std::free(symbols);
#endif
    return lines;
}
