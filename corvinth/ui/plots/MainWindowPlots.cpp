#include "corvinth/ui/plots/MainWindow.h"

namespace corvinth {

// Placeholders until the plot building lands.
void MainWindow::GenerateData() {}
void MainWindow::GenerateData1() {}
void MainWindow::UpdatePlot() {}
void MainWindow::RefreshAll() {}
void MainWindow::RefreshGUI() {}
void MainWindow::SetColors() {}

} // namespace corvinth
