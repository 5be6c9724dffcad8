/*
 * Runs when a plot window is activated. It copies the main window's well name and enables the
 * interval buttons that have a top depth. If GlobalData_LAS.ReturnMod holds a field code, it
 * clears the code, raises the main window and focuses that field.
 */
#include "sandrill/ui/plots/PlotWindowActivation.h"

#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_LAS.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/core/parameters/ParameterFields.h"

#include <QLabel>

namespace sandrill {

VTextField *PlotWindowActivation::fieldForCode(VXLogAnalysis &m, std::int64_t code)
{
    // The code table lives with the parameter fields; the form names each control.
    const QString name = ParameterFields::fieldForCode(code);
    // A code with no field name gives nullptr without searching the form.
    return name.isEmpty() ? nullptr : m.findChild<VTextField *>(name);
}

void PlotWindowActivation::run(QLabel *wellName, VRadioSet *showInterval)
{
    VXLogAnalysis *main = Windows::ref<VXLogAnalysis>();
    wellName->setText(main->TextWellName->text());
    enableIntervals(showInterval);
    returnToEditedField(main);
}

void PlotWindowActivation::enableIntervals(VRadioSet *showInterval)
{
    // Button k depends on top-depth slot k+1, so buttons 1..5 read slots 2..6; a depth of zero or
    // below disables the button.
    for (int k = 1; k <= 5; ++k)
        showInterval->setMemberEnabled(k, GlobalData_LAS.LASData(LASSlot::topDepth(k + 1)) > 0);
}

bool PlotWindowActivation::editHoldsField()
{
    return ParameterFields::isFieldCode(GlobalData_LAS.ReturnMod);
}

void PlotWindowActivation::returnToEditedField(VXLogAnalysis *main)
{
    if (!editHoldsField())
        return;
    const std::int64_t code = GlobalData_LAS.ReturnMod;
    // The code is cleared before the main window is raised, so a run that starts while it comes up
    // finds no code and returns.
    GlobalData_LAS.ReturnMod = 0;
    main->showAndRaise();
    // If no field matches the code, the main window is still raised but the focus stays where it
    // was.
    if (VTextField *field = fieldForCode(*main, code))
        field->setFocus(Qt::OtherFocusReason);
}

} // namespace sandrill
