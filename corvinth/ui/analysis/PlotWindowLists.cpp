// The analysis window's choices: the well lists, the column lists, the
// start-date fields, the number of plot groups and Clear Data.
#include "corvinth/ui/analysis/PlotWindow.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/core/wells/IntegerText.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "platform/core/FlagGuard.h"
#include "platform/ui/PropertyList.h"
#include "platform/core/UnwindAction.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"

#include <QGroupBox>
#include <QLabel>

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace corvinth {

namespace {

MainWindow *settings()
{
    return Windows::ref<MainWindow>();
}

// Which of plots 0..3 show a series now.
std::array<bool, 4> formedPlots()
{
    std::array<bool, 4> formed{};
    for (int p = 0; p < 4; ++p)
        formed[static_cast<std::size_t>(p)] = GlobalData_Plots.Formed(p) != 0;
    return formed;
}

// Whether the Reset presses of a list click keep the limits typed for plot
// p: it showed no series before the click's rebuild (placeholder lines, or a
// plot that could not be formed), so the limits were typed for what it shows
// now, formed or still without a series (where a fit has nothing to fit).
bool keepsTypedLimits(const std::array<bool, 4> &before, int p)
{
    return !before[static_cast<std::size_t>(p)];
}

std::int64_t sumRow(const VArray2D<std::int64_t> &a, std::int64_t row, std::int64_t last)
{
    std::int64_t s = 0;
    for (std::int64_t k = 0; k <= std::min(last, a.colUbound()); ++k)
        s += a(row, k);
    return s;
}

} // namespace

void PlotWindow::setChosen(PropertyList *list, int row, bool chosen)
{
    if (row < 0 || row >= list->rowCount())
        return;
    list->setCellCheck(row, 1, chosen);
    if (QTableWidgetItem *item = list->item(row, 2)) {
        // Only the weight is the row's own; face and size follow the list.
        QFont f;
        f.setBold(chosen);
        item->setFont(f);
    }
}

std::int64_t PlotWindow::chosenWells(std::int64_t listIndex)
{
    return sumRow(GlobalData_General.SelectedWell, listIndex, GlobalData_Data.wellCount() - 1);
}

bool PlotWindow::groupComplete(int group)
{
    const auto &g = GlobalData_General;
    return chosenWells(0) * chosenWells(1) * sumRow(g.SelectedX, 2 * group, 50)
               * sumRow(g.SelectedY, 2 * group + 1, 50)
           >= 1;
}

void PlotWindow::markGraphZeroSelected()
{
    DUT->Graph(1)->GraphSelected = false;
    if (pNo->listIndex() == 1) {
        DUT->Graph(2)->GraphSelected = false;
        DUT->Graph(3)->GraphSelected = false;
    }
    DUT->Graph(0)->GraphSelected = true;
}

void PlotWindow::connectLists()
{
    PropListWells->setCellClickHandler([this](int row, int, int, int) { return PropListWells_CellClick(row); });
    PropListWells1->setCellClickHandler([this](int row, int, int, int) { return PropListWells1_CellClick(row); });
    PropListXAxis->setCellClickHandler([this](int row, int, int, int) { return PropListXAxis_CellClick(row); });
    PropListYAxis->setCellClickHandler([this](int row, int, int, int) { return PropListYAxis_CellClick(row); });
}

// ---------------------------------------------------------------- well lists

bool PlotWindow::PropListWells_CellClick(int row)
{
    wellClick(0, row);
    return true;
}

bool PlotWindow::PropListWells1_CellClick(int row)
{
    wellClick(1, row);
    return true;
}

void PlotWindow::wellClick(int L, int r)
{
    auto &gen = GlobalData_General;
    auto &plots = GlobalData_Plots;
    if (gen.NoCalc != 0)
        return;
    // A delay or distance typed while the pair was incomplete is kept for the
    // pair this click completes, so it is read before the fields are cleared.
    const QString typedDelay = IntDelay->text();
    const QString typedDistance = IntDist->text();

    markGraphZeroSelected();
    plots.iGraphOld = plots.iGraph;

    VTextField *month = L == 0 ? BaseMonth : InterMonth;
    VTextField *day = L == 0 ? BaseDay : InterDay;
    VTextField *year = L == 0 ? BaseYear : InterYear;
    month->setText(QString::number(plots.WellMonth(r + 1)));
    day->setText(QString::number(plots.WellDay(r + 1)));
    year->setText(QString::number(plots.WellYear(r + 1)));

    {
        FlagGuard busy(gen.NoCalc, 1);
        IntDist->setText(QStringLiteral("0"));
        IntDelay->setText(QStringLiteral("0"));
        IntPerm->setText(QStringLiteral("0"));
        gen.NoCalc = 0;
    }

    const std::int64_t n = GlobalData_Data.wellCount();
    PropertyList *list = L == 0 ? PropListWells : PropListWells1;
    for (std::int64_t l = 0; l < n; ++l) {
        setChosen(list, static_cast<int>(l), false);
        gen.SelectedWell(L, l) = 0;
    }
    setChosen(list, r, true);
    gen.SelectedWell(L, r) = 1;
    list->viewport()->update();
    const std::int64_t SB = chosenWells(0);
    const std::int64_t SI = chosenWells(1);

    plots.ScalFact = 0;
    plots.ShiftFact = 0;
    plots.DelayFact = 0;
    {
        FlagGuard busy(gen.NoCalc, 1);
        MainWindow *mw = settings();
        for (int k = 0; k < 4; ++k)
            mw->group(k).ScalinFactor->setText(QStringLiteral("1.0"));
        for (int k = 0; k < 4; ++k)
            mw->group(k).ShiftFactor->setText(QStringLiteral("0"));
        gen.NoCalc = 0;
    }

    std::int64_t m = -1;
    for (std::int64_t k = 0; k < n; ++k)
        if (gen.SelectedWell(1 - L, k) == 1) {
            m = k;
            break;
        }
    if (m >= 0) {
        const std::int64_t b = L == 0 ? r : m;
        const std::int64_t i = L == 0 ? m : r;
        if (gen.NoSelection != 0) {
            // A field that held no number leaves the pair's value.
            if (IntegerText::countValue(typedDistance))
                gen.SelectedDistance(b, i) = *IntegerText::truncated(typedDistance);
            if (IntegerText::countValue(typedDelay))
                gen.SelectedDelay(b, i) = *IntegerText::truncated(typedDelay);
            gen.NoSelection = 0;
        }
        // The fields show the pair's values; their handlers take the delay,
        // raise its flag and recompute the estimate.
        IntDist->setText(QString::number(gen.SelectedDistance(b, i)));
        IntDelay->setText(QString::number(gen.SelectedDelay(b, i)));
    }

    const std::int64_t SX = sumRow(gen.SelectedX, 0, 50);
    const std::int64_t SY = sumRow(gen.SelectedY, 1, 50);
    if (SX * SY * SB * SI >= 1) {
        MainWindow *mw = settings();
        const std::array<bool, 4> before = formedPlots();
        mw->RefreshAll();
        mw->pressForChoice(mw->group(0).pAutoFitX, keepsTypedLimits(before, 0));
        mw->pressForChoice(mw->group(1).pAutoFitX, keepsTypedLimits(before, 1));
        mw->pressForChoice(mw->group(0).pAutoFitY, keepsTypedLimits(before, 0));
        mw->pressForChoice(mw->group(1).pAutoFitY, keepsTypedLimits(before, 1));
        if (pNo->listIndex() == 1) {
            mw->pressForChoice(mw->group(2).pAutoFitX, keepsTypedLimits(before, 2));
            mw->pressForChoice(mw->group(3).pAutoFitX, keepsTypedLimits(before, 3));
            mw->pressForChoice(mw->group(2).pAutoFitY, keepsTypedLimits(before, 2));
            mw->pressForChoice(mw->group(3).pAutoFitY, keepsTypedLimits(before, 3));
        }
    }
    markGraphZeroSelected();
}

// ---------------------------------------------------------------- column lists

bool PlotWindow::PropListXAxis_CellClick(int row)
{
    columnClick(true, row);
    return true;
}

bool PlotWindow::PropListYAxis_CellClick(int row)
{
    columnClick(false, row);
    return true;
}

void PlotWindow::columnClick(bool base, int row)
{
    auto &gen = GlobalData_General;
    auto &plots = GlobalData_Plots;
    if (gen.NoCalc != 0)
        return;
    const int f = plots.iGraph < 2 ? 0 : 2;
    const int r = f + 1;
    auto &own = base ? gen.SelectedX : gen.SelectedY;
    PropertyList *list = base ? PropListXAxis : PropListYAxis;
    const std::int64_t rowBefore[2] = {OverlaySelection::tickedRow(base, f), OverlaySelection::tickedRow(base, r)};
    for (std::int64_t k = 0; k <= GlobalData_Data.outText_Data.ubound(); ++k) {
        setChosen(list, static_cast<int>(k), false);
        own(f, k) = 0;
        own(r, k) = 0;
    }
    setChosen(list, row, true);
    own(f, row) = 1;
    own(r, row) = 1;
    list->viewport()->update();
    // A new column is a new label for both plots of the group: the label of
    // the choices replaces one the engineer typed.
    if (rowBefore[0] != row)
        plots.TypedYLabel(f) = 0;
    if (rowBefore[1] != row)
        plots.TypedYLabel(r) = 0;

    plots.ScalFact = 0;
    plots.ShiftFact = 0;
    MainWindow *mw = settings();
    {
        FlagGuard busy(gen.NoCalc, 1);
        mw->group(f).ScalinFactor->setText(QStringLiteral("1.0"));
        mw->group(r).ScalinFactor->setText(QStringLiteral("1.0"));
        mw->group(f).ShiftFactor->setText(QStringLiteral("0"));
        mw->group(r).ShiftFactor->setText(QStringLiteral("0"));
        gen.NoCalc = 0;
    }

    const int q = base ? f : r;
    const std::int64_t product =
        chosenWells(0) * chosenWells(1) * sumRow(gen.SelectedX, q, 50) * sumRow(gen.SelectedY, q, 50);
    if (product < 1)
        return;
    const std::array<bool, 4> before = formedPlots();
    mw->RefreshAll();
    const int F = plots.iGraph == 0 ? 0 : 2;
    const int R = F + 1;
    if (base) {
        mw->pressForChoice(mw->group(F).pAutoFitY, keepsTypedLimits(before, F));
        mw->pressForChoice(mw->group(R).pAutoFitY, keepsTypedLimits(before, R));
    } else {
        mw->pressForChoice(mw->group(R).pAutoFitY, keepsTypedLimits(before, R));
        mw->pressForChoice(mw->group(F).pAutoFitY, keepsTypedLimits(before, F));
        if (mw->limitInForce(F, PlotGroupControls::MaxX) < 2) {
            mw->pressForChoice(mw->group(R).pAutoFitX, keepsTypedLimits(before, R));
            mw->pressForChoice(mw->group(F).pAutoFitX, keepsTypedLimits(before, F));
        }
    }
}

// ---------------------------------------------------------------- start dates

void PlotWindow::BaseYear_TextChange()
{
    IncrementalDays();
}

void PlotWindow::StartDate_Commit(bool interfering, DatePart part)
{
    auto &plots = GlobalData_Plots;
    VTextField *fields[2][3] = {{BaseMonth, BaseDay, BaseYear}, {InterMonth, InterDay, InterYear}};
    VTextField *f = fields[interfering ? 1 : 0][static_cast<int>(part)];
    auto &dates = part == DatePart::Month ? plots.WellMonth : part == DatePart::Day ? plots.WellDay : plots.WellYear;
    const auto &sel = GlobalData_General.SelectedWell;
    // A field holding no number leaves the date, and rebuilds nothing; so
    // does a date the day count from the other well's start cannot reach.
    const std::optional<std::int64_t> typed = IntegerText::truncated(f->text());
    if (!typed || !dayOffset())
        return;
    const std::int64_t last = std::min<std::int64_t>(sel.colUbound(), dates.ubound() - 1);
    for (std::int64_t i = 0; i <= last; ++i)
        if (sel(interfering ? 1 : 0, i) == 1) {
            dates(i + 1) = *typed;
            break;
        }
    if (interfering)
        settings()->RefreshAll();
}

// ---------------------------------------------------------------- plot groups

void PlotWindow::pNo_Change()
{
    auto &plots = GlobalData_Plots;
    auto &gen = GlobalData_General;
    MainWindow *mw = settings();
    plots.pNoChange = 1;
    // A change that fails part-way does not keep the rebuilds from refilling
    // the settings window later.
    UnwindAction resetChange([&] { plots.pNoChange = 0; });
    mw->GenerateData();
    if (gen.NoCalc == 1) {
        plots.pNoChange = 0;
        return;
    }
    const int L = pNo->listIndex();
    plots.iGraph = 0;
    if (groupComplete(0))
        mw->RefreshAll();
    if (L == 1) {
        plots.iGraph = 2;
        if (groupComplete(1)) {
            mw->RefreshAll();
        } else {
            for (std::int64_t k = 0; k <= GlobalData_Data.outText_Data.ubound(); ++k) {
                setChosen(PropListXAxis, static_cast<int>(k), false);
                gen.SelectedX(2, k) = 0;
                gen.SelectedX(3, k) = 0;
            }
            PropListXAxis->viewport()->repaint();
            for (std::int64_t k = 0; k <= GlobalData_Data.outText_Data.ubound(); ++k) {
                setChosen(PropListYAxis, static_cast<int>(k), false);
                gen.SelectedY(2, k) = 0;
                gen.SelectedY(3, k) = 0;
            }
            PropListYAxis->viewport()->repaint();
        }
    }
    mw->GroupBox8->setEnabled(L == 1);
    mw->GroupBox9->setEnabled(L == 1);
    plots.pNoChange = 0;
    plots.iGraph = 2 * L;
    DUT->DeselectAll();
    const auto current = DUT->Graph(plots.iGraph);
    current->GraphSelected = true;
    // The settings window's graph controls act on the graph shown selected.
    GlobalData_PlotRefs.mGraph = current;
    DUT->Redraw();
}

// ---------------------------------------------------------------- Clear Data

void PlotWindow::ButtonClear_Action()
{
    auto &data = GlobalData_Data;
    auto &gen = GlobalData_General;
    auto &plots = GlobalData_Plots;
    MainWindow *mw = settings();

    data.PlotData.clear();
    data.DerivWindows.clear();
    data.WellName = VArray<QString>(WellStore::MaxWells);
    gen.SelectedWell = VArray2D<std::int64_t>(PlotSlots::Ubound, WellStore::MaxWells);
    gen.SelectedX = VArray2D<std::int64_t>(PlotSlots::Ubound, 50);
    gen.SelectedY = VArray2D<std::int64_t>(PlotSlots::Ubound, 50);
    gen.SelectedDistance = VArray2D<std::int64_t>(WellStore::MaxWells, WellStore::MaxWells);
    gen.SelectedDelay = VArray2D<std::int64_t>(WellStore::MaxWells, WellStore::MaxWells);
    plots.GraphTitle = VArray2D<QString>(PlotSlots::Ubound, PlotSlots::TitleUbound);
    plots.GraphMaxX = VArray<double>(PlotSlots::Ubound);
    plots.GraphMaxY = VArray<double>(PlotSlots::Ubound);
    plots.GraphMinX = VArray<double>(PlotSlots::Ubound);
    plots.GraphMinY = VArray<double>(PlotSlots::Ubound);
    data.ScalFactor = VArray<double>(PlotSlots::Ubound);
    data.ShifFactor = VArray<double>(PlotSlots::Ubound);

    PropListXAxis->removeAllRows();
    PropListYAxis->removeAllRows();
    PropListWells->removeAllRows();
    PropListWells1->removeAllRows();
    // The pointer read-out names a series of the cleared wells.
    sCoordinates->setText(QString());

    // The same per-plot titles, labels, limits, scale kinds and placeholders as at start-up.
    GlobalData::setPlotDefaults();
    data.InterDelay = 0;
    data.InterDistance = 0;
    data.InterPorosity = 0;
    data.InterViscosity = 0;
    data.InterCompressibility = 0;

    for (VTextField *f : {IntDelay, IntPoro, IntVis, IntCt, IntDist})
        f->setText(QStringLiteral("0"));
    for (int k = 0; k < 4; ++k) {
        data.ScalFactor(k) = 1;
        data.ShifFactor(k) = 0;
    }
    for (int k = 0; k < 4; ++k)
        mw->group(k).ScalinFactor->setText(QStringLiteral("1.0"));
    for (int k = 0; k < 4; ++k)
        mw->group(k).ShiftFactor->setText(QStringLiteral("0"));
    plots.ScalFact = 0;
    plots.ShiftFact = 0;
    plots.DelayFact = 0;

    mw->GenerateData();
    // The limit fields show the cleared plots' limits, not those of the plots
    // that were cleared: the rebuilds read them, and a workspace saved now
    // comes back showing these.
    for (int k = 0; k < 4; ++k) {
        const PlotGroupControls &c = mw->group(k);
        c.eMinX->setText(MainWindow::limitText(plots.GraphMinX(k)));
        c.eMaxX->setText(MainWindow::limitText(plots.GraphMaxX(k)));
        c.eMinY->setText(MainWindow::limitText(plots.GraphMinY(k)));
        c.eMaxY->setText(MainWindow::limitText(plots.GraphMaxY(k)));
    }

    FlagGuard busy(gen.NoCalc, 1);
    // The button of the window in force, which Clear Data keeps.
    showSmoothing(data.SF);
    pNo->setListIndex(0);
    PropListWells->setEnabled(true);
    PropListWells1->setEnabled(true);
    mw->GroupBox8->setEnabled(false);
    mw->GroupBox9->setEnabled(false);
    gen.NoCalc = 0;
}

} // namespace corvinth
