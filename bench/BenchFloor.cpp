/*
 * Times one plain copy of a window's worth of pixels, and turns allocation totals and pixel counts
 * into benchmark counters. The report object notes the running totals before the timing loop and
 * publishes the difference when destroyed after it.
 */
#include "bench/BenchFloor.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {
namespace {

std::vector<std::uint8_t> WindowPixels() {
  return std::vector<std::uint8_t>(static_cast<std::size_t>(WindowWidth) * WindowHeight * 3, 0x7F);
}

}  // namespace

void ReportNanosecondsPerPixel(benchmark::State& state, double pixels) {
  // The inverted rate is seconds / (iterations * pixels * 1e-9): 3570 pixels taking 7140 ns per
  // iteration give 2.
  state.counters["ns_per_px"] = benchmark::Counter(
      pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

TIterationReport::TIterationReport(benchmark::State& state) : State_(state) {
  AtStart_ = AllocationsSoFar();
}

TIterationReport::~TIterationReport() {
  // Read before the counters are added, because inserting them can itself allocate.
  const TAllocationCount now = AllocationsSoFar();
  if (!AllocationsCounted()) return;
  State_.counters["allocs"] = benchmark::Counter(static_cast<double>(now.Calls - AtStart_.Calls),
                                                 benchmark::Counter::kAvgIterations);
  State_.counters["alloc_bytes"] = benchmark::Counter(static_cast<double>(now.Bytes - AtStart_.Bytes),
                                                      benchmark::Counter::kAvgIterations);
}

namespace {

void BM_CopyWindowPixels(benchmark::State& state) {
  const std::vector<std::uint8_t> from = WindowPixels();
  std::vector<std::uint8_t> to(from.size());
  const TIterationReport report(state);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Without these two barriers the compiler could drop copies that nothing reads.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyWindowPixels);

}  // namespace
}  // namespace bench
