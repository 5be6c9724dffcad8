// Cross-check of the analysis engine against EngineReference on generated logs: every
// per-row array and every cell of the results table must agree (exactly, or within 1e-12
// relative where the two may order a floating-point expression differently).

#include "tests/sandrill/support/EngineReference.h"
#include "tests/sandrill/support/TestLog.h"

#include "platform/core/VFailure.h"
#include "sandrill/core/engine/LogAnalysisEngine.h"
#include "sandrill/core/globals/GlobalData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace sandrill;

namespace {

using Ref = EngineReference;
using Vec = std::vector<double>;

// The null reading written by the generator and the small logs. Density and sonic scaling skip it
// because it is not positive.
constexpr double kNull = -999.25;

// ---------------------------------------------------------------------------------------
// Generated logs

struct LogShape
{
    // Number of log rows; 1 gives a one-row log.
    int rows = 20;
    bool metric = false;   // depth in metres, sonic in us/m
    bool kgm3 = false;     // density log and densities in kg/m3
    bool limestone = false;
    // LASData index (11 GR .. 17 Rt) -> present
    bool gr = true, sp = true, den = true, neu = true, son = true, nmr = true, rt = true;
    // Adds one curve of kind 0 that no analysis step reads.
    bool extraColumn = false;
};

// Every draw of a case comes from one 64-bit Mersenne twister. A seed therefore reproduces the
// whole log, including the shuffled column order.
class Gen
{
public:
    explicit Gen(std::uint64_t seed) : m_rng(seed) {}
    // Draws from [a, b) with a fresh distribution per call, so only the engine carries state
    // between draws.
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
    int pick(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    bool chance(double p) { return uni(0, 1) < p; }
    std::mt19937_64 &rng() { return m_rng; }

    // A reading with now and then a null or a value at one of the null thresholds.
    double reading(double a, double b)
    {
        // About 7% of readings are the null. About 5% of the rest take one of the fixed edge
        // values, and the others are uniform in [a, b).
        if (chance(0.07))
            return kNull;
        if (chance(0.05)) {
            static const double edge[] = {-90, -90.0001, -89.99, -99, -99.0001, -98.5, -100, -95};
            return edge[pick(0, 7)];
        }
        return uni(a, b);
    }

private:
    std::mt19937_64 m_rng;
};

// Puts a generated log and its assignments into GlobalData_LAS as the hand-over leaves them.
void installLog(Gen &g, const LogShape &s)
{
    std::vector<int> kinds; // LASData indexes of the present curves
    // A present curve adds its LASData slot index; absent curves get no column.
    if (s.gr) kinds.push_back(LASSlot::GRColumn);
    if (s.sp) kinds.push_back(LASSlot::SPColumn);
    if (s.den) kinds.push_back(LASSlot::DensityColumn);
    if (s.neu) kinds.push_back(LASSlot::NeutronColumn);
    if (s.son) kinds.push_back(LASSlot::SonicColumn);
    if (s.nmr) kinds.push_back(LASSlot::NmrPorosityColumn);
    if (s.rt) kinds.push_back(LASSlot::RtColumn);
    // Kind 0 also stands in when every curve is off, so the log never has zero curve columns.
    if (s.extraColumn || kinds.empty())
        kinds.push_back(0); // a curve nobody uses
    // Shuffling moves each curve to a different column from seed to seed.
    std::shuffle(kinds.begin(), kinds.end(), g.rng());
    const int n = static_cast<int>(kinds.size());

    TestLog log;
    log.depthUnit = s.metric ? QStringLiteral("M") : QStringLiteral("F");
    log.limestone = s.limestone;
    // The log carries no whole-zone Rw; installParameters writes LA_RW(1) instead.
    log.wholeZoneRw.reset();
    // The start depth and regular step follow the unit: 0.1524 per row in metres, 0.5 in feet. 40%
    // of logs use random steps of 0.05 to 1.2 instead.
    double d = s.metric ? g.uni(150, 900) : g.uni(500, 3000);
    const bool irregular = g.chance(0.4);
    const double step = s.metric ? 0.1524 : 0.5;
    for (int r = 1; r <= s.rows; ++r) {
        log.depths.push_back(d);
        d += irregular ? g.uni(0.05, 1.2) : step;
    }
    // In kg/m3 densities are the g/cc values times 1000. Metric sonic is the per-foot value times
    // 3.281.
    const double densScale = s.kgm3 ? 1000 : 1;
    const double sonScale = s.metric ? 3.281 : 1;
    for (int c = 1; c <= n; ++c) {
        const int kind = kinds[static_cast<std::size_t>(c - 1)];
        TestLog::Curve curve{kind, {}};
        for (int r = 1; r <= s.rows; ++r) {
            double v = 0;
            switch (kind) {
            case LASSlot::GRColumn: v = g.reading(-5, 160); break;
            case LASSlot::SPColumn: v = g.reading(-60, 130); break;
            // Only positive readings are scaled, so the null and the negative edge values reach
            // the log unchanged.
            case LASSlot::DensityColumn: v = g.reading(1.95, 2.95); if (v > 0) v *= densScale; break;
            case LASSlot::NeutronColumn: v = g.reading(-0.03, 0.5); break;
            case LASSlot::SonicColumn: v = g.reading(45, 140); if (v > 0) v *= sonScale; break;
            case LASSlot::NmrPorosityColumn: v = g.reading(-0.02, 0.36); break;
            case LASSlot::RtColumn:
                // Rt is about 5% zeros, then about 4% negatives, then about 6% nulls. The rest is
                // log-uniform between 0.1 and 2000.
                if (g.chance(0.05))
                    v = 0;
                else if (g.chance(0.04))
                    v = -g.uni(0.01, 5);
                else
                    v = g.chance(0.06) ? kNull : std::exp(g.uni(std::log(0.1), std::log(2000.0)));
                break;
            // The unused kind-0 curve holds plain uniform values in [0, 1).
            default: v = g.uni(0, 1); break;
            }
            curve.values.push_back(v);
        }
        log.curves.push_back(std::move(curve));
    }
    // Matrix and fluid densities are picked independently and scaled like the density curve, so a
    // kg/m3 log keeps kg/m3 parameters.
    const double mats[] = {2.65, 2.71, 2.68};
    const double fluids[] = {1.0, 1.1, 1.0};
    log.matrixDensity = mats[g.pick(0, 2)] * densScale;
    log.fluidDensity = fluids[g.pick(0, 2)] * densScale;
    log.install();
}

// Analysis parameters of the main window, drawn around realistic values.
void installParameters(Gen &g, bool metric, int shale, int poro, int sw, int perm)
{
    // All analysis parameters live in the global record the engine and the reference read.
    auto &p = GlobalData_VX_LogAnalysis;
    p.LA_GR0 = g.uni(0, 30);
    // In about 5% of cases the clean and shale gamma values are equal, giving a zero GR range.
    p.LA_GR100 = g.chance(0.05) ? p.LA_GR0 : g.uni(90, 150);
    p.LA_SP0 = g.uni(-20, 10);
    p.LA_SP100 = g.uni(60, 120);
    p.LA_NPShale = g.uni(0.3, 0.5);
    p.LA_DPShale = g.uni(0, 0.1);
    // Sonic parameters are per-foot values scaled by 3.281 in metric cases, matching the log.
    const double s = metric ? 3.281 : 1;
    p.LA_DTMatrix = g.uni(47.5, 55.5) * s;
    p.LA_DTWater = 189 * s;
    p.LA_DTShale = g.uni(100, 135) * s;
    p.LA_WaterA = g.uni(0.6, 1.0);
    p.LA_WaterM = g.uni(1.8, 2.3);
    p.LA_WaterN = g.uni(1.8, 2.2);
    p.LA_ResShale = g.uni(1, 10);
    p.LA_VshCutoff = g.uni(0.3, 0.8);
    p.LA_SwCutoff = g.uni(0.4, 0.9);
    // A zero cut-off, reservoir area, Bo or Bg appears in 20%, 20%, 30% and 30% of cases
    // respectively.
    p.LA_PoroCutoff = g.chance(0.2) ? 0 : g.uni(0.005, 0.1);
    p.LA_PermC = g.uni(0.5, 2);
    p.LA_ResArea = g.chance(0.2) ? 0 : g.uni(40, 640);
    p.LA_OilBo = g.chance(0.3) ? 0 : g.uni(1, 1.6);
    p.LA_GasBg = g.chance(0.3) ? 0 : g.uni(0.003, 0.01);
    p.LA_ShaleModel = shale;
    p.LA_PorosityModel = poro;
    p.LA_SwModel = sw;
    p.LA_PermModel = perm;
    // LA_RW must reach index 6 for the interval slots 2..6. Filling with 0 clears interval Rw left
    // from an earlier case before slot 1 gets the whole-zone Rw.
    p.LA_RW.redim(std::max<std::int64_t>(p.LA_RW.ubound(), 6));
    p.LA_RW.fill(0);
    p.LA_RW(1) = g.uni(0.02, 0.3);
}

// Up to five intervals with random row pairs (overlaps allowed) and Rw above, at or below 0.
void installIntervals(Gen &g, int rows)
{
    auto &L = GlobalData_LAS;
    auto &p = GlobalData_VX_LogAnalysis;
    // Slot 1 is the whole zone, so interval i goes to slot i + 1; five intervals reach slot 6.
    const int count = g.pick(0, 5);
    for (int i = 1; i <= count; ++i) {
        const int k = i + 1;
        // A skipped interval also keeps the Rw of 0 that installParameters left.
        if (g.chance(0.15))
            continue; // depths never entered: rows 0/0
        // Rows are drawn in 1..rows and ordered so top is at most bottom; equal rows give a
        // one-row interval.
        int a = g.pick(1, rows), b = g.pick(1, rows);
        if (a > b)
            std::swap(a, b);
        L.LASData(LASSlot::topRow(k)) = a;
        L.LASData(LASSlot::bottomRow(k)) = b;
        const double u = g.uni(0, 1);
        // About 60% of intervals get their own positive Rw, 20% get Rw 0 and 20% a negative Rw.
        p.LA_RW(k) = u < 0.6 ? g.uni(0.01, 0.5) : (u < 0.8 ? 0.0 : -g.uni(0.01, 0.2));
    }
}

// ---------------------------------------------------------------------------------------
// Comparison

bool same(double a, double b)
{
    // Exact equality also covers equal infinities; two NaNs also count as equal.
    if (a == b)
        return true;
    if (std::isnan(a) && std::isnan(b))
        return true;
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // A relative 1e-12 plus an absolute 1e-15 lets values at or near zero compare. For example, 1
    // and 1 + 5e-13 agree, while 1 and 1 + 2e-12 do not.
    return std::fabs(a - b) <= 1e-15 + 1e-12 * std::max(std::fabs(a), std::fabs(b));
}

// Equal texts, or texts of a value that lies exactly on a rounding half (left open).
bool sameText(const QString &got, const QString &want, double x, int decimals)
{
    if (got == want)
        return true;
    // Different texts pass only when the value times 10^decimals lies exactly halfway between
    // integers. For example, 0.125 at 2 decimals gives 12.5; for -0.125 fabs turns -0.5 into 0.5.
    const double scaled = x * std::pow(10.0, decimals);
    return std::fabs(scaled - std::trunc(scaled)) == 0.5;
}

class Diffs
{
public:
    // Only the first 25 lines are kept for the message, but m_count counts every difference.
    void add(const std::string &s)
    {
        if (m_lines.size() < 25)
            m_lines.push_back(s);
        ++m_count;
    }
    bool empty() const { return m_count == 0; }
    std::string text() const
    {
        std::ostringstream o;
        o << m_count << " difference(s):\n";
        for (const auto &l : m_lines)
            o << "  " << l << "\n";
        return o.str();
    }

private:
    std::vector<std::string> m_lines;
    int m_count = 0;
};

// 17 significant digits, so two different doubles never print alike.
std::string num(double x)
{
    std::ostringstream o;
    o.precision(17);
    o << x;
    return o.str();
}

void compareArray(Diffs &d, const char *name, const VArray<double> &got, const Vec &want)
{
    const auto &g = got.vec();
    // A length mismatch is reported as last indexes (size - 1), and no element is compared.
    if (g.size() != want.size()) {
        d.add(std::string(name) + ": last index " + std::to_string(static_cast<long>(g.size()) - 1)
              + ", expected " + std::to_string(static_cast<long>(want.size()) - 1));
        return;
    }
    int shown = 0;
    // The counter rises only on a mismatch, so each array reports at most three.
    for (std::size_t r = 0; r < want.size(); ++r)
        if (!same(g[r], want[r]) && shown++ < 3)
            d.add(std::string(name) + "(" + std::to_string(r) + ") = " + num(g[r]) + ", expected "
                  + num(want[r]));
}

const char *outcomeName(Ref::Outcome o)
{
    switch (o) {
    case Ref::Outcome::Ran: return "Ran";
    case Ref::Outcome::NothingLoaded: return "NothingLoaded";
    case Ref::Outcome::NeedsRw: return "NeedsRw";
    case Ref::Outcome::ModelRefused: return "ModelRefused";
    case Ref::Outcome::Failed: return "Failed";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// Any status not named in the switch maps to Failed.
Ref::Outcome engineOutcome(LogAnalysisEngine::Status s)
{
    switch (s) {
    case LogAnalysisEngine::Status::Ran: return Ref::Outcome::Ran;
    case LogAnalysisEngine::Status::NothingLoaded: return Ref::Outcome::NothingLoaded;
    case LogAnalysisEngine::Status::NeedsRw: return Ref::Outcome::NeedsRw;
    case LogAnalysisEngine::Status::ModelRefused: return Ref::Outcome::ModelRefused;
    }
    return Ref::Outcome::Failed;
}

// afterRun chooses which gas flag is expected: the one a full run leaves, or the crossover one the
// row steps leave.
void compareRowArrays(Diffs &d, const Ref::Rows &w, bool afterRun)
{
    const auto &p = GlobalData_VX_LogAnalysis;
    compareArray(d, "LA_GR", p.LA_GR, w.GR);
    compareArray(d, "LA_SP", p.LA_SP, w.SP);
    compareArray(d, "LA_DP", p.LA_DP, w.DP);
    compareArray(d, "LA_NP", p.LA_NP, w.NP);
    compareArray(d, "LA_DT", p.LA_DT, w.DT);
    compareArray(d, "LA_RT", p.LA_RT, w.RT);
    compareArray(d, "LA_vsh", p.LA_vsh, w.vsh);
    compareArray(d, "LA_phi", p.LA_phi, w.phi);
    compareArray(d, "LA_Gasflag", p.LA_Gasflag, afterRun ? w.gasAfterRun : w.gasCrossover);
    compareArray(d, "LA_SW", p.LA_SW, w.SW);
    compareArray(d, "LA_Perm", p.LA_Perm, w.Perm);
    compareArray(d, "LA_TOCson", p.LA_TOCson, w.TOCson);
    compareArray(d, "LA_TOCden", p.LA_TOCden, w.TOCden);
    compareArray(d, "LA_Pay", p.LA_Pay, w.Pay);
    compareArray(d, "LA_PV", p.LA_PV, w.PV);
    compareArray(d, "LA_HPV", p.LA_HPV, w.HPV);
    compareArray(d, "LA_KH", p.LA_KH, w.KH);
    compareArray(d, "LA_OOIP", p.LA_OOIP, w.OOIP);
    compareArray(d, "LA_GIIP", p.LA_GIIP, w.GIIP);
}

// Runs the reference and a fresh engine on the globals as they stand and lists every
// difference (empty when they agree).
std::string crossCheckRun(LogAnalysisEngine &engine, double rwField)
{
    Diffs d;
    // The reference is evaluated on the globals as they stand, before the engine's run.
    const Ref::Result want = Ref::run(rwField);
    // Failed stays when the engine throws, so a VFailure is compared as a Failed outcome with its
    // text shown. Any other exception is a difference on its own.
    Ref::Outcome gotOutcome = Ref::Outcome::Failed;
    LogAnalysisEngine::RunResult got;
    std::string failure;
    try {
        got = engine.run(rwField);
        gotOutcome = engineOutcome(got.status);
    } catch (const VFailure &f) {
        failure = f.what();
    } catch (const std::exception &e) {
        d.add(std::string("engine threw a non-VFailure exception: ") + e.what());
    }
    // A different outcome ends the comparison; arrays and table are not checked.
    if (gotOutcome != want.outcome) {
        d.add(std::string("outcome ") + outcomeName(gotOutcome) + (failure.empty() ? "" : " (" + failure + ")")
              + ", expected " + outcomeName(want.outcome) + " " + want.failure.toStdString());
        return d.empty() ? std::string() : d.text();
    }
    // Only these two outcomes carry a message to compare.
    if (want.outcome == Ref::Outcome::NeedsRw || want.outcome == Ref::Outcome::ModelRefused) {
        if (got.message != want.message)
            d.add("message \"" + got.message.toStdString() + "\", expected \"" + want.message.toStdString() + "\"");
    }
    // Any outcome other than Ran leaves no arrays or table to compare.
    if (want.outcome != Ref::Outcome::Ran)
        return d.empty() ? std::string() : d.text();

    if (got.columnsInUse != want.columnsInUse)
        d.add("columnsInUse " + std::to_string(got.columnsInUse) + ", expected " + std::to_string(want.columnsInUse));
    // The engine must also write the column count into the LAS record, not only into its result.
    if (GlobalData_LAS.LASData(LASSlot::ColumnsInUse) != want.columnsInUse)
        d.add("LASData(5) " + num(GlobalData_LAS.LASData(LASSlot::ColumnsInUse)) + ", expected " +
              std::to_string(want.columnsInUse));
    compareRowArrays(d, want.rows, true);
    // Six table columns. A column evaluated on one side only is one difference, and its rows are
    // skipped.
    for (int k = 0; k < 6; ++k) {
        const auto &gc = got.columns[static_cast<std::size_t>(k)];
        const auto &wc = want.columns[static_cast<std::size_t>(k)];
        const std::string col = "column " + std::to_string(k + 1) + " ";
        if (gc.evaluated != wc.evaluated) {
            d.add(col + "evaluated " + std::to_string(gc.evaluated) + ", expected " + std::to_string(wc.evaluated));
            continue;
        }
        if (!wc.evaluated)
            continue;
        // Fourteen table rows. Row 11 is the gas flag, compared as a bool against a reference
        // value of exactly 1. Every row's text is checked with that row's decimal count.
        for (int i = 0; i < 14; ++i) {
            const auto ii = static_cast<std::size_t>(i);
            const std::string row = col + LogAnalysisEngine::rowLabel(i).toStdString();
            if (i == 11) {
                if (gc.gas != (wc.values[ii] == 1))
                    d.add(row + ": gas " + std::to_string(gc.gas));
            } else if (!same(gc.values[ii], wc.values[ii])) {
                d.add(row + " = " + num(gc.values[ii]) + ", expected " + num(wc.values[ii]));
            }
            if (!sameText(gc.texts[ii], wc.texts[ii], wc.values[ii], Ref::decimals(i)))
                d.add(row + " text \"" + gc.texts[ii].toStdString() + "\", expected \"" + wc.texts[ii].toStdString()
                      + "\"");
        }
    }
    return d.empty() ? std::string() : d.text();
}

// The result exports: the five per-row steps again, after a run.
std::string crossCheckRowSteps(LogAnalysisEngine &engine)
{
    Diffs d;
    const Ref::Result want = Ref::rowSteps();
    QString msg;
    bool threw = false;
    try {
        msg = engine.runRowSteps();
    } catch (const VFailure &) {
        threw = true;
    }
    // The engine must fail exactly when the reference says Failed. Messages must then match, and
    // arrays are compared only on Ran, with the crossover gas flag.
    if (threw != (want.outcome == Ref::Outcome::Failed))
        d.add(std::string("row steps: engine ") + (threw ? "failed" : "ran") + ", expected "
              + outcomeName(want.outcome));
    else if (msg != want.message)
        d.add("row steps message \"" + msg.toStdString() + "\"");
    else if (want.outcome == Ref::Outcome::Ran)
        compareRowArrays(d, want.rows, false);
    return d.empty() ? std::string() : d.text();
}

// Pre-analysis curves for rows first..last, compared curve by curve.
std::string crossCheckPre(LogAnalysisEngine &engine, std::int64_t first, std::int64_t last)
{
    Diffs d;
    const Ref::PreCurves want = Ref::preAnalysis(first, last);
    bool threw = false;
    // The engine returns a reference to curves it keeps; the pointer stays null when it throws.
    const LogAnalysisEngine::PreAnalysisCurves *got = nullptr;
    try {
        got = &engine.computePreAnalysis(first, last);
    } catch (const VFailure &) {
        threw = true;
    }
    if (threw != want.failed) {
        d.add(std::string("pre-analysis: engine ") + (threw ? "failed" : "ran") + ", expected "
              + (want.failed ? "failure" : "curves"));
        return d.text();
    }
    // Both failed, so they agree.
    if (threw)
        return {};
    // For each of fourteen curves: the exists flag, the length, and at most two value differences.
    for (int c = 0; c < 14; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        const std::string name = LogAnalysisEngine::preCurveName(c).toStdString();
        if (got->exists[cc] != want.exists[cc])
            d.add(name + " exists " + std::to_string(got->exists[cc]));
        const auto &gv = got->values[cc];
        const auto &wv = want.values[cc];
        if (gv.size() != wv.size()) {
            d.add(name + " holds " + std::to_string(gv.size()) + " values, expected " + std::to_string(wv.size()));
            continue;
        }
        int shown = 0;
        // The power of a negative porosity has no defined value; 0 is accepted for it.
        for (std::size_t k = 0; k < wv.size(); ++k)
            if (!same(gv[k], wv[k]) && !(std::isnan(wv[k]) && gv[k] == 0) && shown++ < 2)
                d.add(name + "[" + std::to_string(k) + "] = " + num(gv[k]) + ", expected " + num(wv[k]));
    }
    return d.empty() ? std::string() : d.text();
}

// Rows of the arrays the run left, free of nan and inf.
std::string nonFinite()
{
    // The input arrays GR, SP, DT and RT are not checked. The first non-finite entry found, index
    // 0 included, is the one reported.
    const auto &p = GlobalData_VX_LogAnalysis;
    const std::pair<const char *, const VArray<double> *> arrays[] = {
        {"LA_DP", &p.LA_DP},     {"LA_NP", &p.LA_NP},     {"LA_vsh", &p.LA_vsh}, {"LA_phi", &p.LA_phi},
        {"LA_SW", &p.LA_SW},     {"LA_Perm", &p.LA_Perm}, {"LA_TOCson", &p.LA_TOCson},
        {"LA_TOCden", &p.LA_TOCden}, {"LA_Pay", &p.LA_Pay}, {"LA_PV", &p.LA_PV}, {"LA_HPV", &p.LA_HPV},
        {"LA_KH", &p.LA_KH},     {"LA_OOIP", &p.LA_OOIP}, {"LA_GIIP", &p.LA_GIIP}};
    for (const auto &[name, a] : arrays)
        for (std::size_t r = 0; r < a->vec().size(); ++r)
            if (!std::isfinite(a->vec()[r]))
                return std::string(name) + "(" + std::to_string(r) + ") = " + num(a->vec()[r]);
    return {};
}

class EngineCrossCheck : public ::testing::Test
{
protected:
    // Each test starts from reset globals; looping tests also reset per case.
    void SetUp() override
    {
        GlobalData::resetAll();
    }
};

// ---------------------------------------------------------------------------------------
// Generated logs: every model code of every box, both unit systems, both density units,
// both neutron matrices, missing values and values at the thresholds, absent curves,
// intervals with and without their own Rw.

TEST_F(EngineCrossCheck, GeneratedLogsAgreeRowByRowAndInTheTable)
{
    // Counts seeds whose run agreed with the reference and reached the table.
    int ran = 0;
    for (int seed = 0; seed < 360; ++seed) {
        GlobalData::resetAll();
        // The generator seed depends only on the loop seed, so a failing seed can be rerun alone.
        Gen g(0x5eed0000u + static_cast<std::uint64_t>(seed));
        LogShape s;
        // Every 17th seed has a one-row log; the rest have 2..70 rows.
        s.rows = seed % 17 == 0 ? 1 : g.pick(2, 70);
        // Bits 0, 1 and 2 of the seed choose metric, kg/m3 and limestone, so all eight
        // combinations cycle every eight seeds.
        s.metric = seed % 2 == 1;
        s.kgm3 = (seed / 2) % 2 == 1;
        s.limestone = (seed / 4) % 2 == 1;
        s.gr = g.chance(0.85);
        s.sp = g.chance(0.7);
        s.den = g.chance(0.9);
        s.neu = g.chance(0.9);
        s.son = g.chance(0.8);
        s.nmr = g.chance(0.6);
        // Rt is always present; AbsentResistivityCurveEndsTheRun covers its absence.
        s.rt = true;
        s.extraColumn = g.chance(0.3);
        installLog(g, s);
        // Model codes come from the seed. For example, seed 37 gives shale 3, porosity 2 (from 37
        // / 5 = 7), Sw 2 and permeability 2.
        const int shale = 1 + seed % 5, poro = 1 + (seed / 5) % 6, sw = 1 + seed % 3, perm = 1 + seed % 2;
        installParameters(g, s.metric, shale, poro, sw, perm);
        // Shale resistivity 0 is set only for Sw models 2 and 3, on seeds that are multiples of
        // 11.
        if (sw != 1 && seed % 11 == 0)
            GlobalData_VX_LogAnalysis.LA_ResShale = 0; // refused model
        installIntervals(g, s.rows);

        LogAnalysisEngine engine;
        // The field value passed to the run is the stored whole-zone Rw.
        const double rw = GlobalData_VX_LogAnalysis.LA_RW(1);
        const std::string diff = crossCheckRun(engine, rw);
        EXPECT_TRUE(diff.empty()) << "seed " << seed << " (models " << shale << poro << sw << perm << ", rows "
                                  << s.rows << "): " << diff;
        // The reference is run again only to learn its outcome. The non-finite check and the row
        // steps follow only a run that agreed and reached the table.
        if (diff.empty() && Ref::run(rw).outcome == Ref::Outcome::Ran) {
            ++ran;
            const std::string nf = nonFinite();
            EXPECT_TRUE(nf.empty()) << "seed " << seed << ": " << nf;
            const std::string rs = crossCheckRowSteps(engine);
            EXPECT_TRUE(rs.empty()) << "seed " << seed << ": " << rs;
        }
        // Pre-analysis is checked whatever the run's outcome, on four ranges. They are the full
        // range, a range from row 0, an empty range with first above last, and an inner range when
        // there are more than three rows.
        const std::string pre = crossCheckPre(engine, 1, s.rows);
        EXPECT_TRUE(pre.empty()) << "seed " << seed << ": " << pre;
        const std::string withRow0 = crossCheckPre(engine, 0, s.rows / 2);
        EXPECT_TRUE(withRow0.empty()) << "seed " << seed << " (rows 0..N/2): " << withRow0;
        EXPECT_TRUE(crossCheckPre(engine, s.rows, s.rows - 1).empty()) << "seed " << seed << " (empty range)";
        if (s.rows > 3) {
            const std::string inner = crossCheckPre(engine, 2, s.rows - 1);
            EXPECT_TRUE(inner.empty()) << "seed " << seed << " (rows 2..N-1): " << inner;
        }
    }
    // At least 200 of the 360 seeds must reach the table.
    EXPECT_GT(ran, 200); // most cases get through to the table
}

// ---------------------------------------------------------------------------------------
// Targeted cases, each on a small log built here.

struct Small
{
    // depth, GR, density (g/cc), neutron, sonic, Rt
    std::vector<std::array<double, 6>> rows;
};

// Curves fill columns 1..5 in the fixed order GR, density, neutron, sonic, Rt, with depth in
// column 0. The whole-zone Rw is 0.05.
void loadSmall(const Small &s)
{
    TestLog log;
    log.curves = {{LASSlot::GRColumn, {}}, {LASSlot::DensityColumn, {}}, {LASSlot::NeutronColumn, {}},
                  {LASSlot::SonicColumn, {}}, {LASSlot::RtColumn, {}}};
    for (const auto &row : s.rows) {
        log.depths.push_back(row[0]);
        for (std::size_t c = 1; c <= 5; ++c)
            log.curves[c - 1].values.push_back(row[c]);
    }
    log.wholeZoneRw = 0.05;
    log.install();
}

Small sixRows()
{
    // Row 3 has Rt 0 and row 4 the null Rt; several tests below depend on both.
    return Small{{{{1000.0, 20, 2.30, 0.20, 80, 20}},
                  {{1000.5, 25, 2.25, 0.22, 85, 30}},
                  {{1001.0, 30, 2.28, 0.18, 82, 0}},
                  {{1001.5, 18, 2.20, 0.25, 90, kNull}},
                  {{1002.0, 22, 2.32, 0.16, 78, 15}},
                  {{1002.5, 24, 2.26, 0.21, 84, 25}}}};
}

TEST_F(EngineCrossCheck, IntervalWithoutItsOwnRwKeepsTheWholeZoneSaturation)
{
    loadSmall(sixRows());
    auto &L = GlobalData_LAS;
    auto &p = GlobalData_VX_LogAnalysis;
    // Interval 1 (rows 1..3) without Rw, interval 2 (rows 4..6) with its own: both columns
    // are evaluated, and interval 1's rows keep the whole zone's Rw.
    L.LASData(LASSlot::topRow(2)) = 1;
    L.LASData(LASSlot::bottomRow(2)) = 3;
    L.LASData(LASSlot::topRow(3)) = 4;
    L.LASData(LASSlot::bottomRow(3)) = 6;
    p.LA_RW(2) = 0;
    p.LA_RW(3) = 0.08;
    // A new engine per Sw model, so nothing carries over between models.
    for (double model : {1.0, 2.0, 3.0}) {
        p.LA_SwModel = model;
        LogAnalysisEngine engine;
        const std::string diff = crossCheckRun(engine, 0.05);
        EXPECT_TRUE(diff.empty()) << "Sw model " << model << ": " << diff;
        // Row 1 lies in interval 1, whose Rw is 0.
        EXPECT_GT(p.LA_SW(1), 0.0) << "interval 1 rows must not get Sw 0 from an Rw of 0";
    }
    // A negative interval Rw is treated the same way.
    p.LA_RW(2) = -0.1;
    LogAnalysisEngine engine;
    const std::string diff = crossCheckRun(engine, 0.05);
    EXPECT_TRUE(diff.empty()) << diff;
}

TEST_F(EngineCrossCheck, RowWithoutPositiveResistivityHasNoHydrocarbon)
{
    // Row 3 has Rt 0, row 4 a missing Rt: both Sw 1 under every model, never pay.
    loadSmall(sixRows());
    auto &p = GlobalData_VX_LogAnalysis;
    // Interval 1 covers rows 2..5, so rows 3 and 4 also pass through the interval step with its
    // own Rw.
    GlobalData_LAS.LASData(LASSlot::topRow(2)) = 2;
    GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 5;
    p.LA_RW(2) = 0.07; // the interval pass must not clear them either
    p.LA_PorosityModel = 4;
    for (double model : {1.0, 2.0, 3.0}) {
        p.LA_SwModel = model;
        LogAnalysisEngine engine;
        const std::string diff = crossCheckRun(engine, 0.05);
        EXPECT_TRUE(diff.empty()) << "Sw model " << model << ": " << diff;
        EXPECT_EQ(p.LA_SW(3), 1.0);
        EXPECT_EQ(p.LA_SW(4), 1.0);
        EXPECT_EQ(p.LA_Pay(3), 0.0);
        EXPECT_EQ(p.LA_Pay(4), 0.0);
    }
}

TEST_F(EngineCrossCheck, AbsentShaleCurveGivesShaleVolumeZero)
{
    // No gamma ray and no SP: models 1 to 3 have no curve; model 5 picks neutron-density.
    auto &p = GlobalData_VX_LogAnalysis;
    for (double model : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        for (bool noND : {false, true}) {
            GlobalData::resetAll();
            loadSmall(sixRows());
            // -99 in a column slot marks that curve absent.
            GlobalData_LAS.LASData(LASSlot::GRColumn) = -99;
            p.LA_PorosityModel = 4; // needs no shale volume
            if (noND) {
                // density only: no neutron-density estimate either; porosity from density
                GlobalData_LAS.LASData(LASSlot::NeutronColumn) = -99;
                p.LA_PorosityModel = 2;
            }
            p.LA_ShaleModel = model;
            LogAnalysisEngine engine;
            const std::string diff = crossCheckRun(engine, 0.05);
            EXPECT_TRUE(diff.empty()) << "shale model " << model << (noND ? " without N-D" : "") << ": " << diff;
            // Whatever the shale model, vsh must never exceed 1.
            for (std::int64_t r = 1; r <= p.LA_vsh.ubound(); ++r)
                EXPECT_LE(p.LA_vsh(r), 1.0) << "shale model " << model << " row " << r;
        }
    }
}

TEST_F(EngineCrossCheck, OneRowLogComputesWithZeroPay)
{
    auto &p = GlobalData_VX_LogAnalysis;
    for (double poro : {1.0, 2.0, 3.0, 4.0, 5.0}) {
        GlobalData::resetAll();
        // A single row, for which pay must come out 0 under every porosity model.
        loadSmall(Small{{{{1000.0, 10, 2.20, 0.25, 90, 40}}}});
        p.LA_PorosityModel = poro;
        p.LA_ShaleModel = 5;
        LogAnalysisEngine engine;
        const std::string diff = crossCheckRun(engine, 0.05);
        EXPECT_TRUE(diff.empty()) << "porosity model " << poro << ": " << diff;
        ASSERT_EQ(p.LA_Pay.ubound(), 1);
        EXPECT_EQ(p.LA_Pay(1), 0.0);
        const std::string rs = crossCheckRowSteps(engine);
        EXPECT_TRUE(rs.empty()) << rs;
    }
}

TEST_F(EngineCrossCheck, ZeroDivisorsAndLogarithmsGiveZeroNeverNan)
{
    auto &p = GlobalData_VX_LogAnalysis;
    // The lambdas capture nothing, so each converts to the plain function pointer.
    struct Case
    {
        const char *what;
        void (*apply)();
    };
    const Case cases[] = {
        {"equal matrix and fluid density", [] { GlobalData_LAS.LASData(LASSlot::DensityFluid) = GlobalData_LAS.LASData(LASSlot::DensityMatrix); }},
        {"equal matrix and fluid density in kg/m3",
         [] {
             auto &L = GlobalData_LAS;
             // Column 2 is density in loadSmall's order. Scaling it and both densities to kg/m3
             // repeats the zero difference in those units.
             for (std::int64_t r = 1; r <= L.LASLogData.rowUbound(); ++r)
                 L.LASLogData(r, 2) *= 1000;
             L.LASData(LASSlot::DensityFluid) = L.LASData(LASSlot::DensityMatrix) = 2650;
         }},
        {"zero pay everywhere (averages over H = 0)", [] { GlobalData_VX_LogAnalysis.LA_PoroCutoff = 0.9; }},
        {"interval with zero pay", [] {
             // Rows 3 and 4 hold Rt 0 and the null Rt, which
             // RowWithoutPositiveResistivityHasNoHydrocarbon requires never to be pay.
             GlobalData_LAS.LASData(LASSlot::topRow(2)) = 3;
             GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 4;
             GlobalData_VX_LogAnalysis.LA_RW(2) = 0.05;
         }},
        {"resistivity 0 in the organic-carbon logarithm", [] {}},
        {"sonic matrix equal to water less 0.0001", [] {
             GlobalData_VX_LogAnalysis.LA_DTMatrix = 189.0001;
             GlobalData_VX_LogAnalysis.LA_DTWater = 189.0;
         }},
    };
    for (const auto &c : cases) {
        // Each damage is applied to a freshly reset and reloaded log.
        for (double poro : {1.0, 2.0, 4.0, 5.0}) {
            GlobalData::resetAll();
            loadSmall(sixRows());
            p.LA_PorosityModel = poro;
            c.apply();
            LogAnalysisEngine engine;
            const std::string diff = crossCheckRun(engine, 0.05);
            EXPECT_TRUE(diff.empty()) << c.what << ", porosity model " << poro << ": " << diff;
            const std::string nf = nonFinite();
            EXPECT_TRUE(nf.empty()) << c.what << ", porosity model " << poro << ": " << nf;
            const std::string pre = crossCheckPre(engine, 1, 6);
            EXPECT_TRUE(pre.empty()) << c.what << ": " << pre;
        }
    }
}

TEST_F(EngineCrossCheck, ExportRowStepsReadTheLogAsItIsNow)
{
    // A run, then the depths change without a run: the export's per-row steps must use the
    // log's depths, not a copy kept from the run.
    loadSmall(sixRows());
    GlobalData_VX_LogAnalysis.LA_PorosityModel = 4;
    // The shared engine is used, so any state it kept from the run would reach the row steps.
    LogAnalysisEngine &engine = LogAnalysisEngine::shared();
    ASSERT_TRUE(crossCheckRun(engine, 0.05).empty());
    // New depths 2002, 2008, 2018 and so on, with growing steps unlike the run's 0.5 spacing.
    for (std::int64_t r = 1; r <= 6; ++r)
        GlobalData_LAS.LASLogData(r, 0) = 2000 + 2.0 * static_cast<double>(r * r);
    const std::string rs = crossCheckRowSteps(engine);
    EXPECT_TRUE(rs.empty()) << rs;
    // and a second run on another log through the same engine
    GlobalData::resetAll();
    // Three rows where the previous log had six, through the same engine.
    loadSmall(Small{{{{10, 20, 2.3, 0.2, 80, 20}}, {{10.5, 20, 2.3, 0.2, 80, 20}}, {{11, 20, 2.3, 0.2, 80, 20}}}});
    GlobalData_VX_LogAnalysis.LA_PorosityModel = 4;
    const std::string diff = crossCheckRun(engine, 0.05);
    EXPECT_TRUE(diff.empty()) << diff;
}

// ---------------------------------------------------------------------------------------
// Malformed globals: outside input (a model record, a half-finished import) must end in a
// VFailure or a result, never in undefined behaviour.

struct MalformedCase
{
    const char *what;
    void (*apply)();
};

// The six-row log, model 4, then the case's damage.
void loadMalformed(const MalformedCase &c)
{
    // Resetting first keeps one case's damage from reaching the next.
    GlobalData::resetAll();
    loadSmall(sixRows());
    GlobalData_VX_LogAnalysis.LA_PorosityModel = 4;
    c.apply();
}

// Only the kind of exception is checked: a VFailure or no exception passes, and any other
// std::exception fails the case.
TEST_F(EngineCrossCheck, MalformedGlobalsFailCleanly)
{
    const MalformedCase cases[] = {
        {"curve column beyond the log", [] { GlobalData_LAS.LASData(LASSlot::GRColumn) = 9; }},
        {"Rt column beyond the log", [] { GlobalData_LAS.LASData(LASSlot::RtColumn) = 6; }},
        {"curve column 0.5 (reads depth)", [] { GlobalData_LAS.LASData(LASSlot::SPColumn) = 0.5; }},
        {"row count beyond the log", [] { GlobalData_LAS.LASData(LASSlot::RowCount) = 9; }},
        {"row count 0", [] {
             GlobalData_LAS.LASData(LASSlot::RowCount) = 0;
             GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 0;
         }},
        {"row count 0, whole zone 1..6", [] { GlobalData_LAS.LASData(LASSlot::RowCount) = 0; }},
        {"whole zone ends beyond the log", [] { GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 8; }},
        {"whole zone ends before the log", [] { GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 4; }},
        {"whole zone empty", [] { GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 0; }},
        {"interval ends beyond the log", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(2)) = 2;
             GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 20;
             GlobalData_VX_LogAnalysis.LA_RW(2) = 0.1;
         }},
        {"interval ends beyond the log, no Rw", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(2)) = 2;
             GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 20;
             GlobalData_VX_LogAnalysis.LA_RW(3) = 0.1;
         }},
        {"interval starts at a negative row", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(3)) = -3;
             GlobalData_LAS.LASData(LASSlot::bottomRow(3)) = 2;
             GlobalData_VX_LogAnalysis.LA_RW(3) = 0.1;
         }},
        {"interval rows 0..2", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(3)) = 0;
             GlobalData_LAS.LASData(LASSlot::bottomRow(3)) = 2;
             GlobalData_VX_LogAnalysis.LA_RW(3) = 0.1;
         }},
        {"huge column number", [] { GlobalData_LAS.LASData(LASSlot::DensityColumn) = 1e300; }},
        {"huge row number", [] {
             GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 1e19;
             GlobalData_LAS.LASData(LASSlot::topRow(2)) = 1;
             GlobalData_VX_LogAnalysis.LA_RW(2) = 0.1;
         }},
        {"huge row count", [] { GlobalData_LAS.LASData(LASSlot::RowCount) = 1e19; }},
        {"not-a-number row count", [] { GlobalData_LAS.LASData(LASSlot::RowCount) = std::nan(""); }},
        {"not-a-number column", [] { GlobalData_LAS.LASData(LASSlot::SonicColumn) = std::nan(""); }},
        {"shale model 6", [] { GlobalData_VX_LogAnalysis.LA_ShaleModel = 6; }},
        {"porosity model 0", [] { GlobalData_VX_LogAnalysis.LA_PorosityModel = 0; }},
        {"porosity model 6 without NMR curve", [] { GlobalData_VX_LogAnalysis.LA_PorosityModel = 6; }},
        {"Sw model 4", [] { GlobalData_VX_LogAnalysis.LA_SwModel = 4; }},
        {"perm model 3", [] { GlobalData_VX_LogAnalysis.LA_PermModel = 3; }},
        {"log smaller than its row count", [] { GlobalData_LAS.LASLogData.reset(2, 5); }},
    };
    for (const auto &c : cases) {
        loadMalformed(c);
        LogAnalysisEngine engine;
        try {
            engine.run(0.05);
        } catch (const VFailure &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.what << ": not a VFailure: " << e.what();
        }
        try {
            // The pre-analysis starts at the whole zone's top row as the damaged globals hold it.
            engine.computePreAnalysis(static_cast<std::int64_t>(GlobalData_LAS.LASData(LASSlot::topRow(1))), 6);
        } catch (const VFailure &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << c.what << " (pre-analysis): not a VFailure: " << e.what();
        }
    }
}

// These cases go through the full cross-check, so outcome and numbers must match the reference,
// not only end without undefined behaviour.
TEST_F(EngineCrossCheck, MalformedGlobalsThatTheReferenceCanJudgeAgree)
{
    // Cases whose outcome the formulas decide (a VFailure where a read leaves the log or an
    // array, else the numbers).
    const MalformedCase cases[] = {
        {"curve column beyond the log", [] { GlobalData_LAS.LASData(LASSlot::GRColumn) = 9; }},
        {"row count beyond the log", [] { GlobalData_LAS.LASData(LASSlot::RowCount) = 9; }},
        {"row count 0", [] {
             GlobalData_LAS.LASData(LASSlot::RowCount) = 0;
             GlobalData_LAS.LASData(LASSlot::bottomRow(1)) = 0;
         }},
        {"interval ends beyond the log", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(2)) = 2;
             GlobalData_LAS.LASData(LASSlot::bottomRow(2)) = 20;
             GlobalData_VX_LogAnalysis.LA_RW(2) = 0.1;
         }},
        {"interval rows 0..2", [] {
             GlobalData_LAS.LASData(LASSlot::topRow(3)) = 0;
             GlobalData_LAS.LASData(LASSlot::bottomRow(3)) = 2;
             GlobalData_VX_LogAnalysis.LA_RW(3) = 0.1;
         }},
        {"interval rows reversed", [] {
             // Reversed interval rows appear only in this list.
             GlobalData_LAS.LASData(LASSlot::topRow(3)) = 5;
             GlobalData_LAS.LASData(LASSlot::bottomRow(3)) = 2;
             GlobalData_VX_LogAnalysis.LA_RW(3) = 0.1;
         }},
        {"shale model 6", [] { GlobalData_VX_LogAnalysis.LA_ShaleModel = 6; }},
        {"porosity model 0", [] { GlobalData_VX_LogAnalysis.LA_PorosityModel = 0; }},
        {"Sw model 4", [] { GlobalData_VX_LogAnalysis.LA_SwModel = 4; }},
        {"perm model 3", [] { GlobalData_VX_LogAnalysis.LA_PermModel = 3; }},
    };
    for (const auto &c : cases) {
        loadMalformed(c);
        LogAnalysisEngine engine;
        const std::string diff = crossCheckRun(engine, 0.05);
        EXPECT_TRUE(diff.empty()) << c.what << ": " << diff;
    }
}

TEST_F(EngineCrossCheck, AbsentResistivityCurveEndsTheRun)
{
    // Without an Rt curve the saturation step reads a row the array does not have.
    for (double poro : {1.0, 2.0, 4.0, 5.0}) {
        GlobalData::resetAll();
        loadSmall(sixRows());
        // -99 marks the Rt curve absent.
        GlobalData_LAS.LASData(LASSlot::RtColumn) = -99;
        GlobalData_VX_LogAnalysis.LA_PorosityModel = poro;
        LogAnalysisEngine engine;
        const std::string diff = crossCheckRun(engine, 0.05);
        EXPECT_TRUE(diff.empty()) << "porosity model " << poro << ": " << diff;
    }
}

TEST_F(EngineCrossCheck, WholeZoneUsesTheStoredRwNotTheFieldNumber)
{
    // The field only guards the run; the rows take LA_RW(1), which keeps its last positive value.
    loadSmall(sixRows());
    // The field value 0.07 differs from LA_RW(1) 0.2, so engine and reference must both take 0.2
    // for the rows.
    GlobalData_VX_LogAnalysis.LA_RW(1) = 0.2;
    GlobalData_VX_LogAnalysis.LA_PorosityModel = 4;
    LogAnalysisEngine engine;
    const std::string diff = crossCheckRun(engine, 0.07);
    EXPECT_TRUE(diff.empty()) << diff;
}

TEST_F(EngineCrossCheck, SharedEngineGivesTheSameNumbersAcrossLogsOfOtherSizes)
{
    LogAnalysisEngine &engine = LogAnalysisEngine::shared();
    // Sizes rise and fall and repeat 40, so one engine must resize its arrays for each log.
    const int sizes[] = {40, 3, 1, 55, 2, 40};
    int i = 0;
    for (int rows : sizes) {
        GlobalData::resetAll();
        Gen g(0xabc0u + static_cast<std::uint64_t>(i));
        LogShape s;
        s.rows = rows;
        s.metric = i % 2 == 1;
        installLog(g, s);
        // The porosity model alternates between 5 and 4.
        installParameters(g, s.metric, 1 + i % 5, i % 2 == 0 ? 5 : 4, 1 + i % 3, 1 + i % 2);
        installIntervals(g, rows);
        const std::string diff = crossCheckRun(engine, GlobalData_VX_LogAnalysis.LA_RW(1));
        EXPECT_TRUE(diff.empty()) << "log " << i << " of " << rows << " rows: " << diff;
        const std::string pre = crossCheckPre(engine, 1, rows);
        EXPECT_TRUE(pre.empty()) << "log " << i << ": " << pre;
        ++i;
    }
}

TEST_F(EngineCrossCheck, BothAgreeWithHandWorkedValues)
{
    // depth, GR, density, neutron (unused), sonic, Rt; NMR porosity is set in column 3.
    // Density 2.485 with matrix 2.65 and fluid 1.0 is a density porosity of 0.1.
    loadSmall(Small{{{{10.0, 0, 2.485, 0.2, 80, 20}},
                     {{10.5, 30, 2.485, 0.2, 80, 20}},
                     {{11.0, 0, 2.485, 0.3, 80, 10}},
                     {{11.5, 0, 2.650, 0.35, 80, 1}}}});
    auto &L = GlobalData_LAS;
    auto &p = GlobalData_VX_LogAnalysis;
    // Neutron is marked absent, and the NMR slot points at column 3, which holds the neutron
    // values. NMR porosity is therefore 0.2, 0.2, 0.3 and 0.35.
    L.LASData(LASSlot::NeutronColumn) = -99;
    L.LASData(LASSlot::NmrPorosityColumn) = 3; // NMR porosity, taken as stored
    p.LA_PorosityModel = 6;
    p.LA_ShaleModel = 1;
    p.LA_ResArea = 640;
    p.LA_OilBo = 1.2;
    p.LA_GasBg = 0.5;
    // Expected Sw within 0.005: the first index is the Sw model, the second is row 1 or 2.
    const double sw[3][2] = {{0.22, 0.22}, {0.22, 0.17}, {0.28, 0.23}}; // rows 1 and 2 by model
    for (int model = 1; model <= 3; ++model) {
        p.LA_SwModel = model;
        // Sw model 1 runs with permeability model 1; Sw models 2 and 3 run with permeability model
        // 2.
        p.LA_PermModel = model == 1 ? 1 : 2;
        LogAnalysisEngine engine;
        ASSERT_EQ(engine.run(0.05).status, LogAnalysisEngine::Status::Ran);
        const Ref::Result want = Ref::run(0.05);
        ASSERT_EQ(want.outcome, Ref::Outcome::Ran);
        for (int row = 1; row <= 2; ++row) {
            EXPECT_NEAR(p.LA_SW(row), sw[model - 1][row - 1], 0.005) << "model " << model << " row " << row;
            EXPECT_NEAR(want.rows.SW[static_cast<std::size_t>(row)], sw[model - 1][row - 1], 0.005);
        }
        // Row 2 is left out of the permeability checks.
        const double perm[2][3] = {{64, 729, 1000}, {116, 692, 1000}}; // rows 1, 3, 4
        const int permRows[3] = {1, 3, 4};
        for (int j = 0; j < 3; ++j) {
            const double k = perm[p.LA_PermModel == 1 ? 0 : 1][j];
            EXPECT_NEAR(p.LA_Perm(permRows[j]), k, 0.5);
            EXPECT_NEAR(want.rows.Perm[static_cast<std::size_t>(permRows[j])], k, 0.5);
        }
        EXPECT_NEAR(p.LA_TOCden(3), 4.10, 0.005);
        EXPECT_NEAR(want.rows.TOCden[3], 4.10, 0.005);
        EXPECT_NEAR(p.LA_TOCden(4), -11.6, 0.05);
        EXPECT_NEAR(want.rows.TOCden[4], -11.6, 0.05);
        EXPECT_NEAR(p.LA_TOCson(3), 0.80, 0.005);
        EXPECT_NEAR(want.rows.TOCson[3], 0.80, 0.005);
        // rows 1 and 2 are pay: 0.5 each, row 1 from the step to row 2
        EXPECT_DOUBLE_EQ(p.LA_Pay(1), 0.5);
        EXPECT_DOUBLE_EQ(p.LA_Pay(2), 0.5);
        // PV(1) is 0.1, and HPV is the (1 - Sw) share of it.
        EXPECT_NEAR(p.LA_PV(1), 0.1, 1e-12);
        const double hpv = (1 - p.LA_SW(1)) * 0.1;
        EXPECT_NEAR(p.LA_HPV(1), hpv, 1e-12);
        // OOIP and GIIP are checked as HPV times 7.758 or 0.04356, times the area, over Bo or Bg.
        EXPECT_NEAR(p.LA_OOIP(1), hpv * 7.758 * 640 / 1.2, 1e-9);
        EXPECT_NEAR(p.LA_GIIP(1), hpv * 0.04356 * 640 / 0.5, 1e-9);
        // The run is repeated and compared with the reference in full.
        EXPECT_TRUE(crossCheckRun(engine, 0.05).empty());
    }
    // The flag is set and Sw model 3 is run again. Only TOCson in row 3 is checked, now -12.2
    // where it was 0.80.
    GlobalData_Conv.Oilfield_Metric_Flag = 1;
    LogAnalysisEngine engine;
    ASSERT_EQ(engine.run(0.05).status, LogAnalysisEngine::Status::Ran);
    EXPECT_NEAR(p.LA_TOCson(3), -12.2, 0.05);
    EXPECT_NEAR(Ref::run(0.05).rows.TOCson[3], -12.2, 0.05);
}

TEST_F(EngineCrossCheck, RowsExactlyAtTheCutOffsArePay)
{
    // Cut-offs set to the very values of pay candidates, one cut-off at a time.
    auto &p = GlobalData_VX_LogAnalysis;
    // which picks the cut-off under test: 0 shale volume, 1 Sw, 2 porosity.
    for (int which = 0; which < 3; ++which) {
        for (std::int64_t row = 1; row <= 6; ++row) {
            GlobalData::resetAll();
            loadSmall(sixRows());
            p.LA_PorosityModel = 5;
            // The first run uses cut-offs meant to pass every row, to read each row's own vsh, Sw
            // and porosity.
            p.LA_VshCutoff = p.LA_SwCutoff = 1;
            p.LA_PoroCutoff = 0;
            LogAnalysisEngine engine;
            ASSERT_EQ(engine.run(0.05).status, LogAnalysisEngine::Status::Ran);
            if (which == 0)
                p.LA_VshCutoff = p.LA_vsh(row);
            else if (which == 1)
                p.LA_SwCutoff = p.LA_SW(row);
            else
                p.LA_PoroCutoff = p.LA_phi(row);
            // The run is repeated with one cut-off equal to that row's own value.
            const std::string diff = crossCheckRun(engine, 0.05);
            EXPECT_TRUE(diff.empty()) << "cut-off " << which << " at row " << row << ": " << diff;
            // A row with Sw 1 is never pay, so only rows below 1 are checked. Sitting exactly on
            // the cut-off must still count as pay.
            if (p.LA_SW(row) < 1) {
                EXPECT_GT(p.LA_Pay(row), 0.0) << "cut-off " << which << " at row " << row;
            }
        }
    }
}

TEST_F(EngineCrossCheck, ZeroResistivityEntersTheOrganicCarbonEstimates)
{
    // Rows 3 (Rt 0) and 4 (Rt missing, stored 0) pass the Rt < 0 guard; log10 of 0 counts 0.
    loadSmall(sixRows());
    GlobalData_VX_LogAnalysis.LA_PorosityModel = 4;
    LogAnalysisEngine engine;
    const std::string diff = crossCheckRun(engine, 0.05);
    EXPECT_TRUE(diff.empty()) << diff;
    auto &p = GlobalData_VX_LogAnalysis;
    // Bulk density in kg/m3 rebuilt from DP: 2650 at DP 0 and 1000 at DP 1.
    const double rho = 2650 - 1650 * p.LA_DP(3);
    EXPECT_NEAR(p.LA_TOCden(3), 45.14 + (-0.1429 * (rho - 1014)) / 4.122, 1e-12);
    // Row 3's sonic reading is 82, scaled by 3.281 as a per-foot value.
    EXPECT_NEAR(p.LA_TOCson(3), 0.0714 * (3.281 * 82) - 31.86, 1e-12);
}

} // namespace
