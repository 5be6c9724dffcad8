#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/ui/app/ProgramEnd.h"

namespace corvinth {

MainWindow::MainWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(DesignedTitle);
    setDesignSize(DesignWidth, DesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

MainWindow::~MainWindow() = default;

void MainWindow::Event_Close() { ProgramEnd::closeDatabaseAndQuit(); }

// Placeholders until the plot building lands.
void MainWindow::GenerateData() {}
void MainWindow::RefreshAll() {}
void MainWindow::SetColors() {}

} // namespace corvinth
