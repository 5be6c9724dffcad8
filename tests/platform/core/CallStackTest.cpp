#include "platform/core/CallStack.h"
#include "platform/core/VFailure.h"

#include <gtest/gtest.h>

#include <cstdlib>

// A failure carries the calls that raised it; described, a call into a shared
// library (which always exports its names) reads as its function.
TEST(CallStack, AFailureKnowsTheCallsThatRaisedIt)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the call stack is read through the GNU C library";
#endif
    std::vector<void *> seen;
    try {
        throw VFailure::outOfBounds(3, 1);
    } catch (const VFailure &f) {
        seen = f.stack();
    }
    ASSERT_FALSE(seen.empty());
    const QStringList lines = CallStack::describe(seen);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(seen.size()));
    for (const QString &line : lines)
        EXPECT_FALSE(line.isEmpty());
    // The C library's start of the program sits below every call.
    EXPECT_TRUE(lines.contains(QLatin1String("__libc_start_main"))) << lines.join('\n').toStdString();
}
