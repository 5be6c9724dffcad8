#include "platform/core/TypedFileName.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

QString withoutEndBlanks(const QString &typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1).isSpace())
        --end;
    return typed.left(end);
}

// The folder a name names, as written: all of a name ending in "/", else what
// stands before its last "/"; empty for a bare name.
QString folderAsTyped(const QString &name)
{
    QString folder = name.endsWith(QLatin1Char('/')) ? name : name.left(std::max<qsizetype>(name.lastIndexOf('/'), 0));
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The part after the last dot reads as a file type: letters and digits, one
// letter at least. A figure ("delay 6.5") or a blank ("Well A. Smith") is
// part of the name. Read by character: a letter beyond the first 65,536 is
// two UTF-16 units, neither of them a letter.
bool hasOwnEnding(QStringView name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    bool letter = false;
    for (const char32_t c : name.mid(dot + 1).toUcs4()) {
        if (QChar::isLetter(c))
            letter = true;
        else if (!QChar::isDigit(c))
            return false;
    }
    return letter;
}

// An absolute path, or one from the home folder: it names its file wherever
// the dialog stands.
bool isWholePath(const QString &name)
{
    return name.startsWith(QLatin1Char('/')) || name == QLatin1String("~") || name.startsWith(QLatin1String("~/"));
}

} // namespace

QString TypedFileName::absolute(const QString &typed, const QString &folder)
{
    const QString name = withoutEndBlanks(typed);
    if (name.isEmpty() || (folder.isEmpty() && !isWholePath(name)))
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
    if (hasOwnEnding(name))
        return path;
    return path.left(nameStart + kept) + QLatin1Char('.') + suffix;
}

TypedFileName::Resolved TypedFileName::resolve(const QString &typed, const QString &folder,
                                               const QStringList &suffixes, Purpose purpose)
{
    const QString name = withoutEndBlanks(typed);
    if (name.isEmpty())
        return {};
    // Never read against the folder the program was started from.
    if (folder.isEmpty() && !isWholePath(name))
        return {Outcome::Unplaced, {}, name};
    const QString path = absolute(typed, folder);
    // The folder the file would be in, or the one a name ending in "/" names:
    // a missing one is said, never taken for a file of another name.
    const bool namesFolder = name.endsWith(QLatin1Char('/'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString parent = namesFolder ? path : slash > 0 ? path.left(slash) : QStringLiteral("/");
    if (!QFileInfo(parent).isDir()) {
        const QString named = folderAsTyped(name);
        return {Outcome::NoFolder, parent, named.isEmpty() ? QDir::toNativeSeparators(parent) : named};
    }
    if (QFileInfo(path).isDir())
        return {Outcome::Folder, path, {}};
    if (purpose == Purpose::Open) {
        // A bare name stands for the file of the type shown where there is one.
        for (const QString &suffix : suffixes)
            if (const QString completed = withSuffix(path, suffix); completed != path && QFileInfo(completed).isFile())
                return {Outcome::File, completed, {}};
        if (QFileInfo::exists(path))
            return {Outcome::File, path, {}};
        return {Outcome::NotFound, path, name};
    }
    const QString completed = withSuffix(path, suffixes.value(0));
    if (QFileInfo(completed).isDir())
        return {Outcome::Folder, completed, {}};
    return {Outcome::File, completed, {}};
}
