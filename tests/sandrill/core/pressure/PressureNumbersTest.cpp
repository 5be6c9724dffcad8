#include "platform/core/NumberText.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/pressure/AxisTicks.h"
#include "sandrill/core/pressure/FluidContact.h"
#include "sandrill/core/pressure/FluidProperties.h"
#include "sandrill/core/pressure/PressureRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sandrill;

namespace {

// The fields show what the handlers compute, read back through the field.
QString shown(double v) { return NumberText::str(v); }

} // namespace

TEST(FluidPropertiesTest, OilGravityFromTheGradient)
{
    struct Case
    {
        double gradient;
        bool metric;
        const char *sg;
        const char *api;
    } cases[] = {
        {7.34, true, "0.75", "57.2"},  // metric example
        {0.433, false, "1", "10"},     // fresh water in oilfield units
        {9.792, true, "1", "10"},      // the same in metric
        {0.38, false, "0.878", "29.7"},
        {-0.38, false, "-0.878", "-292.7"}, // a negative gradient is computed all the same
    };
    for (const Case &c : cases) {
        const double sg = FluidProperties::specificGravity(c.gradient, c.metric);
        EXPECT_EQ(shown(sg), QString::fromLatin1(c.sg)) << c.gradient;
        const double api = FluidProperties::apiGravity(NumberText::val(shown(sg)));
        EXPECT_EQ(shown(api), QString::fromLatin1(c.api)) << c.gradient;
    }
    // No gradient: SG 0 and an API that the division makes infinite.
    EXPECT_EQ(FluidProperties::specificGravity(NumberText::val(QStringLiteral("abc")), false), 0.0);
    EXPECT_TRUE(std::isinf(FluidProperties::apiGravity(0.0)));
}

TEST(FluidPropertiesTest, BrineGravityAndSalinity)
{
    struct Case
    {
        double gradient;
        bool metric;
        const char *sg;
        double ppm;
    } cases[] = {
        {0.45, false, "1.039", 56678},
        {10, true, "1.021", 30935},
        {0.5, false, "1.155", 208669},
        {0.433, false, "1", 0},   // fresh water: not denser, no salt
        {0.3, false, "0.693", 0}, // lighter than fresh water
        {-0.45, false, "-1.039", 0},
    };
    for (const Case &c : cases) {
        const double sg = FluidProperties::specificGravity(c.gradient, c.metric);
        EXPECT_EQ(shown(sg), QString::fromLatin1(c.sg)) << c.gradient;
        EXPECT_EQ(FluidProperties::salinityPpm(NumberText::val(shown(sg))), c.ppm) << c.gradient;
    }
    // Salinity grows with the gradient.
    EXPECT_LT(FluidProperties::salinityPpm(FluidProperties::specificGravity(0.46, false)),
              FluidProperties::salinityPpm(FluidProperties::specificGravity(0.47, false)));
}

TEST(PressureRoundingTest, HalvesGoAwayFromZero)
{
    EXPECT_EQ(PressureRounding::round(2.5), 3);
    EXPECT_EQ(PressureRounding::round(-2.5), -3);
    EXPECT_EQ(PressureRounding::round(0.4999), 0);
    EXPECT_EQ(PressureRounding::round(12.25, 1), 12.3);
    EXPECT_EQ(PressureRounding::round(-12.25, 1), -12.3);
    EXPECT_EQ(PressureRounding::round(0.0005, 3), 0.001);
}

TEST(FluidContactTest, CrossingDepthAndItsText)
{
    // Gas anchor (100, depth 500) at 0.1, oil far end (190, depth 900) at 0.3.
    const double y = FluidContact::crossingY(0.1, 100, -500, 0.3, 190, -900);
    EXPECT_EQ(FluidContact::depthText(y), QStringLiteral("650"));

    struct Case
    {
        double y;
        const char *text;
    } cases[] = {
        {-650.04, "650"},
        {-650.05, "650.1"}, // half away from zero
        {-0.04, "0"},
        {12.35, "-12.4"}, // above depth 0: a negative depth
        {std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FluidContact::depthText(c.y), QString::fromLatin1(c.text)) << c.y;

    // Parallel lines: no failure, the conversion's text of the value.
    const double parallel = FluidContact::crossingY(0.3, 100, -500, 0.3, 190, -900);
    EXPECT_FALSE(std::isfinite(parallel));
    EXPECT_FALSE(FluidContact::depthText(parallel).isEmpty());
}

TEST(FluidContactTest, WhichLinesMustBeShown)
{
    using K = FluidContact::Kind;
    struct Case
    {
        int gas, oil, water;
        bool gasOil, oilWater, gasWater;
    } cases[] = {
        {1, 0, 0, false, false, false}, {1, 1, 0, true, false, false}, {0, 1, 1, false, true, false},
        {1, 0, 1, false, false, true},  {1, 1, 1, true, true, false},  {0, 0, 0, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FluidContact::available(K::GasOil, c.gas, c.oil, c.water), c.gasOil);
        EXPECT_EQ(FluidContact::available(K::OilWater, c.gas, c.oil, c.water), c.oilWater);
        EXPECT_EQ(FluidContact::available(K::GasWater, c.gas, c.oil, c.water), c.gasWater);
    }
}

TEST(AxisTicksTest, TickRuleAndItsLimits)
{
    using V = std::vector<double>;
    EXPECT_EQ(AxisTicks::make(0, 100, 50), (V{0, 50, 100}));
    EXPECT_EQ(AxisTicks::make(0, 100, 20), (V{0, 20, 40, 60, 80, 100}));
    EXPECT_EQ(AxisTicks::make(-300, -100, 100), (V{-300, -200, -100}));
    EXPECT_EQ(AxisTicks::make(0, 100, 0), (V{0, 100}));       // spacing 0: the two limits
    EXPECT_EQ(AxisTicks::make(120, 100, -10), (V{120, 110, 100})); // reversed axis
    EXPECT_EQ(AxisTicks::make(0, 100, -10), V{});              // wrong sign: none
    EXPECT_EQ(AxisTicks::make(0, 100, 500), V{0});             // larger than the span
    EXPECT_EQ(AxisTicks::make(0, 999, 1)->size(), 1000u);      // the most an axis shows

    // Refused: too many marks, or values that are not finite.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(AxisTicks::make(0, 1000, 1));
    EXPECT_FALSE(AxisTicks::make(0, 100, 1e-12));
    EXPECT_FALSE(AxisTicks::make(0, inf, 10));
    EXPECT_FALSE(AxisTicks::make(0, 100, std::nan("")));
    EXPECT_FALSE(AxisTicks::make(0, 100, inf));

    EXPECT_EQ(*AxisTicks::spacing({0, 50, 100}), 50);
    EXPECT_EQ(*AxisTicks::spacing({120, 110, 100}), -10);
    EXPECT_FALSE(AxisTicks::spacing({0}));
    EXPECT_FALSE(AxisTicks::spacing({}));
}
