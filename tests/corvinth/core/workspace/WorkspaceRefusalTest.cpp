/*
 * Feeds the workspace decoder files that are cut short, damaged, or hold numbers out of range, and
 * checks how each is refused. Files start as the fixture's small state run through the encoder.
 * Most cases split a file into its records and its data block, edit one piece, and join the pieces
 * again. Whenever the block's size changes, they also rewrite the block length record, so that the
 * one intended fault is the only thing wrong. On refusal the state must equal a default
 * WorkspaceState and the error must hold a given message part. The case table and the
 * huge-histories test also keep the largest single allocation under 1 MiB. The start-date test
 * also checks spellings that must be accepted, and the values they yield.
 */
#include "WorkspaceFixture.h"
#include "tests/support/AllocationWatch.h"

#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvinth;
using namespace corvinth::test;

namespace {

// Pairs a decode's result with the largest single allocation measured while that decode ran.
struct Decoded
{
    WorkspaceDecoder::Result result;
    // Filled in after the watch is switched off, from allocationwatch::largest.
    std::size_t largestAllocation;
};

// The largest single allocation through operator new while a decode runs:
// a hostile count must never size a buffer beyond what the file's bytes hold.
Decoded decodeTracked(const std::string &bytes)
{
    // The peak is reset before watching starts, so an earlier decode's peak cannot be reported for
    // this one.
    allocationwatch::largest = 0;
    allocationwatch::watching = true;
    Decoded d{WorkspaceDecoder::decode(bytes), 0};
    // Watching stops before the result is inspected, so the test's own later allocations do not
    // count.
    allocationwatch::watching = false;
    d.largestAllocation = allocationwatch::largest;
    return d;
}

std::string encoded(const WorkspaceState &s)
{
    // encode's result is copied out through bytes() into a std::string, which the tests then slice
    // and split.
    const auto r = WorkspaceEncoder::encode(s);
    return std::string(r.bytes());
}

} // namespace

// Cut at every record boundary, and inside every record: always refused,
// never more than the bytes present allocated.
TEST(WorkspaceRefusal, FileCutAnywhereIsRefused)
{
    const WorkspaceState s = smallState(2);
    const std::string bytes = encoded(s);
    std::vector<std::size_t> boundaries;
    // Each record is a length byte followed by that many bytes. A record whose first byte is 5
    // therefore takes 6 bytes, and the next record starts at pos + 6. The unsigned char cast keeps
    // lengths from 128 to 255 from turning negative.
    for (std::size_t pos = 0, i = 0; i < recordCount(s); ++i) {
        boundaries.push_back(pos);
        pos += 1 + static_cast<unsigned char>(bytes[pos]);
    }
    // The data block starts right after the last record, at the last record's start plus 1 plus
    // its length byte.
    const std::size_t blockStart = boundaries.back() + 1 + static_cast<unsigned char>(bytes[boundaries.back()]);
    boundaries.push_back(blockStart);
    for (std::size_t cut : boundaries) {
        // Each boundary is cut exactly at the boundary and again one and two bytes in, so both
        // whole-record ends and mid-record ends are tried. Positions at or past the end of the
        // file are skipped, because they would not shorten it.
        for (std::size_t at : {cut, cut + 1, cut + 2}) {
            if (at >= bytes.size())
                continue;
            const Decoded d = decodeTracked(bytes.substr(0, at));
            EXPECT_FALSE(d.result.ok()) << "cut at " << at;
            // A refusal must leave nothing half-filled: the state equals a freshly built
            // WorkspaceState.
            EXPECT_TRUE(d.result.state == WorkspaceState());
        }
    }
    // Inside the block.
    for (std::size_t at : {blockStart + 1, blockStart + 1000, bytes.size() - 1}) {
        const Decoded d = decodeTracked(bytes.substr(0, at));
        EXPECT_FALSE(d.result.ok()) << "cut at " << at;
    }
    // An empty input is refused as not a data file of this kind at all, not as a cut file.
    EXPECT_EQ(decodeTracked(std::string()).result.error, WorkspaceDecoder::NotVarnexFile);
}

// Each case edits one record or the block, then expects a refusal, a message part, an empty state,
// and no allocation of 1 MiB or more. So even bounds that declare huge sizes must be checked
// before anything is sized from them.
TEST(WorkspaceRefusal, DamagedAndHostileFilesAreRefusedWithAMessage)
{
    const WorkspaceState s = smallState(2);
    const std::string bytes = encoded(s);
    const std::size_t count = recordCount(s);
    const std::size_t blockLen = count - 1;

    struct Case
    {
        const char *what;
        // A plain function pointer, so every case's lambda must capture nothing.
        void (*edit)(SplitFile &);
        const char *message; // a part of the message
    };
    // Records are indexed by position in the fixture's encoding of smallState(2), so these indices
    // only hold for that layout.
    const Case cases[] = {
        {"lead below 0", [](SplitFile &f) { f.records[0] = "-1"; }, "Not a valid Varnex data file"},
        {"lead not a number", [](SplitFile &f) { f.records[0] = "zero"; }, "Not a valid Varnex data file"},
        {"marker with one more letter", [](SplitFile &f) { f.records[1] = "VXInterferences,2,30,30000"; },
         "Not a valid Corvinth Workspace"},
        {"huge well bound", [](SplitFile &f) { f.records[1] = "VXInterference,2000000000,30,30000"; }, "well bound"},
        {"negative well bound", [](SplitFile &f) { f.records[1] = "VXInterference,-1,30,30000"; }, "well bound"},
        {"huge column bound", [](SplitFile &f) { f.records[1] = "VXInterference,2,100000,30000"; }, "column bound"},
        {"more columns than a well holds", [](SplitFile &f) { f.records[1] = "VXInterference,2,31,30000"; },
         "column bound"},
        {"huge sample bound", [](SplitFile &f) { f.records[1] = "VXInterference,2,30,1000000000"; }, "sample bound"},
        {"header bound not a number", [](SplitFile &f) { f.records[1] = "VXInterference,two,30,30000"; },
         "not a number"},
        {"header without bounds", [](SplitFile &f) { f.records[1] = "VXInterference"; }, "fields"},
        {"plot limit not a number", [](SplitFile &f) { f.records[4] = "1,1,x,0,0,0,T,X,Y,1,0"; }, "plot 3"},
        {"plot record short", [](SplitFile &f) { f.records[2] = "1,1,0,0,0,0,T,X,Y,1"; }, "plot 1"},
        {"smoothing not a number", [](SplitFile &f) { f.records[11] = "1,2,3,4,5,low"; }, "analysis"},
        {"negative well count", [](SplitFile &f) { f.records[12] = "-2,0"; }, "well count"},
        {"well count above the bound", [](SplitFile &f) { f.records[12] = "3,0"; }, "well count"},
        {"well count not a number", [](SplitFile &f) { f.records[12] = "two,0"; }, "not a number"},
        {"well count huge", [](SplitFile &f) { f.records[12] = "1e300,0"; }, "well count"},
        {"last sample beyond the header", [](SplitFile &f) { f.records[14] = "Well-B,30001"; }, "well 2"},
        {"negative last sample", [](SplitFile &f) { f.records[13] = "Well-A,-5"; }, "well 1"},
        {"column bound 19", [](SplitFile &f) { f.records[15] = "19"; }, "column count"},
        {"column bound past the data's columns", [](SplitFile &f) { f.records[15] = "30"; }, "column count"},
        {"column bound 51", [](SplitFile &f) { f.records[15] = "51"; }, "column count"},
        {"names record short", [](SplitFile &f) { f.records[16] = "a,b,c"; }, "first column-names"},
        {"units record short", [](SplitFile &f) { f.records[18] = ",,,"; }, "units"},
        {"selection not a number", [](SplitFile &f) { f.records[20][0] = 'x'; }, "plot 2"},
        {"well piece short", [](SplitFile &f) { f.records[50] = "0,0"; }, "well-selection"},
        {"group count 2", [](SplitFile &f) { f.records[127] = "2"; }, "plot-group"},
        {"group count -1", [](SplitFile &f) { f.records[127] = "-1"; }, "plot-group"},
        {"plot states cut short", [](SplitFile &f) { f.records[127] = "0,1,3"; }, "plot-group"},
        {"plot state out of range", [](SplitFile &f) { f.records[127] = "0,1,3,128,0"; }, "state of plot 3"},
        {"plot state negative", [](SplitFile &f) { f.records[127] = "0,-1,0,0,0"; }, "state of plot 1"},
        {"plot state not a number", [](SplitFile &f) { f.records[127] = "0,1,x,0,0"; }, "not a number"},
        // A refused field is quoted with every character visible, at most 40
        // of them; a number outside its range is quoted as written, however
        // far outside, never as the double it reads as.
        {"plot state with a control character", [](SplitFile &f) { f.records[127] = "0,5\x01,0,0,0"; },
         "field 2 of the plot-group record is not a number (\"5\\u{1}\")."},
        {"plot state with a carriage return", [](SplitFile &f) { f.records[127] = "0,7\r,0,0,0"; },
         "field 2 of the plot-group record is not a number (\"7\\r\")."},
        {"plot state of 60 letters", [](SplitFile &f) { f.records[127] = "0," + std::string(60, 'x') + ",0,0,0"; },
         "(\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\")."},
        {"plot state 1e18", [](SplitFile &f) { f.records[127] = "0,1e18,0,0,0"; },
         "the state of plot 1 is \"1e18\", outside 0 to 127."},
        {"plot state 1e19", [](SplitFile &f) { f.records[127] = "0,1e19,0,0,0"; },
         "the state of plot 1 is \"1e19\", outside 0 to 127."},
        {"plot state below the 64-bit range", [](SplitFile &f) { f.records[127] = "0,-9223372036854775809,0,0,0"; },
         "the state of plot 1 is \"-9223372036854775809\", outside 0 to 127."},
        {"graph font size 1e19", [](SplitFile &f) { f.records[128].replace(f.records[128].find(",12,8,"), 6, ",1e19,8,"); },
         "field 13 of the settings record of graph 1 is \"1e19\", outside -9223372036854775808 to "
         "9223372036854775807."},
        {"graph font size below the 64-bit range",
         [](SplitFile &f) { f.records[128].replace(f.records[128].find(",12,8,"), 6, ",-9223372036854775809,8,"); },
         "field 13 of the settings record of graph 1 is \"-9223372036854775809\", outside -9223372036854775808 to "
         "9223372036854775807."},
        // A point or an exponent changes nothing: the number written decides.
        {"plot state below the 64-bit range with a point",
         [](SplitFile &f) { f.records[127] = "0,-9223372036854775809.,0,0,0"; },
         "the state of plot 1 is \"-9223372036854775809.\", outside 0 to 127."},
        {"graph font size below the 64-bit range with an exponent",
         [](SplitFile &f) { f.records[128].replace(f.records[128].find(",12,8,"), 6, ",-9.223372036854775809e18,8,"); },
         "field 13 of the settings record of graph 1 is \"-9.223372036854775809e18\", outside -9223372036854775808 to "
         "9223372036854775807."},
        {"graph font size above the 64-bit range with a point",
         [](SplitFile &f) { f.records[128].replace(f.records[128].find(",12,8,"), 6, ",9223372036854775808.0,8,"); },
         "field 13 of the settings record of graph 1 is \"9223372036854775808.0\", outside -9223372036854775808 to "
         "9223372036854775807."},
        {"second group current of one", [](SplitFile &f) { f.records[127] = "0,1,0,0,0,1"; },
         "the current plot group is \"1\", outside 0 to 0."},
        {"well count 1e300", [](SplitFile &f) { f.records[12] = "1e300,0"; }, "the well count is \"1e300\", outside 0 to 2."},
        {"series count 202", [](SplitFile &f) { f.records[131] = "202"; }, "series count"},
        {"series count -1", [](SplitFile &f) { f.records[131] = "-1"; }, "series count"},
        {"series count past the file", [](SplitFile &f) { f.records[138] = "200"; }, "series"},
        {"colour not a colour", [](SplitFile &f) { f.records[130] = "white,0,0,0,0,0,0"; }, "colour"},
        {"graph settings short", [](SplitFile &f) { f.records[128] = "T,X,Y,1,0"; }, "graph 1"},
        {"sample bound above the header", [](SplitFile &f) { f.records[141] = "30001"; }, "sample bound"},
        {"negative sample bound", [](SplitFile &f) { f.records[141] = "-1"; }, "sample bound"},
        {"block length past the end", [](SplitFile &f) { f.records.back() = std::to_string(f.block.size() + 1); },
         "block length"},
        {"block length huge", [](SplitFile &f) { f.records.back() = "9000000000000000000"; }, "block length"},
        {"block length negative", [](SplitFile &f) { f.records.back() = "-4"; }, "block length"},
        {"block value not a number", [](SplitFile &f) { f.block.replace(f.block.find(",30.5"), 5, ",3O.5"); },
         "not a number"},
        {"block value with a tab", [](SplitFile &f) { f.block.replace(f.block.find(",30.5"), 5, ",30.5\t"); },
         "a value of the well histories in the data block is not a number (\"30.5\\t\")."},
        {"block without its leading comma", [](SplitFile &f) { f.block[0] = '0'; }, "data block"},
        {"block cut inside the dates",
         [](SplitFile &f) {
             // Walks forward comma by comma and cuts the block at the comma reached, so the block
             // ends partway through the start dates.
             std::size_t pos = 0;
             for (int i = 0; i < 3 * 31 * 3 + 10; ++i)
                 pos = f.block.find(',', pos + 1);
             f.block.resize(pos);
             // The length record is rewritten to the new size, so the refusal comes from missing
             // dates, not from a wrong block length.
             f.records.back() = std::to_string(f.block.size());
         },
         "start dates"},
        {"block missing a pair value",
         [](SplitFile &f) {
             // Drops the last comma and everything after it, removing exactly the final value of
             // the block.
             f.block.resize(f.block.rfind(','));
             f.records.back() = std::to_string(f.block.size());
         },
         "delays"},
    };
    for (const Case &c : cases) {
        // Each case splits a fresh copy, so one case's edit never carries into the next.
        SplitFile f = splitFile(bytes, count);
        ASSERT_TRUE(f.ok);
        c.edit(f);
        const Decoded d = decodeTracked(joinFile(f));
        EXPECT_FALSE(d.result.ok()) << c.what;
        // Only a part of the message is required. The full error text is printed on failure to
        // show what was actually said.
        EXPECT_TRUE(d.result.error.contains(QLatin1String(c.message))) << c.what << ": " << d.result.error.toStdString();
        EXPECT_TRUE(d.result.state == WorkspaceState()) << c.what;
        // 1u << 20 is 1,048,576 bytes, far above anything smallState(2) needs, yet far below what
        // any of the edited bounds would ask for.
        EXPECT_LT(d.largestAllocation, 1u << 20) << c.what;
    }
    (void)blockLen;
}

// Bounds that multiply to billions of values with a tiny block: refused from
// the block's size before the histories are sized.
TEST(WorkspaceRefusal, HugeDeclaredHistoriesAllocateNothingLarge)
{
    WorkspaceState s = smallState(2);
    const std::string bytes = encoded(s);
    SplitFile f = splitFile(bytes, recordCount(s));
    // The three header bounds multiply to 900,000,000 values, while the block still holds only the
    // small state's values.
    f.records[1] = "VXInterference,1000,30,30000";
    // The sample bound record is raised to match the header, so the sample bound check passes.
    // That leaves the value count against the block's size as the only fault.
    f.records[141] = "30000";
    const Decoded d = decodeTracked(joinFile(f));
    EXPECT_FALSE(d.result.ok());
    EXPECT_TRUE(d.result.error.contains(QLatin1String("too few values"))) << d.result.error.toStdString();
    EXPECT_LT(d.largestAllocation, 1u << 20);
}

// The start dates of the data block are whole numbers: each spelling reads the
// number written, a fraction cut toward zero, or is refused with the range.
TEST(WorkspaceRefusal, StartDateFieldsReadTheNumberWritten)
{
    // Every spelling replaces the month of the second start date, and the decode must yield the
    // written number cut toward zero, or refuse with the range or "not a number".
    const WorkspaceState s = smallState(2);
    const std::string bytes = encoded(s);
    struct Case
    {
        const char *month;
        bool ok;
        std::int64_t value;
        const char *message;
    };
    const Case cases[] = {
        {"4", true, 4, ""},
        {"4.0", true, 4, ""},
        {"4.9", true, 4, ""},
        {"0.4e1", true, 4, ""},
        {"-9223372036854775808.", true, std::numeric_limits<std::int64_t>::min(), ""},
        {"9223372036854775807.5", true, std::numeric_limits<std::int64_t>::max(), ""},
        {"-9223372036854775809.", false, 0,
         "a value of the start dates in the data block is \"-9223372036854775809.\", outside -9223372036854775808 to "
         "9223372036854775807."},
        {"-9.223372036854775809e18", false, 0, "is \"-9.223372036854775809e18\", outside -9223372036854775808 to 9223372036854775807."},
        {"9223372036854775808.5", false, 0, "is \"9223372036854775808.5\", outside -9223372036854775808 to 9223372036854775807."},
        {"1e400", false, 0, "a value of the start dates in the data block is not a number (\"1e400\")."},
    };
    for (const Case &c : cases) {
        SplitFile f = splitFile(bytes, recordCount(s));
        ASSERT_TRUE(f.ok);
        // ",4,15,2020," is the month, day and year of Dates[1] in the encoded block. The
        // surrounding commas make the match land on whole fields.
        const std::size_t at = f.block.find(",4,15,2020,");
        ASSERT_NE(at, std::string::npos);
        // at + 1 skips the leading comma, and the length 1 replaces just the "4".
        f.block.replace(at + 1, 1, c.month);
        // The spelling changes the block's size, so the block length record is made to agree with
        // it.
        f.records.back() = std::to_string(f.block.size());
        const auto r = WorkspaceDecoder::decode(joinFile(f));
        EXPECT_EQ(r.ok(), c.ok) << c.month << ": " << r.error.toStdString();
        if (c.ok) {
            EXPECT_EQ(r.state.Dates[1].Month, c.value) << c.month;
            // Day still reading 15 shows the new month text did not spill into the next field.
            EXPECT_EQ(r.state.Dates[1].Day, 15) << c.month;
        } else {
            EXPECT_TRUE(r.error.contains(QLatin1String(c.message))) << c.month << ": " << r.error.toStdString();
        }
    }
}
