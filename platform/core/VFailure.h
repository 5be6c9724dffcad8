#pragma once

#include <stdexcept>
#include <string>

// A failure that no handler catches reaches the program's unhandled-failure
// handler (see FailureGuard). Checked accessors throw this instead of
// touching memory they do not own.
class VFailure : public std::runtime_error
{
public:
    enum class Kind { OutOfBounds, NilObject, Conversion, Other };

    VFailure(Kind kind, const std::string &what) : std::runtime_error(what), m_kind(kind) {}

    Kind kind() const { return m_kind; }

    static VFailure outOfBounds(long long index, long long ubound)
    {
        return VFailure(Kind::OutOfBounds, "index " + std::to_string(index) + " out of bounds 0.."
                                               + std::to_string(ubound));
    }

private:
    Kind m_kind;
};
