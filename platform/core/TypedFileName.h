#pragma once

#include <QString>
#include <QStringList>

// How a name typed into a file dialog becomes the file meant. The name is read
// as it stands, against the folder the dialog shows: quotes, colons and blanks
// inside it are letters, an absolute path or one from "~/" is taken as written,
// and the folder the program was started from plays no part. Where the dialog
// shows no folder (Qt's "Computer" view) only such a whole path names a file.
class TypedFileName
{
public:
    enum class Purpose {
        Save,         // a file to write: a bare name gets the file type's suffix
        OpenOrCreate, // the same, for a file opened or made by the caller
        Open          // an existing file: the suffix only where that file exists
    };
    enum class Outcome {
        Nothing,  // no name typed
        Folder,   // a folder: the dialog goes there
        File,     // the file meant
        NotFound, // an open dialog's name that names no file
        NoFolder, // a name in a folder that is not there, or one ending in "/" that names none
        Unplaced  // a name that is not a whole path, where the dialog shows no folder
    };
    struct Resolved
    {
        Outcome outcome = Outcome::Nothing;
        QString path; // absolute; for NotFound the path as typed, without a suffix
        // What a message names, as the engineer wrote it: the name (NotFound,
        // Unplaced) or its folder (NoFolder).
        QString named;
    };

    // typed: the text of the name field; folder: the absolute folder shown,
    // empty where the dialog shows none; suffixes: the file type's, without a dot, none for "any file". A file
    // written gets the first; an open takes the first whose file exists. A
    // name ending in "/" names a folder, never a file.
    static Resolved resolve(const QString &typed, const QString &folder, const QStringList &suffixes,
                            Purpose purpose);

    // The absolute path of a typed name: blanks at its end dropped, "~" and
    // "~/..." below the home folder, an absolute path as written, anything
    // else below folder. Empty when nothing but blanks was typed, or when
    // the name is not a whole path and folder is empty (no folder shown).
    static QString absolute(const QString &typed, const QString &folder);

    // path with ".suffix" added when its file name has no ending of its own.
    // Only a part after the last dot that reads as a file type counts:
    // letters and digits with at least one letter ("x.CSV", "other.txt"), not
    // "delay 6.5" or "Well A. Smith", which get the suffix. Dots at the end
    // give way to it ("mylog." -> "mylog.csv"). Dots in the folders do not count.
    static QString withSuffix(const QString &path, const QString &suffix);
};
