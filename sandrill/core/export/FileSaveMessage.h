#pragma once

#include <QString>

namespace sandrill {

// What Sandrill says when a file it writes (a CSV, LAS or picture file) could
// not be saved; the earlier file of that name is kept by the writers.
class FileSaveMessage
{
public:
    // The start of the message, followed by the reason.
    static QString start();
    static QString text(const QString &reason);
};

} // namespace sandrill
