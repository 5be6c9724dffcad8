#pragma once

#include "sandrill/core/globals/LASSlot.h"

#include <QString>

#include <optional>
#include <vector>

namespace sandrill {

// A small log for tests, installed through the production path: the import's
// replacement of the loaded log, the curve assignment Continue stores, the
// densities, and the whole zone's rows found by the interval depth search from
// the first and last depth. Depths increase from row to row.
struct TestLog
{
    struct Curve
    {
        int slot; // LASSlot::GRColumn .. NmrPermColumn; 0 a curve no entry names
        std::vector<double> values;
        QString name = {}; // empty: a mnemonic from the slot
    };

    std::vector<double> depths;
    QString depthName = QStringLiteral("DEPTH");
    std::vector<Curve> curves;
    QString depthUnit = QStringLiteral("F"); // decides the unit switch
    bool limestone = false;
    double fluidDensity = 1.0;
    double matrixDensity = 2.65;
    double sonicFluid = 0;
    double sonicMatrix = 0;
    std::optional<double> wholeZoneRw = 0.2; // LA_RW(1); unset: left alone

    void install() const;
};

} // namespace sandrill
