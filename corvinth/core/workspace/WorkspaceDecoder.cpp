/*
 * Decodes a workspace file into a WorkspaceState, refusing the whole file with one message at the
 * first thing that does not fit. Reader steps through length-prefixed records split on commas, and
 * turns their fields into numbers, whole numbers within ranges, texts, flags and colours.
 * BlockValues then walks the comma-led values of the final data block. readFile reads the records
 * in a fixed order, and earlier values (the bounds, well count, column count and group index) set
 * how many later records and fields follow and which ranges they must meet. Each refusal throws a
 * Refusal that decode catches and turns into an error with an empty state.
 */
#include "corvinth/core/workspace/WorkspaceDecoder.h"

#include "corvinth/core/workspace/WorkspaceText.h"
#include "platform/core/VisibleText.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace corvinth {

namespace {

struct Refusal
{
    QString message;
};

// Every refusal unwinds the whole read up to decode. The message is NotWorkspace, then the detail
// and a full stop.
[[noreturn]] void refuse(const QString &what)
{
    throw Refusal{WorkspaceDecoder::NotWorkspace + QStringLiteral(": ") + what + QLatin1Char('.')};
}

// A refused field as a message quotes it, every character visible. A field of
// the data block can run long: only its start is decoded.
QString shown(std::string_view field)
{
    // At most 4 * ShownChars + 4 bytes are decoded, enough for ShownChars characters of up to four
    // UTF-8 bytes each. The last argument tells quoted whether bytes were left out.
    constexpr std::size_t start = 4 * VisibleText::ShownChars + 4;
    const std::size_t n = std::min(field.size(), start);
    return VisibleText::quoted(QString::fromUtf8(field.data(), static_cast<qsizetype>(n)), VisibleText::ShownChars,
                               field.size() > n);
}

// A number outside its range is quoted as the file holds it: its double
// would show a number nobody wrote ("-9223372036854775809" as
// -9223372036854776000).
[[noreturn]] void refuseOutside(const QString &what, std::string_view field, std::int64_t low, std::int64_t high)
{
    refuse(QStringLiteral("%1 is %2, outside %3 to %4").arg(what, shown(field)).arg(low).arg(high));
}

// A field where a whole number within low..high belongs. A field that reads
// as a number outside the range, also beyond the 64-bit one, is Outside and
// refused naming the range, in one wording however far outside it lies; one
// that reads as no number is refused as none. Both quote the field.
enum class Whole { Ok, Outside, NotNumber };
Whole readInteger(std::string_view field, std::int64_t low, std::int64_t high, std::int64_t &value)
{
    // With range 0..100, "12" is Ok and "250" is Outside. "-9223372036854775809" fails
    // parseInteger but parses as a double, so it is Outside too. "abc", or a field reading as NaN,
    // is NotNumber.
    if (WorkspaceText::parseInteger(field, value) && value >= low && value <= high)
        return Whole::Ok;
    double number = 0;
    if (!WorkspaceText::parseDouble(field, number) || std::isnan(number))
        return Whole::NotNumber;
    return Whole::Outside;
}

constexpr std::int64_t Int64Low = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t Int64High = std::numeric_limits<std::int64_t>::max();

// Reads records one after another; each record's fields are views into the
// file's bytes, valid until the next record is read.
class Reader
{
public:
    // A record holds at most 255 bytes, so it splits into at most 256 fields (255 commas), which
    // this reserve covers.
    explicit Reader(std::string_view bytes) : m_bytes(bytes) { m_fields.reserve(256); }

    bool atEnd() const { return m_pos >= m_bytes.size(); }
    std::size_t left() const { return m_bytes.size() - m_pos; }

    // False when the file ends before or inside the record.
    bool tryRecord(const QString &name)
    {
        m_name = name;
        if (m_pos >= m_bytes.size())
            return false;
        // A record is one length byte followed by that many bytes. A length of 5 followed by
        // "ab,cd" gives the fields "ab" and "cd" and moves m_pos on by 6. m_pos is below the size
        // here, so the subtraction cannot wrap.
        const std::size_t length = static_cast<unsigned char>(m_bytes[m_pos]);
        // On a short record m_pos is left where it was and the caller decides what to do.
        if (m_bytes.size() - m_pos - 1 < length)
            return false;
        split(m_bytes.substr(m_pos + 1, length));
        m_pos += 1 + length;
        return true;
    }

    void record(const QString &name)
    {
        // The two refusals tell a file that ends between records apart from one that ends inside a
        // record.
        if (m_pos >= m_bytes.size())
            refuse(QStringLiteral("the file ends before %1").arg(name));
        if (!tryRecord(name))
            refuse(QStringLiteral("%1 is cut short by the end of the file").arg(name));
    }

    std::size_t fieldCount() const { return m_fields.size(); }

    std::string_view field(std::size_t i) const
    {
        // A missing field is refused rather than read as empty; need(n) relies on this to check
        // the record's length up front.
        if (i >= m_fields.size())
            refuse(QStringLiteral("%1 has %2 fields where %3 are needed").arg(m_name).arg(m_fields.size()).arg(i + 1));
        return m_fields[i];
    }
    // A field without the missing-field refusal: an empty view when absent.
    std::string_view rawField(std::size_t i) const { return i < m_fields.size() ? m_fields[i] : std::string_view(); }
    QString text(std::size_t i) const { return WorkspaceText::parseText(field(i)); }
    double number(std::size_t i) const
    {
        double v = 0;
        if (!WorkspaceText::parseDouble(field(i), v))
            notNumber(i);
        return v;
    }
    std::int64_t integer(std::size_t i) const { return integerIn(i, Int64Low, Int64High, nullptr); }
    // Field i as a whole number within low..high; `what` names it in a refusal.
    std::int64_t integerIn(std::size_t i, std::int64_t low, std::int64_t high, const QString &what) const
    {
        return integerIn(i, low, high, &what);
    }
    bool flag(std::size_t i) const { return WorkspaceText::parseFlag(field(i)); }
    PlotColor color(std::size_t i) const
    {
        PlotColor c = 0;
        if (!WorkspaceText::parseColor(field(i), c))
            refuse(QStringLiteral("field %1 of %2 is not a colour (%3)").arg(i + 1).arg(m_name, shown(field(i))));
        return c;
    }
    // Ensures the record has at least n fields before they are taken.
    void need(std::size_t n) const { (void)field(n - 1); }

    // readFile bounds length by left() before calling this, so the view and m_pos stay within the
    // file.
    std::string_view take(std::size_t length)
    {
        const std::string_view out = m_bytes.substr(m_pos, length);
        m_pos += length;
        return out;
    }

    const QString &name() const { return m_name; }

private:
    std::int64_t integerIn(std::size_t i, std::int64_t low, std::int64_t high, const QString *what) const
    {
        std::int64_t v = 0;
        switch (readInteger(field(i), low, high, v)) {
        case Whole::Ok: return v;
        // notNumber never returns, so only Outside reaches refuseOutside. A null what names the
        // field by its position and record.
        case Whole::NotNumber: notNumber(i);
        case Whole::Outside: break;
        }
        refuseOutside(what ? *what : QStringLiteral("field %1 of %2").arg(i + 1).arg(m_name), field(i), low, high);
    }

    [[noreturn]] void notNumber(std::size_t i) const
    {
        refuse(QStringLiteral("field %1 of %2 is not a number (%3)").arg(i + 1).arg(m_name, shown(m_fields[i])));
    }

    void split(std::string_view text)
    {
        m_fields.clear();
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string_view::npos) {
                m_fields.push_back(text.substr(start));
                return;
            }
            m_fields.push_back(text.substr(start, comma - start));
            start = comma + 1;
        }
    }

    std::string_view m_bytes;
    std::size_t m_pos = 0;
    std::vector<std::string_view> m_fields;
    QString m_name;
};

// Walks the data block's values: each preceded by one ",".
class BlockValues
{
public:
    explicit BlockValues(std::string_view block) : m_p(block.data()), m_end(block.data() + block.size()) {}

    bool atEnd() const { return m_p >= m_end; }
    std::size_t bytesLeft() const { return static_cast<std::size_t>(m_end - m_p); }

    std::string_view next(const char *section)
    {
        if (m_p >= m_end)
            refuse(QStringLiteral("the data block ends inside the %1").arg(QLatin1String(section)));
        // Each value must begin with a comma. The byte offset in the message counts from the
        // origin set by setOrigin.
        if (*m_p != ',')
            refuse(QStringLiteral("the data block is not a list of values at byte %1 (the %2)")
                       .arg(m_offset()).arg(QLatin1String(section)));
        const char *start = ++m_p;
        // A value runs to the next comma or to the block's end, so ",1.5,2" yields "1.5" and then
        // "2".
        const void *comma = std::memchr(start, ',', static_cast<std::size_t>(m_end - start));
        m_p = comma ? static_cast<const char *>(comma) : m_end;
        return std::string_view(start, static_cast<std::size_t>(m_p - start));
    }

    double number(const char *section)
    {
        const std::string_view f = next(section);
        double v = 0;
        if (!WorkspaceText::parseDouble(f, v))
            bad(f, section);
        return v;
    }
    std::int64_t integer(const char *section)
    {
        const std::string_view f = next(section);
        std::int64_t v = 0;
        // Same as Reader::integerIn, but over the whole 64-bit range, with the data block's
        // section named in refusals.
        switch (readInteger(f, Int64Low, Int64High, v)) {
        case Whole::Ok: return v;
        case Whole::NotNumber: bad(f, section);
        case Whole::Outside: break;
        }
        refuseOutside(QStringLiteral("a value of the %1 in the data block").arg(QLatin1String(section)), f, Int64Low,
                      Int64High);
    }

    // readFile sets this to the block's first byte, so offsets in refusals count from the start of
    // the block.
    void setOrigin(const char *origin) { m_origin = origin; }

private:
    std::int64_t m_offset() const { return static_cast<std::int64_t>(m_p - m_origin); }
    [[noreturn]] void bad(std::string_view f, const char *section) const
    {
        refuse(QStringLiteral("a value of the %1 in the data block is not a number (%2)")
                   .arg(QLatin1String(section), shown(f)));
    }

    const char *m_p;
    const char *m_end;
    const char *m_origin = nullptr;
};

void readFile(std::string_view bytes, WorkspaceState &s)
{
    Reader r(bytes);
    using WS = WorkspaceState;

    // The lead record: a number, at least 0.
    {
        double lead = 0;
        // A missing first record, a non-number and NaN (which fails lead >= 0) all give
        // NotVarnexFile, a different message with no detail.
        if (!r.tryRecord(QStringLiteral("the first record")) || !WorkspaceText::parseDouble(r.rawField(0), lead)
            || !(lead >= 0))
            throw Refusal{WorkspaceDecoder::NotVarnexFile};
    }

    // The header: the marker, then the upper bounds of the histories.
    if (!r.tryRecord(QStringLiteral("the header record"))
        || WorkspaceText::parseText(r.rawField(0)).compare(QStringLiteral("VXInterference"), Qt::CaseInsensitive) != 0)
        throw Refusal{WorkspaceDecoder::NotWorkspace};
    // ColumnBound must be at least MinColumnBound + 1, so ColumnBound - 1, the top of the column
    // count's range below, is never under MinColumnBound.
    s.WellBound = r.integerIn(1, 0, WS::MaxWells, QStringLiteral("the well bound of the header"));
    s.ColumnBound = r.integerIn(2, WS::MinColumnBound + 1, WS::MaxDataColumn,
                                QStringLiteral("the column bound of the header"));
    s.SampleBound = r.integerIn(3, 0, WS::MaxSampleBound, QStringLiteral("the sample bound of the header"));

    for (int p = 0; p < WS::PlotCount; ++p) {
        r.record(QStringLiteral("the settings record of plot %1").arg(p + 1));
        // Each plot's settings take 11 fields; a record with more must hold the two factor texts
        // as well.
        r.need(11);
        auto &plot = s.Plots[static_cast<std::size_t>(p)];
        plot.MaxX = r.number(0);
        plot.MaxY = r.number(1);
        plot.MinX = r.number(2);
        plot.MinY = r.number(3);
        plot.XScale = r.integer(4);
        plot.YScale = r.integer(5);
        plot.Title = r.text(6);
        plot.XLabel = r.text(7);
        plot.YLabel = r.text(8);
        plot.ScalFactor = r.number(9);
        plot.ShifFactor = r.number(10);
        // Then, in files that need them, the factor fields' texts.
        if (r.fieldCount() > 11) {
            r.need(13);
            plot.ScalText = r.text(11);
            plot.ShifText = r.text(12);
        }
    }

    r.record(QStringLiteral("the analysis record"));
    r.need(6);
    s.DelayText = r.text(0);
    s.PoroText = r.text(1);
    s.VisText = r.text(2);
    s.CtText = r.text(3);
    s.DistText = r.text(4);
    s.SF = r.number(5);

    r.record(QStringLiteral("the well-count record"));
    r.need(2);
    // The count is read as a number and its text is kept too. Flooring lets a fraction pass: with
    // WellBound 2, 2.5 passes and 3 is refused. NaN and negatives fail the first test.
    const double count = r.number(0);
    s.WellCountText = r.text(0);
    if (!(count >= 0) || std::floor(count) > double(s.WellBound))
        refuseOutside(QStringLiteral("the well count"), r.field(0), 0, s.WellBound);
    s.WellData0 = r.integerIn(1, 0, s.SampleBound, QStringLiteral("the last sample index of well 0"));
    const std::int64_t n = s.wellCount();
    s.Wells.resize(static_cast<std::size_t>(n));
    // Wells are numbered from 1 in the records and stored at k - 1, each with a last sample within
    // 0..SampleBound.
    for (std::int64_t k = 1; k <= n; ++k) {
        r.record(QStringLiteral("the well record of well %1").arg(k));
        r.need(2);
        auto &well = s.Wells[static_cast<std::size_t>(k - 1)];
        well.Name = r.text(0);
        well.LastSample = r.integerIn(1, 0, s.SampleBound, QStringLiteral("the last sample index of well %1").arg(k));
    }

    r.record(QStringLiteral("the column-count record"));
    // u is the highest column index, so the names and units hold u + 1 entries.
    const std::int64_t u = r.integerIn(0, WS::MinColumnBound, std::min(WS::MaxColumnBound, s.ColumnBound - 1),
                                       QStringLiteral("the column count"));
    s.ColumnNames.resize(static_cast<std::size_t>(u + 1));
    s.ColumnUnits.resize(static_cast<std::size_t>(u + 1));
    r.record(QStringLiteral("the first column-names record"));
    r.need(21);
    // The first names record holds columns 0 to 20 and the second holds the rest from 21. With u =
    // 25 the second needs 5 fields.
    for (std::size_t k = 0; k <= 20; ++k)
        s.ColumnNames[k] = r.text(k);
    r.record(QStringLiteral("the second column-names record"));
    if (u >= 21)
        r.need(static_cast<std::size_t>(u - 20));
    for (std::int64_t k = 21; k <= u; ++k)
        s.ColumnNames[static_cast<std::size_t>(k)] = r.text(static_cast<std::size_t>(k - 21));
    r.record(QStringLiteral("the column-units record"));
    r.need(static_cast<std::size_t>(u + 1));
    for (std::int64_t k = 0; k <= u; ++k)
        s.ColumnUnits[static_cast<std::size_t>(k)] = r.text(static_cast<std::size_t>(k));

    for (int p = 0; p < WS::PlotCount; ++p) {
        r.record(QStringLiteral("the base-data selection record of plot %1").arg(p + 1));
        r.need(WS::SelectionRows);
        for (int j = 0; j < WS::SelectionRows; ++j)
            s.selectedX(p, j) = r.integer(static_cast<std::size_t>(j));
    }
    for (int p = 0; p < WS::PlotCount; ++p) {
        r.record(QStringLiteral("the interference-data selection record of plot %1").arg(p + 1));
        r.need(WS::SelectionRows);
        for (int j = 0; j < WS::SelectionRows; ++j)
            s.selectedY(p, j) = r.integer(static_cast<std::size_t>(j));
    }
    for (int i = 0; i < WS::PlotCount; ++i)
        for (int piece = 0; piece < 10; ++piece) {
            r.record(QStringLiteral("well-selection record %1 of row %2").arg(piece + 1).arg(i + 1));
            // Ten records per row, of 100 fields with 101 in the last, fill well indices 0 to
            // 1000.
            const int fields = piece == 9 ? 101 : 100;
            r.need(static_cast<std::size_t>(fields));
            for (int f = 0; f < fields; ++f)
                s.selectedWell(i, piece * 100 + f) = r.integer(static_cast<std::size_t>(f));
        }

    r.record(QStringLiteral("the plot-group record"));
    // GroupIndex is 0 or 1; it later bounds the current group and sets the number of graphs.
    s.GroupIndex = r.integerIn(0, 0, 1, QStringLiteral("the plot-group index"));
    // The plots' states follow in files that hold them, one field per plot.
    if (r.fieldCount() > 1) {
        r.need(1 + WS::StatePlots);
        for (int p = 0; p < WS::StatePlots; ++p) {
            const std::int64_t code = r.integerIn(static_cast<std::size_t>(1 + p), 0, WS::PlotState::MaxCode,
                                                  QStringLiteral("the state of plot %1").arg(p + 1));
            s.PlotStates.push_back(WS::PlotState::fromCode(code));
        }
        // The current group is optional and must lie within 0..GroupIndex.
        if (r.fieldCount() > 1 + WS::StatePlots)
            s.CurrentGroup = r.integerIn(1 + WS::StatePlots, 0, s.GroupIndex, QStringLiteral("the current plot group"));
        // Then, in files that need them, the delay and distance in force and
        // the delays the plots were drawn with; after those, in files that
        // need them too, the factors drawn and the inputs in force, each
        // field empty where it is not needed.
        std::size_t f = 2 + WS::StatePlots;
        if (r.fieldCount() > f) {
            // The first part is checked whole before any of it is read; the later part is read
            // only when fields remain after it.
            r.need(f + WS::InForce::FirstFields);
            WS::InForce v;
            v.Delay = r.number(f++);
            v.Distance = r.number(f++);
            for (double &drawn : v.DrawnDelays)
                drawn = r.number(f++);
            if (r.fieldCount() > f) {
                r.need(f + WS::InForce::LaterFields);
                // An empty field leaves the optional unset. Every field, empty or not, moves f on
                // by one.
                auto later = [&](std::optional<double> &value) {
                    if (!r.field(f).empty())
                        value = r.number(f);
                    ++f;
                };
                for (auto &drawn : v.DrawnScales)
                    later(drawn);
                for (auto &drawn : v.DrawnShifts)
                    later(drawn);
                later(v.Porosity);
                later(v.Viscosity);
                later(v.Compressibility);
            }
            s.ValuesInForce = v;
        }
    }

    // Two graphs per group: GroupIndex 0 gives 2 graphs and 1 gives 4.
    s.Graphs.resize(static_cast<std::size_t>(2 * s.GroupIndex + 2));
    for (std::size_t g = 0; g < s.Graphs.size(); ++g) {
        auto &gr = s.Graphs[g];
        const auto gn = static_cast<qulonglong>(g + 1);
        r.record(QStringLiteral("the settings record of graph %1").arg(gn));
        r.need(15);
        gr.Title = r.text(0);
        gr.XLabel = r.text(1);
        gr.YLabel = r.text(2);
        gr.MaxX = r.number(3);
        gr.MinX = r.number(4);
        gr.MaxY = r.number(5);
        gr.MinY = r.number(6);
        gr.XScaleType = r.integer(7);
        gr.YScaleType = r.integer(8);
        gr.LegendLocation = r.integer(9);
        gr.AxisLabelSize = r.integer(10);
        gr.TickLabelSize = r.integer(11);
        gr.TitleSize = r.integer(12);
        gr.LegendTextSize = r.integer(13);
        gr.TextFont = r.text(14);

        r.record(QStringLiteral("the switch record of graph %1").arg(gn));
        r.need(5);
        gr.ShowLegend = r.flag(0);
        gr.Box = r.flag(1);
        gr.BoxFrame = r.flag(2);
        gr.Grid = r.flag(3);
        gr.MinorGrid = r.flag(4);

        r.record(QStringLiteral("the colour record of graph %1").arg(gn));
        r.need(7);
        gr.BoxColor = r.color(0);
        gr.BoxFrameColor = r.color(1);
        gr.GridColor = r.color(2);
        gr.MinorGridColor = r.color(3);
        gr.TextColor = r.color(4);
        gr.FigureFrameColor = r.color(5);
        gr.FigureBackGroundColor = r.color(6);

        r.record(QStringLiteral("the series-count record of graph %1").arg(gn));
        // The series count is bounded by MaxTraces before Traces is sized from it.
        const std::int64_t traces =
            r.integerIn(0, 0, WS::MaxTraces, QStringLiteral("the series count of graph %1").arg(gn));
        gr.Traces.resize(static_cast<std::size_t>(traces));
        for (std::size_t t = 0; t < gr.Traces.size(); ++t) {
            r.record(QStringLiteral("the style record of series %1 of graph %2").arg(t + 1).arg(gn));
            r.need(7);
            auto &tr = gr.Traces[t];
            tr.LineColor = r.color(0);
            tr.LineStyle = r.integer(1);
            tr.LineWidth = r.integer(2);
            tr.MarkerStyle = r.integer(3);
            tr.MarkerSize = r.integer(4);
            tr.MarkerSolid = r.flag(5);
            tr.Stem = r.flag(6);
        }
    }

    r.record(QStringLiteral("the sample-bound record"));
    s.LastSample = r.integerIn(0, 0, s.SampleBound, QStringLiteral("the sample bound of the data block"));

    r.record(QStringLiteral("the block-length record"));
    // The block length is bounded by the bytes left, so take stays within the file. Nothing after
    // the block is read.
    const std::int64_t length = r.integerIn(0, 0, static_cast<std::int64_t>(r.left()),
                                            QStringLiteral("the block length (the bytes left in the file)"));
    const std::string_view block = r.take(static_cast<std::size_t>(length));

    // Every value takes at least two bytes (a comma and a digit): the counts
    // are checked against the block's size before anything is sized from them.
    BlockValues values(block);
    values.setOrigin(block.data());
    const std::size_t historyCount = s.historyCount();
    // A block of 100 bytes holds at most 50 two-byte values, so 60 histories are refused before 60
    // doubles are allocated.
    if (historyCount > block.size() / 2)
        refuse(QStringLiteral("the data block holds too few values for %1 well histories of %2 columns and %3 samples")
                   .arg(s.WellBound + 1).arg(s.ColumnBound + 1).arg(s.LastSample + 1));
    s.Histories.resize(historyCount);
    for (double &v : s.Histories)
        v = values.number("well histories");

    // The dates and the pair values may be absent as a whole (they keep their
    // reset values then), but a section that starts must be complete.
    const auto pairs = static_cast<std::size_t>(n * n);
    // A block that ends right after the histories leaves Dates at their reset values and sets n *
    // n zero distances and delays.
    if (values.atEnd()) {
        s.Distances.assign(pairs, 0);
        s.Delays.assign(pairs, 0);
        return;
    }
    // Each date slot takes three values of at least two bytes each.
    if (values.bytesLeft() < 2 * 3 * WS::DateSlots)
        refuse(QStringLiteral("the data block ends inside the start dates"));
    for (auto &d : s.Dates) {
        d.Month = values.integer("start dates");
        d.Day = values.integer("start dates");
        d.Year = values.integer("start dates");
    }
    // With no wells, or nothing after the dates, the distances and delays are zeros.
    if (values.atEnd() || pairs == 0) {
        s.Distances.assign(pairs, 0);
        s.Delays.assign(pairs, 0);
        return;
    }
    // All distances come first, then all delays, each value at least two bytes, so 4 * pairs bytes
    // are the least that can hold them.
    if (values.bytesLeft() < 2 * 2 * pairs)
        refuse(QStringLiteral("the data block ends inside the distances and delays"));
    s.Distances.resize(pairs);
    s.Delays.resize(pairs);
    for (auto &v : s.Distances)
        v = values.integer("distances");
    for (auto &v : s.Delays)
        v = values.integer("delays");
}

} // namespace

WorkspaceDecoder::Result WorkspaceDecoder::decode(std::string_view bytes)
{
    Result result;
    try {
        readFile(bytes, result.state);
    } catch (const Refusal &refusal) {
        result.error = refusal.message;
        // Only a Refusal is caught. The state is reset, so a refused file never hands back a
        // partly filled state.
        result.state = WorkspaceState();
    }
    return result;
}

} // namespace corvinth
