#include "sandrill/ui/pressure/VXRFT_MDT.h"

namespace sandrill {

VXRFT_MDT::VXRFT_MDT(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QStringLiteral("  Pressure Gradient Analysis"));
    setHasCloseBox(true);
    setDesignSize(1165, 780);
}

void VXRFT_MDT::Event_Open() {}

} // namespace sandrill
