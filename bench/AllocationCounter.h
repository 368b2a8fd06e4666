// Heap allocations made by this process, counted by the benchmark binary's own malloc.
#pragma once

#include <cstdint>

namespace bench {

struct TAllocationCount {
  std::uint64_t Calls = 0;  // malloc, calloc, realloc to a new block, aligned allocations
  std::uint64_t Bytes = 0;  // bytes requested by those calls
};

// False in builds whose sanitizer owns malloc: then the count stays zero.
bool AllocationsCounted();
TAllocationCount AllocationsSoFar();

}  // namespace bench
