/*
 * Puts a loaded model's log back on screen. run hides the import window and refreshes its table,
 * then enables the model choices the assigned curves allow. It writes each curve assignment into
 * both windows' fields and the densities into the main window, sets the log plot controls and
 * neutron matrix, redraws an open log plot and shows the run and plot buttons. All values come
 * from GlobalData_LAS.
 */
#include "sandrill/ui/models/LogModelRestore.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/NumberText.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData.h"
#include "sandrill/core/globals/LASSlot.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/core/import/CurveAssignment.h"
#include "sandrill/ui/import/ImportHandOver.h"
#include "sandrill/ui/import/LASImportWindow.h"
#include "sandrill/ui/mainwindow/ModelChoiceBoxes.h"
#include "sandrill/ui/plots/LogPlotWindow.h"

#include <QGroupBox>

#include <cmath>

namespace sandrill {

namespace {

// A LASData entry equal to this marks a curve column with no curve assigned.
constexpr double Unassigned = -99;

} // namespace

void LogModelRestore::allowModelChoices(VXLogAnalysis *main)
{
    // Enabling runs no handler; only a model that gives way is selected.
    for (int index = LASSlot::GRColumn; index <= LASSlot::NmrPermColumn; ++index) {
        // Each model choice tied to this column is enabled only while the column holds a curve.
        const bool assigned = GlobalData_LAS.LASData(index) != Unassigned;
        for (const int member : CurveAssignment::modelChoicesFor(index))
            main->HMParaButton->setMemberEnabled(member, assigned);
    }
    // Runs after every member has been enabled or disabled, so a model in force whose member was
    // just disabled gives way to an enabled one.
    ModelChoiceBoxes::chooseEnabled(main);
}

void LogModelRestore::run(VXLogAnalysis *main)
{
    auto &las = GlobalData_LAS;
    LASImportWindow *import = Windows::ref<LASImportWindow>();
    import->hide();

    // The table is a view over the loaded log.
    import->refreshTable();

    allowModelChoices(main);
    const auto assigned = [](int index) { return GlobalData_LAS.LASData(index) != Unassigned; };

    VTextField *importFields[] = {import->TextDepth, import->TextGR,   import->TextSP, import->TextDens,
                                  import->TextNeut,  import->TextSon,  import->TextPoro, import->TextRt,
                                  import->TextRxo,   import->TextPerm};
    VTextField *mainFields[] = {main->TextDepth, main->TextGR,   main->TextSP, main->TextDens, main->TextNeut,
                                main->TextSon,   main->TextPoro, main->TextRt, main->TextRxo,  main->TextPerm};
    // Both arrays must list one field per slot from DepthColumn, in slot order, for
    // AssignmentCount slots; reordering either puts a column in the wrong field.
    for (int i = 0; i < LASSlot::AssignmentCount; ++i)
        importFields[i]->setText(NumberText::str(las.LASData(LASSlot::DepthColumn + i)));
    for (int i = 0; i < LASSlot::AssignmentCount; ++i)
        mainFields[i]->setText(NumberText::str(las.LASData(LASSlot::DepthColumn + i)));
    {
        // NoSIM is -11 only while the density fields are written, then returns to its earlier
        // value.
        FlagGuard noSim(las.NoSIM, -11);
        main->TextrhoWater->setText(NumberText::str(las.LASData(LASSlot::DensityFluid)));
        main->TextrhoMatrix->setText(NumberText::str(las.LASData(LASSlot::DensityMatrix)));
        las.NoSIM = noSim.before();
    }
    // The loaded values under the captions of the loaded log, as after an import.
    ImportHandOver::setUnitLabels(main);

    // Reaching the log plot window opens it on the restored log when it is
    // not open; it closes itself again when no depth is assigned.
    LogPlotWindow *plot = Windows::ref<LogPlotWindow>();
    for (int index = LASSlot::GRColumn; index <= LASSlot::NmrPermColumn; ++index) {
        if (plot && !plot->isClosed())
            plot->setCurveControl(index, assigned(index));
        if (index == LASSlot::NeutronColumn) {
            import->NeutronBox->setVisible(assigned(index));
            // The stored matrix is truncated toward zero to a button index, so 2.0 selects member
            // 2.
            if (assigned(index))
                import->NeutMatrixButton->select(static_cast<int>(std::trunc(las.LASData(LASSlot::NeutronMatrix))));
        }
    }
    if (!plot->isClosed())
        plot->LogPlots();

    // NoSIM ends at 0, whatever it held on entry.
    las.NoSIM = 0;
    main->RunPreJRWButton->setVisible(true);
    main->RunJRWButton->setVisible(true);
    main->PlotLogButton->setVisible(true);
    main->PlotJRWButton->setVisible(true);
}

} // namespace sandrill
