#pragma once

#include <QStringList>

#include <vector>

// The calls that led to a point in the program, for failure reports that
// name where a failure happened.
class CallStack
{
public:
    // Return addresses, innermost first, leaving out this call and the
    // `skip` callers around it. Empty where the C library cannot walk the
    // stack.
    static std::vector<void *> here(int skip = 0);

    // A line per address: the demangled function name where the program's
    // symbols give one, else the module and offset.
    static QStringList describe(const std::vector<void *> &frames);
};
