#pragma once

#include <exception>
#include <functional>
#include <utility>

// Sets a guard flag for the code that follows. If a failure unwinds through
// the scope, the flag gets back the value it had before; on a normal exit the
// flag keeps whatever the code set last (the code sets its own end value).
//
//     FlagGuard noSim(GlobalData_LAS.NoSIM, -11);
template <class T>
class FlagGuard
{
public:
    template <class U>
    FlagGuard(T &flag, U &&value)
        : m_flag(flag), m_before(flag), m_uncaught(std::uncaught_exceptions())
    {
        m_flag = std::forward<U>(value);
    }
    ~FlagGuard()
    {
        if (std::uncaught_exceptions() > m_uncaught)
            m_flag = m_before;
    }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

    const T &before() const { return m_before; }

private:
    T &m_flag;
    T m_before;
    int m_uncaught;
};

template <class T, class U>
FlagGuard(T &, U &&) -> FlagGuard<T>;
