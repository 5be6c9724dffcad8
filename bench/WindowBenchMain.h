#pragma once

// The main() the window benchmarks share: the programs' allocator settings, an
// offscreen display unless one is named, and every window closed at the end.

#include "platform/core/MemoryTuning.h"
#include "platform/ui/Windows.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

inline int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {})
{
    MemoryTuning::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Windows::closeAll();
    return 0;
}
