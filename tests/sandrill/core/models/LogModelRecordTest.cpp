#include "platform/core/NumberText.h"
#include "platform/core/ParallelRows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/models/LogModelRecord.h"
#include "sandrill/core/models/LogModelState.h"

#include <gtest/gtest.h>

#include <QByteArrayList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace sandrill;

namespace {

LogModel sampleModel(std::int64_t curves, std::int64_t rows)
{
    LogModel m;
    m.unitWord = QStringLiteral("Metric");
    m.texts = {QStringLiteral("Well_#x_ 7"), QStringLiteral("Lot 5_#x_ Block B"), QStringLiteral("Brent"),
               QStringLiteral("Zone µ"), QStringLiteral("2026-12-13"),
               QStringLiteral("line one_#x_ with comma\r\nline two\nCafé 25°")};
    m.kbElev = 25.4;
    for (int p = 0; p < LogModel::ParameterCount; ++p)
        m.parameters[static_cast<std::size_t>(p)] = 0.1 * (p + 1);
    for (int k = 0; k < LogModel::ColumnCount; ++k) {
        m.top[static_cast<std::size_t>(k)] = 1000 + k;
        m.bottom[static_cast<std::size_t>(k)] = 1100.25 + k;
        m.rw[static_cast<std::size_t>(k)] = 0.03 * k;
    }
    for (int j = 0; j < LogModel::SettingsCount; ++j)
        m.lasData[static_cast<std::size_t>(j)] = j % 3 == 0 ? -99 : j / 7.0;
    for (int j = 10; j <= 19; ++j)
        m.lasData[static_cast<std::size_t>(j)] = -99;
    m.lasData[1] = static_cast<double>(curves);
    m.lasData[4] = static_cast<double>(rows);
    m.lasData[6] = 1;
    if (curves > 0) {
        m.lasData[10] = 0;
        m.lasData[11] = 1;
        m.curves = curves;
        m.rows = rows;
        m.names = VArray<QString>(curves);
        m.units = VArray<QString>(curves);
        for (std::int64_t c = 0; c <= curves; ++c) {
            m.names(c) = c == 0 ? QStringLiteral("DEPT") : QStringLiteral("C%1,x").arg(c);
            m.units(c) = c == 1 ? QStringLiteral("µs/ft") : QString();
        }
        m.log.reset(rows, curves);
        for (std::int64_t r = 1; r <= rows; ++r)
            for (std::int64_t c = 0; c <= curves; ++c)
                m.log(r, c) = c == 0 ? 1000 + 0.1 * r : std::sin(r * 7.0 + c) * std::pow(10.0, (r + c) % 40 - 20);
    }
    return m;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::int64_t fieldCount(const QByteArray &record) { return record.count(',') + 1; }

// "" when the logs are equal, else the first sample that differs.
std::string firstDifference(const VArray2D<double> &got, const VArray2D<double> &want)
{
    if (got.rows() != want.rows() || got.cols() != want.cols())
        return "shape " + std::to_string(got.rows()) + "x" + std::to_string(got.cols());
    for (std::int64_t r = 0; r < got.rows(); ++r)
        for (std::int64_t c = 0; c < got.cols(); ++c)
            if (!sameBits(got(r, c), want(r, c)))
                return "(" + std::to_string(r) + "," + std::to_string(c) + ") " + std::to_string(got(r, c))
                       + " for " + std::to_string(want(r, c));
    return "";
}

QByteArray withField(QByteArray record, int index, const QByteArray &value)
{
    QList<QByteArray> fields = record.split(',');
    fields[index] = value;
    return fields.join(',');
}

} // namespace

TEST(LogModelRecord, RoundTripsEveryValueBitForBit)
{
    LogModel model = sampleModel(3, 50);
    // Values whose shortest text is long or unusual.
    model.log(1, 1) = 0.1 + 0.2;
    model.log(1, 2) = std::numeric_limits<double>::denorm_min();
    model.log(1, 3) = -std::numeric_limits<double>::max();
    model.log(2, 1) = 1e21;
    model.log(2, 2) = 123456789012345678.0;
    model.log(2, 3) = -0.000001;
    model.parameters[0] = 1.0 / 3.0;

    const QByteArray record = LogModelRecord::encode(model);
    ASSERT_TRUE(record.startsWith("JRW_2,Metric,Well_#x_ 7,"));
    EXPECT_EQ(fieldCount(record), 161 + 4 * 52);
    EXPECT_FALSE(record.endsWith(','));

    const LogModelRecord::Decoded d = LogModelRecord::decode(record);
    ASSERT_TRUE(d.ok()) << d.detail.toStdString();
    const LogModel &back = d.model;
    EXPECT_EQ(back.unitWord, model.unitWord);
    EXPECT_EQ(back.texts, model.texts);
    EXPECT_EQ(back.texts[LogModel::Comments], QStringLiteral("line one_#x_ with comma\r\nline two\nCafé 25°"));
    EXPECT_TRUE(sameBits(back.kbElev, model.kbElev));
    for (int p = 0; p < LogModel::ParameterCount; ++p)
        EXPECT_TRUE(sameBits(back.parameters[static_cast<std::size_t>(p)], model.parameters[static_cast<std::size_t>(p)]));
    EXPECT_EQ(back.top, model.top);
    EXPECT_EQ(back.bottom, model.bottom);
    EXPECT_EQ(back.rw, model.rw);
    EXPECT_EQ(back.lasData, model.lasData);
    EXPECT_EQ(back.curves, 3);
    EXPECT_EQ(back.rows, 50);
    // Curve names and units keep their commas and characters.
    EXPECT_EQ(back.names, model.names);
    EXPECT_EQ(back.units, model.units);
    ASSERT_EQ(back.log.rows(), model.log.rows());
    ASSERT_EQ(back.log.cols(), model.log.cols());
    for (std::int64_t r = 1; r <= 50; ++r)
        for (std::int64_t c = 0; c <= 3; ++c)
            ASSERT_TRUE(sameBits(back.log(r, c), model.log(r, c))) << r << "," << c;
}

TEST(LogModelRecord, FieldCountsAndForms)
{
    // Without a log: 161 fields, the last LASData(100).
    LogModel bare = sampleModel(0, 0);
    bare.unitWord = QStringLiteral("Oilfield");
    const QByteArray record = LogModelRecord::encode(bare);
    EXPECT_EQ(fieldCount(record), 161);
    EXPECT_TRUE(record.endsWith(',' + NumberText::str(bare.lasData[100]).toLatin1()));
    EXPECT_EQ(record.split(',').at(1), "Oilfield");

    // n = 3 and N = 2: 4 names, 4 units and 8 numbers more.
    EXPECT_EQ(fieldCount(LogModelRecord::encode(sampleModel(3, 2))), 177);
    // No rows: the names and units only.
    const QByteArray noRows = LogModelRecord::encode(sampleModel(2, 0));
    EXPECT_EQ(fieldCount(noRows), 161 + 6);
    const LogModelRecord::Decoded d = LogModelRecord::decode(noRows);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.model.rows, 0);
    EXPECT_EQ(d.model.names(2), QStringLiteral("C2,x"));

    // A well text the data model holds with a bare comma is escaped all the same.
    LogModel comma = sampleModel(0, 0);
    comma.texts[LogModel::Zone] = QStringLiteral("A,B");
    const LogModelRecord::Decoded c = LogModelRecord::decode(LogModelRecord::encode(comma));
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.model.texts[LogModel::Zone], QStringLiteral("A_#x_B"));
}

TEST(LogModelRecord, LenientFieldsAndExtraFieldsRead)
{
    const QByteArray record = LogModelRecord::encode(sampleModel(2, 3));
    // A text in a number field reads as 0, a number with text after it keeps
    // its number; fields after the log are ignored.
    QByteArray lenient = withField(withField(record, 9, "abc"), 10, " 12 ft");
    const int firstSample = 161 + 3 + 3;
    lenient = withField(lenient, firstSample + 1, "+7.5x");
    // A sample beyond the range of a double is missing, as in an imported log.
    lenient = withField(withField(lenient, firstSample + 2, "1e400"), firstSample + 4, "-1e-400");
    lenient += ",extra,1,2";
    const LogModelRecord::Decoded d = LogModelRecord::decode(lenient);
    ASSERT_TRUE(d.ok()) << d.detail.toStdString();
    EXPECT_EQ(d.model.parameters[0], 0);
    EXPECT_EQ(d.model.parameters[1], 12);
    EXPECT_EQ(d.model.log(1, 1), 7.5);
    EXPECT_EQ(d.model.log(1, 2), -999.25);
    EXPECT_EQ(d.model.log(2, 1), -999.25);
    // Said once, by curve, as an import says its cells read as missing; a
    // stored -999.25 is a missing sample, not one beyond range.
    EXPECT_EQ(d.notice.toStdString(),
              "Some values of the stored log are numbers beyond the range of a double and were read as missing "
              "(-999.25):\n"
              "Column 1 (C1,x): 1 value(s), the first on row 2: \"-1e-400\"\n"
              "Column 2 (C2,x): 1 value(s), the first on row 1: \"1e400\"");
    EXPECT_EQ(LogModelRecord::decode(withField(record, firstSample + 2, "-999.25")).notice, QString());
    EXPECT_EQ(LogModelRecord::decode(record).notice, QString());
}

TEST(LogModelRecord, DamagedRecordsAreRefusedWhole)
{
    const QByteArray good = LogModelRecord::encode(sampleModel(2, 3));
    const QByteArray noLog = LogModelRecord::encode(sampleModel(0, 0));
    using S = LogModelRecord::Decoded::Status;
    struct Case
    {
        const char *what;
        QByteArray record;
        S status;
    };
    const Case cases[] = {
        {"older tag", withField(good, 0, "JRW_1"), S::WrongVersion},
        {"empty tag", withField(good, 0, ""), S::WrongVersion},
        {"empty record", QByteArray(), S::WrongVersion},
        {"too few header fields", good.left(good.indexOf(",Well")) + ",x", S::Damaged},
        {"log cut short", good.left(good.lastIndexOf(',')), S::Damaged},
        {"curve count not whole", withField(good, 61, "2.5"), S::Damaged},
        {"curve count not a number", withField(good, 61, "NaN"), S::Damaged},
        {"curve count huge", withField(good, 61, "1e300"), S::Damaged},
        {"row count not whole", withField(good, 64, "2.5"), S::Damaged},
        {"row count negative", withField(good, 64, "-1"), S::Damaged},
        {"row count beyond the record", withField(good, 64, "4000000000"), S::Damaged},
        {"rows without curves", withField(noLog, 64, "5"), S::Damaged},
        {"assignment beyond the curves", withField(good, 71, "3"), S::Damaged},
        {"assignment not whole", withField(good, 72, "1.5"), S::Damaged},
        {"neutron matrix 2", withField(withField(good, 74, "2"), 66, "2"), S::Damaged},
        // A number beyond the range of a double: read leniently, the largest
        // double or 0 (a parameter, a depth, a count that passed its checks).
        {"parameter beyond a double", withField(good, 9, "1e400"), S::Damaged},
        {"parameter below a double", withField(good, 10, "-1e-400"), S::Damaged},
        {"kB elevation beyond a double", withField(good, 6, "1e999 ft"), S::Damaged},
        {"row count below a double", withField(noLog, 64, "1e-400"), S::Damaged},
    };
    for (const Case &c : cases) {
        const LogModelRecord::Decoded d = LogModelRecord::decode(c.record);
        EXPECT_EQ(d.status, c.status) << c.what;
        EXPECT_EQ(d.model.curves, 0) << c.what;
        EXPECT_TRUE(d.model.log.data() == nullptr || d.model.log.rows() <= 1) << c.what;
    }
    // A neutron matrix of 2 is harmless while no neutron curve is assigned,
    // and 1.7 counts as limestone.
    EXPECT_TRUE(LogModelRecord::decode(withField(good, 66, "2")).ok());
    EXPECT_TRUE(LogModelRecord::decode(withField(withField(good, 74, "2"), 66, "1.7")).ok());
    // Without curves any count at or below 0 means no log.
    EXPECT_TRUE(LogModelRecord::decode(withField(noLog, 61, "-3")).ok());
}

TEST(LogModelRecord, RefusalsGiveTheirNumbersInTheShortNumberText)
{
    // The reason is shown to the engineer: a huge or tiny count stays short.
    const QByteArray good = LogModelRecord::encode(sampleModel(2, 3));
    struct Case
    {
        const char *rowCount;
        double needed; // fields the log would take
    };
    for (const Case &c : {Case{"1e300", 161 + 3 * (1e300 + 2)}, Case{"4000000000", 161 + 3 * (4e9 + 2)},
                          Case{"1e17", 161 + 3 * (1e17 + 2)}}) {
        const LogModelRecord::Decoded d = LogModelRecord::decode(withField(good, 64, c.rowCount));
        ASSERT_EQ(d.status, LogModelRecord::Decoded::Status::Damaged) << c.rowCount;
        EXPECT_TRUE(d.detail.contains(NumberText::str(c.needed))) << d.detail.toStdString();
        EXPECT_LT(d.detail.size(), 60) << d.detail.toStdString();
    }
    // A number beyond the range of a double is named by its field, counted
    // from 1 (the tag is field 1).
    struct Beyond
    {
        int index;
        QByteArray text;
        const char *detail;
    };
    for (const Beyond &c : {Beyond{9, "1e400", "field 10 holds \"1e400\", a number beyond the range of a double"},
                            Beyond{6, "1e999 ft", "field 7 holds \"1e999 ft\", a number beyond the range of a double"},
                            Beyond{59, "-1e-400", "field 60 holds \"-1e-400\", a number beyond the range of a double"},
                            Beyond{160, "1e400", "field 161 holds \"1e400\", a number beyond the range of a double"}}) {
        const LogModelRecord::Decoded d = LogModelRecord::decode(withField(good, c.index, c.text));
        EXPECT_EQ(d.detail.toStdString(), c.detail) << c.index;
    }
    // The first of two is named.
    const LogModelRecord::Decoded two = LogModelRecord::decode(withField(withField(good, 70, "1e400"), 12, "-1e400"));
    EXPECT_EQ(two.detail.toStdString(), "field 13 holds \"-1e400\", a number beyond the range of a double");
}

TEST(LogModelState, CapturesAndInstallsTheModules)
{
    GlobalData::resetAll();
    auto &va = GlobalData_VX_LogAnalysis;
    auto &las = GlobalData_LAS;
    va.LA_WellName = QStringLiteral("W_#x_1");
    va.LA_Comments = QStringLiteral("a\nb");
    va.LA_GR0 = 12.5;
    va.LA_PermC = 3;
    va.LA_Top(2) = -20;
    va.LA_Bot(2) = 40;
    va.LA_RW(6) = 0.07;
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    las.LASData(LASSlot::CurveCount) = 1;
    las.LASData(LASSlot::RowCount) = 2;
    las.LASData(LASSlot::DepthColumn) = 0;
    las.LASData(LASSlot::NeutronColumn) = -99;
    las.LogName = VArray<QString>(1);
    las.LogUnits = VArray<QString>(1);
    las.LogName(1) = QStringLiteral("GR");
    las.LASLogData.reset(2, 1);
    las.LASLogData(1, 0) = 10;
    las.LASLogData(2, 1) = 0.1;

    const QByteArray record = LogModelState::encode();
    const VArray2D<double> log = las.LASLogData;
    GlobalData::resetAll();
    LogModelRecord::Decoded d = LogModelRecord::decode(record);
    ASSERT_TRUE(d.ok()) << d.detail.toStdString();
    LogModelState::install(std::move(d.model));
    EXPECT_EQ(va.LA_WellName, QStringLiteral("W_#x_1"));
    EXPECT_EQ(va.LA_Comments, QStringLiteral("a\nb"));
    EXPECT_EQ(va.LA_GR0, 12.5);
    EXPECT_EQ(va.LA_PermC, 3);
    EXPECT_EQ(va.LA_Top(2), -20);
    EXPECT_EQ(va.LA_Bot(2), 40);
    EXPECT_EQ(va.LA_RW(6), 0.07);
    EXPECT_EQ(GlobalData_Conv.Oilfield_Metric_Flag, 1);
    EXPECT_EQ(las.LogName(1), QStringLiteral("GR"));
    EXPECT_EQ(las.LASLogData, log);
}

TEST(LogModelRecord, LargeLogsRoundTripInParts)
{
    // Enough samples for the record to be written and read in several parts.
    LogModel model = sampleModel(3, 400000);
    model.log(400000, 3) = 0.1 + 0.7;
    const QByteArray record = LogModelRecord::encode(model);
    EXPECT_EQ(fieldCount(record), 161 + 4 * 400002);
    const LogModelRecord::Decoded d = LogModelRecord::decode(record);
    ASSERT_TRUE(d.ok()) << d.detail.toStdString();
    ASSERT_EQ(d.model.log.rows(), model.log.rows());
    EXPECT_EQ(std::memcmp(d.model.log.data(), model.log.data(), sizeof(double) * 4 * 400001), 0);
    // Extra fields after the log stay out of it.
    const LogModelRecord::Decoded extra = LogModelRecord::decode(record + ",1,2,3");
    ASSERT_TRUE(extra.ok());
    EXPECT_EQ(extra.model.log(400000, 3), 0.1 + 0.7);
}

TEST(LogModelRecord, TheRecordIsWrittenIntoOneBlockOfAboutItsSize)
{
    // Rows whose width differs along the log: the record's memory is asked
    // for about once, not grown (old and new block held together) nor far
    // larger than the record.
    constexpr std::int64_t Rows = 120000;
    struct Case
    {
        const char *what;
        double (*value)(std::int64_t r, std::int64_t c);
    };
    const Case cases[] = {
        {"even rows", [](std::int64_t r, std::int64_t c) { return std::round(std::sin(r * 7.0 + c) * 1e6) / 1e4; }},
        {"missing readings at the top",
         [](std::int64_t r, std::int64_t c) {
             return r <= 9000 && c > 0 ? -999.25 : std::sin(r * 7.0 + c) * std::pow(10.0, (r + c) % 40 - 20);
         }},
        {"zeros at the top, long numbers below",
         [](std::int64_t r, std::int64_t c) { return r <= 2000 ? 0.0 : std::sin(r * 3.0 + c) / 3.0; }},
        {"long numbers at the top, short below",
         [](std::int64_t r, std::int64_t c) { return r <= 2000 ? std::sin(r * 3.0 + c) / 3.0 : double(c); }},
        {"depths that grow wider", [](std::int64_t r, std::int64_t c) { return c == 0 ? 10 + 0.1 * r : 1.5; }},
    };
    // No samples, or counts the log does not reach: no estimate.
    const LogModel small = sampleModel(3, 5);
    EXPECT_EQ(LogModelRecord::estimatedSampleBytes(small.log, 0, 5), 0);
    EXPECT_EQ(LogModelRecord::estimatedSampleBytes(small.log, 3, 0), 0);
    EXPECT_EQ(LogModelRecord::estimatedSampleBytes(small.log, 4, 5), 0);
    EXPECT_EQ(LogModelRecord::estimatedSampleBytes(small.log, 3, 6), 0);
    EXPECT_GT(LogModelRecord::estimatedSampleBytes(small.log, 3, 5), 0);
    for (const Case &c : cases) {
        LogModel model = sampleModel(3, Rows);
        for (std::int64_t r = 1; r <= Rows; ++r)
            for (std::int64_t k = 0; k <= 3; ++k)
                model.log(r, k) = c.value(r, k);
        const QByteArray record = LogModelRecord::encode(model);
        // The estimate the save picker maps ahead by: about the samples' bytes.
        qsizetype firstSample = -1;
        for (int comma = 0; comma < 161 + 8; ++comma)
            firstSample = record.indexOf(',', firstSample + 1);
        const double samples = static_cast<double>(record.size() - firstSample); // each with its comma
        const auto estimate = static_cast<double>(LogModelRecord::estimatedSampleBytes(model.log, 3, Rows));
        EXPECT_GE(estimate, samples * 0.99) << c.what;
        EXPECT_LE(estimate, samples * 1.05) << c.what;
        EXPECT_GE(record.capacity(), record.size()) << c.what;
        // A sixteenth, and 64 KiB of room for the fields before the samples.
        EXPECT_LE(record.capacity(), record.size() + record.size() / 16 + 65536) << c.what;
        const LogModelRecord::Decoded d = LogModelRecord::decode(record);
        ASSERT_TRUE(d.ok()) << c.what;
        EXPECT_EQ(d.model.log, model.log) << c.what;
    }
}

TEST(LogModelRecord, ZeroKeepsItsSign)
{
    // -0 in the log, in the header numbers and in the parts of a large log:
    // written as "-0" and read back with its sign; +0 stays "0".
    struct Case
    {
        std::int64_t rows;
        std::int64_t row;
    };
    for (const Case &c : {Case{3, 2}, Case{400000, 1}, Case{400000, 399999}}) {
        LogModel model = sampleModel(3, c.rows);
        model.log(c.row, 2) = -0.0;
        model.log(c.row, 3) = 0.0;
        model.parameters[4] = -0.0;
        model.lasData[LASSlot::FirstDepth] = -0.0;
        const QByteArray record = LogModelRecord::encode(model);
        const QList<QByteArray> fields = record.split(',');
        const qsizetype sample = 161 + 4 + 4 + (c.row - 1) * 4;
        EXPECT_EQ(fields.at(sample + 2), "-0") << c.rows;
        EXPECT_EQ(fields.at(sample + 3), "0") << c.rows;
        EXPECT_EQ(fields.at(9 + 4), "-0");

        const LogModelRecord::Decoded d = LogModelRecord::decode(record);
        ASSERT_TRUE(d.ok()) << d.detail.toStdString();
        EXPECT_TRUE(std::signbit(d.model.log(c.row, 2))) << c.rows;
        EXPECT_FALSE(std::signbit(d.model.log(c.row, 3))) << c.rows;
        EXPECT_TRUE(sameBits(d.model.parameters[4], -0.0));
        EXPECT_TRUE(sameBits(d.model.lasData[LASSlot::FirstDepth], -0.0));
        // The second record of what was read is the first, byte for byte.
        EXPECT_EQ(LogModelRecord::encode(d.model), record);
    }
    // Fields and grids keep showing -0 as "0".
    EXPECT_EQ(NumberText::str(-0.0), QStringLiteral("0"));
}

TEST(LogModelRecord, ReadsIntoTheReplacedLogsMemory)
{
    // The replaced log, full of samples the new log must not keep.
    const auto oldLog = [](std::int64_t rows, std::int64_t curves) {
        VArray2D<double> log;
        log.reset(rows, curves);
        std::fill(log.data(), log.data() + log.rows() * log.cols(), std::numeric_limits<double>::quiet_NaN());
        return log;
    };
    const auto sameLog = [](const VArray2D<double> &a, const VArray2D<double> &b) {
        return a.rows() == b.rows() && a.cols() == b.cols()
               && std::memcmp(a.data(), b.data(), sizeof(double) * static_cast<std::size_t>(a.rows() * a.cols())) == 0;
    };
    const QByteArray small = LogModelRecord::encode(sampleModel(3, 50));
    // Read in several parts; the last sample is an empty field, which reads as 0.
    QByteArray large = LogModelRecord::encode(sampleModel(3, 400000));
    large = large.left(large.lastIndexOf(',') + 1);

    struct Case
    {
        const char *what;
        const QByteArray &record;
        std::int64_t rows; // of the replaced log
        bool taken;
    };
    const Case cases[] = {
        {"same size", small, 50, true},
        {"a little larger", small, 60, true},
        {"far larger", small, 100, false},
        {"smaller", small, 49, false},
        {"same size, in parts", large, 400000, true},
    };
    for (const Case &c : cases) {
        VArray2D<double> replaced = oldLog(c.rows, 3);
        const double *memory = replaced.data();
        const LogModelRecord::Decoded plain = LogModelRecord::decode(c.record);
        const LogModelRecord::Decoded d = LogModelRecord::decode(c.record, replaced);
        ASSERT_TRUE(d.ok()) << c.what;
        // Bit for bit what a new array holds: row 0 and the empty field 0, not the old samples.
        EXPECT_TRUE(sameLog(d.model.log, plain.model.log)) << c.what;
        EXPECT_EQ(d.model.log.data() == memory, c.taken) << c.what;
        EXPECT_EQ(replaced.rows(), c.taken ? 0 : c.rows + 1) << c.what;
    }
    EXPECT_TRUE(sameBits(LogModelRecord::decode(large).model.log(400000, 3), 0.0));

    // A refused record leaves the replaced log as it was.
    VArray2D<double> current = oldLog(50, 3);
    const VArray2D<double> copy = oldLog(50, 3);
    const VArrayStamp stamp = current.stamp();
    const LogModelRecord::Decoded refused = LogModelRecord::decode(small.left(small.lastIndexOf(',')), current);
    EXPECT_EQ(refused.status, LogModelRecord::Decoded::Status::Damaged);
    EXPECT_TRUE(current.stamp() == stamp);
    EXPECT_TRUE(sameLog(current, copy));
}

TEST(LogModelRecord, ReadsTheSameInAnyNumberOfParts)
{
    // Records with a stretch without a comma longer than a part: the parts
    // after it hold no field start. Read in 1, 2, 3 and 8 parts, into new
    // memory and into a replaced log full of stale samples, each record gives
    // the log it stands for, every sample written once.
    struct PartsScope
    {
        explicit PartsScope(int parts) { ParallelRows::setLimits(parts, 1); }
        ~PartsScope() { ParallelRows::setLimits(0, 0); }
    };
    const QByteArray zeros(4000000, '0');
    const QByteArray blanks(4000000, ' ');
    struct Case
    {
        const char *what;
        std::int64_t rows;
        // The record, from the model's own record; the log it stands for.
        QByteArray (*record)(const QByteArray &good, const QByteArray &zeros, const QByteArray &blanks);
        void (*expect)(VArray2D<double> &log);
    };
    const Case cases[] = {
        {"last sample 7. and zeros", 50,
         [](const QByteArray &good, const QByteArray &z, const QByteArray &) {
             return good.left(good.lastIndexOf(',') + 1) + "7." + z;
         },
         [](VArray2D<double> &log) { log(50, 3) = 7; }},
        {"many rows, last sample 7. and zeros", 40000,
         [](const QByteArray &good, const QByteArray &z, const QByteArray &) {
             return good.left(good.lastIndexOf(',') + 1) + "7." + z;
         },
         [](VArray2D<double> &log) { log(40000, 3) = 7; }},
        {"last sample 7 and blanks", 50,
         [](const QByteArray &good, const QByteArray &, const QByteArray &b) {
             return good.left(good.lastIndexOf(',') + 1) + "7" + b;
         },
         [](VArray2D<double> &log) { log(50, 3) = 7; }},
        {"long sample before an empty last field", 50,
         [](const QByteArray &good, const QByteArray &z, const QByteArray &) {
             QByteArray r = good.left(good.lastIndexOf(','));
             return r.left(r.lastIndexOf(',') + 1) + "5." + z + ",";
         },
         [](VArray2D<double> &log) {
             log(50, 2) = 5;
             log(50, 3) = 0;
         }},
        {"long field after the log", 50,
         [](const QByteArray &good, const QByteArray &z, const QByteArray &) { return good + ",1." + z; },
         [](VArray2D<double> &) {}},
    };
    for (const Case &c : cases) {
        const LogModel model = sampleModel(3, c.rows);
        const QByteArray record = c.record(LogModelRecord::encode(model), zeros, blanks);
        VArray2D<double> expected = model.log;
        c.expect(expected);
        for (int parts : {1, 2, 3, 8}) {
            const PartsScope scope(parts);
            const LogModelRecord::Decoded fresh = LogModelRecord::decode(record);
            ASSERT_TRUE(fresh.ok()) << c.what << ", " << parts << " parts: " << fresh.detail.toStdString();
            EXPECT_EQ(firstDifference(fresh.model.log, expected), "") << c.what << ", " << parts << " parts";
            VArray2D<double> replaced;
            replaced.reset(c.rows, 3);
            std::fill(replaced.data(), replaced.data() + replaced.rows() * replaced.cols(),
                      std::numeric_limits<double>::quiet_NaN());
            const double *memory = replaced.data();
            const LogModelRecord::Decoded reused = LogModelRecord::decode(record, replaced);
            ASSERT_TRUE(reused.ok()) << c.what << ", " << parts << " parts";
            EXPECT_EQ(reused.model.log.data(), memory) << c.what;
            EXPECT_EQ(firstDifference(reused.model.log, expected), "")
                << c.what << ", " << parts << " parts, into the replaced log";
        }
    }
}

TEST(LogModelRecord, SamplesBeyondRangeAreSaidOnceInAnyNumberOfParts)
{
    // Such samples in rows far apart, so that several parts meet them: the
    // counts add up and each curve's first is the first in the log.
    struct PartsScope
    {
        explicit PartsScope(int parts) { ParallelRows::setLimits(parts, 1); }
        ~PartsScope() { ParallelRows::setLimits(0, 0); }
    };
    constexpr std::int64_t Rows = 40000;
    const QByteArray good = LogModelRecord::encode(sampleModel(3, Rows));
    // Field of a sample: after the header, four names and four units.
    auto sample = [](std::int64_t row, std::int64_t column) {
        return static_cast<int>(LogModelRecord::HeaderFields + 4 + 4 + (row - 1) * 4 + column);
    };
    QByteArray record = good;
    for (std::int64_t row : {5, 20000, 39999})
        record = withField(record, sample(row, 2), "1e400");
    record = withField(record, sample(30000, 1), "-1e-400");
    record = withField(record, sample(Rows, 3), "1" + QByteArray(500, '0') + "e0");
    const std::string expected =
        "Some values of the stored log are numbers beyond the range of a double and were read as missing (-999.25):\n"
        "Column 1 (C1,x): 1 value(s), the first on row 30000: \"-1e-400\"\n"
        "Column 2 (C2,x): 3 value(s), the first on row 5: \"1e400\"\n"
        "Column 3 (C3,x): 1 value(s), the first on row 40000: \"1000000000000000000000000000000000000000...\"";
    for (int parts : {1, 2, 3, 8}) {
        const PartsScope scope(parts);
        const LogModelRecord::Decoded d = LogModelRecord::decode(record);
        ASSERT_TRUE(d.ok()) << parts << " parts";
        EXPECT_EQ(d.notice.toStdString(), expected) << parts << " parts";
        EXPECT_EQ(d.model.log(20000, 2), -999.25) << parts << " parts";
        EXPECT_EQ(d.model.log(Rows, 3), -999.25) << parts << " parts";
    }
}
