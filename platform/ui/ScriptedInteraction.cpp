/*
 * Logs each Interaction call to its own record list and answers it by popping one entry from the
 * matching queue. clearRecords empties the logs but leaves queued answers in place. The file
 * dialogs share typedInto, which replays queued typed names through FileDialog::read until one
 * names a file or the queue runs dry.
 */
#include "platform/ui/ScriptedInteraction.h"

#include "platform/ui/FileDialog.h"

#include <QApplication>
#include <QWidget>

ScriptedInteraction *ScriptedInteraction::installNew()
{
    // The raw pointer is taken before the move, because service is empty once ownership passes to
    // Interaction::install.
    auto service = std::make_unique<ScriptedInteraction>();
    ScriptedInteraction *raw = service.get();
    Interaction::install(std::move(service));
    return raw;
}

void ScriptedInteraction::record(const QString &message)
{
    m_messages << message;
    QStringList shown;
    // Snapshots the class names of the visible top-level windows at each message, so tests can
    // check which windows were open when it appeared.
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << QString::fromLatin1(w->metaObject()->className());
    m_windowsAtMessages << shown;
}

int ScriptedInteraction::messageBox(const QString &text, Buttons buttons, const QString &)
{
    record(text);
    // A queued button is returned as is, even when it is not among the buttons offered.
    if (!m_buttons.empty()) {
        const int b = m_buttons.front();
        m_buttons.pop_front();
        return b;
    }
    // Without a queue, buttons 0 or any set holding Ok gives Ok; otherwise Cancel, then No, then
    // Yes, so Yes|No gives No.
    if (buttons == 0 || (buttons & Ok))
        return Ok;
    if (buttons & Cancel)
        return Cancel;
    if (buttons & No)
        return No;
    return Yes;
}

QString ScriptedInteraction::openFile(const QString &caption, const QString &folder, const QString &filter)
{
    return openFilePrompted(caption, QString(), folder, QString(), filter);
}

QString ScriptedInteraction::saveFile(const QString &caption, const QString &folder, const QString &suggestedName,
                                      const QString &filter)
{
    return saveFilePrompted(caption, QString(), folder, suggestedName, filter);
}

QString ScriptedInteraction::typedInto(std::deque<QString> &names, const QString &folder, const QString &filter,
                                       TypedFileName::Purpose purpose)
{
    // shown is the dialog's current folder; a Folder outcome moves into it, so the next name is
    // read against that folder.
    QString shown = dialogFolder(folder);
    while (!names.empty()) {
        const QString typed = names.front();
        names.pop_front();
        // Each name is consumed whether or not it succeeds, and names left after a file stay
        // queued for the next dialog of that kind.
        const TypedFileName::Resolved named = FileDialog::read(typed, shown, firstFilter(filter), purpose);
        switch (named.outcome) {
        case TypedFileName::Outcome::File:
            return named.path;
        case TypedFileName::Outcome::Folder:
            shown = named.path;
            break;
        case TypedFileName::Outcome::NotFound:
        case TypedFileName::Outcome::NoFolder:
        case TypedFileName::Outcome::Unplaced:
            // Refusals go to the messages through record, not messageBox, so no queued button is
            // used up.
            record(FileDialog::refusal(named));
            break;
        case TypedFileName::Outcome::Nothing:
            break;
        }
    }
    // Queue exhausted: the empty string stands for a cancel.
    return {};
}

QString ScriptedInteraction::openFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                              const QString &suggestedName, const QString &filter)
{
    // Open requests record no default suffix, unlike save and open-or-create requests.
    m_openRequests.append({caption, folder, suggestedName, filter, QString(), prompt});
    return typedInto(m_openFiles, folder, filter, TypedFileName::Purpose::Open);
}

QString ScriptedInteraction::saveFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                              const QString &suggestedName, const QString &filter)
{
    m_saveRequests.append({caption, folder, suggestedName, filter, filterSuffix(firstFilter(filter)), prompt});
    return typedInto(m_saveFiles, folder, filter, TypedFileName::Purpose::Save);
}

QString ScriptedInteraction::openOrCreateFile(const QString &caption, const QString &folder, const QString &filter)
{
    m_openOrCreateRequests.append({caption, folder, QString(), filter, filterSuffix(firstFilter(filter)), QString()});
    return typedInto(m_openOrCreateFiles, folder, filter, TypedFileName::Purpose::OpenOrCreate);
}

std::optional<QColor> ScriptedInteraction::pickColor(const QColor &, const QString &)
{
    // The request is counted before the queue is checked, so a cancel from an empty queue still
    // counts.
    ++m_colorRequests;
    // An empty queue and a queued nullopt both read as a cancel.
    if (m_colors.empty())
        return std::nullopt;
    auto c = m_colors.front();
    m_colors.pop_front();
    return c;
}

bool ScriptedInteraction::pageSetup(QPrinter &)
{
    ++m_pageSetupRequests;
    if (m_pageSetups.empty())
        return false;
    const bool b = m_pageSetups.front();
    m_pageSetups.pop_front();
    return b;
}

bool ScriptedInteraction::printDialog(QPrinter &)
{
    ++m_printRequests;
    if (m_prints.empty())
        return false;
    const bool b = m_prints.front();
    m_prints.pop_front();
    return b;
}

Interaction::Launch ScriptedInteraction::openDocument(const QString &path)
{
    m_documents << path;
    // Unlike the dialogs, an empty queue means the document opened.
    if (m_documentResults.empty())
        return Launch::Opened;
    const Launch b = m_documentResults.front();
    m_documentResults.pop_front();
    return b;
}

void ScriptedInteraction::startDrag(QWidget *, const QString &text) { m_drags << text; }

void ScriptedInteraction::clearRecords()
{
    m_messages.clear();
    m_windowsAtMessages.clear();
    m_documents.clear();
    m_drags.clear();
    m_openRequests.clear();
    m_saveRequests.clear();
    m_openOrCreateRequests.clear();
    // The answer queues are left untouched.
    m_colorRequests = m_pageSetupRequests = m_printRequests = 0;
}
