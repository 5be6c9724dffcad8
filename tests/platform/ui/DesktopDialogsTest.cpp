#include "platform/ui/Interaction.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

// The file dialogs as a GNOME desktop brings them: this executable runs on an
// X server of its own with the GTK platform theme, where Qt shows GTK's file
// chooser in place of its own dialog unless told not to. GTK's chooser takes a
// bare name as typed, so a suffix added afterwards could replace a file nobody
// was asked about, and it has no room for the dialog's prompt.
namespace {

// Steps the engineer takes in the modal dialogs, each run once the next modal
// window is up. A step that finds no window, or a dialog left open, ends in
// every modal window being closed, so the test never waits on one.
class Engineer
{
public:
    using Step = std::function<void(QWidget *)>;

    explicit Engineer(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
        m_deadline.start();
    }
    ~Engineer() { m_timer.stop(); }
    bool allDone() const { return m_next == m_steps.size(); }

private:
    void poll()
    {
        QWidget *top = QApplication::activeModalWidget();
        if (m_closing) {
            // One window a tick: each one's own event loop has to return first.
            if (top && top != m_rejected) {
                m_rejected = top;
                if (auto *d = qobject_cast<QDialog *>(top))
                    d->reject();
                else
                    top->close();
            }
            return;
        }
        if (m_next == m_steps.size()) {
            // A dialog the last step should have closed.
            if (top && m_deadline.elapsed() > kPatience) {
                ADD_FAILURE() << "a dialog stayed open after the last step";
                m_closing = true;
            }
            return;
        }
        if (m_deadline.elapsed() > kPatience) {
            ADD_FAILURE() << "step " << m_next << " found no dialog to act on";
            m_closing = true;
            return;
        }
        // A window whose last step has not returned yet (its question is
        // still closing) is not acted on again.
        if (!top || top == m_last || m_busy.contains(top))
            return;
        m_last = top;
        // Run apart from this timer: a step may open a nested dialog, and a
        // timer does not fire again while its own handler runs.
        QTimer::singleShot(0, top, [this, step = m_steps[m_next++], top] {
            m_busy.insert(top);
            step(top);
            m_busy.remove(top);
            m_deadline.restart();
        });
        m_deadline.restart();
    }

    // Stops a hang, not a busy machine: a dialog shows or closes at once.
    static constexpr qint64 kPatience = 10000;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    QWidget *m_last = nullptr, *m_rejected = nullptr;
    QSet<QWidget *> m_busy;
    bool m_closing = false;
    QTimer m_timer;
    QElapsedTimer m_deadline;
};

// What the engineer sees of a file dialog.
struct Seen
{
    bool fileDialog = false, qtsOwn = false, onScreen = false;
    std::string prompt;
};

Seen look(QWidget *w)
{
    Seen seen;
    auto *dialog = qobject_cast<QFileDialog *>(w);
    seen.fileDialog = dialog != nullptr;
    if (dialog) {
        seen.qtsOwn = dialog->testOption(QFileDialog::DontUseNativeDialog);
        // A desktop's own dialog stands in for the widget, which stays off screen.
        seen.onScreen = dialog->isVisible() && !dialog->testAttribute(Qt::WA_DontShowOnScreen);
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("prompt")))
            seen.prompt = label->text().toStdString();
    }
    return seen;
}

// Types a name into the dialog's name field and presses Return, as the engineer does.
Engineer::Step typeName(const char *name)
{
    return [name](QWidget *w) {
        auto *edit = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit || !edit->isVisible()) {
            ADD_FAILURE() << "the dialog shows no name field of its own";
            qobject_cast<QDialog *>(w)->reject();
            return;
        }
        // The dialog has the keyboard again once a question over it is gone
        // (a window manager gives it back; this X server has none).
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            ADD_FAILURE() << "the dialog did not become active";
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(name));
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// The dialog's list as shown (its list or its detail view: one selection).
QAbstractItemView *shownList(QWidget *dialog)
{
    for (const char *name : {"listView", "treeView"})
        if (auto *view = dialog->findChild<QAbstractItemView *>(QString::fromLatin1(name)); view && view->isVisible())
            return view;
    return nullptr;
}

// Clicks an entry of the dialog's list with the mouse (twice: a double
// click), once the folder has been read into it.
void clickInList(QWidget *dialog, const char *entry, bool twice = false)
{
    QAbstractItemView *view = shownList(dialog);
    if (!view) {
        ADD_FAILURE() << "the dialog shows no list";
        return;
    }
    QModelIndex row;
    const bool listed = QTest::qWaitFor(
        [&] {
            const QAbstractItemModel *model = view->model();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                if (const QModelIndex i = model->index(r, 0, view->rootIndex()); i.data().toString() == entry)
                    row = i;
            return row.isValid() && !view->visualRect(row).isEmpty();
        },
        5000);
    if (!listed) {
        ADD_FAILURE() << "the list shows no " << entry;
        return;
    }
    view->scrollTo(row);
    const QPoint at = view->visualRect(row).center();
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
}

QAbstractButton *acceptButton(QWidget *dialog)
{
    if (auto *box = dialog->findChild<QDialogButtonBox *>())
        for (QAbstractButton *b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                return b;
    return nullptr;
}

// Clicks the dialog's accept button with the mouse.
void clickAccept(QWidget *dialog) { QTest::mouseClick(acceptButton(dialog), Qt::LeftButton); }

// Presses Alt and the accept button's key where the focus is; the key clicks
// the button as an animation does, once it is let go.
void pressAlt(QWidget *dialog, Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    QAbstractButton *pressed = acceptButton(dialog);
    if (!pressed->isDown())
        ADD_FAILURE() << "Alt+" << char(key) << " pressed no button";
    if (!QTest::qWaitFor([&] { return !pressed->isDown(); }))
        ADD_FAILURE() << "the button pressed by Alt+" << char(key) << " was never let go";
}

void pressAltO(QWidget *dialog) { pressAlt(dialog, Qt::Key_O); }

// Keys as the keyboard sends them: each to the widget holding the focus then.
void typeAtTheFocus(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus) {
            ADD_FAILURE() << "nothing holds the keyboard focus";
            return;
        }
        QTest::keyClicks(focus, QString(c));
    }
}

void returnAtTheFocus()
{
    if (QWidget *focus = QApplication::focusWidget())
        QTest::keyClick(focus, Qt::Key_Return);
    else
        ADD_FAILURE() << "nothing holds the keyboard focus";
}

// Types into the name field, over what it holds, without Return.
void typeIntoField(QWidget *dialog, const char *text)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
}

// Makes the dialog the window the keys go to, as the engineer's click on it does.
void activate(QWidget *dialog)
{
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog))
        ADD_FAILURE() << "the dialog did not become active";
}

// Answers the replace question, after checking that it names the file.
Engineer::Step answerReplace(const char *file, QMessageBox::StandardButton answer, std::string *asked)
{
    return [=](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            ADD_FAILURE() << "no question before replacing " << file;
            qobject_cast<QDialog *>(w)->reject();
            return;
        }
        *asked = box->text().toStdString();
        QTest::mouseClick(box->button(answer), Qt::LeftButton);
    };
}

// Types several names in turn into the same dialog (a folder's name keeps it open).
Engineer::Step typeNames(std::vector<const char *> names)
{
    return [names](QWidget *w) {
        for (const char *name : names)
            typeName(name)(w);
    };
}

// Reads a message over the dialog and closes it with its one button.
Engineer::Step readMessage(std::string *said)
{
    return [said](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            ADD_FAILURE() << "no message";
            qobject_cast<QDialog *>(w)->reject();
            return;
        }
        *said = box->text().toStdString();
        QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
    };
}

Engineer::Step cancel()
{
    return [](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); };
}

// The folder a file dialog shows.
Engineer::Step lookAtFolder(std::string *folder)
{
    return [folder](QWidget *w) {
        if (auto *dialog = qobject_cast<QFileDialog *>(w))
            *folder = dialog->directory().absolutePath().toStdString();
        qobject_cast<QDialog *>(w)->reject();
    };
}

// A name in a folder, joined by hand: QDir takes a name with a leading ':'
// for a resource path of its own.
QString in(const QDir &folder, const char *name)
{
    return folder.path() + QLatin1Char('/') + QString::fromUtf8(name);
}

void touch(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot make " << path.toStdString();
}

// The process runs from a folder that holds folders of the names the engineer
// types, as the repository folder does (Examples, tests, ...), and puts the
// old one back.
class RunFrom
{
public:
    RunFrom() : m_old(QDir::currentPath())
    {
        const QDir here(m_folder.path());
        for (const char *name : {"Examples", "tests", "sub", "mylog", "My Wells", ":My Field.KVZdb", "7\" liner.csv"})
            if (!QDir().mkdir(in(here, name)))
                ADD_FAILURE() << "cannot make " << name;
        QDir::setCurrent(m_folder.path());
    }
    ~RunFrom() { QDir::setCurrent(m_old); }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_old;
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
}

} // namespace

// Every file dialog of the service is Qt's own, on screen, with its prompt,
// where a plain dialog is the desktop's own.
TEST(DesktopDialogs, EveryFileDialogIsQtsOwnWithItsPrompt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        QFileDialog plain(nullptr, QString(), dir.path());
        plain.show();
        QApplication::processEvents();
        const bool desktops = plain.testAttribute(Qt::WA_DontShowOnScreen);
        plain.hide();
        ASSERT_TRUE(desktops) << "a plain file dialog is Qt's own here: the desktop's dialog is not in play "
                                 "(is the GTK platform theme installed?)";
    }

    Interaction service;
    const QString filter = QStringLiteral("csv (*.csv)");
    const struct
    {
        const char *name;
        std::function<void()> open;
        const char *prompt;
    } cases[] = {
        {"open", [&] { service.openFile(QString(), dir.path(), filter); }, ""},
        {"open prompted", [&] { service.openFilePrompted(QString(), "Choose a workspace", dir.path(), {}, filter); },
         "Choose a workspace"},
        {"save", [&] { service.saveFile(QString(), dir.path(), QStringLiteral("a.csv"), filter); }, ""},
        {"save prompted",
         [&] { service.saveFilePrompted(QString(), "Save the workspace as", dir.path(), {}, filter); },
         "Save the workspace as"},
        {"open or create", [&] { service.openOrCreateFile(QString(), dir.path(), filter); }, ""},
    };
    for (const auto &c : cases) {
        Seen seen;
        Engineer engineer({[&](QWidget *w) {
            seen = look(w);
            qobject_cast<QDialog *>(w)->reject();
        }});
        c.open();
        EXPECT_TRUE(engineer.allDone()) << c.name;
        EXPECT_TRUE(seen.fileDialog) << c.name;
        EXPECT_TRUE(seen.qtsOwn) << c.name;
        EXPECT_TRUE(seen.onScreen) << c.name;
        EXPECT_EQ(seen.prompt, c.prompt) << c.name;
    }
}

// A bare name whose completed name is an existing file brings the question,
// naming that file; No keeps it, and another name is then taken. Yes replaces
// the confirmed name only.
TEST(DesktopDialogs, ABareNameOverAnExistingFileIsAskedAboutByItsFullName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    const QString mine = folder.filePath(QStringLiteral("mylog.png"));
    {
        QFile f(mine);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the engineer's own picture");
    }
    const QString filter = QStringLiteral("PNG (*.png)");
    Interaction service;

    std::string asked;
    {
        Engineer engineer({typeName("mylog"), answerReplace("mylog.png", QMessageBox::No, &asked), typeName("fresh")});
        const QString chosen = service.saveFile(QString(), dir.path(), QString(), filter);
        EXPECT_TRUE(engineer.allDone());
        EXPECT_EQ(chosen.toStdString(), folder.filePath(QStringLiteral("fresh.png")).toStdString());
    }
    EXPECT_NE(asked.find("mylog.png"), std::string::npos) << asked;
    EXPECT_EQ(contents(mine), QByteArray("the engineer's own picture"));

    asked.clear();
    {
        Engineer engineer({typeName("mylog"), answerReplace("mylog.png", QMessageBox::Yes, &asked)});
        EXPECT_EQ(service.saveFile(QString(), dir.path(), QString(), filter).toStdString(), mine.toStdString());
        EXPECT_TRUE(engineer.allDone());
    }
    EXPECT_NE(asked.find("mylog.png"), std::string::npos) << asked;
}

// Change VX dB: a new name makes a new database (the caller creates it), an
// existing one is opened without a question.
TEST(DesktopDialogs, ANewDatabaseNameIsTakenWithItsSuffix)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    {
        QFile f(folder.filePath(QStringLiteral("Old Field.KVZdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString filter = QStringLiteral("KVZ Tools Database (*.KVZdb)");
    Interaction service;
    const struct
    {
        const char *typed, *chosen;
    } cases[] = {{"My Field", "My Field.KVZdb"}, {"Old Field", "Old Field.KVZdb"}};
    for (const auto &c : cases) {
        Engineer engineer({typeName(c.typed)});
        EXPECT_EQ(service.openOrCreateFile(QString(), dir.path(), filter).toStdString(),
                  folder.filePath(QString::fromUtf8(c.chosen)).toStdString());
        EXPECT_TRUE(engineer.allDone()) << c.typed;
    }
}

// The name typed is the file meant, in the folder the dialog shows, whatever
// the folder the program runs from holds: a folder's name opens the folder,
// quotes and a leading colon are letters, blanks at the end are dropped, and
// an open dialog takes a bare name for the file of its type.
TEST(DesktopDialogs, ATypedNameIsTheFileMeantInTheFolderShown)
{
    const RunFrom runFrom;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("sub")));
    touch(shown.filePath(QStringLiteral("mylog.qmwIWS")));
    touch(shown.filePath(QStringLiteral("My Wells.KVZdb")));
    touch(shown.filePath(QStringLiteral("delay 7.5.qmwIWS")));

    Interaction service;
    const QString csv = QStringLiteral("csv (*.csv)"), db = QStringLiteral("KVZ Tools Database (*.KVZdb)"),
                  workspace = QStringLiteral("WSFile (*.qmwIWS)");
    using Call = std::function<QString()>;
    const Call save = [&] { return service.saveFile(QString(), dir.path(), QString(), csv); };
    const Call create = [&] { return service.openOrCreateFile(QString(), dir.path(), db); };
    const Call openDb = [&] { return service.openFile(QString(), dir.path(), db); };
    const Call saveWorkspace = [&] { return service.saveFile(QString(), dir.path(), QString(), workspace); };
    const Call openWorkspace = [&] {
        return service.openFilePrompted(QStringLiteral("Load WorkSpace"), QStringLiteral("Select a Workspace to load"),
                                        dir.path(), QStringLiteral("VX Interference WSpace.qmwIWS"), workspace);
    };
    const struct
    {
        const char *what;
        const Call &call;
        std::vector<const char *> typed;
        QString chosen;
    } cases[] = {
        {"a folder's name in a save dialog", save, {"sub", "mylog"}, shown.filePath("sub/mylog.csv")},
        {"a folder's name in the database dialog", create, {"sub", "New"}, shown.filePath("sub/New.KVZdb")},
        {"a folder's name in an open dialog", openDb, {"sub", "../My Wells"}, shown.filePath("My Wells.KVZdb")},
        {"a folder of the program's folder", save, {"Examples"}, shown.filePath("Examples.csv")},
        {"a folder of the program's folder, a database", create, {"tests"}, shown.filePath("tests.KVZdb")},
        {"a quote", save, {"7\" liner"}, shown.filePath("7\" liner.csv")},
        {"a quote at the end", save, {"a\""}, shown.filePath("a\".csv")},
        {"a leading colon", create, {":My Field"}, in(shown, ":My Field.KVZdb")},
        {"blanks at the end", save, {"mylog  "}, shown.filePath("mylog.csv")},
        {"an open dialog's bare name", openWorkspace, {"mylog"}, shown.filePath("mylog.qmwIWS")},
        {"a database's bare name", openDb, {"My Wells"}, shown.filePath("My Wells.KVZdb")},
        // An ending of its own is a file type's; figures and blanks after a dot are the name's.
        {"a figure with a dot", saveWorkspace, {"delay 6.5"}, shown.filePath("delay 6.5.qmwIWS")},
        {"a blank after a dot", save, {"Well A. Smith"}, shown.filePath("Well A. Smith.csv")},
        {"an ending of its own", save, {"other.txt"}, shown.filePath("other.txt")},
        {"an open dialog's name with a figure", openWorkspace, {"delay 7.5"}, shown.filePath("delay 7.5.qmwIWS")},
    };
    for (const auto &c : cases) {
        Engineer engineer({typeNames(c.typed)});
        EXPECT_EQ(c.call().toStdString(), c.chosen.toStdString()) << c.what;
        EXPECT_TRUE(engineer.allDone()) << c.what;
    }

    // A name that is no file in an open dialog is said so, and nothing is chosen.
    std::string said;
    {
        Engineer engineer({typeName("Examples"), readMessage(&said), cancel()});
        EXPECT_EQ(openWorkspace().toStdString(), "");
        EXPECT_TRUE(engineer.allDone());
    }
    EXPECT_NE(said.find("Examples"), std::string::npos) << said;
    EXPECT_NE(said.find("File not found"), std::string::npos) << said;
    EXPECT_FALSE(QFileInfo::exists(shown.filePath(QStringLiteral("Examples.csv"))));
}

// A dialog given no folder opens in the folder the program runs from, not in
// one an earlier dialog went to.
TEST(DesktopDialogs, ADialogWithoutAFolderOpensInTheProgramsFolder)
{
    const RunFrom runFrom;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    Interaction service;
    const QString png = QStringLiteral("png (*.png)");
    {
        // The engineer saves a picture in another folder first.
        Engineer engineer({typeNames({"elsewhere", "plot"})});
        EXPECT_EQ(service.saveFile(QString(), dir.path(), QString(), png).toStdString(),
                  QDir(dir.path()).filePath(QStringLiteral("elsewhere/plot.png")).toStdString());
    }
    const std::string expected = QDir(runFrom.path()).canonicalPath().toStdString();
    const struct
    {
        const char *what;
        std::function<void()> open;
    } cases[] = {
        {"save", [&] { service.saveFile(QString(), QString(), QStringLiteral("VX Interference Plot.png"), png); }},
        {"save prompted",
         [&] {
             service.saveFilePrompted(QStringLiteral("Save Picture"), QStringLiteral("Select a filename"), QString(),
                                      QStringLiteral("VX Interference Plot.png"), png);
         }},
        {"open", [&] { service.openFile(QString(), QString(), png); }},
    };
    for (const auto &c : cases) {
        std::string folder;
        Engineer engineer({lookAtFolder(&folder)});
        c.open();
        EXPECT_EQ(QDir(QString::fromStdString(folder)).canonicalPath().toStdString(), expected) << c.what;
    }
}

// What the list shows picked is what the button does, as in Qt's own dialog:
// a folder clicked there opens when the engineer presses the button (Qt
// labels it Open), its Alt key, Return in the name field or in the list, or
// double clicks it, and the name in the field stays for the folder opened;
// also after a file was clicked first. A file picked is the file taken.
TEST(DesktopDialogs, AFolderPickedInTheListOpensKeepingTheNameTyped)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("Examples")));
    touch(shown.filePath(QStringLiteral("mylog.qmwIWS")));

    Interaction service;
    const QString workspace = QStringLiteral("WSFile (*.qmwIWS)"), db = QStringLiteral("KVZ Tools Database (*.KVZdb)");
    const QString suggested = QStringLiteral("VX Interference WSpace.qmwIWS");
    using Call = std::function<QString()>;
    const Call save = [&] {
        return service.saveFilePrompted(QStringLiteral("Save WorkSpace"), QStringLiteral("Select a filename"),
                                        dir.path(), suggested, workspace);
    };
    const Call open = [&] {
        return service.openFilePrompted(QStringLiteral("Load WorkSpace"), QStringLiteral("Select a Workspace to load"),
                                        dir.path(), suggested, workspace);
    };
    const Call database = [&] { return service.openOrCreateFile(QString(), dir.path(), db); };

    using Press = std::function<void(QWidget *)>;
    const Press button = clickAccept, altO = pressAltO;
    const Press returnInName = [](QWidget *w) {
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
    };
    const Press returnInList = [](QWidget *w) { QTest::keyClick(shownList(w), Qt::Key_Return); };
    const Press doubleClick = [](QWidget *w) { clickInList(w, "Examples", true); };

    const struct
    {
        const char *what;
        const Call &call;
        const char *typed; // typed into the field first, without Return
        std::vector<const char *> clicked;
        const Press &press;
        const char *opened; // the folder shown after, none when the dialog took a file
        QString name;       // the name field after
        QString chosen = {};
        const char *typedAfter = nullptr; // typed into the field after the clicks
    } cases[] = {
        {"save, the button", save, nullptr, {"Examples"}, button, "Examples", suggested},
        {"save, Alt+O", save, nullptr, {"Examples"}, altO, "Examples", suggested},
        {"save, Return in the name field", save, nullptr, {"Examples"}, returnInName, "Examples", suggested},
        {"save, Return in the list", save, nullptr, {"Examples"}, returnInList, "Examples", suggested},
        {"save, a double click", save, nullptr, {"Examples"}, doubleClick, "Examples", suggested},
        {"open, the button", open, nullptr, {"Examples"}, button, "Examples", suggested},
        {"open, Alt+O", open, nullptr, {"Examples"}, altO, "Examples", suggested},
        {"open, Return in the name field", open, nullptr, {"Examples"}, returnInName, "Examples", suggested},
        {"open, a double click", open, nullptr, {"Examples"}, doubleClick, "Examples", suggested},
        {"database, the button", database, "My Field", {"Examples"}, button, "Examples", "My Field"},
        {"database, Alt+O", database, "My Field", {"Examples"}, altO, "Examples", "My Field"},
        {"database, Return in the name field", database, "My Field", {"Examples"}, returnInName, "Examples",
         "My Field"},
        {"open, a file then a folder", open, nullptr, {"mylog.qmwIWS", "Examples"}, button, "Examples",
         "mylog.qmwIWS"},
        {"save, a file then a folder", save, nullptr, {"mylog.qmwIWS", "Examples"}, altO, "Examples",
         "mylog.qmwIWS"},
        {"open, a file", open, nullptr, {"mylog.qmwIWS"}, button, nullptr, {}, shown.filePath("mylog.qmwIWS")},
        // Typing moves the pick to the name typed: the name is taken.
        {"save, a name typed after", save, nullptr, {"Examples"}, returnInName, nullptr, {},
         shown.filePath("fresh.qmwIWS"), "fresh"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder, name, label;
        bool stayed = false;
        Engineer engineer({[&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            auto *field = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(dialog && field);
            activate(w);
            if (c.typed) {
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, QString::fromUtf8(c.typed));
            }
            for (const char *entry : c.clicked)
                clickInList(w, entry);
            if (c.typedAfter) {
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, QString::fromUtf8(c.typedAfter));
            }
            label = acceptButton(w)->text().toStdString();
            c.press(w);
            stayed = w->isVisible();
            folder = dialog->directory().absolutePath().toStdString();
            name = field->text().toStdString();
            if (stayed)
                dialog->reject();
        }});
        const QString chosen = c.call();
        EXPECT_TRUE(engineer.allDone());
        EXPECT_EQ(chosen.toStdString(), c.chosen.toStdString());
        if (c.opened) {
            EXPECT_EQ(label, "&Open");
            EXPECT_TRUE(stayed);
            EXPECT_EQ(folder, shown.filePath(QString::fromUtf8(c.opened)).toStdString());
            EXPECT_EQ(name, c.name.toStdString());
        }
    }
}

// A pick is the engineer's own, made in the list: a row Qt selects by itself
// is none. Qt selects the entry a quoted piece of the name names, and Back
// selects again the folder left; neither is taken, and the button says what
// it does. Quotes are letters of the name.
TEST(DesktopDialogs, ARowQtSelectsByItselfIsNoPick)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("B")));
    ASSERT_TRUE(shown.mkpath(QStringLiteral("docs/manual")));
    touch(shown.filePath(QStringLiteral("A.csv")));
    touch(shown.filePath(QStringLiteral("x.qmwIWS")));

    Interaction service;
    using Call = std::function<QString()>;
    const Call save = [&] { return service.saveFile(QString(), dir.path(), QString(), QStringLiteral("csv (*.csv)")); };
    const Call open = [&] { return service.openFile(QString(), dir.path(), QStringLiteral("WSFile (*.qmwIWS)")); };
    const struct
    {
        const char *what;
        const Call &call;
        const char *folderFirst; // typed with Return before the name
        const char *typed;
        bool back;         // the Back button clicked after the name
        const char *label; // the accept button's before Return
        QString chosen;
        const char *said = nullptr; // the message, when the dialog stays
    } cases[] = {
        {"a folder named in quotes", save, nullptr, "Log \"B\"", false, "&Save", shown.filePath("Log \"B\".csv")},
        {"a file named in quotes", save, nullptr, "Log \"A.csv\"", false, "&Save",
         shown.filePath("Log \"A.csv\".csv")},
        {"an open dialog's name with a file in quotes", open, nullptr, "\"x.qmwIWS\" old run", false, "&Open", {},
         "\"x.qmwIWS\" old run\nFile not found.\nPlease verify the correct file name was given."},
        {"Back to the folder left", save, "docs/manual", "zone1", true, "&Save", shown.filePath("zone1.csv")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string label, said;
        std::vector<Engineer::Step> steps{[&](QWidget *w) {
            activate(w);
            if (c.folderFirst) {
                typeIntoField(w, c.folderFirst);
                returnAtTheFocus();
            }
            typeIntoField(w, c.typed);
            if (c.back)
                QTest::mouseClick(w->findChild<QAbstractButton *>(QStringLiteral("backButton")), Qt::LeftButton);
            label = acceptButton(w)->text().toStdString();
            returnAtTheFocus();
        }};
        if (c.said) {
            steps.push_back(readMessage(&said));
            steps.push_back(cancel());
        }
        Engineer engineer(steps);
        EXPECT_EQ(c.call().toStdString(), c.chosen.toStdString());
        EXPECT_TRUE(engineer.allDone());
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(said, c.said ? c.said : "");
    }
}

// After a folder opens, in any way, the name field holds the focus: the keys
// typed go there, and Return takes the name kept (or typed) in that folder.
TEST(DesktopDialogs, AfterAFolderOpensTheNameFieldHasTheKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("sub")));
    touch(shown.filePath(QStringLiteral("sub/inner.qmwIWS")));
    touch(shown.filePath(QStringLiteral("sub/Inner.KVZdb")));

    Interaction service;
    const QString workspace = QStringLiteral("WSFile (*.qmwIWS)"), db = QStringLiteral("KVZ Tools Database (*.KVZdb)"),
                  png = QStringLiteral("png (*.png)");
    using Call = std::function<QString()>;
    const Call loadWorkspace = [&] {
        return service.openFilePrompted(QStringLiteral("Load WorkSpace"), QStringLiteral("Select a Workspace to load"),
                                        dir.path(), QStringLiteral("VX Interference WSpace.qmwIWS"), workspace);
    };
    const Call openDb = [&] { return service.openFile(QString(), dir.path(), db); };
    const Call database = [&] { return service.openOrCreateFile(QString(), dir.path(), db); };
    const Call savePicture = [&] {
        return service.saveFilePrompted(QStringLiteral("Save Picture"), QStringLiteral("Select a filename"),
                                        dir.path(), QStringLiteral("VX Interference Plot.png"), png);
    };
    using Press = std::function<void(QWidget *)>;
    const Press button = clickAccept, altO = pressAltO;
    const Press doubleClick = [](QWidget *w) { clickInList(w, "sub", true); };
    const struct
    {
        const char *what;
        const Call &call;
        const char *typed; // into the name field first
        const char *clicked;
        const Press &press;
        const char *typedAfter; // keys typed after the folder opened, then Return
        QString chosen;
    } cases[] = {
        {"open, the button", loadWorkspace, "inner", "sub", button, "", shown.filePath("sub/inner.qmwIWS")},
        {"open, Alt+O", loadWorkspace, "inner", "sub", altO, "", shown.filePath("sub/inner.qmwIWS")},
        {"open a database, the button", openDb, "Inner", "sub", button, "", shown.filePath("sub/Inner.KVZdb")},
        // The rest of the name typed after the folder opened.
        {"database, the button", database, "Inn", "sub", button, "er", shown.filePath("sub/Inner.KVZdb")},
        {"save, the button", savePicture, "plo", "sub", button, "t", shown.filePath("sub/plot.png")},
        {"save, a double click", savePicture, "plo", "sub", doubleClick, "t", shown.filePath("sub/plot.png")},
        {"save, a folder typed, the button", savePicture, "sub", nullptr, button, "plot",
         shown.filePath("sub/plot.png")},
        {"database, a folder typed, the button", database, "sub", nullptr, button, "New",
         shown.filePath("sub/New.KVZdb")},
        {"open, a folder typed, the button", loadWorkspace, "sub", nullptr, button, "inner",
         shown.filePath("sub/inner.qmwIWS")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string folder;
        Engineer engineer({[&](QWidget *w) {
            activate(w);
            if (c.typed)
                typeIntoField(w, c.typed);
            if (c.clicked)
                clickInList(w, c.clicked);
            c.press(w);
            folder = qobject_cast<QFileDialog *>(w)->directory().absolutePath().toStdString();
            typeAtTheFocus(QString::fromUtf8(c.typedAfter));
            returnAtTheFocus();
        }});
        EXPECT_EQ(c.call().toStdString(), c.chosen.toStdString());
        EXPECT_TRUE(engineer.allDone());
        EXPECT_EQ(folder, shown.filePath(QStringLiteral("sub")).toStdString());
    }
}

// A name ending in "/" names a folder, and a name in a folder that is not
// there names no file: each dialog says the folder was not found, naming it
// as typed, and stays open; nothing is chosen, nothing is written.
TEST(DesktopDialogs, AFolderThatIsNotThereIsSaidAndNothingIsWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    Interaction service;
    using Call = std::function<QString()>;
    const Call save = [&] { return service.saveFile(QString(), dir.path(), QString(), QStringLiteral("csv (*.csv)")); };
    const Call database = [&] {
        return service.openOrCreateFile(QString(), dir.path(), QStringLiteral("KVZ Tools Database (*.KVZdb)"));
    };
    const Call open = [&] { return service.openFile(QString(), dir.path(), QStringLiteral("WSFile (*.qmwIWS)")); };
    const struct
    {
        const char *what;
        const Call &call;
        const char *typed, *named;
    } cases[] = {
        {"save", save, "x/", "x"},
        {"database", database, "x/", "x"},
        {"open", open, "x/", "x"},
        {"save, a name in a missing folder", save, "nosuch/x", "nosuch"},
        {"database, a name in a missing folder", database, "nosuch/My Field", "nosuch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        {
            Engineer engineer({typeName(c.typed), readMessage(&said), cancel()});
            EXPECT_EQ(c.call().toStdString(), "");
            EXPECT_TRUE(engineer.allDone());
        }
        EXPECT_EQ(said,
                  std::string(c.named) + "\nDirectory not found.\nPlease verify the correct directory name was given.");
        EXPECT_EQ(shown.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

namespace {

// Clicks the side bar's Computer entry, which shows the file system's roots
// and no folder, and waits until the list shows them.
void showComputer(QWidget *dialog)
{
    auto *side = dialog->findChild<QAbstractItemView *>(QStringLiteral("sidebar"));
    if (!side || !side->isVisible()) {
        ADD_FAILURE() << "the dialog shows no side bar";
        return;
    }
    QModelIndex computer;
    for (int r = 0; r < side->model()->rowCount(); ++r)
        if (const QModelIndex i = side->model()->index(r, 0); i.data(Qt::UserRole + 1).toUrl() == QUrl("file:"))
            computer = i;
    if (!computer.isValid()) {
        ADD_FAILURE() << "the side bar has no Computer entry";
        return;
    }
    QTest::mouseClick(side->viewport(), Qt::LeftButton, {}, side->visualRect(computer).center());
    QAbstractItemView *list = shownList(dialog);
    if (!list || !QTest::qWaitFor([&] {
            return !list->rootIndex().isValid() && list->model()->rowCount(list->rootIndex()) > 0 &&
                   list->model()->index(0, 0, list->rootIndex()).data(QFileSystemModel::FilePathRole) == "/";
        }))
        ADD_FAILURE() << "the list does not show the file system's roots";
}

} // namespace

// The side bar's Computer entry shows no folder: a name that is not a whole
// path names no file there. The dialog says so and stays, whichever way the
// name is accepted, and nothing is taken from the folder the program runs
// from: no file chosen there, no question about one of its files. A whole
// path names its file, and "/" opens its folder.
TEST(DesktopDialogs, WhereNoFolderIsShownOnlyAWholePathNamesAFile)
{
    const RunFrom runFrom;
    const QDir start(runFrom.path());
    touch(start.filePath(QStringLiteral("README.md")));
    touch(start.filePath(QStringLiteral("mylog.qmwIWS")));
    touch(start.filePath(QStringLiteral("run1.qmwIWS")));
    touch(start.filePath(QStringLiteral("Wells.KVZdb")));
    touch(start.filePath(QStringLiteral("Examples/Ridgeback-12.las")));
    const QStringList startHolds = start.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());

    Interaction service;
    const QString csv = QStringLiteral("csv (*.csv)"), db = QStringLiteral("KVZ Tools Database (*.KVZdb)"),
                  workspace = QStringLiteral("WSFile (*.qmwIWS)"), las = QStringLiteral("LAS files (*.las)"),
                  png = QStringLiteral("png (*.png)");
    using Call = std::function<QString()>;
    const Call exportCsv = [&] { return service.saveFile(QString(), dir.path(), QString(), csv); };
    const Call importLas = [&] { return service.openFile(QString(), dir.path(), las); };
    const Call changeDb = [&] { return service.openOrCreateFile(QString(), dir.path(), db); };
    const Call openDb = [&] { return service.openFile(QString(), dir.path(), db); };
    const Call loadWorkspace = [&] {
        return service.openFilePrompted(QStringLiteral("Load WorkSpace"), QStringLiteral("Select a Workspace to load"),
                                        dir.path(), QStringLiteral("VX Interference WSpace.qmwIWS"), workspace);
    };
    const Call saveWorkspace = [&] {
        return service.saveFilePrompted(QStringLiteral("Save WorkSpace"), QStringLiteral("Select a filename"),
                                        dir.path(), QStringLiteral("VX Interference WSpace.qmwIWS"), workspace);
    };
    const Call savePicture = [&] {
        return service.saveFilePrompted(QStringLiteral("Save Picture"), QStringLiteral("Select a filename"),
                                        dir.path(), QStringLiteral("VX Interference Plot.png"), png);
    };
    using Press = std::function<void(QWidget *)>;
    const Press returnKey = [](QWidget *) { returnAtTheFocus(); };
    const Press button = clickAccept, altO = pressAltO;
    const Press altS = [](QWidget *w) { pressAlt(w, Qt::Key_S); };

    const std::string home = QDir::homePath().toStdString();
    const struct
    {
        const char *what;
        const Call &call;
        std::string typed;
        const Press &press;
        std::string chosen; // empty: the dialog says the name names no file
    } cases[] = {
        {"save", exportCsv, "mine", returnKey, {}},
        {"save, a file of the program's folder", exportCsv, "README.md", returnKey, {}},
        {"save, the button", exportCsv, "mine", button, {}},
        {"save, Alt+S", exportCsv, "mine", altS, {}},
        {"open", loadWorkspace, "mylog", returnKey, {}},
        {"open, Alt+O", loadWorkspace, "run1", altO, {}},
        {"open, a name in a folder", importLas, "Examples/Ridgeback-12", returnKey, {}},
        {"database", changeDb, "mine", returnKey, {}},
        {"database, the button", changeDb, "mine", button, {}},
        {"open a database", openDb, "Wells", returnKey, {}},
        {"save a workspace", saveWorkspace, "mine", returnKey, {}},
        {"save a picture", savePicture, "plot", returnKey, {}},
        {"save, a whole path", exportCsv, shown.filePath("mine").toStdString(), returnKey,
         shown.filePath("mine.csv").toStdString()},
        {"database, a whole path", changeDb, shown.filePath("mine").toStdString(), button,
         shown.filePath("mine.KVZdb").toStdString()},
        {"save, a path from the home folder", exportCsv, "~/no such name here", returnKey,
         home + "/no such name here.csv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::string said;
        bool stayed = false, computer = false;
        std::vector<Engineer::Step> steps{[&](QWidget *w) {
            activate(w);
            showComputer(w);
            typeIntoField(w, c.typed.c_str());
            c.press(w);
        }};
        if (c.chosen.empty()) {
            steps.push_back(readMessage(&said));
            steps.push_back([&](QWidget *w) {
                stayed = qobject_cast<QFileDialog *>(w) != nullptr;
                computer = stayed && !shownList(w)->rootIndex().isValid();
                qobject_cast<QDialog *>(w)->reject();
            });
        }
        Engineer engineer(steps);
        EXPECT_EQ(c.call().toStdString(), c.chosen);
        EXPECT_TRUE(engineer.allDone());
        if (c.chosen.empty()) {
            EXPECT_EQ(said, "Choose a folder first: \"" + c.typed +
                                "\" names no file here.\nOr type a whole path, beginning with / or ~/.");
            EXPECT_TRUE(stayed);
            EXPECT_TRUE(computer);
        }
        EXPECT_EQ(start.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), startHolds);
    }

    // "/" typed, or the row "/" picked, opens that folder; a bare name is
    // then taken there.
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "the row picked" : "typed");
        std::string folder;
        Engineer engineer({[&](QWidget *w) {
            activate(w);
            showComputer(w);
            if (picked) {
                clickInList(w, "/");
                clickAccept(w);
            } else {
                typeIntoField(w, "/");
                returnAtTheFocus();
            }
            folder = qobject_cast<QFileDialog *>(w)->directory().absolutePath().toStdString();
            qobject_cast<QDialog *>(w)->reject();
        }});
        EXPECT_EQ(exportCsv().toStdString(), "");
        EXPECT_TRUE(engineer.allDone());
        EXPECT_EQ(folder, "/");
    }
}

// The button says what Return does also after the file type changes: with a
// folder "mylog.csv" shown, "mylog" is a file under the text type and that
// folder under the CSV type.
TEST(DesktopDialogs, TheButtonFollowsTheFileTypeChosen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir shown(dir.path());
    ASSERT_TRUE(shown.mkdir(QStringLiteral("mylog.csv")));
    Interaction service;
    std::string before, after, folder;
    Engineer engineer({[&](QWidget *w) {
        activate(w);
        typeIntoField(w, "mylog");
        before = acceptButton(w)->text().toStdString();
        // The CSV type chosen with the keys in the file type box.
        auto *types = w->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        if (types->currentIndex() != 1)
            ADD_FAILURE() << "the CSV type was not chosen";
        after = acceptButton(w)->text().toStdString();
        auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        folder = qobject_cast<QFileDialog *>(w)->directory().absolutePath().toStdString();
        typeAtTheFocus(QStringLiteral("inner"));
        returnAtTheFocus();
    }});
    EXPECT_EQ(service.saveFile(QString(), dir.path(), QString(), QStringLiteral("Text (*.txt);;csv (*.csv)"))
                  .toStdString(),
              shown.filePath(QStringLiteral("mylog.csv/inner.csv")).toStdString());
    EXPECT_TRUE(engineer.allDone());
    EXPECT_EQ(before, "&Save");
    EXPECT_EQ(after, "&Open");
    EXPECT_EQ(folder, shown.filePath(QStringLiteral("mylog.csv")).toStdString());
}
