#include "platform/ui/Interaction.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowFront.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QDrag>
#include <QFontMetrics>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include <algorithm>

namespace {
std::unique_ptr<Interaction> &slot()
{
    static std::unique_ptr<Interaction> service;
    return service;
}

// Windows the action brought forward are restacked before a dialog opens over them.
QWidget *dialogParent()
{
    WindowFront::flush();
    return QApplication::activeWindow();
}

struct ButtonPair
{
    Interaction::Button ours;
    QMessageBox::StandardButton qt;
};
constexpr ButtonPair kButtonPairs[] = {{Interaction::Yes, QMessageBox::Yes},
                                       {Interaction::No, QMessageBox::No},
                                       {Interaction::Ok, QMessageBox::Ok},
                                       {Interaction::Cancel, QMessageBox::Cancel}};
} // namespace

Interaction::~Interaction() = default;

Interaction &Interaction::instance()
{
    if (!slot())
        slot() = std::make_unique<Interaction>();
    return *slot();
}

void Interaction::install(std::unique_ptr<Interaction> service) { slot() = std::move(service); }

// Every real dialog runs a nested event loop: handlers that run inside it report
// their own failures (FailureGuard::Barrier).

int Interaction::messageBoxMinimumWidth(const QString &title)
{
    // Window managers draw the title in a bold face of about the program's
    // size, between the frame's icon and up to three buttons, each about a
    // title bar high; one more for the gaps between them.
    QFont font = QApplication::font();
    font.setBold(true);
    const int decorations = 5 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    int width = QFontMetrics(font).horizontalAdvance(title) + decorations;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    return width;
}

void Interaction::setUpMessageBox(QMessageBox &box, const QString &text, Buttons buttons, const QString &title)
{
    box.setText(text);
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationName() : title);
    QMessageBox::StandardButtons std;
    for (const ButtonPair &p : kButtonPairs)
        if (buttons & p.ours)
            std |= p.qt;
    if (!std)
        std = QMessageBox::Ok;
    box.setStandardButtons(std);
    // A short message would make the box narrower than its title, which the
    // window manager then cuts ("S…"); the box sizes itself from its layout.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(messageBoxMinimumWidth(box.windowTitle()), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int Interaction::messageBox(const QString &text, Buttons buttons, const QString &title)
{
    FailureGuard::Barrier barrier;
    QMessageBox box(dialogParent());
    setUpMessageBox(box, text, buttons, title);
    const int pressed = box.exec();
    for (const ButtonPair &p : kButtonPairs)
        if (pressed == p.qt)
            return p.ours;
    // Closed with Escape or the close box: the "no" answer the box offers.
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    return Ok;
}

namespace {
// The prompt below the dialog's controls (Qt's own dialog, which every file
// dialog of the programs is).
void addPrompt(QFileDialog &dialog, const QString &prompt)
{
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()); grid && !prompt.isEmpty()) {
        auto *label = new QLabel(prompt, &dialog);
        label->setObjectName(QStringLiteral("prompt"));
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
}

QString runFileDialog(FileDialog::Purpose purpose, const QString &caption, const QString &prompt,
                      const QString &folder, const QString &suggestedName, const QString &filter)
{
    FailureGuard::Barrier barrier;
    FileDialog dialog(dialogParent(), caption, Interaction::dialogFolder(folder), filter, purpose);
    if (!suggestedName.isEmpty())
        dialog.suggestName(suggestedName);
    addPrompt(dialog, prompt);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.chosenFile();
}
} // namespace

QString Interaction::saveFile(const QString &caption, const QString &folder, const QString &suggestedName,
                              const QString &filter)
{
    return runFileDialog(FileDialog::Purpose::Save, caption, QString(), folder, suggestedName, filter);
}

QString Interaction::openOrCreateFile(const QString &caption, const QString &folder, const QString &filter)
{
    // Any name is taken: no "file not found" for a new one, and no question,
    // since nothing is replaced.
    return runFileDialog(FileDialog::Purpose::OpenOrCreate, caption, QString(), folder, QString(), filter);
}

QString Interaction::openFile(const QString &caption, const QString &folder, const QString &filter)
{
    return runFileDialog(FileDialog::Purpose::Open, caption, QString(), folder, QString(), filter);
}

QString Interaction::openFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                      const QString &suggestedName, const QString &filter)
{
    return runFileDialog(FileDialog::Purpose::Open, caption, prompt, folder, suggestedName, filter);
}

QString Interaction::saveFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                      const QString &suggestedName, const QString &filter)
{
    return runFileDialog(FileDialog::Purpose::Save, caption, prompt, folder, suggestedName, filter);
}

QString Interaction::dialogFolder(const QString &folder)
{
    // Never one Qt remembers from an earlier dialog or run.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::currentPath();
}

QString Interaction::firstFilter(const QString &filters)
{
    return filters.section(QStringLiteral(";;"), 0, 0);
}

namespace {
// The suffix one pattern names ("*.png" -> "png"); none for "*", "*.*" or
// "*.xls?", which name no suffix a file could be given.
QString patternSuffix(const QString &pattern)
{
    if (!pattern.startsWith(QStringLiteral("*.")))
        return {};
    const QString suffix = pattern.mid(2);
    static const QString wild = QStringLiteral("*?[]");
    if (suffix.isEmpty() || std::any_of(suffix.begin(), suffix.end(), [](QChar c) { return wild.contains(c); }))
        return {};
    return suffix;
}

// A filter's patterns: "name (patterns)" or the patterns alone, separated by blanks.
QStringList filterPatterns(const QString &filter)
{
    QString patterns = filter.trimmed();
    if (patterns.endsWith(QLatin1Char(')'))) {
        const qsizetype open = patterns.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            patterns = patterns.mid(open + 1, patterns.size() - open - 2);
    }
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

QString Interaction::filterSuffix(const QString &filter)
{
    return patternSuffix(filterPatterns(filter).value(0));
}

QStringList Interaction::filterSuffixes(const QString &filter)
{
    QStringList suffixes;
    for (const QString &pattern : filterPatterns(filter))
        if (const QString suffix = patternSuffix(pattern); !suffix.isEmpty())
            suffixes.append(suffix);
    return suffixes;
}

std::optional<QColor> Interaction::pickColor(const QColor &initial, const QString &prompt)
{
    FailureGuard::Barrier barrier;
    const QColor c = QColorDialog::getColor(initial, dialogParent(), prompt);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

bool Interaction::pageSetup(QPrinter &printer)
{
    FailureGuard::Barrier barrier;
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

bool Interaction::printDialog(QPrinter &printer)
{
    FailureGuard::Barrier barrier;
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

namespace {

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Desktops following freedesktop.org open a file through xdg-open, which
// starts the program xdg-mime names for the file's type. Qt's launch only
// tells whether xdg-open started, not whether it found a program, so ask
// first. Without xdg-mime nothing is known beforehand.
bool knownToHaveNoProgram(const QString &path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                          QMimeDatabase().mimeTypeForFile(path).name()});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.readAllStandardOutput().trimmed().isEmpty();
}
#endif

} // namespace

Interaction::Launch Interaction::openDocument(const QString &path)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (knownToHaveNoProgram(path))
        return Launch::NoProgram;
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return Launch::Opened;
    // Qt had no launcher to start: nothing on this desktop opens documents.
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() ? Launch::NoProgram
                                                                                 : Launch::Failed;
#else
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? Launch::Opened : Launch::Failed;
#endif
}

void Interaction::startDrag(QWidget *source, const QString &text)
{
    FailureGuard::Barrier barrier;
    auto *drag = new QDrag(source);
    auto *mime = new QMimeData;
    mime->setText(text);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}
