#pragma once

#include "corvinth/core/globals/ColumnLayout.h"
#include "corvinth/core/globals/WellStore.h"
#include "corvinth/core/workspace/WorkspaceGraphRecord.h"
#include "corvinth/core/workspace/WorkspaceInForce.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvinth {

// Everything a workspace file holds, as plain values: what the save gathers
// from the program and what the load applies once the whole file is read and
// checked. Bounds follow the file: wellBound, columnBound and sampleBound are
// the upper bounds of the dense history store the header names.
struct WorkspaceState
{
    static constexpr int PlotCount = 9;          // plots 0..8
    static constexpr int SelectionRows = 51;     // column-list rows 0..50
    static constexpr int WellRows = 1001;        // well-list rows 0..1000
    static constexpr int DateSlots = 1001;       // start dates of wells 0..1000
    static constexpr std::int64_t MaxWells = WellStore::MaxWells;
    static constexpr std::int64_t MaxSampleBound = WellStore::MaxSample;
    static constexpr std::int64_t MaxDataColumn = ColumnLayout::LastColumn; // the histories' column bound
    static constexpr std::int64_t MinColumnBound = 20;  // the names list
    static constexpr std::int64_t MaxColumnBound = 50;
    static constexpr std::int64_t MaxTraces = 201;

    struct Plot
    {
        double MaxX = 0;
        double MaxY = 0;
        double MinX = 0;
        double MinY = 0;
        std::int64_t XScale = 0;
        std::int64_t YScale = 0;
        QString Title;
        QString XLabel;
        QString YLabel;
        double ScalFactor = 0;
        double ShifFactor = 0;
        // The scaling-factor and shift fields' texts where they hold no number
        // (1e400), which the factors cannot say; empty where they hold one.
        // Written after the shift only where one of them is kept; readers
        // that do not know them pass over them.
        QString ScalText;
        QString ShifText;
        bool operator==(const Plot &) const = default;
    };

    struct Well
    {
        QString Name;
        std::int64_t LastSample = 0;
        bool operator==(const Well &) const = default;
    };

    struct Date
    {
        std::int64_t Month = 1;
        std::int64_t Day = 1;
        std::int64_t Year = 1900;
        bool operator==(const Date &) const = default;
    };

    // Header: upper bounds of the history store by well, column and sample.
    std::int64_t WellBound = 0;
    std::int64_t ColumnBound = 0;
    std::int64_t SampleBound = 0;

    std::array<Plot, PlotCount> Plots{};

    // The analysis window's field texts, exactly as typed, and the smoothing window.
    QString DelayText;
    QString PoroText;
    QString VisText;
    QString CtText;
    QString DistText;
    double SF = 0.1;

    // The well count as the program holds it (a decimal text) and element 0
    // of the last-sample array; then wells 1..count.
    QString WellCountText;
    std::int64_t WellData0 = 0;
    std::vector<Well> Wells;

    // Column names and units, entries 0..u.
    std::vector<QString> ColumnNames;
    std::vector<QString> ColumnUnits;

    // Selections by plot (or selection row) and list row.
    std::vector<std::int64_t> SelectedX = std::vector<std::int64_t>(PlotCount * SelectionRows, 0);
    std::vector<std::int64_t> SelectedY = std::vector<std::int64_t>(PlotCount * SelectionRows, 0);
    std::vector<std::int64_t> SelectedWell = std::vector<std::int64_t>(PlotCount * WellRows, 0);
    std::int64_t &selectedX(int plot, int row) { return SelectedX[static_cast<std::size_t>(plot * SelectionRows + row)]; }
    std::int64_t &selectedY(int plot, int row) { return SelectedY[static_cast<std::size_t>(plot * SelectionRows + row)]; }
    std::int64_t &selectedWell(int row, int listRow) { return SelectedWell[static_cast<std::size_t>(row * WellRows + listRow)]; }

    // ListIndex of the plot-group popup: 0 one group, 1 two; graphs 0..2n+1.
    std::int64_t GroupIndex = 0;

    // What a plot of the figure went through, written after the group index
    // in the same record as one number per plot 0..3 (Rebuilt 1, Formed 2,
    // the typed limits' PlotSlots bits times 4, a typed y label 64). Readers
    // that know only the group index pass over them; a file without them
    // leaves PlotStates empty.
    struct PlotState
    {
        bool Rebuilt = false;      // drawn from well data since Clear Data
        bool Formed = false;       // its last rebuild drew a series
        unsigned TypedLimits = 0;  // limits the engineer typed
        bool TypedYLabel = false;  // the y label in its field was typed
        std::int64_t code() const
        {
            return (Rebuilt ? 1 : 0) + (Formed ? 2 : 0) + 4 * std::int64_t(TypedLimits & 15) + (TypedYLabel ? 64 : 0);
        }
        static PlotState fromCode(std::int64_t code)
        {
            return {(code & 1) != 0, (code & 2) != 0, static_cast<unsigned>((code >> 2) & 15), (code & 64) != 0};
        }
        static constexpr std::int64_t MaxCode = 127;
        bool operator==(const PlotState &) const = default;
    };
    static constexpr int StatePlots = 4;
    std::vector<PlotState> PlotStates;
    // The plot group that was current (0 or 1, at most GroupIndex), written
    // after the plots' states only when it is the second group, so a file
    // whose first group was current keeps the bytes it had; readers that do
    // not know it pass over it.
    std::int64_t CurrentGroup = 0;
    // What the analysis had in force beside the field texts (WorkspaceInForce.h).
    using InForce = WorkspaceInForce;
    static_assert(InForce::Plots == StatePlots);
    std::optional<InForce> ValuesInForce;
    std::vector<WorkspaceGraphRecord> Graphs;

    // The last sample index written for every well index (the largest
    // last-sample index of the wells) and the histories, dense:
    // well 0..WellBound, column 0..ColumnBound, sample 0..LastSample.
    std::int64_t LastSample = 0;
    std::vector<double> Histories;
    std::size_t historyIndex(std::int64_t well, std::int64_t column, std::int64_t sample) const
    {
        return static_cast<std::size_t>((well * (ColumnBound + 1) + column) * (LastSample + 1) + sample);
    }
    std::size_t historyCount() const
    {
        return static_cast<std::size_t>((WellBound + 1) * (ColumnBound + 1) * (LastSample + 1));
    }

    std::array<Date, DateSlots> Dates{};

    // Pair values by (base row, interfering row), rows 0..count-1, row-major.
    std::vector<std::int64_t> Distances;
    std::vector<std::int64_t> Delays;

    // The number of wells: the count text read leniently, whole wells only.
    std::int64_t wellCount() const;

    bool operator==(const WorkspaceState &) const = default;
};

} // namespace corvinth
