#pragma once

#include <cstdint>
#include <vector>

namespace corvinth {

// Time derivative of a series in logarithmic time with a smoothing window L
// in decades: near each sample it looks for neighbours more than L decades
// away, takes ln y against ln x slopes between them (Bourdet's weighted
// three-point slope in the middle, one-sided chords anchored at the first and
// last sample near the ends) and turns the slope into dy/dx = slope * y / x.
// Element 0 is never computed.
//
// The neighbour searches depend only on x and L, so a Plan holds them for one
// time column and window and applies them to any number of value columns.
// For times that are all above 0 and non-decreasing the plan is found with
// two pointers; otherwise with the step-by-step search. Both give the same
// result, bit for bit, as literal().
class TimeDerivative
{
public:
    enum class Failure {
        None,
        WithMessage, // no neighbour beyond the window: "There is a problem with this smoothing factor..."
        Silent       // the left end zone reached the last sample
    };

    struct Result
    {
        std::vector<double> d; // same length as x; what was computed before a failure, 0 elsewhere
        Failure failure = Failure::None;
        bool failed() const { return failure != Failure::None; }
    };

    class Plan
    {
    public:
        // Neighbour searches for the times x (index 0..n) and window L.
        Plan(const double *x, std::int64_t count, double window);
        Plan(const std::vector<double> &x, double window) : Plan(x.data(), static_cast<std::int64_t>(x.size()), window) {}

        // The derivative of y (at least as long as x) with respect to x.
        Result apply(const double *x, const double *y) const;
        Result apply(const std::vector<double> &x, const std::vector<double> &y) const { return apply(x.data(), y.data()); }

        Failure failure() const { return m_failure; }
        bool usedTwoPointers() const { return m_twoPointers; }

    private:
        enum class Stage { Left, Right, LeftZone, RightZone, Central, Done };
        void buildTwoPointers(const double *x, double L);
        void buildLiteral(const double *x, double L);

        std::int64_t m_n = -1; // upper bound of x
        std::int64_t m_i = 0, m_j = 0;
        std::vector<std::int64_t> m_leftM;  // k = 2..i
        std::vector<std::int64_t> m_rightM; // k = j..n-1
        std::vector<std::int64_t> m_p, m_q; // k = i..j
        std::vector<double> m_leftLogX, m_rightLogX, m_dR, m_dL;
        Stage m_failStage = Stage::Done;  // the step that failed (Done: none)
        Failure m_failure = Failure::None;
        bool m_twoPointers = false;
        bool m_tooShort = false;
    };

    // The step-by-step algorithm, kept as the reference.
    static Result literal(const std::vector<double> &x, const std::vector<double> &y, double window);

    // Fewer than two samples give zeros and no failure.
    static Result compute(const std::vector<double> &x, const std::vector<double> &y, double window)
    {
        return Plan(x, window).apply(x, y);
    }

    // True where two pointers may replace the step-by-step searches.
    static bool positiveNonDecreasing(const double *x, std::int64_t count);
};

} // namespace corvinth
