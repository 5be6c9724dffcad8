/*
 * Checks the per-column results table. columnResult sums a column's rows of the per-row arrays
 * into net pay, pay-weighted averages and totals. It keeps each entry both as a number and as text
 * rounded to that row's decimal count, and it rewrites the gas flag and negative porosity on the
 * column's rows. The helpers write the per-row arrays and each column's first and last row
 * straight into the globals, so none of the row steps has to run. Further tests cover rounding and
 * labels, the gas indicator, empty, reversed and out-of-range columns, and a full run with
 * degenerate parameters whose arrays and cells must stay finite.
 */
#include "tests/sandrill/support/LogFixture.h"

#include "platform/core/NumberText.h"
#include "platform/core/VFailure.h"

#include <cmath>
#include <functional>

using namespace sandrill;

using Row = LogAnalysisEngine::ResultRow;

namespace {

// Returns the global log-analysis parameters by reference.
auto &va()
{
    return GlobalData_VX_LogAnalysis;
}

// One row of input. The fields map in order onto the ten arrays listed in setRowsFor.
struct PayRow {
    double h, V, phi, sw, k, ts, td, oo, gi, gasflag;
};

// The per-row arrays as the five steps would leave them.
void setRowsFor(const std::vector<PayRow> &rows)
{
    // Each array is resized to the number of rows and indexed from 1. Row 0 exists and is set to
    // 0.
    const auto n = static_cast<std::int64_t>(rows.size());
    VArray<double> *all[] = {&va().LA_Pay,    &va().LA_vsh,    &va().LA_phi,  &va().LA_SW,   &va().LA_Perm,
                             &va().LA_TOCson, &va().LA_TOCden, &va().LA_OOIP, &va().LA_GIIP, &va().LA_Gasflag};
    for (VArray<double> *a : all) {
        a->redim(n);
        (*a)(0) = 0;
    }
    for (std::int64_t r = 1; r <= n; ++r) {
        const PayRow &p = rows[static_cast<std::size_t>(r - 1)];
        const double v[] = {p.h, p.V, p.phi, p.sw, p.k, p.ts, p.td, p.oo, p.gi, p.gasflag};
        for (std::size_t i = 0; i < 10; ++i)
            (*all[i])(r) = v[i];
    }
}

// A column's first and last row live in two LAS-data slots, and columnResult reads its range from
// them.
void setColumn(int k, double first, double last)
{
    GlobalData_LAS.LASData(LASSlot::topRow(k)) = first;
    GlobalData_LAS.LASData(LASSlot::bottomRow(k)) = last;
}

} // namespace

TEST_F(AnalysisTest, PayWeightedAveragesAndTotals)
{
    // Rows 1 and 2 carry a thickness of 1 and row 3 carries 0, so row 3 adds nothing to the
    // weighted sums. For example, shale volume is (0.1 + 0.3) / 2 = 0.2, permeability is (10 + 2)
    // / 2 = 6, kh is 10 + 2 = 12 and OOIP is 5 + 1.25 = 6.25.
    setRowsFor({{1, 0.1, 0.4, 0.5, 10, 3, 2, 5, 7, 0}, {1, 0.3, 0.2, 0.5, 2, 3.52, 2, 1.25, 0.5, 0}, {0, 0.9, 0.3, 1, 50, 9, 9, 0, 0, 1}});
    setColumn(1, 1, 3);
    // Each call also writes to the per-row arrays, so a later call on overlapping rows sees the
    // changed values.
    const auto col = engine.columnResult(1);
    ASSERT_TRUE(col.evaluated);
    // phi-(1-Sw) is the averaged porosity times (1 - averaged Sw): 0.3 * 0.5 = 0.15. phi-h-(1-Sw)
    // sums each row: 0.2 + 0.1 = 0.3.
    const std::pair<Row, const char *> expect[] = {
        {Row::NetPay, "2"},        {Row::Vshale, "0.2"},       {Row::Porosity, "0.3"},     {Row::WaterSaturation, "0.5"},
        {Row::Permeability, "6"},  {Row::TocSonic, "3.3"},     {Row::TocDensity, "2"},     {Row::PhiH, "0.6"},
        {Row::PhiOneMinusSw, "0.15"}, {Row::PhiHOneMinusSw, "0.3"}, {Row::KH, "12"},        {Row::GasIndicator, "Yes"},
        {Row::OOIP, "6.25"},       {Row::GIIP, "7.5"}};
    for (const auto &[row, text] : expect)
        EXPECT_EQ(col.texts[row], QString::fromLatin1(text)) << LogAnalysisEngine::rowLabel(row).toStdString();
    // Only the text is rounded: the stored value keeps (3 + 3.52) / 2 = 3.26.
    EXPECT_DOUBLE_EQ(col.values[Row::TocSonic], 3.26);
    // The pay flag replaces the crossover flag on the column's rows.
    EXPECT_EQ(va().LA_Gasflag(1), 1);
    EXPECT_EQ(va().LA_Gasflag(2), 1);
    EXPECT_EQ(va().LA_Gasflag(3), 0);
}

TEST_F(AnalysisTest, GridRoundingAndLabels)
{
    struct Case {
        double x;
        int d;
        const char *text;
    };
    // Halves round upward: 0.125 becomes 0.13 and 2.5 becomes 3. A tiny negative value shows as
    // "0", and trailing zeros are dropped.
    const Case cases[] = {{3.26, 1, "3.3"},         {1234.56789, 2, "1234.57"}, {0.123456, 4, "0.1235"},
                          {0.125, 2, "0.13"},       {-0.00004, 4, "0"},        {2.5, 0, "3"},
                          {12345678.9, 3, "12345678.9"}};
    for (const Case &c : cases)
        EXPECT_EQ(LogAnalysisEngine::shownText(c.x, c.d), QString::fromLatin1(c.text)) << c.x;
    // 0.00005 rounds up to 0.0001, and its text is what NumberText::str gives for 0.0001.
    EXPECT_EQ(LogAnalysisEngine::roundShown(0.00005, 4), 0.0001);
    EXPECT_EQ(LogAnalysisEngine::shownText(0.00005, 4), NumberText::str(0.0001));
    const char *labels[] = {"Net Pay", "Vshale",       "Porosity", "Water Saturation", "Permeability",
                            "TOC - Sonic", "TOC - Density", "phi-h", "phi-(1-Sw)",   "phi-h-(1-Sw)",
                            "kh",      "Gas Indicator", "OOIP",   "GIIP"};
    // Gas Indicator is -1 because its cell holds Yes or No rather than a number.
    const int decimals[] = {2, 4, 4, 4, 4, 1, 1, 4, 4, 4, 1, -1, 3, 3};
    for (int i = 0; i < LogAnalysisEngine::ResultRowCount; ++i) {
        EXPECT_EQ(LogAnalysisEngine::rowLabel(i), QString::fromLatin1(labels[i]));
        EXPECT_EQ(LogAnalysisEngine::rowDecimals(i), decimals[i]);
    }
}

TEST_F(AnalysisTest, GasIndicatorSkipsTheColumnsFirstRow)
{
    // Pay only on row 3.
    setRowsFor({{0, 0, 0.1, 1, 0, 0, 0, 0, 0, 1},
                {0, 0, 0.1, 1, 0, 0, 0, 0, 0, 1},
                {1, 0, 0.1, 0.2, 1, 0, 0, 0, 0, 0},
                {0, 0, -0.1, 1, 0, 0, 0, 0, 0, 1}});
    // These expectations fix the rule: a column shows Yes only when pay falls on one of its rows
    // after its first. Column 2 (rows 3-4) and column 3 (row 3) have pay only on their first row.
    setColumn(1, 1, 4);
    setColumn(2, 3, 4); // pay on its first row only
    setColumn(3, 3, 3); // one row
    setColumn(4, 2, 4);
    EXPECT_EQ(engine.columnResult(2).texts[Row::GasIndicator], QStringLiteral("No"));
    EXPECT_EQ(engine.columnResult(2).texts[Row::NetPay], QStringLiteral("1"));
    EXPECT_EQ(engine.columnResult(3).texts[Row::GasIndicator], QStringLiteral("No"));
    EXPECT_EQ(engine.columnResult(4).texts[Row::GasIndicator], QStringLiteral("Yes"));
    EXPECT_EQ(engine.columnResult(1).texts[Row::GasIndicator], QStringLiteral("Yes"));
    // Columns 1, 2 and 4 include row 4, so computing them floors its porosity of -0.1 at 0.
    EXPECT_EQ(va().LA_phi(4), 0); // negative porosity tidied on the column's rows
    // Rows 1 and 4 had a flag of 1 but carry no pay, so once a covering column is computed their
    // flags read 0.
    EXPECT_EQ(va().LA_Gasflag(1), 0);
    EXPECT_EQ(va().LA_Gasflag(4), 0);

    // A column whose rows were never entered reads only the placeholder.
    setColumn(5, 0, 0);
    const auto empty = engine.columnResult(5);
    EXPECT_EQ(empty.texts[Row::NetPay], QStringLiteral("0"));
    EXPECT_EQ(empty.texts[Row::GasIndicator], QStringLiteral("No"));
    // Last before first sums nothing.
    setColumn(6, 4, 2);
    // With the last row before the first, no row is summed.
    EXPECT_EQ(engine.columnResult(6).values[Row::NetPay], 0);
}

TEST_F(AnalysisTest, ZeroNetPayShowsZeroAverages)
{
    // Both rows have zero thickness, so net pay is 0 and each weighted average must come out as 0
    // instead of a division by zero. The Gas Indicator row is skipped because its text is not a
    // number.
    setRowsFor({{0, 0.5, 0.2, 0.9, 3, 1, 1, 0, 0, 0}, {0, 0.5, 0.2, 0.9, 3, 1, 1, 0, 0, 0}});
    setColumn(1, 1, 2);
    const auto col = engine.columnResult(1);
    for (int i = 0; i < LogAnalysisEngine::ResultRowCount; ++i) {
        if (i == Row::GasIndicator)
            continue;
        EXPECT_EQ(col.values[i], 0) << i;
        EXPECT_EQ(col.texts[i], QStringLiteral("0")) << i;
    }
}

TEST_F(AnalysisTest, ColumnBeyondTheArraysFails)
{
    setRowsFor({{1, 0, 0.2, 0.2, 1, 0, 0, 0, 0, 0}});
    // The arrays hold only row 1, so a range reaching row 3 throws. A first row of -1 throws as
    // well.
    setColumn(2, 1, 3);
    EXPECT_THROW(engine.columnResult(2), VFailure);
    setColumn(2, -1, 1);
    EXPECT_THROW(engine.columnResult(2), VFailure);
}

// Degenerate parameters must never put an infinity or a NaN into an array, a sum or the grid.
TEST_F(AnalysisTest, DegenerateParametersStayFinite)
{
    // A name for the trace and a function that changes one parameter after the reset.
    struct Case {
        const char *name;
        std::function<void()> apply;
    };
    // Each 0.0001 offset exactly cancels the 0.0001 the engine adds to that divisor, leaving it at
    // 0. The other cases zero an exponent or a factor, flip a sign or push a calibration to near
    // the largest double.
    const Case cases[] = {
        {"equal matrix and fluid density", [] { GlobalData_LAS.LASData(LASSlot::DensityFluid) = 2.65; }},
        {"sonic divisor 0",
         [] {
             va().LA_PorosityModel = 1;
             va().LA_DTWater = 55.5 - 0.0001;
         }},
        {"gamma-ray divisor 0",
         [] {
             va().LA_ShaleModel = 1;
             va().LA_GR100 = va().LA_GR0 - 0.0001;
         }},
        {"neutron-density divisor 0",
         [] {
             va().LA_ShaleModel = 4;
             va().LA_DPShale = va().LA_NPShale + 0.0001;
         }},
        {"Archie a 0", [] { va().LA_WaterA = 0; }},
        {"saturation exponent 0", [] { va().LA_WaterN = 0; }},
        {"negative a, Simandoux",
         [] {
             va().LA_WaterA = -1;
             va().LA_SwModel = 2;
         }},
        {"negative shale resistivity, Poupon",
         [] {
             va().LA_ResShale = -5;
             va().LA_SwModel = 3;
         }},
        {"huge calibration", [] { va().LA_PermC = 1e308; }},
        {"Convert_ft_m 0", [] { GlobalData_Conv.Convert_ft_m = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::resetAll();
        // The five rows include a missing gamma ray and neutron, a density of 2.65, a zero Rt and
        // two very small Rt values.
        loadLog({100, 100.5, 101, 101.5, 102},
                {{LASSlot::GRColumn, {30, 40, 50, -999.25, 20}},
                 {LASSlot::DensityColumn, {2.3, 2.2, 2.65, 2.4, 2.1}},
                 {LASSlot::NeutronColumn, {0.2, 0.1, 0.3, 0.25, -999.25}},
                 {LASSlot::SonicColumn, {80, 90, 55, 100, 120}},
                 {LASSlot::RtColumn, {10, 0, 1.2e-4, 7.55e-5, 50}}});
        va().LA_OilBo = 1.1;
        va().LA_GasBg = 0.004;
        va().LA_ResArea = 160;
        // Adds one interval over rows 2-4 with its own Rw, and the checks below read two result
        // columns. apply runs after this setup so that it can override the values set here.
        setInterval(1, 2, 4, 0.05);
        c.apply();
        const auto res = engine.run(0.2);
        ASSERT_EQ(res.status, LogAnalysisEngine::Status::Ran);
        // Every row is checked, including row 0.
        for (const VArray<double> *a : {&va().LA_DP, &va().LA_NP, &va().LA_vsh, &va().LA_phi, &va().LA_SW,
                                        &va().LA_Perm, &va().LA_TOCden, &va().LA_TOCson, &va().LA_Pay, &va().LA_PV,
                                        &va().LA_HPV, &va().LA_KH, &va().LA_OOIP, &va().LA_GIIP})
            for (std::int64_t r = 0; r <= a->ubound(); ++r)
                EXPECT_TRUE(std::isfinite((*a)(r))) << r;
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < LogAnalysisEngine::ResultRowCount; ++i) {
                EXPECT_TRUE(std::isfinite(res.columns[k].values[i]));
                // A non-finite value must not reach the text either.
                EXPECT_FALSE(res.columns[k].texts[i].contains(QStringLiteral("NaN")));
                EXPECT_FALSE(res.columns[k].texts[i].contains(QStringLiteral("INF")));
            }
    }
}
