/*
 * Builds the four raw-log plot tracks from a log, its settings and the window's choices. The
 * constructor fixes the row range once. describe picks each track's curves, their names and
 * colours, and records a Source per curve in the same order. fill then reads the rows and computes
 * every x, sharing one minus-depth column as y, or hands off to fillRows when some depth is
 * missing. track, tracks and track1Curve each run describe then fill; tracks reads the log once
 * for all four tracks.
 */
#include "sandrill/core/plots/RawLogTracks.h"

#include "sandrill/core/globals/GlobalData_LAS.h"

#include <algorithm>
#include <cmath>

namespace sandrill {

RawLogTracks::Inputs RawLogTracks::globalInputs()
{
    const auto &las = GlobalData_LAS;
    // Inputs holds references, so the global arrays must outlive the RawLogTracks built from it.
    return Inputs{las.LASLogData, las.LogName, las.LASData, las.PlotTop, las.PlotBottom};
}

RawLogTracks::RawLogTracks(const Inputs &in, const Choices &choices)
    : m_in(in), m_choices(choices), m_rows(rows(in.top, in.bottom, in.log.rowUbound()))
{
}

double RawLogTracks::entry(int index) const
{
    return m_in.settings(index);
}

bool RawLogTracks::depthAssigned() const
{
    return isAssigned(LASSlot::DepthColumn);
}

// Top is truncated and bottom floored, then both are clamped to rows 1..lastRow. For example, top
// 10.7, bottom 20.9 and lastRow 15 give rows 10..15. A non-finite top, a NaN bottom, a log without
// sample rows or a crossed range gives the empty range 1..0. A bottom of +infinity reaches the
// last row.
RawLogTracks::Rows RawLogTracks::rows(double top, double bottom, std::int64_t lastRow)
{
    Rows r;
    if (!std::isfinite(top) || std::isnan(bottom) || lastRow < 1) {
        r.first = 1;
        r.last = 0;
        return r;
    }
    // Row 0 carries no sample; clamp in doubles before converting.
    const double first = std::max(1.0, std::trunc(top));
    const double last = std::min(static_cast<double>(lastRow), std::floor(bottom));
    if (first > last) {
        r.first = 1;
        r.last = 0;
        return r;
    }
    r.first = static_cast<std::int64_t>(first);
    r.last = static_cast<std::int64_t>(last);
    return r;
}

// For example, 4.9 with lastColumn 6 gives 4, while -99, 0, 7 and infinities give -1.
std::int64_t RawLogTracks::column(double entry, std::int64_t lastColumn)
{
    if (!assigned(entry) || !std::isfinite(entry))
        return -1;
    const double c = std::trunc(entry);
    if (c < 1 || c > static_cast<double>(lastColumn))
        return -1;
    return static_cast<std::int64_t>(c);
}

// Each formula's two parameters are read from the settings in the argument order its phid, phin or
// phis function expects. phis gets the fluid then the matrix transit time.
RawLogTracks::Source RawLogTracks::source(int columnEntry, Formula formula) const
{
    Source src;
    src.column = column(entry(columnEntry), m_in.log.colUbound());
    src.formula = formula;
    switch (formula) {
    case Formula::PHID:
        src.p1 = entry(LASSlot::DensityMatrix);
        src.p2 = entry(LASSlot::DensityFluid);
        break;
    case Formula::PHIN:
        src.p1 = entry(LASSlot::NeutronMatrix);
        src.p2 = entry(LASSlot::DensityMatrix);
        break;
    case Formula::PHIS:
        src.p1 = entry(LASSlot::SonicFluid);
        src.p2 = entry(LASSlot::SonicMatrix);
        break;
    case Formula::Raw:
        break;
    }
    return src;
}

void RawLogTracks::fill(const std::vector<Source> &sources, const std::vector<Curve *> &curves) const
{
    const std::size_t n = sources.size();
    // With no curves or an empty range the curves keep an empty x and a default y.
    if (n == 0 || m_rows.empty())
        return;
    // The range and the columns were checked against the log, so the
    // unchecked reads are safe.
    const VArray2D<double> &log = m_in.log;
    const auto count = static_cast<std::size_t>(m_rows.count());
    std::vector<double> depth;
    depth.reserve(count);
    bool depthMissing = false;
    // The first pass gathers minus depth. If any depth is missing, this column is discarded and
    // fillRows takes over.
    for (std::int64_t r = m_rows.first; r <= m_rows.last; ++r) {
        const double d = log.at(r, 0);
        depthMissing |= isMissing(d);
        depth.push_back(-d);
    }
    if (depthMissing) {
        fillRows(sources, curves);
        return;
    }
    // Every curve has a point on every row: they all hold the one depth column.
    const TraceValues y(std::move(depth));
    for (Curve *c : curves) {
        c->y = y;
        c->x.reserve(count);
    }
    // The rows are taken in blocks that stay in the cache while every curve
    // takes its values from them, each curve in a loop of its own formula.
    constexpr std::int64_t Block = 2048;
    // For example, 5000 rows starting at row 1 are read as blocks 1..2048, 2049..4096 and
    // 4097..5000. Each curve still gets its x in row order, because it appends only its own block
    // values, one block after another.
    for (std::int64_t b = m_rows.first; b <= m_rows.last; b += Block) {
        const std::int64_t e = std::min(m_rows.last, b + Block - 1);
        for (std::size_t i = 0; i < n; ++i) {
            const Source &src = sources[i];
            std::vector<double> &x = curves[i]->x;
            const std::int64_t c = src.column;
            const double p1 = src.p1, p2 = src.p2;
            // The formula is chosen once per block and curve, keeping the per-row loops free of
            // branches.
            switch (src.formula) {
            case Formula::Raw:
                for (std::int64_t r = b; r <= e; ++r) {
                    const double v = log.at(r, c);
                    x.push_back(isMissing(v) ? Gap : v);
                }
                break;
            case Formula::PHID:
                for (std::int64_t r = b; r <= e; ++r)
                    x.push_back(phid(log.at(r, c), p1, p2).value_or(Gap));
                break;
            case Formula::PHIN:
                for (std::int64_t r = b; r <= e; ++r)
                    x.push_back(phin(log.at(r, c), p1, p2).value_or(Gap));
                break;
            case Formula::PHIS:
                for (std::int64_t r = b; r <= e; ++r)
                    x.push_back(phis(log.at(r, c), p1, p2).value_or(Gap));
                break;
            }
        }
    }
}

// Row by row, for a range with a row whose depth is missing: such a row has no
// place on the depth axis, so the lines break there, at the depth reached so
// far (before any point there is no line to break).
void RawLogTracks::fillRows(const std::vector<Source> &sources, const std::vector<Curve *> &curves) const
{
    // Each curve gets its own y here. A missing-depth row appends a gap at the last depth reached,
    // which breaks the line without moving along the axis. Before a curve's first point such rows
    // are skipped, so x and y can be shorter than the row count.
    const std::size_t n = sources.size();
    std::vector<std::vector<double>> ys(n);
    for (std::size_t i = 0; i < n; ++i) {
        curves[i]->x.reserve(static_cast<std::size_t>(m_rows.count()));
        ys[i].reserve(static_cast<std::size_t>(m_rows.count()));
    }
    for (std::int64_t r = m_rows.first; r <= m_rows.last; ++r) {
        const double depth = m_in.log.at(r, 0);
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<double> &x = curves[i]->x;
            std::vector<double> &y = ys[i];
            if (isMissing(depth)) {
                if (!y.empty()) {
                    x.push_back(Gap);
                    y.push_back(y.back());
                }
                continue;
            }
            const Source &src = sources[i];
            const double v = m_in.log.at(r, src.column);
            std::optional<double> value;
            switch (src.formula) {
            case Formula::Raw:
                if (!isMissing(v))
                    value = v;
                break;
            case Formula::PHID:
                value = phid(v, src.p1, src.p2);
                break;
            case Formula::PHIN:
                value = phin(v, src.p1, src.p2);
                break;
            case Formula::PHIS:
                value = phis(v, src.p1, src.p2);
                break;
            }
            x.push_back(value.value_or(Gap));
            y.push_back(-depth);
        }
    }
    // The per-curve depths are handed over only after every row is read, keeping each y the same
    // length as its x.
    for (std::size_t i = 0; i < n; ++i)
        curves[i]->y = std::move(ys[i]);
}

bool RawLogTracks::track1Unassigned() const
{
    return !isAssigned(LASSlot::GRColumn) && !isAssigned(LASSlot::SPColumn);
}

// Only track 1's single curve is filled. There is none when neither a GR nor an SP curve is chosen
// and assigned, or when its column is not in the log.
std::optional<RawLogTracks::Curve> RawLogTracks::track1Curve() const
{
    std::vector<Source> sources;
    Track t = describe(1, sources);
    if (t.curves.empty())
        return std::nullopt;
    fill(sources, {&t.curves[0]});
    return std::move(t.curves[0]);
}

// add drops a curve whose column is not in the log. A raw curve takes its name from the log's
// names by column, or an empty name past their end. A track can be built yet have no curves when
// no box is checked.
RawLogTracks::Track RawLogTracks::describe(int number, std::vector<Source> &sources) const
{
    Track t;
    t.number = number;
    auto add = [&](int columnEntry, Formula formula, std::uint32_t colour, const QString &fixedName) {
        const Source src = source(columnEntry, formula);
        if (src.column < 0)
            return; // not a curve of the log
        Curve c;
        c.colour = colour;
        if (formula == Formula::Raw)
            c.name = src.column <= m_in.names.ubound() ? m_in.names(src.column) : QString();
        else
            c.name = fixedName;
        t.curves.push_back(std::move(c));
        sources.push_back(src);
    };

    switch (number) {
    case 1:
        t.built = !track1Unassigned();
        if (!t.built)
            break;
        // GR wins when both buttons are set. GR gets a fixed 0..150 axis, while SP keeps a fitted
        // one.
        if (m_choices.plotGR && isAssigned(LASSlot::GRColumn)) {
            t.xAxis = XAxis::Fixed;
            t.minX = 0;
            t.maxX = 150;
            add(LASSlot::GRColumn, Formula::Raw, Black, {});
        } else if (m_choices.plotSP && isAssigned(LASSlot::SPColumn)) {
            add(LASSlot::SPColumn, Formula::Raw, Black, {});
        }
        break;
    case 2:
        // The NMR porosity alone does not build the track.
        t.built = isAssigned(LASSlot::DensityColumn) || isAssigned(LASSlot::NeutronColumn) ||
                  isAssigned(LASSlot::SonicColumn);
        if (!t.built)
            break;
        // The fixed porosity axis of 0..0.6, ticked in sixths, gives marks every 0.1.
        t.xAxis = XAxis::Fixed;
        t.minX = 0;
        t.maxX = 0.6;
        t.xSixths = true;
        if (m_choices.phid && isAssigned(LASSlot::DensityColumn))
            add(LASSlot::DensityColumn, Formula::PHID, Red, QStringLiteral("PHID"));
        if (m_choices.phin && isAssigned(LASSlot::NeutronColumn))
            add(LASSlot::NeutronColumn, Formula::PHIN, Blue, QStringLiteral("PHIN"));
        if (m_choices.phis && isAssigned(LASSlot::SonicColumn))
            add(LASSlot::SonicColumn, Formula::PHIS, Green, QStringLiteral("PHIS"));
        if (m_choices.nmrPhi && isAssigned(LASSlot::NmrPorosityColumn))
            add(LASSlot::NmrPorosityColumn, Formula::Raw, Black, {});
        break;
    case 3:
        t.built = isAssigned(LASSlot::RtColumn) || isAssigned(LASSlot::RxoColumn);
        if (!t.built)
            break;
        t.logX = true;
        if (m_choices.rt && isAssigned(LASSlot::RtColumn))
            add(LASSlot::RtColumn, Formula::Raw, Black, {});
        if (m_choices.rxo && isAssigned(LASSlot::RxoColumn))
            add(LASSlot::RxoColumn, Formula::Raw, Red, {});
        break;
    case 4:
        // Unlike the other tracks, track 4 is built only when its check box is also set.
        t.built = isAssigned(LASSlot::NmrPermColumn) && m_choices.perm;
        if (!t.built)
            break;
        t.logX = true;
        t.xAxis = XAxis::Fixed;
        t.minX = 1;
        t.maxX = 1000;
        add(LASSlot::NmrPermColumn, Formula::Raw, Black, {});
        break;
    default:
        break;
    }
    return t;
}

RawLogTracks::Track RawLogTracks::track(int number) const
{
    std::vector<Source> sources;
    Track t = describe(number, sources);
    // The pointers are taken after describe has finished adding curves, so the vector no longer
    // reallocates under them.
    std::vector<Curve *> curves;
    for (Curve &c : t.curves)
        curves.push_back(&c);
    fill(sources, curves);
    return t;
}

std::array<RawLogTracks::Track, 4> RawLogTracks::tracks() const
{
    std::array<Track, 4> all;
    // One sources list grows across all four describe calls. The curve pointers are then collected
    // in the same track and curve order, keeping sources[i] paired with curves[i].
    std::vector<Source> sources;
    for (int k = 1; k <= 4; ++k)
        all[static_cast<std::size_t>(k - 1)] = describe(k, sources);
    std::vector<Curve *> curves;
    for (Track &t : all)
        for (Curve &c : t.curves)
            curves.push_back(&c);
    fill(sources, curves);
    return all;
}

} // namespace sandrill
