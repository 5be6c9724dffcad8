/*
 * Links the main window to the pressure-gradient window. open gets the window through
 * Windows::ref, fills it and shows it; showDatabase only changes a window that already exists. The
 * static_asserts fix the type of each member and call used here.
 */
#include "sandrill/ui/mainwindow/PressureWindowLink.h"

#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/ui/pressure/PressureUnits.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"

#include <QLabel>

#include <array>
#include <type_traits>

namespace sandrill {

void PressureWindowLink::open(const QString &wellName)
{
    VXRFT_MDT *w = Windows::ref<VXRFT_MDT>();
    w->TextWellName->setText(wellName);
    // The point count is read once, before GenerateData runs, and that one reading decides both
    // the empty plot and the default gradients.
    const bool noPoints = GlobalData_RFT.PresDataPoints == 0;
    if (noPoints)
        w->GenerateData();
    const bool metric = GlobalData_Conv.Oilfield_Metric_Flag != 0;
    for (QLabel *label : {w->Labelpsift, w->Labelpsift1, w->Labelpsift2})
        label->setText(PressureUnits::gradientUnit(metric));
    // The defaults are set after the unit labels, in the same unit system; when points exist, the
    // window's gradients are left as they are.
    if (noPoints)
        w->setGradients(PressureUnits::defaultGradients(metric));
    w->showAndRaise();
}

void PressureWindowLink::showDatabase(const QString &fileName, bool setName)
{
    // A closed pressure window shows the name when it is made again.
    VXRFT_MDT *w = Windows::existing<VXRFT_MDT>();
    if (!w)
        return;
    // With setName false, only the change button is enabled and the label keeps its text.
    if (setName)
        w->sCoordinates5->setText(fileName);
    w->ChangedbButton->setEnabled(true);
}

// What the main window relies on: the build stops when the pressure window
// stops offering one of these.
static_assert(std::is_same_v<decltype(VXRFT_MDT::TextWellName), VTextField *>);
static_assert(std::is_same_v<decltype(VXRFT_MDT::Labelpsift), QLabel *>);
static_assert(std::is_same_v<decltype(VXRFT_MDT::Labelpsift1), QLabel *>);
static_assert(std::is_same_v<decltype(VXRFT_MDT::Labelpsift2), QLabel *>);
static_assert(std::is_same_v<decltype(VXRFT_MDT::sCoordinates5), QLabel *>);
static_assert(std::is_same_v<decltype(VXRFT_MDT::ChangedbButton), VPushButton *>);
static_assert(std::is_invocable_v<decltype(&VXRFT_MDT::GenerateData), VXRFT_MDT &>);
static_assert(std::is_invocable_v<decltype(&VXRFT_MDT::setGradients), VXRFT_MDT &, const std::array<QString, 3> &>);

} // namespace sandrill
