// The timing loop of the hosted benchmarks: a step (a draw, a change and its draw) run until
// the window is in its steady state, then timed, with the heap allocations of one iteration.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchFloor.h"

namespace bench {

constexpr int WarmUpSteps = 50;

template <class Step>
void TimeSteadySteps(benchmark::State& state, Step&& step) {
  for (int i = 0; i < WarmUpSteps; ++i) step();
  const TIterationReport report(state);
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
}

}  // namespace bench
