/*
 * Runs callbacks under a single depth counter that every guard shares. Only the outermost guard
 * reports a failure, through a handler held in a function-local static; inner guards rethrow. A
 * Barrier zeroes the counter so that guards inside it report on their own.
 */
#include "platform/core/FailureGuard.h"

#include <QtGlobal>

#include <stdexcept>

namespace {
int g_depth = 0;
FailureGuard::Handler &handlerSlot()
{
    static FailureGuard::Handler handler;
    return handler;
}

struct DepthScope
{
    DepthScope() { ++g_depth; }
    ~DepthScope() { --g_depth; }
};
} // namespace

bool FailureGuard::run(const std::function<void()> &fn)
{
    // Read before DepthScope increments the counter. Because the scope sits inside the try,
    // unwinding restores the depth before any catch block runs.
    const bool outermost = g_depth == 0;
    try {
        DepthScope scope;
        fn();
        return true;
    } catch (const std::exception &e) {
        if (!outermost)
            throw;
        report(&e);
    } catch (...) {
        if (!outermost)
            throw;
        // The handler then receives a runtime_error with a fixed message, not null.
        const std::runtime_error unknown("unknown failure");
        report(&unknown);
    }
    return false;
}

void FailureGuard::setHandler(Handler handler) { handlerSlot() = std::move(handler); }

void FailureGuard::clearHandler() { handlerSlot() = nullptr; }

void FailureGuard::report(const std::exception *failure)
{
    // The handler itself runs unguarded by us; a failure inside it must not
    // escape into Qt's event loop either.
    bool handled = false;
    try {
        if (handlerSlot())
            handled = handlerSlot()(failure);
    } catch (const std::exception &e) {
        qCritical("Failure in the unhandled-failure handler: %s", e.what());
        return;
    } catch (...) {
        qCritical("Unknown failure in the unhandled-failure handler");
        return;
    }
    if (!handled)
        qCritical("Unhandled failure: %s", failure ? failure->what() : "(no failure object)");
}

bool FailureGuard::insideGuard() { return g_depth > 0; }

// Saves the depth and restores it on destruction, so an outer guard still rethrows correctly after
// the nested loop ends.
FailureGuard::Barrier::Barrier() : m_savedDepth(g_depth) { g_depth = 0; }

FailureGuard::Barrier::~Barrier() { g_depth = m_savedDepth; }
