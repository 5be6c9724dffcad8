#pragma once

#include "sandrill/core/engine/LogAnalysisEngine.h"

#include <QString>

#include <exception>
#include <memory>

namespace sandrill {

class MainMenuBar;

// The application object of Sandrill: carries the version data and the menu
// bar, prepares the run in its open event and receives every failure that no
// handler catches.
class Varnex
{
public:
    static constexpr int MajorVersion = 2025;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 0;
    static inline const QString ShortVersion = QStringLiteral("2025.0");
    static inline const QString LongVersion = QStringLiteral("HDNC");
    static inline const QString PackageInfo = QStringLiteral("Log Analysis");
    static inline const QString FailureMessage = QString::fromLatin1(LogAnalysisEngine::MsgFailed);
    static inline const QString DatabaseFileName = QStringLiteral("KVZ Tools Database.KVZdb");

    // Installs the menu bar and the unhandled-failure handler.
    Varnex();
    ~Varnex();
    Varnex(const Varnex &) = delete;
    Varnex &operator=(const Varnex &) = delete;

    // Start-up: working folder, tools-database object, the named windows
    // created and hidden, the main window shown.
    void Event_Open();
    // True when the failure counts as handled (the program runs on).
    bool Event_UnhandledException(const std::exception *failure);

    MainMenuBar *menuBar() const { return m_menuBar.get(); }

private:
    std::unique_ptr<MainMenuBar> m_menuBar;
};

} // namespace sandrill
