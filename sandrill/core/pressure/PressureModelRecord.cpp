/*
 * Moves the pressure model between the RFT module and one comma-separated text. fromState copies
 * the module's points and line fields, together with the caller's gradient and contact texts, into
 * a record. toText writes that record, and parse reads it back, refusing damaged text before any
 * record is built. applyLines and applyPoints then write a parsed record into the module as two
 * separate steps.
 */
#include "sandrill/core/pressure/PressureModelRecord.h"

#include "platform/core/NumberText.h"
#include "platform/core/VisibleText.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/core/pressure/GradientLines.h"

#include <cmath>

namespace sandrill {

namespace {

// Reads a number field as a whole number toward zero and holds it within ±9e15, so the cast to
// int64 stays defined; an infinity goes to the bound of its sign, and NaN, failing v < 0, goes to
// +9e15.
std::int64_t truncatedInteger(const QString &text)
{
    const double v = std::trunc(NumberText::val(text));
    if (!std::isfinite(v) || std::abs(v) > 9e15)
        return v < 0 ? std::int64_t(-9e15) : std::int64_t(9e15);
    return static_cast<std::int64_t>(v);
}

} // namespace

bool PressureModelRecord::hasPoints(const GlobalData_RFTModule &rft)
{
    // A depth of 0 is never a point (the entry and the import end the list
    // there), so index 0 over a depth of 0 is the empty store of start-up.
    if (rft.PresDataPoints < 0)
        return false;
    return rft.PresDataPoints > 0 || rft.DepthData(0) != 0;
}

PressureModelRecord PressureModelRecord::fromState(const GlobalData_RFTModule &rft, double unitFlag,
                                                   const std::array<QString, 3> &gradients,
                                                   const std::array<QString, 3> &contacts)
{
    PressureModelRecord r;
    // Any nonzero unit flag means metric.
    r.metric = unitFlag != 0;
    r.lastIndex = rft.PresDataPoints;
    r.gradients = gradients;
    r.contacts = contacts;
    // numberTraces has only a mutable overload, so the module is cast for reading; nothing here
    // writes to it.
    auto &m = const_cast<GlobalData_RFTModule &>(rft);
    for (int i = 0; i < 3; ++i) {
        const auto line = static_cast<GradientLines::Line>(i);
        Line &l = r.lines[i];
        l.shown = GradientLines::shown(m, line);
        l.numberTraces = GradientLines::numberTraces(m, line);
        l.x0 = GradientLines::xs(m, line)(RFTLinePoint::Anchor);
        l.y0 = GradientLines::ys(m, line)(RFTLinePoint::Anchor);
        l.x1 = GradientLines::xs(m, line)(RFTLinePoint::FarEnd);
        l.y1 = GradientLines::ys(m, line)(RFTLinePoint::FarEnd);
    }
    // Points 0 through PresDataPoints are copied; with an index of -1 none are.
    for (std::int64_t i = 0; i <= rft.PresDataPoints; ++i) {
        r.depths.push_back(rft.DepthData(i));
        r.pressures.push_back(rft.PressData(i));
    }
    return r;
}

QString PressureModelRecord::toText() const
{
    QStringList f;
    // Room for the 27 fixed fields plus a depth and a pressure per point.
    f.reserve(FixedFields + 2 * static_cast<int>(depths.size()));
    // Field order: 0 tag, 1 unit word, 2 last index, 3-5 gradients, 6-23 six numbers per line,
    // 24-26 contacts, then the point pairs from 27; parse reads by these same positions.
    f << QStringLiteral("RFT_1") << (metric ? QStringLiteral("Metric") : QStringLiteral("Oilfield"))
      << NumberText::str(double(lastIndex));
    for (const QString &g : gradients)
        f << WellTextEscape::escape(g);
    for (const Line &l : lines)
        f << NumberText::str(double(l.shown)) << NumberText::str(double(l.numberTraces)) << NumberText::str(l.x0)
          << NumberText::str(l.y0) << NumberText::str(l.x1) << NumberText::str(l.y1);
    for (const QString &c : contacts)
        f << WellTextEscape::escape(c);
    for (std::size_t i = 0; i < depths.size(); ++i)
        f << NumberText::str(depths[i]) << NumberText::str(pressures[i]);
    return f.join(QLatin1Char(','));
}

bool PressureModelRecord::parse(const QString &text, PressureModelRecord *record, QString *error)
{
    const QStringList f = text.split(QLatin1Char(','));
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Fewer than the 27 fixed fields cannot hold even a model with no points.
    if (f.size() < FixedFields)
        return refuse(QStringLiteral("The stored pressure model is damaged: it holds %1 of the %2 fields every "
                                     "model has. Nothing was loaded.")
                          .arg(f.size())
                          .arg(FixedFields));
    // A stored number beyond the range of a double is damage: read leniently
    // it would become the largest double or 0.
    auto beyondRange = [&](qsizetype i) {
        if (!NumberText::beyondRange(f[i]))
            return false;
        refuse(QStringLiteral("The stored pressure model is damaged: its field %1 holds %2, a number beyond the "
                              "range of a double. Nothing was loaded.")
                   .arg(i + 1)
                   .arg(VisibleText::quoted(f[i])));
        return true;
    };
    // The index field is range-checked first because it sizes every later check.
    if (beyondRange(2))
        return false;
    PressureModelRecord r;
    // Only the exact word Oilfield reads as oilfield units; any other word reads as metric, and
    // field 0 is not examined.
    r.metric = f[1] != QLatin1String("Oilfield");
    r.lastIndex = truncatedInteger(f[2]);
    // An index from -1 to 5000 means 0 to 5001 points, which is why the message speaks in counts.
    if (r.lastIndex < -1 || r.lastIndex > MaxLastIndex)
        // The count as stored, in the program's number text: a damaged 1e300
        // reads 1e+300, neither 301 digits nor the bound it was held to.
        return refuse(QStringLiteral("The stored pressure model is damaged: its point count (%1) is outside 0 to "
                                     "5001. Nothing was loaded.")
                          .arg(NumberText::str(std::trunc(NumberText::val(f[2])) + 1)));
    // For index 2, three points need 27 + 6 = 33 fields; any fields after those are ignored.
    const qsizetype needed = FixedFields + 2 * (r.lastIndex + 1);
    if (f.size() < needed)
        return refuse(QStringLiteral("The stored pressure model is damaged: %1 points need %2 fields, it holds %3. "
                                     "Nothing was loaded.")
                          .arg(r.lastIndex + 1)
                          .arg(needed)
                          .arg(f.size()));
    // Fields 6 to 23 are the line numbers; the six text fields get no number check.
    for (qsizetype i = 6; i < 24; ++i) {
        if (beyondRange(i))
            return false;
    }
    // Then every point field that will actually be read.
    for (qsizetype i = FixedFields; i < needed; ++i) {
        if (beyondRange(i))
            return false;
    }
    for (int i = 0; i < 3; ++i)
        r.gradients[i] = WellTextEscape::unescape(f[3 + i]);
    for (int i = 0; i < 3; ++i) {
        // Line i starts at field 6 + 6i (gas 6, oil 12, water 18), in the order toText writes
        // them.
        const int b = 6 + 6 * i;
        Line &l = r.lines[i];
        l.shown = truncatedInteger(f[b]);
        l.numberTraces = truncatedInteger(f[b + 1]);
        l.x0 = NumberText::val(f[b + 2]);
        l.y0 = NumberText::val(f[b + 3]);
        l.x1 = NumberText::val(f[b + 4]);
        l.y1 = NumberText::val(f[b + 5]);
    }
    for (int i = 0; i < 3; ++i)
        r.contacts[i] = WellTextEscape::unescape(f[24 + i]);
    for (std::int64_t j = 0; j <= r.lastIndex; ++j) {
        // Point j's depth is field 27 + 2j and its pressure is the field after it.
        r.depths.push_back(NumberText::val(f[FixedFields + 2 * j]));
        r.pressures.push_back(NumberText::val(f[FixedFields + 2 * j + 1]));
    }
    *record = std::move(r);
    // record is written only on success, so after a refusal the caller's record is unchanged; it
    // must point to a record.
    return true;
}

void PressureModelRecord::applyLines(GlobalData_RFTModule &rft) const
{
    for (int i = 0; i < 3; ++i) {
        const auto line = static_cast<GradientLines::Line>(i);
        const Line &l = lines[i];
        // The flags, trace counts and both points of every line are overwritten; the point arrays
        // are left alone.
        GradientLines::shown(rft, line) = l.shown;
        GradientLines::numberTraces(rft, line) = l.numberTraces;
        GradientLines::xs(rft, line)(RFTLinePoint::Anchor) = l.x0;
        GradientLines::ys(rft, line)(RFTLinePoint::Anchor) = l.y0;
        GradientLines::xs(rft, line)(RFTLinePoint::FarEnd) = l.x1;
        GradientLines::ys(rft, line)(RFTLinePoint::FarEnd) = l.y1;
    }
}

void PressureModelRecord::applyPoints(GlobalData_RFTModule &rft) const
{
    // depths and pressures must hold lastIndex + 1 values, as fromState and parse leave them.
    for (std::int64_t j = 0; j <= lastIndex; ++j) {
        rft.DepthData(j) = depths[static_cast<std::size_t>(j)];
        rft.PressData(j) = pressures[static_cast<std::size_t>(j)];
    }
    // The index is set after the copy; with lastIndex -1 nothing is copied and the module reads as
    // empty.
    rft.PresDataPoints = lastIndex;
}

} // namespace sandrill
