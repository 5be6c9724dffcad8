/*
 * Lays the analysis engine's output onto the results grid: design and reset put the engine's
 * headings and row labels in place, reset also emptying the grid first and tagging each labelled
 * row as kind 1, and write copies each evaluated column of a finished run into the grid. Grid
 * column 0 holds the labels, so result column c lands in grid column c + 1.
 */
#include "sandrill/ui/app/ResultsGrid.h"

#include "sandrill/ui/app/PropertyList2.h"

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
    // The label column plus the evaluation columns, capped by the number of columns the grid
    // actually has.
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

} // namespace sandrill
