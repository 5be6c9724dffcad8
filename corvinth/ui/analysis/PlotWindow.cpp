#include "corvinth/ui/analysis/PlotWindow.h"

#include "corvinth/core/globals/ColumnLayout.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/ui/app/ProgramEnd.h"
#include "plotlib/ui/Figure.h"

#include <QApplication>

namespace corvinth {

PlotWindow::PlotWindow(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("PlotWindow"));
    setWindowTitle(DesignedTitle);
    setDesignSize(DesignWidth, DesignHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

PlotWindow::~PlotWindow() = default;

void PlotWindow::buildForm()
{
    DUT = new Figure(this);
    DUT->setObjectName(QStringLiteral("DUT"));
    DUT->setBehaviour(Figure::Behaviour::Corvinth);
    DUT->setGeometry(18, 354, 1070, 681);
}

void PlotWindow::Event_Open()
{
    setWindowTitle(QStringLiteral("  Interference Analysis - Version: ") + GlobalData_Main.aVersionNumber);
    const QStringList names = ColumnLayout::offeredNames();
    GlobalData_Data.outText_Data.redim(ColumnLayout::OfferedCount - 1);
    GlobalData_Data.outText_Units.redim(ColumnLayout::OfferedCount - 1);
    for (int k = 0; k < ColumnLayout::OfferedCount; ++k) {
        GlobalData_Data.outText_Data(k) = names.at(k);
        GlobalData_Data.outText_Units(k) = QString();
    }
}

void PlotWindow::Event_Close() { ProgramEnd::closeDatabaseAndQuit(); }

} // namespace corvinth
