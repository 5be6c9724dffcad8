#include "corvinth/ui/analysis/PlotWindow.h"

namespace corvinth {

// Tools database, well import, derivatives and the ANALYSIS fields; filled in
// with the well data side.
void PlotWindow::SaveData() {}
void PlotWindow::ChangedbButton_Action() {}
void PlotWindow::ImportWellData_Action() {}
void PlotWindow::ImportInterferenceData(const QString &, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {}
void PlotWindow::ReCalculateDeriv(std::int64_t, std::int64_t, std::int64_t) {}
void PlotWindow::SmoothButton_Action(int) {}
void PlotWindow::IntDelay_TextChange() {}
bool PlotWindow::IntDelay_KeyDown(int) { return false; }
void PlotWindow::IntDelay_LostFocus() {}
void PlotWindow::IntPoro_TextChange() {}
void PlotWindow::IntDist_TextChange() {}
void PlotWindow::IncrementalDays() {}

} // namespace corvinth
