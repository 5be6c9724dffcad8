#pragma once

#include "sandrill/core/globals/GlobalData_RFT.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace sandrill {

// The stored pressure model: one comma-separated text beginning "RFT_1" -
// unit word, index of the last point, the three gradient texts, for each of
// the gas, oil and water lines its shown flag, its mark and its two points
// (pressure, minus depth), the three contact texts, then a depth and a
// pressure per point. Commas in the six texts are stored as "_#x_".
struct PressureModelRecord
{
    struct Line
    {
        std::int64_t shown = 0;
        std::int64_t numberTraces = 0;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };

    bool metric = false;
    std::int64_t lastIndex = -1;
    std::array<QString, 3> gradients; // gas, oil, water, as the fields show them
    std::array<Line, 3> lines;        // gas, oil, water
    std::array<QString, 3> contacts;  // gas-oil, oil-water, gas-water
    std::vector<double> depths, pressures;

    static constexpr int FixedFields = 27;
    static constexpr std::int64_t MaxLastIndex = 5000;

    // At least one point to store: the point index 0 or more, and not the
    // zeros the store holds before any point was loaded.
    static bool hasPoints(const GlobalData_RFTModule &rft);

    // The model as the module and the window's texts hold it.
    static PressureModelRecord fromState(const GlobalData_RFTModule &rft, double unitFlag,
                                         const std::array<QString, 3> &gradients,
                                         const std::array<QString, 3> &contacts);

    QString toText() const;

    // Reads a stored text. Refused (false, with a message) when it could not
    // be applied whole: a point index outside -1..5000 or fewer fields than
    // its points need. A text in a number field reads as 0.
    static bool parse(const QString &text, PressureModelRecord *record, QString *error);

    // Line points and flags into the module (the points are not touched).
    void applyLines(GlobalData_RFTModule &rft) const;
    // Points 0..lastIndex into the module, and the point index.
    void applyPoints(GlobalData_RFTModule &rft) const;
};

} // namespace sandrill
