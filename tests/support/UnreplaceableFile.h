#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

// An existing file that a write through QSaveFile cannot replace, also when
// the tests run as root: its name is so long that the temporary file written
// beside it (the name and a suffix) is refused by the file system. Returns
// the file's path; the file holds `content`.
inline QString unreplaceableFile(const QString &folder, const QByteArray &content, const QString &extension)
{
    const QString name = QString(250 - extension.size(), QLatin1Char('f')) + extension;
    const QString path = QDir(folder).filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

// A file in a folder that is there but where no file can be made, also by
// root: the kernel's process folder. The file dialogs take the name (its
// folder exists), and the write then fails, as on a full or read-only disk;
// a folder that is not there the dialogs refuse before any write.
inline QString fileInAFolderThatTakesNone(const QString &name)
{
    return QStringLiteral("/proc/") + name;
}

// What the file at path holds now.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
