// The benchmark programs' main part: Google Benchmark's flags, with the display and file
// reporters wrapped so that every run carries its ratio to the same run's pixel copy
// (bench/SameRunRatios.h), whichever format they write.
#pragma once

#include <vector>

#include "bench/SameRunRatios.h"

namespace bench {

// Runs the benchmarks the command line asks for, the copy among them; returns the exit code
// (2 after an argument the library does not know).
int RunWithSameRunRatios(int argc, char** argv, const std::vector<TRelativeRatio>& relatives);

}  // namespace bench
