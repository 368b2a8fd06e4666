// The floor no repaint can beat: copying the demo window's 425 x 239 x 3 bytes once. Every
// benchmark reports its time also as a multiple of it (counter x_floor), and the heap
// allocations of one iteration (counters allocs and alloc_bytes).
#pragma once

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

namespace bench {

constexpr int WindowWidth = 425;
constexpr int WindowHeight = 239;

// Seconds one copy of the window's pixels takes: the best of a few warm batches, measured once.
double FloorSeconds();

// Adds the counter ns_per_px: time per iteration in nanoseconds divided by pixels. Called
// before the timing loop, so that adding the counter is not counted as an allocation.
void ReportNanosecondsPerPixel(benchmark::State& state, double pixels);

// Created just before a benchmark's timing loop; when it goes, it adds the counters x_floor
// (time per iteration divided by the floor), allocs and alloc_bytes (per iteration, counted
// from its creation).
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
