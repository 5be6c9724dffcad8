/*
 * Checks that GlobalData::resetAll puts every global block back to its defaults and array sizes.
 * It also checks that each LASSlot name keeps the numeric position under which saved log models
 * store it.
 */
#include "sandrill/core/globals/GlobalData.h"

#include <gtest/gtest.h>

using namespace sandrill;

TEST(GlobalData, DefaultsBeforeAnyImport)
{
    // Setting non-default values first shows that the reset really overwrites them.
    GlobalData_LAS.LASData(LASSlot::CurveCount) = 7;
    GlobalData_VX_LogAnalysis.LA_WaterM = 3;
    GlobalData::resetAll();
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::CurveCount), 0);
    EXPECT_EQ(GlobalData_LAS.LASData(LASSlot::RowCount), 0);
    // The ubound of LASData is 100, so LASSlot::UpperBound is its last usable slot.
    EXPECT_EQ(GlobalData_LAS.LASData.ubound(), 100);
    EXPECT_EQ(GlobalData_LAS.LASLogData.rowUbound(), 2);
    EXPECT_EQ(GlobalData_LAS.LASLogData.colUbound(), 2);
    // A ubound of −1 marks an array that holds no elements.
    EXPECT_EQ(GlobalData_LAS.LogName.ubound(), -1);
    EXPECT_EQ(GlobalData_LAS.LogUnits.ubound(), -1);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_vsh.ubound(), -1);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_WaterM, 2.15);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_PorosityModel, 5);
    EXPECT_EQ(GlobalData_VX_LogAnalysis.LA_RW.ubound(), 10);
    EXPECT_EQ(Global_dBase.ModelTable.ubound(), 1000);
    EXPECT_EQ(Global_dBase.SelectedWell_tool.ubound(), 10);
    EXPECT_EQ(GlobalData_RFT.DepthData.ubound(), 5000);
    EXPECT_EQ(GlobalData_RFT.DraggedPointIndex, -1);
    EXPECT_EQ(GlobalData_Main.aVersionNumber, "2025.0");
    EXPECT_FALSE(Global_dBase.VarnexHBQdb);
}

// The slot numbers are what a saved log model holds by position: a renumbered
// name would read old models into the wrong settings while every other test
// still agrees with itself.
TEST(GlobalData, SlotNamesKeepTheStoredPositions)
{
    // Zone slots are laid out in strides. topRow(n) = 30 + 2(n − 1), so n = 6 gives 40.
    // topDepth(n) = 50 + 3(n − 1), followed by its bottomDepth and rw, so n = 6 gives 65, 66 and
    // 67.
    const struct {
        int slot, stored;
    } cases[] = {
        {LASSlot::MetricDepth, 0},        {LASSlot::CurveCount, 1},         {LASSlot::FirstDepth, 2},
        {LASSlot::LastDepth, 3},          {LASSlot::RowCount, 4},           {LASSlot::ColumnsInUse, 5},
        {LASSlot::NeutronMatrix, 6},      {LASSlot::DepthColumn, 10},       {LASSlot::GRColumn, 11},
        {LASSlot::SPColumn, 12},          {LASSlot::DensityColumn, 13},     {LASSlot::NeutronColumn, 14},
        {LASSlot::SonicColumn, 15},       {LASSlot::NmrPorosityColumn, 16}, {LASSlot::RtColumn, 17},
        {LASSlot::RxoColumn, 18},         {LASSlot::NmrPermColumn, 19},     {LASSlot::RwFromLogs, 20},
        {LASSlot::RwFromSalinity, 21},    {LASSlot::SonicFluid, 22},        {LASSlot::SonicMatrix, 23},
        {LASSlot::DensityFluid, 24},      {LASSlot::DensityMatrix, 25},     {LASSlot::SwExtColumn, 26},
        {LASSlot::topRow(1), 30},         {LASSlot::bottomRow(1), 31},      {LASSlot::topRow(6), 40},
        {LASSlot::bottomRow(6), 41},      {LASSlot::topDepth(1), 50},       {LASSlot::bottomDepth(1), 51},
        {LASSlot::rw(1), 52},             {LASSlot::topDepth(6), 65},       {LASSlot::bottomDepth(6), 66},
        {LASSlot::rw(6), 67},             {LASSlot::UpperBound, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.slot, c.stored);
    // The curve-assignment slots run without gaps from DepthColumn (10) to NmrPermColumn (19),
    // which is 10 slots, equal to AssignmentCount.
    EXPECT_EQ(LASSlot::NmrPermColumn - LASSlot::DepthColumn + 1, LASSlot::AssignmentCount);
    EXPECT_EQ(RFTLinePoint::Anchor, 0);
    EXPECT_EQ(RFTLinePoint::FarEnd, 1);
}
