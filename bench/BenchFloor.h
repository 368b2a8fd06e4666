// The floor no repaint can beat: copying the demo window's 425 x 239 x 3 bytes once
// (BM_CopyWindowPixels). The benchmark binary's reporters give every run's time as a multiple
// of the copy measured in the same run (counter x_floor, bench/SameRunRatios.h); the
// benchmarks themselves add the heap allocations of one iteration (allocs and alloc_bytes).
#pragma once

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace bench {

constexpr int WindowWidth = 425;
constexpr int WindowHeight = 239;

// Adds the counter ns_per_px: time per iteration in nanoseconds divided by pixels. Called
// before the timing loop, so that adding the counter is not counted as an allocation.
void ReportNanosecondsPerPixel(benchmark::State& state, double pixels);

// Created just before a benchmark's timing loop; when it goes, it adds the counters allocs
// and alloc_bytes (per iteration, counted from its creation).
class TIterationReport {
 public:
  explicit TIterationReport(benchmark::State& state);
  ~TIterationReport();
  TIterationReport(const TIterationReport&) = delete;
  TIterationReport& operator=(const TIterationReport&) = delete;

 private:
  benchmark::State& State_;
  TAllocationCount AtStart_;
};

}  // namespace bench
