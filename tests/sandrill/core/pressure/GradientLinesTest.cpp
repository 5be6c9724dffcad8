#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/pressure/GradientLines.h"
#include "sandrill/core/pressure/PressurePlotModel.h"
#include "sandrill/core/pressure/PressurePointEntry.h"

#include <gtest/gtest.h>

#include <array>

using namespace sandrill;
using L = GradientLines;

namespace {

class GradientLinesTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalData::resetAll(); }

    // Points (pressure, depth), index of the last one set accordingly.
    static void points(std::initializer_list<std::array<double, 2>> pts)
    {
        auto &rft = GlobalData_RFT;
        std::int64_t i = 0;
        for (const auto &p : pts) {
            rft.PressData(i) = p[0];
            rft.DepthData(i) = p[1];
            ++i;
        }
        rft.PresDataPoints = i - 1;
    }
    static std::array<double, 4> line(L::Line l)
    {
        auto &rft = GlobalData_RFT;
        return {L::xs(rft, l)(0), L::ys(rft, l)(0), L::xs(rft, l)(1), L::ys(rft, l)(1)};
    }
    static constexpr std::array<double, 3> defaults{0.15, 0.38, 0.45};
    using Box = std::array<bool, 3>;
};

} // namespace

TEST_F(GradientLinesTest, FirstTickPlacesDefaultAnchorsAndFarEnds)
{
    points({{1000, 5000}, {1150, 6000}});
    auto &rft = GlobalData_RFT;
    L::applyBoxes(rft, false, Box{true, false, false}, defaults);
    EXPECT_EQ(line(L::Gas), (std::array<double, 4>{1000, -5000, 1150, -6000}));
    EXPECT_EQ(line(L::Oil), (std::array<double, 4>{1000, -5003, 1000, -5003}));
    EXPECT_EQ(line(L::Water), (std::array<double, 4>{1000, -5003, 1000, -5003}));
    EXPECT_EQ(rft.AddedLine, 1);
    EXPECT_EQ(rft.LineSlopeQ, 1);

    // Metric: the oil and water anchors 1 m below the first point.
    GlobalData::resetAll();
    points({{1000, 5000}, {1150, 6000}});
    L::applyBoxes(rft, true, Box{false, true, false}, {3, 8.5, 10});
    EXPECT_EQ(line(L::Oil), (std::array<double, 4>{1000, -5001, 1000 + 8.5 * 999, -6000}));
}

TEST_F(GradientLinesTest, AnchorsKeptWhileALineStaysShown)
{
    points({{1000, 5000}, {1100, 5500}, {1150, 6000}});
    auto &rft = GlobalData_RFT;
    L::applyBoxes(rft, false, Box{true, false, false}, defaults);
    L::dragAnchor(rft, L::Gas, 900, -4000, 0.15);
    EXPECT_EQ(line(L::Gas), (std::array<double, 4>{900, -4000, 900 + 0.15 * 2000, -6000}));
    EXPECT_EQ(rft.NumberTracesQ, 1);

    // Oil on, off, on again: the gas anchor stays dragged.
    L::applyBoxes(rft, false, Box{true, true, false}, defaults);
    L::applyBoxes(rft, false, Box{true, false, false}, defaults);
    EXPECT_EQ(rft.NumberTracesH, 0);
    L::applyBoxes(rft, false, Box{true, true, false}, defaults);
    EXPECT_EQ(line(L::Gas)[0], 900);
    EXPECT_EQ(rft.NumberTracesQ, 1);
    EXPECT_EQ(rft.AddedLine, 2);

    // All off, then one on: every anchor back to its default.
    L::applyBoxes(rft, false, Box{false, false, false}, defaults);
    EXPECT_EQ(rft.AddedLine, 0);
    L::applyBoxes(rft, false, Box{false, true, false}, defaults);
    EXPECT_EQ(line(L::Gas), (std::array<double, 4>{1000, -5000, 1000, -5000}));
    EXPECT_EQ(rft.NumberTracesQ, 0);
}

TEST_F(GradientLinesTest, FarEndRule)
{
    struct Case
    {
        double x0, y0, lastDepth, g, x1, y1;
    } cases[] = {
        {100, -1000, 1500, 0.45, 325, -1500}, // anchor above the last point
        {100, -1600, 1500, 0.45, 145, -1500}, // below it: the far end above, still higher
        {100, -1000, 1500, -0.45, 325, -1500}, // sign of the gradient ignored
        {100, -1000, 1500, 0, 100, -1500},    // vertical line
    };
    for (const Case &c : cases) {
        const auto end = L::farEnd(c.x0, c.y0, c.lastDepth, c.g);
        EXPECT_DOUBLE_EQ(end[0], c.x1);
        EXPECT_EQ(end[1], c.y1);
    }
}

TEST_F(GradientLinesTest, NoPointsOrOnePointReadNothingOutside)
{
    auto &rft = GlobalData_RFT;
    // No points: the gas line on (0, 0), the oil line from (0, -3) to (3|g|, 0).
    L::applyBoxes(rft, false, Box{true, true, false}, defaults);
    EXPECT_EQ(line(L::Gas), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(line(L::Oil), (std::array<double, 4>{0, -3, 3 * 0.38, 0}));

    // An empty list after the hand-over (-1): no failure, no index -1.
    GlobalData::resetAll();
    rft.PressData(0) = 500; // left from a row whose depth was 0
    rft.PresDataPoints = -1;
    EXPECT_NO_THROW(L::applyBoxes(rft, false, Box{true, true, true}, defaults));
    EXPECT_NO_THROW(L::placeFarEnd(rft, L::Water, 0.45));
    EXPECT_NO_THROW(L::dragAnchor(rft, L::Oil, 10, -20, 0.38));
    EXPECT_FALSE(PressurePlotModel::build(rft).hasPoints);
}

TEST_F(GradientLinesTest, PlotModelTracesInFixedOrder)
{
    points({{1000, 5000}, {1150, 6000}, {1200, 6500}});
    auto &rft = GlobalData_RFT;
    PressurePlotModel m = PressurePlotModel::build(rft);
    EXPECT_TRUE(m.hasPoints);
    EXPECT_FALSE(m.hasLines);
    EXPECT_EQ(m.y, (std::vector<double>{-5000, -6000, -6500}));

    L::applyBoxes(rft, false, Box{false, true, false}, defaults);
    m = PressurePlotModel::build(rft);
    ASSERT_TRUE(m.hasLines);
    EXPECT_FALSE(m.lines[0].shown);
    EXPECT_EQ(m.lines[0].x, (std::vector<double>{1000, 1000})); // placeholder on the first point
    EXPECT_EQ(m.lines[0].y, (std::vector<double>{-5000, -5000}));
    EXPECT_TRUE(m.lines[1].shown);
    EXPECT_EQ(m.lines[1].color, 0x00FF00u);
    EXPECT_EQ(m.lines[1].name, QStringLiteral("Oil Line"));
    EXPECT_FALSE(m.lines[2].shown);

    // One point is no plot.
    rft.PresDataPoints = 0;
    EXPECT_FALSE(PressurePlotModel::build(rft).hasPoints);
}

TEST_F(GradientLinesTest, PointEntryStoresWhatTheGridShows)
{
    auto &rft = GlobalData_RFT;
    using R = PressurePointEntry::CellResult;
    // An older, longer data set left values behind.
    rft.DepthData(2) = 7000;
    rft.PressData(2) = 1300;

    EXPECT_EQ(PressurePointEntry::storeRow(rft, 1, 5000, 0), R::Stored); // depth only
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 1, 5000, 1000), R::Completed);
    EXPECT_EQ(rft.PresDataPoints, 0);
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 2, 6000, 1150), R::Completed);
    EXPECT_EQ(rft.PresDataPoints, 1);
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 2, 6000, 1151), R::Completed); // last row edited again
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 1, 5000, 1001), R::Stored);
    // Row 3 shows a depth and no pressure: not a point, whatever the array held.
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 3, 7000, 0), R::Stored);
    EXPECT_EQ(rft.PressData(2), 0);
    EXPECT_EQ(rft.PresDataPoints, 1);

    // Past index 5000 nothing is stored.
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 5001, 1, 1), R::Completed);
    EXPECT_EQ(PressurePointEntry::storeRow(rft, 5002, 1, 1), R::TooMany);
    EXPECT_TRUE(PressurePointEntry::tooManyPointsMessage().contains(QStringLiteral("5001")));
}

TEST_F(GradientLinesTest, HandOverScan)
{
    auto &rft = GlobalData_RFT;
    points({{1000, 5000}, {1100, 5500}, {1200, 0}, {1300, 6500}, {1400, 7000}});
    EXPECT_EQ(PressurePointEntry::checkForHandOver(rft), 0);
    EXPECT_EQ(rft.PresDataPoints, 1); // ends before the zero depth

    points({{1000, 5000}, {1100, 5500}, {1200, 6000}, {0, 6500}, {1400, 7000}});
    EXPECT_EQ(PressurePointEntry::checkForHandOver(rft), 4);
    EXPECT_EQ(rft.PresDataPoints, 4); // refused: nothing changed
    EXPECT_EQ(PressurePointEntry::zeroPressureMessage(4),
              QStringLiteral("Pressure cannot be 0. Check data in row 4"));

    points({{1000, 0}, {1100, 5500}});
    EXPECT_EQ(PressurePointEntry::checkForHandOver(rft), 0);
    EXPECT_EQ(rft.PresDataPoints, -1);
}
