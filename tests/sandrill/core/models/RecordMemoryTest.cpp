// The memory of a record that is let go goes back to the system, not only to
// the heap, which keeps freed blocks mapped for reuse (the programs keep up to
// 1 GiB of them): each case runs in a process of its own with those settings.
#include "platform/core/MemoryTuning.h"
#include "sandrill/core/models/RecordMemory.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

using namespace sandrill;

namespace {

#if defined(__linux__)
// Share of the whole pages of [start, start + bytes) that are mapped in.
double residentShare(std::uintptr_t start, std::size_t bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    std::vector<unsigned char> in((end - begin) / page);
    if (mincore(reinterpret_cast<void *>(begin), end - begin, in.data()) != 0)
        return 0; // no longer mapped at all
    std::size_t resident = 0;
    for (unsigned char c : in)
        resident += c & 1;
    return static_cast<double>(resident) / static_cast<double>(in.size());
}

enum class LetGo { Released, ReplacedByAnother, Discarded, SharedCopyDiscarded };

// A record of 64 MB written in full and let go as `how` says; exits 0 when its
// pages went back to the system (or, for a copy shared with another holder,
// when that holder still reads every byte).
[[noreturn]] void letGo(LetGo how)
{
    MemoryTuning::keepFreedMemory();
    constexpr qsizetype Bytes = 64 << 20;
    QByteArray record(Bytes, '7');
    const auto start = reinterpret_cast<std::uintptr_t>(record.constData());
    switch (how) {
    case LetGo::Released:
        RecordMemory::keep(std::move(record));
        RecordMemory::release();
        break;
    case LetGo::ReplacedByAnother:
        RecordMemory::keep(std::move(record));
        RecordMemory::keep(QByteArray(4096, '5'));
        break;
    case LetGo::Discarded: RecordMemory::discard(std::move(record)); break;
    case LetGo::SharedCopyDiscarded: {
        QByteArray copy = record;
        RecordMemory::discard(std::move(copy));
        std::exit(record == QByteArray(Bytes, '7') ? 0 : 1);
    }
    }
    std::exit(residentShare(start + (1 << 20), static_cast<std::size_t>(Bytes - (2 << 20))) < 0.05 ? 0 : 1);
}
#endif

} // namespace

TEST(RecordMemory, MemoryLetGoLeavesTheProcess)
{
#if defined(__linux__)
    const struct
    {
        const char *what;
        LetGo how;
    } cases[] = {
        {"released", LetGo::Released},
        {"replaced by another record's memory", LetGo::ReplacedByAnother},
        {"discarded", LetGo::Discarded},
        {"a copy shared with another holder, discarded", LetGo::SharedCopyDiscarded},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(letGo(c.how), testing::ExitedWithCode(0), "");
    }
#else
    GTEST_SKIP() << "no pages to look at here";
#endif
}
