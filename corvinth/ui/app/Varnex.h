#pragma once

#include <QString>

#include <exception>

namespace corvinth {

// The application object of Corvinth: carries the version data, prepares the
// run in its open event, follows the light/dark appearance and receives every
// failure that no handler catches.
class Varnex
{
public:
    static constexpr int MajorVersion = 2025;
    static constexpr int MinorVersion = 0;
    static constexpr int BugVersion = 0;
    static constexpr int NonReleaseVersion = 0;
    static constexpr int StageCode = 3;
    static inline const QString ShortVersion = QStringLiteral("2025.0");
    static inline const QString LongVersion = QStringLiteral("HDNC");
    static inline const QString PackageInfo = QStringLiteral("Interference");
    static inline const QString DatabaseFileName = QStringLiteral("KVZ Tools Database.KVZdb");

    // Installs the unhandled-failure handler and follows appearance changes.
    Varnex();
    ~Varnex();
    Varnex(const Varnex &) = delete;
    Varnex &operator=(const Varnex &) = delete;

    // Start-up: working folder, unconnected tools-database object, plot
    // defaults, both windows created hidden, the default figure laid out, both
    // windows shown, start dates.
    void Event_Open();
    void Event_AppearanceChanged();
    // True when the failure counts as handled (the program runs on).
    bool Event_UnhandledException(const std::exception *failure);

    // The message for a failure while wells are loaded (its kind and place).
    static QString failureMessage(const std::exception *failure);
};

} // namespace corvinth
