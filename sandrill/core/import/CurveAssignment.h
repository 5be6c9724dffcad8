#pragma once

#include "sandrill/core/globals/LASSlot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace sandrill {

// The rules of the curve assignment that hands a loaded log to the analysis:
// which field texts it takes, the unit defaults it derives from the curves and
// which model choices each assigned curve allows.
class CurveAssignment
{
public:
    // The ten assignment fields in LASData order LASSlot::DepthColumn..NmrPermColumn:
    // depth, gamma ray, SP, bulk density, neutron, sonic, NMR porosity, Rt, Rxo,
    // NMR permeability.
    static constexpr int FieldCount = LASSlot::AssignmentCount;
    using Texts = std::array<QString, FieldCount>;

    static QString refusalMessage() { return QStringLiteral("Enter Log Assignments before Continuing"); }

    enum class Verdict {
        Proceed, // every field is -99 or names a column of the loaded log
        Refuse,  // show refusalMessage(), change nothing
        Ignore,  // no depth and no log: nothing happens
    };
    static Verdict check(const Texts &texts, std::int64_t curves, std::int64_t rows);

    // Every row's depth is column 0 of the loaded log, whatever the depth field
    // names. True when at least one row holds a depth reading (missing is
    // below -99): without one the analysis and the plots have no depth axis.
    static bool logHasDepth();
    static QString noDepthMessage()
    {
        return QStringLiteral("Column 0 holds no depth: every value in it is missing, so the log cannot be "
                              "analysed by depth.\nThe log is analysed and plotted by its column 0; if the file's "
                              "depth is in another column, put that curve first and import the file again.");
    }

    // Stores the ten fields in their settings-vector entries (check() said Proceed).
    static void store(const Texts &texts);

    // -99 (not assigned), in any spelling that reads as -99.
    static bool isUnassignedText(const QString &text);
    // The number a field stores (lenient reading: text that is no number is 0).
    static double number(const QString &text);

    struct SonicDefaults
    {
        QString water, matrix, shale, caption;
    };
    // Defaults for a sonic unit ("US/FT" or "US/M", letter case ignored);
    // nullptr for any other unit.
    static const SonicDefaults *sonicDefaults(const QString &unit);

    // True when the density curve reads in kg/m3: the sample nearest to the
    // middle row that is not missing (-99 or above) is 1000 or more. False
    // (g/cc) when the column has no such sample.
    static bool densityInKgPerM3(std::int64_t column);

    // Members of the main window's model-choice set that follow the curve of
    // LASData index LASSlot::GRColumn..NmrPermColumn (enabled when it is assigned, else disabled).
    static std::vector<int> modelChoicesFor(int index);
};

} // namespace sandrill
