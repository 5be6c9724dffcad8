#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/plots/OverlaySelection.h"

#include <gtest/gtest.h>

using namespace corvinth;

namespace {

// Two wells of n samples: days 0, 1, ... and column k + 1 holding 10 w + k.
void loadWells(std::int64_t n)
{
    GlobalData::resetAll();
    GlobalData::setPlotDefaults();
    GlobalData_Data.outText_Data.redim(29);
    for (int k = 0; k < 30; ++k)
        GlobalData_Data.outText_Data(k) = QStringLiteral("C%1").arg(k);
    GlobalData_Data.PlotData.redimWells(2);
    for (int w = 1; w <= 2; ++w) {
        WellStore::Columns cols;
        for (int c = 0; c < ColumnLayout::ColumnCount; ++c)
            for (std::int64_t s = 0; s < n; ++s)
                cols[c].push_back(c == 0 ? double(s) : 10.0 * w + c - 1);
        GlobalData_Data.PlotData.setWell(w, std::move(cols));
        GlobalData_Data.WellData(w) = n - 1;
        GlobalData_Data.WellName(w) = w == 1 ? QStringLiteral("A") : QStringLiteral("B");
    }
    GlobalData_Data.WellName(0) = QStringLiteral("2");
}

} // namespace

// Forward plots take the base well's x-list column as reference, reverse
// plots the interfering well's y-list column; flags are read per plot.
TEST(OverlaySelection, RolesOfTheFourPlots)
{
    loadWells(8);
    auto &g = GlobalData_General;
    g.SelectedWell(0, 0) = 1; // base A
    g.SelectedWell(1, 1) = 1; // interfering B
    g.SelectedX(0, 2) = g.SelectedX(1, 2) = 1;
    g.SelectedY(0, 5) = g.SelectedY(1, 5) = 1;
    GlobalData_Data.ScalFactor(1) = 3;
    GlobalData_Plots.DelayFact = 1;
    GlobalData_Plots.TypedYLabel(1) = 1;

    const OverlaySelection forward(0);
    const auto &f = forward.request();
    EXPECT_FALSE(f.reverse);
    EXPECT_EQ(f.reference.wellName, QStringLiteral("A"));
    EXPECT_EQ(f.reference.columnName, QStringLiteral("C2"));
    EXPECT_EQ(f.reference.v[0], 12);
    EXPECT_EQ(f.normalised.wellName, QStringLiteral("B"));
    EXPECT_EQ(f.normalised.columnName, QStringLiteral("C5"));
    EXPECT_EQ(f.normalised.v[0], 25);
    EXPECT_EQ(f.reference.count, 8);
    EXPECT_TRUE(f.keepStoredLimits);
    EXPECT_EQ(f.yLabel, QStringLiteral("Y-Data"));
    EXPECT_FALSE(f.yLabelTyped);

    const OverlaySelection reverse(1);
    const auto &r = reverse.request();
    EXPECT_TRUE(r.reverse);
    EXPECT_EQ(r.reference.wellName, QStringLiteral("B"));
    EXPECT_EQ(r.reference.columnName, QStringLiteral("C5"));
    EXPECT_EQ(r.normalised.wellName, QStringLiteral("A"));
    EXPECT_EQ(r.normalised.columnName, QStringLiteral("C2"));
    EXPECT_EQ(r.scale, 3);
    EXPECT_TRUE(r.yLabelTyped);

    // Group 1 has no column chosen: the wells are found, the columns not.
    const OverlaySelection other(2);
    EXPECT_TRUE(other.request().reference.wellTicked);
    EXPECT_FALSE(other.request().reference.present());
}

// A well whose last sample index runs past its stored samples reads 0 there,
// as the one dense array it stands for.
TEST(OverlaySelection, SamplesPastTheStoreReadZero)
{
    loadWells(6);
    GlobalData_General.SelectedWell(0, 0) = 1;
    GlobalData_General.SelectedX(0, 0) = 1;
    GlobalData_Data.WellData(1) = 8;
    const OverlaySelection sel(0);
    const auto &ref = sel.request().reference;
    ASSERT_EQ(ref.count, 9);
    EXPECT_EQ(ref.v[5], 10);
    EXPECT_EQ(ref.v[8], 0);
    EXPECT_EQ(ref.t[8], 0);
}
