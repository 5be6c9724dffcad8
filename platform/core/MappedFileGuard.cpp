/*
 * Installs, while a guard lives, a SIGBUS handler that answers faults inside one registered range
 * by mapping anonymous zero pages from the faulting page to the range's end, so the interrupted
 * read is retried and sees zeros. The constructor locks a process-wide mutex and records the range
 * in atomics the handler reads. The destructor restores the earlier handler, clears the range and
 * unlocks. faulted and faultOffset report what the handler recorded.
 */
#include "platform/core/MappedFileGuard.h"

#include <QtGlobal>

#include <atomic>
#include <cstdint>
#include <mutex>

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Held from constructor to destructor, so the single set of globals below describes one guard at a
// time.
std::mutex oneAtATime;

#ifdef Q_OS_LINUX
std::atomic<char *> guardedBegin{nullptr};
std::atomic<std::size_t> guardedSize{0};
std::atomic<bool> shortened{false};
std::atomic<std::size_t> firstFault{0};
struct sigaction before;

void onBusError(int, siginfo_t *info, void *)
{
    char *const begin = guardedBegin.load();
    const std::size_t size = guardedSize.load();
    char *const at = static_cast<char *>(info->si_addr);
    if (begin && at >= begin && at < begin + size) {
        // The pages from here on read as zeros (the mapping keeps its place,
        // so its unmapping still covers them); the access is made again.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        // Rounds down to the page start with a mask: with 4096-byte pages, an address ending in
        // 0x1234 maps from 0x1000.
        char *const from = reinterpret_cast<char *>(reinterpret_cast<std::uintptr_t>(at) & ~(page - 1));
        if (::mmap(from, static_cast<std::size_t>(begin + size - from), PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            != MAP_FAILED) {
            // exchange keeps only the first fault's offset; later faults still remap but leave it.
            if (!shortened.exchange(true))
                firstFault.store(static_cast<std::size_t>(at - begin));
            return;
        }
    }
    // Not ours: the access is made again under the handling there was before.
    ::sigaction(SIGBUS, &before, nullptr);
}
#endif

} // namespace

MappedFileGuard::MappedFileGuard(const void *mapping, std::size_t size)
{
    oneAtATime.lock();
#ifdef Q_OS_LINUX
    // Reset before the handler goes in, so only this guard's faults are reported.
    shortened.store(false);
    firstFault.store(0);
    guardedBegin.store(static_cast<char *>(const_cast<void *>(mapping)));
    guardedSize.store(size);
    struct sigaction action = {};
    action.sa_sigaction = onBusError;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &before);
#else
    (void)mapping;
    (void)size;
#endif
}

MappedFileGuard::~MappedFileGuard()
{
#ifdef Q_OS_LINUX
    ::sigaction(SIGBUS, &before, nullptr);
    guardedBegin.store(nullptr);
    guardedSize.store(0);
#endif
    // Unlocked last, after the handler is restored and the range cleared, so the next guard never
    // meets this one's state.
    oneAtATime.unlock();
}

bool MappedFileGuard::faulted() const
{
#ifdef Q_OS_LINUX
    return shortened.load();
#else
    return false;
#endif
}

std::size_t MappedFileGuard::faultOffset() const
{
#ifdef Q_OS_LINUX
    return firstFault.load();
#else
    return 0;
#endif
}
