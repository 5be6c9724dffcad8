#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

// The first iteration of a benchmark meets memory the process has never
// used, as the first time after the program starts does; its time is
// reported apart ("first_ms").
class FirstIteration
{
public:
    void start() { m_timer.start(); }
    void stop(benchmark::State &state)
    {
        if (m_done)
            return;
        m_done = true;
        state.counters["first_ms"] = static_cast<double>(m_timer.nsecsElapsed()) / 1e6;
    }

private:
    QElapsedTimer m_timer;
    bool m_done = false;
};
