// The floor no repaint can beat: copying the demo window's 425 x 239 x 3 bytes once. Every
// benchmark reports its time also as a multiple of it (counter x_floor).
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

constexpr int WindowWidth = 425;
constexpr int WindowHeight = 239;

// Seconds one copy of the window's pixels takes: the best of a few warm batches, measured once.
double FloorSeconds();
// Adds the counter x_floor: time per iteration divided by the floor.
void ReportAgainstFloor(benchmark::State& state);

}  // namespace bench
