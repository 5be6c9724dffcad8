#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace corvinth {

// A declared file type: the filters of the open and save dialogs.
struct FileType
{
    QString name;
    QStringList extensions; // with the leading dot
    QString macType, macCreator, mimeType, uniformTypeIdentifier, conformsTo;
    bool imported = false;

    // "image/png (*.png)": a dialog filter.
    QString filter() const;
};

// The program's file types: PNG pictures, CSV files and workspace files.
class FileTypes1
{
public:
    // Declares the three types (once; a second call changes nothing).
    static void _Initialize();
    static const FileType &ImagePng();
    static const FileType &CSV();
    static const FileType &qmwIWS();
    // All declared types in declaration order.
    static const std::vector<FileType> &pAllFileTypes();
};

} // namespace corvinth
