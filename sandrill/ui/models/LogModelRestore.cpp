#include "sandrill/ui/models/LogModelRestore.h"

#include "platform/core/NumberText.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/import/CurveAssignment.h"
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

// The log plot window's control for a curve (LASData index 11..19): the
// radio member for gamma ray and SP, else a check box (ticked, then enabled).
void setPlotControl(LogPlotWindow *plot, int index, bool assigned)
{
    if (!plot || plot->isClosed())
        return;
    if (index == 11 || index == 12) {
        plot->ShowData1Button->setMemberEnabled(index - 11, assigned);
        return;
    }
    VCheckBox *box = nullptr;
    switch (index) {
    case 13: box = plot->CheckBoxPHID; break;
    case 14: box = plot->CheckBoxPHIN; break;
    case 15: box = plot->CheckBoxPHIS; break;
    case 16: box = plot->CheckBoxPhi; break;
    case 17: box = plot->CheckBoxRT; break;
    case 18: box = plot->CheckBoxRXO; break;
    case 19: box = plot->CheckBoxPerm; break;
    default: return;
    }
    box->setValue(assigned);
    box->setEnabled(assigned);
}

// Model choices that follow a curve. "NMR phi" goes with the NMR
// permeability curve here; the NMR porosity curve enables no choice.
std::vector<int> modelChoices(int index)
{
    switch (index) {
    case 11: return {8, 9};
    case 12: return {10};
    case 13: return {11, 14, 16, 17};
    case 14: return {11, 15, 16, 17};
    case 15: return {13};
    case 17: return {0, 1, 3};
    case 19: return {18};
    default: return {};
    }
}

} // namespace

void LogModelRestore::keepPlotRangesInLog()
{
    auto &las = GlobalData_LAS;
    const double last = std::max(0.0, std::trunc(las.LASData(4)));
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
    for (int i = 0; i < CurveAssignment::FieldCount; ++i)
        importFields[i]->setText(NumberText::str(las.LASData(CurveAssignment::FirstIndex + i)));
    for (int i = 0; i < CurveAssignment::FieldCount; ++i)
        mainFields[i]->setText(NumberText::str(las.LASData(CurveAssignment::FirstIndex + i)));
    main->TextrhoWater->setText(NumberText::str(las.LASData(24)));
    main->TextrhoMatrix->setText(NumberText::str(las.LASData(25)));

    // Reaching the log plot window opens it on the restored log when it is
    // not open; it closes itself again when no depth is assigned.
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    for (int index = 11; index <= 19; ++index) {
        const bool assigned = las.LASData(index) != Unassigned;
        setPlotControl(plot, index, assigned);
        for (const int member : modelChoices(index))
            main->HMParaButton->setMemberEnabled(member, assigned);
        if (index == 14) {
            import->NeutronBox->setVisible(assigned);
            if (assigned)
                import->NeutMatrixButton->select(static_cast<int>(std::trunc(las.LASData(6))));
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
