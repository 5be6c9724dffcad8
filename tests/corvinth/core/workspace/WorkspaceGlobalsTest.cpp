#include "WorkspaceFixture.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"
#include "corvinth/core/workspace/WorkspaceGlobals.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>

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

// A pair value or a start date that no field could have taken typed (an
// earlier program held such counts at the end of the 64-bit range; a delay
// below 0) is no number at the load: the pair keeps nothing, the date the one
// every well has until one is read. Numbers a field takes are kept, up to the
// last count.
TEST(WorkspaceGlobals, CountsNoFieldCouldTakeAreNotTaken)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    // The delay field refuses a delay below 0; the distance field takes it.
    const struct
    {
        std::int64_t value;
        std::int64_t distance, delay;
    } pairs[] = {
        {12, 12, 12},
        {-40, -40, 0},
        {-1, -1, 0},
        {9223372036854775295, 9223372036854775295, 9223372036854775295}, // the highest a typed count gives
        {-9223372036854775295, -9223372036854775295, 0},
        {9223372036854775296, 0, 0},
        {kMax, 0, 0},
        {kMin, 0, 0},
    };
    const struct
    {
        WorkspaceState::Date date;
        WorkspaceState::Date taken;
    } dates[] = {
        {{4, 15, 2020}, {4, 15, 2020}},
        {{13, 45, -3}, {13, 45, -3}}, // rolls over, as typed
        {{1, 1, 25000000000000000}, {1, 1, 25000000000000000}},
        {{1, 1, kMax}, {1, 1, 1900}},
        {{kMin, 1, 2020}, {1, 1, 1900}},
        {{3, kMax, 2020}, {1, 1, 1900}},
    };
    for (const auto &pair : pairs)
        for (const auto &date : dates) {
            SCOPED_TRACE(std::to_string(pair.value) + " " + std::to_string(date.date.Year));
            startUp();
            WorkspaceState s = smallState(2);
            s.Delays[1] = s.Distances[2] = pair.value;
            s.Dates[2] = date.date;
            applyAll(s);
            EXPECT_EQ(GlobalData_General.SelectedDelay(0, 1), pair.delay);
            EXPECT_EQ(GlobalData_General.SelectedDistance(1, 0), pair.distance);
            const auto &p = GlobalData_Plots;
            EXPECT_EQ((WorkspaceState::Date{p.WellMonth(2), p.WellDay(2), p.WellYear(2)}), date.taken);
            EXPECT_EQ(p.WellYear(1), 2020);
        }
}

// For an analysis text that holds no number the load takes the value in
// force the file keeps; a file without it (written before), or with one no
// field could take, the chosen pair's remembered delay or distance, or 0
// without a pair (the porosity, viscosity and compressibility 0). A text that
// holds a number stands for itself. The delays, scaling factors and shifts
// the plots were drawn with come with the file's values, each factor the
// stored one where the file holds none a field could take.
TEST(WorkspaceGlobals, ValuesInForceStandForTextsThatHoldNoNumber)
{
    using InForce = WorkspaceState::InForce;
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const InForce later{.Delay = 10000,
                        .Distance = 250.5,
                        .DrawnDelays = {6, 6, 0, 0},
                        .DrawnScales = {2, std::nullopt, std::nullopt, -0.5},
                        .DrawnShifts = {std::nullopt, 0.5, std::nullopt, std::nullopt},
                        .Porosity = 1e40,
                        .Viscosity = 3e40,
                        .Compressibility = 5e-300};
    const struct
    {
        const char *name;
        const char *delayText;
        const char *distanceText;
        const char *inputsText; // porosity, viscosity and compressibility
        std::optional<InForce> file;
        bool pair;
        double delay, distance;
        std::array<double, 4> drawn;
        std::array<double, 4> scales, shifts;
        std::array<double, 3> inputs;
    } cases[] = {
        {"file's values", "1e400", "1e400", "1e400", InForce{10000, 250.5, {6, 6, 0, 0}}, true, 10000, 250.5,
         {6, 6, 0, 0}, {1, 1, 1, 1}, {0, 2.5, 0, 0}, {0, 0, 0}},
        {"file's later values", "1e400", "12", "-1e400", later, true, 10000, 0, {6, 6, 0, 0}, {2, 1, 1, -0.5},
         {0, 0.5, 0, 0}, {1e40, 3e40, 5e-300}},
        {"written before", "1e400", "1e400", "1e400", std::nullopt, true, 12, 1500, {0, 0, 0, 0}, {1, 1, 1, 1},
         {0, 2.5, 0, 0}, {0, 0, 0}},
        {"no pair", "1e400", "1e400", "1e400", std::nullopt, false, 0, 0, {0, 0, 0, 0}, {1, 1, 1, 1},
         {0, 2.5, 0, 0}, {0, 0, 0}},
        {"numbers typed", "7", "800", "0.3", later, true, 0, 0, {6, 6, 0, 0}, {2, 1, 1, -0.5}, {0, 0.5, 0, 0},
         {0, 0, 0}},
        {"none a field takes", "1e400", "1e400", "1e400",
         InForce{.Delay = -1,
                 .Distance = 1e19,
                 .DrawnDelays = {-2, 9.3e18, 3, 0},
                 .DrawnScales = {inf, nan, std::nullopt, 4},
                 .DrawnShifts = {-inf, std::nullopt, std::nullopt, std::nullopt},
                 .Porosity = nan,
                 .Viscosity = -inf,
                 .Compressibility = std::nullopt},
         true, 12, 1500, {12, 12, 3, 0}, {1, 1, 1, 4}, {0, 2.5, 0, 0}, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startUp();
        WorkspaceState s = smallState(2);
        s.DelayText = QString::fromLatin1(c.delayText);
        s.DistText = QString::fromLatin1(c.distanceText);
        s.PoroText = s.VisText = s.CtText = QString::fromLatin1(c.inputsText);
        if (c.file)
            s.PlotStates.assign(WorkspaceState::StatePlots, {});
        s.ValuesInForce = c.file;
        if (!c.pair)
            s.selectedWell(1, 1) = 0;
        applyAll(s);
        // A text that holds a number was taken by its field's handler.
        EXPECT_EQ(WorkspaceGlobals::applyValuesInForce(s), c.file.has_value());
        const auto &d = GlobalData_Data;
        EXPECT_EQ(d.InterDelay, c.delay);
        EXPECT_EQ(d.InterDistance, c.distance);
        EXPECT_EQ((std::array<double, 3>{d.InterPorosity, d.InterViscosity, d.InterCompressibility}), c.inputs);
        const auto &p = GlobalData_Plots;
        EXPECT_EQ((std::array<double, 4>{p.DrawnDelay(0), p.DrawnDelay(1), p.DrawnDelay(2), p.DrawnDelay(3)}),
                  c.drawn);
        EXPECT_EQ((std::array<double, 4>{p.DrawnScale(0), p.DrawnScale(1), p.DrawnScale(2), p.DrawnScale(3)}),
                  c.scales);
        EXPECT_EQ((std::array<double, 4>{p.DrawnShift(0), p.DrawnShift(1), p.DrawnShift(2), p.DrawnShift(3)}),
                  c.shifts);
    }
}

// The save keeps what is in force and what was drawn only where the texts do
// not say it, so a file of a settled analysis keeps its bytes; a factor a
// plot was drawn with and an input in force are written only where needed.
TEST(WorkspaceGlobals, ValuesInForceAreWrittenOnlyWhereTheTextsDoNotSayThem)
{
    const struct
    {
        const char *name;
        const char *delayText;
        const char *distanceText;
        const char *viscosityText;
        double inForce;
        double drawn;
        double scale0, shift1; // plot 0 drawn with the factor, plot 1 with the shift
        bool written;
    } cases[] = {
        {"settled", "12.9", "1500", "0.8", 12.9, 12.9, 1, 2.5, false},
        {"delay no number", "1e400", "1500", "0.8", 10000, 12.9, 1, 2.5, true},
        {"distance no number", "12.9", "-1e400", "0.8", 12.9, 12.9, 1, 2.5, true},
        {"delay not yet drawn", "9", "1500", "0.8", 9, 12.9, 1, 2.5, true},
        {"distance at the top of the count", "12.9", "9223372036854775807", "0.8", 12.9, 12.9, 1, 2.5, true},
        {"scaling factor not yet drawn", "12.9", "1500", "0.8", 12.9, 12.9, -0.015, 2.5, true},
        {"shift not yet drawn", "12.9", "1500", "0.8", 12.9, 12.9, 1, 0, true},
        {"viscosity no number", "12.9", "1500", "1e400", 12.9, 12.9, 1, 2.5, true},
        {"delay no number, factor not yet drawn", "1e400", "1500", "0.8", 10000, 12.9, 3, 2.5, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startUp();
        WorkspaceState s = smallState(2);
        s.PlotStates = {{true, true, 0, false}, {true, true, 0, false}, {}, {}};
        applyAll(s);
        auto &plots = GlobalData_Plots;
        GlobalData_Data.InterDelay = c.inForce;
        GlobalData_Data.InterDistance = 1500;
        GlobalData_Data.InterViscosity = 4.5;
        plots.DrawnDelay(0) = plots.DrawnDelay(1) = c.drawn;
        plots.DrawnScale(0) = c.scale0;
        plots.DrawnShift(1) = c.shift1;
        // A plot never drawn holds nothing drawn that counts.
        plots.DrawnDelay(2) = -5;
        plots.DrawnScale(2) = 7;
        plots.DrawnShift(3) = 7;
        s.DelayText = QString::fromLatin1(c.delayText);
        s.DistText = QString::fromLatin1(c.distanceText);
        s.VisText = QString::fromLatin1(c.viscosityText);
        const WorkspaceState back = WorkspaceGlobals::gather(windowOf(s));
        ASSERT_EQ(back.ValuesInForce.has_value(), c.written);
        if (c.written) {
            WorkspaceState::InForce expected{c.inForce, 1500, {c.drawn, c.drawn, -5, 0}};
            if (c.scale0 != 1)
                expected.DrawnScales[0] = c.scale0;
            if (c.shift1 != 2.5)
                expected.DrawnShifts[1] = c.shift1;
            if (s.VisText == QStringLiteral("1e400"))
                expected.Viscosity = 4.5;
            EXPECT_EQ(*back.ValuesInForce, expected);
        }
    }
}
