#pragma once

#include <exception>
#include <functional>
#include <utility>

// Runs an action only when a failure unwinds through the scope (hiding a wait
// window, putting back a state that is not a single variable).
class UnwindAction
{
public:
    explicit UnwindAction(std::function<void()> action)
        : m_action(std::move(action)), m_uncaught(std::uncaught_exceptions())
    {
    }
    ~UnwindAction()
    {
        if (m_action && std::uncaught_exceptions() > m_uncaught) {
            try {
                m_action();
            } catch (...) {
                // Already unwinding: a second failure must not terminate the program.
            }
        }
    }
    void dismiss() { m_action = nullptr; }
    UnwindAction(const UnwindAction &) = delete;
    UnwindAction &operator=(const UnwindAction &) = delete;

private:
    std::function<void()> m_action;
    int m_uncaught;
};
