#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace corvinth {

// What the analysis had in force beside the field texts: the delay and
// the distance in force and the delay each plot 0..3 was last drawn with
// (typing changes what is in force at once, the plots only at a commit).
// Written after the current group, which is then written too, only when
// the texts do not give them: a delay or distance text that holds no
// number, or a plot drawn with another delay than the one in force.
// Readers that do not know them pass over them; a file without them
// loads a text that holds no number with the chosen pair's remembered
// value, as files written before did.
struct WorkspaceInForce
{
    static constexpr int Plots = 4; // plots 0..3 of the two groups

    double Delay = 0;
    double Distance = 0;
    std::array<double, Plots> DrawnDelays{};
    // Then, only where one of them is needed, an empty field for each
    // that is not: the scaling factor and the shift each plot was drawn
    // with where they are not the ones stored for it, and the porosity,
    // viscosity and compressibility in force where their texts hold no
    // number. A file without them draws with the stored factors.
    std::array<std::optional<double>, Plots> DrawnScales{};
    std::array<std::optional<double>, Plots> DrawnShifts{};
    std::optional<double> Porosity{};
    std::optional<double> Viscosity{};
    std::optional<double> Compressibility{};
    static constexpr std::size_t FirstFields = 2 + Plots;
    static constexpr std::size_t LaterFields = 2 * Plots + 3;
    bool holdsLater() const
    {
        auto any = [](const auto &values) {
            for (const auto &v : values)
                if (v)
                    return true;
            return false;
        };
        return any(DrawnScales) || any(DrawnShifts) || Porosity || Viscosity || Compressibility;
    }
    bool operator==(const WorkspaceInForce &) const = default;
};

} // namespace corvinth
