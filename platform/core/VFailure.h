#pragma once

#include "platform/core/CallStack.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A failure that no handler catches reaches the program's unhandled-failure
// handler (see FailureGuard). Checked accessors throw this instead of
// touching memory they do not own.
class VFailure : public std::runtime_error
{
public:
    enum class Kind { OutOfBounds, NilObject, Conversion, Other };

    VFailure(Kind kind, const std::string &what)
        : std::runtime_error(what), m_kind(kind),
          m_stack(std::make_shared<const std::vector<void *>>(CallStack::here()))
    {
    }

    Kind kind() const { return m_kind; }
    // Where the failure was raised (see CallStack), innermost first.
    const std::vector<void *> &stack() const { return *m_stack; }

    static VFailure outOfBounds(long long index, long long ubound)
    {
        return VFailure(Kind::OutOfBounds, "index " + std::to_string(index) + " out of bounds 0.."
                                               + std::to_string(ubound));
    }

private:
    Kind m_kind;
    std::shared_ptr<const std::vector<void *>> m_stack; // shared: copying an exception must not throw
};
