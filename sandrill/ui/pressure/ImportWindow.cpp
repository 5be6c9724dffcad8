#include "sandrill/ui/pressure/ImportWindow.h"

namespace sandrill {

ImportWindow::ImportWindow(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QStringLiteral("  Pressure-Depth Data Import"));
    setHasCloseBox(false);
    setDesignSize(500, 400);
}

void ImportWindow::Event_Open() {}

} // namespace sandrill
