#include "corvinth/core/analysis/PermeabilityEstimate.h"
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

using namespace corvinth;

TEST(PermeabilityEstimateTest, WorkedExamples)
{
    struct Case
    {
        double t, phi, mu, ct, r;
        bool metric;
        const char *shown;
    };
    const Case cases[] = {
        {10, 0.2, 1, 10, 500, false, "1.975"},
        {10, 0.2, 1, 10, 500, true, "146.588"},
        {30, 0.15, 0.8, 12, 1000, false, "1.896"},
        {10, 0.2, 1, 10, 0, false, "0"},       // a distance of 0 gives 0 through the formula
        {1, 0.25, 2, 15, 1320, false, "516.186"}, // four decimals at most
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumberText::str(PermeabilityEstimate::estimate(c.t, c.phi, c.mu, c.ct, c.r, c.metric)), c.shown)
            << c.t << " " << c.r << " " << c.metric;
}
