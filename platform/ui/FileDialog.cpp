#include "platform/ui/FileDialog.h"

#include "platform/ui/Interaction.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

FileDialog::FileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                       Purpose purpose)
    : QFileDialog(parent, caption, folder, filter), m_purpose(purpose)
{
    // A desktop's own dialog (GTK's on GNOME) takes a bare name as typed and
    // checks it before any suffix is added, and it has no room for a prompt.
    setOption(DontUseNativeDialog);
    // The question before a replace is asked in accept(), of the file written.
    setOption(DontConfirmOverwrite);
    setAcceptMode(purpose == Purpose::Save ? AcceptSave : AcceptOpen);
    setFileMode(purpose == Purpose::Open ? ExistingFile : AnyFile);
    // Qt disables its accept button for names it reads its own way (a bare
    // name in an open dialog, say); the name is ours to judge. Qt changes the
    // button's state on other signals too (a folder listed, a selection), so
    // each change is watched; one it made before this point (the open
    // dialog's button starts disabled) is undone as a name is typed or when
    // the dialog shows with a suggested one.
    if (auto *box = findChild<QDialogButtonBox *>()) {
        m_acceptButton = box->button(purpose == Purpose::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
        if (m_acceptButton)
            m_acceptButton->installEventFilter(this);
    }
    m_name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    // Connected after Qt's own handler of the same signal.
    if (m_name)
        connect(m_name, &QLineEdit::textChanged, this, &FileDialog::enableAcceptForAName);
}

void FileDialog::suggestName(const QString &name)
{
    // As it is: Qt's selectFile would read it against the current folder and
    // take a leading ':' for a resource.
    if (m_name)
        m_name->setText(name);
}

void FileDialog::enableAcceptForAName()
{
    if (m_acceptButton && !m_acceptButton->isEnabled() && !typedName().trimmed().isEmpty())
        m_acceptButton->setEnabled(true);
}

void FileDialog::showEvent(QShowEvent *event)
{
    QFileDialog::showEvent(event);
    enableAcceptForAName();
}

QString FileDialog::typedName() const { return m_name ? m_name->text() : QString(); }

bool FileDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_acceptButton && event->type() == QEvent::EnabledChange)
        enableAcceptForAName();
    return QFileDialog::eventFilter(watched, event);
}

void FileDialog::accept()
{
    // Qt's own reading would take the name against the program's current
    // folder, split it at quotes and read a leading ':' as a resource.
    const QString typed = typedName();
    const QString filter = selectedNameFilter();
    const QStringList suffixes = m_purpose == Purpose::Open ? Interaction::filterSuffixes(filter)
                                                            : QStringList{Interaction::filterSuffix(filter)};
    const TypedFileName::Resolved named =
        TypedFileName::resolve(typed, directory().absolutePath(), suffixes, m_purpose);
    switch (named.outcome) {
    case TypedFileName::Outcome::Nothing: {
        // No name typed: a folder picked in the list opens.
        const QFileInfo picked(selectedFiles().value(0));
        if (picked.isDir() && picked.absoluteFilePath() != directory().absolutePath())
            setDirectory(picked.absoluteFilePath());
        return;
    }
    case TypedFileName::Outcome::Folder:
        setDirectory(named.path);
        if (m_name) {
            m_name->clear();
            // An empty name would list the whole folder over the file types.
            if (QCompleter *completer = m_name->completer())
                completer->popup()->hide();
        }
        return;
    case TypedFileName::Outcome::NotFound:
        sayNotFound(typed.trimmed());
        return;
    case TypedFileName::Outcome::File:
        if (m_purpose == Purpose::Save && QFileInfo::exists(named.path) && !confirmReplace(named.path))
            return;
        m_chosen = named.path;
        QDialog::accept();
        return;
    }
}

bool FileDialog::confirmReplace(const QString &path)
{
    // Named as the engineer sees it: by its name in the folder shown, by its
    // whole path elsewhere.
    const QFileInfo file(path);
    const QString shown =
        file.absolutePath() == directory().absolutePath() ? file.fileName() : QDir::toNativeSeparators(path);
    QMessageBox box(this);
    Interaction::setUpMessageBox(box, QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(shown),
                                 Interaction::Yes | Interaction::No, windowTitle());
    box.setIcon(QMessageBox::Warning);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void FileDialog::sayNotFound(const QString &typed)
{
    QMessageBox box(this);
    Interaction::setUpMessageBox(
        box, QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(typed),
        Interaction::Ok, windowTitle());
    box.setIcon(QMessageBox::Warning);
    box.exec();
}
