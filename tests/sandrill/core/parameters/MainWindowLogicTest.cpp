/*
 * Checks four main-window helpers: comma escaping of stored well text, the search that snaps a
 * typed interval top or bottom depth to a log row, the water resistivity estimates with their unit
 * conversions, and the table of parameter field codes. Only the interval search reads shared
 * state. Its fixture resets the global data around each test and loads five rows at depths
 * 100..104. Its top and bottom helpers write a typed depth into a column's slot, run the search,
 * then read back the row and depth the search left there.
 */
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/LoadedLog.h"
#include "sandrill/core/intervals/IntervalRowSearch.h"
#include "sandrill/core/parameters/ParameterFields.h"
#include "sandrill/core/parameters/RwEstimate.h"
#include "sandrill/core/parameters/WellTextEscape.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace sandrill;

namespace {

// Five rows at 100..104 (the worked example of the interval depths).
void loadFiveRowDepths()
{
    // Row r of column 0 gets 99 + r, so rows 1..5 hold 100..104; the count, first and last depth,
    // and row count slots are set to match.
    auto &las = GlobalData_LAS;
    las.LASLogData.reset(5, 1);
    for (int r = 1; r <= 5; ++r)
        las.LASLogData(r, 0) = 99 + r;
    las.LASData(LASSlot::CurveCount) = 1;
    las.LASData(LASSlot::FirstDepth) = 100;
    las.LASData(LASSlot::LastDepth) = 104;
    las.LASData(LASSlot::RowCount) = 5;
}

class IntervalRowSearchTest : public ::testing::Test
{
protected:
    // Reset first so that data left by an earlier test cannot change where the search lands.
    void SetUp() override
    {
        GlobalData::resetAll();
        loadFiveRowDepths();
    }
    void TearDown() override { GlobalData::resetAll(); }

    // goesOn is the search's return value; row and depth are what the search left in the column's
    // slots.
    struct Found
    {
        bool goesOn;
        double row, depth;
    };
    // The search may replace the typed depth with the depth of the row it chose, so the depth is
    // read back from the slot after the call.
    static Found top(int k, double typed)
    {
        auto &d = GlobalData_LAS.LASData;
        d(LASSlot::topDepth(k)) = typed;
        const bool on = IntervalRowSearch::findTop(k);
        return {on, d(LASSlot::topRow(k)), d(LASSlot::topDepth(k))};
    }
    static Found bottom(int k, double typed)
    {
        auto &d = GlobalData_LAS.LASData;
        d(LASSlot::bottomDepth(k)) = typed;
        const bool on = IntervalRowSearch::findBottom(k);
        return {on, d(LASSlot::bottomRow(k)), d(LASSlot::bottomDepth(k))};
    }
};

} // namespace

TEST(WellTextEscapeTest, EveryCommaIsEscapedAndComesBack)
{
    EXPECT_EQ(WellTextEscape::escape(QStringLiteral("North,Block,7")), QStringLiteral("North_#x_Block_#x_7"));
    EXPECT_EQ(WellTextEscape::escape(QString()), QString());
    // More commas than older records could carry: all escaped, none left to split a record.
    const QString many = QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l,m");
    const QString stored = WellTextEscape::escape(many);
    EXPECT_FALSE(stored.contains(QLatin1Char(',')));
    EXPECT_EQ(stored.count(QStringLiteral("_#x_")), 12);
    EXPECT_EQ(WellTextEscape::unescape(stored), many);
    // A marker typed by the engineer is stored as typed and reads back as a comma.
    EXPECT_EQ(WellTextEscape::escape(QStringLiteral("x_#x_y")), QStringLiteral("x_#x_y"));
    EXPECT_EQ(WellTextEscape::unescape(QStringLiteral("x_#x_y")), QStringLiteral("x,y"));
}

// Traced: 100.5 lies between rows 1 and 2 and goes to row 1 at 100; 101.5 goes to row 2 at 101. A
// depth at or above the first row (99, 100) returns false with row 1, and 99 keeps its typed
// value. Columns 1, 2 and 6 must give the same results.
TEST_F(IntervalRowSearchTest, TopRowsOfTheWorkedExample)
{
    struct Case
    {
        double typed;
        Found expected;
    } cases[] = {
        {99, {false, 1, 99}},    {100, {false, 1, 100}}, {100.5, {true, 1, 100}}, {101.5, {true, 2, 101}},
        {103, {true, 4, 103}},   {103.5, {true, 4, 103}}, {104, {true, 5, 104}},
        // Below the last depth: the last row, never the first.
        {104.5, {true, 5, 104}}, {2000, {true, 5, 104}},
    };
    for (int k : {1, 2, 6}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "column " << k << " top " << c.typed);
            const Found f = top(k, c.typed);
            EXPECT_EQ(f.goesOn, c.expected.goesOn);
            EXPECT_EQ(f.row, c.expected.row);
            EXPECT_EQ(f.depth, c.expected.depth);
        }
    }
}

// With top row 2, any bottom at or above 102 lands on row 3, one row below the top. Deeper depths
// round down: 101.5 goes to row 4 at 103 and 103.5 to row 5 at 104. Column 3 and column 1 differ
// only at 104, where column 1 returns false. Past the log, both return false, keep 104.5 and
// report row 5.
TEST_F(IntervalRowSearchTest, BottomRowsOfTheWorkedExample)
{
    struct Case
    {
        double typed;
        Found interval, well;
    } cases[] = {
        {99, {true, 3, 102}, {true, 3, 102}},     {100, {true, 3, 102}, {true, 3, 102}},
        {100.5, {true, 3, 102}, {true, 3, 102}},  {101.5, {true, 4, 103}, {true, 4, 103}},
        {103, {true, 4, 103}, {true, 4, 103}},    {103.5, {true, 5, 104}, {true, 5, 104}},
        {104, {true, 5, 104}, {false, 5, 104}},   {104.5, {false, 5, 104.5}, {false, 5, 104.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "bottom " << c.typed);
        GlobalData_LAS.LASData(LASSlot::topRow(3)) = 2;
        const Found interval = bottom(3, c.typed);
        EXPECT_EQ(interval.goesOn, c.interval.goesOn);
        EXPECT_EQ(interval.row, c.interval.row);
        EXPECT_EQ(interval.depth, c.interval.depth);

        GlobalData_LAS.LASData(LASSlot::topRow(1)) = 2;
        const Found well = bottom(1, c.typed);
        EXPECT_EQ(well.goesOn, c.well.goesOn);
        EXPECT_EQ(well.row, c.well.row);
        EXPECT_EQ(well.depth, c.well.depth);
    }
}

// With no log loaded, a top of 50 still yields row 1 and depth 0. A negative top returns false and
// keeps the typed -5.
TEST_F(IntervalRowSearchTest, NoLogLoadedStaysInsideTheEmptyTable)
{
    GlobalData::resetAll(); // 3 x 3 zeros, no rows
    EXPECT_TRUE(top(2, 50).goesOn);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::topRow(2)), 1);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::topDepth(2)), 0);
    EXPECT_FALSE(top(2, -5).goesOn);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::topDepth(2)), -5);

    // Bottom searches on the empty table report row 0. A bottom of 0 is accepted and 50 is
    // refused. Column 1 with 7 is refused and keeps 7.
    const Found b = bottom(2, 50);
    EXPECT_FALSE(b.goesOn);
    EXPECT_EQ(b.row, 0);
    const Found b0 = bottom(2, 0);
    EXPECT_TRUE(b0.goesOn);
    EXPECT_EQ(b0.row, 0);
    EXPECT_EQ(b0.depth, 0);
    const Found w = bottom(1, 7);
    EXPECT_FALSE(w.goesOn);
    EXPECT_EQ(w.row, 0);
    EXPECT_EQ(w.depth, 7);

    // The one-element table Clear Data and a model without a log leave:
    // the same, never a read past it.
    LoadedLog::empty();
    const Found t = top(2, 50);
    EXPECT_TRUE(t.goesOn);
    EXPECT_EQ(t.row, 1);
    EXPECT_EQ(t.depth, 0);
    EXPECT_FALSE(top(1, -5).goesOn);
    const Found b1 = bottom(2, 0);
    EXPECT_TRUE(b1.goesOn);
    EXPECT_EQ(b1.row, 0);
    EXPECT_FALSE(bottom(1, 7).goesOn);
}

// Traced: both porosities at 0.2 give 0.2^2.15 ≈ 0.0314; divided by 0.62 that is ≈ 0.0507, shown
// to three decimals as 0.051. Each refused case has an input at or below zero and must give no
// value.
TEST(RwEstimateTest, FromLogsNeedsPositivePorositiesAndFactors)
{
    const auto rw = RwEstimate::fromLogs(0.2, 0.2, 1, 0.62, 2.15);
    ASSERT_TRUE(rw.has_value());
    EXPECT_NEAR(*rw, std::pow(0.2, 2.15) / 0.62, 1e-12);
    EXPECT_EQ(RwEstimate::shown(*rw), QStringLiteral("0.051"));

    struct Case
    {
        double n, d, ro, a, m;
    } refused[] = {{0, 0.2, 1, 0.62, 2.15},  {0.2, 0, 1, 0.62, 2.15},  {0.2, 0.2, 0, 0.62, 2.15},
                   {0.2, 0.2, 1, 0, 2.15},   {0.2, 0.2, 1, 0.62, 0},   {-0.2, 0.2, 1, 0.62, 2.15},
                   // Two negative porosities would pass a product test; a power of a
                   // negative mean is not a number.
                   {-0.2, -0.2, 1, 0.62, 2.15}, {0.2, 0.2, -1, 0.62, 2.15}};
    for (const Case &c : refused) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.d << " " << c.ro << " " << c.a << " " << c.m);
        EXPECT_FALSE(RwEstimate::fromLogs(c.n, c.d, c.ro, c.a, c.m).has_value());
    }
}

// Traced: 400000 / (150 × 50000) ≈ 0.0533, and raised to 0.88 that is ≈ 0.0758, shown as 0.076.
TEST(RwEstimateTest, FromSalinityNeedsPositiveTemperatureAndSalinity)
{
    const auto rw = RwEstimate::fromSalinity(150, 50000);
    ASSERT_TRUE(rw.has_value());
    EXPECT_NEAR(*rw, std::pow(400000.0 / (150 * 50000.0), 0.88), 1e-12);
    EXPECT_EQ(RwEstimate::shown(*rw), QStringLiteral("0.076"));
    // A salinity of 0 would divide by zero: no estimate rather than an infinite one.
    for (auto [t, c] : {std::pair{150.0, 0.0}, {0.0, 50000.0}, {-10.0, 50000.0}, {150.0, -5.0}, {-1.0, -1.0}})
        EXPECT_FALSE(RwEstimate::fromSalinity(t, c).has_value()) << t << " " << c;
}

// Porosities above 1 are read as percent, so 1.5 becomes 0.015 and 25 becomes 0.25, while 1 and
// 0.25 stay. A unit flag of 1 converts Celsius: 65.5 × 1.8 + 32 = 149.9.
TEST(RwEstimateTest, UnitsOfTheInputs)
{
    EXPECT_EQ(RwEstimate::porosityFraction(1), 1);
    EXPECT_DOUBLE_EQ(RwEstimate::porosityFraction(1.5), 0.015);
    EXPECT_DOUBLE_EQ(RwEstimate::porosityFraction(25), 0.25);
    EXPECT_DOUBLE_EQ(RwEstimate::porosityFraction(0.25), 0.25);
    EXPECT_EQ(RwEstimate::temperatureF(150, 0), 150);
    EXPECT_NEAR(RwEstimate::temperatureF(65.5, 1), 149.9, 1e-12);
}

// Codes 1..37 must each give a distinct, non-empty name; 0, negatives and codes past 37 give an
// empty one.
TEST(ParameterFieldsTest, EveryCodeNamesOneField)
{
    QStringList named;
    for (long long code = 1; code <= 37; ++code) {
        const QString name = ParameterFields::fieldForCode(code);
        EXPECT_FALSE(name.isEmpty()) << code;
        EXPECT_FALSE(named.contains(name)) << code;
        named << name;
    }
    for (long long code : {0LL, -1LL, 38LL, 100LL})
        EXPECT_TRUE(ParameterFields::fieldForCode(code).isEmpty()) << code;

    EXPECT_EQ(ParameterFields::fieldForCode(1), QStringLiteral("TextWaterA"));
    EXPECT_EQ(ParameterFields::fieldForCode(18), QStringLiteral("TextSonShale"));
    EXPECT_EQ(ParameterFields::fieldForCode(19), QStringLiteral("TextTop1"));
    EXPECT_EQ(ParameterFields::fieldForCode(20), QStringLiteral("TextBot1"));
    EXPECT_EQ(ParameterFields::fieldForCode(21), QStringLiteral("TextTop2"));
    EXPECT_EQ(ParameterFields::fieldForCode(30), QStringLiteral("TextBot6"));
    EXPECT_EQ(ParameterFields::fieldForCode(33), QStringLiteral("TextRW3"));
    EXPECT_EQ(ParameterFields::fieldForCode(37), QStringLiteral("TextCValue"));
    // Tops and bottoms alternate from code 19, so topCode(k) = 17 + 2k and bottomCode(k) = 18 +
    // 2k. Top 4 is therefore 25 and bottom 6 is 30.
    EXPECT_EQ(ParameterFields::topCode(4), 25);
    EXPECT_EQ(ParameterFields::bottomCode(6), 30);
    EXPECT_EQ(ParameterFields::rwCode(1), 31);
    EXPECT_EQ(ParameterFields::all().size(), 21u);
}
