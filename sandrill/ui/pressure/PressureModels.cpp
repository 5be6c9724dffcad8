/*
 * Connects the pressure windows to model tables in the tools database, all handled through
 * ModelStore under the pressure table prefix. Saving and loading each go in two steps: a button
 * opens the database and a listing that opens the ChoosePDWells picker, and the picker's choice
 * comes back through saveChosen or loadChosen. Global_dBase.changedb is set before the database is
 * opened (0 for a save, 2 for a load), and a load sets it back to 0 when it stops at the listing
 * or reaches loadChosen; FailSave carries a failed save back from saveToDatabase. A load reads and
 * parses the whole record first, then applies units, points, gradients, lines and contacts under
 * Wait_to_Plot and redraws once.
 */
#include "sandrill/ui/pressure/PressureModels.h"

#include "platform/core/FlagGuard.h"
#include "platform/core/SqliteDatabase.h"
#include "platform/core/ToolsDatabaseFile.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/VCheckBox.h"
#include "platform/ui/VTextField.h"
#include "platform/ui/Windows.h"
#include "sandrill/core/globals/GlobalData_Conv.h"
#include "sandrill/core/globals/GlobalData_RFT.h"
#include "sandrill/core/globals/GlobalData_VX_LogAnalysis.h"
#include "sandrill/core/globals/Global_dBase.h"

#include <array>
#include "sandrill/core/models/ModelTables.h"
#include "sandrill/core/parameters/WellTextEscape.h"
#include "sandrill/core/pressure/PressureModelRecord.h"
#include "sandrill/ui/app/PleaseWait.h"
#include "sandrill/ui/app/VXLogAnalysis.h"
#include "sandrill/ui/models/LogModelActions.h"
#include "sandrill/ui/models/ModelStore.h"
#include "sandrill/ui/models/ToolsDatabase.h"
#include "sandrill/ui/pressure/ChoosePDWells.h"
#include "sandrill/ui/pressure/PressureInputWindow.h"
#include "sandrill/ui/pressure/PressureUnits.h"
#include "sandrill/ui/pressure/VXRFT_MDT.h"

namespace sandrill {

namespace {

// Thin wrappers over ModelStore and Windows, used by the functions below.
void message(const QString &text) { ModelStore::message(text); }

SqliteDatabase *openDatabase() { return ModelStore::openDatabase(); }

VXRFT_MDT *pressureWindow() { return Windows::ref<VXRFT_MDT>(); }

// Lists at most capacity pressure-model tables; the lambda words the note for a database holding
// more (found) than are listed (shown), e.g. 40 found and 30 shown. inUse is set by ModelStore,
// and callers stop without a message of their own when it is true.
ModelTables::Listing listModels(int capacity, bool *inUse)
{
    return ModelStore::list(ModelTables::PressurePrefix, capacity, [](long long found, int shown) {
        return QStringLiteral("The %1 database holds %2 Pressure-Depth Analysis Data; the list shows the first %3 "
                              "of them.")
            .arg(LogModelActions::databaseFileName())
            .arg(found)
            .arg(shown);
    }, inUse);
}

// What the lines are placed with: a field holding a number beyond range is no
// gradient, and a record with it would not load again.
std::array<QString, 3> gradientTexts(VXRFT_MDT *w) { return w->gradientsInForce(); }

} // namespace

// Names the database file, so the message says which database was searched.
QString PressureModels::noModelsMessage()
{
    return QStringLiteral("There are no Pressure-Depth Analysis Data in the ") + LogModelActions::databaseFileName()
           + QStringLiteral(" database.");
}

bool PressureModels::saidNothingToSave()
{
    // Any point in GlobalData_RFT allows a save; only with none is the message shown and true
    // returned.
    if (PressureModelRecord::hasPoints(GlobalData_RFT))
        return false;
    message(QStringLiteral("No data to save"));
    return true;
}

void PressureModels::saveButton(VXRFT_MDT *)
{
    if (saidNothingToSave())
        return;
    // changedb 0 marks the database request as a save before openedForRequest; if no database
    // opens, nothing is saved and nothing more is said here.
    Global_dBase.changedb = 0;
    if (!ToolsDatabase::openedForRequest())
        return;
    saveModel();
}

void PressureModels::saveModel()
{
    const QString offered = LogModelActions::offeredWellName(pressureWindow()->TextWellName->text());
    bool inUse = false;
    // One slot fewer than a load listing: the save picker also holds the offered well name as its
    // new entry.
    const ModelTables::Listing listing = listModels(ModelTables::ListCapacity - 1, &inUse);
    if (inUse)
        return;
    // The offered name comes from the pressure window's well name as LogModelActions shapes it;
    // the save itself waits for the picker to call saveChosen.
    Windows::ref<ChoosePDWells>()->openFor(ChooseWells::Mode::Save, listing.tables, listing.wellNames, offered);
}

void PressureModels::loadButton(PressureInputWindow *)
{
    // changedb 2 marks the request as a load; loadModel and loadChosen set it back to 0.
    Global_dBase.changedb = 2;
    if (!ToolsDatabase::openedForRequest())
        return;
    loadModel();
}

void PressureModels::loadModel()
{
    bool inUse = false;
    const ModelTables::Listing listing = listModels(ModelTables::ListCapacity, &inUse);
    if (inUse) {
        Global_dBase.changedb = 0;
        return;
    }
    // An empty listing ends the load with a message and opens no picker.
    if (listing.tables.isEmpty()) {
        message(noModelsMessage());
        Global_dBase.changedb = 0;
        return;
    }
    Windows::ref<ChoosePDWells>()->openFor(ChooseWells::Mode::Load, listing.tables, listing.wellNames);
}

void PressureModels::saveToDatabase(const QString &wellName)
{
    VXRFT_MDT *w = pressureWindow();
    // ModelStore gets the table prefix, the well name, the replace question, a callback that
    // writes the name into the pressure window and one that builds the record's UTF-8 text.
    ModelStore::save(
        ModelTables::PressurePrefix, wellName,
        QStringLiteral("The pressure data of well \"%1\" are stored under the same name (%2). "
                       "Replace them with these data of well \"%3\"?"),
        [&] { w->TextWellName->setText(wellName); },
        [w] {
            // The gradients saved are those in force, which can differ from a field holding no
            // number; the contacts go as their fields show them, "n/a" included.
            return PressureModelRecord::fromState(GlobalData_RFT, GlobalData_Conv.Oilfield_Metric_Flag,
                                                  gradientTexts(w),
                                                  {w->TextGOC->text(), w->TextOWC->text(), w->TextGWC->text()})
                .toText()
                .toUtf8();
        });
}

bool PressureModels::saveChosen(const QString &wellName)
{
    // The picker stays open while the points are edited: a list emptied
    // meanwhile is refused here as at the button.
    if (saidNothingToSave())
        return false;
    saveToDatabase(wellName);
    // A failed save leaves FailSave at 1; it is cleared here so the next save starts from 0, and
    // no success message follows.
    if (Global_dBase.FailSave == 1) {
        Global_dBase.FailSave = 0;
        return false;
    }
    message(QStringLiteral("Pressure Data successfully saved to the Varnex Tools Database: ")
            + LogModelActions::databaseFileName());
    return true;
}

void PressureModels::wellNameShown(const QString &text)
{
    // existing rather than ref: with no picker open there is nothing to follow and none is made.
    if (ChoosePDWells *picker = Windows::existing<ChoosePDWells>())
        picker->followNewEntry(LogModelActions::offeredWellName(text));
}

void PressureModels::loadChosen(const QString &table, const QString &wellName)
{
    auto &rft = GlobalData_RFT;
    auto &va = GlobalData_VX_LogAnalysis;
    // The load request ends here, whatever the outcome below.
    Global_dBase.changedb = 0;

    VXRFT_MDT *w = pressureWindow();
    // Sets the shared well name and both windows' fields; it runs after a read failure and after a
    // good parse, but not when parsing refuses the record.
    auto showWellName = [&] {
        va.LA_WellName = wellName;
        Windows::ref<VXLogAnalysis>()->TextWellName->setText(va.LA_WellName);
        // The pressure window shows the name as written, never the stored comma marker.
        w->TextWellName->setText(WellTextEscape::unescape(va.LA_WellName));
    };

    // Read and check the whole record before anything else changes. A model
    // that cannot be read still names the picked well; a record that is read
    // and refused changes nothing at all.
    SqliteDatabase *db = openDatabase();
    ModelTables::ReadResult read;
    if (db)
        read = ModelTables::read(*db, table);
    // The database's failure code becomes an extra paragraph under the error message, or nothing
    // when loadFailedNote gives no text.
    const QString note = ToolsDatabaseFile::loadFailedNote(SqliteDatabase::failureOf(read.databaseCode));
    const QString why = note.isEmpty() ? QString() : QStringLiteral("\n\n") + note;
    if (read.status == ModelTables::ReadStatus::OpenFailed) {
        showWellName();
        message(QStringLiteral("Error loading model") + why);
        return;
    }
    if (read.status == ModelTables::ReadStatus::ReadFailed) {
        showWellName();
        message(QStringLiteral("Error reading model.") + why);
        return;
    }
    PressureModelRecord record;
    QString error;
    // A refused record reports parse's own error and leaves every value and name as it was.
    if (!PressureModelRecord::parse(QString::fromUtf8(read.bytes), &record, &error)) {
        message(error);
        return;
    }
    showWellName();

    {
        // No handler draws a point that is not there yet; one plot at the end.
        FlagGuard wait(rft.Wait_to_Plot, std::int64_t(1));
        // Units come first: the gradient fields' handlers read the flag for the specific gravities
        // and remember their units, so the model's system must be in force before setGradients
        // runs.
        PressureUnits::setFromModel(record.metric);
        record.applyPoints(rft);
        // Setting the texts fires the gradient handlers, which place far ends from the new
        // gradients; their replot requests are dropped while Wait_to_Plot is 1.
        w->setGradients(record.gradients);
        // The stored line ends exactly as saved, not worked out again.
        record.applyLines(rft);
        w->TextGOC->setText(record.contacts[0]);
        w->TextOWC->setText(record.contacts[1]);
        w->TextGWC->setText(record.contacts[2]);
        // The boxes follow the loaded flags; with Wait_to_Plot still 1 their handler returns
        // without rebuilding the lines just restored.
        w->AddLineBox(1)->setValue(rft.LineSlopeQ != 0);
        w->AddLineBox(2)->setValue(rft.LineSlopeH != 0);
        w->AddLineBox(3)->setValue(rft.LineSlopeO != 0);
        rft.Wait_to_Plot = 0;
    }
    // The grid shows the loaded points first, then a single replot draws everything.
    Windows::ref<PressureInputWindow>()->fillGridFromPoints();
    w->requestReplot();
}

} // namespace sandrill
