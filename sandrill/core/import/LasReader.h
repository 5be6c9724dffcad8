#pragma once

#include "sandrill/core/import/ImportedLog.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace sandrill {

// Reader of LAS 2.0 log files: well name, field and location from the well
// section, curve names and units from the curve section, one row per line of
// the data section. Reads and checks the whole source before it reports
// success; never throws on bad input.
class LasReader
{
public:
    static QString invalidFileMessage() { return QStringLiteral("Not a valid LAS data file"); }
    static QString tooLargeMessage()
    {
        return QStringLiteral("The log is too large to load: there is not enough memory for it.");
    }

    // The steps of a file's reading that a caller can stand in for: the file
    // open (and mapped) before any of its bytes is read, and each read of
    // its bytes. Tests change the file between them, or fail a read.
    class FileSteps
    {
    public:
        virtual ~FileSteps();
        virtual void opened(int file);
        // As pread: the bytes read, 0 at the file's end, -1 with errno set.
        virtual std::int64_t readAt(int file, char *into, std::size_t bytes, std::int64_t offset);
        // False stands in for a system that does not report writes to files.
        virtual bool writesReported() const;
    };

    // A file that another program changes while it is read (shortened,
    // rewritten, written over in place) is refused as changed; one that
    // another program holds open for writing is refused as such; a read the
    // system refuses is said with the system's reason.
    static LogReadResult readFile(const QString &path, FileSteps *steps = nullptr);
    // parts: how many pieces the data section is read in side by side; 0
    // lets the size of the section and the machine's cores decide. The
    // result is the same for every split.
    static LogReadResult read(QByteArrayView bytes, int parts = 0);
};

} // namespace sandrill
