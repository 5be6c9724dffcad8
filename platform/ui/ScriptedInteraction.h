#pragma once

#include "platform/core/TypedFileName.h"
#include "platform/ui/Interaction.h"

#include <QList>
#include <QStringList>

#include <deque>

// The test double of Interaction: records every message and dialog request and
// answers from queues. An empty queue answers as a cancel (dialogs) or OK
// (message boxes; a box without OK gets Cancel, then No); a document opens.
// A queued file name is a name the engineer types into that kind of dialog,
// then Return, read as the real dialog reads it (FileDialog::read: against the
// request's folder, or the working folder when none, under the first filter,
// for the dialog's purpose), so "x" answers a save with the filter's suffix
// added; quotes are letters of it. Nothing is picked in the list, so the name
// typed is what the dialog takes. The file it names is the answer. A name the
// real dialog would stay open on goes on as it does: a folder's name opens
// that folder, where the next name queued for that kind is typed (and, as in
// the real dialog, taken there); a name refused (a file or folder
// not found) records the dialog's message among the messages, as a message
// box would, and the next name queued is typed. With no name left the dialog
// is cancelled. No question comes before a replace: a queued name stands for
// one confirmed. Nothing waits.
//
//     auto *ui = ScriptedInteraction::installNew();
//     ui->queueSaveFile("/tmp/x.png");
//     ... ; EXPECT_EQ(ui->messages(), QStringList{"..."});
class ScriptedInteraction : public Interaction
{
public:
    struct FileRequest
    {
        QString caption, folder, suggestedName, filter;
        QString defaultSuffix; // save and open-or-create requests: what a name without one gets
        QString prompt; // empty for a dialog without one
    };

    // Installs a new instance as the service and returns it (owned by the service).
    static ScriptedInteraction *installNew();

    int messageBox(const QString &text, Buttons buttons = Ok, const QString &title = {}) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &folder, const QString &suggestedName,
                     const QString &filter) override;
    QString openOrCreateFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString openFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                             const QString &suggestedName, const QString &filter) override;
    QString saveFilePrompted(const QString &caption, const QString &prompt, const QString &folder,
                             const QString &suggestedName, const QString &filter) override;
    std::optional<QColor> pickColor(const QColor &initial, const QString &prompt) override;
    bool pageSetup(QPrinter &printer) override;
    bool printDialog(QPrinter &printer) override;
    Launch openDocument(const QString &path) override;
    void startDrag(QWidget *source, const QString &text) override;

    // Answers.
    void queueButton(int button) { m_buttons.push_back(button); }
    void queueOpenFile(const QString &path) { m_openFiles.push_back(path); }
    void queueSaveFile(const QString &path) { m_saveFiles.push_back(path); }
    void queueOpenOrCreateFile(const QString &path) { m_openOrCreateFiles.push_back(path); }
    void queueColor(std::optional<QColor> colour) { m_colors.push_back(colour); }
    void queuePageSetup(bool accepted) { m_pageSetups.push_back(accepted); }
    void queuePrint(bool accepted) { m_prints.push_back(accepted); }
    void queueOpenDocument(Launch result) { m_documentResults.push_back(result); }

    // Records.
    const QStringList &messages() const { return m_messages; }
    // The class names of the top-level windows on screen when each message came.
    const QList<QStringList> &windowsAtMessages() const { return m_windowsAtMessages; }
    const QList<FileRequest> &openRequests() const { return m_openRequests; }
    const QList<FileRequest> &saveRequests() const { return m_saveRequests; }
    const QList<FileRequest> &openOrCreateRequests() const { return m_openOrCreateRequests; }
    const QStringList &documentsOpened() const { return m_documents; }
    const QStringList &drags() const { return m_drags; }
    int colorRequests() const { return m_colorRequests; }
    int pageSetupRequests() const { return m_pageSetupRequests; }
    int printRequests() const { return m_printRequests; }
    void clearRecords();

private:
    QString typedInto(std::deque<QString> &names, const QString &folder, const QString &filter,
                      TypedFileName::Purpose purpose);
    void record(const QString &message);

    std::deque<int> m_buttons;
    std::deque<QString> m_openFiles, m_saveFiles, m_openOrCreateFiles;
    std::deque<std::optional<QColor>> m_colors;
    std::deque<bool> m_pageSetups, m_prints;
    std::deque<Launch> m_documentResults;
    QStringList m_messages, m_documents, m_drags;
    QList<QStringList> m_windowsAtMessages;
    QList<FileRequest> m_openRequests, m_saveRequests, m_openOrCreateRequests;
    int m_colorRequests = 0, m_pageSetupRequests = 0, m_printRequests = 0;
};
