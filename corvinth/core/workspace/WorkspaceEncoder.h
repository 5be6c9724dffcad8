#pragma once

#include "corvinth/core/workspace/WorkspaceState.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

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
        std::string bytes;
        QString error; // empty on success
        bool ok() const { return error.isEmpty(); }
    };

    // Throws VFailure when the state's parts do not agree with each other
    // (graph count, history size, pair count): the gatherer's fault, not the
    // engineer's.
    // onWell, when given, is called with each well index as its histories
    // are converted (the save shows it on the wait window).
    using WellProgress = std::function<void(std::int64_t)>;
    static Result encode(const WorkspaceState &state, const WellProgress &onWell = {});

    // The data block alone (", value" for every value), as the encoder writes it.
    static void appendDataBlock(const WorkspaceState &state, std::string &block, const WellProgress &onWell = {});
};

} // namespace corvinth
