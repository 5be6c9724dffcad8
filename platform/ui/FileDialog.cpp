#include "platform/ui/FileDialog.h"

#include "platform/ui/Interaction.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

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
    // Each connected after Qt's own handler of the same signal, so what ours
    // set is what stays.
    if (m_name) {
        connect(m_name, &QLineEdit::textChanged, this, [this] {
            enableAcceptForAName();
            labelAcceptButton();
        });
        // Typing drops the pick; Qt's completion selects entries the name's
        // quoted pieces name, which are no pick either.
        connect(m_name, &QLineEdit::textEdited, this, [this] {
            m_pick.clear();
            tidySelectionSoon();
        });
    }
    for (const char *name : {"listView", "treeView"})
        if (auto *view = findChild<QAbstractItemView *>(QString::fromLatin1(name))) {
            view->installEventFilter(this);
            view->viewport()->installEventFilter(this);
            m_views.append(view);
        }
    if (m_list && m_list->selectionModel()) {
        connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FileDialog::selectionChanged);
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, &FileDialog::labelAcceptButton);
    }
    // Every move to another folder: a typed or picked one, Back, Forward,
    // Parent, the side bar, the folder box.
    m_model = findChild<QFileSystemModel *>(QStringLiteral("qt_filesystem_model"));
    if (m_model)
        connect(m_model, &QFileSystemModel::rootPathChanged, this, &FileDialog::folderChanged);
    // The file type decides what a bare name names (a folder "mylog.csv",
    // say), and Qt relabels the button only when the name changes.
    if (auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        connect(types, &QComboBox::currentIndexChanged, this, &FileDialog::labelAcceptButton);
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
    labelAcceptButton();
}

QString FileDialog::typedName() const { return m_name ? m_name->text() : QString(); }

QString FileDialog::shownFolder() const
{
    // Qt's "Computer" view (the side bar's entry) lists the file system's
    // roots from an empty root path, where directory() gives the program's
    // own folder, which the dialog does not show.
    if (m_model && m_model->rootPath().isEmpty())
        return {};
    return directory().absolutePath();
}

TypedFileName::Resolved FileDialog::readTyped() const
{
    return read(typedName(), shownFolder(), selectedNameFilter(), m_purpose);
}

void FileDialog::labelAcceptButton()
{
    // Qt labels a save dialog's button Open by its own reading of the name
    // (a quoted piece naming a folder) and by rows it selected itself; the
    // button says what accept() does.
    if (!m_acceptButton || m_purpose != Purpose::Save)
        return;
    const QString picked = pickedInList();
    const bool opensFolder =
        picked.isEmpty() ? readTyped().outcome == TypedFileName::Outcome::Folder : QFileInfo(picked).isDir();
    const QString label = opensFolder ? QFileDialog::tr("&Open") : QFileDialog::tr("&Save");
    if (m_acceptButton->text() != label)
        m_acceptButton->setText(label);
}

bool FileDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_acceptButton && event->type() == QEvent::EnabledChange)
        enableAcceptForAName();
    for (QAbstractItemView *view : std::as_const(m_views)) {
        if (watched == view && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Qt's list would open its current row, which may be one Qt
            // chose itself; Return does what the button does.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                return true;
            }
            listInput();
        } else if (watched == view->viewport()) {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                listInput();
                break;
            case QEvent::MouseMove:
                if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                    listInput();
                break;
            default:
                break;
            }
        }
    }
    return QFileDialog::eventFilter(watched, event);
}

void FileDialog::listInput()
{
    // The selection the list makes of this event is the engineer's; the
    // event is handled before a queued call runs.
    m_inListInput = true;
    QTimer::singleShot(0, this, [this] { m_inListInput = false; });
}

void FileDialog::selectionChanged()
{
    if (m_inListInput) {
        m_pick.clear();
        for (const QModelIndex &row : m_list->selectionModel()->selectedRows())
            if (row.parent() == m_list->rootIndex()) {
                m_pick = QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString());
                break;
            }
    } else {
        tidySelectionSoon();
    }
    labelAcceptButton();
}

void FileDialog::folderChanged()
{
    // Qt selects the folder left again after Back or Forward, once this has run.
    m_pick.clear();
    m_inListInput = false;
    tidySelectionSoon();
    // Before Qt disables the button just clicked (no name kept, or none it
    // can read), which would send the focus to Cancel.
    if (m_name && isVisible())
        m_name->setFocus(Qt::OtherFocusReason);
}

void FileDialog::tidySelectionSoon()
{
    // Once Qt's handlers of the same change are done.
    if (m_tidyDue)
        return;
    m_tidyDue = true;
    QTimer::singleShot(0, this, &FileDialog::tidySelection);
}

void FileDialog::tidySelection()
{
    // The list shows picked only the engineer's pick, or the entry the whole
    // name typed names (Qt's completion of it).
    m_tidyDue = false;
    if (!m_list || !m_list->selectionModel())
        return;
    const QString typed = readTyped().path;
    QItemSelection stray;
    for (const QModelIndex &row : m_list->selectionModel()->selectedRows()) {
        const QString path = QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString());
        if (row.parent() != m_list->rootIndex() || (path != m_pick && path != typed))
            stray.select(row, row);
    }
    if (!stray.isEmpty())
        m_list->selectionModel()->select(stray, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    labelAcceptButton();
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
    case TypedFileName::Outcome::Unplaced:
        return FileDialog::tr("Choose a folder first: \"%1\" names no file here.\n"
                               "Or type a whole path, beginning with / or ~/.")
            .arg(named.named);
    default:
        return {};
    }
}

QString FileDialog::pickedInList() const
{
    // The engineer's pick while the list still shows it selected, in the folder shown.
    if (m_pick.isEmpty() || !m_list || !m_list->selectionModel())
        return {};
    for (const QModelIndex &row : m_list->selectionModel()->selectedRows())
        if (row.parent() == m_list->rootIndex() &&
            QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString()) == m_pick)
            return m_pick;
    return {};
}

void FileDialog::accept()
{
    // Qt's own reading would take the name against the program's current
    // folder, split it at quotes and read a leading ':' as a resource.
    const QString shown = shownFolder();
    const QString filter = selectedNameFilter();
    const TypedFileName::Resolved named = read(typedName(), shown, filter, m_purpose);
    // What the engineer picked in the list goes first, as in Qt's own dialog.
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
    case TypedFileName::Outcome::Unplaced:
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
    // Also where the folder was the one shown already ("."), so no move took the focus there.
    if (m_name)
        m_name->setFocus(Qt::OtherFocusReason);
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
        file.absolutePath() == shownFolder() ? file.fileName() : QDir::toNativeSeparators(path);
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
