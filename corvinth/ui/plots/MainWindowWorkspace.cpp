#include "corvinth/ui/plots/MainWindow.h"

#include "corvinth/core/app/FileTypes1.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/plots/OverlayPlot.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/core/workspace/WorkspaceDecoder.h"
#include "corvinth/core/workspace/WorkspaceEncoder.h"
#include "corvinth/core/workspace/WorkspaceGlobals.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextFileSave.h"
#include "platform/core/UnwindAction.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VSlider.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/core/UsefulStuff.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"
#include "plotlib/ui/Legend.h"
#include "plotlib/ui/Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidgetItem>

#include <array>
#include <utility>

namespace corvinth {

namespace {

const QString SuggestedName = QStringLiteral("VX Interference WSpace.qmwIWS");
// The workspace file type's dialog filter, "WSFile (*.qmwIWS)".
QString fileFilter()
{
    FileTypes1::_Initialize();
    return FileTypes1::qmwIWS().filter();
}

WorkspaceTraceRecord styleOf(const Trace &t)
{
    return {t.LineColor, t.LineStyle, t.LineWidth, t.MarkerStyle, t.MarkerSize, t.MarkerSolid, t.Stem};
}

// What the save keeps of one graph of the analysis figure, as the figure shows it.
WorkspaceGraphRecord recordOf(const Figure &figure, const Graph &g)
{
    WorkspaceGraphRecord r;
    r.Title = g.Title;
    r.XLabel = g.XLabel;
    r.YLabel = g.YLabel;
    r.MaxX = g.MaxX();
    r.MinX = g.MinX();
    r.MaxY = g.MaxY();
    r.MinY = g.MinY();
    r.XScaleType = g.XScaleType();
    r.YScaleType = g.YScaleType();
    // A graph whose legend was dropped by a re-initialisation writes the
    // values a new legend has.
    const auto legend = g.Legend();
    const Legend fresh{std::shared_ptr<Graph>()};
    r.LegendLocation = legend ? legend->Location() : fresh.Location();
    r.LegendTextSize = legend ? legend->TextSize : fresh.TextSize;
    r.AxisLabelSize = g.AxisLabelSize;
    r.TickLabelSize = g.TickLabelSize;
    r.TitleSize = g.TitleSize;
    r.TextFont = g.TextFont;
    r.ShowLegend = g.ShowLegend();
    r.Box = g.Box;
    r.BoxFrame = g.BoxFrame;
    r.Grid = g.Grid;
    r.MinorGrid = g.MinorGrid;
    r.BoxColor = g.BoxColor;
    r.BoxFrameColor = g.BoxFrameColor;
    r.GridColor = g.GridColor;
    r.MinorGridColor = g.MinorGridColor;
    r.TextColor = g.TextColor;
    r.FigureFrameColor = figure.FrameColor();
    r.FigureBackGroundColor = figure.BackGroundColor();
    for (const auto &t : g.Traces())
        r.Traces.push_back(styleOf(*t));
    return r;
}

// Whether an axis can show the limits a file holds: its minimum below its
// maximum and, on a logarithmic axis, above zero (the graph would move a limit
// at or below zero up to the smallest value drawn, or onto the maximum).
bool showable(double lo, double hi, std::int64_t scaleType)
{
    return lo < hi && (scaleType != 1 || lo > 0);
}

// The graph settings the file keeps, except the colours, which follow the
// light or dark appearance. The scale kinds go first (setting one refits its
// axis), the saved limits after them.
void applySettings(Graph &g, const WorkspaceGraphRecord &r)
{
    g.Title = r.Title;
    g.XLabel = r.XLabel;
    g.YLabel = r.YLabel;
    g.TextFont = r.TextFont;
    if (g.XScaleType() != (r.XScaleType == 1 ? 1 : 0))
        g.setXScaleType(r.XScaleType);
    if (g.YScaleType() != (r.YScaleType == 1 ? 1 : 0))
        g.setYScaleType(r.YScaleType);
    // Saved limits that meet or cross (a file written before such a typed
    // limit was refused), or a log axis's limit at or below zero, would show
    // no ticks or other limits than saved: that axis keeps the fit it has.
    const bool xOpen = showable(r.MinX, r.MaxX, r.XScaleType), yOpen = showable(r.MinY, r.MaxY, r.YScaleType);
    g.SetLimits(xOpen ? r.MinX : g.MinX(), xOpen ? r.MaxX : g.MaxX(), yOpen ? r.MinY : g.MinY(),
                yOpen ? r.MaxY : g.MaxY());
    g.AxisLabelSize = r.AxisLabelSize;
    g.TickLabelSize = r.TickLabelSize;
    g.TitleSize = r.TitleSize;
    g.setShowLegend(r.ShowLegend);
    if (const auto legend = g.Legend()) {
        legend->setLocation(r.LegendLocation);
        legend->TextSize = r.LegendTextSize;
    }
    g.Box = r.Box;
    g.BoxFrame = r.BoxFrame;
    g.Grid = r.Grid;
    g.MinorGrid = r.MinorGrid;
}

// An axis that cannot show its saved limits shows its fit, which is not the
// limits typed: their marks go.
void dropTypedLimitsNotShown(std::int64_t k, const WorkspaceState::Plot &plot, const WorkspaceGraphRecord &graph)
{
    const std::int64_t xScale = graph.XScaleType, yScale = graph.YScaleType;
    if (!showable(plot.MinX, plot.MaxX, xScale) || !showable(graph.MinX, graph.MaxX, xScale))
        GlobalData_Plots.TypedLimits(k) &= static_cast<std::uint8_t>(~PlotSlots::XBits);
    if (!showable(plot.MinY, plot.MaxY, yScale) || !showable(graph.MinY, graph.MaxY, yScale))
        GlobalData_Plots.TypedLimits(k) &= static_cast<std::uint8_t>(~PlotSlots::YBits);
}

// The limit fields of plot k read what graph k shows once its saved settings
// are on: a field that reads another number gets the graph's limit, and its
// handler stores it, so the fields, the stored limits and the axes agree. A
// limit the engineer typed keeps its field, committed or not.
void showGraphLimits(const MainWindow &mw, int k, const Graph &g)
{
    const unsigned typed = GlobalData_Plots.TypedLimits(k);
    const PlotGroupControls &c = mw.group(k);
    const std::array<std::pair<PlotGroupControls::Limit, double>, 4> limits{
        {{PlotGroupControls::MinX, g.MinX()},
         {PlotGroupControls::MaxX, g.MaxX()},
         {PlotGroupControls::MinY, g.MinY()},
         {PlotGroupControls::MaxY, g.MaxY()}}};
    for (const auto &[which, value] : limits) {
        VTextField *field = c.limit(which);
        if (!(typed & PlotGroupControls::limitBit(which)) && NumberText::typed(field->text()) != value)
            field->setText(MainWindow::limitText(value));
    }
}

// The saved series styles, by position, on the series the graph holds now:
// at most as many as were saved, at most as many as there are.
void applyStyles(Graph &g, const WorkspaceGraphRecord &r)
{
    const auto count = std::min<std::int64_t>(g.TraceCount(), static_cast<std::int64_t>(r.Traces.size()));
    for (std::int64_t t = 0; t < count; ++t) {
        Trace &s = *g.Trace(t);
        const auto &saved = r.Traces[static_cast<std::size_t>(t)];
        s.LineColor = saved.LineColor;
        s.LineStyle = saved.LineStyle;
        s.LineWidth = saved.LineWidth;
        s.MarkerStyle = saved.MarkerStyle;
        s.MarkerSize = saved.MarkerSize;
        s.MarkerSolid = saved.MarkerSolid;
        s.Stem = saved.Stem;
        s.Selected = false;
    }
}

// For a file written before the plots' states were (which say whether each
// plot was rebuilt): whether the file shows plot group g as the figure set-up
// leaves a group the analysis window never rebuilt: its choice is not complete
// (a complete one is always rebuilt), and each of its plots holds other
// series than a rebuild from that choice would give, or holds as many under
// another label on the placeholder's 0..1 axes. A rebuild would draw a plot
// the screen never showed; a plot rebuilt from an incomplete choice (a date or
// factor commit) matches its rebuild and is rebuilt.
bool showsSetUp(const WorkspaceState &s, int g)
{
    if (PlotWindow::groupComplete(g))
        return false;
    for (int p = 2 * g; p <= 2 * g + 1; ++p) {
        if (static_cast<std::size_t>(p) >= s.Graphs.size())
            return false;
        const WorkspaceGraphRecord &saved = s.Graphs[static_cast<std::size_t>(p)];
        const OverlaySelection selection(p);
        const OverlayPlot::Result rebuilt = OverlayPlot::build(selection.request());
        const std::size_t series = (rebuilt.reference ? 1u : 0u) + (rebuilt.normalised ? 1u : 0u);
        const bool unitAxes = saved.MinX == 0 && saved.MaxX == 1 && saved.MinY == 0 && saved.MaxY == 1;
        const bool otherLabel = rebuilt.yLabel != s.Plots[static_cast<std::size_t>(p)].YLabel;
        if (!(series != saved.Traces.size() || (otherLabel && unitAxes)))
            return false;
    }
    return true;
}

// A graph kept as the file shows it holds as many series as were saved: the
// set-up's placeholders (two in a reverse graph), cut or filled up to that
// count.
void keepSavedSeries(Graph &g, const WorkspaceGraphRecord &r)
{
    const std::size_t count = r.Traces.size();
    auto &traces = g.Traces();
    if (traces.size() > count)
        traces.resize(count);
    const std::vector<double> x = UsefulStuff::MakeRange(0, 1, 0.1);
    while (traces.size() < count)
        g.Plot(x, x, QString());
}

void showWait(WaitWindow *wait, QWidget *label)
{
    wait->show();
    wait->raise();
    wait->repaintNow({label});
}

// A restored selection: the row's box ticked and its text bold.
void markRow(PropertyList *list, int row)
{
    PlotWindow::setChosen(list, row, true);
    list->viewport()->update();
}

// A list scrolled so that its first ticked row is in sight (a ticked
// derivative lies below the first screenful).
void showFirstTicked(PropertyList *list)
{
    for (int row = 0; row < list->rowCount(); ++row)
        if (list->cellCheck(row, 1)) {
            // The rows were just added: their layout and the scroll range
            // are brought up to date before the scroll.
            list->doItemsLayout();
            list->scrollTo(list->model()->index(row, 2));
            return;
        }
}

// The analysis window's four lists refilled from the restored names, and the
// restored selections of the current group's forward plot and of the two well
// lists ticked, with the start dates of the ticked wells in the date fields.
void rebuildLists(PlotWindow *plot, int forward)
{
    const auto &data = GlobalData_Data;
    const auto &general = GlobalData_General;
    const auto &plots = GlobalData_Plots;
    const int columns = static_cast<int>(data.outText_Data.size());
    for (PropertyList *list : {plot->PropListXAxis, plot->PropListYAxis}) {
        list->removeAllRows();
        for (int k = 0; k < columns; ++k)
            list->addTaggedRow({QString(), QString(), QStringLiteral("  ") + data.outText_Data(k)},
                               PropertyList::CheckBoxRow);
    }
    const std::int64_t n = data.wellCount();
    for (PropertyList *list : {plot->PropListWells, plot->PropListWells1}) {
        list->removeAllRows();
        for (std::int64_t w = 1; w <= n; ++w)
            list->addTaggedRow({QString(), QString(), data.WellName(w)}, PropertyList::CheckBoxRow);
    }

    FlagGuard filling(GlobalData_General.NoCalc, GlobalData_GeneralModule::FillingControls);
    for (int k = 0; k < columns; ++k) {
        if (general.SelectedX(forward, k) == 1)
            markRow(plot->PropListXAxis, k);
        if (general.SelectedY(forward, k) == 1)
            markRow(plot->PropListYAxis, k);
    }
    for (std::int64_t k = 0; k < n; ++k) {
        const int row = static_cast<int>(k);
        if (general.SelectedWell(GlobalData_GeneralModule::BaseList, k) == 1) {
            markRow(plot->PropListWells, row);
            plot->BaseMonth->setText(QString::number(plots.WellMonth(k + 1)));
            plot->BaseDay->setText(QString::number(plots.WellDay(k + 1)));
            plot->BaseYear->setText(QString::number(plots.WellYear(k + 1)));
        }
        if (general.SelectedWell(GlobalData_GeneralModule::InterferingList, k) == 1) {
            markRow(plot->PropListWells1, row);
            plot->InterMonth->setText(QString::number(plots.WellMonth(k + 1)));
            plot->InterDay->setText(QString::number(plots.WellDay(k + 1)));
            plot->InterYear->setText(QString::number(plots.WellYear(k + 1)));
        }
    }
    GlobalData_General.NoCalc = GlobalData_GeneralModule::Idle;
}

// The settings window's legend, grid, size and font controls show the current
// graph's restored settings (their handlers find the graph already so and
// change nothing); the per-plot fields keep the restored module values.
void showGraphSettings(MainWindow &mw, Graph &g)
{
    mw.cShowLegend->setValue(g.ShowLegend());
    if (const auto legend = g.Legend()) {
        mw.pLocation->setListIndex(static_cast<int>(legend->Location()));
        mw.sLegendTextSize->setValue(static_cast<int>(legend->TextSize));
    }
    mw.cShowGrid->setValue(g.Grid);
    mw.cShowMinorGrid->setValue(g.MinorGrid);
    mw.sAxisLabelSize->setValue(static_cast<int>(g.AxisLabelSize));
    mw.sTickLabelSize->setValue(static_cast<int>(g.TickLabelSize));
    mw.sTitleSize->setValue(static_cast<int>(g.TitleSize));
    for (int row = 0; row < mw.pFont->count(); ++row)
        if (mw.pFont->itemText(row) == g.TextFont) {
            mw.pFont->setListIndex(row);
            break;
        }
}

} // namespace

void MainWindow::_FileSaveWS_Action()
{
    if (!(NumberText::val(GlobalData_Data.WellName(0)) > 0))
        return;
    const QString path = Interaction::instance().saveFilePrompted(
        QStringLiteral("Save WorkSpace"), QStringLiteral("Select a filename and destination to save Workspace"),
        GlobalData_Main.VX_Directory, SuggestedName, fileFilter());
    if (path.isEmpty())
        return;

    PlotWindow *plot = Windows::ref<PlotWindow>();
    PleaseWait *wait = Windows::ref<PleaseWait>();
    auto putWaitBack = [] {
        if (PleaseWait *w = Windows::existing<PleaseWait>()) {
            w->hide();
            w->SetNum->setText(QStringLiteral("General"));
        }
    };
    UnwindAction onFailure(putWaitBack);
    showWait(wait, wait->LabelDec1);

    WorkspaceGlobals::WindowValues window;
    window.DelayText = plot->IntDelay->text();
    window.PoroText = plot->IntPoro->text();
    window.VisText = plot->IntVis->text();
    window.CtText = plot->IntCt->text();
    window.DistText = plot->IntDist->text();
    for (int k = 0; k < WorkspaceState::StatePlots; ++k) {
        window.ScalTexts[static_cast<std::size_t>(k)] = group(k).ScalinFactor->text();
        window.ShifTexts[static_cast<std::size_t>(k)] = group(k).ShiftFactor->text();
    }
    window.GroupIndex = plot->pNo->listIndex();
    // A graph the figure lacks is written as a new graph would be.
    const auto blank = Graph::Create(nullptr);
    for (std::int64_t g = 0; g <= 2 * window.GroupIndex + 1; ++g) {
        const auto graph = g < plot->DUT->GraphCount() ? plot->DUT->Graph(g) : blank;
        window.Graphs.push_back(recordOf(*plot->DUT, *graph));
    }
    const WorkspaceState state = WorkspaceGlobals::gather(std::move(window));

    const auto encoded = WorkspaceEncoder::encode(state, [this](std::int64_t i) { UpdateCounter(i); });
    if (!encoded.ok()) {
        putWaitBack();
        Interaction::instance().messageBox(encoded.error);
        return;
    }
    QString error;
    const bool saved = TextFileSave::saveAtomically(
        path,
        [&](QIODevice &device) {
            const std::string_view bytes = encoded.bytes();
            return device.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
        },
        &error);
    if (!saved) {
        putWaitBack();
        // The whole path: the reason may be the folder's ("No such file or directory").
        Interaction::instance().messageBox(
            QStringLiteral("The workspace could not be saved to %1: %2. Any earlier file of that name is unchanged.")
                .arg(QDir::toNativeSeparators(path), error));
        return;
    }

    plot->LabelFileName1->setText(QFileInfo(path).fileName());
    putWaitBack();
    Interaction::instance().messageBox(QStringLiteral("VX Interference Workspace Saved"));
}

void MainWindow::_FileWSLoad_Action()
{
    const QString path = Interaction::instance().openFilePrompted(
        QStringLiteral("Load WorkSpace"), QStringLiteral("Select a Workspace to load"), GlobalData_Main.VX_Directory,
        SuggestedName, fileFilter());
    if (path.isEmpty())
        return;

    // The whole file is read and checked before anything on screen changes;
    // it is opened for reading only, so a read-only workspace loads.
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            Interaction::instance().messageBox(
                QStringLiteral("The workspace %1 could not be opened: %2.").arg(QFileInfo(path).fileName(), file.errorString()));
            return;
        }
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            Interaction::instance().messageBox(
                QStringLiteral("The workspace %1 could not be read: %2.").arg(QFileInfo(path).fileName(), file.errorString()));
            return;
        }
    }
    const auto read = WorkspaceDecoder::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    bytes = QByteArray();
    if (!read.ok()) {
        Interaction::instance().messageBox(read.error);
        return;
    }
    const WorkspaceState &s = read.state;
    auto &noCalc = GlobalData_General.NoCalc;

    // From here on the running analysis is replaced.
    PlotWindow *plot = Windows::ref<PlotWindow>();
    GlobalData::setStartDateDefaults();
    plot->ButtonClear->press();
    PleaseWait1 *wait = Windows::ref<PleaseWait1>();
    UnwindAction hideWait([] {
        if (PleaseWait1 *w = Windows::existing<PleaseWait1>())
            w->hide();
    });
    showWait(wait, wait->LabelDec1);

    WorkspaceGlobals::applyPlotRecords(s);
    // Typed limits are known from here on, so every field write below keeps
    // their exact numbers.
    WorkspaceGlobals::applyTypedLimits(s);
    {
        FlagGuard filling(noCalc, GlobalData_GeneralModule::FillingControls);
        plot->pNo->setListIndex(0);
        noCalc = GlobalData_GeneralModule::Idle;
    }
    {
        FlagGuard filling(noCalc, GlobalData_GeneralModule::FillingControls);
        plot->IntPoro->setText(s.PoroText);
        plot->IntVis->setText(s.VisText);
        plot->IntCt->setText(s.CtText);
        GlobalData_Data.SF = s.SF;
        // The button of the file's window; none for a window no button has.
        plot->showSmoothing(s.SF);
        noCalc = GlobalData_GeneralModule::Idle;
    }
    WorkspaceGlobals::applyWellsAndSelections(s);
    {
        FlagGuard filling(noCalc, GlobalData_GeneralModule::FillingControls);
        plot->pNo->setListIndex(static_cast<int>(s.GroupIndex));
        noCalc = GlobalData_GeneralModule::Idle;
    }
    GenerateData1();
    WorkspaceGlobals::applyDataBlock(s);

    // The analysis window: file name, lists, ticks, start dates, pair fields.
    plot->LabelFileName1->setText(QFileInfo(path).fileName());
    const int current = PlotSlots::forwardOf(static_cast<int>(s.CurrentGroup));
    rebuildLists(plot, current);
    plot->IntDist->setText(s.DistText);
    plot->IntDelay->setText(s.DelayText);
    // An analysis text that holds no number left the number in force as it
    // was: the file's (or the chosen pair's remembered delay or distance)
    // stands for it, and the estimate shows what it showed at the save.
    const bool drawn = WorkspaceGlobals::applyValuesInForce(s);
    plot->showPermeability(true);

    // The settings window's per-plot fields; their handlers store the values again.
    const auto &data = GlobalData_Data;
    const auto &plots = GlobalData_Plots;
    const std::array<VTextField *, 4> scaling{ScalinFactor, ScalinFactor1, ScalinFactor2, ScalinFactor3};
    const std::array<VTextField *, 4> shift{ShiftFactor, ShiftFactor1, ShiftFactor2, ShiftFactor3};
    const std::array<VTextField *, 4> maxX{eMaxX, eMaxX1, eMaxX2, eMaxX3};
    const std::array<VTextField *, 4> minX{eMinX, eMinX1, eMinX2, eMinX3};
    const std::array<VTextField *, 4> maxY{eMaxY, eMaxY1, eMaxY2, eMaxY3};
    const std::array<VTextField *, 4> minY{eMinY, eMinY1, eMinY2, eMinY3};
    const std::array<VTextField *, 4> title{eTitle, eTitle1, eTitle2, eTitle3};
    const std::array<VTextField *, 4> yLabel{eYlabel, eYlabel1, eYlabel2, eYlabel3};
    for (int k = 0; k < 4; ++k)
        scaling[k]->setText(NumberText::str(data.ScalFactor(k)));
    for (int k = 0; k < 4; ++k)
        shift[k]->setText(NumberText::str(data.ShifFactor(k)));
    // A factor field that held no number (1e400) shows it again; its handler
    // takes no number from it, so the factor in force stays the file's.
    for (int k = 0; k < 4; ++k) {
        const auto &saved = s.Plots[static_cast<std::size_t>(k)];
        for (const auto &[field, text] : {std::pair{scaling[k], saved.ScalText}, std::pair{shift[k], saved.ShifText}})
            if (!text.isEmpty() && !NumberText::typed(text))
                field->setText(text);
    }
    for (int k = 0; k < 4; ++k)
        maxX[k]->setText(NumberText::str(plots.GraphMaxX(k)));
    for (int k = 0; k < 4; ++k)
        minX[k]->setText(NumberText::str(plots.GraphMinX(k)));
    for (int k = 0; k < 4; ++k)
        maxY[k]->setText(NumberText::str(plots.GraphMaxY(k)));
    for (int k = 0; k < 4; ++k)
        minY[k]->setText(NumberText::str(plots.GraphMinY(k)));
    for (int k = 0; k < 4; ++k)
        title[k]->setText(plots.GraphTitle(k, PlotSlots::Title));
    for (int k = 0; k < 4; ++k)
        yLabel[k]->setText(plots.GraphTitle(k, PlotSlots::YLabel));

    // The rebuilds pass over a group that was never rebuilt: the file says
    // so, or, in a file written before it did, its saved plots show it.
    UnwindAction releaseGroups([this] {
        m_heldGroups = {};
        m_restoring = false;
        m_restoringDrawn = false;
    });
    for (int g = 0; g <= static_cast<int>(s.GroupIndex) && g < 2; ++g)
        m_heldGroups[static_cast<std::size_t>(g)] =
            s.PlotStates.empty() ? showsSetUp(s, g) : !s.PlotStates[static_cast<std::size_t>(2 * g)].Rebuilt;
    // They draw the derivatives, the limits, the delays and the factors the
    // file holds.
    m_restoring = true;
    m_restoringDrawn = drawn;

    // One rebuild per graph of the workspace, then the delay's focus loss,
    // which may rebuild once more.
    for (std::size_t g = 0; g < s.Graphs.size(); ++g)
        RefreshAll();
    // Those rebuilds pass over a second group whose forward x maximum is at
    // most 1, as it is when its plot could not be formed; the figure set-up
    // has then put placeholders there. A group the workspace holds a plot for
    // is rebuilt, so the figure shows that plot: one the file says was
    // rebuilt, or, in a file that does not say, one whose choice is complete.
    const bool secondGroupRebuilt = GlobalData_Plots.DelayFact == 1 && limitInForce(2, PlotGroupControls::MaxX) > 1;
    const bool secondGroupDrawn =
        s.PlotStates.empty() ? PlotWindow::groupComplete(1) : s.PlotStates[PlotSlots::Forward1].Rebuilt;
    if (s.GroupIndex == 1 && !secondGroupRebuilt && !m_heldGroups[1] && secondGroupDrawn) {
        const std::int64_t current = GlobalData_Plots.iGraph;
        GlobalData_Plots.iGraph = PlotSlots::Forward1;
        RefreshAll();
        GlobalData_Plots.iGraph = current;
        GlobalData_PlotRefs.mGraph = plot->DUT->Graph(current);
    }
    plot->pNo->setListIndex(static_cast<int>(s.GroupIndex));
    // The popup was set while the handlers held back, so the second group's
    // settings boxes follow the restored group count here.
    GroupBox8->setEnabled(s.GroupIndex == 1);
    GroupBox9->setEnabled(s.GroupIndex == 1);
    // The delay field's focus loss runs once: from the focus move when the
    // window system moves the focus, else from here.
    plot->IntDelay->setFocus(Qt::OtherFocusReason);
    const bool focusMoves = plot->IntDelay->hasFocus();
    plot->IntPerm->setFocus(Qt::OtherFocusReason);
    if (!focusMoves)
        plot->IntDelay_LostFocus();
    const std::array<bool, 2> held = m_heldGroups;
    m_heldGroups = {};
    m_restoring = false;
    m_restoringDrawn = false;
    // The derivatives drawn are the file's own: they stand for its window.
    for (std::int64_t g = 0; g < plot->DUT->GraphCount() && g < 4; ++g)
        if (!held[static_cast<std::size_t>(g / 2)])
            plot->acceptDrawnDerivatives(g);

    // The saved graph settings and series styles go on after the last
    // rebuild, which would have reset them.
    Figure *dut = plot->DUT;
    for (std::size_t g = 0; g < s.Graphs.size() && static_cast<std::int64_t>(g) < dut->GraphCount(); ++g) {
        const auto graph = dut->Graph(static_cast<std::int64_t>(g));
        if (held[g / 2])
            keepSavedSeries(*graph, s.Graphs[g]);
        applySettings(*graph, s.Graphs[g]);
        applyStyles(*graph, s.Graphs[g]);
        if (g < 4) {
            dropTypedLimitsNotShown(static_cast<std::int64_t>(g), s.Plots[g], s.Graphs[g]);
            showGraphLimits(*this, static_cast<int>(g), *graph);
        }
    }
    WorkspaceGlobals::applyPlotStates(s);
    for (std::size_t g = 0; g < s.Graphs.size() && g < yLabel.size(); ++g) {
        const auto k = static_cast<std::int64_t>(g);
        dropTypedLimitsNotShown(k, s.Plots[g], s.Graphs[g]);
        const WorkspaceGraphRecord &graphRecord = s.Graphs[g];
        // A file may give the plot one y label and its graph another (a typed
        // label kept on the graph alone, with or without the plots' states):
        // the field shows the graph's label, which counts as typed where it
        // is not the label of the plot's choices.
        const QString &shown = graphRecord.YLabel;
        if (static_cast<std::int64_t>(g) >= dut->GraphCount() || shown == yLabel[g]->text())
            continue;
        const OverlaySelection selection(static_cast<int>(g));
        yLabel[g]->setText(shown);
        GlobalData_Plots.TypedYLabel(k) = shown == OverlayPlot::labelOf(selection.request()) ? 0 : 1;
    }
    // A workspace saved in the other appearance has its black or white traces
    // the other way round.
    SetTraceColors();
    // The group that was current when the file was saved is current again,
    // and each list shows its first ticked row.
    GlobalData_Plots.iGraph = current;
    dut->DeselectAll();
    const auto shownGraph = dut->Graph(current);
    shownGraph->GraphSelected = true;
    GlobalData_PlotRefs.mGraph = shownGraph;
    showGraphSettings(*this, *shownGraph);
    for (PropertyList *list : {plot->PropListXAxis, plot->PropListYAxis, plot->PropListWells, plot->PropListWells1})
        showFirstTicked(list);
    dut->Redraw();
    wait->hide();
}

} // namespace corvinth
