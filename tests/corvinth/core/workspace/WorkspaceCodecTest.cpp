#include "WorkspaceFixture.h"

#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace corvinth;
using namespace corvinth::test;

namespace {

std::string_view view(const std::string &b)
{
    return b;
}

std::vector<std::string> fieldsOf(const std::string &record)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t c = record.find(',', start);
        out.push_back(record.substr(start, c == std::string::npos ? std::string::npos : c - start));
        if (c == std::string::npos)
            return out;
        start = c + 1;
    }
}

std::string encodeOk(const WorkspaceState &s)
{
    const auto r = WorkspaceEncoder::encode(s);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return std::string(r.bytes());
}

} // namespace

// The file as the format lays it out, record by record, for a two-well,
// one-group workspace.
TEST(WorkspaceCodec, SmallWorkspaceRecordsAndBlockAreLaidOutAsTheFormatSays)
{
    const WorkspaceState s = smallState(2);
    const std::string bytes = encodeOk(s);
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes[0], char(1));
    EXPECT_EQ(bytes[1], char(48));

    const SplitFile f = splitFile(view(bytes), recordCount(s));
    ASSERT_TRUE(f.ok);
    const auto &r = f.records;
    EXPECT_EQ(r[0], "0");
    EXPECT_EQ(r[1], "VXInterference,2,30,30000");
    EXPECT_EQ(static_cast<unsigned char>(bytes[2]), 25u);
    EXPECT_EQ(r[2], "1,1,0,0,0,0,VX Interference - Forward,Time (Days),Y-Data,1,0");
    EXPECT_EQ(r[3], "1.25,1,0,-0.1,0,0,VX Interference - Reverse,Time (Days),Y-Data,1,2.5");
    EXPECT_EQ(r[10], "3,1,0,-0.8,0,0,,Time (Days),Y-Data,0,0");
    EXPECT_EQ(r[11], "12.9,.2,0.8,1e-5,1500,0.25");
    EXPECT_EQ(r[12], "2,0");
    EXPECT_EQ(r[13], "Well-A,2");
    EXPECT_EQ(r[14], "Well-B,1");
    // Columns: count, names in two records, units.
    EXPECT_EQ(r[15], "29");
    EXPECT_EQ(r[16].size(), 171u);
    EXPECT_EQ(fieldsOf(r[16]).front(), "Oil Prod");
    EXPECT_EQ(r[17].size(), 107u);
    EXPECT_EQ(fieldsOf(r[17]).front(), "d(Liquid Prod)/dt");
    EXPECT_EQ(r[18], std::string(29, ','));
    // Selections: x rows of plots 0..8, y rows, then 90 well pieces.
    for (int p = 0; p < 9; ++p) {
        const auto x = fieldsOf(r[19 + p]);
        const auto y = fieldsOf(r[28 + p]);
        ASSERT_EQ(x.size(), 51u);
        ASSERT_EQ(y.size(), 51u);
        EXPECT_EQ(r[19 + p].size(), 101u);
        EXPECT_EQ(x[0], p < 2 ? "1" : "0");
        EXPECT_EQ(y[3], p < 2 ? "1" : "0");
        EXPECT_EQ(std::count(x.begin(), x.end(), "1"), p < 2 ? 1 : 0);
    }
    for (int i = 0; i < 9; ++i)
        for (int piece = 0; piece < 10; ++piece) {
            const std::string &rec = r[37 + 10 * i + piece];
            EXPECT_EQ(rec.size(), piece == 9 ? 201u : 199u);
            const auto fields = fieldsOf(rec);
            const bool marked = piece == 0 && i < 2;
            EXPECT_EQ(std::count(fields.begin(), fields.end(), "1"), marked ? 1 : 0);
            if (marked) {
                EXPECT_EQ(fields[static_cast<std::size_t>(i)], "1");
            }
        }
    EXPECT_EQ(r[127], "0");
    // Graph sections: settings, switches, colours, series count, series.
    EXPECT_EQ(r[128], "VX Interference - Forward,Time (Days),Oil Prod,400,0,0.25,-12.5,0,0,3,10,9,12,8,DejaVu Sans");
    EXPECT_EQ(r[129], "True,True,True,True,False");
    EXPECT_EQ(r[130], "FFFFFF,000000,C0C0C0,DFDFDF,000000,000000,C0C0C0");
    EXPECT_EQ(r[131], "3");
    EXPECT_EQ(r[132], "1F77B4,0,2,1,7,True,False");
    EXPECT_EQ(r[134], "1F77B6,2,2,1,7,False,True");
    EXPECT_EQ(r[135], "VX Interference - Reverse,Time (Days),Oil Prod,400,0,0.25,-12.5,0,1,3,10,9,12,8,DejaVu Sans");
    EXPECT_EQ(r[136], "True,True,True,False,False");
    EXPECT_EQ(r[138], "2");
    // The largest last-sample index, the block length in bytes, the block.
    EXPECT_EQ(r[141], "2");
    EXPECT_EQ(r[142], std::to_string(f.block.size()));
    ASSERT_FALSE(f.block.empty());
    EXPECT_EQ(f.block.front(), ',');
    EXPECT_NE(f.block.back(), ',');
    const auto values = std::count(f.block.begin(), f.block.end(), ',');
    EXPECT_EQ(values, 3 * 31 * 3 + 3003 + 2 * 2 * 2); // (U1+1)(U2+1)(M+1) + dates + 2 N^2
    // Well 0 is written (zeros) and well 2 is padded from its last sample 1 to M = 2.
    EXPECT_EQ(f.block.substr(0, 8), ",0,0,0,0");
    const auto blockFields = fieldsOf(f.block);
    const std::size_t well2time = 1 + 2 * 31 * 3;
    EXPECT_EQ(blockFields[well2time], "0");
    EXPECT_EQ(blockFields[well2time + 1], "30.5");
    EXPECT_EQ(blockFields[well2time + 2], "0");
    const std::size_t dates = 1 + 3 * 31 * 3;
    EXPECT_EQ(blockFields[dates], "1");
    EXPECT_EQ(blockFields[dates + 3], "4");
    EXPECT_EQ(blockFields[dates + 5], "2020");
    EXPECT_EQ(std::vector<std::string>(blockFields.end() - 8, blockFields.end()),
              (std::vector<std::string>{"0", "1500", "0", "0", "0", "12", "0", "0"}));

    // The same bytes as the file kept with the tests.
    QFile golden(QStringLiteral(VARNEX_TEST_DATA_DIR "/workspace/small.qmwIWS"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(golden.readAll().toStdString(), bytes);
}

TEST(WorkspaceCodec, SaveLoadSaveGivesTheSameStateAndTheSameBytes)
{
    std::vector<WorkspaceState> states = {smallState(1), smallState(2), smallState(5, 100)};
    // Two groups, texts with commas and non-ASCII letters, odd numbers, u = 20.
    WorkspaceState two = smallState(3);
    two.GroupIndex = 1;
    two.Graphs.push_back(two.Graphs[0]);
    two.Graphs.push_back(two.Graphs[1]);
    two.Graphs[2].Traces.clear();
    two.Graphs[3].Title = QStringLiteral("Süd, Block 7, \"B\"");
    two.Plots[2].Title = QStringLiteral("A,B,,C");
    two.Wells[1].Name = QStringLiteral("Ölfeld,7");
    two.DistText = QString();
    two.PoroText = QStringLiteral("0,2 %");
    two.SF = 0.1 + 0.2;
    two.Plots[3].MaxY = 1.0 / 3.0;
    two.Plots[4].MinX = -1e-300;
    two.Histories[two.historyIndex(1, 5, 1)] = 6.02214076e23;
    two.Histories[two.historyIndex(2, 30, 0)] = -std::numeric_limits<double>::infinity();
    two.selectedWell(5, 1000) = 7;
    two.Graphs[1].Traces[0].LineWidth = -3;
    two.Dates[1000] = {12, 31, 2099};
    two.PlotStates = {{true, true, 15, true}, {true, false, 0, false}, {false, false, 2, false}, {}};
    states.push_back(two);
    two.CurrentGroup = 1; // the second group current: one more field
    states.push_back(two);
    // What was in force and drawn, after the current group, with either group current.
    two.ValuesInForce = WorkspaceState::InForce{10000, -1e-7, {6, 6.5, 0.1 + 0.2, 0}};
    states.push_back(two);
    two.CurrentGroup = 0;
    states.push_back(two);
    // After those, the factors drawn and the inputs in force, some empty.
    two.ValuesInForce->DrawnScales = {std::nullopt, -0.015, std::nullopt, 1e-300};
    two.ValuesInForce->DrawnShifts[2] = 0.1 + 0.2;
    two.ValuesInForce->Compressibility = 1e40;
    states.push_back(two);
    WorkspaceState narrow = smallState(2);
    narrow.ColumnNames.resize(21);
    narrow.ColumnUnits.assign(21, QStringLiteral("bbl/d"));
    states.push_back(narrow);

    for (const WorkspaceState &s : states) {
        const std::string first = encodeOk(s);
        const auto loaded = WorkspaceDecoder::decode(view(first));
        ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
        EXPECT_TRUE(loaded.state == s);
        EXPECT_EQ(encodeOk(loaded.state), first);
    }
}

TEST(WorkspaceCodec, NaNHistoryValuesComeBack)
{
    WorkspaceState s = smallState(1);
    s.Histories[s.historyIndex(1, 16, 1)] = std::numeric_limits<double>::quiet_NaN();
    const auto loaded = WorkspaceDecoder::decode(view(encodeOk(s)));
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(std::isnan(loaded.state.Histories[s.historyIndex(1, 16, 1)]));
}

// What the file format leaves to the reader: letter case of the marker and
// of flags, lenient integers, absent date and pair sections.
TEST(WorkspaceCodec, ReaderAcceptsWhatTheFormatAllows)
{
    const WorkspaceState s = smallState(2);
    const std::string bytes = encodeOk(s);
    const std::size_t count = recordCount(s);

    {
        SplitFile f = splitFile(view(bytes), count);
        f.records[1] = "vxinterference,2,30,30000";
        f.records[129] = "TRUE,true,x,True,False";
        f.records[128].replace(f.records[128].find(",12,8,"), 6, ",18.6,8,");
        const auto r = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_TRUE(r.state.Graphs[0].ShowLegend);
        EXPECT_TRUE(r.state.Graphs[0].Box);
        EXPECT_FALSE(r.state.Graphs[0].BoxFrame);
        EXPECT_EQ(r.state.Graphs[0].TitleSize, 18);
    }
    {
        // A block that ends after the histories keeps the reset dates and pairs.
        SplitFile f = splitFile(view(bytes), count);
        const auto fields = fieldsOf(f.block);
        std::string block;
        for (std::size_t i = 1; i <= 3 * 31 * 3; ++i)
            block += "," + fields[i];
        f.block = block;
        f.records.back() = std::to_string(block.size());
        const auto r = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.state.Histories, s.Histories);
        EXPECT_EQ(r.state.Dates[1], (WorkspaceState::Date{1, 1, 1900}));
        EXPECT_EQ(r.state.Distances, std::vector<std::int64_t>(4, 0));
    }
    {
        // The plots' states follow the group index in the same record; a file
        // without them reads none (the codec's golden file has none).
        EXPECT_TRUE(WorkspaceDecoder::decode(bytes).state.PlotStates.empty());
        SplitFile f = splitFile(view(bytes), count);
        ASSERT_EQ(f.records[127], "0");
        f.records[127] = "0,3,1,60,64";
        const auto r = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.state.GroupIndex, 0);
        using P = WorkspaceState::PlotState;
        EXPECT_EQ(r.state.PlotStates, (std::vector<P>{{true, true, 0, false}, {true, false, 0, false},
                                                      {false, false, 15, false}, {false, false, 0, true}}));
        EXPECT_EQ(r.state.CurrentGroup, 0);
        // The current group after them; the first group is written as no field.
        f.records[127] = "0,3,1,60,64,0";
        const auto first = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        EXPECT_EQ(first.state, r.state);
        // Then the delay and distance in force and the delays drawn, all six
        // or none; the first group is then written as its field.
        WorkspaceState inForce = r.state;
        inForce.ValuesInForce = WorkspaceState::InForce{10000, 1000, {6, 6, 0, 0}};
        EXPECT_EQ(splitFile(view(encodeOk(inForce)), count).records[127], "0,3,1,60,64,0,10000,1000,6,6,0,0");
        f.records[127] = "0,3,1,60,64,0,1e4,1000,6,6.0,0,0";
        const auto all = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(all.ok()) << all.error.toStdString();
        EXPECT_EQ(all.state, inForce);
        f.records[127] = "0,3,1,60,64,0,10000,1000,6,6";
        EXPECT_EQ(WorkspaceDecoder::decode(joinFile(f)).error.toStdString(),
                  "Not a valid Corvinth Workspace: the plot-group record has 10 fields where 12 are needed.");
        // Then, where needed, the scaling factors and shifts drawn and the
        // porosity, viscosity and compressibility in force: all eleven or
        // none, each empty where it is not needed. Fields after them are
        // passed over.
        WorkspaceState later = inForce;
        later.ValuesInForce->DrawnScales[0] = 1;
        later.ValuesInForce->DrawnShifts[3] = -2.5;
        later.ValuesInForce->Viscosity = 1e40;
        EXPECT_EQ(splitFile(view(encodeOk(later)), count).records[127],
                  "0,3,1,60,64,0,10000,1000,6,6,0,0,1,,,,,,,-2.5,,1e+40,");
        f.records[127] = "0,3,1,60,64,0,10000,1000,6,6,0,0,1.0,,,,,,,-25e-1,,1e40,,more";
        const auto read = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.state, later);
        const struct
        {
            const char *record;
            const char *error;
        } refused[] = {
            {"0,3,1,60,64,0,10000,1000,6,6,0,0,more", "the plot-group record has 13 fields where 23 are needed"},
            {"0,3,1,60,64,0,10000,1000,6,6,0,0,1,,,,,,,-2.5,,n/a,", "field 22 of the plot-group record is not a number"},
            {"0,3,1,60,64,0,10000,1000,6,6,0,0,1,,,,,,,-2.5,,1e400,", "field 22 of the plot-group record"},
        };
        for (const auto &c : refused) {
            f.records[127] = c.record;
            const QString error = WorkspaceDecoder::decode(joinFile(f)).error;
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << error.toStdString();
        }
    }
    {
        // A count of 2.5 reads two wells; bytes after the block are ignored.
        SplitFile f = splitFile(view(bytes), count);
        f.records[12] = "2.5,0";
        f.block += "trailing";
        const auto r = WorkspaceDecoder::decode(joinFile(f));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.state.Wells.size(), 2u);
        EXPECT_EQ(r.state.WellCountText, QStringLiteral("2.5"));
    }
}

// One well: its distance and delay come back (the single pair value is not
// mistaken for a missing section).
TEST(WorkspaceCodec, OneWellKeepsItsDistanceAndDelay)
{
    WorkspaceState s = smallState(1);
    s.Distances = {800};
    s.Delays = {3};
    const auto r = WorkspaceDecoder::decode(view(encodeOk(s)));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.state.Distances, std::vector<std::int64_t>{800});
    EXPECT_EQ(r.state.Delays, std::vector<std::int64_t>{3});
}

// A record longer than its length byte can state is refused before anything
// is written, naming the text to shorten.
TEST(WorkspaceCodec, RecordOverTheLimitIsRefusedNamingTheField)
{
    struct Case
    {
        void (*change)(WorkspaceState &);
        const char *named;
    };
    const Case cases[] = {
        {[](WorkspaceState &s) { s.Plots[2].Title = QString(240, QLatin1Char('t')); },
         "Plot Group #2- Forward keeps its title (240 bytes), x-axis label (11 bytes)"},
        {[](WorkspaceState &s) { s.Wells[1].Name = QString(254, QLatin1Char('w')); }, "the name of well 2"},
        // 128 characters of two bytes each: 256 bytes.
        {[](WorkspaceState &s) { s.DistText = QString(128, QChar(0x00E9)); }, "the distance field"},
        {[](WorkspaceState &s) { s.Graphs[1].TextFont = QString(230, QLatin1Char('f')); },
         "Plot Group #1- Reverse keeps its title (25 bytes), x-axis label (11 bytes), y-axis label (8 bytes) and "
         "font name (230 bytes)"},
        // Commas are written as four-byte markers.
        {[](WorkspaceState &s) { s.Graphs[0].YLabel = QString(60, QLatin1Char(',')); },
         "Plot Group #1- Forward keeps its title (25 bytes), x-axis label (11 bytes), y-axis label (240 bytes) and "
         "font name (11 bytes)"},
        {[](WorkspaceState &s) { s.Plots[6].YLabel = QString(250, QLatin1Char('y')); }, "the y-axis label of plot 7"},
        // A factor field's text that holds no number, of many characters.
        {[](WorkspaceState &s) { s.Plots[1].ScalText = QStringLiteral("1e400") + QString(200, QLatin1Char('0')); },
         "Plot Group #1- Reverse keeps its title (25 bytes), x-axis label (11 bytes), y-axis label (6 bytes), "
         "scaling factor (205 bytes) and shift (0 bytes)"},
        // Numbers of many digits, typed into many fields and not yet drawn
        // or standing behind fields that hold none.
        {[](WorkspaceState &s) {
             s.PlotStates.assign(WorkspaceState::StatePlots, {});
             auto &v = s.ValuesInForce.emplace();
             v.Delay = v.Distance = -1.2345678901234567e-300;
             v.DrawnDelays.fill(v.Delay);
             v.DrawnScales.fill(v.Delay);
             v.DrawnShifts.fill(v.Delay);
             v.Porosity = v.Viscosity = v.Compressibility = v.Delay;
         },
         "the numbers in force that the screen does not show"},
    };
    for (const Case &c : cases) {
        WorkspaceState s = smallState(2);
        c.change(s);
        const auto r = WorkspaceEncoder::encode(s);
        EXPECT_FALSE(r.ok()) << c.named;
        EXPECT_TRUE(r.bytes().empty());
        EXPECT_TRUE(r.error.contains(QLatin1String(c.named))) << r.error.toStdString();
    }
    // A title and a y label that overflow together, in the plot's record and
    // in its graph's: one message names every text the plot keeps there, the
    // bytes each takes and the record's limit; shortened by the bytes it
    // names, both records fit.
    for (int plot = 0; plot < 4; ++plot) {
        SCOPED_TRACE(plot);
        WorkspaceState s = smallState(2);
        s.GroupIndex = 1;
        s.Graphs.resize(4, s.Graphs[0]);
        s.PlotStates.assign(WorkspaceState::StatePlots, {});
        const QString title = QString(140, QLatin1Char('T')), label = QString(120, QLatin1Char('L'));
        s.Plots[plot].Title = s.Graphs[plot].Title = title;
        s.Plots[plot].YLabel = s.Graphs[plot].YLabel = label;
        const auto r = WorkspaceEncoder::encode(s);
        ASSERT_FALSE(r.ok());
        const QString name = QString::fromLatin1(corvinth::PlotSlots::caption(plot));
        const QString expected =
            QStringLiteral("The workspace was not saved: %1 keeps its title (140 bytes), x-axis label (11 bytes), "
                           "y-axis label (120 bytes) and font name (11 bytes) with its other fields ")
                .arg(name);
        EXPECT_TRUE(r.error.startsWith(expected)) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("which holds at most 255 bytes"))) << r.error.toStdString();
        const int over = r.error.section(QStringLiteral("by "), -1).section(QLatin1Char(' '), 0, 0).toInt();
        ASSERT_GT(over, 0) << r.error.toStdString();
        s.Plots[plot].Title = s.Graphs[plot].Title = title.left(title.size() - over);
        const auto shortened = WorkspaceEncoder::encode(s);
        EXPECT_TRUE(shortened.ok()) << shortened.error.toStdString();
        s.Plots[plot].Title = s.Graphs[plot].Title = title.left(title.size() - over + 1);
        EXPECT_FALSE(WorkspaceEncoder::encode(s).ok());
    }

    // Exactly 255 bytes still fits.
    WorkspaceState s = smallState(2);
    s.Wells[0].Name = QString(253, QLatin1Char('w')); // + ",2"
    EXPECT_TRUE(WorkspaceEncoder::encode(s).ok());
}

// A scaling-factor or shift field that holds no number keeps its text after
// the shift of its plot's record, the other one empty; a plot whose fields
// hold numbers keeps its eleven fields, so a file of a settled analysis keeps
// its bytes. The texts read back as written.
TEST(WorkspaceCodec, FactorTextsThatHoldNoNumberFollowTheirPlotsShift)
{
    WorkspaceState s = smallState(2);
    s.Plots[0].ScalText = QStringLiteral("1e400");
    s.Plots[2].ShifText = QStringLiteral("-1e400 psi, about");
    const std::string bytes = encodeOk(s);
    const SplitFile f = splitFile(view(bytes), recordCount(s));
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.records[2], "1,1,0,0,0,0,VX Interference - Forward,Time (Days),Y-Data,1,0,1e400,");
    EXPECT_EQ(f.records[4], "1.5,1,0,-0.2,0,0,VX Interference - Forward,Time (Days),Y-Data,1,0,,-1e400 psi_#x_ about");
    for (int p : {1, 3, 4, 8})
        EXPECT_EQ(fieldsOf(f.records[static_cast<std::size_t>(2 + p)]).size(), 11u) << p;
    const auto back = WorkspaceDecoder::decode(bytes);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.state, s);
}

// The wait window's counter follows the well indexes as their histories are converted.
TEST(WorkspaceCodec, ProgressNamesEveryWellIndexInOrder)
{
    std::vector<std::int64_t> seen;
    const auto r = WorkspaceEncoder::encode(smallState(3), [&](std::int64_t i) { seen.push_back(i); });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{0, 1, 2, 3}));
}
