#pragma once

#include <QFileDialog>

// Qt's own file dialog, on every desktop, for a file the program writes (a
// save, or an open that may create the file): a name typed without a suffix
// gets the chosen filter's (Interaction::withFilterSuffix) before the dialog
// checks the name, so the overwrite question names the file that is written.
// The suffix follows the filter the engineer picks.
class SaveFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // mode AcceptOpen: a new name is taken and an existing file brings no
    // overwrite question (the caller opens or creates it).
    SaveFileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                   AcceptMode mode = AcceptSave);

    // The file chosen, as the dialog checked it; empty when none.
    QString chosenFile() const;

protected:
    void accept() override;
};
