/*
 * Lists the wells of Global_dBase in a checkbox list and lets the user tick them one by one or in
 * blocks. It then imports each ticked well into the PlotWindow. Row k of the list is well k, and
 * its tick is mirrored into Global_dBase.SelectedWell_tool(k), which Event_Activate sizes; that
 * must run before any click. GlobalData_Main.LastCheck links single clicks to the block button.
 * Import failures are gathered and shown together after the loop.
 */
#include "corvinth/ui/wells/ChooseHistory.h"

#include "corvinth/core/globals/GlobalData.h"
#include "corvinth/core/wells/ToolsTables.h"
#include "corvinth/ui/analysis/PlotWindow.h"
#include "corvinth/ui/app/PleaseWait.h"
#include "platform/core/Handlers.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/VFailure.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VPushButton.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"

#include <QFontMetrics>
#include <QLabel>

namespace corvinth {

namespace {

// Shrinks a bold font in half-point steps until the caption fits the width less 10 or the size
// reaches 7. A font set in pixels reports a point size of -1 and is left as it is.
VPushButton *boldButton(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = new VPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    QFont f = b->font();
    f.setBold(true);
    // The long caption of the block button fits its designed width.
    while (QFontMetrics(f).horizontalAdvance(caption) > geometry.width() - 10 && f.pointSizeF() > 7)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    b->setFont(f);
    b->setGeometry(geometry);
    // Buttons take focus only by a click, and autoDefault is off so they do not become the
    // window's default button.
    b->setFocusPolicy(Qt::ClickFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// A fixed 488 by 690 window with no close box; leaving it goes through Cancel or Import Wells.
ChooseHistory::ChooseHistory(QWidget *parent) : VWindow(parent)
{
    setObjectName(QStringLiteral("ChooseHistory"));
    setWindowTitle(QStringLiteral("   Select Wells to Load"));
    setHasCloseBox(false);
    setDesignSize(488, 690);
    setResizable(false);

    PropList1 = new PropertyList102(this);
    PropList1->setObjectName(QStringLiteral("PropList1"));
    PropList1->setGeometry(29, 44, 425, 592);
    PropList1->setColumnCount(3);
    PropList1->setColumnWidthsPercent({10, 10});
    PropList1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PropList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PropList1->setSelectionMode(QAbstractItemView::SingleSelection);
    PropList1->setFontSize(12);

    Select50Wells = boldButton(this, "Select50Wells", QStringLiteral("Select/Unselect 25 Wells (Check first well)"),
                               QRect(198, 17, 255, 22));
    CancelWellsExport = boldButton(this, "CancelWellsExport", QStringLiteral("Cancel"), QRect(29, 648, 113, 22));
    ContinueExport = boldButton(this, "ContinueExport", QStringLiteral("Import Wells"), QRect(340, 648, 113, 22));

    PropList1->setCellClickHandler([this](int row, int col, int x, int y) { return PropList1_CellClick(row, col, x, y); });
    Handlers::on(Select50Wells, &VPushButton::Action, this, &ChooseHistory::Select50Wells_Action);
    Handlers::on(CancelWellsExport, &VPushButton::Action, this, &ChooseHistory::CancelWellsExport_Action);
    Handlers::on(ContinueExport, &VPushButton::Action, this, &ChooseHistory::ContinueExport_Action);
}

// Rebuilds the list on each activation and replaces the selection array, so ticks from an earlier
// visit are not carried over.
void ChooseHistory::Event_Activate()
{
    PropList1->setDefaultRowHeight(16);
    PropList1->setFontSize(12);
    const std::int64_t count = Global_dBase.HBQTNL_WellCount;
    // count + 1 entries, so indices 1 to count match list rows 1 to count and index 0 lines up
    // with the heading row.
    Global_dBase.SelectedWell_tool = VArray<std::int64_t>(count + 1);
    PropList1->removeAllRows();
    PropList1->setColumnAlignment(0, Qt::AlignCenter);
    PropList1->addTaggedRow({QStringLiteral("#"), QStringLiteral("Select"), QStringLiteral("Well Name")},
                            PropertyList::HeadingRow);
    CaptionFit::cell(PropList1, 0, 1);
    for (std::int64_t i = 1; i <= count; ++i)
        PropList1->addTaggedRow({QString::number(i), QString(), Global_dBase.HBQWellName(i)}, PropertyList::CheckBoxRow);
}

void ChooseHistory::toggleRow(int row)
{
    // Flips the current tick, so a row that is already ticked becomes unticked.
    const bool tick = !PropList1->cellCheck(row, 1);
    PropList1->setCellCheck(row, 1, tick);
    QTableWidgetItem *name = PropList1->item(row, 2);
    if (name) {
        // Only the weight is the row's own; face and size follow the list.
        QFont f;
        f.setBold(tick);
        name->setFont(f);
    }
    // The same index serves both the list row and the well.
    Global_dBase.SelectedWell_tool(row) = tick ? 1 : 0;
}

// Also records the clicked row as LastCheck, where the next block of 25 starts.
bool ChooseHistory::PropList1_CellClick(int row, int, int, int)
{
    // A click on the heading row counts as one on the first well.
    const int r = row == 0 ? 1 : row;
    // With 30 wells, a click on row 31 or beyond changes nothing.
    if (r > Global_dBase.HBQTNL_WellCount || r > PropList1->lastIndex())
        return true; // no such well
    toggleRow(r);
    GlobalData_Main.LastCheck = r;
    return true;
}

// Toggles the rows after LastCheck. With LastCheck 1 it covers rows 2 to 25, so with the first
// well that makes 25. With LastCheck 25 it covers 26 to 50, capped at the well count. LastCheck
// moves to the end, so each press continues from there, and at the last well the loop is empty.
void ChooseHistory::Select50Wells_Action()
{
    const std::int64_t s = GlobalData_Main.LastCheck;
    const std::int64_t e =
        std::min<std::int64_t>(Global_dBase.HBQTNL_WellCount, s + (s == 1 ? BlockSize - 1 : BlockSize));
    for (std::int64_t k = s + 1; k <= e; ++k) {
        PropList1->setListIndex(static_cast<int>(k));
        toggleRow(static_cast<int>(k));
    }
    // One repaint after the whole block instead of one per row.
    PropList1->viewport()->update();
    GlobalData_Main.LastCheck = e;
}

void ChooseHistory::CancelWellsExport_Action()
{
    hide();
    Windows::ref<PlotWindow>()->showAndRaise();
}

// Adds up the entries, which toggleRow sets to 0 or 1, so the sum counts ticked wells; negative
// entries are skipped.
void ChooseHistory::ContinueExport_Action()
{
    std::int64_t ticked = 0;
    for (std::int64_t k = 1; k <= Global_dBase.SelectedWell_tool.ubound(); ++k)
        if (Global_dBase.SelectedWell_tool(k) >= 0)
            ticked += Global_dBase.SelectedWell_tool(k);
    if (ticked == 0) {
        Interaction::instance().messageBox(NothingTickedMessage, Interaction::Ok);
        return;
    }

    PleaseWaitWell *wait = Windows::ref<PleaseWaitWell>();
    QStringList notLoaded;
    {
        // The Shown guard lives only for this block, which ends before the summary message is
        // shown.
        WaitWindow::Shown shown(wait);
        wait->repaintNow({wait->LabelDec1});
        PlotWindow *pw = Windows::ref<PlotWindow>();
        SqliteDatabase *db = Global_dBase.VarnexHBQdb.get();
        const std::int64_t last = Global_dBase.SelectedWell_tool.ubound();
        for (std::int64_t j = 1; j <= last; ++j) {
            // An index past the name table loads under an empty name.
            const QString name = j <= Global_dBase.HBQWellName.ubound() ? Global_dBase.HBQWellName(j) : QString();
            wait->TextFWell->setText(name);
            wait->repaintNow({wait->TextFWell});
            hide();
            // Only entries of exactly 1 are imported.
            if (Global_dBase.SelectedWell_tool(j) != 1)
                continue;
            // A well that cannot be read is named and left out; the other ticked wells still load.
            try {
                // A missing database is thrown and caught below, so each ticked well gets its own
                // line in the summary.
                if (!db)
                    throw VFailure(VFailure::Kind::NilObject, "no tools database");
                const ToolsTables::ModelValues model = ToolsTables::readModel(*db, Global_dBase.WellFile(j), name);
                if (!model.ok) {
                    notLoaded << model.message;
                    continue;
                }
                // The model's unit flag is set and the captions updated before the import, so they
                // match this well's units.
                GlobalData_Main.Oilfield_Metric_Flag = model.unitFlag;
                pw->setUnitCaptions(GlobalData_Main.metric());
                const QString note =
                    pw->ImportInterferenceData(Global_dBase.WellFile(j), model.lastRow, j, model.wellType, model.miscValue);
                if (!note.isEmpty())
                    notLoaded << note;
            } catch (const std::exception &failure) {
                notLoaded << QStringLiteral("The well %1 was not loaded: %2").arg(name, PlotWindow::failureText(failure));
            }
        }
    }
    // One message lists every well that was not loaded, one per line.
    if (!notLoaded.isEmpty())
        Interaction::instance().messageBox(notLoaded.join(QStringLiteral("\n")), Interaction::Ok);
}

} // namespace corvinth
