#pragma once

#include "platform/core/TypedFileName.h"

#include <QFileDialog>

class QAbstractItemView;
class QFileSystemModel;
class QLineEdit;
class QPushButton;

// Qt's own file dialog, on every desktop, whose accept step reads the name
// typed itself (TypedFileName): as written, against the folder shown, with the
// chosen file type's suffix on a bare name. What the engineer picked in the
// list goes first, as in Qt's own accept step: a folder picked there opens,
// the name typed kept. A pick is a row the engineer's click or keys in the
// list selected, while the list still shows it in the folder shown; typing a
// name or moving to another folder drops it, and rows Qt selects by itself
// are none. A folder's name opens the folder; a name in a folder that is not
// there is said so; a save asks before it replaces a file, naming the file it
// would write; an open says when the name is no file. Where the dialog shows
// no folder (Qt's "Computer" view) a name that is not a whole path is said to
// name no file. Whenever a folder opens, the name field takes the keys.
class FileDialog : public QFileDialog
{
    Q_OBJECT

public:
    using Purpose = TypedFileName::Purpose;

    FileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
               Purpose purpose);

    // A name put in the name field before the dialog shows.
    void suggestName(const QString &name);
    // The file chosen on accept; empty when none.
    QString chosenFile() const { return m_chosen; }

    // A name typed, read as the dialog reads it under one of its filters;
    // folder is empty where the dialog shows none.
    static TypedFileName::Resolved read(const QString &typed, const QString &folder, const QString &filter,
                                        Purpose purpose);
    // What the dialog says, staying open, of a name it cannot take (a file
    // or a folder not found, a name where no folder is shown); empty for any
    // other.
    static QString refusal(const TypedFileName::Resolved &named);

protected:
    void accept() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void enableAcceptForAName();
    void labelAcceptButton();
    void listInput();
    void selectionChanged();
    void folderChanged();
    void tidySelectionSoon();
    void tidySelection();
    void take(const TypedFileName::Resolved &named);
    void openFolder(const QString &path, bool clearName);
    bool confirmReplace(const QString &path);
    void say(const QString &message);
    QString typedName() const;
    QString shownFolder() const;
    TypedFileName::Resolved readTyped() const;
    QString pickedInList() const;

    Purpose m_purpose;
    QString m_chosen;
    QPushButton *m_acceptButton = nullptr;
    QLineEdit *m_name = nullptr;         // Qt's name field
    QFileSystemModel *m_model = nullptr; // Qt's model of the folders
    QAbstractItemView *m_list = nullptr; // Qt's list; its detail view shares the selection
    QList<QAbstractItemView *> m_views;  // the list and the detail view
    QString m_pick;                      // the path of the row the engineer picked; empty when none
    bool m_inListInput = false;          // a click or key of the engineer's in the list is being handled
    bool m_tidyDue = false;
};
