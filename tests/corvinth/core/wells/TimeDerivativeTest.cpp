/*
 * Tests TimeDerivative, which estimates dy/dx at each sample from log-log slopes to neighbouring
 * samples at least a window apart, with the window measured in decades of x. compute returns the
 * derivatives with a failure kind, literal is a step-by-step version of the same algorithm, and
 * Plan prepares x and the window once and then applies them to any y. The tests cover exact
 * power-law slopes, the zones on a known grid, failure kinds, zero values, and bit-for-bit
 * agreement of Plan with literal on random series.
 */
#include "corvinth/core/wells/TimeDerivative.h"
#include "tests/support/SameBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace corvinth;
using Failure = TimeDerivative::Failure;

namespace {

// Gives 101 samples, x = 0.5 followed by 1 through 100; the tests below expect sample 0's result
// to be 0.
std::vector<double> oneToHundred()
{
    std::vector<double> x(101);
    x[0] = 0.5;
    for (int k = 1; k <= 100; ++k)
        x[k] = k;
    return x;
}

} // namespace

// For y = 3·x^p the log-log slope is p between any two samples, so every zone must give p·y/x to
// within 1e-9 relative error, across windows from 0.01 to 0.4 decades.
TEST(TimeDerivativeTest, PowerLawGivesItsExactDerivativeForEveryWindow)
{
    const std::vector<double> x = oneToHundred();
    for (double p : {1.0, -0.5, 2.3}) {
        std::vector<double> y(x.size());
        for (std::size_t k = 0; k < x.size(); ++k)
            y[k] = 3.0 * std::pow(x[k], p);
        for (double L : {0.01, 0.1, 0.25, 0.4}) {
            const auto res = TimeDerivative::compute(x, y, L);
            ASSERT_EQ(res.failure, Failure::None) << L;
            EXPECT_EQ(res.d[0], 0.0);
            for (std::size_t k = 1; k < x.size(); ++k)
                EXPECT_NEAR(res.d[k], p * y[k] / x[k], 1e-9 * std::fabs(p * y[k] / x[k])) << "p " << p << " L " << L << " k " << k;
        }
    }
}

TEST(TimeDerivativeTest, ZonesOfOneToHundredAtAWindowOfOneTenth)
{
    // i = 2 and j = 79: the central zone runs from 2 to 79, so samples 2..79
    // take the three-point slope and 80..99 the chord to the last sample.
    const std::vector<double> x = oneToHundred();
    std::vector<double> y(x.size());
    for (std::size_t k = 0; k < x.size(); ++k)
        y[k] = 100 + std::sin(x[k]);
    const auto res = TimeDerivative::compute(x, y, 0.1);
    ASSERT_EQ(res.failure, Failure::None);
    const double ln10 = std::log(10.0);
    auto r = [&](int a, int b) { return std::log(x[a] / x[b]) / ln10; };
    auto S = [&](int a, int b) { return std::log(y[a] / y[b]) / std::log(x[a] / x[b]); };
    // The checks below fix the zones: log10(2/1) ≈ 0.301 puts sample 1's first partner at 2,
    // log10(100/80) ≈ 0.097 is too close, and log10(100/79) ≈ 0.102 makes 79 the partner of the
    // last sample.
    EXPECT_GT(r(2, 1), 0.1);
    EXPECT_LE(r(100, 80), 0.1);
    EXPECT_GT(r(100, 79), 0.1);
    EXPECT_EQ(res.d[1], y[1] / x[1] * S(2, 1));
    EXPECT_EQ(res.d[100], y[100] / x[100] * S(100, 79));
    // Sample 90: right end zone, its neighbour below the window is 71.
    EXPECT_EQ(res.d[90], y[90] / x[90] * S(100, 71));
    // Sample 50 is central: neighbours 63 above and 39 below.
    const double dR = ln10 * r(63, 50), dL = ln10 * r(50, 39);
    // Each one-sided slope is weighted by the opposite side's log distance. The neighbours are the
    // first samples more than 0.1 decade away: log10(63/50) ≈ 0.1004 while 62 gives only 0.093,
    // and log10(50/39) ≈ 0.108 while 40 gives 0.097.
    const double expect = y[50] / x[50]
                          * (std::log(y[63] / y[50]) / dR * dL / (dL + dR) + std::log(y[50] / y[39]) / dL * dR / (dL + dR));
    EXPECT_EQ(res.d[50], expect);
}

TEST(TimeDerivativeTest, FailuresAndShortSeries)
{
    struct Case
    {
        std::vector<double> x;
        double window;
        Failure failure;
        std::vector<bool> computed; // which elements hold a value
    };
    // With 1, 1.1 and 1.2 too close together, nothing is computed and a message is due. For {0.5,
    // 1, 2} the failure is silent, yet samples 1 and 2 still get values. Two samples fail with a
    // message, while one sample or none is no failure.
    const Case cases[] = {
        {{0.5, 1, 1.1, 1.2}, 0.1, Failure::WithMessage, {false, false, false, false}},
        {{0.5, 1, 2}, 0.1, Failure::Silent, {false, true, true}},
        {{0.5, 1, 1.05}, 0.1, Failure::WithMessage, {false, false, false}},
        {{1, 2}, 0.1, Failure::WithMessage, {false, false}},
        {{7}, 0.1, Failure::None, {false}},
        {{}, 0.1, Failure::None, {}},
    };
    for (const Case &c : cases) {
        std::vector<double> y(c.x.size(), 5.0);
        // The values 5, 6, 7, … are distinct and nonzero, so a derivative of exactly 0 here means
        // the sample was not computed.
        for (std::size_t k = 0; k < y.size(); ++k)
            y[k] = 5.0 + k;
        const auto res = TimeDerivative::compute(c.x, y, c.window);
        EXPECT_EQ(res.failure, c.failure) << c.x.size();
        ASSERT_EQ(res.d.size(), c.x.size());
        for (std::size_t k = 0; k < c.x.size(); ++k)
            EXPECT_EQ(res.d[k] != 0.0, c.computed[k]) << c.x.size() << " k " << k;
        // The literal algorithm must match compute to the bit, failures included.
        EXPECT_TRUE(sameBits(res.d, TimeDerivative::literal(c.x, y, c.window).d));
    }
}

TEST(TimeDerivativeTest, ZeroValuesDropTheirTerms)
{
    const std::vector<double> x = oneToHundred();
    std::vector<double> y(x.size(), 10.0);
    // A constant y has slope 0 between every pair, so every result is exactly 0.
    const auto flat = TimeDerivative::compute(x, y, 0.1);
    for (double v : flat.d)
        EXPECT_EQ(v, 0.0);
    // A zero y drops the terms that would need its logarithm, so sample 50 comes out 0. Sample 39
    // is its lower neighbour at 0.1 decade and a neighbour of other samples too, and the result
    // must still match literal.
    y[50] = 0;
    y[39] = 0; // left neighbour of 50 ... and of others
    const auto res = TimeDerivative::compute(x, y, 0.1);
    EXPECT_EQ(res.d[50], 0.0);
    EXPECT_TRUE(sameBits(res.d, TimeDerivative::literal(x, y, 0.1).d));
}

// The plan (two pointers where the times allow) against the step-by-step
// algorithm on many random series: repeated times, zero times, decreasing
// stretches, values of both signs and zeros.
TEST(TimeDerivativeTest, PlanMatchesTheLiteralAlgorithmBitForBit)
{
    // A fixed seed makes every run repeat the same series.
    std::mt19937_64 rng(20261213);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int twoPointerRuns = 0, literalRuns = 0;
    for (int run = 0; run < 3000; ++run) {
        // Every tenth run draws up to 600 samples; the rest draw up to 60.
        const int n = 1 + static_cast<int>(u(rng) * (run % 10 == 0 ? 600 : 60));
        std::vector<double> x(static_cast<std::size_t>(n)), y(x.size());
        // Kind 0 gives plain rising times, 1 repeats times, 2 uses integer steps, 3 sometimes
        // steps back (clamped at 0), 4 uses steps up to 100, and 5 starts at 0 and forces x[1] to
        // 0.
        const int kind = run % 6;
        double t = kind == 5 ? 0.0 : u(rng) * 2;
        for (int k = 0; k < n; ++k) {
            const double step = u(rng);
            if (kind == 1 && step < 0.3) {
                // repeat the previous time
            } else if (kind == 2) {
                t += std::floor(step * 3); // integer steps, many repeats
            } else if (kind == 3 && step < 0.1) {
                t = std::max(0.0, t - u(rng)); // a step back
            } else {
                t += step * (kind == 4 ? 100 : 1);
            }
            x[static_cast<std::size_t>(k)] = t;
            const double v = u(rng);
            // About 5% of values are zero, 5% negative in (-4, -2], and the rest lie between 11
            // and 101.
            y[static_cast<std::size_t>(k)] = v < 0.05 ? 0.0 : (v < 0.1 ? -v * 40 : 1 + v * 100);
        }
        if (kind == 5 && n > 2)
            x[1] = 0; // a zero time
        for (double L : {0.01, 0.1, 0.25, 0.4}) {
            // The plan depends only on x and the window, so one plan is built per window and
            // applied to this y.
            const TimeDerivative::Plan plan(x, L);
            (plan.usedTwoPointers() ? twoPointerRuns : literalRuns)++;
            const auto fast = plan.apply(x, y);
            const auto slow = TimeDerivative::literal(x, y, L);
            ASSERT_EQ(fast.failure, slow.failure) << "run " << run << " L " << L;
            ASSERT_TRUE(sameBits(fast.d, slow.d)) << "run " << run << " L " << L << " n " << n;
        }
    }
    // Each path must be taken in more than 1000 of the 12000 plan builds, so the comparison covers
    // both.
    EXPECT_GT(twoPointerRuns, 1000);
    EXPECT_GT(literalRuns, 1000);
}
