#include "platform/ui/FileDialog.h"

#include "platform/ui/Interaction.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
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
    m_list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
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

TypedFileName::Resolved FileDialog::read(const QString &typed, const QString &folder, const QString &filter,
                                         Purpose purpose)
{
    const QStringList suffixes =
        purpose == Purpose::Open ? Interaction::filterSuffixes(filter) : QStringList{Interaction::filterSuffix(filter)};
    return TypedFileName::resolve(typed, folder, suffixes, purpose);
}

QString FileDialog::refusal(const TypedFileName::Resolved &named)
{
    // Qt's own words for the two.
    switch (named.outcome) {
    case TypedFileName::Outcome::NotFound:
        return QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.").arg(named.named);
    case TypedFileName::Outcome::NoFolder:
        return QFileDialog::tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
            .arg(named.named);
    default:
        return {};
    }
}

QString FileDialog::pickedInList() const
{
    // Qt selects the folder shown itself when the name field is emptied; that is no pick.
    const QString shown = QDir::cleanPath(directory().absolutePath());
    if (m_list && m_list->selectionModel())
        for (const QModelIndex &row : m_list->selectionModel()->selectedRows()) {
            const QString path = row.data(QFileSystemModel::FilePathRole).toString();
            if (!path.isEmpty() && QDir::cleanPath(path) != shown)
                return QDir::cleanPath(path);
        }
    return {};
}

void FileDialog::accept()
{
    // Qt's own reading would take the name against the program's current
    // folder, split it at quotes and read a leading ':' as a resource.
    const QString shown = directory().absolutePath();
    const QString filter = selectedNameFilter();
    const TypedFileName::Resolved named = read(typedName(), shown, filter, m_purpose);
    // What the list shows picked goes first, as in Qt's own dialog. Typing
    // moves the pick to the name typed (Qt's completion), or clears it where
    // the name is no entry of the list, so a pick left is one the engineer sees.
    const QString picked = pickedInList();
    if (picked.isEmpty()) {
        take(named);
    } else if (QFileInfo(picked).isDir()) {
        // The name typed stays for the folder opened, unless it named that folder.
        openFolder(picked, named.outcome == TypedFileName::Outcome::Folder && named.path == picked);
    } else {
        take(read(picked, shown, filter, m_purpose));
    }
}

void FileDialog::take(const TypedFileName::Resolved &named)
{
    switch (named.outcome) {
    case TypedFileName::Outcome::Nothing:
        return;
    case TypedFileName::Outcome::Folder:
        openFolder(named.path, true);
        return;
    case TypedFileName::Outcome::NotFound:
    case TypedFileName::Outcome::NoFolder:
        say(refusal(named));
        return;
    case TypedFileName::Outcome::File:
        if (m_purpose == Purpose::Save && QFileInfo::exists(named.path) && !confirmReplace(named.path))
            return;
        m_chosen = named.path;
        QDialog::accept();
        return;
    }
}

void FileDialog::openFolder(const QString &path, bool clearName)
{
    setDirectory(path);
    if (clearName && m_name) {
        m_name->clear();
        // An empty name would list the whole folder over the file types.
        if (QCompleter *completer = m_name->completer())
            completer->popup()->hide();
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

void FileDialog::say(const QString &message)
{
    QMessageBox box(this);
    Interaction::setUpMessageBox(box, message, Interaction::Ok, windowTitle());
    box.setIcon(QMessageBox::Warning);
    box.exec();
}
