// The benchmark binary's main: the demo's benchmarks with their ratios to the same run's pixel
// copy, and the peers' to its expose and repaint (bench/BenchRun.h).
#include "bench/BenchRun.h"

int main(int argc, char** argv) { return bench::RunWithSameRunRatios(argc, argv, bench::PeerRatios()); }
