#include "platform/ui/ScriptedInteraction.h"

#include <QApplication>
#include <QWidget>

ScriptedInteraction *ScriptedInteraction::installNew()
{
    auto service = std::make_unique<ScriptedInteraction>();
    ScriptedInteraction *raw = service.get();
    Interaction::install(std::move(service));
    return raw;
}

int ScriptedInteraction::messageBox(const QString &text, Buttons buttons, const QString &)
{
    m_messages << text;
    QStringList shown;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << QString::fromLatin1(w->metaObject()->className());
    m_windowsAtMessages << shown;
    if (!m_buttons.empty()) {
        const int b = m_buttons.front();
        m_buttons.pop_front();
        return b;
    }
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

QString ScriptedInteraction::openFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                              const QString &suggestedName, const QString &filter)
{
    m_openRequests.append({caption, folder, suggestedName, filter, QString(), prompt});
    if (m_openFiles.empty())
        return {};
    QString p = m_openFiles.front();
    m_openFiles.pop_front();
    return p;
}

QString ScriptedInteraction::saveFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                                              const QString &suggestedName, const QString &filter)
{
    const QString chosen = firstFilter(filter);
    m_saveRequests.append({caption, folder, suggestedName, filter, filterSuffix(chosen), prompt});
    if (m_saveFiles.empty())
        return {};
    const QString typed = m_saveFiles.front();
    m_saveFiles.pop_front();
    return withFilterSuffix(typed, chosen);
}

QString ScriptedInteraction::openOrCreateFile(const QString &caption, const QString &folder, const QString &filter)
{
    const QString chosen = firstFilter(filter);
    m_openOrCreateRequests.append({caption, folder, QString(), filter, filterSuffix(chosen), QString()});
    if (m_openOrCreateFiles.empty())
        return {};
    const QString typed = m_openOrCreateFiles.front();
    m_openOrCreateFiles.pop_front();
    return withFilterSuffix(typed, chosen);
}

std::optional<QColor> ScriptedInteraction::pickColor(const QColor &, const QString &)
{
    ++m_colorRequests;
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
    m_colorRequests = m_pageSetupRequests = m_printRequests = 0;
}
