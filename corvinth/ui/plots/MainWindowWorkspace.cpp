#include "corvinth/ui/plots/MainWindow.h"

namespace corvinth {

// Placeholders until the workspace files land.
void MainWindow::_FileWSLoad_Action() {}
void MainWindow::_FileSaveWS_Action() {}

} // namespace corvinth
