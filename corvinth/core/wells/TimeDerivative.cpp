/*
 * Computes the log-log time derivative d[k] = y[k]/x[k] times a chord slope in ln y against ln x.
 * Each sample is paired with samples at least L decades away: a left zone uses the chord from
 * sample 1, a right zone the chord to sample n, and the centre averages its two neighbouring
 * chords. Entry 0 is never computed and stays 0. literal works everything out in one pass. Plan
 * finds the partner indices and log-time ratios once; apply then reuses them for any value column,
 * filling the same entries literal fills before it would stop at the same failure.
 */
#include "corvinth/core/wells/TimeDerivative.h"

#include <cmath>

namespace corvinth {

namespace {

// Dividing a natural logarithm by Ln10 gives decades.
const double Ln10 = std::log(10.0);

// Distance in decades from x(b) to x(a).
inline double r(const double *x, std::int64_t a, std::int64_t b) { return std::log(x[a] / x[b]) / Ln10; }
// ln-ln chord slope between samples a and b.
inline double S(const double *x, const double *y, std::int64_t a, std::int64_t b)
{
    return std::log(y[a] / y[b]) / std::log(x[a] / x[b]);
}

// Sample 1 takes the chord from 1 to i. A zero y gives 0 instead of the log of 0 or of an infinite
// ratio.
inline double firstSample(const double *x, const double *y, std::int64_t i)
{
    return (y[1] == 0 || y[i] == 0) ? 0.0 : y[1] / x[1] * S(x, y, i, 1);
}
inline double lastSample(const double *x, const double *y, std::int64_t n, std::int64_t j)
{
    return (y[n] == 0 || y[j] == 0) ? 0.0 : y[n] / x[n] * S(x, y, n, j);
}
// Every left-zone sample k uses the chord from sample 1 to m, scaled by its own y[k]/x[k].
inline double leftZone(const double *x, const double *y, std::int64_t k, std::int64_t m)
{
    return (y[m] == 0 || y[1] == 0) ? 0.0 : y[k] / x[k] * S(x, y, m, 1);
}
inline double rightZone(const double *x, const double *y, std::int64_t n, std::int64_t k, std::int64_t m)
{
    return (y[n] == 0 || y[m] == 0) ? 0.0 : y[k] / x[k] * S(x, y, n, m);
}
// Each side's slope is weighted by the other side's distance, so equal distances give the plain
// mean of the two slopes.
inline double central(const double *x, const double *y, std::int64_t k, std::int64_t p, std::int64_t q)
{
    const double dR = Ln10 * r(x, p, k);
    const double dL = Ln10 * r(x, k, q);
    const double tL = (y[k] == 0 || y[q] == 0) ? 0.0 : std::log(y[k] / y[q]) / dL * dR / (dL + dR);
    const double tR = (y[k] == 0 || y[p] == 0) ? 0.0 : std::log(y[p] / y[k]) / dR * dL / (dL + dR);
    return y[k] / x[k] * (tR + tL);
}

// The same with the parts that depend on x alone computed beforehand (the
// same expressions, so the same bits).
inline double chord(const double *y, std::int64_t a, std::int64_t b, double logX)
{
    return std::log(y[a] / y[b]) / logX;
}
inline double centralWith(const double *x, const double *y, std::int64_t k, std::int64_t p, std::int64_t q, double dR,
                          double dL)
{
    const double tL = (y[k] == 0 || y[q] == 0) ? 0.0 : std::log(y[k] / y[q]) / dL * dR / (dL + dR);
    const double tR = (y[k] == 0 || y[p] == 0) ? 0.0 : std::log(y[p] / y[k]) / dR * dL / (dL + dR);
    return y[k] / x[k] * (tR + tL);
}

// Step-by-step searches; -1 / n + 1 when they run past the end.
inline std::int64_t searchUp(const double *x, std::int64_t n, std::int64_t from, std::int64_t anchor, double L)
{
    // Returns the first m at or after from that lies more than L decades above the anchor.
    std::int64_t m = from;
    while (m <= n && r(x, m, anchor) <= L)
        ++m;
    return m;
}
inline std::int64_t searchDown(const double *x, std::int64_t from, std::int64_t anchor, double L)
{
    std::int64_t m = from;
    while (m >= 0 && r(x, anchor, m) <= L)
        --m;
    return m;
}

} // namespace

bool TimeDerivative::positiveNonDecreasing(const double *x, std::int64_t count)
{
    for (std::int64_t k = 0; k < count; ++k) {
        // The test is written with a negation so that a NaN also fails.
        if (!(x[k] > 0) || !std::isfinite(x[k]))
            return false;
        if (k > 0 && !(x[k] >= x[k - 1]))
            return false;
    }
    return true;
}

TimeDerivative::Result TimeDerivative::literal(const std::vector<double> &xv, const std::vector<double> &yv, double L)
{
    Result res;
    // n is the last index. yv is read at the same indices as xv, so it must hold at least as many
    // samples.
    const std::int64_t n = static_cast<std::int64_t>(xv.size()) - 1;
    res.d.assign(xv.size(), 0.0);
    // With fewer than two samples every entry is 0 and no failure is set.
    if (n < 1)
        return res;
    const double *x = xv.data();
    const double *y = yv.data();
    double *d = res.d.data();
    auto fail = [&](Failure f) { res.failure = f; return res; };

    // With x[1] = 1 and L = 1, i is the first sample with x above 10; samples 2..i form the left
    // zone.
    std::int64_t i = searchUp(x, n, 1, 1, L);
    if (i > n)
        return fail(Failure::WithMessage);
    d[1] = firstSample(x, y, i);
    // j is the nearest sample below n that lies more than L decades below x[n]; samples j..n - 1
    // form the right zone.
    std::int64_t j = searchDown(x, n - 1, n, L);
    if (j < 0)
        return fail(Failure::WithMessage);
    d[n] = lastSample(x, y, n, j);
    for (std::int64_t k = 2; k <= i; ++k) {
        // With no sample above k there is nothing to search, and the failure is silent.
        if (k + 1 > n)
            return fail(Failure::Silent);
        const std::int64_t m = searchUp(x, n, k + 1, k, L);
        if (m > n)
            return fail(Failure::WithMessage);
        d[k] = leftZone(x, y, k, m);
    }
    for (std::int64_t k = j; k <= n - 1; ++k) {
        const std::int64_t m = searchDown(x, k - 1, k, L);
        if (m < 0)
            return fail(Failure::WithMessage);
        d[k] = rightZone(x, y, n, k, m);
    }
    // This loop runs last, so it overwrites d[i] and d[j] already set by the zone loops. When i >
    // j it does nothing and the zones overlap.
    for (std::int64_t k = i; k <= j; ++k) {
        const std::int64_t p = searchUp(x, n, k + 1, k, L);
        if (p > n)
            return fail(Failure::WithMessage);
        const std::int64_t q = searchDown(x, k - 1, k, L);
        if (q < 0)
            return fail(Failure::WithMessage);
        d[k] = central(x, y, k, p, q);
    }
    return res;
}

// m_n is the last index; fewer than two times mark the plan too short and leave everything empty.
TimeDerivative::Plan::Plan(const double *x, std::int64_t count, double window) : m_n(count - 1)
{
    if (m_n < 1) {
        m_tooShort = true;
        return;
    }
    m_twoPointers = positiveNonDecreasing(x, count);
    if (m_twoPointers)
        buildTwoPointers(x, window);
    else
        buildLiteral(x, window);
    // The logarithms of time ratios, once for every value column.
    m_leftLogX.reserve(m_leftM.size());
    for (std::int64_t m : m_leftM)
        m_leftLogX.push_back(std::log(x[m] / x[1]));
    m_rightLogX.reserve(m_rightM.size());
    for (std::int64_t m : m_rightM)
        m_rightLogX.push_back(std::log(x[m_n] / x[m]));
    m_dR.reserve(m_p.size());
    m_dL.reserve(m_p.size());
    for (std::size_t a = 0; a < m_p.size(); ++a) {
        const std::int64_t k = m_i + static_cast<std::int64_t>(a);
        // These are the same expressions as in central, so centralWith matches it bit for bit.
        m_dR.push_back(Ln10 * r(x, m_p[a], k));
        m_dL.push_back(Ln10 * r(x, k, m_q[a]));
    }
}

void TimeDerivative::Plan::buildLiteral(const double *x, double L)
{
    const std::int64_t n = m_n;
    // The lambda records where the build stopped; returning its result ends the build there.
    auto fail = [&](Stage s, Failure f) { m_failStage = s; m_failure = f; };
    m_i = searchUp(x, n, 1, 1, L);
    if (m_i > n)
        return fail(Stage::Left, Failure::WithMessage);
    m_j = searchDown(x, n - 1, n, L);
    if (m_j < 0)
        return fail(Stage::Right, Failure::WithMessage);
    for (std::int64_t k = 2; k <= m_i; ++k) {
        if (k + 1 > n)
            return fail(Stage::LeftZone, Failure::Silent);
        const std::int64_t m = searchUp(x, n, k + 1, k, L);
        if (m > n)
            return fail(Stage::LeftZone, Failure::WithMessage);
        m_leftM.push_back(m);
    }
    for (std::int64_t k = m_j; k <= n - 1; ++k) {
        const std::int64_t m = searchDown(x, k - 1, k, L);
        if (m < 0)
            return fail(Stage::RightZone, Failure::WithMessage);
        m_rightM.push_back(m);
    }
    for (std::int64_t k = m_i; k <= m_j; ++k) {
        const std::int64_t p = searchUp(x, n, k + 1, k, L);
        if (p > n)
            return fail(Stage::Central, Failure::WithMessage);
        const std::int64_t q = searchDown(x, k - 1, k, L);
        if (q < 0)
            return fail(Stage::Central, Failure::WithMessage);
        m_p.push_back(p);
        m_q.push_back(q);
    }
}

// With positive, non-decreasing times the distance r(m, k) grows with m and
// shrinks with k, so the first sample beyond the window above k, and the
// nearest one beyond it below k, only move forward as k grows.
void TimeDerivative::Plan::buildTwoPointers(const double *x, double L)
{
    const std::int64_t n = m_n;
    auto fail = [&](Stage s, Failure f) { m_failStage = s; m_failure = f; };
    m_i = searchUp(x, n, 1, 1, L);
    if (m_i > n)
        return fail(Stage::Left, Failure::WithMessage);
    m_j = searchDown(x, n - 1, n, L);
    if (m_j < 0)
        return fail(Stage::Right, Failure::WithMessage);

    // First m > k with r(m, k) > L (n + 1 when none). up holds the answer for
    // the previous k; every m below it was within the window of that k and so
    // of this one too.
    std::int64_t up = 0;
    auto nextUp = [&](std::int64_t k) {
        // Starting at up is valid because r(m, k) only shrinks as k grows.
        std::int64_t m = std::max(up, k + 1);
        while (m <= n && r(x, m, k) <= L)
            ++m;
        up = m;
        return m;
    };
    // Nearest m < k with r(k, m) > L (-1 when none): the samples beyond the
    // window below k form a prefix 0..m that only grows with k.
    std::int64_t within = 0; // first sample within the window of the previous k
    auto nextDown = [&](std::int64_t k) {
        std::int64_t t = within;
        // Samples below within stay beyond the window for every larger k, so the scan resumes
        // there.
        while (t < k && r(x, k, t) > L)
            ++t;
        within = t;
        return t - 1;
    };

    for (std::int64_t k = 2; k <= m_i; ++k) {
        if (k + 1 > n)
            return fail(Stage::LeftZone, Failure::Silent);
        const std::int64_t m = nextUp(k);
        if (m > n)
            return fail(Stage::LeftZone, Failure::WithMessage);
        m_leftM.push_back(m);
    }
    for (std::int64_t k = m_j; k <= n - 1; ++k) {
        const std::int64_t m = nextDown(k);
        if (m < 0)
            return fail(Stage::RightZone, Failure::WithMessage);
        m_rightM.push_back(m);
    }
    // The central pass restarts at k = m_i, below the k the zone loops ended on, so both pointers
    // start again from 0.
    up = 0;
    within = 0;
    for (std::int64_t k = m_i; k <= m_j; ++k) {
        const std::int64_t p = nextUp(k);
        if (p > n)
            return fail(Stage::Central, Failure::WithMessage);
        const std::int64_t q = nextDown(k);
        if (q < 0)
            return fail(Stage::Central, Failure::WithMessage);
        m_p.push_back(p);
        m_q.push_back(q);
    }
}

// x supplies the y[k]/x[k] scaling; the partner indices and log ratios come from the times the
// plan was built on.
TimeDerivative::Result TimeDerivative::Plan::apply(const double *x, const double *y) const
{
    Result res;
    // d has m_n + 1 entries, so y must hold at least that many values.
    res.d.assign(static_cast<std::size_t>(m_n + 1), 0.0);
    if (m_tooShort)
        return res;
    res.failure = m_failure;
    double *d = res.d.data();
    const std::int64_t n = m_n;
    // Each stage check returns at the point where literal would have stopped, with the same
    // entries filled.
    if (m_failStage == Stage::Left)
        return res;
    d[1] = firstSample(x, y, m_i);
    if (m_failStage == Stage::Right)
        return res;
    d[n] = lastSample(x, y, n, m_j);
    for (std::size_t a = 0; a < m_leftM.size(); ++a) {
        const std::int64_t k = 2 + static_cast<std::int64_t>(a), m = m_leftM[a];
        // This is the same zero test as leftZone, with the stored log of the time ratio in place
        // of S.
        d[k] = (y[m] == 0 || y[1] == 0) ? 0.0 : y[k] / x[k] * chord(y, m, 1, m_leftLogX[a]);
    }
    if (m_failStage == Stage::LeftZone)
        return res;
    for (std::size_t a = 0; a < m_rightM.size(); ++a) {
        const std::int64_t k = m_j + static_cast<std::int64_t>(a), m = m_rightM[a];
        d[k] = (y[n] == 0 || y[m] == 0) ? 0.0 : y[k] / x[k] * chord(y, n, m, m_rightLogX[a]);
    }
    if (m_failStage == Stage::RightZone)
        return res;
    // As in literal, the central entries come last and overwrite the zone values at m_i and m_j.
    for (std::size_t a = 0; a < m_p.size(); ++a) {
        const std::int64_t k = m_i + static_cast<std::int64_t>(a);
        d[k] = centralWith(x, y, k, m_p[a], m_q[a], m_dR[a], m_dL[a]);
    }
    return res;
}

} // namespace corvinth
