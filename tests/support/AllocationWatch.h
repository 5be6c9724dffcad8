// Replaces the global allocation functions of the test program whose one file
// includes this header, so that a test can see the largest block asked for
// while it watches and can make the n-th request fail.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocationwatch {

inline std::atomic<bool> watching{false};
inline std::atomic<std::size_t> largest{0};
// Requests still to be served before one fails; below 0, none fails.
inline std::atomic<long> untilFailure{-1};
// Requests smaller than this are served without being counted (the window
// system's own small requests, which its code does not survive failing).
inline std::atomic<std::size_t> countFrom{0};
inline std::atomic<bool> failed{false};

inline void *take(std::size_t size, bool mayFail)
{
    if (watching.load(std::memory_order_relaxed)) {
        std::size_t seen = largest.load(std::memory_order_relaxed);
        while (size > seen && !largest.compare_exchange_weak(seen, size)) {
        }
    }
    if (mayFail && size >= countFrom.load(std::memory_order_relaxed)) {
        long left = untilFailure.load();
        while (left >= 0 && !untilFailure.compare_exchange_weak(left, left - 1)) {
        }
        if (left == 0) {
            failed = true;
            throw std::bad_alloc();
        }
    }
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace allocationwatch

void *operator new(std::size_t size) { return allocationwatch::take(size, true); }
void *operator new[](std::size_t size) { return allocationwatch::take(size, true); }
// Qt asks for some blocks with the nothrow form, expects them to succeed, and
// frees them with the plain delete: both sides are ours, and these never fail.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocationwatch::take(size, false);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept { return operator new(size, tag); }
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
