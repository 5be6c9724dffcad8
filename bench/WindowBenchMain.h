#pragma once

// The main() the window benchmarks share: start-up as the program's main()
// does it (the allocator settings, the program's application, its application
// object and Event_Open, in a working folder of its own), an offscreen display
// unless one is named, every window closed at the end. A failure that reaches
// the failure guard or a figure's own guard while the entries run is printed
// and makes the exit status 1, as a failed entry does.

#include "BenchMain.h"

#include "platform/core/FailureGuard.h"
#include "platform/ui/ScriptedInteraction.h"
#include "platform/ui/VApplication.h"
#include "platform/ui/Windows.h"
#include "plotlib/ui/Figure.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace benchmain {

// In place of the program's unhandled-failure handler: every failure that
// reaches the failure guard or a figure's guard is printed and counted.
inline void countFailures()
{
    FailureGuard::setHandler([](const std::exception *failure) {
        ++failures();
        std::fprintf(stderr, "failure: %s\n", failure ? failure->what() : "(unknown)");
        return true;
    });
    Figure::setFailureHandler([](const std::exception &failure) { FailureGuard::report(&failure); });
}

} // namespace benchmain

// Runs a handler as the event loop would, inside the failure guard; a failure
// fails the entry.
template <class Fn>
void guarded(benchmark::State &state, Fn &&fn)
{
    if (!FailureGuard::run(std::forward<Fn>(fn)))
        state.SkipWithError("a failure reached the failure guard");
}

// Program: the program's application object (Varnex). beforeProgram runs
// what that program's main() does between the application and that object;
// setUp prepares the entries' data once start-up is done.
template <class Program>
int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {},
                        void (*beforeProgram)() = nullptr)
{
    MemoryTuning::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VApplication app(argc, argv);
    // No entry may wait on a real dialog.
    ScriptedInteraction::installNew();
    QTemporaryDir workingFolder;
    QDir::setCurrent(workingFolder.path());
    if (beforeProgram)
        beforeProgram();
    int status = 0;
    {
        Program program;
        benchmain::countFailures();
        if (!FailureGuard::run([&] { program.Event_Open(); }))
            std::fprintf(stderr, "start-up failed\n");
        else if (setUp && !FailureGuard::run(setUp))
            std::fprintf(stderr, "the benchmark's set-up failed\n");
        else
            status = benchmain::runEntries(argc, argv);
        if (benchmain::failures() > 0)
            status = 1;
        Windows::closeAll();
    }
    return status;
}
