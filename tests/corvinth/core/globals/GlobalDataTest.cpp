/*
 * Checks the program-wide data blocks: their declared bounds and first values, the defaults the
 * open event sets, how the well count is read from text, how WellStore stores wells and grows
 * them, and the names ColumnLayout offers. The fixture calls GlobalData::resetAll both before and
 * after each test. Every test therefore starts from the initial values, whatever an earlier test
 * left in the shared globals.
 */
#include "corvinth/core/globals/GlobalData.h"
#include "platform/core/VFailure.h"

#include <gtest/gtest.h>

using namespace corvinth;

namespace {

class GlobalDataTest : public ::testing::Test
{
protected:
    void SetUp() override { GlobalData::resetAll(); }
    void TearDown() override { GlobalData::resetAll(); }
};

TEST_F(GlobalDataTest, InitialValuesAndDeclaredBounds)
{
    EXPECT_TRUE(GlobalData_Data.PlotData.empty());
    EXPECT_EQ(GlobalData_Data.WellName.ubound(), 1000);
    EXPECT_EQ(GlobalData_Data.WellData.ubound(), 1000);
    EXPECT_TRUE(GlobalData_Data.outText_Data.empty());
    EXPECT_TRUE(GlobalData_Data.outText_Units.empty());
    // The comparison is exact, so SF must be stored as the very literal 0.1.
    EXPECT_EQ(GlobalData_Data.SF, 0.1);
    EXPECT_EQ(GlobalData_Data.ScalFactor(0), 0.0);
    EXPECT_EQ(GlobalData_Main.aVersionNumber, "2025.0");
    EXPECT_TRUE(GlobalData_Plots.mPreserveAspectRatio);
    EXPECT_EQ(Global_dBase.SelectedWell_tool.ubound(), 10);
    EXPECT_EQ(Global_dBase.HBQWellName.ubound(), 1000);
    EXPECT_EQ(GlobalData_General.SelectedWell.rowUbound(), 8);
    EXPECT_EQ(GlobalData_General.SelectedWell.colUbound(), 1000);
    EXPECT_EQ(GlobalData_General.SelectedX.colUbound(), 50);
    EXPECT_EQ(GlobalData_General.SelectedY.colUbound(), 500);
    EXPECT_EQ(GlobalData_General.SelectedDelay.rowUbound(), 1000);
    EXPECT_EQ(GlobalData_General.SelectedDistance.colUbound(), 1000);
    EXPECT_EQ(GlobalData_Plots.GraphTitle.rowUbound(), 8);
    EXPECT_EQ(GlobalData_Plots.GraphTitle.colUbound(), 2);
    // Before setStartDateDefaults runs, the last well's year is still 0; OpenEventDefaults shows
    // it becomes 1900.
    EXPECT_EQ(GlobalData_Plots.WellYear(1000), 0);
    EXPECT_FALSE(Global_dBase.VarnexHBQdb);
}

TEST_F(GlobalDataTest, OpenEventDefaults)
{
    GlobalData::setPlotDefaults();
    GlobalData::setStartDateDefaults();
    // Ubound is inclusive, so the loop also covers the last plot slot.
    for (int p = 0; p <= PlotSlots::Ubound; ++p) {
        EXPECT_EQ(GlobalData_Plots.GraphTitle(p, PlotSlots::XLabel), "Time (Days)");
        EXPECT_EQ(GlobalData_Plots.GraphTitle(p, PlotSlots::YLabel), "Y-Data");
        EXPECT_EQ(GlobalData_Plots.GraphMinX(p), 0);
        EXPECT_EQ(GlobalData_Plots.GraphMaxX(p), 1);
        EXPECT_EQ(GlobalData_Plots.GraphMinY(p), 0);
        EXPECT_EQ(GlobalData_Plots.GraphMaxY(p), 1);
        EXPECT_EQ(GlobalData_Plots.FirstTimePlot(p), 1);
        // Only plots 0 to 3 get a scale factor of 1; the later slots keep 0.
        EXPECT_EQ(GlobalData_Data.ScalFactor(p), p < 4 ? 1.0 : 0.0) << p;
    }
    EXPECT_EQ(GlobalData_Plots.GraphTitle(0, PlotSlots::Title), "VX Interference - Forward");
    EXPECT_EQ(GlobalData_Plots.GraphTitle(1, PlotSlots::Title), "VX Interference - Reverse");
    EXPECT_EQ(GlobalData_Plots.GraphTitle(2, PlotSlots::Title), "VX Interference - Forward");
    EXPECT_EQ(GlobalData_Plots.GraphTitle(3, PlotSlots::Title), "VX Interference - Reverse");
    // Only the first four slots get a title; slot 4 stays empty.
    EXPECT_EQ(GlobalData_Plots.GraphTitle(4, PlotSlots::Title), "");
    // Wells 0 and 1000 are both ends of the declared bounds.
    for (std::int64_t w : {0, 1, 500, 1000}) {
        EXPECT_EQ(GlobalData_Plots.WellDay(w), 1);
        EXPECT_EQ(GlobalData_Plots.WellMonth(w), 1);
        EXPECT_EQ(GlobalData_Plots.WellYear(w), 1900);
    }
}

TEST_F(GlobalDataTest, WellCountReadsLeniently)
{
    // The count is read from the leading digits of the text: "7 wells" gives 7, while text with no
    // digits or no text at all gives 0.
    const std::pair<const char *, std::int64_t> cases[] = {{"", 0}, {"0", 0}, {"abc", 0}, {"4", 4}, {"7 wells", 7}};
    for (const auto &[text, count] : cases) {
        GlobalData_Data.WellName(0) = QString::fromUtf8(text);
        EXPECT_EQ(GlobalData_Data.wellCount(), count) << text;
    }
}

TEST_F(GlobalDataTest, WellStoreKeepsWellsAndReadsZeroPastAWellsEnd)
{
    WellStore store;
    store.redimWells(1);
    WellStore::Columns a;
    for (int c = 0; c < ColumnLayout::ColumnCount; ++c)
        a[c] = {double(c), double(c) + 0.5};
    store.setWell(1, a);
    // The address of column 5 is kept so that, after the store grows for well 2, the test can
    // confirm that well 1's data was not moved.
    const double *firstWellData = store.column(1, 5).data();

    store.redimWells(2);
    WellStore::Columns b;
    for (auto &col : b)
        col.assign(4, 7.0);
    store.setWell(2, std::move(b));

    // Growing for a new well keeps (and does not copy) the wells stored.
    EXPECT_EQ(store.column(1, 5).data(), firstWellData);
    EXPECT_EQ(store(1, 5, 1), 5.5);
    EXPECT_EQ(store(2, 30, 3), 7.0);
    EXPECT_EQ(store.sampleCount(1), 2);
    // Past a well's own samples: 0, up to the store's sample bound.
    EXPECT_EQ(store(1, 5, 2), 0.0);
    // MaxSample is an inclusive bound: it can be read and gives 0, while MaxSample + 1 throws.
    EXPECT_EQ(store(1, 5, WellStore::MaxSample), 0.0);
    // Well 0 and column 0 are within bounds and give 0 even though nothing was stored there.
    EXPECT_EQ(store(0, 0, 0), 0.0);
    // Outside the bounds: a failure.
    EXPECT_THROW(store(3, 0, 0), VFailure);
    // Column 30 is the last index accepted; 31 throws.
    EXPECT_THROW(store(1, 31, 0), VFailure);
    EXPECT_THROW(store(1, 0, WellStore::MaxSample + 1), VFailure);
    EXPECT_THROW(store(1, -1, 0), VFailure);
    EXPECT_THROW(store.redimWells(WellStore::MaxWells + 1), VFailure);

    // A write past the end grows that well only.
    store.set(1, 3, 5, 2.5);
    EXPECT_EQ(store.sampleCount(1), 6);
    EXPECT_EQ(store(1, 3, 5), 2.5);
    EXPECT_EQ(store(1, 0, 4), 0.0);
    EXPECT_EQ(store.sampleCount(2), 4);
}

TEST_F(GlobalDataTest, ColumnLayoutPairsDataAndDerivative)
{
    const QStringList names = ColumnLayout::offeredNames();
    // Columns are numbered from 1, so the name of a column is at index column - 1; the derivative
    // columns follow the data columns, and the last name belongs to the derivative of GI Rate.
    ASSERT_EQ(names.size(), 30);
    EXPECT_EQ(names.first(), "Oil Prod");
    EXPECT_EQ(names.at(ColumnLayout::LiquidProd - 1), "Liquid Prod");
    EXPECT_EQ(names.at(ColumnLayout::GIRate - 1), "GI Rate");
    EXPECT_EQ(names.at(ColumnLayout::derivativeOf(ColumnLayout::BHP) - 1), "d(BHP)/dt");
    EXPECT_EQ(names.last(), "d(GI Rate)/dt");
}

} // namespace
