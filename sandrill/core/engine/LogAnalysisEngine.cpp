/*
 * Runs the log analysis of the loaded well log. From the assigned curves it builds per-row input
 * arrays, then computes shale volume, porosity with gas flags, water saturation, permeability with
 * organic carbon, and net pay with volumes in place, each one a global array indexed by log row
 * with row 0 as a placeholder. run() chains these steps in that order over the zone of evaluation
 * column 1, then sums each evaluation column's interval into a ColumnResult. Each step, and the
 * whole run, keeps a memo of what it read: a bit-exact key of its parameters plus 64-bit digests
 * of its arrays, so a step whose inputs and outputs are unchanged is skipped. Row loops run over
 * the cores when no read can leave its array; otherwise they run in order, so a failing read trims
 * the outputs to the rows already done and throws VFailure.
 */
#include "sandrill/core/engine/LogAnalysisEngine.h"

#include "platform/core/MemoryTuning.h"
#include "platform/core/NumberText.h"
#include "platform/core/ParallelRows.h"
#include "platform/core/VFailure.h"
#include "sandrill/core/engine/LogFormulas.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/MissingSample.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

namespace sandrill {

namespace {

using i64 = std::int64_t;

// Local aliases that forward to LogFormulas, so the row code below can call these helpers by their
// short names.
inline double safeDiv(double a, double b) { return LogFormulas::safeDiv(a, b); }
inline double clamp01(double x) { return LogFormulas::clamp01(x); }
inline double max0(double x) { return LogFormulas::max0(x); }
inline double finite0(double x) { return LogFormulas::finite0(x); }
inline double clavier(double igr) { return LogFormulas::clavier(igr); }

// Column numbers and row numbers stored as Doubles, truncated toward zero.
inline i64 trunc64(double v)
{
    // A magnitude of 9e18 or more would overflow the cast, and NaN fails the comparison as well.
    // NaN gives 0, and large values give half of the i64 limits, so a caller that adds or
    // subtracts a small amount cannot overflow. Example: 3.9 gives 3 and -3.9 gives -3.
    if (!(std::fabs(v) < 9.0e18))
        return std::isnan(v) ? 0 : (v > 0 ? std::numeric_limits<i64>::max() / 2 : std::numeric_limits<i64>::min() / 2);
    return static_cast<i64>(v);
}

inline i64 floor64(double v)
{
    // Same guard as trunc64, but the value is rounded toward minus infinity: -3.9 gives -4 and 3.9
    // gives 3.
    if (!(std::fabs(v) < 9.0e18))
        return std::isnan(v) ? 0 : (v > 0 ? std::numeric_limits<i64>::max() / 2 : std::numeric_limits<i64>::min() / 2);
    return static_cast<i64>(std::floor(v));
}

[[noreturn]] void fail(i64 index, i64 ubound)
{
    // Every bounds failure in this file goes through here, throwing VFailure::outOfBounds with the
    // offending index and the upper bound it broke.
    throw VFailure::outOfBounds(index, ubound);
}

// Rows 0..ub, element 0 the placeholder. Re-sizing within the capacity keeps the buffer;
// a new one (the first run on a log) has its pages mapped over the cores first.
inline double *rebuild(VArray<double> &a, i64 ub)
{
    // Only a non-negative bound reserves anything. ub+1 elements cover rows 0..ub, and redim(ub)
    // then sets the size. With ub 0 the array is left as the one-element placeholder.
    if (ub >= 0)
        MemoryTuning::reserveMapped(a.vec(), static_cast<std::size_t>(ub) + 1);
    a.redim(ub);
    double *p = a.data();
    // Row 0 is never computed by the steps, so it is cleared on every rebuild.
    p[0] = 0.0;
    return p;
}

// New blocks rebuildEach has mapped, and those it mapped on the calling thread.
std::atomic<i64> g_newBlocks{0}, g_newBlocksHere{0};

// rebuild() of a[i] to ub[i] for the n arrays, p[i] its data. Where one grows
// into a new block (the first run on a log), mapping the blocks' pages and
// zero-filling them, most of a first run's own time when done one after
// another, go side by side over the cores, an array per thread. The blocks are
// taken here, so they come from this thread's heap, whose pages the program
// maps ahead, and no worker allocates.
void rebuildEach(int n, VArray<double> *const *a, const i64 *ub, double **p)
{
    // Recorded so that the workers can tell whether they are running on the caller's own thread,
    // which feeds g_newBlocksHere.
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<char> fresh(static_cast<std::size_t>(n), 0);
    bool grows = false;
    // The reserve happens here, in order, on the calling thread, before any worker starts. fresh
    // marks the arrays whose capacity grew, because only those need their new pages touched.
    for (int i = 0; i < n; ++i) {
        std::vector<double> &v = a[i]->vec();
        // A negative bound needs no room. Otherwise ub+1 rows are needed, because row 0 is
        // included.
        const std::size_t need = ub[i] >= 0 ? static_cast<std::size_t>(ub[i]) + 1 : 0;
        if (need > v.capacity()) {
            v.reserve(need);
            fresh[static_cast<std::size_t>(i)] = 1;
            grows = true;
        }
    }
    // When an array grew, each piece holds a single array, so the new blocks are prefaulted on
    // separate threads. When none grew, the piece size n keeps all the rebuilds in one piece,
    // because they only re-size within existing capacity.
    ParallelRows::run(
        0, n - 1,
        [&](i64 from, i64 to) {
            for (i64 i = from; i <= to; ++i) {
                if (fresh[static_cast<std::size_t>(i)]) {
                    // Touches all ub+1 doubles of the new block before rebuild writes into it, and
                    // counts the block for newBlocks().
                    MemoryTuning::prefault(a[i]->vec().data(), (static_cast<std::size_t>(ub[i]) + 1) * sizeof(double));
                    ++g_newBlocks;
                    if (std::this_thread::get_id() == caller)
                        ++g_newBlocksHere;
                }
                // Each index i is handled by exactly one worker, so each p[i] is written once and
                // no lock is needed.
                p[i] = rebuild(*a[i], ub[i]);
            }
        },
        grows ? 1 : n);
}

} // namespace

LogAnalysisEngine::NewBlocks LogAnalysisEngine::newBlocks()
{
    // Two separate loads, not one snapshot: a rebuildEach that runs at the same moment can leave
    // the pair out of step.
    return {g_newBlocks.load(), g_newBlocksHere.load()};
}

namespace {

inline void zeroRows(double *p, i64 from, i64 to)
{
    // An empty range is skipped. Example: with lo equal to 1, zeroRows(p, 1, 0) writes nothing.
    if (to >= from)
        std::memset(p + from, 0, static_cast<std::size_t>(to - from + 1) * sizeof(double));
}

// log10 of a resistivity is computed as log(R) divided by this constant.
const double kLn10 = std::log(10.0);

// row(k) for rows lo..hi over the cores; each row independent of the others.
template <class Row>
void overCores(i64 lo, i64 hi, Row &&row)
{
    // The rows lo..hi are split into pieces that run on different threads. row must touch nothing
    // that another row writes.
    ParallelRows::run(lo, hi, [&](i64 from, i64 to) {
        for (i64 k = from; k <= to; ++k)
            row(k);
    });
}

// row(k) for rows r..hi: over the cores when no read can fail, else here in
// order with r at the row being computed, so that a failing read leaves the
// rows before it and r tells which.
template <class Row>
void eachRow(bool noReadCanFail, i64 &r, i64 hi, Row &&row)
{
    // r is left at its starting value on the parallel path, so it is only meaningful to the caller
    // on the sequential path.
    if (noReadCanFail) {
        overCores(r, hi, row);
        return;
    }
    // r advances before each row runs. When row(r) throws, r names the failing row, and the
    // caller's stop lambdas trim the outputs to r-1.
    for (; r <= hi; ++r)
        row(r);
}

// A zone cannot reach past the loaded log: refuse it before sizing anything by it.
void needZoneInLog(const VArray2D<double> &log, i64 hi, std::initializer_list<VArray<double> *> outputs)
{
    // The log's rows run 0..rowUb, so a zone ending at hi needs hi to be at most rowUb.
    const i64 rowUb = log.rowUbound();
    if (hi > rowUb) {
        for (VArray<double> *a : outputs) {
            // Each output becomes the one-element placeholder before the throw, so no array is
            // left sized for a zone the log cannot supply.
            a->redim(0);
            a->data()[0] = 0.0;
        }
        // Reported as a read of row rowUb+1, the first row past the log.
        fail(rowUb + 1, rowUb);
    }
}

// The loaded log as a flat row-major table.
struct LogView {
    // Row r starts at p + r*cols. Example: with 5 columns, at(2, 3) reads p[13].
    const double *p;
    i64 cols;
    i64 rowUb;
    i64 colUb;
    explicit LogView(const VArray2D<double> &t)
    {
        p = t.data();
        cols = t.cols();
        rowUb = t.rowUbound();
        colUb = t.colUbound();
    }
    double at(i64 r, i64 c) const { return p[r * cols + c]; }
    void needColumn(i64 c) const
    {
        // Column indices run 0..colUb. A negative or too large column throws before any row is
        // read.
        if (c < 0 || c > colUb)
            fail(c, colUb);
    }
};

// Digests of arrays: size and every value's bits at its position, mixed into
// 64 bits and summed (the order of the sum does not matter, so the rows are
// taken over the cores).
inline std::uint64_t mix64(std::uint64_t z)
{
    // Rounds of xor-shift and multiply. Mixing the final sum this way means that nearby sums give
    // unrelated digests.
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Returns one digest per array, in the order of list. The rows are walked up to the longest array,
// and each array stops at its own end.
std::vector<std::uint64_t> digests(const std::vector<const VArray<double> *> &list)
{
    i64 rows = 0;
    for (const VArray<double> *a : list)
        rows = std::max(rows, a->size());
    // One atomic per array, because the pieces add their partial sums from different threads.
    std::vector<std::atomic<std::uint64_t>> sums(list.size());
    ParallelRows::run(
        0, rows - 1,
        [&](i64 from, i64 to) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                const double *v = list[i]->data();
                // A piece that starts beyond a shorter array gets an end below from, so its inner
                // loop does nothing.
                const i64 end = std::min(to, list[i]->size() - 1);
                // One multiply per value: the bits, told apart by position, spread
                // over the word; the digest of the whole is mixed once more below.
                std::uint64_t sum = 0;
                for (i64 k = from; k <= end; ++k) {
                    // The row index enters each term, so two arrays holding the same values in a
                    // different order give different digests. Addition modulo 2^64 is order-free,
                    // so the way the rows are split into pieces does not change the result.
                    std::uint64_t z = (std::bit_cast<std::uint64_t>(v[k]) + static_cast<std::uint64_t>(k) * 0xD6E8FEB86659FD93ull)
                                      * 0x9E3779B97F4A7C15ull;
                    sum += z ^ (z >> 29);
                }
                sums[i] += sum;
            }
        },
        131072);
    std::vector<std::uint64_t> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(mix64(sums[i].load() + mix64(static_cast<std::uint64_t>(list[i]->size()))));
    return out;
}

// Digest of every value of the loaded log and of its shape.
std::uint64_t logDigest(const VArray2D<double> &log)
{
    const double *v = log.data();
    const i64 cols = log.cols();
    const i64 rows = log.rowUbound() + 1;
    std::atomic<std::uint64_t> sum{0};
    // An unloaded or empty log adds nothing, and only its shape reaches the digest.
    if (v && cols > 0 && rows > 0) {
        ParallelRows::run(
            0, rows - 1,
            [&](i64 from, i64 to) {
                std::uint64_t part = 0;
                // The index runs over the flat table, so each value's position carries both its
                // row and its column.
                for (i64 k = from * cols, end = (to + 1) * cols; k < end; ++k) {
                    std::uint64_t z = (std::bit_cast<std::uint64_t>(v[k]) + static_cast<std::uint64_t>(k) * 0xD6E8FEB86659FD93ull)
                                      * 0x9E3779B97F4A7C15ull;
                    part += z ^ (z >> 29);
                }
                sum += part;
            },
            65536);
    }
    // The shape is mixed in too, so that two logs holding the same bits as 2 by 6 and as 6 by 2
    // give different digests.
    return mix64(sum.load() + mix64(static_cast<std::uint64_t>(rows) * 0x100000001ull + static_cast<std::uint64_t>(cols)));
}

bool sameBits(const std::vector<double> &a, const std::vector<double> &b)
{
    // memcmp compares bit patterns. A NaN therefore equals a NaN with the same bits, and -0.0
    // differs from 0.0, so a key only matches inputs that are bit for bit the same.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// Every value a run reads besides the log, bit for bit.
std::vector<double> runKey(const LogAnalysisInputs &in)
{
    // The assert ties the key to the layout of the struct: one pointer (the log, compared by
    // digest instead), two arrays, and 29 doubles. Adding a field breaks the build until the field
    // is added here.
    static_assert(sizeof(LogAnalysisInputs) == sizeof(void *) + 2 * sizeof(VArray<double>) + 29 * sizeof(double),
                  "a new input must join the key");
    // The 29 scalar inputs. The two sizes after them fix where settings ends and LA_RW begins
    // inside the flat key.
    std::vector<double> key = {in.LA_WaterA,   in.LA_WaterM,     in.LA_WaterN,    in.LA_DTWater,
                               in.LA_DTMatrix, in.LA_DTShale,    in.LA_GR0,       in.LA_GR100,
                               in.LA_SP0,      in.LA_SP100,      in.LA_NPShale,   in.LA_DPShale,
                               in.LA_ResShale, in.LA_VshCutoff,  in.LA_SwCutoff,  in.LA_PoroCutoff,
                               in.LA_PermC,    in.LA_ResArea,    in.LA_OilBo,     in.LA_GasBg,
                               in.LA_ShaleModel, in.LA_PorosityModel, in.LA_SwModel, in.LA_PermModel,
                               in.Oilfield_Metric_Flag, in.Convert_ft_m, in.Convert_bbls_m3, in.Convert_scf_scm,
                               in.wholeZoneRwField,
                               static_cast<double>(in.settings.size()), static_cast<double>(in.LA_RW.size())};
    // The contents of the settings array and of the per-interval Rw array follow the scalars, in
    // that order.
    key.insert(key.end(), in.settings.vec().begin(), in.settings.vec().end());
    key.insert(key.end(), in.LA_RW.vec().begin(), in.LA_RW.vec().end());
    return key;
}

// Every array a run writes, in the order of the run's memo.
std::vector<VArray<double> *> runOutputs()
{
    auto &va = GlobalData_VX_LogAnalysis;
    // The 19 outputs. Their order must match the outputs vector that run() assembles for
    // m_runMemo, because runOutputDigests() is compared against that vector element by element.
    return {&va.LA_GR,     &va.LA_SP,  &va.LA_DP,   &va.LA_NP,     &va.LA_DT,     &va.LA_RT,  &va.LA_vsh,
            &va.LA_phi,    &va.LA_Gasflag, &va.LA_SW, &va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson,
            &va.LA_Pay,    &va.LA_PV,  &va.LA_HPV,  &va.LA_KH,     &va.LA_OOIP,   &va.LA_GIIP};
}

inline double neutronShift(const LogAnalysisInputs &in)
{
    // The shift depends on whether a neutron matrix is set, and on the density matrix value.
    return LogFormulas::neutronShift(in.settings(LASSlot::NeutronMatrix) != 0, in.settings(LASSlot::DensityMatrix));
}

// Water saturation parameters of one call.
struct SwParams {
    // invN, twoOverN and minusInvN are 1/n, 2/n and -1/n, worked out once per call with safeDiv.
    double a, m, rsh, invN, twoOverN, minusInvN;
};

inline double swFinal(double v)
{
    // The saturation is then capped at 1 and passed through max0. Example: 1.3 gives 1.
    if (std::isnan(v))
        return 1.0; // a value that cannot be evaluated is no hydrocarbon
    return max0(v < 1 ? v : 1.0);
}

inline double archie(const SwParams &p, double phi, double rt, double rw)
{
    // q is a·Rw/(Rt·φ^m), and Sw is q^(1/n). Example: a 1, m 2, n 2, φ 0.2, Rt 10, Rw 0.04 give
    // φ^m 0.04, q 0.04/0.4 = 0.1, and Sw ≈ 0.316.
    const double pm = std::pow(phi, p.m);
    const double q = safeDiv(rw, safeDiv(rt * pm, p.a));
    // With n equal to 2 exactly, sqrt replaces pow.
    return p.invN == 0.5 ? std::sqrt(q) : std::pow(q, p.invN);
}

inline double simandoux(const SwParams &p, double phi, double rt, double V, double rw)
{
    const double pm = std::pow(phi, p.m);
    // C is (1−V)·a·Rw/φ^m, and D is V·C/(2·Rsh). The base is the root of D²+C/Rt minus D, raised
    // to 2/n. With n equal to 2 the base is the result.
    const double C = safeDiv((1 - V) * p.a * rw, pm);
    const double D = safeDiv(V * C, 2 * p.rsh);
    const double base = std::sqrt(D * D + C / rt) - D;
    return p.twoOverN == 1 ? base : std::pow(base, p.twoOverN);
}

inline double poupon(const SwParams &p, double phi, double rt, double V, double rw)
{
    const double pm = std::pow(phi, p.m);
    // X is the root of V^(2−V)/Rsh and Y is the root of φ^m/Rw. Sw is (Rt·(X+Y)²) raised to −1/n.
    const double X = std::sqrt(safeDiv(std::pow(V, 2 - V), p.rsh));
    const double Y = std::sqrt(safeDiv(pm, rw));
    const double s = X + Y;
    return std::pow(rt * (s * s), p.minusInvN);
}

} // namespace

// ---------------------------------------------------------------- table helpers

QString LogAnalysisEngine::rowLabel(int row)
{
    // One label for each result row, in the same order as the decimals table in rowDecimals.
    static const char *const labels[ResultRowCount] = {
        "Net Pay", "Vshale", "Porosity", "Water Saturation", "Permeability", "TOC - Sonic", "TOC - Density",
        "phi-h", "phi-(1-Sw)", "phi-h-(1-Sw)", "kh", "Gas Indicator", "OOIP", "GIIP"};
    // An index outside 0..ResultRowCount−1 throws VFailure instead of reading past the table.
    if (row < 0 || row >= ResultRowCount)
        fail(row, ResultRowCount - 1);
    return QString::fromLatin1(labels[row]);
}

const QStringList &LogAnalysisEngine::columnHeadings()
{
    // The first heading is for the parameter names. Then come the whole well and intervals 1 to 5,
    // built once and shared by every caller.
    static const QStringList headings{
        QStringLiteral("Parameter"),  QStringLiteral("Well"),       QStringLiteral("Interval 1"),
        QStringLiteral("Interval 2"), QStringLiteral("Interval 3"), QStringLiteral("Interval 4"),
        QStringLiteral("Interval 5")};
    return headings;
}

int LogAnalysisEngine::rowDecimals(int row)
{
    // Digits shown for each result row. The gas indicator's −1 is never used for rounding, because
    // columnResult prints Yes or No for that row.
    static const int decimals[ResultRowCount] = {2, 4, 4, 4, 4, 1, 1, 4, 4, 4, 1, -1, 3, 3};
    if (row < 0 || row >= ResultRowCount)
        fail(row, ResultRowCount - 1);
    return decimals[row];
}

double LogAnalysisEngine::roundShown(double x, int decimals)
{
    // The value is scaled, rounded half away from zero, and scaled back. Example: 1234.56 with 1
    // decimal gives 1234.6. A result that is not finite becomes 0 through finite0.
    const double p = std::pow(10.0, decimals);
    return finite0(std::round(x * p) / p);
}

QString LogAnalysisEngine::shownText(double x, int decimals)
{
    return NumberText::str(roundShown(x, decimals));
}

LogAnalysisEngine::PlotHandOver LogAnalysisEngine::plotHandOver(double mainRun)
{
    // −1 and −2 are the two signal values. Any other value, NaN included, shows and draws the
    // plot.
    if (mainRun == -1)
        return PlotHandOver::LeaveAlone;
    if (mainRun == -2)
        return PlotHandOver::RefreshIfVisible;
    return PlotHandOver::ShowAndDraw;
}

bool LogAnalysisEngine::StepMemo::matches(const std::vector<double> &k, const std::vector<std::uint64_t> &in) const
{
    // A memo that was never filled, or that was cleared while a step ran, never matches. Keys are
    // compared bit for bit, digests as whole vectors.
    return valid && sameBits(key, k) && inputs == in;
}

std::vector<std::uint64_t> LogAnalysisEngine::digested(std::initializer_list<const VArray<double> *> arrays)
{
    // Only counts how many arrays were digested. The digests are computed fresh on every call.
    m_counts.arraysDigested += static_cast<std::int64_t>(arrays.size());
    return digests(std::vector<const VArray<double> *>(arrays));
}

std::vector<std::uint64_t> LogAnalysisEngine::runOutputDigests()
{
    const std::vector<VArray<double> *> outputs = runOutputs();
    m_counts.arraysDigested += static_cast<std::int64_t>(outputs.size());
    // Digests the 19 run outputs in the order of runOutputs(), the same order run() stores in
    // m_runMemo.outputs.
    return digests(std::vector<const VArray<double> *>(outputs.begin(), outputs.end()));
}

std::uint64_t LogAnalysisEngine::loadedLogDigest()
{
    // The log changes only when one is loaded: a digest taken over it once
    // stands while the log's stamp is the same.
    const VArray2D<double> &log = *m_in.log;
    // A different log object, or the same one with a new stamp, forces a full digest. Otherwise
    // the cached value is returned.
    if (m_logDigestOf.log != &log || !(m_logDigestOf.stamp == log.stamp())) {
        // Counted per column, because the whole table is read.
        m_counts.arraysDigested += log.cols();
        m_logDigestOf = {&log, log.stamp(), logDigest(log)};
    }
    return m_logDigestOf.digest;
}

LogAnalysisEngine &LogAnalysisEngine::shared()
{
    // A function-local static, built on the first call and then shared by every caller.
    static LogAnalysisEngine engine;
    return engine;
}

void LogAnalysisEngine::takeInputs()
{
    // Inside a run the steps share the run's inputs; a step called on its own
    // (the result exports, the pre-analysis window, tests) reads the modules now.
    if (!m_inRun)
        m_in = LogAnalysisInputs::fromGlobals();
}

// ---------------------------------------------------------------- the run

LogAnalysisEngine::RunResult LogAnalysisEngine::run(const QString &textRW1)
{
    // Both overloads read the modules now and differ only in where the whole-zone Rw comes from.
    return run(LogAnalysisInputs::fromGlobals(textRW1));
}

LogAnalysisEngine::RunResult LogAnalysisEngine::run(double wholeZoneRwField)
{
    return run(LogAnalysisInputs::fromGlobals(wholeZoneRwField));
}

void LogAnalysisEngine::reserveRows(std::int64_t rows)
{
    // Zero or negative row counts reserve nothing. One extra slot covers the placeholder row 0.
    if (rows < 1)
        return;
    const auto count = static_cast<std::size_t>(rows) + 1;
    // The outputs, the depth column, the scratch column and the per-row Rw index are all sized by
    // the row count, so they are reserved together.
    for (VArray<double> *a : runOutputs())
        MemoryTuning::reserveMapped(a->vec(), count);
    MemoryTuning::reserveMapped(m_depth, count);
    MemoryTuning::reserveMapped(m_scratch, count);
    MemoryTuning::reserveMapped(m_rwColumn, count);
}

LogAnalysisEngine::RunResult LogAnalysisEngine::run(const LogAnalysisInputs &inputs)
{
    // Every step called below reads this copy through takeInputs, because m_inRun is set.
    m_in = inputs;
    // The destructor clears m_inRun on every exit, a thrown VFailure included, so later standalone
    // calls read the modules again.
    struct InRunScope {
        bool &flag;
        ~InRunScope() { flag = false; }
    } inRun{m_inRun};
    m_inRun = true;
    // Until this run finishes, no per-row result is in force; a run that
    // ends without a word of its own was stopped by a failure.
    m_lastRun = {};
    // Preset to a failure on this log. An exception thrown by a step then leaves m_lastRun naming
    // the log with MsgFailed as its stop.
    if (m_in.log)
        m_lastRun = {true, m_in.log, m_in.log->stamp().epoch, QString::fromLatin1(MsgFailed)};
    // Marks a completed run on the current log, with an empty stop, which is what resultsOf
    // checks.
    const auto finished = [this] { m_lastRun = {true, m_in.log, m_in.log->stamp().epoch, {}}; };

    auto &las = GlobalData_LAS;
    auto &va = GlobalData_VX_LogAnalysis;
    RunResult res;
    // A curve count that is not above 0 (NaN included) means no log. The record is cleared, so no
    // log reports results or a stop.
    if (!(m_in.settings(LASSlot::CurveCount) > 0)) {
        m_lastRun = {};
        res.status = Status::NothingLoaded;
        return res;
    }
    // Needs a whole-zone Rw above 0. The refusal text becomes this log's stop.
    if (!(m_in.wholeZoneRwField > 0)) {
        res.status = Status::NeedsRw;
        res.message = QString::fromLatin1(MsgNeedsRw);
        m_lastRun.stop = res.message;
        return res;
    }

    // Number of evaluation columns: the highest interval with an Rw above 0.
    double columns = 1;
    // Intervals 6 down to 2 are scanned, and the first with an Rw above 0 sets the count. Example:
    // Rw(2) 0.05, Rw(4) 0.1, Rw(5) and Rw(6) 0 give 4 columns. With none set the count is 1.
    for (int k = 6; k >= 2; --k) {
        if (m_in.LA_RW(k) > 0) {
            columns = k;
            break;
        }
    }
    // Written to the module and to m_in before runKey, so the key carries the count.
    las.LASData(LASSlot::ColumnsInUse) = columns;
    m_in.settings(LASSlot::ColumnsInUse) = columns;
    // A run that meets what the run before left (a load, or a model choice
    // selected again, runs the analysis several times over one state) keeps it.
    std::vector<double> key = runKey(m_in);
    // The key is compared first, and && skips the two digest passes unless the key matches.
    // Outputs edited since the last run, for example by a standalone step, make the memo miss.
    if (m_runMemo.valid && sameBits(key, m_runMemo.key) && loadedLogDigest() == m_runMemo.log
        && runOutputDigests() == m_runMemo.outputs) {
        ++m_counts.wholeRunsKept;
        finished();
        return m_runMemo.result;
    }
    // Cleared before any step runs, so a run that throws leaves no whole-run memo behind.
    m_runMemo.valid = false;

    // Every step works on the zone of evaluation column 1. The other columns only choose Rw values
    // and sum results.
    const i64 first = trunc64(m_in.settings(LASSlot::topRow(1)));
    const i64 last = trunc64(m_in.settings(LASSlot::bottomRow(1)));
    // The steps may take raw readings and depths from what the input pass copied.
    struct FreshScope {
        bool &flag;
        ~FreshScope() { flag = false; }
    } fresh{m_inputsFresh};
    // The shale step reads the log, the input arrays built from it and its
    // parameters: when none of these changed and its output is as it left it,
    // it would compute the same again (an edit of Archie's constants, an Rw,
    // a cut-off).
    const std::vector<double> vshKey = {static_cast<double>(first), static_cast<double>(last), m_in.LA_ShaleModel,
                                        m_in.LA_GR0, m_in.LA_GR100, m_in.LA_SP0, m_in.LA_SP100, m_in.LA_NPShale,
                                        m_in.LA_DPShale, m_in.settings(LASSlot::RowCount),
                                        m_in.settings(LASSlot::GRColumn), m_in.settings(LASSlot::SPColumn),
                                        m_in.settings(LASSlot::DensityColumn), m_in.settings(LASSlot::NeutronColumn),
                                        m_in.settings(LASSlot::DensityMatrix), m_in.settings(LASSlot::DensityFluid),
                                        m_in.settings(LASSlot::NeutronMatrix)};
    // A failure while building the inputs or the shale volume leaves the gas flags as a
    // placeholder before rethrowing.
    try {
        m_inputsFresh = false;
        buildInputArrays();
        // Set only after the pass has succeeded, so a throw in the middle of the pass leaves the
        // fresh shortcuts off.
        m_inputsFresh = true;
        // m_logDigest was set by buildInputArrays just above. The current LA_vsh digest must also
        // equal the one stored, which catches arrays changed outside the run.
        if (m_vshMemo.matches(vshKey, {m_logDigest}) && m_vshMemo.outputs == digested({&va.LA_vsh})) {
            ++m_counts.shaleKept;
        } else {
            m_vshMemo.valid = false;
            ++m_counts.shaleRuns;
            Calc_Vsh(first, last);
            // Memo taken right after computing. The digest it stores stands in for LA_vsh in the
            // keys of the later steps.
            m_vshMemo = {true, vshKey, {m_logDigest}, digested({&va.LA_vsh})};
        }
    } catch (...) {
        rebuild(va.LA_Gasflag, 0); // emptied with the inputs; rebuilt by the porosity step
        throw;
    }
    // Porosity has no memo and runs on every run that gets this far. Its output digest feeds the
    // saturation and permeability keys.
    Calc_phi(first, last);

    // The saturation and permeability steps read only the arrays built so far
    // and their parameters: when none of these changed since they last ran
    // and their outputs are as they left them, they would compute the same
    // again (an edit of a cut-off or a volume factor).
    // The shale volumes' digest is the one taken when they were computed or
    // kept; the porosity and the input arrays are digested once, here.
    const std::vector<std::uint64_t> stepInputs = digested({&va.LA_phi, &va.LA_RT, &va.LA_DP, &va.LA_DT});
    const std::uint64_t vshDigest = m_vshMemo.outputs.at(0);
    // Saturation reads porosity, shale volume and resistivity.
    const std::vector<std::uint64_t> swIn = {stepInputs[0], vshDigest, stepInputs[1]};
    // Permeability and organic carbon read porosity, resistivity, density porosity and sonic.
    const std::vector<std::uint64_t> permIn = {stepInputs[0], stepInputs[1], stepInputs[2], stepInputs[3]};
    // Besides the model and the constants, the key holds every Rw and every interval's bounds,
    // because Calc_Sw chooses each row's Rw from them.
    std::vector<double> swKey = {static_cast<double>(first), static_cast<double>(last), m_in.LA_SwModel,
                                 m_in.LA_ResShale, m_in.LA_WaterA, m_in.LA_WaterM, m_in.LA_WaterN,
                                 m_in.settings(LASSlot::ColumnsInUse), static_cast<double>(m_in.LA_RW.size())};
    swKey.insert(swKey.end(), m_in.LA_RW.vec().begin(), m_in.LA_RW.vec().end());
    for (int k = 1; k <= EvaluationColumnCount; ++k) {
        swKey.push_back(m_in.settings(LASSlot::topRow(k)));
        swKey.push_back(m_in.settings(LASSlot::bottomRow(k)));
    }
    const std::vector<double> permKey = {static_cast<double>(first), static_cast<double>(last), m_in.LA_PermModel,
                                         m_in.LA_PermC, m_in.Oilfield_Metric_Flag};

    QString refused;
    // On a match, LA_SW is kept. A refused model never stores a memo, so it is tried again on the
    // next run.
    if (m_swMemo.matches(swKey, swIn) && m_swMemo.outputs == digested({&va.LA_SW})) {
        ++m_counts.saturationKept;
    } else {
        m_swMemo.valid = false;
        ++m_counts.saturationRuns;
        refused = Calc_Sw(first, last);
        if (refused.isEmpty())
            m_swMemo = {true, swKey, swIn, digested({&va.LA_SW})};
    }
    // Without saturations, permeability and organic carbon still run, because they do not read
    // LA_SW. The six pay arrays become placeholders, and the later memos are cleared because their
    // arrays were rewritten.
    if (!refused.isEmpty()) {
        // Without saturations there is no pay: the steps after it keep no rows.
        m_permMemo.valid = false;
        m_payMemo.valid = false;
        ++m_counts.permeabilityRuns;
        Calc_Perm(first, last);
        for (VArray<double> *a : {&va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP})
            rebuild(*a, 0);
        res.status = Status::ModelRefused;
        res.message = refused;
        // The refusal becomes the stop, so resultsOf reports no results. m_runMemo stays invalid,
        // so the next run does the work again.
        m_lastRun.stop = refused;
        res.columnsInUse = static_cast<int>(columns);
        return res;
    }
    // The stored outputs are the three digests LA_Perm, LA_TOCden and LA_TOCson, in that order.
    // The pay step and the run's outputs rely on that order.
    if (m_permMemo.matches(permKey, permIn)
        && m_permMemo.outputs == digested({&va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson})) {
        ++m_counts.permeabilityKept;
    } else {
        m_permMemo.valid = false;
        ++m_counts.permeabilityRuns;
        Calc_Perm(first, last);
        m_permMemo = {true, permKey, permIn, digested({&va.LA_Perm, &va.LA_TOCden, &va.LA_TOCson})};
    }
    // The pay step reads the depths, the four results above and its own
    // parameters.
    const std::vector<double> payKey = {static_cast<double>(first), static_cast<double>(last),
                                        m_in.settings(LASSlot::RowCount), m_in.LA_VshCutoff, m_in.LA_SwCutoff,
                                        m_in.LA_PoroCutoff, m_in.LA_ResArea, m_in.LA_OilBo, m_in.LA_GasBg,
                                        m_in.Convert_ft_m, m_in.Convert_bbls_m3, m_in.Convert_scf_scm};
    // m_logDigest stands for the depths read from the log. Then come porosity, shale volume,
    // saturation and permeability, the latter two from the memos just filled or kept.
    const std::vector<std::uint64_t> payIn = {m_logDigest, stepInputs[0], vshDigest, m_swMemo.outputs.at(0),
                                              m_permMemo.outputs.at(0)};
    if (m_payMemo.matches(payKey, payIn)
        && m_payMemo.outputs == digested({&va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP})) {
        ++m_counts.payKept;
    } else {
        m_payMemo.valid = false;
        ++m_counts.payRuns;
        Calc_NetPay(first, last);
        m_payMemo = {true, payKey, payIn,
                     digested({&va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP})};
    }

    // Each column sums its interval. columnResult also rewrites LA_phi (negatives set to 0) and
    // LA_Gasflag, which is why those two are digested again below.
    const i64 K = trunc64(m_in.settings(LASSlot::ColumnsInUse));
    for (i64 k = 1; k <= K && k <= EvaluationColumnCount; ++k)
        res.columns[static_cast<std::size_t>(k - 1)] = columnResult(static_cast<int>(k));
    // Reports the count clamped to 0..EvaluationColumnCount, matching the loop above.
    res.columnsInUse = static_cast<int>(std::clamp<i64>(K, 0, EvaluationColumnCount));
    res.status = Status::Ran;
    // What the run wrote, for a later run that meets the same state: the
    // steps' digests where nothing wrote their arrays since (the columns
    // write the porosity and gas flags), the others taken now.
    const std::vector<std::uint64_t> rest = digested({&va.LA_GR, &va.LA_SP, &va.LA_NP, &va.LA_phi, &va.LA_Gasflag});
    // Laid out in the order of runOutputs(): GR, SP, DP, NP, DT, RT, vsh, phi, Gasflag, SW, then
    // the three permeability arrays and the six pay arrays.
    std::vector<std::uint64_t> outputs = {rest[0],       rest[1],   stepInputs[2], rest[2], stepInputs[3],
                                          stepInputs[1], vshDigest, rest[3],       rest[4], m_swMemo.outputs.at(0)};
    outputs.insert(outputs.end(), m_permMemo.outputs.begin(), m_permMemo.outputs.end());
    outputs.insert(outputs.end(), m_payMemo.outputs.begin(), m_payMemo.outputs.end());
    // The whole-zone Rw is stored apart from the key, so rowStepsShownNow can put it back into its
    // own inputs.
    m_runMemo = {true, std::move(key), m_in.wholeZoneRwField, m_logDigest, std::move(outputs), res};
    finished();
    return res;
}

bool LogAnalysisEngine::resultsOf(const VArray2D<double> &log) const
{
    // True only when the last run record is on this log and carries no stop text, whether a
    // refusal, a missing Rw or a failure.
    return m_lastRun.on(log) && m_lastRun.stop.isEmpty();
}

bool LogAnalysisEngine::resultsOfLoadedLog() const { return resultsOf(GlobalData_LAS.LASLogData); }

QString LogAnalysisEngine::stopOf(const VArray2D<double> &log) const
{
    // An empty string when the record is on another log, or when the run finished.
    return m_lastRun.on(log) ? m_lastRun.stop : QString();
}

QString LogAnalysisEngine::stopOfLoadedLog() const { return stopOf(GlobalData_LAS.LASLogData); }

bool LogAnalysisEngine::curvesHandedOver()
{
    // Checks every settings slot from GRColumn through NmrPermColumn. The first slot that is 0
    // gives false.
    for (int index = LASSlot::GRColumn; index <= LASSlot::NmrPermColumn; ++index)
        if (GlobalData_LAS.LASData(index) == 0)
            return false;
    return true;
}

QString LogAnalysisEngine::runRowSteps()
{
    // The steps run in the order that run() uses, with no memos and no column sums.
    takeInputs();
    // The steps read the input arrays. Those the last pass built from the log
    // loaded now as it stands, with the settings now, are read as they are;
    // others (another log's, left by a run that stopped before it built them,
    // of other assignments) are built again in place: a second set beside the
    // run's would stay resident with it.
    if (!inputArraysCurrent())
        buildInputArrays();
    const i64 first = trunc64(m_in.settings(LASSlot::topRow(1)));
    const i64 last = trunc64(m_in.settings(LASSlot::bottomRow(1)));
    Calc_Vsh(first, last);
    Calc_phi(first, last);
    // A refused model stops the chain before permeability and pay, and returns the refusal text.
    // An empty string means every step ran.
    const QString refused = Calc_Sw(first, last);
    if (!refused.isEmpty())
        return refused;
    Calc_Perm(first, last);
    Calc_NetPay(first, last);
    return QString();
}

bool LogAnalysisEngine::rowStepsShownNow()
{
    takeInputs();
    // Needs a valid run memo, a loaded log, and a finished run on that log.
    if (!m_runMemo.valid || !m_in.log || !resultsOf(*m_in.log))
        return false;
    LogAnalysisInputs asRun = m_in;
    // The standalone inputs are taken with the run's own whole-zone Rw, so that only the other
    // inputs are compared.
    asRun.wholeZoneRwField = m_runMemo.wholeZoneRwField;
    // Also true only when the outputs still hold what the run wrote, because a step run since then
    // changes their digests.
    return sameBits(runKey(asRun), m_runMemo.key) && loadedLogDigest() == m_runMemo.log
           && runOutputDigests() == m_runMemo.outputs;
}

void LogAnalysisEngine::runPorosityStep()
{
    takeInputs();
    // Calc_phi reads LA_vsh and the input arrays as they stand and does not rebuild them.
    Calc_phi(trunc64(m_in.settings(LASSlot::topRow(1))), trunc64(m_in.settings(LASSlot::bottomRow(1))));
}

namespace {

std::array<VArray<double> *, 6> inputArrays()
{
    auto &va = GlobalData_VX_LogAnalysis;
    // The order matches the Input table in buildInputArrays and the blocks and sizes kept in
    // m_inputsOf.
    return {&va.LA_GR, &va.LA_SP, &va.LA_DP, &va.LA_NP, &va.LA_DT, &va.LA_RT};
}

} // namespace

std::vector<double> LogAnalysisEngine::inputKey(const LogAnalysisInputs &in)
{
    // The settings that decide the input arrays' contents: the row count, the six curve columns,
    // and the three matrix and fluid values.
    return {in.settings(LASSlot::RowCount),      in.settings(LASSlot::GRColumn),
            in.settings(LASSlot::SPColumn),      in.settings(LASSlot::DensityColumn),
            in.settings(LASSlot::NeutronColumn), in.settings(LASSlot::SonicColumn),
            in.settings(LASSlot::RtColumn),      in.settings(LASSlot::DensityMatrix),
            in.settings(LASSlot::DensityFluid),  in.settings(LASSlot::NeutronMatrix)};
}

bool LogAnalysisEngine::inputArraysCurrent() const
{
    // The record must belong to the same log object at the same stamp, with the same settings key.
    if (!m_inputsOf.valid || m_inputsOf.log != m_in.log || !(m_inputsOf.stamp == m_in.log->stamp())
        || !sameBits(m_inputsOf.key, inputKey(m_in)))
        return false;
    const auto arrays = inputArrays();
    // The buffer pointer and size of each array must also be those left by the pass. A step that
    // rebuilt an array since then makes the arrays count as stale.
    for (std::size_t i = 0; i < arrays.size(); ++i)
        if (arrays[i]->data() != m_inputsOf.blocks[i] || arrays[i]->size() != m_inputsOf.sizes[i])
            return false;
    return true;
}

// The per-row inputs: one pass over the log for all assigned curves.
void LogAnalysisEngine::buildInputArrays()
{
    // The record is cleared first, so a pass that throws leaves the arrays counted as stale.
    ++m_counts.inputPasses;
    m_inputsOf.valid = false;
    // What the arrays hold once the pass is through.
    const auto done = [this] {
        const auto arrays = inputArrays();
        // Blocks and sizes are recorded only after every array holds its final size.
        m_inputsOf = {true, m_in.log, m_in.log->stamp(), inputKey(m_in), {}, {}};
        for (std::size_t i = 0; i < arrays.size(); ++i) {
            m_inputsOf.blocks[i] = arrays[i]->data();
            m_inputsOf.sizes[i] = arrays[i]->size();
        }
    };
    auto &va = GlobalData_VX_LogAnalysis;
    struct Input {
        VArray<double> *arr;
        int index;
        i64 col;
        bool on;
        double *p;
    };
    // GR, SP, DT and RT hold raw readings, with missing samples set to 0. DP and NP hold
    // porosities computed from the readings.
    Input in[6] = {{&va.LA_GR, LASSlot::GRColumn, 0, false, nullptr}, {&va.LA_SP, LASSlot::SPColumn, 0, false, nullptr},
                   {&va.LA_DP, LASSlot::DensityColumn, 0, false, nullptr},
                   {&va.LA_NP, LASSlot::NeutronColumn, 0, false, nullptr},
                   {&va.LA_DT, LASSlot::SonicColumn, 0, false, nullptr},
                   {&va.LA_RT, LASSlot::RtColumn, 0, false, nullptr}};
    const LogView log(*m_in.log);
    // A NaN or negative row count is treated as 0.
    const i64 N = std::max<i64>(trunc64(m_in.settings(LASSlot::RowCount)), 0);
    // Each assigned column is checked against the log only when there are rows to read. On a
    // failure, all six arrays become placeholders.
    try {
        for (Input &x : in) {
            x.on = m_in.settings(x.index) > 0;
            if (x.on) {
                x.col = trunc64(m_in.settings(x.index));
                if (N >= 1)
                    log.needColumn(x.col);
            }
        }
    } catch (...) {
        for (Input &x : in)
            rebuild(*x.arr, 0);
        throw;
    }
    // The rows copied are capped by the log. A shorter log fills what it has and then throws
    // below.
    const i64 rows = std::min(N, log.rowUb);
    {
        VArray<double> *arrays[6];
        i64 ubs[6];
        double *ps[6];
        for (int i = 0; i < 6; ++i) {
            arrays[i] = in[i].arr;
            // An unassigned curve, or no rows at all, gives a placeholder, so a later step sees an
            // upper bound of 0 for that curve.
            ubs[i] = in[i].on && rows >= 1 ? rows : 0;
        }
        rebuildEach(6, arrays, ubs, ps);
        for (int i = 0; i < 6; ++i)
            in[i].p = ps[i];
    }
    // Taken after the arrays are sized, and reused by the memo keys of run() as the log's digest.
    m_logDigest = loadedLogDigest();
    if (N < 1) {
        done();
        return;
    }
    // The row count asks for rows, but the log has only row 0.
    if (rows < 1)
        fail(1, log.rowUb);

    const double rhoMa = m_in.settings(LASSlot::DensityMatrix);
    // The density porosity divides by the difference between the matrix and fluid densities.
    const double rhoDiv = rhoMa - m_in.settings(LASSlot::DensityFluid);
    const double npShift = neutronShift(m_in);
    const i64 cols = log.cols;
    // One depth per row, from column 0. Calc_NetPay reads these instead of the log while
    // m_inputsFresh is set.
    MemoryTuning::reserveMapped(m_depth, static_cast<std::size_t>(rows + 1));
    m_depth.resize(static_cast<std::size_t>(rows + 1));
    double *depth = m_depth.data();
    const bool hasDepth = log.colUb >= 0;
    depth[0] = hasDepth ? log.p[0] : 0.0;
    // Each row writes only its own slot in every array, so the rows run in any order across the
    // cores.
    ParallelRows::run(1, rows, [&](i64 from, i64 to) {
    for (i64 r = from; r <= to; ++r) {
        const double *row = log.p + r * cols;
        depth[r] = hasDepth ? row[0] : 0.0;
        if (in[0].on) {
            const double raw = row[in[0].col];
            // A missing sample is stored as 0. Steps that must tell a real 0 from a missing one go
            // back to the log.
            in[0].p[r] = MissingSample::is(raw) ? 0.0 : raw;
        }
        if (in[1].on) {
            const double raw = row[in[1].col];
            in[1].p[r] = MissingSample::is(raw) ? 0.0 : raw;
        }
        if (in[2].on) {
            const double raw = row[in[2].col];
            in[2].p[r] = LogFormulas::densityPorosity(raw, rhoMa, rhoDiv, LogFormulas::NullBelow);
        }
        if (in[3].on) {
            const double raw = row[in[3].col];
            in[3].p[r] = LogFormulas::neutronPorosity(raw, npShift, LogFormulas::NullBelow);
        }
        if (in[4].on) {
            const double raw = row[in[4].col];
            in[4].p[r] = MissingSample::is(raw) ? 0.0 : raw;
        }
        if (in[5].on) {
            const double raw = row[in[5].col];
            in[5].p[r] = MissingSample::is(raw) ? 0.0 : raw;
        }
    }
    });
    // The arrays keep the rows copied, then the pass throws. done() is not reached, so the record
    // stays invalid.
    if (rows < N)
        fail(rows + 1, log.rowUb);
    done();
}

// ---------------------------------------------------------------- shale volume

void LogAnalysisEngine::Calc_Vsh(i64 first, i64 last)
{
    takeInputs();
    auto &va = GlobalData_VX_LogAnalysis;
    VArray<double> &out = va.LA_vsh;
    // Row 0 is the placeholder, so the zone starts at row 1 or later.
    const i64 lo = std::max<i64>(first, 1), hi = last;
    // An empty zone leaves only the placeholder.
    if (hi < lo) {
        rebuild(out, 0);
        return;
    }
    needZoneInLog(*m_in.log, hi, {&out});

    const LogView log(*m_in.log);
    const bool hasGR = m_in.settings(LASSlot::GRColumn) > 0;
    const bool hasSP = m_in.settings(LASSlot::SPColumn) > 0;
    // The neutron-density estimate needs both curves assigned.
    const bool hasND = m_in.settings(LASSlot::DensityColumn) > 0 && m_in.settings(LASSlot::NeutronColumn) > 0;
    const i64 cGR = trunc64(m_in.settings(LASSlot::GRColumn)), cSP = trunc64(m_in.settings(LASSlot::SPColumn));
    const i64 cD = trunc64(m_in.settings(LASSlot::DensityColumn)), cN = trunc64(m_in.settings(LASSlot::NeutronColumn));
    // Every assigned curve is read on every row, whatever the model.
    auto needColumn = [&](i64 c) {
        if (c < 0 || c > log.colUb) {
            rebuild(out, 0);
            fail(c, log.colUb);
        }
    };
    auto needRows = [&](i64 ub) {
        if (hi > ub) {
            rebuild(out, 0);
            fail(ub + 1, ub);
        }
    };
    if (hasGR)
        needColumn(cGR);
    if (hasSP)
        needColumn(cSP);
    if (hasND) {
        needColumn(cD);
        needColumn(cN);
    }
    // The log must reach hi whenever any curve is read.
    if (hasGR || hasSP || hasND)
        needRows(log.rowUb);
    // The neutron-density estimate also reads the NP and DP arrays, which may be shorter than the
    // log.
    if (hasND) {
        needRows(va.LA_NP.ubound());
        needRows(va.LA_DP.ubound());
    }

    const double model = m_in.LA_ShaleModel;
    int chosen; // 0 GR, 1 Clavier, 2 SP, 3 neutron-density
    // Model 1 is gamma-ray index, 2 Clavier, 3 SP, 4 neutron-density, and 5 the smallest mean of
    // the four. The choice is compared as a double, so NaN and any other value fall through to the
    // placeholder.
    if (model == 1)
        chosen = 0;
    else if (model == 2)
        chosen = 1;
    else if (model == 3)
        chosen = 2;
    else if (model == 4)
        chosen = 3;
    else if (model == 5)
        chosen = -1; // decided by the zone means below
    else {
        rebuild(out, 0); // unknown model: placeholder only
        return;
    }

    // The 0.0001 keeps the divisor nonzero when both end points are equal. Example: GR0 20 and
    // GR100 120 give a divisor of 100.0001.
    const double gr0 = m_in.LA_GR0, grDiv = m_in.LA_GR100 - m_in.LA_GR0 + 0.0001;
    const double sp0 = m_in.LA_SP0, spDiv = m_in.LA_SP100 - m_in.LA_SP0 + 0.0001;
    const double ndDiv = m_in.LA_NPShale - m_in.LA_DPShale + 0.0001;
    const double *np = va.LA_NP.data();
    const double *dp = va.LA_DP.data();
    // Rows 1..lo−1 hold 0, and rows lo..hi are written below.
    double *o = rebuild(out, hi);
    zeroRows(o, 1, lo - 1);

    // Raw readings: straight from the log, or, inside a run that has just built the input
    // arrays, from those arrays (equal to the raw value wherever it is not 0; a 0 there may
    // be a missing value, so the log decides).
    const bool fresh = m_inputsFresh && (!hasGR || va.LA_GR.ubound() >= hi) && (!hasSP || va.LA_SP.ubound() >= hi);
    const double *grA = va.LA_GR.data();
    const double *spA = va.LA_SP.data();
    auto rawGR = [&](i64 r) {
        // A nonzero value in the array equals the raw reading. A 0 may stand for a missing sample,
        // so the log is read again.
        if (fresh && grA[r] != 0)
            return grA[r];
        return log.at(r, cGR);
    };
    auto rawSP = [&](i64 r) {
        if (fresh && spA[r] != 0)
            return spA[r];
        return log.at(r, cSP);
    };
    auto grEst = [&](i64 r) { return LogFormulas::shaleIndex(rawGR(r), gr0, grDiv, LogFormulas::GammaRayNullBelow); };
    auto spEst = [&](i64 r) { return LogFormulas::shaleIndex(rawSP(r), sp0, spDiv, LogFormulas::NullBelow); };
    auto ndEst = [&](i64 r) {
        // When either array value is 0, the raw readings decide: a missing density or neutron
        // reading gives 0. Otherwise the porosity arrays are used.
        if (!(fresh && np[r] != 0 && dp[r] != 0)) {
            const double d = log.at(r, cD), n = log.at(r, cN);
            if (MissingSample::is(d) || MissingSample::is(n))
                return 0.0;
        }
        return LogFormulas::neutronDensityShaleIndex(np[r], dp[r], ndDiv);
    };

    if (chosen >= 0) {
        // Gamma-ray index and Clavier both need the gamma-ray curve.
        const bool present[4] = {hasGR, hasGR, hasSP, hasND};
        if (!present[chosen]) {
            // An absent curve gives no shale volume.
            zeroRows(o, lo, hi);
            return;
        }
        ParallelRows::run(lo, hi, [&](i64 from, i64 to) {
            // The choice is made once per piece, not once per row.
            switch (chosen) {
            case 0:
                for (i64 r = from; r <= to; ++r)
                    o[r] = grEst(r);
                break;
            case 1:
                for (i64 r = from; r <= to; ++r)
                    o[r] = rawGR(r) < -90 ? 0.0 : clamp01(clavier(grEst(r)));
                break;
            case 2:
                for (i64 r = from; r <= to; ++r)
                    o[r] = spEst(r);
                break;
            default:
                for (i64 r = from; r <= to; ++r)
                    o[r] = ndEst(r);
                break;
            }
        });
        return;
    }

    // "Minimum": the present estimate with the smallest zone mean, ties in the order
    // gamma ray, Clavier, SP, neutron-density. The Clavier column (below the gamma-ray
    // index, so usually the one chosen) goes straight into the output and the gamma-ray
    // index into a scratch column; SP and neutron-density are summed here and written
    // again only when chosen.
    // The gamma-ray estimates are worked out over the cores (the Clavier column
    // into the output, the index into a scratch column), then every estimate is
    // summed here row by row in order, so the means are those of one plain pass
    // (a missing gamma-ray reading enters the columns as 0, which adds nothing).
    double *grCol = nullptr;
    if (hasGR) {
        // The scratch column grows only when it is too short, and it keeps its size for later
        // calls.
        if (m_scratch.size() < static_cast<std::size_t>(hi + 1)) {
            MemoryTuning::reserveMapped(m_scratch, static_cast<std::size_t>(hi + 1));
            m_scratch.resize(static_cast<std::size_t>(hi + 1));
        }
        grCol = m_scratch.data();
        ParallelRows::run(lo, hi, [&](i64 from, i64 to) {
            for (i64 r = from; r <= to; ++r) {
                const double g = rawGR(r);
                double e0 = 0, e1 = 0;
                // A reading below the gamma-ray null threshold enters both columns as 0.
                if (!(g < LogFormulas::GammaRayNullBelow)) {
                    e0 = LogFormulas::shaleIndex(g, gr0, grDiv, LogFormulas::GammaRayNullBelow);
                    e1 = clamp01(clavier(e0));
                }
                grCol[r] = e0;
                // The Clavier value goes straight into the output, so choosing it needs no second
                // pass.
                o[r] = e1;
            }
        });
    }
    double sum[4] = {0, 0, 0, 0};
    // Summed in row order on one thread, so the means are the same on every run over the same
    // data.
    for (i64 r = lo; r <= hi; ++r) {
        if (hasGR) {
            sum[0] += grCol[r];
            sum[1] += o[r];
        }
        if (hasSP)
            sum[2] += spEst(r);
        if (hasND)
            sum[3] += ndEst(r);
    }
    // The zone has at least one row here, because hi ≥ lo.
    const double count = static_cast<double>(hi - lo + 1);
    const bool present[4] = {hasGR, hasGR, hasSP, hasND};
    int best = -1;
    double bestMean = 0;
    for (int i = 0; i < 4; ++i) {
        if (!present[i])
            continue;
        const double mean = sum[i] / count;
        // Strict < keeps the earlier estimate on a tie. Example: gamma-ray 0.30, Clavier 0.22, SP
        // 0.22 and neutron-density 0.40 choose Clavier.
        if (best < 0 || mean < bestMean) {
            best = i;
            bestMean = mean;
        }
    }
    switch (best) {
    // No curve is present, so the zone is set to 0.
    case -1:
        zeroRows(o, lo, hi);
        break;
    case 0:
        // The gamma-ray index is copied from the scratch column over the Clavier values.
        std::memcpy(o + lo, grCol + lo, static_cast<std::size_t>(hi - lo + 1) * sizeof(double));
        break;
    case 1:
        break; // already in place
    case 2:
        // SP and neutron-density are computed again, because only their sums were kept.
        overCores(lo, hi, [&](i64 r) { o[r] = spEst(r); });
        break;
    default:
        overCores(lo, hi, [&](i64 r) { o[r] = ndEst(r); });
        break;
    }
}

// ---------------------------------------------------------------- porosity and gas flag

void LogAnalysisEngine::Calc_phi(i64 first, i64 last)
{
    takeInputs();
    auto &va = GlobalData_VX_LogAnalysis;
    VArray<double> &phi = va.LA_phi;
    VArray<double> &gas = va.LA_Gasflag;
    const i64 lo = std::max<i64>(first, 1), hi = last;
    // An empty zone leaves both outputs as placeholders.
    if (hi < lo) {
        rebuild(phi, 0);
        rebuild(gas, 0);
        return;
    }
    needZoneInLog(*m_in.log, hi, {&phi, &gas});
    // The gas flags are sized and cleared before the model check, so an unknown model leaves
    // all-zero flags beside a placeholder porosity.
    double *G = rebuild(gas, hi);
    zeroRows(G, 1, hi);

    const double model = m_in.LA_PorosityModel;
    // Compared as doubles. NaN and any value other than 1 to 6 give a placeholder porosity.
    if (!(model == 1 || model == 2 || model == 3 || model == 4 || model == 5 || model == 6)) {
        rebuild(phi, 0);
        return;
    }
    double *P = rebuild(phi, hi);
    zeroRows(P, 1, lo - 1);

    const LogView log(*m_in.log);
    const double *vsh = va.LA_vsh.data();
    const i64 vshUb = va.LA_vsh.ubound();
    const double *dt = va.LA_DT.data();
    const i64 dtUb = va.LA_DT.ubound();
    const double *dp = va.LA_DP.data();
    const i64 dpUb = va.LA_DP.ubound();
    const double *np = va.LA_NP.data();
    const i64 npUb = va.LA_NP.ubound();
    const double dtm = m_in.LA_DTMatrix, dtsh = m_in.LA_DTShale;
    // The 0.0001 keeps the sonic divisor nonzero when the water and matrix times are equal.
    const double dtDiv = m_in.LA_DTWater - m_in.LA_DTMatrix + 0.0001;
    const double dpsh = m_in.LA_DPShale, npsh = m_in.LA_NPShale;

    // Shared with eachRow. On the sequential path it names the row being computed.
    i64 r = lo;
    // A failing read leaves the rows computed before it.
    auto stop = [&](i64 index, i64 ub) {
        phi.redim(std::max<i64>(r - 1, 0));
        fail(index, ub);
    };
    // Checks the bound first. The shale volume is then capped at 1, with no lower limit.
    auto V = [&](i64 row) {
        if (row > vshUb)
            stop(row, vshUb);
        const double v = vsh[row];
        return v <= 1 ? v : 1.0;
    };
    auto rawAt = [&](i64 row, i64 c) {
        if (row > log.rowUb)
            stop(row, log.rowUb);
        return log.at(row, c);
    };
    auto need = [&](i64 row, i64 ub) {
        if (row > ub)
            stop(row, ub);
    };
    auto needCol = [&](i64 c) {
        if (c < 0 || c > log.colUb)
            stop(c, log.colUb);
    };

    // One log less the shale's share; a missing reading gives 0.
    auto oneLog = [&](int slot, double missingBelow, i64 ub, auto porosity) {
        const i64 c = trunc64(m_in.settings(slot));
        needCol(c);
        // Parallel only when the shale volume and this input array both reach hi. The log itself
        // was already checked by needZoneInLog.
        eachRow(hi <= vshUb && hi <= ub, r, hi, [&](i64 k) {
            // The raw log reading decides whether the sample is missing, because a 0 in the input
            // array cannot tell.
            if (rawAt(k, c) < missingBelow) {
                P[k] = 0;
                return;
            }
            const double v = V(k);
            need(k, ub);
            // A negative result becomes 0 and a result that is not finite becomes 0.
            P[k] = finite0(max0(porosity(k, v)));
        });
    };
    // needZoneInLog has made sure the log reaches hi.
    if (model == 1) {
        // Sonic: (Δt − (1−V)·Δt_ma − V·Δt_sh)/dtDiv. Example: Δt 80, Δt_ma 55.5, Δt_sh 100, V 0.2
        // and water 189 give 15.6/133.5001 ≈ 0.117.
        oneLog(LASSlot::SonicColumn, -90, dtUb,
               [&](i64 k, double v) { return safeDiv(dt[k] - (1 - v) * dtm - v * dtsh, dtDiv); });
    } else if (model == 2) {
        // Density porosity less the shale's share, which is V times the shale density porosity.
        oneLog(LASSlot::DensityColumn, -90, dpUb, [&](i64 k, double v) { return dp[k] - v * dpsh; });
    } else if (model == 3) {
        // Neutron porosity less the shale's share.
        oneLog(LASSlot::NeutronColumn, MissingSample::Below, npUb, [&](i64 k, double v) { return np[k] - v * npsh; });
    } else if (model == 4 || model == 5) {
        // Model 4 uses the neutron and density porosities as they are. Model 5 first takes away
        // the shale's share from each.
        const bool shaly = model == 5;
        // Below ub every read stays inside its array. Above it, the checks run in order and the
        // first one that fails throws.
        const i64 ub = std::min({npUb, dpUb, shaly ? vshUb : npUb});
        eachRow(hi <= ub, r, hi, [&](i64 k) {
            if (k > ub) {
                need(k, npUb);
                if (shaly)
                    V(k);
                need(k, dpUb);
            }
            double N = np[k], D = dp[k];
            if (shaly) {
                const double v = vsh[k] <= 1 ? vsh[k] : 1.0;
                N = N - v * npsh;
                D = D - v * dpsh;
            }
            // The average of the two porosities. Where the neutron reads more than 0.02 below the
            // density, the gas flag is set and the root mean square is used. Example: N 0.10, D
            // 0.18 give √0.0212 ≈ 0.146.
            double value = max0((D + N) * 0.5);
            if (N - D < -0.02) {
                G[k] = 1;
                value = max0(std::sqrt((N * N + D * D) * 0.5));
            }
            P[k] = finite0(value);
        });
    } else {
        const i64 c = trunc64(m_in.settings(LASSlot::NmrPorosityColumn));
        needCol(c);
        // The NMR reading is taken from the log as is, clamped at 0 and set to 0 when not finite.
        // The column and the log's rows were checked above, so the rows go over the cores.
        overCores(r, hi, [&](i64 k) { P[k] = finite0(max0(rawAt(k, c))); });
    }
}

// ---------------------------------------------------------------- water saturation

QString LogAnalysisEngine::Calc_Sw(i64 first, i64 last)
{
    takeInputs();
    auto &va = GlobalData_VX_LogAnalysis;
    VArray<double> &sw = va.LA_SW;
    const i64 lo = std::max<i64>(first, 1), hi = last;
    if (hi < lo) {
        rebuild(sw, 0);
        return QString();
    }

    const double model = m_in.LA_SwModel;
    // Simandoux and Poupon divide by the shale resistivity, so a value of exactly 0 refuses the
    // run with a message instead of computing.
    const bool refused = (model == 2 || model == 3) && m_in.LA_ResShale == 0;
    // Only Archie, Simandoux and Poupon produce saturations. Any other model keeps the row checks
    // but writes nothing.
    const bool compute = (model == 1 || model == 2 || model == 3) && !refused;

    const double *phi = va.LA_phi.data();
    const i64 phiUb = va.LA_phi.ubound();
    const double *rt = va.LA_RT.data();
    const i64 rtUb = va.LA_RT.ubound();
    const double *vsh = va.LA_vsh.data();
    const i64 vshUb = va.LA_vsh.ubound();
    // Any failure leaves the saturation as a placeholder.
    auto stop = [&](i64 index, i64 ub) {
        rebuild(sw, 0);
        fail(index, ub);
    };
    // Porosity must reach hi even when nothing is computed.
    if (hi > phiUb)
        stop(phiUb + 1, phiUb);

    // Which evaluation column's Rw each row takes: the whole zone's, unless an interval
    // with an Rw above 0 covers the row (the highest such interval wins).
    double rwOf[EvaluationColumnCount + 1] = {m_in.LA_RW(1)};
    // One byte per row, naming the slot of that row's Rw. Rows lo..hi start on slot 0.
    m_rwColumn.resize(static_cast<std::size_t>(hi + 1));
    std::uint8_t *col = m_rwColumn.data();
    std::memset(col + lo, 0, static_cast<std::size_t>(hi - lo + 1));
    const double columns = m_in.settings(LASSlot::ColumnsInUse);
    if (columns > 1) {
        const i64 K = trunc64(columns);
        // Intervals are applied in increasing order, so a higher one overwrites the rows it shares
        // with a lower one. Example: interval 2 on rows 100–200 with Rw 0.05 and interval 3 on
        // rows 150–250 with 0.08 give rows 150–200 the value 0.08.
        for (i64 k = 2; k <= K; ++k) {
            const double rwk = m_in.LA_RW(k);
            const i64 from = trunc64(m_in.settings(LASSlot::topRow(static_cast<int>(k))));
            // The top is truncated and the bottom is floored, so a fractional bottom row of −0.5
            // gives −1, and the interval is skipped.
            const i64 to = floor64(m_in.settings(LASSlot::bottomRow(static_cast<int>(k))));
            if (!(rwk > 0) || to < from)
                continue; // an interval without its own Rw keeps the whole zone's
            if (from < 0)
                stop(from, phiUb);
            if (to > phiUb)
                stop(phiUb + 1, phiUb);
            // Interval k uses slot k−1, capped so that the index stays inside rwOf.
            const std::size_t slot = static_cast<std::size_t>(std::min<i64>(k - 1, EvaluationColumnCount));
            rwOf[slot] = rwk;
            // Only the part of the interval that lies within the zone is marked.
            const i64 a = std::max(from, lo), b = std::min(to, hi);
            if (b >= a)
                std::memset(col + a, static_cast<int>(slot), static_cast<std::size_t>(b - a + 1));
        }
    }

    SwParams p;
    p.a = m_in.LA_WaterA;
    p.m = m_in.LA_WaterM;
    p.rsh = m_in.LA_ResShale;
    // safeDiv keeps an n of 0 from dividing by zero in the three exponents.
    p.invN = safeDiv(1, m_in.LA_WaterN);
    p.twoOverN = safeDiv(2, m_in.LA_WaterN);
    p.minusInvN = safeDiv(-1, m_in.LA_WaterN);

    // The saturation output is sized only when it will be computed.
    double *S = compute ? rebuild(sw, hi) : nullptr;
    if (S)
        zeroRows(S, 1, lo - 1);
    auto row = [&](i64 r) {
        const double f = phi[r];
        double value;
        // Porosity above 0 needs a resistivity. When the resistivity is not above 0, the row
        // counts as fully water-bearing.
        if (f > 0) {
            if (r > rtUb)
                stop(r, rtUb);
            const double R = rt[r];
            if (!(R > 0)) {
                value = 1.0; // no usable resistivity: no hydrocarbon
            } else {
                // The shale volume bound is checked for every model, Archie included, so all
                // models fail on the same rows.
                if (r > vshUb)
                    stop(r, vshUb);
                // With no output, the row still makes its bound checks and then stops.
                if (!S)
                    return;
                const double rw = rwOf[col[r]];
                if (!(rw > 0)) {
                    value = 1.0;
                } else {
                    double v;
                    // S exists only for model 1, 2 or 3 (compared as doubles: any
                    // other value, NaN included, computes nothing).
                    if (model == 1)
                        v = archie(p, f, R, rw);
                    else if (model == 2)
                        v = simandoux(p, f, R, vsh[r], rw);
                    else
                        v = poupon(p, f, R, vsh[r], rw);
                    value = swFinal(v);
                }
            }
        } else {
            // Porosity not above 0: 1 where the resistivity is absent or not above 0, and 0
            // otherwise.
            value = (r > rtUb || !(rt[r] > 0)) ? 1.0 : 0.0;
        }
        if (S)
            S[r] = value;
    };
    // Where no read can fail and there is no output, there is nothing to do.
    const bool noReadCanFail = hi <= rtUb && hi <= vshUb;
    // With no output, rows are still walked when a read can fail, so the same bound failures are
    // raised as when computing.
    if (S || !noReadCanFail) {
        i64 r = lo;
        eachRow(noReadCanFail, r, hi, row);
    }
    if (!S)
        rebuild(sw, 0);
    if (refused)
        return QString::fromLatin1(model == 2 ? MsgSimandouxRsh : MsgPouponRsh);
    return QString();
}

// ---------------------------------------------------------------- permeability and organic carbon

void LogAnalysisEngine::Calc_Perm(i64 first, i64 last)
{
    takeInputs();
    auto &va = GlobalData_VX_LogAnalysis;
    VArray<double> &perm = va.LA_Perm;
    VArray<double> &tocDen = va.LA_TOCden;
    VArray<double> &tocSon = va.LA_TOCson;
    const i64 lo = std::max<i64>(first, 1), hi = last;
    const double *phi = va.LA_phi.data();
    const i64 phiUb = va.LA_phi.ubound();
    // An empty zone gives placeholders. A porosity shorter than the zone gives placeholders and
    // throws.
    if (hi < lo || hi > phiUb) {
        rebuild(perm, 0);
        rebuild(tocDen, 0);
        rebuild(tocSon, 0);
        if (hi < lo)
            return;
        fail(phiUb + 1, phiUb);
    }

    const double model = m_in.LA_PermModel;
    const double C = m_in.LA_PermC;
    if (model == 1 || model == 2) {
        double *K = rebuild(perm, hi);
        zeroRows(K, 1, lo - 1);
        // Model 1 gives K = 16·62500·C·φ^6 and model 2 gives 16·8649·C·φ^4.4. Example: model 1, C
        // 1, φ 0.2 give 64. NaN becomes 0 and the value is capped at 1000.
        const double scale = model == 1 ? 62500 * C : 8649 * C;
        const double expo = model == 1 ? 6.0 : 4.4;
        overCores(lo, hi, [&](i64 r) {
            const double v = std::pow(phi[r], expo) * scale * 16;
            K[r] = std::isnan(v) ? 0.0 : (v < 1000 ? v : 1000.0);
        });
    } else {
        // Any other model leaves permeability as a placeholder. The organic carbon estimates are
        // still computed.
        rebuild(perm, 0);
    }

    const double *dp = va.LA_DP.data();
    const i64 dpUb = va.LA_DP.ubound();
    const double *dt = va.LA_DT.data();
    const i64 dtUb = va.LA_DT.ubound();
    const double *rt = va.LA_RT.data();
    const i64 rtUb = va.LA_RT.ubound();
    // An unassigned curve left a placeholder with upper bound 0, so an upper bound of at least 1
    // means the curve is present.
    const bool hasDP = dpUb >= 1, hasDT = dtUb >= 1;
    // A flag of 0 selects oilfield units, in which the sonic reading is scaled before the
    // estimate.
    const bool oilfield = m_in.Oilfield_Metric_Flag == 0;

    VArray<double> *const tocs[2] = {&tocDen, &tocSon};
    const i64 tocUbs[2] = {hi, hi};
    double *tocP[2];
    // Both estimate arrays are sized to hi together, their new blocks mapped side by side.
    rebuildEach(2, tocs, tocUbs, tocP);
    double *Den = tocP[0];
    double *Son = tocP[1];
    zeroRows(Den, 1, lo - 1);
    zeroRows(Son, 1, lo - 1);
    auto row = [&](i64 r) {
        double den = 0, son = 0;
        double logRt = 0;
        // The resistivity is read at most once per row, and only when an estimate needs it. Both
        // estimates share it.
        int logState = 0; // 0 not read, 1 usable, 2 resistivity not above 0
        auto log10Rt = [&]() {
            if (logState == 0) {
                if (r > rtUb) {
                    // A resistivity shorter than the zone trims both estimates to the rows before
                    // this one, then throws.
                    tocDen.redim(r - 1);
                    tocSon.redim(r - 1);
                    fail(r, rtUb);
                }
                const double R = rt[r];
                // A negative resistivity gives no estimate; one of exactly 0
                // enters it with a logarithm of 0 rather than minus infinity.
                logState = R < 0 ? 2 : 1;
                logRt = R > 0 ? std::log(R) / kLn10 : 0.0;
            }
            return logState == 1;
        };
        if (hasDP) {
            if (r > dpUb) {
                tocDen.redim(r - 1);
                tocSon.redim(r - 1);
                fail(r, dpUb);
            }
            const double DP = dp[r];
            // A negative density porosity gives no density estimate for the row.
            if (!(DP < 0)) {
                if (log10Rt()) {
                    const double L = logRt;
                    const double rho = 2650 - 1650 * DP;
                    const double div = L + 4.122;
                    // With ρ = 2650 − 1650·φD and L = log10 Rt: 45.14 − 0.1429·(ρ − 1014)/(L +
                    // 4.122). Example: φD 0.2 and Rt 10 give ρ 2320 and ≈ 8.70. A divisor of
                    // exactly 0 gives 0.
                    den = div == 0 ? 0.0 : finite0(45.14 + (-0.1429 * (rho - 1014)) / div);
                }
            }
        }
        if (hasDT) {
            if (r > dtUb) {
                tocDen.redim(r);
                tocSon.redim(r - 1);
                Den[r] = den;
                fail(r, dtUb);
            }
            const double DT = dt[r];
            // A negative sonic reading gives no sonic estimate for the row.
            if (!(DT < 0)) {
                if (log10Rt()) {
                    const double L = logRt;
                    const double DTx = oilfield ? 3.281 * DT : DT;
                    // 0.0714·(Δt + 195·L) − 31.86. Example: oilfield Δt 70 becomes 229.67, and Rt
                    // 100 gives ≈ 12.38.
                    son = finite0(0.0714 * (DTx + 195 * L) - 31.86);
                }
            }
        }
        Den[r] = den;
        Son[r] = son;
    };
    // Parallel only when every array read reaches hi. The resistivity counts only when either
    // estimate reads it.
    const bool safe = (!hasDP || hi <= dpUb) && (!hasDT || hi <= dtUb) && (!(hasDP || hasDT) || hi <= rtUb);
    i64 r = lo;
    eachRow(safe, r, hi, row);
}

// ---------------------------------------------------------------- net pay and volumes in place

void LogAnalysisEngine::Calc_NetPay(i64 first, i64 last)
{
    takeInputs();
    auto &va = GlobalData_VX_LogAnalysis;
    VArray<double> *outs[6] = {&va.LA_Pay, &va.LA_PV, &va.LA_HPV, &va.LA_KH, &va.LA_OOIP, &va.LA_GIIP};
    const i64 lo = std::max<i64>(first, 1), hi = last;
    if (hi < lo) {
        for (VArray<double> *a : outs)
            rebuild(*a, 0);
        return;
    }
    // The log must reach hi, because thickness comes from depths in column 0.
    needZoneInLog(*m_in.log, hi, {outs[0], outs[1], outs[2], outs[3], outs[4], outs[5]});

    double *o[6];
    const i64 ubs[6] = {hi, hi, hi, hi, hi, hi};
    // All six outputs are sized to hi together. Rows below the zone are cleared next.
    rebuildEach(6, outs, ubs, o);
    for (int i = 0; i < 6; ++i)
        zeroRows(o[i], 1, lo - 1);
    double *Pay = o[0], *PV = o[1], *HPV = o[2], *KH = o[3], *OO = o[4], *GI = o[5];

    const double *vsh = va.LA_vsh.data();
    const double *sw = va.LA_SW.data();
    const double *phi = va.LA_phi.data();
    const double *perm = va.LA_Perm.data();
    const i64 vshUb = va.LA_vsh.ubound(), swUb = va.LA_SW.ubound();
    const i64 phiUb = va.LA_phi.ubound(), permUb = va.LA_Perm.ubound();
    // Below this bound all four inputs can be read without a check.
    const i64 safeUb = std::min({vshUb, swUb, phiUb, permUb});

    const LogView log(*m_in.log);
    const i64 nRows = trunc64(m_in.settings(LASSlot::RowCount));
    // Row 1 has no row above it, so its thickness is taken from rows 1 and 2 when both exist.
    const bool hasRow2 = nRows >= 2 && log.rowUb >= 2 && log.colUb >= 0;

    const double vshCut = m_in.LA_VshCutoff, swCut = m_in.LA_SwCutoff, phiCut = m_in.LA_PoroCutoff;
    const double area = m_in.LA_ResArea, bo = m_in.LA_OilBo, bg = m_in.LA_GasBg;
    const double ftm = m_in.Convert_ft_m;
    const double bbl = m_in.Convert_bbls_m3, scf = m_in.Convert_scf_scm;

    const double *depth = nullptr;
    // The depth column built by the input pass is used while it is fresh and long enough.
    // Otherwise depths come from the log.
    if (m_inputsFresh && static_cast<i64>(m_depth.size()) > std::min(hi, log.rowUb) && log.colUb >= 0)
        depth = m_depth.data();
    auto depthAt = [&](i64 row) { return depth ? depth[row] : log.at(row, 0); };

    i64 r = lo;
    // All six outputs are trimmed to the rows before the failing one.
    auto stop = [&](i64 index, i64 ub) {
        for (VArray<double> *a : outs)
            a->redim(std::max<i64>(r - 1, 0));
        fail(index, ub);
    };
    auto row = [&](i64 k) {
        // Above safeUb at least one input is too short. The checks find the first in order, and
        // the permeability is the only one left when the others pass.
        if (k > safeUb) {
            // Every row reads its shale volume, saturation, porosity and permeability.
            if (k > vshUb)
                stop(k, vshUb);
            if (k > swUb)
                stop(k, swUb);
            if (k > phiUb)
                stop(k, phiUb);
            stop(k, permUb);
        }
        const double V = vsh[k], S = sw[k], F = phi[k];
        // A row is pay only when V ≤ the shale cut-off, Sw ≤ the saturation cut-off and φ ≥ the
        // porosity cut-off. A NaN in any of them fails the test and gives zeros.
        if (!(V <= vshCut && S <= swCut && F >= phiCut)) {
            Pay[k] = PV[k] = HPV[k] = KH[k] = OO[k] = GI[k] = 0;
            return;
        }
        double h;
        if (k == 1) {
            // Row 1 takes the thickness from the step down to row 2. With fewer than two rows it
            // is 0.
            h = hasRow2 ? depthAt(2) - depthAt(1) : 0.0; // a one-row log has no thickness
        } else {
            if (k > log.rowUb || log.colUb < 0)
                stop(k, log.rowUb);
            // Every other row takes the depth step from the row above it.
            h = depthAt(k) - depthAt(k - 1);
        }
        h = finite0(h);
        const double pv = finite0(F * h);
        const double hpv = finite0((1 - S) * pv);
        Pay[k] = h;
        PV[k] = pv;
        HPV[k] = hpv;
        KH[k] = finite0(perm[k] * h);
        // The pore volume is divided by the length conversion before the volume factors.
        const double H = safeDiv(hpv, ftm);
        // Example: hydrocarbon pore volume 0.1, conversion 1, area 40, Bo 1.2 and bbl 1 give
        // 0.1·7.758·40/1.2 ≈ 25.86. A factor that is not above 0 gives 0.
        OO[k] = bo > 0 ? finite0(H * 7.758 * area / bo * bbl) : 0.0;
        GI[k] = bg > 0 ? finite0(H * 0.04356 * area / bg * scf) : 0.0;
    };
    // In order when any read could fail, including a depth past the log or a log without columns.
    eachRow(hi <= safeUb && hi <= log.rowUb && log.colUb >= 0, r, hi, row);
}

// ---------------------------------------------------------------- results of one evaluation column

LogAnalysisEngine::ColumnResult LogAnalysisEngine::columnResult(int k)
{
    takeInputs();
    ColumnResult out;
    auto &va = GlobalData_VX_LogAnalysis;
    // Interval k's bounds, truncated. An empty interval gives all-zero results.
    const i64 first = trunc64(m_in.settings(LASSlot::topRow(k)));
    const i64 last = trunc64(m_in.settings(LASSlot::bottomRow(k)));

    double H = 0, sV = 0, sPhi = 0, sSw = 0, sK = 0, sTs = 0, sTd = 0;
    double phiH = 0, sPhiSwAvg = 0, sPhiSwTot = 0, kh = 0, sO = 0, sG = 0;
    bool gas = false;

    if (last >= first) {
        double *phi = va.LA_phi.data();
        double *flag = va.LA_Gasflag.data();
        const double *pay = va.LA_Pay.data();
        // Every row of the interval reads porosity, gas flag and pay, so all three must reach it.
        const i64 rowUb = std::min({va.LA_phi.ubound(), va.LA_Gasflag.ubound(), va.LA_Pay.ubound()});
        if (first < 0)
            fail(first, rowUb);
        // The other arrays are checked only for pay rows, because only pay rows read them.
        const i64 payUb = std::min({va.LA_OOIP.ubound(), va.LA_GIIP.ubound(), va.LA_Perm.ubound(),
                                    va.LA_TOCson.ubound(), va.LA_TOCden.ubound(), va.LA_vsh.ubound(),
                                    va.LA_SW.ubound()});
        const double *O = va.LA_OOIP.data(), *G = va.LA_GIIP.data(), *K = va.LA_Perm.data();
        const double *Ts = va.LA_TOCson.data(), *Td = va.LA_TOCden.data();
        const double *V = va.LA_vsh.data(), *S = va.LA_SW.data();
        for (i64 r = first; r <= last; ++r) {
            if (r > rowUb)
                fail(r, rowUb);
            // A negative porosity is written back to LA_phi as 0, which changes the global array.
            if (phi[r] < 0)
                phi[r] = 0;
            const double h = pay[r];
            // Only rows with a thickness above 0 count. Every sum is weighted by that thickness.
            if (h > 0) {
                if (r > payUb)
                    fail(r, payUb);
                const double f = phi[r], w = S[r], kk = K[r];
                sO += O[r];
                sG += G[r];
                sK += h * kk;
                sTs += h * Ts[r];
                sTd += h * Td[r];
                H += h;
                sV += h * V[r];
                sPhi += h * f;
                sSw += h * w;
                phiH += h * f;
                const double hc = h * ((1 - w) * f);
                sPhiSwAvg += hc;
                sPhiSwTot += hc;
                kh += h * kk;
                // The flag array is overwritten with pay marks: 1 on pay rows, 0 elsewhere.
                flag[r] = 1;
                // The indicator is set by any pay row after the interval's first row.
                if (r > first)
                    gas = true; // the column's first row is not looked at
            } else {
                flag[r] = 0;
            }
        }
    }

    auto &v = out.values;
    v[NetPay] = H;
    // Thickness-weighted averages. safeDiv covers an interval with no pay, where H is 0.
    v[Vshale] = safeDiv(sV, H);
    v[Porosity] = safeDiv(sPhi, H);
    v[WaterSaturation] = safeDiv(sSw, H);
    v[Permeability] = safeDiv(sK, H);
    v[TocSonic] = safeDiv(sTs, H);
    v[TocDensity] = safeDiv(sTd, H);
    v[PhiH] = phiH;
    // Both entries use the same sum: one divided by the net pay as an average, the other kept as
    // the total.
    v[PhiOneMinusSw] = safeDiv(sPhiSwAvg, H);
    v[PhiHOneMinusSw] = sPhiSwTot;
    v[KH] = kh;
    v[GasIndicator] = gas ? 1.0 : 0.0;
    v[OOIP] = sO;
    v[GIIP] = sG;
    // Any sum that is not finite becomes 0 before it is shown.
    for (double &x : v)
        x = finite0(x);
    out.gas = gas;
    out.evaluated = true;
    // Every row is shown as text with its own decimals, except the gas indicator, which is shown
    // as Yes or No.
    for (int i = 0; i < ResultRowCount; ++i)
        out.texts[static_cast<std::size_t>(i)] = i == GasIndicator ? QString::fromLatin1(gas ? "Yes" : "No")
                                                                  : shownText(v[static_cast<std::size_t>(i)], rowDecimals(i));
    return out;
}

// ---------------------------------------------------------------- pre-analysis curves

QString LogAnalysisEngine::preCurveName(int curve)
{
    // One name per pre-analysis curve. The position in this table is the curve's index.
    static const char *const names[PreCurveCount] = {"Vsh-GR", "Vsh-Clav", "Vsh-SP", "Vsh-ND", "PHID",
                                                     "PHIN",   "PHIS",     "PHIN-D", "T-PHI",  "Rwa-D",
                                                     "Rwa-N",  "Rwa-S",    "Rwa-ND", "Rwa-NMR"};
    if (curve < 0 || curve >= PreCurveCount)
        fail(curve, PreCurveCount - 1);
    return QString::fromLatin1(names[curve]);
}

bool LogAnalysisEngine::preCurveAvailable(int curve)
{
    // Reads the module's settings, not the engine's copy of the inputs.
    return curveAvailable(GlobalData_LAS.LASData, curve);
}

bool LogAnalysisEngine::curveAvailable(const VArray<double> &settings, int curve)
{
    // A curve is assigned when its column setting is above 0.
    const bool gr = settings(LASSlot::GRColumn) > 0, sp = settings(LASSlot::SPColumn) > 0;
    const bool den = settings(LASSlot::DensityColumn) > 0, neu = settings(LASSlot::NeutronColumn) > 0;
    const bool son = settings(LASSlot::SonicColumn) > 0, nmr = settings(LASSlot::NmrPorosityColumn) > 0;
    const bool rt = settings(LASSlot::RtColumn) > 0;
    switch (curve) {
    case VshGR:
    case VshClav:
        return gr;
    case VshSP:
        return sp;
    case VshND:
    case PHIND:
        return den && neu;
    case PHID:
        return den;
    case PHIN:
        return neu;
    case PHIS:
        return son;
    case TPHI:
        return nmr;
    case RwaD:
        return rt && den;
    case RwaN:
        return rt && neu;
    case RwaS:
        return rt && son;
    case RwaND:
        return rt && den && neu;
    case RwaNMR:
        return rt && nmr;
    default:
        // Any index outside the known curves throws.
        fail(curve, PreCurveCount - 1);
    }
}

const LogAnalysisEngine::PreAnalysisCurves &LogAnalysisEngine::computePreAnalysis(i64 first, i64 last)
{
    takeInputs();
    PreAnalysisCurves &pc = m_pre;
    // The zone is recorded even when the curves come back empty.
    pc.first = first;
    pc.last = last;
    // The curves keep their buffers between runs: every value of a curve that
    // exists is written again, so there is no need to clear it first.
    auto emptyAll = [&pc, this] {
        m_preMemo.valid = false;
        for (auto &v : pc.values)
            v.clear();
    };
    // Availability is worked out again on every call, from the engine's copy of the settings.
    for (int i = 0; i < PreCurveCount; ++i)
        pc.exists[static_cast<std::size_t>(i)] = curveAvailable(m_in.settings, i);
    // An empty range leaves every curve empty.
    if (last < first) {
        emptyAll();
        return pc;
    }

    const LogView log(*m_in.log);
    const bool gr = pc.exists[VshGR], sp = pc.exists[VshSP], den = pc.exists[PHID], neu = pc.exists[PHIN];
    const bool son = pc.exists[PHIS], nmr = pc.exists[TPHI], rt = m_in.settings(LASSlot::RtColumn) > 0;
    const i64 cGR = trunc64(m_in.settings(LASSlot::GRColumn)), cSP = trunc64(m_in.settings(LASSlot::SPColumn));
    const i64 cD = trunc64(m_in.settings(LASSlot::DensityColumn)), cN = trunc64(m_in.settings(LASSlot::NeutronColumn));
    const i64 cS = trunc64(m_in.settings(LASSlot::SonicColumn)), cT = trunc64(m_in.settings(LASSlot::NmrPorosityColumn));
    const i64 cR = trunc64(m_in.settings(LASSlot::RtColumn));
    // An assigned resistivity counts even though no curve is computed from it alone.
    const bool anyCurve = gr || sp || den || neu || son || nmr || rt;
    // With nothing to read the curves stay empty; walking a range taken from a
    // damaged model would only burn time.
    if (!anyCurve) {
        emptyAll();
        return pc;
    }
    try {
        // The range must lie within the log's rows. Any failing check empties the curves before
        // rethrowing.
        if (first < 0)
            fail(first, log.rowUb);
        if (last > log.rowUb)
            fail(log.rowUb + 1, log.rowUb);
        // Columns in the order the routine first reads them.
        const std::pair<bool, i64> reads[] = {{son, cS}, {den, cD}, {neu, cN}, {nmr, cT},
                                              {gr, cGR}, {sp, cSP}, {rt, cR}};
        for (const auto &[used, column] : reads)
            if (used)
                log.needColumn(column);
    } catch (...) {
        emptyAll();
        throw;
    }

    // Entry k of a curve is log row first+k.
    const std::size_t count = static_cast<std::size_t>(last - first + 1);
    const double dtm = m_in.LA_DTMatrix, dtDiv = m_in.LA_DTWater - m_in.LA_DTMatrix + 0.0001;
    const double rhoMa = m_in.settings(LASSlot::DensityMatrix);
    const double rhoDiv = m_in.settings(LASSlot::DensityMatrix) - m_in.settings(LASSlot::DensityFluid);
    const double npShift = neutronShift(m_in);
    const double gr0 = m_in.LA_GR0, grDiv = m_in.LA_GR100 - m_in.LA_GR0 + 0.0001;
    const double sp0 = m_in.LA_SP0, spDiv = m_in.LA_SP100 - m_in.LA_SP0 + 0.0001;
    const double ndDiv = m_in.LA_NPShale - m_in.LA_DPShale + 0.0001;
    const double m = m_in.LA_WaterM, a = m_in.LA_WaterA;
    // Apparent Rw is Rt·φ^m/a, with a value that is not finite set to 0.
    auto rwa = [&](double R, double f) { return finite0(safeDiv(R * std::pow(f, m), a)); };

    // A group of curves is computed again only when what it is computed from
    // changed since the last time (an edit of a or m recomputes the apparent
    // Rw alone, a shale end point the shale volumes alone); the others keep
    // their values, which the groups after them read.
    PreMemo now;
    now.base = {static_cast<double>(first), static_cast<double>(last), static_cast<double>(cGR),
                static_cast<double>(cSP), static_cast<double>(cD), static_cast<double>(cN),
                static_cast<double>(cS), static_cast<double>(cT), static_cast<double>(cR), rt ? 1.0 : 0.0};
    for (bool e : pc.exists)
        now.base.push_back(e ? 1.0 : 0.0);
    now.porosity = {dtm, dtDiv, rhoMa, rhoDiv, npShift};
    now.shale = {gr0, grDiv, sp0, spDiv, ndDiv};
    now.rwa = {m, a};
    now.log = loadedLogDigest();
    now.valid = true;
    const PreMemo &was = m_preMemo;
    // A change of base or of the porosity constants redoes porosity. Shale and apparent Rw read
    // porosity, so they are redone with it.
    const bool sameBase = was.valid && was.log == now.log && sameBits(was.base, now.base);
    const bool doPorosity = !sameBase || !sameBits(was.porosity, now.porosity);
    const bool doShale = doPorosity || !sameBits(was.shale, now.shale);
    const bool doRwa = doPorosity || !sameBits(was.rwa, now.rwa);
    // Cleared until the pass completes, so a throw leaves nothing for the next call to reuse.
    m_preMemo.valid = false;

    double *c[PreCurveCount];
    for (int i = 0; i < PreCurveCount; ++i) {
        auto &vec = pc.values[static_cast<std::size_t>(i)];
        if (pc.exists[static_cast<std::size_t>(i)]) {
            // Curves are resized only when porosity is redone. Otherwise the base is unchanged, so
            // each buffer already has count entries.
            if (doPorosity) {
                MemoryTuning::reserveMapped(vec, count);
                vec.resize(count);
            }
            c[i] = vec.data();
        } else {
            vec.clear();
            c[i] = nullptr;
        }
    }
    // The first four curves are the shale curves. The apparent Rw curves are the last five, and
    // every other curve is a porosity curve.
    const bool shaleCurve[PreCurveCount] = {true, true, true, true};
    const bool rwaCurve[PreCurveCount] = {false, false, false, false, false, false, false, false, false,
                                          true,  true,  true,  true,  true};
    for (int i = 0; i < PreCurveCount; ++i) {
        if (!pc.exists[static_cast<std::size_t>(i)])
            continue;
        const bool redo = shaleCurve[i] ? doShale : rwaCurve[i] ? doRwa : doPorosity;
        // Counts each existing curve once, as computed or as kept, according to the group it
        // belongs to.
        ++(redo ? m_preCounts.computed : m_preCounts.kept);
    }
    // Nothing changed, so the memo is renewed and the curves are returned as they stand.
    if (!doPorosity && !doShale && !doRwa) {
        m_preMemo = std::move(now);
        return pc;
    }

    // Each k writes only its own entry in every curve, so the rows can run in any order.
    ParallelRows::run(0, static_cast<i64>(count) - 1, [&](i64 from, i64 to) {
        for (std::size_t k = static_cast<std::size_t>(from); k <= static_cast<std::size_t>(to); ++k) {
            const double *row = log.p + (first + static_cast<i64>(k)) * log.cols;
            double phis = 0, phid = 0, phin = 0, phind = 0;
            if (!doPorosity) {
                // Kept as computed before: exactly the values the rows would give.
                phis = son ? c[PHIS][k] : 0.0;
                phid = den ? c[PHID][k] : 0.0;
                phin = neu ? c[PHIN][k] : 0.0;
                phind = den && neu ? c[PHIND][k] : 0.0;
            } else {
                if (son)
                    c[PHIS][k] = phis = finite0(safeDiv(row[cS] - dtm, dtDiv));
                if (den)
                    c[PHID][k] = phid = LogFormulas::densityPorosity(row[cD], rhoMa, rhoDiv, LogFormulas::NoNullRule);
                if (neu) {
                    const double n = row[cN];
                    c[PHIN][k] = phin = LogFormulas::neutronPorosity(n, npShift, LogFormulas::NullBelow);
                }
                if (den && neu)
                    c[PHIND][k] = phind = finite0((phid + phin) * 0.5);
                if (nmr)
                    c[TPHI][k] = row[cT];
            }

            if (doShale) {
                if (gr) {
                    const double g = row[cGR];
                    const double igr = LogFormulas::shaleIndex(g, gr0, grDiv, LogFormulas::GammaRayNullBelow);
                    c[VshGR][k] = igr;
                    // A reading below the gamma-ray null threshold gives 0 for Clavier. The index
                    // itself applies the same rule inside shaleIndex.
                    c[VshClav][k] = g < LogFormulas::GammaRayNullBelow ? 0.0 : clavier(igr);
                }
                if (sp) {
                    const double s = row[cSP];
                    c[VshSP][k] = LogFormulas::shaleIndex(s, sp0, spDiv, LogFormulas::NullBelow);
                }
                if (den && neu)
                    c[VshND][k] = (row[cD] < LogFormulas::NullBelow || row[cN] < LogFormulas::NullBelow)
                                      ? 0.0
                                      : LogFormulas::neutronDensityShaleIndex(phin, phid, ndDiv);
            }

            // Every apparent Rw curve also needs the resistivity, which is read once per row.
            if (rt && doRwa) {
                const double R = row[cR];
                if (son)
                    c[RwaS][k] = rwa(R, phis);
                if (den)
                    c[RwaD][k] = rwa(R, phid);
                if (neu)
                    c[RwaN][k] = rwa(R, phin);
                if (den && neu)
                    c[RwaND][k] = rwa(R, phind);
                if (nmr)
                    c[RwaNMR][k] = rwa(R, row[cT]);
            }
        }
    });
    // The memo is stored only after every row is written, so the next call can keep these values.
    m_preMemo = std::move(now);
    return pc;
}

} // namespace sandrill
