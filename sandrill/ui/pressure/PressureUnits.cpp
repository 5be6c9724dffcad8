/*
 * Keeps the unit captions, the main window's unit popup and the pressure window's gradient labels
 * in step with GlobalData_Conv.Oilfield_Metric_Flag. choose resets the gradient fields to the new
 * system's defaults only on a real change, while setFromModel leaves them for the model to set.
 */
#include "sandrill/ui/pressure/PressureUnits.h"

#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/pressure/ImportWindow.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include <QLabel>

namespace sandrill {

QString PressureUnits::caption(bool metric)
{
    return metric ? PressureInputWindow::MetricUnitsCaption : PressureInputWindow::OilfieldUnitsCaption;
}

std::array<QString, 3> PressureUnits::defaultGradients(bool metric)
{
    if (metric)
        return {QStringLiteral("3"), QStringLiteral("8.5"), QStringLiteral("10")};
    return {QStringLiteral("0.15"), QStringLiteral("0.38"), QStringLiteral("0.45")};
}

QString PressureUnits::gradientUnit(bool metric) { return metric ? QStringLiteral("kPa/m") : QStringLiteral("psi/ft"); }

// Any nonzero flag counts as metric, so 1.0 and 2.0 both give kPa.
bool PressureUnits::metric() { return GlobalData_Conv.Oilfield_Metric_Flag != 0; }

void PressureUnits::show()
{
    const bool m = metric();
    Windows::ref<PressureInputWindow>()->LabelUnits->setText(caption(m));
    Windows::ref<ImportWindow>()->LabelUnits->setText(caption(m));
    // The pressure window's labels change only when it already exists; its Event_Open sets them
    // when it is shown.
    if (VXRFT_MDT *w = Windows::existing<VXRFT_MDT>())
        for (QLabel *l : {w->Labelpsift, w->Labelpsift1, w->Labelpsift2})
            l->setText(gradientUnit(m));
}

void PressureUnits::choose(double flag)
{
    // Only zero against nonzero is compared: moving the flag from 1 to 2 is no change and keeps
    // the gradients typed.
    const bool changed = (GlobalData_Conv.Oilfield_Metric_Flag != 0) != (flag != 0);
    GlobalData_Conv.Oilfield_Metric_Flag = flag;
    // Popup index 1 stands for metric and 0 for oilfield, the same mapping setFromModel uses.
    Windows::ref<VXLogAnalysis>()->Popup_Units->setListIndex(flag != 0 ? 1 : 0);
    show();
    if (!changed)
        return;
    if (VXRFT_MDT *w = Windows::existing<VXRFT_MDT>())
        w->setGradients(defaultGradients(flag != 0));
}

void PressureUnits::setFromModel(bool m)
{
    GlobalData_Conv.Oilfield_Metric_Flag = m ? 1.0 : 0.0;
    Windows::ref<VXLogAnalysis>()->Popup_Units->setListIndex(m ? 1 : 0);
    show();
}

} // namespace sandrill
