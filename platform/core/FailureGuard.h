#pragma once

#include <exception>
#include <functional>

// Every handler, menu action and window event runs inside FailureGuard::run.
// A failure (any C++ exception) that leaves the code of an outermost guard goes
// to the program's unhandled-failure handler; a guard nested inside another
// passes the failure on, so the code that started the chain stops too and the
// failure is reported exactly once.
//
// Code that runs a nested event loop (a modal dialog, QDrag::exec) must hold a
// FailureGuard::Barrier for its duration: handlers that run inside that loop
// report their own failures instead of throwing through Qt's loop.
class FailureGuard
{
public:
    // Returns true when the handler returns true (the failure counts as
    // handled). The failure is null for a non-standard exception object.
    using Handler = std::function<bool(const std::exception *)>;

    // Runs fn; returns true when it completed without a failure.
    static bool run(const std::function<void()> &fn);

    // The program's unhandled-failure handler (replaces the previous one).
    static void setHandler(Handler handler);
    static void clearHandler();

    // Hands a caught failure to the handler now (used by the application's
    // event filter, which catches what escaped unguarded code).
    static void report(const std::exception *failure);

    // True while code runs inside at least one guard.
    static bool insideGuard();

    // Makes the guards inside its scope outermost again.
    class Barrier
    {
    public:
        Barrier();
        ~Barrier();
        Barrier(const Barrier &) = delete;
        Barrier &operator=(const Barrier &) = delete;

    private:
        int m_savedDepth;
    };
};
