#pragma once

#include <QString>

namespace sandrill {

class VXLogAnalysis;

// Opens the tools database for every save, load or change of database:
// keeps the database in use when it connects (unless a change is asked for
// with Global_dBase.changedb = 1), otherwise asks for the file and opens it,
// creating it when it does not exist. A cancelled dialog sets
// Global_dBase.CancelOpen to 1; a file that cannot be opened is reported and
// the database in use stays. One that another program holds is reported and
// no file is asked for.
class ToolsDatabase
{
public:
    enum class Outcome {
        Kept,      // the database in use connects
        Opened,    // the engineer chose a file and it opened
        Cancelled, // the file dialog was cancelled
        Failed,    // the chosen file could not be opened (reported; the one before stays)
        InUse      // another program holds the database in use (reported)
    };

    static inline const QString FileFilter = QStringLiteral("KVZ Tools Database (*.KVZdb)");
    static inline const QString OpenFailedMessage =
        QStringLiteral("The Varnex Tools Database could not be opened. ERROR: ");

    // mainWindow gets the file name in its label and its change button enabled.
    static Outcome open(VXLogAnalysis *mainWindow);

    // The main window's SaveData before a save or a load that needs the
    // database: false, with changedb back at 0, when the dialog was cancelled
    // or the database could not be opened (SaveData has said why).
    static bool openedForRequest();

    // True when the database in use is open.
    static bool isOpen();

    // Checkpoint, commit and close of the database in use when it connects.
    // Returns an empty text on success or when there is nothing to close,
    // else the error.
    static QString closeForExit();
};

} // namespace sandrill
