#pragma once

#include "corvinth/core/workspace/WorkspaceState.h"

#include <QString>

#include <string_view>

namespace corvinth {

// Reads the bytes of a workspace file into a workspace state and checks all
// of it before the program changes anything: every record present and whole,
// every field there and numeric where a number belongs, every bound and count
// within what the program holds (checked before anything is sized from it),
// and enough values in the data block. A refused file gives a message that
// says what is wrong.
class WorkspaceDecoder
{
public:
    static inline const QString NotVarnexFile = QStringLiteral("Not a valid Varnex data file");
    static inline const QString NotWorkspace = QStringLiteral("Not a valid Corvinth Workspace");

    struct Result
    {
        WorkspaceState state;
        QString error; // empty when the file was read
        bool ok() const { return error.isEmpty(); }
    };

    static Result decode(std::string_view bytes);
};

} // namespace corvinth
