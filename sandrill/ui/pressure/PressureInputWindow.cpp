#include "sandrill/ui/pressure/PressureInputWindow.h"

namespace sandrill {

PressureInputWindow::PressureInputWindow(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QStringLiteral("  Pressure-Depth Data Input"));
    setHasCloseBox(false);
    setDesignSize(400, 600);
}

void PressureInputWindow::Event_Open() {}

} // namespace sandrill
