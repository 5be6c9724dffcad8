#include "WorkspaceFixture.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"
#include "corvinth/core/workspace/WorkspaceGlobals.h"

#include <gtest/gtest.h>

using namespace corvinth;
using namespace corvinth::test;

namespace {

void startUp()
{
    GlobalData::resetAll();
    GlobalData::setPlotDefaults();
    GlobalData::setStartDateDefaults();
}

void applyAll(const WorkspaceState &s)
{
    WorkspaceGlobals::applyPlotRecords(s);
    GlobalData_Data.SF = s.SF;
    WorkspaceGlobals::applyWellsAndSelections(s);
    WorkspaceGlobals::applyDataBlock(s);
    WorkspaceGlobals::applyPlotStates(s);
}

WorkspaceGlobals::WindowValues windowOf(const WorkspaceState &s)
{
    return {s.DelayText, s.PoroText, s.VisText, s.CtText, s.DistText, s.GroupIndex, s.Graphs};
}

} // namespace

// Applying a workspace and gathering it again gives the same state and the
// same file, through the per-well store; the plots' states (rebuilt, formed,
// typed limits and label) come back as the file holds them.
TEST(WorkspaceGlobals, ApplyThenGatherGivesTheSameWorkspace)
{
    for (int wells : {1, 2, 5}) {
        startUp();
        WorkspaceState s = smallState(wells);
        s.PlotStates = {{true, true, PlotSlots::MaxYBit | PlotSlots::MinXBit, true},
                        {true, false, 0, false},
                        {false, false, PlotSlots::MaxXBit, false},
                        {false, false, 0, wells == 5}};
        applyAll(s);
        const WorkspaceState back = WorkspaceGlobals::gather(windowOf(s));
        EXPECT_TRUE(back == s) << wells;
        EXPECT_EQ(std::string(WorkspaceEncoder::encode(back).bytes()), std::string(WorkspaceEncoder::encode(s).bytes()));
    }
}

TEST(WorkspaceGlobals, LoadedFileRestoresTheModules)
{
    startUp();
    const std::string bytes(WorkspaceEncoder::encode(smallState(2)).bytes());
    const auto read = WorkspaceDecoder::decode(bytes);
    ASSERT_TRUE(read.ok());
    applyAll(read.state);

    const auto &d = GlobalData_Data;
    const auto &g = GlobalData_General;
    const auto &p = GlobalData_Plots;
    EXPECT_EQ(d.WellName(0), QStringLiteral("2"));
    EXPECT_EQ(d.WellName(2), QStringLiteral("Well-B"));
    EXPECT_EQ(d.WellData(1), 2);
    EXPECT_EQ(d.WellData(2), 1);
    EXPECT_EQ(d.PlotData.wellUbound(), 2);
    EXPECT_EQ(d.PlotData(2, 0, 1), 30.5);
    // Well 2 keeps its own two samples; the padding of the file reads as 0.
    EXPECT_EQ(d.PlotData.sampleCount(2), 2);
    EXPECT_EQ(d.PlotData(2, 0, 2), 0.0);
    EXPECT_EQ(d.PlotData.sampleCount(0), 0);
    EXPECT_EQ(d.outText_Data.ubound(), 29);
    EXPECT_EQ(d.outText_Data(29), QStringLiteral("d(GI Rate)/dt"));
    EXPECT_EQ(d.outText_Units.ubound(), 29);
    EXPECT_EQ(d.SF, 0.25);
    EXPECT_EQ(d.ShifFactor(1), 2.5);
    EXPECT_EQ(d.ScalFactor(4), 0.0);
    EXPECT_EQ(p.GraphTitle(1, PlotSlots::Title), QStringLiteral("VX Interference - Reverse"));
    EXPECT_EQ(p.GraphMinY(3), -0.30000000000000004);
    EXPECT_EQ(p.FirstTimePlot(8), 1);
    EXPECT_EQ(g.SelectedX(1, 0), 1);
    EXPECT_EQ(g.SelectedY(0, 3), 1);
    EXPECT_EQ(g.SelectedY.colUbound(), 50);
    EXPECT_EQ(g.SelectedWell(0, 0), 1);
    EXPECT_EQ(g.SelectedWell(1, 1), 1);
    EXPECT_EQ(g.SelectedDistance(0, 1), 1500);
    EXPECT_EQ(g.SelectedDelay(0, 1), 12);
    EXPECT_EQ(p.WellMonth(1), 4);
    EXPECT_EQ(p.WellYear(2), 2021);
    EXPECT_EQ(p.WellYear(3), 1900);
}

// A value the file holds past a well's last sample (a file this program did
// not write) is kept, so gathering gives the file's histories back.
TEST(WorkspaceGlobals, ValuesPastAWellsLastSampleAreKept)
{
    startUp();
    WorkspaceState s = smallState(2);
    s.Histories[s.historyIndex(2, 7, 2)] = 4.5; // well 2 ends at sample 1
    s.Histories[s.historyIndex(0, 3, 0)] = -1;  // well index 0 is no well
    applyAll(s);
    EXPECT_EQ(GlobalData_Data.PlotData.sampleCount(2), 3);
    EXPECT_EQ(GlobalData_Data.PlotData(2, 7, 2), 4.5);
    EXPECT_EQ(GlobalData_Data.PlotData(0, 3, 0), -1.0);
    EXPECT_EQ(WorkspaceGlobals::gather(windowOf(s)).Histories, s.Histories);
}
