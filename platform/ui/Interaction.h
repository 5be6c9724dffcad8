#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QMessageBox;
class QPrinter;
class QWidget;

// Every modal interaction of the programs goes through this one service:
// message boxes, open and save dialogs, the colour picker, page setup and
// print dialogs, launching a document and starting a drag. The programs use
// the real one (Qt's dialogs); tests install a ScriptedInteraction.
class Interaction
{
public:
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    using Buttons = int; // Ok | Cancel ...

    virtual ~Interaction();

    // The installed service (the real one unless a test installed another).
    static Interaction &instance();
    // Replaces the service; nullptr puts the real one back.
    static void install(std::unique_ptr<Interaction> service);

    // Returns the button pressed. A box with one button returns that button.
    virtual int messageBox(const QString &text, Buttons buttons = Ok, const QString &title = {});
    // The least width of a message box with this title, so that the window
    // manager shows the title whole beside the frame's icon and buttons.
    static int messageBoxMinimumWidth(const QString &title);
    // The real message box's text, title (the program's name when empty),
    // buttons and least width.
    static void setUpMessageBox(QMessageBox &box, const QString &text, Buttons buttons, const QString &title);

    // The chosen file, or an empty text when cancelled. filter as in QFileDialog
    // ("KVZ Tools Database (*.KVZdb)"; several separated by ";;"). A dialog
    // opens in folder, or in the working folder when none is given. The name
    // typed is read as written, against the folder the dialog shows
    // (TypedFileName): a folder's name opens that folder, a folder picked in
    // the list opens with the name typed kept, and a name in a folder that is
    // not there (or ending in "/" for one) is said so; in the save dialogs
    // and the open-or-create dialog a name without an ending of its own gets
    // the chosen filter's suffix, and the question before a replace names the
    // file written; the open dialogs take a bare name for the file with that
    // suffix where it exists.
    virtual QString openFile(const QString &caption, const QString &folder, const QString &filter);
    virtual QString saveFile(const QString &caption, const QString &folder, const QString &suggestedName,
                             const QString &filter);
    // A file to open that may not exist yet (the caller creates it): a new
    // name is accepted and an existing file brings no overwrite question.
    virtual QString openOrCreateFile(const QString &caption, const QString &folder, const QString &filter);
    // The same dialogs with a prompt shown in the dialog and, for the open
    // dialog too, a suggested name.
    virtual QString openFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                     const QString &suggestedName, const QString &filter);
    virtual QString saveFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                     const QString &suggestedName, const QString &filter);
    // The suffix (no dot) a name typed without one gets under one filter of a
    // dialog: its first pattern's, "*.png *.PNG" -> "png", "csv (*.csv)" ->
    // "csv"; none when that pattern names no fixed suffix ("All files (*)").
    static QString filterSuffix(const QString &filter);
    // Every suffix the filter's patterns name, in order ("*.xls *.xlsx" ->
    // "xls", "xlsx"): an open dialog takes a bare name for the first of them
    // whose file exists.
    static QStringList filterSuffixes(const QString &filter);
    // The folder a file dialog opens in: folder where it is one, else the
    // working folder (the one the program was started from).
    static QString dialogFolder(const QString &folder);
    // The first filter of a ";;" list: the one a dialog opens with.
    static QString firstFilter(const QString &filters);
    // The picked colour, or nothing when cancelled.
    virtual std::optional<QColor> pickColor(const QColor &initial, const QString &prompt);
    // True when the engineer confirmed; the printer keeps the settings.
    virtual bool pageSetup(QPrinter &printer);
    virtual bool printDialog(QPrinter &printer);
    // How a document launch went.
    enum class Launch { Opened, NoProgram, Failed };
    // Opens the file with the program associated with its type. NoProgram
    // when the desktop has no program set for that type (nothing launched).
    virtual Launch openDocument(const QString &path);
    // Starts dragging a text item from source (returns when the drop is done).
    virtual void startDrag(QWidget *source, const QString &text);
};
