/*
 * Runs the activation steps the analysis plot windows share, in a fixed order. The main window's
 * well name is copied first, then the interval buttons are refreshed from the same LASData values
 * Event_Open uses, and last a pending field code in GlobalData_LAS.ReturnMod is turned into focus
 * on that main-window field.
 */
#include "sandrill/plots/PlotWindowActivation.h"

#include "platform/VRadioSet.h"
#include "platform/VTextField.h"
#include "platform/Windows.h"
#include "sandrill/app/GlobalData_LAS.h"
#include "sandrill/app/VXLogAnalysis.h"
#include "sandrill/mainwindow/ParameterFields.h"

#include <QLabel>

VTextField *PlotWindowActivation::fieldForCode(VXLogAnalysis &m, std::int64_t code)
{
    // The code table lives with the parameter fields; the form names each control.
    const QString name = ParameterFields::fieldForCode(code);
    // findChild searches all descendants by object name and returns the first match, or nullptr if
    // there is none.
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
    // Interval k is enabled when LASData(50 + 3k) is positive: k = 1 reads LASData(53) and k = 5
    // reads LASData(65).
    for (int k = 1; k <= 5; ++k)
        showInterval->setMemberEnabled(k, GlobalData_LAS.LASData(50 + 3 * k) > 0);
}

void PlotWindowActivation::returnToEditedField(VXLogAnalysis *main)
{
    const std::int64_t code = GlobalData_LAS.ReturnMod;
    // Codes outside 1..36, including the idle 0, leave ReturnMod as it is and change nothing.
    if (code < 1 || code > 36)
        return;
    // The code is cleared before the main window is raised, so a later activation does not pull
    // the focus back again.
    GlobalData_LAS.ReturnMod = 0;
    main->showAndRaise();
    if (VTextField *field = fieldForCode(*main, code))
        field->setFocus(Qt::OtherFocusReason);
}
