#pragma once

// The shared window-benchmark main() with Sandrill's start-up.

#include "WindowBenchMain.h"

#include "sandrill/ui/app/Varnex.h"

inline int runSandrillBenchmarks(int argc, char **argv, const std::function<void()> &setUp = {})
{
    return runWindowBenchmarks<sandrill::Varnex>(argc, argv, setUp);
}
