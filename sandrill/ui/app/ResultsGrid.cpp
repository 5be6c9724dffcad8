#include "sandrill/ui/app/ResultsGrid.h"

#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/ui/app/PropertyList2.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sandrill {

void ResultsGrid::design(PropertyList2 *grid)
{
    grid->setHeadingRow(LogAnalysisEngine::columnHeadings());
    for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r)
        grid->addRow(LogAnalysisEngine::rowLabel(r));
}

void ResultsGrid::reset(PropertyList2 *grid)
{
    grid->removeAllRows();
    for (int c = 0; c < grid->columnCount() && c < LogAnalysisEngine::EvaluationColumnCount + 1; ++c)
        grid->setColumnAlignment(c, Qt::AlignCenter);
    grid->setHeadingRow(LogAnalysisEngine::columnHeadings());
    for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r) {
        const int row = grid->addRow(LogAnalysisEngine::rowLabel(r));
        grid->setRowTag(row, 1);
    }
}

void ResultsGrid::writeColumn(PropertyList2 *grid, int k, const LogAnalysisEngine::ColumnResult &column)
{
    if (!column.evaluated)
        return;
    for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r)
        grid->setCell(r, k, column.texts[static_cast<std::size_t>(r)]);
}

void ResultsGrid::write(PropertyList2 *grid, const LogAnalysisEngine::RunResult &result)
{
    for (int c = 0; c < result.columnsInUse; ++c)
        writeColumn(grid, c + 1, result.columns[static_cast<std::size_t>(c)]);
}

void ResultsGrid::writeColumnsBeforeFailure(PropertyList2 *grid)
{
    LogAnalysisEngine &engine = LogAnalysisEngine::shared();
    const double inUse = GlobalData_LAS.LASData(LASSlot::ColumnsInUse);
    const int columns = std::isfinite(inUse)
                            ? static_cast<int>(std::clamp(std::trunc(inUse), 0.0,
                                                          double(LogAnalysisEngine::EvaluationColumnCount)))
                            : 0;
    std::vector<LogAnalysisEngine::ColumnResult> done;
    try {
        // The per-row steps again: if they fail too, the run failed there and
        // no column was reached.
        if (!engine.runRowSteps().isEmpty())
            return;
        for (int k = 1; k <= columns; ++k)
            done.push_back(engine.columnResult(k));
    } catch (...) {
        // The column that failed ends the writing; those before it stay.
        for (std::size_t i = 0; i < done.size(); ++i)
            writeColumn(grid, static_cast<int>(i) + 1, done[i]);
        return;
    }
    // Every column completes: the run failed before the columns (in reading
    // its inputs), so it wrote none.
}

} // namespace sandrill
