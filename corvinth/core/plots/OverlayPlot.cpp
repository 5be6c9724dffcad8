#include "corvinth/core/plots/OverlayPlot.h"

#include "corvinth/core/globals/PlotSlots.h"
#include "plotlib/core/AxisFit.h"

#include <algorithm>
#include <cmath>

namespace corvinth {

namespace {

struct Extent
{
    bool any = false;
    double min = 0, max = 0;
    void add(const std::vector<double> &values)
    {
        for (double v : values) {
            if (!std::isfinite(v))
                continue;
            if (!any) {
                min = max = v;
                any = true;
            } else {
                min = std::min(min, v);
                max = std::max(max, v);
            }
        }
    }
};

} // namespace

OverlayPlot::Limits OverlayPlot::fit(const std::vector<const Trace *> &traces)
{
    Extent ex, ey;
    for (const Trace *t : traces) {
        ex.add(t->x);
        ey.add(t->y);
    }
    const AxisFit::Range rx = AxisFit::linear(ex.any, ex.min, ex.max);
    const AxisFit::Range ry = AxisFit::linear(ey.any, ey.min, ey.max);
    return {rx.lo, rx.hi, ry.lo, ry.hi};
}

OverlayPlot::Groups OverlayPlot::groupsToRebuild(std::int64_t currentPlot, bool delayFlag, double maxX0,
                                                 double maxX2, bool twoGroups)
{
    Groups g;
    g.forwardPlot = (currentPlot == 1 || currentPlot == 3) ? currentPlot - 1 : currentPlot;
    g.group0 = currentPlot == 0 || currentPlot == 1 || (delayFlag && maxX0 > 1);
    g.group1 = g.forwardPlot == 2 || g.forwardPlot == 3 || (delayFlag && twoGroups && maxX2 > 1);
    return g;
}

QString OverlayPlot::labelOf(const Request &rq)
{
    // From this plot's choices alone, never from the label already there, so
    // rebuilding again does not grow it; with no column chosen it stays.
    const Side &ref = rq.reference;
    const Side &nor = rq.normalised;
    if (!nor.present())
        return ref.present() ? ref.columnName : rq.yLabel;
    const QString normLabel = QStringLiteral("Norm-") + nor.columnName;
    return ref.present() ? ref.columnName + QStringLiteral(" & ") + normLabel : normLabel;
}

OverlayPlot::Limits OverlayPlot::keep(Limits limits, const Limits &from, unsigned bits)
{
    if (bits & PlotSlots::MinXBit)
        limits.minX = from.minX;
    if (bits & PlotSlots::MaxXBit)
        limits.maxX = from.maxX;
    if (bits & PlotSlots::MinYBit)
        limits.minY = from.minY;
    if (bits & PlotSlots::MaxYBit)
        limits.maxY = from.maxY;
    return limits;
}

OverlayPlot::Limits OverlayPlot::keepTyped(const Limits &fitted, const Limits &typed, unsigned &bits)
{
    Limits out = keep(fitted, typed, bits);
    // One typed limit beside a fitted one: where they meet or cross, the axis
    // would show no ticks and no data, so it is fitted whole.
    auto oneSided = [&](unsigned axisBits) {
        const unsigned b = bits & axisBits;
        return b != 0 && b != axisBits;
    };
    if (oneSided(PlotSlots::XBits) && !(out.minX < out.maxX)) {
        out.minX = fitted.minX;
        out.maxX = fitted.maxX;
        bits &= ~PlotSlots::XBits;
    }
    if (oneSided(PlotSlots::YBits) && !(out.minY < out.maxY)) {
        out.minY = fitted.minY;
        out.maxY = fitted.maxY;
        bits &= ~PlotSlots::YBits;
    }
    return out;
}

OverlayPlot::Result OverlayPlot::build(const Request &rq)
{
    Result r = buildFitted(rq);
    r.typedLimits = rq.typedLimits & PlotSlots::LimitBits;
    // Stored limits already hold the typed ones, as the graph showed them.
    const bool storedLimits = rq.keepStoredLimits && rq.wasFormed && r.normalised;
    r.limits = storedLimits ? keep(r.limits, rq.stored, r.typedLimits)
                            : keepTyped(r.limits, rq.stored, r.typedLimits);
    // Kept limits that meet or cross (typed and not committed, or from a file
    // written before such limits were refused) would leave the axis without
    // ticks or data: that axis is fitted whole.
    if (!(r.limits.minX < r.limits.maxX) || !(r.limits.minY < r.limits.maxY)) {
        std::vector<const Trace *> drawn;
        if (r.reference)
            drawn.push_back(&*r.reference);
        if (r.normalised)
            drawn.push_back(&*r.normalised);
        const Limits fitted = fit(drawn);
        if (!(r.limits.minX < r.limits.maxX)) {
            r.limits.minX = fitted.minX;
            r.limits.maxX = fitted.maxX;
            r.typedLimits &= ~PlotSlots::XBits;
        }
        if (!(r.limits.minY < r.limits.maxY)) {
            r.limits.minY = fitted.minY;
            r.limits.maxY = fitted.maxY;
            r.typedLimits &= ~PlotSlots::YBits;
        }
    }
    return r;
}

OverlayPlot::Result OverlayPlot::buildFitted(const Request &rq)
{
    Result r;
    // A plot that cannot be formed is labelled like one that can; a label
    // the engineer typed stays through every rebuild.
    r.yLabel = rq.yLabelTyped ? rq.yLabel : labelOf(rq);
    // The reverse plot puts both wells on the forward plot's calendar: the
    // wells swap roles, so the start-date offset swaps sign.
    const double days = static_cast<double>(rq.reverse ? -rq.intDays : rq.intDays);
    const Side &ref = rq.reference;
    const Side &nor = rq.normalised;

    if (nor.present()) {
        // Means divide by the last sample index and the pivot is a fixed
        // sample: series too short for them, or a mean of 0, give no plot.
        const bool refShort = ref.present() && ref.count < 2;
        const bool norShort = nor.count < PivotSample + 1;
        if (refShort || norShort) {
            r.notFormed = true;
            return r;
        }
    }

    double refMean = 0;
    std::optional<Limits> kept;
    if (ref.present()) {
        Trace t;
        t.x.resize(static_cast<std::size_t>(std::max<std::int64_t>(ref.count, 0)));
        t.y.resize(t.x.size());
        double sum = 0;
        const double dx = -std::min(0.0, days);
        for (std::int64_t s = 0; s < ref.count; ++s) {
            t.x[s] = ref.t[s] + dx;
            t.y[s] = ref.v[s];
            sum += ref.v[s];
        }
        t.name = ref.wellName + QStringLiteral(": ") + ref.columnName;
        const Limits f = fit({&t});
        r.referenceFit = Limits{std::min(0.0, f.minX), f.maxX, f.minY, f.maxY};
        kept = f;
        refMean = ref.count > 1 ? sum / static_cast<double>(ref.count - 1) : 0;
        r.reference = std::move(t);
    }

    if (nor.present()) {
        Trace t;
        const std::size_t n = static_cast<std::size_t>(nor.count);
        t.x.resize(n);
        t.y.resize(n);
        double sum = 0;
        const double up = std::max(0.0, days);
        for (std::size_t s = 0; s < n; ++s) {
            t.x[s] = rq.reverse ? (nor.t[s] + up) - rq.interDelay : nor.t[s] + rq.interDelay + up;
            t.y[s] = nor.v[s];
            sum += nor.v[s];
        }
        const double norMean = sum / static_cast<double>(nor.count - 1);
        // Without a reference the series keeps its own level.
        const double target = ref.present() ? refMean : norMean;
        const double ratio = target / norMean;
        const double factor = rq.scale * target / norMean;
        if (!std::isfinite(ratio) || !std::isfinite(factor)) {
            r.reference.reset();
            r.referenceFit.reset();
            r.notFormed = true;
            return r;
        }
        double pivot = t.y[PivotSample] * ratio;
        for (double &v : t.y)
            v = v * factor;
        if (rq.scale != 1) {
            pivot = pivot - t.y[PivotSample];
            for (double &v : t.y)
                v = v + pivot;
        }
        if (rq.shift != 0)
            for (double &v : t.y)
                v = v + rq.shift;
        t.name = nor.wellName + QStringLiteral(": Norm-") + nor.columnName;

        std::vector<const Trace *> both;
        if (r.reference)
            both.push_back(&*r.reference);
        both.push_back(&t);
        Limits l = fit(both);
        if (rq.keepStoredLimits && rq.wasFormed) {
            l = rq.stored;
        } else if (kept) {
            l.maxY = std::max(kept->maxY, l.maxY);
            l.minY = std::min(kept->minY, l.minY);
            l.maxX = std::max(kept->maxX, l.maxX);
            l.minX = std::min(kept->minX, l.minX);
        }
        r.limits = l;
        r.normalised = std::move(t);
        return r;
    }

    r.limits = r.reference ? *kept : Limits{};
    return r;
}

} // namespace corvinth
