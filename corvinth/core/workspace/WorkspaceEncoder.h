#pragma once

#include "corvinth/core/workspace/WorkspaceState.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace corvinth {

// Turns a workspace state into the bytes of a workspace file: records of one
// length byte and that many bytes of text, in the file's record order, then
// the block-length record and the raw data block. The whole file is built in
// memory, so a record that would not fit its length byte is refused before
// anything reaches the disk, with a message naming the text to shorten.
class WorkspaceEncoder
{
public:
    struct Result
    {
        QString error; // empty on success
        bool ok() const { return error.isEmpty(); }
        // The file's bytes (empty after a refusal); valid while the result lives.
        std::string_view bytes() const
        {
            return std::string_view(buffer.constData() + offset, static_cast<std::size_t>(buffer.size() - offset));
        }

        // The block is written in place behind room for the records, which
        // are moved up to it at the end: offset is where the file starts.
        QByteArray buffer;
        qsizetype offset = 0;
    };

    // Throws VFailure when the state's parts do not agree with each other
    // (graph count, history size, pair count): the gatherer's fault, not the
    // engineer's.
    // onWell, when given, is called with each well index as its histories
    // are converted (the save shows it on the wait window).
    using WellProgress = std::function<void(std::int64_t)>;
    static Result encode(const WorkspaceState &state, const WellProgress &onWell = {});

    // The most bytes the data block of a state can take.
    static std::size_t blockCapacity(const WorkspaceState &state);
    // Writes the data block (", value" for every value) at p, which has room
    // for blockCapacity bytes, and returns its end.
    static char *writeDataBlock(const WorkspaceState &state, char *p, const WellProgress &onWell = {});
};

} // namespace corvinth
