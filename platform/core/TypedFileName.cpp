#include "platform/core/TypedFileName.h"

#include <QDir>
#include <QFileInfo>

QString TypedFileName::absolute(const QString &typed, const QString &folder)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1).isSpace())
        --end;
    const QString name = typed.left(end);
    if (name.isEmpty())
        return {};
    // Joined by hand: QDir reads a leading ':' as a resource path.
    QString path;
    if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + name.mid(1);
    else if (name.startsWith(QLatin1Char('/')))
        path = name;
    else
        path = folder + QLatin1Char('/') + name;
    return QDir::cleanPath(path);
}

QString TypedFileName::withSuffix(const QString &path, const QString &suffix)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const QStringView name = QStringView(path).mid(nameStart);
    qsizetype kept = name.size();
    while (kept > 0 && name.at(kept - 1) == QLatin1Char('.'))
        --kept;
    // No name, or one of dots only ("..": a folder).
    if (suffix.isEmpty() || kept == 0)
        return path;
    if (kept == name.size() && name.contains(QLatin1Char('.')))
        return path; // a suffix of its own
    return path.left(nameStart + kept) + QLatin1Char('.') + suffix;
}

TypedFileName::Resolved TypedFileName::resolve(const QString &typed, const QString &folder,
                                               const QStringList &suffixes, Purpose purpose)
{
    const QString path = absolute(typed, folder);
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isDir())
        return {Outcome::Folder, path};
    if (purpose == Purpose::Open) {
        // A bare name stands for the file of the type shown where there is one.
        for (const QString &suffix : suffixes)
            if (const QString completed = withSuffix(path, suffix); completed != path && QFileInfo(completed).isFile())
                return {Outcome::File, completed};
        if (QFileInfo::exists(path))
            return {Outcome::File, path};
        return {Outcome::NotFound, path};
    }
    const QString completed = withSuffix(path, suffixes.value(0));
    if (QFileInfo(completed).isDir())
        return {Outcome::Folder, completed};
    return {Outcome::File, completed};
}
