#pragma once

#include "platform/core/TypedFileName.h"

#include <QFileDialog>

class QLineEdit;
class QPushButton;

// Qt's own file dialog, on every desktop, whose accept step reads the name
// typed itself (TypedFileName): as written, against the folder shown, with the
// chosen file type's suffix on a bare name. A folder's name opens the folder;
// a save asks before it replaces a file, naming the file it would write; an
// open says when the name is no file.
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

protected:
    void accept() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void enableAcceptForAName();
    bool confirmReplace(const QString &path);
    void sayNotFound(const QString &typed);
    QString typedName() const;

    Purpose m_purpose;
    QString m_chosen;
    QPushButton *m_acceptButton = nullptr;
    QLineEdit *m_name = nullptr; // Qt's name field
};
