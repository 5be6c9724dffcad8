/*
 * Connects the well-data controls, opens the tools database, lists its wells, and stores a picked
 * well's history, start date and list rows. It also keeps the smoothed time derivatives current
 * for the chosen smoothing window, and turns the interference fields into the values in force and
 * a permeability estimate. Picks and field edits share their state through the global stores
 * GlobalData_Data, GlobalData_General, GlobalData_Plots and Global_dBase. The NoCalc flag equal to
 * FillingControls marks fields being filled by code, and it stops the handlers from recomputing
 * anything. Rebuilds are handed to MainWindow::RefreshAll once base and interfering wells and X
 * and Y columns are all ticked.
 */
#include "corvinth/ui/analysis/PlotWindow.h"

#include "corvinth/core/analysis/PermeabilityEstimate.h"
#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/plots/OverlaySelection.h"
#include "corvinth/core/wells/CivilDays.h"
#include "corvinth/core/wells/IntegerText.h"
#include "corvinth/core/wells/StartDateText.h"
#include "corvinth/core/wells/TimeDerivative.h"
#include "corvinth/core/wells/ToolsTables.h"
#include "corvinth/ui/app/GlobalData_PlotRefs.h"
#include "corvinth/ui/plots/MainWindow.h"
#include "corvinth/ui/wells/ChooseHistory.h"
#include "platform/core/FailureGuard.h"
#include "platform/core/Handlers.h"
#include "platform/core/NumberText.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "platform/core/UnwindAction.h"
#include "platform/core/VFailure.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/PropertyList.h"
#include "platform/ui/VPopupMenu.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VRadioSet.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"
#include "plotlib/ui/Graph.h"

#include <QFileInfo>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>

namespace corvinth {

namespace {

// A field's number as typed; none for a number beyond the range of a double,
// which leaves the field's text and what it sets as they are.
std::optional<double> fieldValue(const VTextField *field)
{
    // A null field reads as zero rather than as none, so a missing control counts as 0 in the
    // estimate. fieldInteger and pairValue do the same.
    return field ? NumberText::typed(field->text()) : std::optional<double>(0.0);
}

std::optional<std::int64_t> fieldInteger(const VTextField *field)
{
    return field ? IntegerText::truncated(field->text()) : std::optional<std::int64_t>(0);
}

// The delay and the distance are kept in whole days and units per pair: a
// number the count cannot hold (its whole part beyond the 64-bit range, or
// the number itself 2^63 or more either way) is none, as one beyond the range
// of a double.
std::optional<double> pairValue(const VTextField *field)
{
    return field ? IntegerText::countValue(field->text()) : std::optional<double>(0.0);
}

// Whether a text shows whole in a line field as it is laid out now: the
// contents rectangle the style gives the field, less its text margins and the
// margin the field keeps on either side of its text.
bool showsWhole(const QLineEdit *field, const QString &text)
{
    // The frame option is built the way a line edit paints itself, so subElementRect returns the
    // same text area. For example, a contents width of 100 px leaves 96 px for the text, and text
    // 97 px wide does not fit.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field).marginsRemoved(field->textMargins());
    constexpr int sideMargin = 2;
    return field->fontMetrics().horizontalAdvance(text) <= contents.width() - 2 * sideMargin;
}

// A null set or an empty set counts as not selected.
bool firstMemberSelected(const VRadioSet *set) { return set && set->count() > 0 && set->member(0)->isChecked(); }

// The ticked base and interfering rows (-1 when a list has none).
std::pair<std::int64_t, std::int64_t> selectedPair()
{
    return GlobalData_General.selectedPair(GlobalData_Data.wellCount());
}

void smoothingMessage() { Interaction::instance().messageBox(PlotWindow::SmoothingMessage, Interaction::Ok); }

// The columns plot p draws, with their wells: the base well's column ticked
// for the plot in the base-data list and the interfering well's in the
// interference-data list (the reverse plot swaps only their roles).
template <class Fn>
void forDrawnColumns(std::int64_t plot, Fn &&fn)
{
    // Visits the base list and then the interfering list. A list with no ticked well (well 0) or
    // no ticked column for the plot (row below 0) is skipped. Rows are 0-based and the column
    // numbers passed on are 1-based, so row 4 becomes column 5.
    for (const std::int64_t list : {GlobalData_GeneralModule::BaseList, GlobalData_GeneralModule::InterferingList}) {
        const std::int64_t well = OverlaySelection::tickedWell(list);
        const std::int64_t row = OverlaySelection::tickedRow(list == GlobalData_GeneralModule::BaseList, plot);
        if (well != 0 && row >= 0)
            fn(well, static_cast<int>(row + 1));
    }
}

} // namespace

QString PlotWindow::failureText(const std::exception &failure)
{
    QString kind;
    // VFailure kinds map to fixed exception-style names. Any other exception uses the
    // implementation's type name. For example, an out-of-bounds VFailure whose what() is "index 7"
    // gives "OutOfBoundsException (index 7)".
    if (const auto *v = dynamic_cast<const VFailure *>(&failure)) {
        switch (v->kind()) {
        case VFailure::Kind::OutOfBounds: kind = QStringLiteral("OutOfBoundsException"); break;
        case VFailure::Kind::NilObject: kind = QStringLiteral("NilObjectException"); break;
        case VFailure::Kind::Conversion: kind = QStringLiteral("TypeMismatchException"); break;
        default: kind = QStringLiteral("RuntimeException"); break;
        }
    } else {
        kind = QString::fromLatin1(typeid(failure).name());
    }
    return kind + QStringLiteral(" (") + QString::fromUtf8(failure.what()) + QStringLiteral(")");
}

void PlotWindow::connectWellDataHandlers()
{
    if (ChangedbButton)
        Handlers::on(ChangedbButton, &VPushButton::Action, this, &PlotWindow::ChangedbButton_Action);
    if (ImportWellData)
        Handlers::on(ImportWellData, &VPushButton::Action, this, &PlotWindow::ImportWellData_Action);
    if (SmoothButton)
        Handlers::on(SmoothButton, &VRadioSet::Action, this, &PlotWindow::SmoothButton_Action);
    if (IntDelay) {
        Handlers::on(IntDelay, &VTextField::TextChange, this, &PlotWindow::IntDelay_TextChange);
        Handlers::on(IntDelay, &VTextField::KeyDown, this, [this](int key, bool &) {
            // Enter, Tab and Return map to 3, 9 and 13, the only codes IntDelay_KeyDown acts on.
            // Every other key maps to 0.
            const int code = key == Qt::Key_Enter ? 3 : key == Qt::Key_Tab ? 9 : key == Qt::Key_Return ? 13 : 0;
            // The flag marks the Commit that follows a commit key, so that Commit is swallowed and
            // the rebuild does not run a second time as a focus loss.
            m_delayKeyCommit = code != 0;
            IntDelay_KeyDown(code);
        });
        // A commit key raises Commit right after KeyDown (handled there); any
        // other Commit is a focus loss.
        Handlers::on(IntDelay, &VTextField::Commit, this, [this] {
            if (m_delayKeyCommit) {
                m_delayKeyCommit = false;
                return;
            }
            IntDelay_LostFocus();
        });
    }
    // Porosity, viscosity and compressibility share one handler, which rereads all three fields on
    // each change.
    for (VTextField *f : {IntPoro, IntVis, IntCt})
        if (f)
            Handlers::on(f, &VTextField::TextChange, this, &PlotWindow::IntPoro_TextChange);
    if (IntDist)
        Handlers::on(IntDist, &VTextField::TextChange, this, &PlotWindow::IntDist_TextChange);
}

void PlotWindow::setUnitCaptions(bool metric)
{
    if (Label10)
        Label10->setText(metric ? QStringLiteral("Distance(m)") : QStringLiteral("Distance(ft)"));
    if (Label9)
        Label9->setText(metric ? QStringLiteral("Comp(10\u207B\u2076/kPa)") : QStringLiteral("Comp(10\u207B\u2076/psi)"));
}

// --- Tools database

void PlotWindow::SaveData()
{
    std::shared_ptr<SqliteDatabase> db = Global_dBase.VarnexHBQdb;
    // A database object that exists but is not connected gets one connect attempt. Without an
    // object, connected is false.
    const bool connected = db && (db->isConnected() || db->connect(false));
    // Held by another program: asking for another file would only send the
    // import elsewhere.
    if (!connected && Global_dBase.changedb != 1 && db && db->failure() == SqliteDatabase::Failure::InUse) {
        Interaction::instance().messageBox(ToolsDatabaseFile::inUseMessage(QFileInfo(db->path()).fileName()),
                                           Interaction::Ok);
        Global_dBase.CancelOpen = 1;
        return;
    }
    // A missing connection, or an explicit request to change the file, leads to the file dialog.
    if (!connected || Global_dBase.changedb == 1) {
        QString chosen;
        {
            FailureGuard::Barrier barrier;
            chosen = Interaction::instance().openFile(QString(), GlobalData_Main.VX_Directory, DatabaseFilter);
        }
        Global_dBase.KVZHBQdb = chosen;
        // A cancelled dialog restores KVZHBQdb to the current database's path (empty with no
        // database) and sets CancelOpen.
        if (chosen.isEmpty()) {
            Global_dBase.CancelOpen = 1;
            Global_dBase.KVZHBQdb = db ? db->path() : QString();
            return;
        }
        // The chosen file is opened, never created: one removed since the
        // dialog took it is reported like any file that cannot be opened. The
        // database in use closes only once the chosen one is open: a change
        // that fails keeps it, in use and named.
        const ToolsDatabaseFile::Attempt attempt = ToolsDatabaseFile::open(chosen, false);
        if (!attempt.ok()) {
            // The current file is named in the failure note only while it is still connected.
            const QString inUse =
                db && db->isConnected() && LabelFileName ? LabelFileName->text() : QString();
            Global_dBase.KVZHBQdb = db ? db->path() : QString();
            Interaction::instance().messageBox(OpenFailedMessage + attempt.error + QStringLiteral("\n\n")
                                                   + ToolsDatabaseFile::changeFailedNote(
                                                       attempt, QFileInfo(chosen).fileName(), inUse),
                                               Interaction::Ok);
            return;
        }
        // KVZHBQdb already holds the chosen path, so the label below shows the new file.
        if (db)
            db->close();
        db = attempt.db;
        Global_dBase.VarnexHBQdb = db;
    }
    // The label shows KVZHBQdb's file name, or the open database's own path when KVZHBQdb is
    // empty.
    if (LabelFileName)
        LabelFileName->setText(QFileInfo(Global_dBase.KVZHBQdb.isEmpty() ? db->path() : Global_dBase.KVZHBQdb).fileName());
}

void PlotWindow::ChangedbButton_Action()
{
    Global_dBase.changedb = 1;
    // The guard clears both flags if SaveData throws. The explicit resets below do the same on a
    // normal return, so a CancelOpen raised by a cancelled change never reaches the next import.
    UnwindAction reset([] {
        Global_dBase.CancelOpen = 0;
        Global_dBase.changedb = 0;
    });
    SaveData();
    Global_dBase.CancelOpen = 0;
    Global_dBase.changedb = 0;
}

void PlotWindow::ImportWellData_Action()
{
    SaveData();
    // CancelOpen is consumed here and reset, so the next import starts clean.
    if (Global_dBase.CancelOpen == 1) {
        Global_dBase.CancelOpen = 0;
        return;
    }
    SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    if (!db)
        return;
    const ToolsTables::WellListing listing = ToolsTables::listWells(*db);
    // A listing that failed because the file is locked gets the in-use message instead of
    // listing.message.
    if (SqliteDatabase::failureOf(listing.databaseCode) == SqliteDatabase::Failure::InUse) {
        Interaction::instance().messageBox(ToolsDatabaseFile::inUseMessage(QFileInfo(db->path()).fileName()),
                                           Interaction::Ok);
        return;
    }
    if (!listing.tableRead) {
        if (!listing.message.isEmpty())
            Interaction::instance().messageBox(listing.message, Interaction::Ok);
        return;
    }
    GlobalData_Main.LastCheck = 1;
    const std::int64_t count = listing.names.size();
    // Names and history tables are stored 1-based: listing entry 0 goes to slot 1. The count is
    // set after the loop.
    for (std::int64_t i = 1; i <= count; ++i) {
        Global_dBase.HBQWellName(i) = listing.names.at(i - 1);
        Global_dBase.WellFile(i) = listing.historyTables.at(i - 1);
    }
    Global_dBase.HBQTNL_WellCount = count;
    if (!listing.message.isEmpty())
        Interaction::instance().messageBox(listing.message, Interaction::Ok);
    Windows::ref<ChooseHistory>()->showAndRaise();
}

// --- Storing a picked well

QString PlotWindow::ImportInterferenceData(const QString &wellTable, std::int64_t lastRow, std::int64_t wellIndex,
                                           std::int64_t wellType, std::int64_t)
{
    const QString name = Global_dBase.HBQWellName(wellIndex);
    const std::int64_t stored = GlobalData_Data.wellCount();
    // The cap is checked before any database read. A full store returns a message, throws nothing
    // and changes nothing.
    if (stored >= WellStore::MaxWells)
        return QStringLiteral("The well %1 was not loaded: no more than %2 wells can be loaded.")
            .arg(name)
            .arg(WellStore::MaxWells);
    SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
    // A missing database is thrown as a failure, while load problems below come back as text.
    if (!db)
        throw VFailure(VFailure::Kind::NilObject, "no tools database");

    ToolsTables::History history = ToolsTables::loadHistory(*db, wellTable, lastRow, wellType, name, smoothingMessage);
    if (!history.ok)
        return history.message;
    GlobalData_Data.DerivativeFail = history.derivativeFail;
    WellMonthDayYear = history.prodDate;

    // The new well takes 1-based slot stored+1. The parser is also given the year stored in the
    // slot before it, which is slot 0 for the first well.
    const std::int64_t w = stored + 1;
    auto &plots = GlobalData_Plots;
    const StartDateText::Result date = StartDateText::parse(WellMonthDayYear, firstMemberSelected(RadioButtonDayMon),
                                                            !RadioButtonCent || firstMemberSelected(RadioButtonCent),
                                                            plots.WellYear(w - 1));
    // Everything that can fail is read before anything is stored, so a
    // failure never leaves half a well behind.
    QStringList columnRows;
    // Column rows are built only for the first well. Later wells reuse the X and Y lists already
    // filled.
    if (w == 1)
        for (std::int64_t k = 0; k < ColumnLayout::OfferedCount; ++k)
            columnRows << QStringLiteral("  ") + GlobalData_Data.outText_Data(k);
    GlobalData_Data.PlotData.redimWells(w);

    // Slot 0 of WellName holds the count of stored wells as text.
    GlobalData_Data.WellName(0) = QString::number(w);
    plots.WellMonth(w) = date.month;
    plots.WellDay(w) = date.day;
    plots.WellYear(w) = date.year;
    GlobalData_Data.WellName(w) = name;
    for (PropertyList *list : {PropListWells, PropListWells1}) {
        if (!list)
            continue;
        // The name goes in column 2, the column setChosen bolds. Column 1 carries the check.
        list->addTaggedRow({QString(), QString(), name}, PropertyList::CheckBoxRow);
        list->viewport()->update();
    }
    // WellData(w) keeps lastRow, which later derivative recomputes pass as the last sample.
    GlobalData_Data.WellData(w) = lastRow;
    GlobalData_Data.PlotData.setWell(w, std::move(history.columns));
    GlobalData_Data.DerivWindows.setWell(w, history.windows);

    if (w == 1) {
        for (PropertyList *list : {PropListXAxis, PropListYAxis}) {
            if (!list)
                continue;
            list->removeAllRows();
            for (const QString &row : columnRows)
                list->addTaggedRow({QString(), QString(), row}, PropertyList::CheckBoxRow);
        }
    }
    QStringList notes;
    if (!history.notice.isEmpty())
        notes << history.notice;
    if (date.outOfRange)
        notes << StartDateText::outOfRangeMessage(WellMonthDayYear, name);
    // Notes are joined one per line. An empty result means the well loaded with nothing to report.
    return notes.join(QLatin1Char('\n'));
}

// --- Derivatives

void PlotWindow::ReCalculateDeriv(std::int64_t well, std::int64_t column, std::int64_t lastSample)
{
    WellStore &store = GlobalData_Data.PlotData;
    // Wells are 1-based. The column must be a derivative column, and dataOf gives the data column
    // it is taken from.
    if (well < 1 || well > store.wellUbound() || !ColumnLayout::isDerivative(static_cast<int>(column)))
        return; // no such well or column: nothing to recompute
    // n is the last sample index, clamped to the well's samples. For example, lastRow 500 with 300
    // samples gives n = 299, and a well with no samples gives -1 and returns.
    const std::int64_t n = std::min<std::int64_t>(lastSample, store.sampleCount(well) - 1);
    if (n < 0)
        return;
    const std::vector<double> &days = store.column(well, ColumnLayout::Days);
    const std::vector<double> &data = store.column(well, ColumnLayout::dataOf(static_cast<int>(column)));
    // Only samples 0..n are differentiated. Values past n in the output column keep what they
    // held.
    const std::vector<double> x(days.begin(), days.begin() + n + 1);
    const std::vector<double> y(data.begin(), data.begin() + n + 1);
    const double window = GlobalData_Data.SF;
    TimeDerivative::Result res = TimeDerivative::compute(x, y, window);
    if (res.failure == TimeDerivative::Failure::WithMessage)
        smoothingMessage();
    // DerivativeFail reflects the most recent recompute only, since each call overwrites it.
    GlobalData_Data.DerivativeFail = res.failed() ? 1 : 0;
    if (res.failed()) {
        smoothingMessage();
        // The failed window is recorded for the column, and the column's values stay as before.
        GlobalData_Data.DerivWindows.failed(well, static_cast<int>(column), window);
        return; // the column keeps its values
    }
    std::vector<double> &out = store.column(well, column);
    for (std::int64_t s = 0; s <= n; ++s)
        out[static_cast<std::size_t>(s)] = std::isfinite(res.d[static_cast<std::size_t>(s)]) ? res.d[static_cast<std::size_t>(s)] : 0.0;
    // DerivWindows records this window as taken for the column. Non-finite derivatives were stored
    // as 0 above.
    GlobalData_Data.DerivWindows.taken(well, static_cast<int>(column), window);
}

void PlotWindow::takeDrawnDerivatives(std::int64_t plot)
{
    // Only drawn columns for which DerivWindows reports a need under the current SF are
    // recomputed, each up to the well's stored last row.
    forDrawnColumns(plot, [this](std::int64_t well, int column) {
        if (GlobalData_Data.DerivWindows.needs(well, column, GlobalData_Data.SF))
            ReCalculateDeriv(well, column, GlobalData_Data.WellData(well));
    });
}

void PlotWindow::acceptDrawnDerivatives(std::int64_t plot)
{
    // Marks the drawn columns as taken with SF without recomputing them.
    forDrawnColumns(plot, [](std::int64_t well, int column) {
        GlobalData_Data.DerivWindows.taken(well, column, GlobalData_Data.SF);
    });
}

int PlotWindow::smoothingIndexOf(double sf)
{
    // Needs an exact floating-point match against the four SmoothWindows. Any other value gives
    // -1.
    for (int i = 0; i < 4; ++i)
        if (sf == GlobalData_DataModule::SmoothWindows[i])
            return i;
    return -1;
}

void PlotWindow::showSmoothing(double sf)
{
    if (const int i = smoothingIndexOf(sf); i >= 0) {
        SmoothButton->select(i);
        return;
    }
    // No button has this window: none shows as chosen.
    for (int i = 0; i < SmoothButton->count(); ++i) {
        QRadioButton *b = SmoothButton->member(i);
        // Auto-exclusivity is turned off for each button so Qt lets a checked button be unchecked,
        // then it is turned back on.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}

void PlotWindow::SmoothButton_Action(int index)
{
    const std::int64_t count = GlobalData_Data.wellCount();
    // With no wells loaded nothing changes, not even SF.
    if (count == 0)
        return;
    // An index outside 0..3 keeps SF but still recomputes with it.
    if (index >= 0 && index < 4)
        GlobalData_Data.SF = GlobalData_DataModule::SmoothWindows[index];
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    auto &plots = GlobalData_Plots;
    // Moves to the forward plot of the current group: iGraph up to Reverse0 becomes Forward0,
    // anything higher becomes Forward1.
    plots.iGraph = plots.iGraph <= PlotSlots::Reverse0 ? PlotSlots::Forward0 : PlotSlots::Forward1;
    const std::int64_t g = plots.iGraph;
    const std::int64_t lastRow = GlobalData_Data.outText_Data.ubound();

    // Gives a 1-based well number, or 0 when the list has none ticked. firstDerivative scans only
    // the derivative rows, from DataCount up, and gives a 1-based column or 0.
    auto firstWell = [&](std::int64_t list) -> std::int64_t {
        for (std::int64_t k = 1; k <= count; ++k)
            if (GlobalData_General.SelectedWell(list, k - 1) == 1)
                return k;
        return 0;
    };
    auto firstDerivative = [&](const VArray2D<std::int64_t> &sel) -> std::int64_t {
        for (std::int64_t c = ColumnLayout::DataCount; c <= lastRow; ++c)
            if (sel(g, c) == 1)
                return c + 1;
        return 0;
    };

    // The base well's X derivative is recomputed first, then the interfering well's Y derivative.
    // Without an interfering well, the base well is kept. Without a Y derivative, the X column is
    // reused. For example, with base well 2, X column 9, interfering well 3 and no Y derivative,
    // well 2 column 9 is recomputed, then well 3 column 9.
    std::int64_t well = firstWell(GlobalData_GeneralModule::BaseList);
    std::int64_t column = firstDerivative(GlobalData_General.SelectedX);
    bool found = column != 0;
    // A pass without a ticked well has nothing to recompute.
    if (column != 0 && well != 0)
        ReCalculateDeriv(well, column, GlobalData_Data.WellData(well));
    if (const std::int64_t w = firstWell(GlobalData_GeneralModule::InterferingList))
        well = w;
    if (const std::int64_t c = firstDerivative(GlobalData_General.SelectedY)) {
        column = c;
        found = true;
    }
    if (column != 0 && well != 0)
        ReCalculateDeriv(well, column, GlobalData_Data.WellData(well));
    MainWindow *mw = Windows::ref<MainWindow>();
    // Refreshes when either list had a derivative column ticked, even if no well was ticked.
    if (found)
        mw->RefreshAll();
    // The other group's plots show the new window too: a drawn group whose
    // derivatives hold another window is drawn again, and the group clicked
    // in stays current.
    if (pNo->listIndex() != 1)
        return;
    const int other = g == PlotSlots::Forward0 ? 1 : 0;
    const std::int64_t forward = PlotSlots::forwardOf(other);
    // The other group is skipped while FirstTimePlot is set for its forward plot, or while it
    // lacks wells or columns.
    if (plots.FirstTimePlot(forward) || !groupComplete(other))
        return;
    bool stale = false;
    // The other group is stale if any drawn column of either of its plots needs the current
    // window.
    for (std::int64_t p = forward; p <= forward + 1; ++p)
        forDrawnColumns(p, [&](std::int64_t w, int c) {
            stale = stale || GlobalData_Data.DerivWindows.needs(w, c, GlobalData_Data.SF);
        });
    if (!stale)
        return;
    // iGraph moves to the other group only for its rebuild and is then restored.
    plots.iGraph = forward;
    mw->RefreshAll();
    plots.iGraph = g;
    DUT->DeselectAll();
    const auto graph = DUT->Graph(g);
    graph->GraphSelected = true;
    GlobalData_PlotRefs.mGraph = graph;
    DUT->Redraw();
}

// --- ANALYSIS fields

void PlotWindow::showPermeability(bool testDistance)
{
    if (!IntPerm)
        return;
    // An input whose text holds no number leaves the number in force, which
    // the estimate takes, so that it always agrees with the numbers in force.
    const auto &data = GlobalData_Data;
    // Delay and distance are read as counts, the other three as doubles.
    const double t = pairValue(IntDelay).value_or(data.InterDelay);
    const double r = pairValue(IntDist).value_or(data.InterDistance);
    const double poro = fieldValue(IntPoro).value_or(data.InterPorosity);
    const double vis = fieldValue(IntVis).value_or(data.InterViscosity);
    const double ct = fieldValue(IntCt).value_or(data.InterCompressibility);
    // A zero delay always zeroes the estimate. A zero distance does so only when testDistance is
    // set, and the porosity path passes false.
    if (t == 0 || (testDistance && r == 0)) {
        IntPerm->setText(QStringLiteral("0"));
        return;
    }
    // A non-finite estimate is shown as 0.
    const double k = PermeabilityEstimate::estimate(t, poro, vis, ct, r, GlobalData_Main.metric());
    // A number too long for the field shows rounded, never only its end.
    IntPerm->setText(PermeabilityEstimate::text(std::isfinite(k) ? k : 0.0,
                                                [this](const QString &text) { return showsWhole(IntPerm, text); }));
}

void PlotWindow::IntDelay_TextChange()
{
    const auto delay = pairValue(IntDelay);
    if (!delay)
        return;
    // A negative delay is stored in InterDelay before the message, and the field is then set to 0.
    GlobalData_Data.InterDelay = *delay;
    if (GlobalData_Data.InterDelay < 0) {
        Interaction::instance().messageBox(NegativeDelayMessage, Interaction::Ok);
        IntDelay->setText(QStringLiteral("0"));
        return;
    }
    // While code fills the fields, only InterDelay follows.
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    const auto [base, inter] = selectedPair();
    // With both wells ticked, the delay is kept for the pair as the truncated integer. Otherwise
    // NoSelection lets wellClick store the typed delay once the pair is complete.
    if (base >= 0 && inter >= 0) {
        GlobalData_General.SelectedDelay(base, inter) = *fieldInteger(IntDelay);
        GlobalData_General.NoSelection = 0;
    } else {
        GlobalData_General.NoSelection = 1;
    }
    // DelayFact tells IntDelay_KeyDown and IntDelay_LostFocus that a delay was typed, so a commit
    // rebuilds.
    GlobalData_Plots.DelayFact = 1;
    showPermeability(true);
}

bool PlotWindow::IntDelay_KeyDown(int key)
{
    // Every path returns false.
    if (key != 3 && key != 9 && key != 13)
        return false;
    if (GlobalData_Plots.DelayFact == 0)
        return false;
    // InterDelay holds the last delay that was a number, so a negative one is caught again on
    // commit.
    if (GlobalData_Data.InterDelay < 0) {
        Interaction::instance().messageBox(NegativeDelayMessage, Interaction::Ok);
        IntDelay->setText(QStringLiteral("0"));
        return false;
    }
    IntDelay_LostFocus();
    return false;
}

void PlotWindow::IntDelay_LostFocus()
{
    // A delay field holding no number rebuilds nothing.
    if (GlobalData_Plots.DelayFact == 0 || !pairValue(IntDelay))
        return;
    const std::int64_t count = GlobalData_Data.wellCount();
    const auto &gen = GlobalData_General;
    // Counts the ticked base wells, interfering wells, and X and Y columns of plot iGraph. The
    // rebuild runs only when each count is at least one.
    std::int64_t nb = 0, ni = 0, nx = 0, ny = 0;
    for (std::int64_t k = 0; k < count; ++k) {
        nb += gen.SelectedWell(GlobalData_GeneralModule::BaseList, k) == 1;
        ni += gen.SelectedWell(GlobalData_GeneralModule::InterferingList, k) == 1;
    }
    const std::int64_t g = GlobalData_Plots.iGraph;
    for (std::int64_t k = 0; k <= GlobalData_GeneralModule::SelectedXUbound; ++k) {
        nx += gen.SelectedX(g, k) == 1;
        ny += gen.SelectedY(g, k) == 1;
    }
    if (nb * ni * nx * ny >= 1)
        Windows::ref<MainWindow>()->RefreshAll();
}

void PlotWindow::IntPoro_TextChange()
{
    // The numbers in force follow the fields, also while code fills them.
    auto &data = GlobalData_Data;
    // Each field updates only its own number in force. A field without a number keeps its value.
    for (auto [field, inForce] : {std::pair{IntPoro, &data.InterPorosity}, std::pair{IntVis, &data.InterViscosity},
                                  std::pair{IntCt, &data.InterCompressibility}})
        if (const auto value = fieldValue(field))
            *inForce = *value;
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    showPermeability(false);
}

void PlotWindow::IntDist_TextChange()
{
    // The distance in force follows the field, also while code fills it.
    const auto value = pairValue(IntDist);
    if (value)
        GlobalData_Data.InterDistance = *value;
    if (GlobalData_General.NoCalc == GlobalData_GeneralModule::FillingControls)
        return;
    // A distance with no number stops here, before the pair's value and the estimate change.
    if (!value)
        return;
    const auto [base, inter] = selectedPair();
    if (base >= 0 && inter >= 0) {
        GlobalData_General.SelectedDistance(base, inter) = *fieldInteger(IntDist);
        GlobalData_General.NoSelection = 0;
    } else {
        GlobalData_General.NoSelection = 1;
    }
    showPermeability(true);
}

std::optional<std::int64_t> PlotWindow::dayOffset() const
{
    // All six fields must hold integers, read as year, month and day for the base well and then
    // for the interfering well. Otherwise there is no offset.
    std::array<std::int64_t, 6> parts{};
    const std::array<const VTextField *, 6> fields{BaseYear, BaseMonth, BaseDay, InterYear, InterMonth, InterDay};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto v = fieldInteger(fields[i]);
        if (!v)
            return std::nullopt;
        parts[i] = *v;
    }
    return CivilDays::between(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

// Stores the day count from dayOffset in Intdays. BaseYear_TextChange calls this.
void PlotWindow::IncrementalDays()
{
    // Date fields holding no number, or dates too far apart for the day
    // count, leave the day offset as it is.
    if (const auto days = dayOffset())
        GlobalData_Plots.Intdays = *days;
}

} // namespace corvinth
