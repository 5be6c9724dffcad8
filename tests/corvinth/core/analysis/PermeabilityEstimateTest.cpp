#include "corvinth/core/analysis/PermeabilityEstimate.h"
#include "platform/core/NumberText.h"

#include <cmath>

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

// A field too narrow for the estimate's whole text shows the estimate rounded
// to the most significant digits that fit, never only the end of it.
TEST(PermeabilityEstimateTest, TextShortenedToFitItsField)
{
    const struct
    {
        double k;
        int chars; // the field holds this many characters
        const char *shown;
    } cases[] = {
        {1.975, 9, "1.975"},
        {516.186, 7, "516.186"},
        {12345.6789, 10, "12345.6789"},
        {12345.6789, 8, "12345.68"},
        {12345.6789, 5, "12346"},
        {1.1285714285714286e+41, 13, "1.1285714e+41"},
        {1.1285714285714286e+41, 9, "1.129e+41"},
        {1.1285714285714286e+41, 8, "1.13e+41"},
        {1.1285714285714286e+41, 2, "1e+41"}, // the shortest there is
        {123456789012.0, 12, "123456789012"},
        {123456789012.0, 9, "1.235e+11"},
        {120000000000.0, 9, "1.2e+11"},
        {0.0001, 6, "0.0001"},
        {0, 1, "0"},
    };
    for (const auto &c : cases) {
        const QString shown =
            PermeabilityEstimate::text(c.k, [&](const QString &t) { return t.size() <= c.chars; });
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.k << " in " << c.chars;
        // What is shown reads back as the estimate to the digits shown.
        EXPECT_NEAR(NumberText::val(shown), c.k, std::abs(c.k) * 0.5) << c.shown;
    }
}
