#pragma once

// The shared window-benchmark main() with Corvinth's start-up (its file types
// are declared before the application object, as its main() does).

#include "WindowBenchMain.h"

#include "corvinth/core/app/FileTypes1.h"
#include "corvinth/ui/app/Varnex.h"

inline int runCorvinthBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {})
{
    return runWindowBenchmarks<corvinth::Varnex>(argc, argv, setUp, &corvinth::FileTypes1::_Initialize);
}
