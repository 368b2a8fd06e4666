// GFX_KERNEL marks a pixel kernel that is built twice, for the baseline instruction set and
// for AVX2, with the loader picking the one the processor runs; both give the same bytes.
#pragma once

#if defined(__x86_64__) && !defined(GLASS_NO_TARGET_CLONES)
#define GFX_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define GFX_KERNEL
#endif
