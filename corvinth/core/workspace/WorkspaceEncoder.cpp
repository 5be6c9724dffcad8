/*
 * Turns a workspace state into the bytes of a workspace file: a run of records, each a length byte
 * followed by comma-joined fields, then a block-length record and a large comma-separated data
 * block. encode first checks the state with require, which throws VFailure on a mismatch. It then
 * builds each record with Record, whose writeTo refuses any record over 255 bytes and returns a
 * message naming the text to shorten. Graph settings are built before the plot records so that a
 * shown plot can be judged over both its records at once. Once every record is framed,
 * writeDataBlock writes the values straight into a buffer sized by blockCapacity, and the records
 * are copied in front of them.
 */
#include "corvinth/core/workspace/WorkspaceEncoder.h"

#include "corvinth/core/globals/PlotSlots.h"
#include "corvinth/core/workspace/WorkspaceText.h"
#include "platform/core/VFailure.h"

#include <QStringList>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvinth {

namespace {

// A record longer than this cannot be framed and is refused with a message rather than truncated.
constexpr std::size_t MaxRecord = 255; // what one length byte can state

// One record being built: its fields joined by ",", and the texts it holds, so
// that a record too long for its length byte can name what to shorten.
class Record
{
public:
    // m_what names the record in the message used when no single text is to blame for its length.
    explicit Record(QString what) : m_what(std::move(what)) {}

    Record &text(const QString &value, const QString &name)
    {
        sep();
        // sep runs before the size is taken, so the comma is not counted against the text; the
        // count is the growth of m_text, so whatever appendText adds around the value counts too.
        const std::size_t before = m_text.size();
        WorkspaceText::appendText(m_text, value);
        m_texts.emplace_back(name, m_text.size() - before);
        return *this;
    }
    Record &number(double value)
    {
        sep();
        WorkspaceText::appendDouble(m_text, value);
        return *this;
    }
    // An empty field where there is no number.
    Record &number(const std::optional<double> &value)
    {
        sep();
        if (value)
            WorkspaceText::appendDouble(m_text, *value);
        return *this;
    }
    Record &integer(std::int64_t value)
    {
        sep();
        WorkspaceText::appendInteger(m_text, value);
        return *this;
    }
    Record &flag(bool value)
    {
        sep();
        WorkspaceText::appendFlag(m_text, value);
        return *this;
    }
    Record &color(PlotColor value)
    {
        sep();
        WorkspaceText::appendColor(m_text, value);
        return *this;
    }

    std::size_t size() const { return m_text.size(); }
    // Exactly 255 bytes still fits, because the length byte can state it.
    bool fits() const { return m_text.size() <= MaxRecord; }
    const std::vector<std::pair<QString, std::size_t>> &texts() const { return m_texts; }

    // Appends the framed record to out; an error message when it is too long.
    QString writeTo(std::string &out) const
    {
        // The text with the most bytes is blamed; on a tie the first one added wins, since the
        // comparison is strict. A record with no texts, or whose texts are all empty, gets the
        // generic message naming m_what instead.
        if (!fits()) {
            const std::pair<QString, std::size_t> *longest = nullptr;
            for (const auto &t : m_texts)
                if (!longest || t.second > longest->second)
                    longest = &t;
            if (longest && longest->second > 0)
                return QStringLiteral("The workspace was not saved: %1 is too long for the workspace file "
                                      "(one record holds at most 255 bytes). Please shorten it and save again.")
                    .arg(longest->first);
            return QStringLiteral("The workspace was not saved: %1 do not fit in one workspace record "
                                  "(at most 255 bytes).")
                .arg(m_what);
        }
        // fits() has bounded the size to 0..255, so it goes into one byte unchanged. A record with
        // no fields is written as a single zero byte.
        out += static_cast<char>(static_cast<unsigned char>(m_text.size()));
        out += m_text;
        // An empty string means the record was written, matching the convention of Result::error.
        return {};
    }

private:
    void sep()
    {
        // Puts a comma before every field but the first, so a record of k fields holds k-1 commas.
        if (m_fields++ > 0)
            m_text += ',';
    }

    QString m_what;
    std::string m_text;
    int m_fields = 0;
    // Pairs of a text's display name and the bytes it took, in the order the texts were added.
    std::vector<std::pair<QString, std::size_t>> m_texts;
};

// A plot's texts travel in two records, the plot's and its graph's: one
// message names every text of the one that overflows more, with the bytes
// each takes, and says how much to cut so that both fit.
QString plotTooLong(int plot, const Record &plotRecord, const Record *graphRecord)
{
    // Only the longer record is described; when the sizes are equal, the plot record is chosen.
    // Because the larger of the two is taken, and at least one of them overflows, r always exceeds
    // MaxRecord, so the final subtraction is positive.
    const Record &r = graphRecord && graphRecord->size() > plotRecord.size() ? *graphRecord : plotRecord;
    QStringList parts;
    std::size_t textBytes = 0;
    for (const auto &[name, bytes] : r.texts()) {
        parts << QStringLiteral("%1 (%2 bytes)").arg(name).arg(bytes);
        textBytes += bytes;
    }
    // Joins the names as "A, B and C"; a single name stands alone.
    const QString texts = parts.size() > 1 ? parts.mid(0, parts.size() - 1).join(QStringLiteral(", "))
                                                 + QStringLiteral(" and ") + parts.last()
                                           : parts.join(QString());
    // Worked example: a 300-byte record whose texts take 200 bytes reports 100 bytes of other
    // fields, a total of 300 and a cut of 45 bytes.
    return QStringLiteral("The workspace was not saved: %1 keeps its %2 with its other fields (%3 bytes) in one "
                          "record of the workspace file, which holds at most %4 bytes; together they take %5. "
                          "Please shorten these texts by %6 bytes in all and save again.")
        .arg(QString::fromLatin1(PlotSlots::caption(plot)), texts)
        .arg(r.size() - textBytes)
        .arg(MaxRecord)
        .arg(r.size())
        .arg(r.size() - MaxRecord);
}

// Inconsistencies in the state are thrown as VFailure, unlike records that are too long, which
// come back in Result::error.
void require(bool condition, const char *what)
{
    if (!condition)
        throw VFailure(VFailure::Kind::Other, std::string("workspace state inconsistent: ") + what);
}

} // namespace

// Room for "," and the longest number text per value.
std::size_t WorkspaceEncoder::blockCapacity(const WorkspaceState &state)
{
    // With MaxNumberText of m, 1000 history values reserve 1000*(1+m) bytes. The dates reserve
    // three numbers for each of the DateSlots.
    return state.Histories.size() * (1 + WorkspaceText::MaxNumberText)
           + (3 * WorkspaceState::DateSlots + state.Distances.size() + state.Delays.size()) * (1 + WorkspaceText::MaxNumberText);
}

char *WorkspaceEncoder::writeDataBlock(const WorkspaceState &state, char *p, const WellProgress &onWell)
{
    // The distance and delay tables hold one value for each ordered pair of wells, so there are
    // n*n of each.
    const std::int64_t n = state.wellCount();
    require(state.Histories.size() == state.historyCount(), "history size");
    require(state.Distances.size() == static_cast<std::size_t>(n * n)
                && state.Delays.size() == static_cast<std::size_t>(n * n),
            "pair values");
    // Histories are laid out well after well, with each well holding
    // (ColumnBound+1)*(LastSample+1) values. For example, ColumnBound 3 and LastSample 99 give 400
    // values per well.
    const std::size_t perWell = static_cast<std::size_t>((state.ColumnBound + 1) * (state.LastSample + 1));
    for (std::int64_t i = 0; i <= state.WellBound; ++i) {
        // Called with the well index before that well's values are written, so a caller can report
        // progress.
        if (onWell)
            onWell(i);
        const double *v = state.Histories.data() + static_cast<std::size_t>(i) * perWell;
        for (const double *end = v + perWell; v != end; ++v) {
            *p++ = ',';
            p = WorkspaceText::writeDouble(p, *v);
        }
    }
    for (const auto &d : state.Dates) {
        *p++ = ',';
        p = WorkspaceText::writeInteger(p, d.Month);
        *p++ = ',';
        p = WorkspaceText::writeInteger(p, d.Day);
        *p++ = ',';
        p = WorkspaceText::writeInteger(p, d.Year);
    }
    for (std::int64_t v : state.Distances) {
        *p++ = ',';
        p = WorkspaceText::writeInteger(p, v);
    }
    for (std::int64_t v : state.Delays) {
        *p++ = ',';
        p = WorkspaceText::writeInteger(p, v);
    }
    // Returns the position just past the last character; the caller measures the block's length
    // from it.
    return p;
}

WorkspaceEncoder::Result WorkspaceEncoder::encode(const WorkspaceState &state, const WellProgress &onWell)
{
    // There are two graphs per plot group: a GroupIndex of 0 needs 2 graphs, and a GroupIndex of 1
    // needs 4.
    require(state.Graphs.size() == static_cast<std::size_t>(2 * state.GroupIndex + 2) && state.GroupIndex >= 0,
            "graph count");
    require(state.PlotStates.empty() || state.PlotStates.size() == WorkspaceState::StatePlots, "plot states");
    // CurrentGroup must lie within 0..GroupIndex, and can only be nonzero when plot states are
    // present.
    require(state.CurrentGroup >= 0 && state.CurrentGroup <= state.GroupIndex
                && (state.CurrentGroup == 0 || !state.PlotStates.empty()),
            "current plot group");
    require(!state.ValuesInForce || !state.PlotStates.empty(), "values in force");
    require(static_cast<std::int64_t>(state.Wells.size()) == state.wellCount()
                && state.wellCount() <= WorkspaceState::MaxWells,
            "well count");

    Result result;
    std::string out;
    // This is room for the records only; the data block goes into a separate buffer below.
    out.reserve(64 * 1024);
    // Only the first error is kept. After it, writeTo is no longer called, so later records are
    // built but not appended.
    auto put = [&](const Record &r) {
        if (result.error.isEmpty())
            result.error = r.writeTo(out);
    };

    put(Record(QStringLiteral("the file marker")).integer(0));
    put(Record(QStringLiteral("the header"))
            .text(QStringLiteral("VXInterference"), QStringLiteral("the header"))
            .integer(state.WellBound)
            .integer(state.ColumnBound)
            .integer(state.SampleBound));

    // The graph settings are built before the plot records: a plot's texts
    // are refused for both its records at once.
    std::vector<Record> graphSettings;
    for (std::size_t g = 0; g < state.Graphs.size(); ++g) {
        const auto &gr = state.Graphs[g];
        const int n = static_cast<int>(g) + 1;
        // Graphs the settings window shows are named plainly, as in "title"; the others are named
        // as in "the title of graph 5".
        const bool shown = g < static_cast<std::size_t>(PlotSlots::UsedCount);
        auto name = [&](const char *what) {
            return shown ? QString::fromLatin1(what)
                         : QStringLiteral("the %1 of graph %2").arg(QLatin1String(what)).arg(n);
        };
        Record r(QStringLiteral("the settings of graph %1").arg(n));
        r.text(gr.Title, name("title"))
            .text(gr.XLabel, name("x-axis label"))
            .text(gr.YLabel, name("y-axis label"))
            .number(gr.MaxX)
            .number(gr.MinX)
            .number(gr.MaxY)
            .number(gr.MinY)
            .integer(gr.XScaleType)
            .integer(gr.YScaleType)
            .integer(gr.LegendLocation)
            .integer(gr.AxisLabelSize)
            .integer(gr.TickLabelSize)
            .integer(gr.TitleSize)
            .integer(gr.LegendTextSize)
            .text(gr.TextFont, name("font name"));
        graphSettings.push_back(std::move(r));
    }
    std::vector<Record> plotSettings;
    for (int p = 0; p < WorkspaceState::PlotCount; ++p) {
        const auto &plot = state.Plots[static_cast<std::size_t>(p)];
        const bool shown = p < PlotSlots::UsedCount;
        auto name = [&](const char *what) {
            return shown ? QString::fromLatin1(what)
                         : QStringLiteral("the %1 of plot %2").arg(QLatin1String(what)).arg(p + 1);
        };
        Record r(QStringLiteral("the settings of plot %1").arg(p));
        r.number(plot.MaxX)
            .number(plot.MaxY)
            .number(plot.MinX)
            .number(plot.MinY)
            .integer(plot.XScale)
            .integer(plot.YScale)
            .text(plot.Title, name("title"))
            .text(plot.XLabel, name("x-axis label"))
            .text(plot.YLabel, name("y-axis label"))
            .number(plot.ScalFactor)
            .number(plot.ShifFactor);
        // The two text fields are appended only when either text is present; otherwise the record
        // ends at the shift factor.
        if (!plot.ScalText.isEmpty() || !plot.ShifText.isEmpty())
            r.text(plot.ScalText, name("scaling factor")).text(plot.ShifText, name("shift"));
        plotSettings.push_back(std::move(r));
    }
    // A plot the settings window shows, named as its group box names it.
    auto plotError = [&](int plot) -> QString {
        const auto k = static_cast<std::size_t>(plot);
        // Plot k shares its texts with graph k, when such a graph exists.
        const Record *graph = k < graphSettings.size() ? &graphSettings[k] : nullptr;
        if (plotSettings[k].fits() && (!graph || graph->fits()))
            return {};
        return plotTooLong(plot, plotSettings[k], graph);
    };
    for (int p = 0; p < WorkspaceState::PlotCount; ++p) {
        // For shown plots, the combined check runs first, so its message replaces the one put
        // would give for the plot record. It also reports a graph overflow here, before that
        // graph's record is written.
        if (result.error.isEmpty() && p < PlotSlots::UsedCount)
            result.error = plotError(p);
        put(plotSettings[static_cast<std::size_t>(p)]);
    }

    put(Record(QStringLiteral("the analysis fields"))
            .text(state.DelayText, QStringLiteral("the time-to-interference field"))
            .text(state.PoroText, QStringLiteral("the porosity field"))
            .text(state.VisText, QStringLiteral("the viscosity field"))
            .text(state.CtText, QStringLiteral("the compressibility field"))
            .text(state.DistText, QStringLiteral("the distance field"))
            .number(state.SF));

    put(Record(QStringLiteral("the well count"))
            .text(state.WellCountText, QStringLiteral("the well count"))
            .integer(state.WellData0));
    for (std::size_t k = 0; k < state.Wells.size(); ++k)
        put(Record(QStringLiteral("well %1").arg(k + 1))
                .text(state.Wells[k].Name, QStringLiteral("the name of well %1").arg(k + 1))
                .integer(state.Wells[k].LastSample));

    // u is the last column index. With no column names, u is -1, the loops below do not run, and
    // all three records are empty.
    const auto u = static_cast<std::int64_t>(state.ColumnNames.size()) - 1;
    put(Record(QStringLiteral("the column count")).integer(u));
    {
        Record first(QStringLiteral("the column names"));
        // The first record holds names 0 through 20 and the second holds the rest. With u = 30,
        // that is 21 names in the first and 10 in the second.
        for (std::int64_t k = 0; k <= std::min<std::int64_t>(20, u); ++k)
            first.text(state.ColumnNames[static_cast<std::size_t>(k)], QStringLiteral("the column name \"%1\"")
                                                                          .arg(state.ColumnNames[static_cast<std::size_t>(k)]));
        put(first);
        Record second(QStringLiteral("the column names"));
        for (std::int64_t k = 21; k <= u; ++k)
            second.text(state.ColumnNames[static_cast<std::size_t>(k)], QStringLiteral("the column name \"%1\"")
                                                                           .arg(state.ColumnNames[static_cast<std::size_t>(k)]));
        put(second);
        Record units(QStringLiteral("the column units"));
        for (std::int64_t k = 0; k <= u; ++k) {
            // Each name gets one unit; a missing unit is written as an empty text, keeping the two
            // lists aligned.
            const QString unit = k < static_cast<std::int64_t>(state.ColumnUnits.size())
                                     ? state.ColumnUnits[static_cast<std::size_t>(k)]
                                     : QString();
            units.text(unit, QStringLiteral("the unit \"%1\"").arg(unit));
        }
        put(units);
    }

    // All base-data records (SelectedX) come first, then all interference-data records
    // (SelectedY). Each plot's record holds its SelectionRows entries, starting at
    // p*SelectionRows.
    for (const auto *sel : {&state.SelectedX, &state.SelectedY}) {
        const bool x = sel == &state.SelectedX;
        for (int p = 0; p < WorkspaceState::PlotCount; ++p) {
            Record r(x ? QStringLiteral("the base-data selections of plot %1").arg(p)
                       : QStringLiteral("the interference-data selections of plot %1").arg(p));
            for (int j = 0; j < WorkspaceState::SelectionRows; ++j)
                r.integer((*sel)[static_cast<std::size_t>(p * WorkspaceState::SelectionRows + j)]);
            put(r);
        }
    }
    for (int i = 0; i < WorkspaceState::PlotCount; ++i)
        for (int piece = 0; piece < 10; ++piece) {
            Record r(QStringLiteral("the well selections of row %1").arg(i));
            // Pieces 0 through 8 each hold 100 rows (0-99 up to 800-899), and piece 9 holds rows
            // 900 through 1000, which is 101 rows. Each plot's entries start at i*WellRows.
            const int last = piece == 9 ? 1000 : piece * 100 + 99;
            for (int row = piece * 100; row <= last; ++row)
                r.integer(state.SelectedWell[static_cast<std::size_t>(i * WorkspaceState::WellRows + row)]);
            put(r);
        }
    {
        Record r(QStringLiteral("the plot-group count"));
        r.integer(state.GroupIndex);
        for (const auto &plot : state.PlotStates)
            r.integer(plot.code());
        // CurrentGroup is written only when it is nonzero or when values in force follow, so the
        // plain case stays as short as possible.
        if (state.CurrentGroup != 0 || state.ValuesInForce)
            r.integer(state.CurrentGroup);
        if (const auto &inForce = state.ValuesInForce) {
            r.number(inForce->Delay);
            r.number(inForce->Distance);
            for (double drawn : inForce->DrawnDelays)
                r.number(drawn);
            // The scales, shifts and the three fluid values are written only when holdsLater() is
            // true.
            if (inForce->holdsLater()) {
                for (const auto &drawn : inForce->DrawnScales)
                    r.number(drawn);
                for (const auto &drawn : inForce->DrawnShifts)
                    r.number(drawn);
                r.number(inForce->Porosity).number(inForce->Viscosity).number(inForce->Compressibility);
            }
            // Only numbers of many digits, typed into many fields at once,
            // reach the limit; the engineer can draw them or shorten them.
            if (!r.fits() && result.error.isEmpty())
                result.error = QStringLiteral(
                    "The workspace was not saved: the numbers in force that the screen does not show (a delay, "
                    "scaling factor or shift typed without Return, the number behind a field that holds none) do "
                    "not fit in one record of the workspace file (at most 255 bytes). Press Return in the fields "
                    "typed without Return, type a number into the fields that hold none, and save again.");
        }
        put(r);
    }

    // After the plot groups, each graph is written as its prebuilt settings, then its switches,
    // colours, series count and one style record per series.
    for (std::size_t g = 0; g < state.Graphs.size(); ++g) {
        const auto &gr = state.Graphs[g];
        const int n = static_cast<int>(g) + 1;
        put(graphSettings[g]);
        put(Record(QStringLiteral("the switches of graph %1").arg(n))
                .flag(gr.ShowLegend)
                .flag(gr.Box)
                .flag(gr.BoxFrame)
                .flag(gr.Grid)
                .flag(gr.MinorGrid));
        put(Record(QStringLiteral("the colours of graph %1").arg(n))
                .color(gr.BoxColor)
                .color(gr.BoxFrameColor)
                .color(gr.GridColor)
                .color(gr.MinorGridColor)
                .color(gr.TextColor)
                .color(gr.FigureFrameColor)
                .color(gr.FigureBackGroundColor));
        put(Record(QStringLiteral("the series count of graph %1").arg(n))
                .integer(static_cast<std::int64_t>(gr.Traces.size())));
        for (std::size_t t = 0; t < gr.Traces.size(); ++t) {
            const auto &tr = gr.Traces[t];
            put(Record(QStringLiteral("the style of series %1 of graph %2").arg(t + 1).arg(n))
                    .color(tr.LineColor)
                    .integer(tr.LineStyle)
                    .integer(tr.LineWidth)
                    .integer(tr.MarkerStyle)
                    .integer(tr.MarkerSize)
                    .flag(tr.MarkerSolid)
                    .flag(tr.Stem));
        }
    }

    put(Record(QStringLiteral("the sample bound")).integer(state.LastSample));
    // On any error, no buffer is built and the result carries only the message.
    if (!result.error.isEmpty())
        return result;

    // The block is written straight into the file's buffer behind room for
    // the records and its length record; those are then put in front of it,
    // so the millions of values are neither regrown nor copied. The buffer is
    // left uninitialised: pages the values do not reach are never touched.
    const qsizetype room = static_cast<qsizetype>(out.size()) + 24;
    QByteArray buffer(room + static_cast<qsizetype>(blockCapacity(state)), Qt::Uninitialized);
    char *blockStart = buffer.data() + room;
    char *blockEnd = writeDataBlock(state, blockStart, onWell);
    std::string lengthRecord;
    // The length record holds only one integer, so it stays far below the record limit, and its
    // result is not checked.
    Record(QStringLiteral("the block length"))
        .integer(static_cast<std::int64_t>(blockEnd - blockStart))
        .writeTo(lengthRecord);
    // The records are placed backwards from blockStart so that they end exactly where the block
    // begins. Any part of the reserved room they do not need is left as unused bytes at the front
    // of the buffer.
    char *fileStart = blockStart - lengthRecord.size() - out.size();
    std::memcpy(fileStart, out.data(), out.size());
    std::memcpy(fileStart + out.size(), lengthRecord.data(), lengthRecord.size());
    // Trims the unused capacity after the last value; the buffer now ends exactly at the end of
    // the block.
    buffer.resize(blockEnd - buffer.data());
    // The file's bytes start at offset within the buffer, not at its beginning.
    result.offset = fileStart - buffer.constData();
    result.buffer = std::move(buffer);
    return result;
}

} // namespace corvinth
