/*
 * Tests FailureGuard::run, which runs code, catches whatever it throws, reports it once to the
 * handler in place and returns false. A failure in a nested run ends the outer code too, unless a
 * Barrier stands between them. FlagGuard and UnwindAction act only when a failure unwinds through
 * them. ReportLog installs the handler each test counts reports with.
 */
#include "platform/core/FailureGuard.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/UnwindAction.h"
#include "platform/core/VArray.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {
// Its lifetime bounds the handler, so a later test starts with none installed.
struct ReportLog
{
    QStringList reports;
    ReportLog()
    {
        FailureGuard::setHandler([this](const std::exception *e) {
            reports << QString::fromUtf8(e ? e->what() : "(null)");
            return true;
        });
    }
    ~ReportLog() { FailureGuard::clearHandler(); }
};
} // namespace

TEST(FailureGuard, ReportsAFailureOnceAndTheProgramGoesOn)
{
    ReportLog log;
    VArray<double> a(3);
    bool after = false;
    const bool ok = FailureGuard::run([&] {
        // The checked accessor throws here, so the next line never runs and `after` stays false.
        a(7) = 1; // checked accessor: out of range
        after = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(after);
    ASSERT_EQ(log.reports.size(), 1);
    EXPECT_TRUE(log.reports[0].contains("out of bounds"));
    // A run that throws nothing returns true and adds no report: the earlier failure left nothing
    // behind.
    EXPECT_TRUE(FailureGuard::run([] {}));
    EXPECT_EQ(log.reports.size(), 1);
}

TEST(FailureGuard, NestedGuardsStopTheOuterCodeAndReportOnce)
{
    ReportLog log;
    QStringList steps;
    FailureGuard::run([&] {
        steps << "outer";
        FailureGuard::run([&] {
            steps << "inner";
            throw std::runtime_error("inner failure");
        });
        steps << "after inner"; // not reached: the failure ends the outer code too
    });
    EXPECT_EQ(steps, (QStringList{"outer", "inner"}));
    EXPECT_EQ(log.reports, QStringList{"inner failure"});
    // Both runs have unwound, so no guard is left active.
    EXPECT_FALSE(FailureGuard::insideGuard());
}

TEST(FailureGuard, NonStandardFailureIsReportedToo)
{
    ReportLog log;
    // A thrown int, not a std::exception, still reaches the handler, as "unknown failure".
    FailureGuard::run([] { throw 42; });
    EXPECT_EQ(log.reports, QStringList{"unknown failure"});
}

TEST(FailureGuard, BarrierMakesInnerGuardsOutermost)
{
    ReportLog log;
    bool outerContinued = false;
    FailureGuard::run([&] {
        {
            FailureGuard::Barrier barrier; // as a modal dialog's event loop does
            FailureGuard::run([] { throw std::runtime_error("inside dialog"); });
        }
        // The barrier kept the inner failure inside the inner run, so the outer code goes on.
        outerContinued = true;
    });
    EXPECT_TRUE(outerContinued);
    EXPECT_EQ(log.reports, QStringList{"inside dialog"});
}

TEST(FailureGuard, FailingHandlerDoesNotEscape)
{
    FailureGuard::setHandler([](const std::exception *) -> bool { throw std::runtime_error("handler broke"); });
    // The handler's own throw is caught too; run still returns false.
    EXPECT_FALSE(FailureGuard::run([] { throw std::runtime_error("x"); }));
    FailureGuard::clearHandler();
}

TEST(FlagGuard, PutsTheFlagBackOnlyWhenAFailureUnwinds)
{
    ReportLog log;
    std::int64_t flag = 0;
    FailureGuard::run([&] {
        // The guard sets the flag to -11 now; on unwinding it restores 0, the value before.
        FlagGuard g(flag, -11);
        EXPECT_EQ(flag, -11);
        flag = 5; // the code's own value, then a failure
        throw std::runtime_error("fail");
    });
    EXPECT_EQ(flag, 0);

    {
        FlagGuard g(flag, 100);
        flag = 7; // normal exit keeps the value the code set
    }
    EXPECT_EQ(flag, 7);

    {
        FlagGuard g(flag, 100); // normal exit without a new value keeps it too
    }
    EXPECT_EQ(flag, 100);

    // A guard inside code that runs during unwinding elsewhere still sees a normal exit.
    double d = 1.5;
    FailureGuard::run([&] {
        // The action runs during unwinding, but the FlagGuard made inside it exits normally, so d
        // keeps 9.0.
        UnwindAction cleanup([&] {
            FlagGuard inner(d, 9.0);
        });
        throw std::runtime_error("fail");
    });
    EXPECT_EQ(d, 9.0);
}

TEST(UnwindAction, RunsOnlyOnFailure)
{
    ReportLog log;
    int hidden = 0;
    {
        // A normal scope exit never runs the action.
        UnwindAction a([&] { ++hidden; });
    }
    EXPECT_EQ(hidden, 0);
    FailureGuard::run([&] {
        UnwindAction a([&] { ++hidden; });
        throw std::runtime_error("fail");
    });
    EXPECT_EQ(hidden, 1);
}
