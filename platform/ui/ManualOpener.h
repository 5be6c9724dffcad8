#pragma once

#include <QString>

// Opens a program's PDF manual with the desktop's program for PDF files, or
// says why it cannot: the file is missing, no program is set for the type, or
// the launch failed. Both programs' help windows word it alike.
class ManualOpener
{
public:
    static void open(const QString &programName, const QString &path);
};
