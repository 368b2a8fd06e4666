// The malloc family of this binary: each call is counted, then handed to the C library's own
// allocator. Every library the process loads (the C++ runtime's operator new, GLib, cairo,
// Pango) allocates through these, so the count covers all heap traffic of a paint.
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#ifndef GLASS_BENCH_NO_MALLOC_COUNT
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}
#endif

namespace bench {
namespace {

std::atomic<std::uint64_t> Calls{0};
std::atomic<std::uint64_t> Bytes{0};

[[maybe_unused]] void Count(std::size_t size) {
  Calls.fetch_add(1, std::memory_order_relaxed);
  Bytes.fetch_add(size, std::memory_order_relaxed);
}

}  // namespace

bool AllocationsCounted() {
#ifdef GLASS_BENCH_NO_MALLOC_COUNT
  return false;
#else
  return true;
#endif
}

TAllocationCount AllocationsSoFar() {
  return TAllocationCount{Calls.load(std::memory_order_relaxed), Bytes.load(std::memory_order_relaxed)};
}

}  // namespace bench

#ifndef GLASS_BENCH_NO_MALLOC_COUNT
extern "C" {

void* malloc(std::size_t size) {
  bench::Count(size);
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  bench::Count(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
  // Growing in place is no new allocation, but there is no telling from here: every call
  // that asks for bytes counts.
  if (size != 0) bench::Count(size);
  return __libc_realloc(block, size);
}

void free(void* block) { __libc_free(block); }

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  bench::Count(size);
  return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  bench::Count(size);
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  bench::Count(size);
  void* block = __libc_memalign(alignment, size);
  if (block == nullptr && size != 0) return ENOMEM;
  *out = block;
  return 0;
}

}  // extern "C"
#endif
