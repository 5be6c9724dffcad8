#pragma once

#include <QString>

namespace sandrill {

class VXLogAnalysis;

// Saving the running analysis as a log model in the tools database and
// loading one back: the listing and the picker, the save under a well name,
// and the load that puts a checked model back into the data and the windows.
// The database has been opened by VXLogAnalysis::SaveData before.
class LogModelActions
{
public:
    // Lists the stored models and opens the picker in save mode, with a new
    // entry for the main window's well name.
    static void saveModel();
    // Lists the stored models and opens the picker in load mode; with none
    // stored, says so and ends the load request.
    static void loadModel();

    // Saves the running model under wellName (table "JRWModel_" + the
    // stripped name). A failure is reported here and sets
    // Global_dBase.FailSave to 1; so does a save the engineer declines when
    // the table holds another well's model.
    static void saveToDatabase(const QString &wellName);
    // The picker's save: saveToDatabase, then the success message; false
    // (FailSave back to 0) when nothing was saved.
    static bool saveChosen(const QString &wellName);
    // A log imported and not yet handed over with Continue (read and left
    // with Cancel) is not saved: the zone, assignments and results in force
    // are the log before's. Says so and returns true then; false with no log
    // loaded (a model without a log is saved) or a log handed over.
    static bool saidNotHandedOver();
    // What the toolbar's Save Model and the picker's save both refuse, said
    // once: a log not handed over, or a whole zone's Rw the analysis cannot
    // run with (empty, 0 or below). True when refused.
    static bool saidNothingToSave();
    // The main window's well name is now text: an open save picker's new
    // entry follows it.
    static void wellNameShown(const QString &text);

    // Reads, checks and applies the model stored in table; the record brings
    // its own well name. A load that cannot complete (a record that cannot be
    // read or applied, too little memory) gets a message and changes nothing
    // the engineer sees or a later step reads. The analysis runs once, when every field and choice is restored;
    // the busy notice stays until the form shows the loaded model.
    static void loadChosen(const QString &table);

    // The picker closed (or turned to another request) without a load or a
    // save: the memory it had mapped for one goes back to the system.
    static void pickerCancelled();

    // After the picker's load or successful save: the pre-analysis window
    // hidden and its button out of sight.
    static void afterPicker();

    // The name of the tools-database file in use, for messages.
    static QString databaseFileName();
    // The well name a text field offers: a final line break (CR LF or a bare
    // LF) removed.
    static QString offeredWellName(const QString &text);

    static QString noModelsMessage();
    static QString tooManyModelsMessage(long long found, int shown);
};

} // namespace sandrill
