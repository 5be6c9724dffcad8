/*
 * A non-modal picker that lists stored models with one check box per row and is reopened for each
 * load or save. openFor keeps the mode and copies of the table and well-name lists, adding a
 * trailing new entry when saving, then relabels the continue button and shows the window.
 * Activation rebuilds the list from those copies. The continue handler reads the single ticked row
 * back into a table and well name and passes them to LogModelActions to load or save. Cancel
 * resets the change flag or rolls back the tools database.
 */
#include "sandrill/ui/models/ChooseWells.h"

#include "platform/core/Handlers.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/ui/CaptionFit.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VPushButton.h"
#include "sandrill/core/globals/Global_dBase.h"
#include "sandrill/ui/app/PropertyList101.h"
#include "sandrill/ui/models/LogModelActions.h"
#include "sandrill/ui/plots/PlotPictures.h"

#include <QApplication>

namespace sandrill {

namespace {

// Changes only the weight of the widget's current font and keeps its face and size.
void bold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Used both when the list is filled and when followNewEntry renames the entry, so the two texts
// always match.
QString newEntryText(const QString &wellName) { return QStringLiteral("Empty << ") + wellName; }

} // namespace

ChooseWells::ChooseWells(QWidget *parent) : VWindow(parent)
{
    setWindowTitle(QStringLiteral("   Select JRW Model to Load"));
    setHasCloseBox(false);
    setDesignSize(488, 690);
    setResizable(false);

    PropList1 = new PropertyList101(this);
    PropList1->setObjectName(QStringLiteral("PropList1"));
    PropList1->setGeometry(29, 40, 425, 592);
    PropList1->setColumnCount(3);
    // Only the number and Select columns are given widths, a tenth of the list each.
    PropList1->setColumnWidthsPercent({10, 10});
    PropList1->setHeadingRow({});
    PropList1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PropList1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    PropList1->setSelectionMode(QAbstractItemView::SingleSelection);
    PropList1->setFontSize(12);

    ContinueExport = new VPushButton(QStringLiteral("Load JRW Model"), this);
    ContinueExport->setObjectName(QStringLiteral("ContinueExport"));
    ContinueExport->setGeometry(331, 648, 123, 22);
    bold(ContinueExport);

    CancelWellsExport = new VPushButton(QStringLiteral("Cancel"), this);
    CancelWellsExport->setObjectName(QStringLiteral("CancelWellsExport"));
    CancelWellsExport->setGeometry(29, 648, 113, 22);
    bold(CancelWellsExport);

    Handlers::on(ContinueExport, &VPushButton::Action, this, &ChooseWells::ContinueExport_Action);
    Handlers::on(CancelWellsExport, &VPushButton::Action, this, &ChooseWells::CancelWellsExport_Action);
}

void ChooseWells::openFor(Mode mode, const QStringList &tables, const QStringList &wellNames,
                          const QString &newWellName)
{
    m_mode = mode;
    m_tables = tables;
    m_wellNames = wellNames;
    // The new entry has index tables.size(), one past the last table, so m_tables has no entry for
    // it.
    if (mode == Mode::Save)
        m_wellNames << newWellName;
    hide();
    if (mode == Mode::Load) {
        ContinueExport->setText(QStringLiteral("Load JRW Model"));
        setWindowTitle(QStringLiteral("   Select JRW Model to Load"));
    } else {
        ContinueExport->setText(QStringLiteral("Save to Tools dBase"));
        setWindowTitle(QStringLiteral("   Select Location to Save"));
    }
    // "Save to Tools dBase" is wider than the designed button in the bold font.
    QFont captionFont = QApplication::font(ContinueExport);
    captionFont.setBold(true);
    CaptionFit::button(ContinueExport, captionFont);
    showAndRaise();
}

void ChooseWells::followNewEntry(const QString &wellName)
{
    if (m_mode != Mode::Save)
        return;
    // last() needs a non-empty list; in save mode openFor always appended an entry, so one exists.
    m_wellNames.last() = wellName;
    // Entry i sits at row i because row 0 is the heading. For example, with 3 models plus the new
    // entry, the new entry is row 4, which exists only once fillList has built 5 rows.
    const int row = static_cast<int>(m_wellNames.size());
    if (row < PropList1->rowCount())
        PropList1->setCell(row, 2, newEntryText(wellName));
}

void ChooseWells::Event_Activate() { fillList(); }

void ChooseWells::fillList()
{
    PropList1->setDefaultRowHeight(16);
    PropList1->setFontSize(12);
    const int rows = static_cast<int>(m_wellNames.size());
    const int count = static_cast<int>(m_tables.size());
    // Sized count + 1 and replaced on every fill. For example, 4 tables give 5 elements.
    Global_dBase.SelectedWell_tool = VArray<std::int64_t>(count + 1);

    PropList1->removeAllRows();
    PropList1->setColumnAlignment(0, Qt::AlignCenter);
    const int heading = PropList1->addRow(
        QStringList{QStringLiteral("#"), QStringLiteral("Select"), QStringLiteral("Well Name")});
    PropList1->setRowTag(heading, 0);
    // "Select" in the list's face is wider than its tenth of the list.
    CaptionFit::cell(PropList1, heading, 1);
    for (int r = 1; r <= rows; ++r) {
        const QString name = m_wellNames.at(r - 1);
        const int row = PropList1->addRow(QString::number(r));
        PropList1->setRowTag(row, 2);
        PropList1->setCellType(row, 1, VListBox::TypeCheckBox);
        // Rows past count exist only in save mode, for the appended new entry. With count 3 and 4
        // rows, row 4 reads "Empty << name".
        PropList1->setCell(row, 2, r <= count ? name : newEntryText(name));
    }
}

bool ChooseWells::takeChoice(QString &table, QString &wellName)
{
    // The ticks are read from this list itself: another picker may have
    // painted its own into the shared tick array meanwhile.
    int ticked = 0;
    int chosen = 0;
    // Starts at 1 to skip the heading row. The last ticked row is kept, but it is used only when
    // exactly one is ticked.
    for (int r = 1; r < PropList1->rowCount(); ++r) {
        if (PropList1->cellCheck(r, 1)) {
            ++ticked;
            chosen = r;
        }
    }
    if (ticked == 0) {
        Interaction::instance().messageBox(QStringLiteral("Choose an option before continuing"));
        return false;
    }
    if (ticked > 1) {
        Interaction::instance().messageBox(QStringLiteral("Only one option can be selected"));
        return false;
    }
    // A row number is one more than its list index. QStringList::value returns an empty string for
    // an index past the end, which yields the new entry's empty table.
    wellName = m_wellNames.value(chosen - 1);
    table = m_tables.value(chosen - 1); // "" for the new entry
    hide();
    return true;
}

void ChooseWells::ContinueExport_Action()
{
    QString table, wellName;
    if (!takeChoice(table, wellName))
        return;
    if (m_mode == Mode::Load) {
        // One drawing after both: the pre-analysis window the load refreshes
        // is hidden after it, and is not drawn.
        const PlotPictures pictures;
        LogModelActions::loadChosen(table);
        LogModelActions::afterPicker();
        return;
    }
    // afterPicker runs only when the save reports success. takeChoice has already hidden the
    // picker either way.
    if (LogModelActions::saveChosen(wellName))
        LogModelActions::afterPicker();
}

void ChooseWells::CancelWellsExport_Action()
{
    // The log-model picker's own (the pressure picker shares this handler).
    if (metaObject() == &ChooseWells::staticMetaObject)
        LogModelActions::pickerCancelled();
    // A load has written nothing, so only the change flag is reset. A save rolls back the open
    // tools database connection if there is one.
    if (m_mode == Mode::Load) {
        Global_dBase.changedb = 0;
    } else if (Global_dBase.VarnexHBQdb && Global_dBase.VarnexHBQdb->isConnected()) {
        Global_dBase.VarnexHBQdb->rollback();
    }
    hide();
}

} // namespace sandrill
