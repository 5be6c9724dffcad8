/*
 * Copies a workspace between the program's global modules and a WorkspaceState value. gather reads
 * the data, general and plots modules plus the window values handed in, and builds the whole
 * state, including a dense history block sized by the wells' largest last sample. The apply
 * methods write the state back piece by piece: applyPlotRecords empties the history store that
 * applyDataBlock later refills, applyWellsAndSelections replaces the well arrays, and
 * applyValuesInForce expects the analysis texts to be in their fields already. applyPlotStates
 * ends by calling applyTypedLimits.
 */
#include "corvinth/core/workspace/WorkspaceGlobals.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/wells/CivilDays.h"
#include "corvinth/core/wells/IntegerText.h"
#include "platform/core/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace corvinth {

WorkspaceState WorkspaceGlobals::gather(WindowValues window)
{
    using WS = WorkspaceState;
    const auto &data = GlobalData_Data;
    const auto &general = GlobalData_General;
    const auto &plots = GlobalData_Plots;

    WorkspaceState s;
    // The store reads like a dense array of these bounds.
    s.WellBound = data.PlotData.wellUbound();
    s.ColumnBound = ColumnLayout::LastColumn;
    s.SampleBound = WellStore::MaxSample;

    // All nine plots save their limits, scale kinds, titles and factors; only plots 0..3 carry the
    // factor texts below.
    for (int p = 0; p < WS::PlotCount; ++p) {
        auto &plot = s.Plots[static_cast<std::size_t>(p)];
        plot.MaxX = plots.GraphMaxX(p);
        plot.MaxY = plots.GraphMaxY(p);
        plot.MinX = plots.GraphMinX(p);
        plot.MinY = plots.GraphMinY(p);
        plot.XScale = plots.GraphXScale(p);
        plot.YScale = plots.GraphYScale(p);
        plot.Title = plots.GraphTitle(p, PlotSlots::Title);
        plot.XLabel = plots.GraphTitle(p, PlotSlots::XLabel);
        plot.YLabel = plots.GraphTitle(p, PlotSlots::YLabel);
        plot.ScalFactor = data.ScalFactor(p);
        plot.ShifFactor = data.ShifFactor(p);
    }
    // A factor field that holds no number keeps its text: the factor in force
    // is the number it held before.
    auto noNumber = [](const QString &text) { return NumberText::typed(text) ? QString() : text; };
    // Only plots 0..3 have these settings fields, so plots 4..8 keep the empty texts of a default
    // Plot.
    for (int p = 0; p < WS::StatePlots; ++p) {
        auto &plot = s.Plots[static_cast<std::size_t>(p)];
        plot.ScalText = noNumber(window.ScalTexts[static_cast<std::size_t>(p)]);
        plot.ShifText = noNumber(window.ShifTexts[static_cast<std::size_t>(p)]);
    }

    // window is a by-value parameter, so its texts and graphs can be moved into the state.
    s.DelayText = std::move(window.DelayText);
    s.PoroText = std::move(window.PoroText);
    s.VisText = std::move(window.VisText);
    s.CtText = std::move(window.CtText);
    s.DistText = std::move(window.DistText);
    s.SF = data.SF;

    // Element 0 of the name array holds the well count as text, and element 0 of the data array is
    // saved as it is; the wells themselves occupy 1..n.
    s.WellCountText = data.WellName(0);
    s.WellData0 = data.WellData(0);
    // n is read from that text, so "7.9" gives 7 wells, and a text below 1 gives 0 and saves no
    // wells.
    const std::int64_t n = s.wellCount();
    for (std::int64_t k = 1; k <= n; ++k)
        s.Wells.push_back({data.WellName(k), data.WellData(k)});

    s.ColumnNames = data.outText_Data.vec();
    s.ColumnUnits = data.outText_Units.vec();

    for (int p = 0; p < WS::PlotCount; ++p)
        for (int j = 0; j < WS::SelectionRows; ++j) {
            s.selectedX(p, j) = general.SelectedX(p, j);
            s.selectedY(p, j) = general.SelectedY(p, j);
        }
    for (int i = 0; i < WS::PlotCount; ++i)
        for (int r = 0; r < WS::WellRows; ++r)
            s.selectedWell(i, r) = general.SelectedWell(i, r);

    s.GroupIndex = window.GroupIndex;
    s.Graphs = std::move(window.Graphs);
    // One entry per plot 0..3: Rebuilt means FirstTimePlot is 0, and the typed limits are masked
    // to PlotSlots::LimitBits.
    for (int p = 0; p < WS::StatePlots; ++p)
        s.PlotStates.push_back({plots.FirstTimePlot(p) == 0, plots.Formed(p) != 0,
                                static_cast<unsigned>(plots.TypedLimits(p)) & PlotSlots::LimitBits,
                                plots.TypedYLabel(p) != 0});
    // The second group counts as current only when there are two groups (GroupIndex 1) and the
    // current graph is Forward1 or Reverse1; otherwise 0 is saved.
    const bool secondCurrent = plots.iGraph == PlotSlots::Forward1 || plots.iGraph == PlotSlots::Reverse1;
    s.CurrentGroup = s.GroupIndex == 1 && secondCurrent ? 1 : 0;
    // A text that holds no number cannot say what is in force, and a plot
    // drawn before a delay, scaling factor or shift was last typed shows
    // another number than the one in force: the file then keeps both.
    WS::InForce inForce{data.InterDelay, data.InterDistance, {}};
    // The record is needed from the start when either the delay text or the distance text is not a
    // count value.
    bool needed = !IntegerText::countValue(s.DelayText) || !IntegerText::countValue(s.DistText);
    for (int p = 0; p < WS::StatePlots; ++p) {
        const auto k = static_cast<std::size_t>(p);
        inForce.DrawnDelays[k] = plots.DrawnDelay(p);
        // Every drawn delay is recorded, but only rebuilt plots of a shown group are compared:
        // with GroupIndex 0, plots 2 and 3 are skipped (2 > 1); with GroupIndex 1, all four are
        // checked.
        if (p > 2 * s.GroupIndex + 1 || plots.FirstTimePlot(p) != 0)
            continue;
        needed = needed || plots.DrawnDelay(p) != data.InterDelay;
        // A drawn factor is stored only where it differs from the plot's stored factor, so
        // holdsLater stays false when nothing differs.
        if (plots.DrawnScale(p) != data.ScalFactor(p))
            inForce.DrawnScales[k] = plots.DrawnScale(p);
        if (plots.DrawnShift(p) != data.ShifFactor(p))
            inForce.DrawnShifts[k] = plots.DrawnShift(p);
    }
    // A value in force is kept only when its text is not a typed number, since the text then
    // cannot give it back.
    auto inputInForce = [](const QString &text, double value) {
        return NumberText::typed(text) ? std::nullopt : std::optional<double>(value);
    };
    inForce.Porosity = inputInForce(s.PoroText, data.InterPorosity);
    inForce.Viscosity = inputInForce(s.VisText, data.InterViscosity);
    inForce.Compressibility = inputInForce(s.CtText, data.InterCompressibility);
    // When the texts say everything, ValuesInForce stays empty and the file gets no in-force
    // record.
    if (needed || inForce.holdsLater())
        s.ValuesInForce = inForce;

    // Every well index writes samples 0..M, M the largest last-sample index
    // of the loaded wells; a well's samples past its own end are 0.
    std::int64_t m = 0;
    // Only loaded wells 1..n count toward M; M is then capped at WellStore::MaxSample, and any
    // longer store column is cut at M + 1 values.
    for (const auto &w : s.Wells)
        if (w.LastSample > m)
            m = w.LastSample;
    s.LastSample = std::min<std::int64_t>(m, WellStore::MaxSample);
    // Histories starts as zeros of size (WellBound+1)*(ColumnBound+1)*(LastSample+1). Bounds 2 and
    // 3 with LastSample 9 give 3*4*10 = 120 values, and a 4-value column fills samples 0..3 of its
    // run while 4..9 stay 0.
    s.Histories.assign(s.historyCount(), 0.0);
    for (std::int64_t i = 0; i <= s.WellBound; ++i)
        for (std::int64_t c = 0; c <= s.ColumnBound; ++c) {
            const auto &column = data.PlotData.column(i, c);
            const auto count = std::min<std::size_t>(column.size(), static_cast<std::size_t>(s.LastSample + 1));
            std::copy_n(column.begin(), count, s.Histories.begin() + static_cast<std::ptrdiff_t>(s.historyIndex(i, c, 0)));
        }

    for (int a = 0; a < WS::DateSlots; ++a)
        s.Dates[static_cast<std::size_t>(a)] = {plots.WellMonth(a), plots.WellDay(a), plots.WellYear(a)};
    // The pair matrices cover only the n loaded wells: n*n values each, at index i*n + j.
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j) {
            s.Distances.push_back(general.SelectedDistance(i, j));
            s.Delays.push_back(general.SelectedDelay(i, j));
        }
    // Distances first, then delays, both row by row.
    return s;
}

void WorkspaceGlobals::applyPlotRecords(const WorkspaceState &s)
{
    auto &data = GlobalData_Data;
    auto &plots = GlobalData_Plots;
    // This leaves an empty store with the file's well bound until applyDataBlock fills it.
    data.PlotData.clear();
    data.PlotData.redimWells(s.WellBound);
    for (int p = 0; p < WorkspaceState::PlotCount; ++p) {
        const auto &plot = s.Plots[static_cast<std::size_t>(p)];
        plots.GraphMaxX(p) = plot.MaxX;
        plots.GraphMaxY(p) = plot.MaxY;
        plots.GraphMinX(p) = plot.MinX;
        plots.GraphMinY(p) = plot.MinY;
        plots.GraphXScale(p) = plot.XScale;
        plots.GraphYScale(p) = plot.YScale;
        plots.GraphTitle(p, PlotSlots::Title) = plot.Title;
        plots.GraphTitle(p, PlotSlots::XLabel) = plot.XLabel;
        plots.GraphTitle(p, PlotSlots::YLabel) = plot.YLabel;
        data.ScalFactor(p) = plot.ScalFactor;
        data.ShifFactor(p) = plot.ShifFactor;
        // Until a rebuild or the file says otherwise, a plot shows the
        // factors stored for it.
        plots.DrawnScale(p) = plot.ScalFactor;
        plots.DrawnShift(p) = plot.ShifFactor;
        // Every plot starts as not rebuilt; applyPlotStates later sets FirstTimePlot to 0 for the
        // plots the file marks as rebuilt.
        plots.FirstTimePlot(p) = 1;
    }
}

void WorkspaceGlobals::applyWellsAndSelections(const WorkspaceState &s)
{
    using WS = WorkspaceState;
    auto &data = GlobalData_Data;
    auto &general = GlobalData_General;

    // Both arrays are replaced by new ones of WellStore::MaxWells elements before the file's wells
    // are placed in them.
    data.WellName = VArray<QString>(WellStore::MaxWells);
    data.WellData = VArray<std::int64_t>(WellStore::MaxWells);
    data.WellName(0) = s.WellCountText;
    data.WellData(0) = s.WellData0;
    for (std::size_t k = 0; k < s.Wells.size(); ++k) {
        data.WellName(static_cast<std::int64_t>(k + 1)) = s.Wells[k].Name;
        data.WellData(static_cast<std::int64_t>(k + 1)) = s.Wells[k].LastSample;
    }

    data.outText_Data.vec() = s.ColumnNames;
    data.outText_Units.vec() = s.ColumnUnits;

    general.SelectedX.reset(PlotSlots::Ubound, GlobalData_GeneralModule::SelectedXUbound);
    // SelectedY is reset with the same column bound as SelectedX.
    general.SelectedY.reset(PlotSlots::Ubound, GlobalData_GeneralModule::SelectedXUbound);
    general.SelectedWell.reset(PlotSlots::Ubound, WellStore::MaxWells);
    for (int p = 0; p < WS::PlotCount; ++p)
        for (int j = 0; j < WS::SelectionRows; ++j) {
            // The state's flat arrays are row-major by plot, the layout that selectedX and
            // selectedY use in gather.
            general.SelectedX(p, j) = s.SelectedX[static_cast<std::size_t>(p * WS::SelectionRows + j)];
            general.SelectedY(p, j) = s.SelectedY[static_cast<std::size_t>(p * WS::SelectionRows + j)];
        }
    for (int i = 0; i < WS::PlotCount; ++i)
        for (int r = 0; r < WS::WellRows; ++r)
            general.SelectedWell(i, r) = s.SelectedWell[static_cast<std::size_t>(i * WS::WellRows + r)];
}

void WorkspaceGlobals::applyDataBlock(const WorkspaceState &s)
{
    auto &data = GlobalData_Data;
    auto &general = GlobalData_General;
    auto &plots = GlobalData_Plots;

    // Each well keeps its own samples (0..its last index) and any value the
    // file holds beyond them, so that nothing read is dropped; the rest reads 0.
    data.PlotData.clear();
    data.PlotData.redimWells(s.WellBound);
    const std::int64_t n = static_cast<std::int64_t>(s.Wells.size());
    for (std::int64_t i = 0; i <= s.WellBound; ++i) {
        // Wells outside 1..n, well 0 among them, start with no samples of their own. In each
        // column the scan runs down from the file's last sample to the current count and stops at
        // the first nonzero value, so count can only grow. For example, LastSample 3 gives count
        // 4; with file LastSample 9 and a nonzero value at sample 6 of column 2, count becomes 7,
        // and later columns are scanned only from 9 down to 7.
        std::int64_t count = i >= 1 && i <= n ? s.Wells[static_cast<std::size_t>(i - 1)].LastSample + 1 : 0;
        for (std::int64_t c = 0; c <= s.ColumnBound; ++c)
            for (std::int64_t t = s.LastSample; t >= count; --t)
                if (s.Histories[s.historyIndex(i, c, t)] != 0.0) {
                    count = t + 1;
                    break;
                }
        WellStore::Columns columns;
        for (std::int64_t c = 0; c <= ColumnLayout::LastColumn; ++c) {
            auto &column = columns[static_cast<std::size_t>(c)];
            // Every column of the layout gets count values, and columns past the file's
            // ColumnBound stay all zero.
            column.assign(static_cast<std::size_t>(count), 0.0);
            if (c > s.ColumnBound)
                continue;
            // A well's own last sample can lie beyond the file's LastSample, so the copy stops at
            // the samples the file wrote and the remaining samples stay 0.
            const auto have = std::min(count, s.LastSample + 1);
            const auto from = s.Histories.begin() + static_cast<std::ptrdiff_t>(s.historyIndex(i, c, 0));
            std::copy(from, from + have, column.begin());
        }
        data.PlotData.setWell(i, std::move(columns));
    }

    // A number the file holds that no field could have taken typed (an
    // earlier program held such a count at the end of the 64-bit range) is
    // no number: the date keeps the one every well has until one is read,
    // and the pair has nothing stored.
    for (int a = 0; a < WorkspaceState::DateSlots; ++a) {
        const auto &d = s.Dates[static_cast<std::size_t>(a)];
        // A date is taken only when CivilDays gives a day count for it; otherwise month, day and
        // year all fall back to the module defaults together.
        const bool counted = CivilDays::daysFromCivil(d.Year, d.Month, d.Day).has_value();
        plots.WellMonth(a) = counted ? d.Month : GlobalData_PlotsModule::DefaultMonth;
        plots.WellDay(a) = counted ? d.Day : GlobalData_PlotsModule::DefaultDay;
        plots.WellYear(a) = counted ? d.Year : GlobalData_PlotsModule::DefaultYear;
    }
    // The delay field refuses a delay below 0, so a pair never keeps one.
    auto count = [](std::int64_t v) { return IntegerText::inCountRange(static_cast<double>(v)) ? v : 0; };
    auto delay = [&](std::int64_t v) { return v < 0 ? 0 : count(v); };
    // Both matrices are reset to MaxWells by MaxWells before the file's n*n values fill rows and
    // columns 0..n-1.
    general.SelectedDistance.reset(WellStore::MaxWells, WellStore::MaxWells);
    general.SelectedDelay.reset(WellStore::MaxWells, WellStore::MaxWells);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = 0; j < n; ++j) {
            general.SelectedDistance(i, j) = count(s.Distances[static_cast<std::size_t>(i * n + j)]);
            general.SelectedDelay(i, j) = delay(s.Delays[static_cast<std::size_t>(i * n + j)]);
        }
}

bool WorkspaceGlobals::applyValuesInForce(const WorkspaceState &s)
{
    auto &data = GlobalData_Data;
    const auto &general = GlobalData_General;
    // A value is taken as a field would take it typed; a delay is never
    // below 0.
    auto delay = [](double v) { return IntegerText::inCountRange(v) && v >= 0; };
    auto distance = [](double v) { return IntegerText::inCountRange(v); };
    // A negative base or interfering row means no pair is chosen, and the remembered values are
    // then 0.
    const auto [base, inter] = general.selectedPair(data.wellCount());
    const bool pair = base >= 0 && inter >= 0;
    const auto &file = s.ValuesInForce;
    // Only a delay text that is not a count value is replaced; a typed count stays in force as its
    // field set it.
    if (!IntegerText::countValue(s.DelayText)) {
        const double remembered = pair ? static_cast<double>(general.SelectedDelay(base, inter)) : 0.0;
        // Preference order: the file's delay, then the pair's remembered delay, then 0. Each is
        // taken only if it is in the count range and not below 0.
        data.InterDelay = file && delay(file->Delay) ? file->Delay : delay(remembered) ? remembered : 0.0;
    }
    if (!IntegerText::countValue(s.DistText)) {
        const double remembered = pair ? static_cast<double>(general.SelectedDistance(base, inter)) : 0.0;
        // The remembered distance is used without a range check; it is 0 when there is no pair.
        data.InterDistance = file && distance(file->Distance) ? file->Distance : remembered;
    }
    // Any number a field holds is one it could take; without one, the 0 the
    // cleared analysis left.
    auto number = [](const std::optional<double> &v) { return v && std::isfinite(*v); };
    auto input = [&](const QString &text, const std::optional<double> &kept, double &value) {
        if (!NumberText::typed(text))
            value = number(kept) ? *kept : 0.0;
    };
    // Without a file record, every kept optional is empty, so each input text that holds no number
    // gives 0.
    const WorkspaceState::InForce none;
    const auto &held = file ? *file : none;
    input(s.PoroText, held.Porosity, data.InterPorosity);
    input(s.VisText, held.Viscosity, data.InterViscosity);
    input(s.CtText, held.Compressibility, data.InterCompressibility);
    // A file without the record returns here, and the drawn values stay as applyPlotRecords set
    // them.
    if (!file)
        return false;
    auto &plots = GlobalData_Plots;
    for (int p = 0; p < WorkspaceState::StatePlots; ++p) {
        const auto k = static_cast<std::size_t>(p);
        const double drawn = file->DrawnDelays[k];
        // A drawn delay outside the allowed range falls back to InterDelay as set above; a missing
        // or non-finite drawn factor falls back to the plot's stored factor.
        plots.DrawnDelay(p) = delay(drawn) ? drawn : data.InterDelay;
        plots.DrawnScale(p) = number(file->DrawnScales[k]) ? *file->DrawnScales[k] : data.ScalFactor(p);
        plots.DrawnShift(p) = number(file->DrawnShifts[k]) ? *file->DrawnShifts[k] : data.ShifFactor(p);
    }
    return true;
}

void WorkspaceGlobals::applyTypedLimits(const WorkspaceState &s)
{
    // The loop covers only PlotStates, so a file without plot states leaves typed limits and y
    // labels unchanged.
    for (std::size_t p = 0; p < s.PlotStates.size(); ++p) {
        GlobalData_Plots.TypedLimits(static_cast<std::int64_t>(p)) =
            static_cast<std::uint8_t>(s.PlotStates[p].TypedLimits & PlotSlots::LimitBits);
        GlobalData_Plots.TypedYLabel(static_cast<std::int64_t>(p)) = s.PlotStates[p].TypedYLabel ? 1 : 0;
    }
}

void WorkspaceGlobals::applyPlotStates(const WorkspaceState &s)
{
    auto &plots = GlobalData_Plots;
    for (std::size_t p = 0; p < s.PlotStates.size(); ++p) {
        const auto k = static_cast<std::int64_t>(p);
        // This is the inverse of how gather read Rebuilt: a rebuilt plot gets FirstTimePlot 0.
        plots.FirstTimePlot(k) = s.PlotStates[p].Rebuilt ? 0 : 1;
        plots.Formed(k) = s.PlotStates[p].Formed ? 1 : 0;
    }
    applyTypedLimits(s);
}

} // namespace corvinth
