#include "sandrill/core/globals/GlobalData.h"

#include <gtest/gtest.h>

using namespace sandrill;

TEST(GlobalData, DefaultsBeforeAnyImport)
{
    GlobalData_LAS.LASData(1) = 7;
    GlobalData_VX_LogAnalysis.LA_WaterM = 3;
    GlobalData::resetAll();
    EXPECT_EQ(GlobalData_LAS.LASData(1), 0);
    EXPECT_EQ(GlobalData_LAS.LASData(4), 0);
    EXPECT_EQ(GlobalData_LAS.LASData.ubound(), 100);
    EXPECT_EQ(GlobalData_LAS.LASLogData.rowUbound(), 2);
    EXPECT_EQ(GlobalData_LAS.LASLogData.colUbound(), 2);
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
