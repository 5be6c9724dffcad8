/*
 * Builds the plot's data from the RFT module: the points as pressure against minus depth, then,
 * once AddedLine counts a shown line, one entry each for the gas, oil and water lines. A hidden
 * line gets two copies of the first point in place of its stored coordinates.
 */
#include "sandrill/core/pressure/PressurePlotModel.h"

#include "sandrill/core/pressure/GradientLines.h"

namespace sandrill {

PressurePlotModel PressurePlotModel::build(const GlobalData_RFTModule &rft)
{
    PressurePlotModel m;
    // A single point (index 0) or none (0 or -1) is no plot.
    if (rft.PresDataPoints <= 0)
        return m;
    m.hasPoints = true;
    const auto n = static_cast<std::size_t>(rft.PresDataPoints) + 1;
    // The index must lie within both arrays before n values are copied from their raw data.
    if (rft.PresDataPoints > rft.DepthData.ubound() || rft.PresDataPoints > rft.PressData.ubound())
        throw VFailure::outOfBounds(rft.PresDataPoints, rft.DepthData.ubound());
    m.x.assign(rft.PressData.data(), rft.PressData.data() + n);
    m.y.resize(n);
    const double *depth = rft.DepthData.data();
    // Depth is negated so deeper points plot lower.
    for (std::size_t i = 0; i < n; ++i)
        m.y[i] = -depth[i];

    // With no line shown, the three line entries stay empty.
    if (rft.AddedLine < 1)
        return m;
    m.hasLines = true;
    static const QString names[3] = {QStringLiteral("Gas Line"), QStringLiteral("Oil Line"),
                                      QStringLiteral("Water Line")};
    const double p0 = rft.PressData(0);
    const double y0 = -rft.DepthData(0);
    for (int i = 0; i < 3; ++i) {
        const auto which = static_cast<GradientLines::Line>(i);
        Line &line = m.lines[i];
        line.shown = GradientLines::shown(rft, which) != 0;
        if (line.shown) {
            // A shown line's anchor and far end come straight from the module, with the colour and
            // name of its position.
            line.x = GradientLines::xs(rft, which).vec();
            line.y = GradientLines::ys(rft, which).vec();
            line.color = LineColors[i];
            line.name = names[i];
        } else {
            line.x = {p0, p0};
            line.y = {y0, y0};
        }
    }
    return m;
}

} // namespace sandrill
