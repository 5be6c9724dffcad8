#include "sandrill/ui/models/LogModelRestore.h"

#include "platform/core/NumberText.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

#include <QGroupBox>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sandrill {

namespace {

constexpr double Unassigned = -99;

void clampRange(double &top, double &bottom, double lastRow)
{
    const double first = lastRow >= 1 ? 1 : 0;
    top = std::clamp(top, first, std::max(first, lastRow));
    bottom = std::clamp(bottom, first, std::max(first, lastRow));
}

// Model choices that follow a curve. "NMR phi" goes with the NMR
// permeability curve here; the NMR porosity curve enables no choice.
std::vector<int> modelChoices(int index)
{
    switch (index) {
    case LASSlot::GRColumn: return {8, 9};
    case LASSlot::SPColumn: return {10};
    case LASSlot::DensityColumn: return {11, 14, 16, 17};
    case LASSlot::NeutronColumn: return {11, 15, 16, 17};
    case LASSlot::SonicColumn: return {13};
    case LASSlot::RtColumn: return {0, 1, 3};
    case LASSlot::NmrPermColumn: return {18};
    default: return {};
    }
}

} // namespace

void LogModelRestore::keepPlotRangesInLog()
{
    auto &las = GlobalData_LAS;
    const double last = std::max(0.0, std::trunc(las.LASData(LASSlot::RowCount)));
    clampRange(las.PlotTop, las.PlotBottom, last);
    clampRange(las.PlotTopPre, las.PlotBottomPre, last);
    clampRange(las.PlotTopJRW, las.PlotBottomJRW, last);
}

void LogModelRestore::run(VXLogAnalysis *main)
{
    auto &las = GlobalData_LAS;
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    import->hide();
    keepPlotRangesInLog();

    // The table is a view over the loaded log.
    import->refreshTable();

    VTextField *importFields[] = {import->TextDepth, import->TextGR,   import->TextSP, import->TextDens,
                                  import->TextNeut,  import->TextSon,  import->TextPoro, import->TextRt,
                                  import->TextRxo,   import->TextPerm};
    VTextField *mainFields[] = {main->TextDepth, main->TextGR,   main->TextSP, main->TextDens, main->TextNeut,
                                main->TextSon,   main->TextPoro, main->TextRt, main->TextRxo,  main->TextPerm};
    for (int i = 0; i < LASSlot::AssignmentCount; ++i)
        importFields[i]->setText(NumberText::str(las.LASData(LASSlot::DepthColumn + i)));
    for (int i = 0; i < LASSlot::AssignmentCount; ++i)
        mainFields[i]->setText(NumberText::str(las.LASData(LASSlot::DepthColumn + i)));
    main->TextrhoWater->setText(NumberText::str(las.LASData(LASSlot::DensityFluid)));
    main->TextrhoMatrix->setText(NumberText::str(las.LASData(LASSlot::DensityMatrix)));

    // Reaching the log plot window opens it on the restored log when it is
    // not open; it closes itself again when no depth is assigned.
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    for (int index = LASSlot::GRColumn; index <= LASSlot::NmrPermColumn; ++index) {
        const bool assigned = las.LASData(index) != Unassigned;
        if (plot && !plot->isClosed())
            plot->setCurveControl(index, assigned);
        for (const int member : modelChoices(index))
            main->HMParaButton->setMemberEnabled(member, assigned);
        if (index == LASSlot::NeutronColumn) {
            import->NeutronBox->setVisible(assigned);
            if (assigned)
                import->NeutMatrixButton->select(static_cast<int>(std::trunc(las.LASData(LASSlot::NeutronMatrix))));
        }
    }
    if (!plot->isClosed())
        plot->LogPlots();

    las.NoSIM = 0;
    GlobalData_VX_LogAnalysis.MainRun = -1;
    main->run_LogAnalysis();
    GlobalData_VX_LogAnalysis.MainRun = 1;

    main->RunPreJRWButton->setVisible(true);
    main->RunJRWButton->setVisible(true);
    main->PlotLogButton->setVisible(true);
    main->PlotJRWButton->setVisible(true);
}

} // namespace sandrill
