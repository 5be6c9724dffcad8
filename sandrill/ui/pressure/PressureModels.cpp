#include "sandrill/ui/pressure/PressureModels.h"

#include "platform/ui/Interaction.h"
#include "sandrill/core/globals/GlobalData_RFT.h"

namespace sandrill {

void PressureModels::saveButton(VXRFT_MDT *)
{
    if (GlobalData_RFT.PresDataPoints == 0) {
        Interaction::instance().messageBox(QStringLiteral("No data to save"), Interaction::Ok);
        return;
    }
}

void PressureModels::loadButton(PressureInputWindow *) {}

} // namespace sandrill
