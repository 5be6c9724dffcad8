#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace sandrill {

// A second, deliberately plain implementation of the log analysis, written row by row from
// the formulas, used only to cross-check the engine. It reads the same global modules and
// writes none of them. Every read goes through a bounds check that throws VFailure, so a
// case that must fail fails here at the same read.
//
// Rules it follows beyond the plain formulas:
//  - an interval whose Rw is not above 0 keeps the whole zone's saturation on its rows;
//  - a row without a positive resistivity has Sw = 1, whatever its porosity;
//  - a shale model whose curve is absent gives shale volume 0 (the absent curve still
//    loses the "Minimum" choice);
//  - the first row of a one-row log has pay thickness 0;
//  - a division by 0 and a logarithm of a value not above 0 give 0.
class EngineReference
{
public:
    enum class Outcome { Ran, NothingLoaded, NeedsRw, ModelRefused, Failed };

    // Per-row arrays: element 0 is the placeholder, element r is log row r. An input array
    // whose curve is not assigned holds only the placeholder.
    struct Rows
    {
        std::vector<double> GR, SP, DP, NP, DT, RT;
        std::vector<double> vsh, phi, gasCrossover, SW, Perm, TOCson, TOCden;
        std::vector<double> Pay, PV, HPV, KH, OOIP, GIIP;
        std::vector<double> gasAfterRun; // the flag as the run leaves it (pay flag)
    };

    struct Column
    {
        bool evaluated = false;
        std::array<double, 14> values{}; // row 11 (gas indicator) holds 0 or 1
        std::array<QString, 14> texts;
    };

    struct Result
    {
        Outcome outcome = Outcome::NothingLoaded;
        QString message;
        QString failure; // what the failing read was
        int columnsInUse = 0;
        Rows rows;
        std::array<Column, 6> columns;
    };

    // The whole run, as the main window starts it with the whole-zone Rw field's number.
    static Result run(double wholeZoneRwField);

    // The five per-row steps only (what the result exports call); gasCrossover is the flag
    // of the porosity step, gasAfterRun stays empty.
    static Result rowSteps();

    struct PreCurves
    {
        std::array<bool, 14> exists{};
        std::array<std::vector<double>, 14> values;
        bool failed = false;
    };
    // Curves in the engine's order: Vsh-GR, Vsh-Clav, Vsh-SP, Vsh-ND, PHID, PHIN, PHIS,
    // PHIN-D, T-PHI, Rwa-D, Rwa-N, Rwa-S, Rwa-ND, Rwa-NMR.
    static PreCurves preAnalysis(std::int64_t first, std::int64_t last);

    static int decimals(int row);
    static QString shown(double x, int decimals);
};

} // namespace sandrill
