// What every figure here shares: wall-clock seconds between two readings,
// and the report of a measured cost against its baseline from the same run.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

namespace benchratio {

using clk = std::chrono::steady_clock;

inline double sec(clk::time_point a, clk::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The baseline's mean milliseconds per iteration under baselineMs, and the
// measured time over the baseline's under ratio; an error in place of the
// ratio when the baseline measured nothing.
inline void reportRatio(benchmark::State& state, const char* baselineMs, double baselineSec, const char* ratio,
                        double measuredSec)
{
    state.counters[baselineMs] = baselineSec * 1e3 / static_cast<double>(state.iterations());
    if (baselineSec <= 0) {
        state.SkipWithError("the baseline measured nothing");
        return;
    }
    state.counters[ratio] = measuredSec / baselineSec;
}

}  // namespace benchratio
