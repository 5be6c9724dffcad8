#include "sandrill/ui/app/ResultsGrid.h"

#include "sandrill/core/engine/LogAnalysisEngine.h"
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
    for (int c = 0; c < grid->columnCount() && c < LogAnalysisEngine::EvaluationColumnCount + 1; ++c)
        grid->setColumnAlignment(c, Qt::AlignCenter);
    grid->setHeadingRow(LogAnalysisEngine::columnHeadings());
    for (int r = 0; r < LogAnalysisEngine::ResultRowCount; ++r) {
        const int row = grid->addRow(LogAnalysisEngine::rowLabel(r));
        grid->setRowTag(row, 1);
    }
}

} // namespace sandrill
